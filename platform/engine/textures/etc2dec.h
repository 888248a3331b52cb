// The ETC2/EAC block decoder (the OpenGL ES 3.0 compressed formats): ETC2
// RGB blocks in their individual, differential, T, H and planar modes, and
// ETC2 RGBA blocks (8 bytes of EAC alpha, then an ETC2 RGB block). ETC1
// blocks are ETC2 RGB blocks that never overflow, so they decode here too.
// Pixels come out 8 bits a channel, rows top to bottom.
//
// Every entry point checks that the data holds all ceil(w/4) x ceil(h/4)
// blocks before it allocates anything, and reads nothing past it.
#pragma once

#include <cstddef>
#include <memory>

namespace etc2dec {

// What a decode gave.
constexpr int kFailed = 0;
constexpr int kRGBA = 1;  // 4 bytes a pixel: R, G, B, A
constexpr int kRGB = 2;   // 3 bytes a pixel: R, G, B

// Decodes one 8-byte ETC2 RGB block into 16 pixels of `channels` bytes
// (3 or 4; the alpha byte, when there is one, is left as it is), pixel
// (x, y) at out[(y * 4 + x) * channels].
void decodeColourBlock(const unsigned char* block, unsigned char* out, int channels);
// Decodes one 8-byte EAC alpha block into out[(y * 4 + x) * 4 + 3].
void decodeAlphaBlock(const unsigned char* block, unsigned char* out);

// Raw blocks of a width x height picture: RGBA (EAC) blocks when `rgba`,
// RGB blocks otherwise. kRGBA with w x h x 4 bytes, kRGB with w x h x 3,
// or kFailed (no data, a size below 1, too few blocks, no memory).
int decode_mem_pvr(const unsigned char* data, size_t length, std::unique_ptr<unsigned char[]>& out,
                   size_t& outLength, bool rgba, int width, int height);

// A PKM file in memory: "PKM 20" with type 1 (RGB) or 3 (RGBA), or "PKM 10"
// with type 0 (ETC1, read as RGB); the header's real width and height.
int decode_mem(const unsigned char* data, size_t length, std::unique_ptr<unsigned char[]>& out,
               size_t& outLength);

}  // namespace etc2dec
