// PVRTC 4 and 2 bits per pixel (the first PVRTC generation, as Imagination
// published it): two low-resolution colour pictures, A and B, one colour
// each per block, scaled up bilinearly between block centres and blended per
// pixel by the block's modulation data. Blocks lie in Morton order; each is
// 8 bytes, the modulation word first, then the colour word (little-endian).
#pragma once

#include <cstddef>
#include <memory>

namespace pvrtcdec {

// Decodes a width x height level into RGBA (4 bytes a pixel, rows top to
// bottom). False when `length` is shorter than the level's blocks (at
// least 2 x 2 of them) or memory runs out; nothing is read past `length`
// and nothing allocated before the check.
bool decode(const unsigned char* data, size_t length, int width, int height, bool twoBitsPerPixel,
            std::unique_ptr<unsigned char[]>& out, size_t& outLength);

}  // namespace pvrtcdec
