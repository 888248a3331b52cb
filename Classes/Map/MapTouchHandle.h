// Touches on the map. The receiver is never placed in the scene: the map
// manager enters it by hand at every opening, and its listener ranks below
// every node in the tree, so it gets only the touches no window took. It
// claims a touch without swallowing it, and decides what the touch does
// when the finger is lifted: a ground-targeted skill, a role selected, a
// stall opened, an NPC talked to, or (after the double-tap delay, which a
// second tap uses to cancel it) a walk to the point, or on a gathering map
// a run next to the tapped rock.
//
// ClickEffect is a tap-marker sprite on the map's world layer.
#pragma once

#include <cstdint>

#include "Utils/TouchEvent.h"
#include "platform/engine/base/Vec2.h"
#include "platform/engine/nodes/Node.h"

class LocalPlayer;

namespace engine {
class Sprite;
}

class MapTouchHandle : public engine::Node, public TouchEvent {
 public:
  // The key of the pending ground tap.
  static constexpr const char* kClickKey = "_CLICK_";

  // Autoreleased, with touches on; null when the node cannot be set up.
  static MapTouchHandle* create();
  // The same with the caller's one reference instead of the autorelease.
  static MapTouchHandle* createHeld();

  bool init() override;
  // The node's enter, then the status reset and the per-frame update.
  void onEnter() override;
  void onExit() override {}
  void update(float) override {}
  void switchMap() {}
  void destroy() {}

  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
  void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

  bool _bMouseStatus[2] = {false, false};  // [0]: a ground tap ran
  int _nMouseStatus = 0;                   // -1 after a ground tap, 0 after onEnter
  engine::Vec2 _ptMouseLeft;               // the touch's last location
  bool _bShiftDown = false;
  bool _bTouchMoveSet = false;  // the touch moved more than 5 px
  int64_t _isClickTime = 0;     // milliseconds of the last accepted ground tap

 private:
  void tapRole(uint32_t id, const LocalPlayer& player);
  void groundTap(const engine::Vec2& point);
  void gatherTap(LocalPlayer& player, const engine::Vec2& point);
};

class ClickEffect {
 public:
  ClickEffect();
  ~ClickEffect();
  ClickEffect(const ClickEffect&) = delete;
  ClickEffect& operator=(const ClickEffect&) = delete;

  // On the map's world layer at z-order 11.
  void addToMap();
  void removeFromMap();
  void run(const engine::Vec2&) {}
  void stopAnims();
  engine::Sprite* getSprite() const { return _sprite; }

 private:
  engine::Sprite* _sprite = nullptr;  // held
};
