// A full-window node that can take touches. With touch on, it registers one
// listener on itself with its scene-graph priority: in one-by-one mode a
// listener that swallows unless told otherwise and routes to the four
// single-touch handlers; in all-at-once mode one that routes to the four
// multi-touch handlers. Changing the mode or the swallow flag while touch is
// on replaces the listener. The listener is live only while the layer runs.
#pragma once

#include <vector>

#include "platform/engine/events/Touch.h"
#include "platform/engine/nodes/Node.h"

namespace engine {

class Event;
class EventListener;

class Layer : public Node {
 public:
  static Layer* create();
  ~Layer() override;
  bool init() override;

  virtual void setTouchEnabled(bool enabled);
  virtual bool isTouchEnabled() const { return m_touchEnabled; }
  virtual void setTouchMode(Touch::DispatchMode mode);
  virtual Touch::DispatchMode getTouchMode() const { return m_touchMode; }
  virtual void setSwallowsTouches(bool swallows);
  virtual bool isSwallowsTouches() const { return m_swallowsTouches; }

  // The default began claims the touch; the others do nothing.
  virtual bool onTouchBegan(Touch* touch, Event* event);
  virtual void onTouchMoved(Touch* touch, Event* event);
  virtual void onTouchEnded(Touch* touch, Event* event);
  virtual void onTouchCancelled(Touch* touch, Event* event);
  virtual void onTouchesBegan(const std::vector<Touch*>& touches, Event* event);
  virtual void onTouchesMoved(const std::vector<Touch*>& touches, Event* event);
  virtual void onTouchesEnded(const std::vector<Touch*>& touches, Event* event);
  virtual void onTouchesCancelled(const std::vector<Touch*>& touches, Event* event);

 private:
  void addTouchListener();
  void removeTouchListener();

  bool m_touchEnabled = false;
  Touch::DispatchMode m_touchMode = Touch::DispatchMode::ONE_BY_ONE;
  bool m_swallowsTouches = true;
  EventListener* m_touchListener = nullptr;
};

// A layer filled with one colour.
class LayerColor : public Layer {
 public:
  static LayerColor* create();
  static LayerColor* create(const Color4B& color);
  static LayerColor* create(const Color4B& color, float width, float height);
  bool init() override;
  bool init(const Color4B& color);
  bool init(const Color4B& color, float width, float height);

  void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;
};

}  // namespace engine
