// A progress display: a percentage from 0 to 100 (clamped) shown as a bar
// or a radial sweep. The progress actions drive it.
#pragma once

#include "platform/engine/nodes/Node.h"

namespace engine {

class ProgressTimer : public Node {
 public:
  enum class Type { RADIAL, BAR };

  static ProgressTimer* create();

  virtual void setPercentage(float percentage);
  float getPercentage() const { return m_percentage; }
  void setType(Type type) { m_type = type; }
  Type getType() const { return m_type; }
  // Where the bar or sweep starts, in units of the content size.
  void setMidpoint(const Vec2& midpoint) { m_midpoint = midpoint; }
  const Vec2& getMidpoint() const { return m_midpoint; }
  // How much the bar grows in x and y (1, 0 for a horizontal bar).
  void setBarChangeRate(const Vec2& rate) { m_barChangeRate = rate; }
  const Vec2& getBarChangeRate() const { return m_barChangeRate; }
  void setReverseDirection(bool reverse) { m_reverseDirection = reverse; }
  bool isReverseDirection() const { return m_reverseDirection; }

 private:
  float m_percentage = 0;
  Type m_type = Type::RADIAL;
  Vec2 m_midpoint{0.5f, 0.5f};
  Vec2 m_barChangeRate{1, 1};
  bool m_reverseDirection = false;
};

}  // namespace engine
