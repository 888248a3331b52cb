// The input keeps one reference on each touch that is down, and lets go of
// it after the event that ends it.
#include "platform/engine/events/TouchInput.h"

#include "platform/engine/events/Event.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/events/Touch.h"

namespace engine {
namespace {

// The touches of the points that are down, moved to their new places; when
// they finish they also leave the table, and the caller lets go of them.
std::vector<Touch*> move_down(std::map<int, Touch*>& down,
                              const std::vector<TouchInput::Point>& points, bool finishing) {
  std::vector<Touch*> touches;
  for (const TouchInput::Point& p : points) {
    auto it = down.find(p.id);
    if (it == down.end()) continue;
    it->second->moveTo(p.location);
    touches.push_back(it->second);
    if (finishing) down.erase(it);
  }
  return touches;
}

void dispatch(EventDispatcher* dispatcher, EventTouch::EventCode code,
              const std::vector<Touch*>& touches) {
  if (touches.empty()) return;
  EventTouch event(code, touches);
  dispatcher->dispatchEvent(&event);
}

}  // namespace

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
  dispatch(m_dispatcher, EventTouch::EventCode::BEGAN, touches);
}

void TouchInput::touchesMoved(const std::vector<Point>& points) {
  dispatch(m_dispatcher, EventTouch::EventCode::MOVED, move_down(m_touches, points, false));
}

void TouchInput::finish(const std::vector<Point>& points, bool cancelled) {
  const std::vector<Touch*> touches = move_down(m_touches, points, true);
  dispatch(m_dispatcher,
           cancelled ? EventTouch::EventCode::CANCELLED : EventTouch::EventCode::ENDED, touches);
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
