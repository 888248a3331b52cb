// The animated title picture over a player. The player builds it once,
// calls clear and then setTitle when its shown title changes, and update
// every frame: the picture of a title is loaded once, at the first update
// that finds the title's row; an unknown title is looked up again at each
// update until it is found or cleared. Main thread only.
#pragma once

#include "platform/engine/nodes/Node.h"

class CLuaNode;

class PlayerTitleUi : public engine::Node {
 public:
  static constexpr float kTitleY = 140;

  // Autoreleased; null when the init fails.
  static PlayerTitleUi* create();
  ~PlayerTitleUi() override;
  bool init() override;

  // The picture follows at the next update once nothing is loaded; call
  // clear first to change a shown title.
  void setTitle(unsigned titleId) { _titleId = titleId; }
  unsigned getTitle() const { return _titleId; }
  using engine::Node::update;
  void update();
  void clear();
  void reload();
  CLuaNode* getArmature() const { return _pArmatureTitle; }
  bool isLoaded() const { return _isload; }

 private:
  unsigned _titleId = 0;
  bool _isload = false;
  CLuaNode* _pArmatureTitle = nullptr;  // a child
};
