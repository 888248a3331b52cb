// The image button of the action bar and the skill windows (kind
// NT_ExBtn): one package picture, or a picture with its pressed (id + 2)
// and disabled (id + 1) variants, held by a ZrMenuItem; a radial cool-down
// sweep over it that disables it while it runs; dragging, and a drop onto
// one of its linked buttons, which pops that button and clicks it. It
// tells a Lua function of began (0), ended (2) and canceled (3) touches,
// never of moves, and plays no sound of its own.
//
// Linked buttons belong to their own parents: the image button holds a
// reference on each and passes over one that has left the running scene.
//
// Main thread only.
#pragma once

#include <string>
#include <vector>

#include "ZrExtend/ZrClippingNode.h"
#include "platform/engine/ui/MenuItemSprite.h"

class ZrButton;
class ZrProgressTimer;

// A picture item with three looks. From one picture: the pressed look is
// a brightening copy drawn over the normal one, the disabled look a grey
// copy.
class ZrMenuItem : public engine::MenuItemSprite {
 public:
  // Autoreleased; null when the init fails.
  static ZrMenuItem* create(const std::string& name, bool oneImage);
  // An unknown picture changes nothing. Always true.
  bool initWithImage(const std::string& name, bool oneImage);
  void selected() override;
  bool isOneImage() const { return _isOneImge; }

 private:
  bool _isOneImge = false;
};

class ZrButtonEx : public ZrClippingNode {
 public:
  static constexpr float kDropDistance = 400;
  static constexpr int kDragZOrder = 100;

  // One-picture mode. Autoreleased; null when the init fails.
  static ZrButtonEx* create(const std::string& name);
  ZrButtonEx() { Node::SetNodeType(NT_ExBtn); }
  ~ZrButtonEx() override;

  // Clipping is off: the button draws its item and mask as they are.
  bool init() override;
  bool initWithImage(const std::string& name, bool oneImage);
  // With an item, its new pictures are scaled to fill the button.
  void setImage(const std::string& name, bool oneImage);
  void setEnabled(bool on) override;
  // The node's size only; the layout size stays, and the item fills it.
  void setSize(const engine::Size& size) override;

  void setCDTimeMask(const std::string& name);
  // Stops a running sweep first; a remaining time above 0 starts one.
  void setCDTime(float total, float remaining);
  // A sweep from remaining / total (100 % for 0 or less) down to 0.
  void runCDTime(float remaining);
  void CoolDownCallBack(engine::Node* node);

  virtual bool getAlphaTest() const { return _bTouchAlpha; }
  virtual void setAlphaTest(bool on) { _bTouchAlpha = on; }
  virtual bool getTouchMove() const { return _touchMove; }
  virtual void setTouchMove(bool on) { _touchMove = on; }
  virtual const std::string& getLuaClickEvent() const { return _luaCallFunc; }
  // The first name also makes onTouchCallBack the touch callback.
  virtual void setLuaClickEvent(const std::string& name);

  void addLinkBtn(ZrButton* button);
  void onTouchCallBack(engine::Ref* sender, TouchEventType type);
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

  ZrMenuItem* getMenuItem() const { return _menuItem; }
  ZrProgressTimer* getCDTimeMask() const { return _progressTimer; }
  float getCDTime() const { return _cdTime; }
  bool isRunCDTime() const { return _isRunCDTime; }

 protected:
  void onPressStateChangedToNormal() override;
  void onPressStateChangedToPressed() override;

 private:
  // The item's scale that fills the button; 1 along a side the picture
  // lacks (an unknown picture has size 0).
  void fitItem();
  void dropOnLinkedButton();

  bool _bTouchAlpha = false;
  bool _touchMove = false;
  std::string _luaCallFunc;
  ZrMenuItem* _menuItem = nullptr;            // a protected child
  ZrProgressTimer* _progressTimer = nullptr;  // a protected child
  float _cdTime = -1;
  bool _isRunCDTime = false;
  engine::Vec2 _beginPos;
  std::vector<ZrButton*> _moveLinkBtn;  // held
};
