// A blend function: the source and destination factors a draw is blended
// with, as the device's blend factor values. Nothing is blended on Linux;
// the value is recorded with each draw.
#pragma once

#include <cstdint>

namespace engine {

// The device's blend factor values.
namespace BlendFactor {
constexpr uint32_t ZERO = 0;
constexpr uint32_t ONE = 1;
constexpr uint32_t SRC_COLOR = 0x0300;
constexpr uint32_t ONE_MINUS_SRC_COLOR = 0x0301;
constexpr uint32_t SRC_ALPHA = 0x0302;
constexpr uint32_t ONE_MINUS_SRC_ALPHA = 0x0303;
constexpr uint32_t DST_ALPHA = 0x0304;
constexpr uint32_t ONE_MINUS_DST_ALPHA = 0x0305;
constexpr uint32_t DST_COLOR = 0x0306;
constexpr uint32_t ONE_MINUS_DST_COLOR = 0x0307;
}  // namespace BlendFactor

struct BlendFunc {
  uint32_t src = BlendFactor::ONE;
  uint32_t dst = BlendFactor::ONE_MINUS_SRC_ALPHA;

  constexpr bool operator==(const BlendFunc&) const = default;

  // Drawing over without blending.
  static const BlendFunc DISABLE;
  // Pictures whose colours are premultiplied by their alpha (the default).
  static const BlendFunc ALPHA_PREMULTIPLIED;
  // Pictures with straight alpha.
  static const BlendFunc ALPHA_NON_PREMULTIPLIED;
  // Light adds up.
  static const BlendFunc ADDITIVE;
};

inline constexpr BlendFunc BlendFunc::DISABLE{BlendFactor::ONE, BlendFactor::ZERO};
inline constexpr BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{BlendFactor::ONE,
                                                          BlendFactor::ONE_MINUS_SRC_ALPHA};
inline constexpr BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{BlendFactor::SRC_ALPHA,
                                                              BlendFactor::ONE_MINUS_SRC_ALPHA};
inline constexpr BlendFunc BlendFunc::ADDITIVE{BlendFactor::SRC_ALPHA, BlendFactor::ONE};

}  // namespace engine
