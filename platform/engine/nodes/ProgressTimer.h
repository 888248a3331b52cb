// A progress display over a sprite: a percentage from 0 to 100 (clamped)
// shown as a bar or a radial sweep of the sprite. The progress actions
// drive it.
//
// The timer holds one reference on its sprite, which it draws itself (the
// sprite is not a child); swapping the sprite lets the old one go and takes
// the new one's size.
//
// Our rule for a bar: along each axis the shown length is
// 1 - rate + rate x percentage / 100 (rate 0 shows the axis whole), and it
// grows out of the midpoint m, which stays at the fraction m of the shown
// part: [m - m x length, m + (1 - m) x length]. Reversed, the part is
// mirrored (a bar from the left grows from the right). The draw of a bar
// records that part of the sprite's texture rectangle, a sweep the whole
// rectangle. Midpoint and change rate are taken between 0 and 1.
#pragma once

#include "platform/engine/nodes/Node.h"

namespace engine {

class Sprite;

class ProgressTimer : public Node {
 public:
  enum class Type { RADIAL, BAR };

  static ProgressTimer* create();
  // Null for a null sprite.
  static ProgressTimer* create(Sprite* sprite);
  ~ProgressTimer() override;
  // Percentage 0, radial, not reversed, midpoint (0.5, 0.5), change rate
  // (1, 1), anchor (0.5, 0.5), the sprite's content size, and the
  // position-texture-colour program's state for the sprite's texture.
  bool initWithSprite(Sprite* sprite);

  virtual void setSprite(Sprite* sprite);
  Sprite* getSprite() const { return m_sprite; }

  virtual void setPercentage(float percentage);
  float getPercentage() const { return m_percentage; }
  void setType(Type type) { m_type = type; }
  Type getType() const { return m_type; }
  // Where the bar or sweep starts, in units of the content size.
  void setMidpoint(const Vec2& midpoint);
  const Vec2& getMidpoint() const { return m_midpoint; }
  // How much the bar grows in x and y (1, 0 for a horizontal bar).
  void setBarChangeRate(const Vec2& rate);
  const Vec2& getBarChangeRate() const { return m_barChangeRate; }
  void setReverseDirection(bool reverse) { m_reverseDirection = reverse; }
  bool isReverseDirection() const { return m_reverseDirection; }

  // The shown part of the sprite for a bar, in units of its size (0 to 1).
  Rect getBarExtent() const;

  void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

 private:
  Sprite* m_sprite = nullptr;  // held
  float m_percentage = 0;
  Type m_type = Type::RADIAL;
  Vec2 m_midpoint{0.5f, 0.5f};
  Vec2 m_barChangeRate{1, 1};
  bool m_reverseDirection = false;
};

}  // namespace engine
