// Locations of one touch.
#include "platform/engine/events/Touch.h"

namespace engine {

void Touch::setTouchInfo(int id, const Vec2& location) {
  m_id = id;
  m_location = m_previous = m_start = location;
}

void Touch::moveTo(const Vec2& location) {
  m_previous = m_location;
  m_location = location;
}

}  // namespace engine
