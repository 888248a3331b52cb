// The turntable (kind NT_Turntable): a dial of buttons round its anchor
// point, typically a quarter circle in a screen corner. A finger dragged
// round the centre turns it; the release snaps it to one of two pages a
// fixed angle apart (page 0 at rotation 0, page 1 turned counter-clockwise
// by that angle) and hides the children that turned off screen. A short
// turn, below the threshold, keeps the page and clicks the dial button the
// touch began on. A cancelled touch is taken as a release.
//
// Geometry: the centre is the anchor point, the radius the content width;
// angles are atan2 of the point from the centre, in degrees. The dial
// buttons are counter-rotated so that they stay upright.
//
// The dial holds a reference on each of its buttons and passes over one
// that has left its base layer, so a script that removes a button leaves
// nothing dangling. Main thread only.
#pragma once

#include <vector>

#include "ZrExtend/ZrNodeBase.h"
#include "platform/engine/nodes/ProtectedNode.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Layer;
class Touch;
namespace ui {
class Widget;
}
}  // namespace engine

class ZrTurntable : public engine::ProtectedNode {
 public:
  // A move farther than this from where the touch began shows every child.
  static constexpr float kShowDistance = 10;

  // Autoreleased; null when the init fails.
  static ZrTurntable* create();
  ZrTurntable();
  ~ZrTurntable() override;

  // The base layer, the anchor (1, 0) and the dial's own swallowing
  // touch listener.
  bool init() override;
  void setAnchorPoint(const engine::Vec2& anchor) override;
  void setContentSize(const engine::Size& size) override;

  // A button (NT_NorBtn or NT_ExBtn) that does not swallow touches becomes
  // a dial button: its own touch goes off and the dial routes to it. Every
  // node moves to the base layer.
  void addTurntableChild(engine::Node* node);

  virtual bool getEnabled() const { return _enabled; }
  // Back to page 0 at rotation 0; a disabled dial leaves the touches to its
  // buttons.
  virtual void setEnabled(bool on);
  virtual int getTurnRotation() const { return _iRotation; }
  virtual void setTurnRotation(int degrees) { _iRotation = degrees; }
  virtual int getAccuracy() const { return _iAccuracy; }
  virtual void setAccuracy(int degrees) { _iAccuracy = degrees; }
  virtual int getCurPage() const { return _curPage; }
  // Sets the page only; the dial does not turn.
  virtual void setCurPage(int page) { _curPage = page; }

  virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
  virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
  virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);

  // The touch point relative to the centre.
  engine::Vec2 getTouchPos(engine::Touch* touch) const;
  // The turn since the touch began, clockwise positive, within the page's
  // limits.
  float diffRotation(engine::Touch* touch) const;
  // All children shown, or only those whose position is on screen.
  void updateBtnVisible(bool show);

  engine::Layer* getBaseNode() const { return _nodeBase; }
  const std::vector<engine::ui::Widget*>& getBtnList() const { return _btnList; }

 private:
  // The dial buttons still on the base layer.
  std::vector<engine::ui::Widget*> liveButtons() const;

  bool _enabled = true;
  int _iRotation = 90;
  int _iAccuracy = 0;
  int _curPage = 0;
  engine::Layer* _nodeBase = nullptr;  // a child
  engine::Vec2 _beganPos;
  float _beganRotation = 0;
  float _oldRotation = 0;
  bool _showBtn = false;
  engine::ui::Widget* _touchBtn = nullptr;    // one of _btnList
  std::vector<engine::ui::Widget*> _btnList;  // held
  std::vector<float> _btnRotation;
  engine::EventListenerTouchOneByOne* _listener = nullptr;  // held
};
