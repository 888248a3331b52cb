// A width and a height.
#pragma once

namespace engine {

// Pairs two floats with scaling and exact comparison, all usable in constant expressions.
struct Size {
  float width = 0;
  float height = 0;

  constexpr Size() = default;
  constexpr Size(float w, float h) : width(w), height(h) {}

  constexpr Size operator*(float s) const { return {width * s, height * s}; }
  constexpr Size operator/(float s) const { return {width / s, height / s}; }
  constexpr bool operator==(const Size&) const = default;

  static const Size ZERO;
};

// Defined outside the struct because Size is incomplete within its own body.
inline constexpr Size Size::ZERO{0, 0};

}  // namespace engine
