// Pages for the package benchmarks: smooth colour ramps with a little noise
// and some transparent squares, which compress as drawn art does.
#pragma once

#include <cstddef>
#include <cstdint>

#include "packbuilder/PackBuilder.h"

inline packbuilder::Bytes artPixels(uint32_t side, uint32_t seed) {
  packbuilder::Bytes pixels(size_t(side) * side * 4);
  uint32_t state = seed * 2654435761u + 7;
  for (uint32_t y = 0; y < side; ++y) {
    for (uint32_t x = 0; x < side; ++x) {
      state = state * 1103515245u + 12345u;
      unsigned char* p = &pixels[(size_t(y) * side + x) * 4];
      p[0] = static_cast<unsigned char>((x + seed * 16) / 4 + (state >> 29));
      p[1] = static_cast<unsigned char>(y / 4 + (state >> 30));
      p[2] = static_cast<unsigned char>((x ^ y) >> 3);
      p[3] = (x / 64 + y / 64) % 3 ? 255 : 0;
    }
  }
  return pixels;
}
