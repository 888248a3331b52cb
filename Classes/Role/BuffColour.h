// The colour text of a buff row, "{r,g,b}". It comes from downloaded data,
// so it is read with the checked scan of the creature texts: a number
// outside 32 bits, or any text that does not match, ends the reading, and
// the numbers not read stay 255. (-1,-1,-1) asks for grey and (-2,-2,-2)
// for translucency; any other colour tints with each number cut to its
// low byte.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/engine/base/Color.h"

struct BuffColour {
  int32_t r = 255;
  int32_t g = 255;
  int32_t b = 255;

  bool operator==(const BuffColour&) const = default;
  bool isWhite() const { return r == 255 && g == 255 && b == 255; }
  bool isGrey() const { return r == -1 && g == -1 && b == -1; }
  bool isTranslucent() const { return r == -2 && g == -2 && b == -2; }
  engine::Color3B tint() const {
    return {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)};
  }
};

BuffColour readBuffColour(std::string_view text);
