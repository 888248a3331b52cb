// The input keeps one reference on each touch that is down, and lets go of
// it after the event that ends it.
#include "platform/engine/events/TouchInput.h"

#include "platform/engine/events/Event.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/events/Touch.h"

namespace engine {

TouchInput::TouchInput(EventDispatcher* dispatcher) : m_dispatcher(dispatcher) {}

TouchInput::~TouchInput() {
  for (auto& [id, touch] : m_touches) touch->release();
}

void TouchInput::touchesBegan(const std::vector<Point>& points) {
  std::vector<Touch*> touches;
  for (const Point& p : points) {
    if (m_touches.contains(p.id)) continue;
    auto* touch = new Touch;
    touch->setTouchInfo(p.id, p.location);
    m_touches[p.id] = touch;
    touches.push_back(touch);
  }
  if (touches.empty()) return;
  EventTouch event(EventTouch::EventCode::BEGAN, touches);
  m_dispatcher->dispatchEvent(&event);
}

void TouchInput::touchesMoved(const std::vector<Point>& points) {
  std::vector<Touch*> touches;
  for (const Point& p : points) {
    auto it = m_touches.find(p.id);
    if (it == m_touches.end()) continue;
    it->second->moveTo(p.location);
    touches.push_back(it->second);
  }
  if (touches.empty()) return;
  EventTouch event(EventTouch::EventCode::MOVED, touches);
  m_dispatcher->dispatchEvent(&event);
}

void TouchInput::finish(const std::vector<Point>& points, bool cancelled) {
  std::vector<Touch*> touches;
  for (const Point& p : points) {
    auto it = m_touches.find(p.id);
    if (it == m_touches.end()) continue;
    it->second->moveTo(p.location);
    touches.push_back(it->second);
    m_touches.erase(it);
  }
  if (touches.empty()) return;
  EventTouch event(cancelled ? EventTouch::EventCode::CANCELLED : EventTouch::EventCode::ENDED,
                   touches);
  m_dispatcher->dispatchEvent(&event);
  for (Touch* t : touches) t->release();
}

void TouchInput::touchesEnded(const std::vector<Point>& points) { finish(points, false); }

void TouchInput::touchesCancelled(const std::vector<Point>& points) { finish(points, true); }

void TouchInput::tap(int id, const Vec2& location) {
  touchBegan(id, location);
  touchEnded(id, location);
}

void TouchInput::cancelAll() {
  std::vector<Point> points;
  for (auto& [id, touch] : m_touches) points.push_back({id, touch->getLocation()});
  touchesCancelled(points);
}

}  // namespace engine
