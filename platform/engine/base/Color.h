// Colours: three bytes, four bytes with alpha, and four floats from 0 to 1.
#pragma once

#include <cstdint>

namespace engine {

// A default colour is white, so code that needs black must ask for it.
struct Color3B {
  uint8_t r = 255;
  uint8_t g = 255;
  uint8_t b = 255;

  constexpr Color3B() = default;
  constexpr Color3B(uint8_t red, uint8_t green, uint8_t blue) : r(red), g(green), b(blue) {}
  constexpr bool operator==(const Color3B&) const = default;

  // Only declared here, because the type is incomplete inside its own body; the definitions below
  // are inline so that many source files can include them.
  static const Color3B WHITE;
  static const Color3B BLACK;
};

inline constexpr Color3B Color3B::WHITE{255, 255, 255};
inline constexpr Color3B Color3B::BLACK{0, 0, 0};

struct Color4B {
  uint8_t r = 255;
  uint8_t g = 255;
  uint8_t b = 255;
  uint8_t a = 255;

  constexpr Color4B() = default;
  constexpr Color4B(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha)
      : r(red), g(green), b(blue), a(alpha) {}
  // Adds an alpha to an opaque colour; the three channels are copied unchanged, not multiplied by
  // it.
  constexpr Color4B(const Color3B& c, uint8_t alpha) : r(c.r), g(c.g), b(c.b), a(alpha) {}
  constexpr bool operator==(const Color4B&) const = default;

  static const Color4B WHITE;
  static const Color4B BLACK;
};

inline constexpr Color4B Color4B::WHITE{255, 255, 255, 255};
inline constexpr Color4B Color4B::BLACK{0, 0, 0, 255};

// The constructor from floats stores them as given, without clamping to 0 ... 1.
struct Color4F {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;

  constexpr Color4F() = default;
  constexpr Color4F(float red, float green, float blue, float alpha)
      : r(red), g(green), b(blue), a(alpha) {}
  // Dividing by 255 takes 0 to 0, 51 to 0.2 and 255 to exactly 1. Being explicit, it keeps a byte
  // colour from turning into floats unnoticed.
  constexpr explicit Color4F(const Color4B& c)
      : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}
  // Compares floats exactly: a byte of 128 becomes about 0.502 and does not equal 0.5.
  constexpr bool operator==(const Color4F&) const = default;
};

}  // namespace engine
