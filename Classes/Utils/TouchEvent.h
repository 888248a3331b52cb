// The engine's touch events for any node, without subclassing a layer: a
// class derives from the engine's node and from TouchEvent, names the node
// whose place in the scene graph decides the touch order, switches touches
// on and overrides the handlers it needs. The component holds at most one
// engine listener: one by one (with swallowing as set) or all at once, as
// the mode says; changing the mode or the swallow flag while touches are
// on replaces the listener. Touches cannot be switched on before a node is
// set. The map's touch receiver is built on it, so it lives below the
// map. Main thread only.
#pragma once

#include <vector>

#include "platform/engine/events/Touch.h"

namespace engine {
class Event;
class EventListener;
class Node;
}  // namespace engine

class TouchEvent {
 public:
  using DispatchMode = engine::Touch::DispatchMode;

  TouchEvent() = default;
  virtual ~TouchEvent();
  TouchEvent(const TouchEvent&) = delete;
  TouchEvent& operator=(const TouchEvent&) = delete;

  void setTouchNode(engine::Node* node) { _node = node; }
  engine::Node* getTouchNode() const { return _node; }
  bool isTouchEnabled() const { return _touchEnabled; }
  // Switching on without a node is refused with one log line.
  void setTouchEnabled(bool enabled);

  virtual void setTouchMode(DispatchMode mode);
  virtual DispatchMode getTouchMode() const { return _touchMode; }
  virtual void setSwallowsTouches(bool swallows);
  virtual bool isSwallowsTouches() const { return _swallowsTouches; }
  // The default began claims the touch; the other handlers do nothing.
  virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
  virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
  virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
  virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event);
  virtual void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);
  virtual void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event);
  virtual void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event);
  virtual void onTouchesCancelled(const std::vector<engine::Touch*>& touches, engine::Event* event);

 private:
  void addListener();
  void removeListener();

  engine::Node* _node = nullptr;
  bool _touchEnabled = false;
  bool _swallowsTouches = false;
  DispatchMode _touchMode = DispatchMode::ONE_BY_ONE;
  engine::EventListener* _touchListener = nullptr;
};
