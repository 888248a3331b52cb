// One finger on the screen: its id, where it is, where it was at the
// previous event and where it began, in scene coordinates (y up).
#pragma once

#include "platform/engine/base/Ref.h"
#include "platform/engine/base/Vec2.h"

namespace engine {

class Touch : public Ref {
 public:
  enum class DispatchMode { ALL_AT_ONCE = 0, ONE_BY_ONE = 1 };

  // A new touch: start, previous and current location are all `location`.
  void setTouchInfo(int id, const Vec2& location);
  // The finger moved: the current location becomes the previous one.
  void moveTo(const Vec2& location);

  int getID() const { return m_id; }
  const Vec2& getLocation() const { return m_location; }
  const Vec2& getPreviousLocation() const { return m_previous; }
  const Vec2& getStartLocation() const { return m_start; }
  Vec2 getDelta() const { return m_location - m_previous; }

 private:
  int m_id = 0;
  Vec2 m_location;
  Vec2 m_previous;
  Vec2 m_start;
};

}  // namespace engine
