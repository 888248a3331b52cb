// Where touches come in: the host (from the window) and tests (at scene
// coordinates) report fingers going down, moving, going up or being
// cancelled; each report becomes one touch event for the dispatcher, at
// once. A touch lives from its began until its ended or cancelled.
// Reports for an id that is not down (or, for began, already down) are
// ignored.
#pragma once

#include <cstddef>
#include <map>
#include <vector>

#include "platform/engine/base/Vec2.h"

namespace engine {

class EventDispatcher;
class Touch;

class TouchInput {
 public:
  struct Point {
    int id;
    Vec2 location;
  };

  explicit TouchInput(EventDispatcher* dispatcher);
  ~TouchInput();
  TouchInput(const TouchInput&) = delete;
  TouchInput& operator=(const TouchInput&) = delete;

  void touchesBegan(const std::vector<Point>& points);
  void touchesMoved(const std::vector<Point>& points);
  void touchesEnded(const std::vector<Point>& points);
  void touchesCancelled(const std::vector<Point>& points);
  void touchBegan(int id, const Vec2& location) { touchesBegan({{id, location}}); }
  void touchMoved(int id, const Vec2& location) { touchesMoved({{id, location}}); }
  void touchEnded(int id, const Vec2& location) { touchesEnded({{id, location}}); }
  void touchCancelled(int id, const Vec2& location) { touchesCancelled({{id, location}}); }
  // A whole tap at one point: began, then ended.
  void tap(int id, const Vec2& location);
  // Cancels every touch that is down.
  void cancelAll();
  size_t activeTouches() const { return m_touches.size(); }

 private:
  void finish(const std::vector<Point>& points, bool cancelled);

  EventDispatcher* m_dispatcher;
  std::map<int, Touch*> m_touches;
};

}  // namespace engine
