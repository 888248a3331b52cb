// Bit positions follow the block layout of the Khronos definition: the
// colour block is two big-endian words, `hi` holding bits 63..32 and `lo`
// the pixel indices (bits 31..16 their high bits, 15..0 their low bits,
// pixel (x, y) at index x * 4 + y).
#include "platform/engine/textures/etc2dec.h"

#include <cstdint>
#include <cstring>
#include <new>

#include "platform/android/Log.h"
#include "platform/engine/base/EngineLog.h"

namespace etc2dec {
namespace {

// The row is a block's 3-bit table number and the column the value pixelIndex returns. The index's
// high bit chooses the sign and its low bit the larger step, so index 3 in row 0 is -8. Reordering
// the columns would break that match.
constexpr int kModifiers[8][4] = {{2, 8, -2, -8},       {5, 17, -5, -17},    {9, 29, -9, -29},
                                  {13, 42, -13, -42},   {18, 60, -18, -60},  {24, 80, -24, -80},
                                  {33, 106, -33, -106}, {47, 183, -47, -183}};

// Indexed by the 3-bit distance that decodeT and decodeH assemble from their block bits.
constexpr int kDistances[8] = {3, 6, 11, 16, 23, 32, 41, 64};

// The row is the low nibble of an alpha block's second byte, the column a pixel's 3-bit index.
// Indices 0 to 3 lower the alpha; 4 to 7 raise it or, in one row, leave it unchanged at index 4.
constexpr int kAlphaModifiers[16][8] = {
    {-3, -6, -9, -15, 2, 5, 8, 14}, {-3, -7, -10, -13, 2, 6, 9, 12}, {-2, -5, -8, -13, 1, 4, 7, 12},
    {-2, -4, -6, -13, 1, 3, 5, 12}, {-3, -6, -8, -12, 2, 5, 7, 11},  {-3, -7, -9, -11, 2, 6, 8, 10},
    {-4, -7, -8, -11, 3, 6, 7, 10}, {-3, -5, -8, -11, 2, 4, 7, 10},  {-2, -6, -8, -10, 1, 5, 7, 9},
    {-2, -5, -8, -10, 1, 4, 7, 9},  {-2, -4, -8, -10, 1, 3, 7, 9},   {-2, -5, -7, -10, 1, 4, 6, 9},
    {-3, -4, -7, -10, 2, 3, 6, 9},  {-1, -2, -3, -10, 0, 1, 2, 9},   {-4, -6, -8, -9, 3, 5, 7, 8},
    {-3, -5, -7, -9, 2, 4, 6, 8}};

// Each byte is widened before its shift, since a byte of 128 or more shifted by 24 would not fit a
// signed int.
inline uint32_t be32(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// Base plus modifier often leaves the byte range: 255 + 183 = 438 becomes 255, and 0 - 183 becomes
// 0. A plain cast would wrap around instead.
inline unsigned char clamp255(int v) {
  return static_cast<unsigned char>(v < 0 ? 0 : (v > 255 ? 255 : v));
}

// The ext functions widen a channel to 8 bits by repeating its top bits below it, so 0 stays 0 and
// the largest value becomes 255: ext4(9) is 153, ext5(16) is 132. The argument must hold no bits
// above its width, so callers mask or range-check it first.
inline int ext4(uint32_t v) { return static_cast<int>((v << 4) | v); }
inline int ext5(uint32_t v) { return static_cast<int>((v << 3) | (v >> 2)); }
inline int ext6(uint32_t v) { return static_cast<int>((v << 2) | (v >> 4)); }
inline int ext7(uint32_t v) { return static_cast<int>((v << 1) | (v >> 6)); }
// A 3-bit two's-complement delta.
inline int delta3(uint32_t v) { return static_cast<int>(v & 3) - static_cast<int>(v & 4); }

// Indices run down the columns while the output runs along the rows. Pixel (1, 2) has i = 6 and
// takes its high bit from bit 22 and its low bit from bit 6. Both x and y must be 0 to 3.
inline int pixelIndex(uint32_t lo, int x, int y) {
  int i = x * 4 + y;
  return static_cast<int>((((lo >> (16 + i)) & 1) << 1) | ((lo >> i) & 1));
}

// The channels are ints because distances push them below 0 or above 255 before the paint
// functions clamp them.
struct Rgb {
  int r, g, b;
};

// Individual and differential modes: two sub-blocks, each a base colour
// moved by its modifier table.
void paintSubBlocks(const Rgb base[2], const int table[2], bool flip, uint32_t lo,
                    unsigned char* out, int channels) {
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      // With flip set the sub-blocks are the top and bottom halves (4 x 2 pixels each), otherwise
      // the left and right halves (2 x 4).
      int s = flip ? (y >= 2) : (x >= 2);
      int m = kModifiers[table[s]][pixelIndex(lo, x, y)];
      // Only three bytes of each pixel are written, so with 4 channels an alpha byte decoded
      // earlier survives.
      unsigned char* p = out + static_cast<ptrdiff_t>(y * 4 + x) * channels;
      p[0] = clamp255(base[s].r + m);
      p[1] = clamp255(base[s].g + m);
      p[2] = clamp255(base[s].b + m);
    }
  }
}

// T and H modes: four paint colours picked by the pixel indices.
void paintColours(const Rgb paint[4], uint32_t lo, unsigned char* out, int channels) {
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      const Rgb& c = paint[pixelIndex(lo, x, y)];
      unsigned char* p = out + static_cast<ptrdiff_t>(y * 4 + x) * channels;
      p[0] = clamp255(c.r);
      p[1] = clamp255(c.g);
      p[2] = clamp255(c.b);
    }
  }
}

// The result is left unclamped; paintColours clamps it when it writes the pixel.
Rgb moved(const Rgb& c, int d) { return {c.r + d, c.g + d, c.b + d}; }

void decodeT(uint32_t hi, uint32_t lo, unsigned char* out, int channels) {
  // The first red is split around bit 26: its high two bits are bits 28..27 and its low two bits
  // 25..24. The skipped bits belong to the red overflow that selects this mode.
  Rgb c1{ext4((((hi >> 27) & 3) << 2) | ((hi >> 24) & 3)), ext4((hi >> 20) & 15),
         ext4((hi >> 16) & 15)};
  Rgb c2{ext4((hi >> 12) & 15), ext4((hi >> 8) & 15), ext4((hi >> 4) & 15)};
  // Bit 1 is the mode flag, so the distance number is bits 3..2 followed by bit 0. Bits 3..2 of 10
  // and a bit 0 of 1 give number 5, a distance of 32.
  int d = kDistances[(((hi >> 2) & 3) << 1) | (hi & 1)];
  // The array order is the meaning of the pixel indices: 0 paints the first colour as it is, and 1
  // to 3 paint the second one raised, plain and lowered.
  Rgb paint[4] = {c1, moved(c2, d), c2, moved(c2, -d)};
  paintColours(paint, lo, out, channels);
}

void decodeH(uint32_t hi, uint32_t lo, unsigned char* out, int channels) {
  uint32_t r1 = (hi >> 27) & 15;
  // Green and blue of the first colour are each stored in two pieces, because the bits between
  // them force green out of range, which is what selects this mode.
  uint32_t g1 = (((hi >> 24) & 7) << 1) | ((hi >> 20) & 1);
  uint32_t b1 = (((hi >> 19) & 1) << 3) | ((hi >> 15) & 7);
  uint32_t r2 = (hi >> 11) & 15;
  uint32_t g2 = (hi >> 7) & 15;
  uint32_t b2 = (hi >> 3) & 15;
  // The distance's lowest bit is not stored but follows from the order of the two colours as
  // packed 12-bit numbers, with equal colours giving 1. If bit 2 is 1, bit 0 is 0 and the first
  // colour is the larger, the number is 4 + 0 + 1 = 5 and the distance 32.
  uint32_t order = ((r1 << 8) | (g1 << 4) | b1) >= ((r2 << 8) | (g2 << 4) | b2) ? 1 : 0;
  int d = kDistances[(((hi >> 2) & 1) << 2) | ((hi & 1) << 1) | order];
  Rgb c1{ext4(r1), ext4(g1), ext4(b1)};
  Rgb c2{ext4(r2), ext4(g2), ext4(b2)};
  Rgb paint[4] = {moved(c1, d), moved(c1, -d), moved(c2, d), moved(c2, -d)};
  paintColours(paint, lo, out, channels);
}

void decodePlanar(uint32_t hi, uint32_t lo, unsigned char* out, int channels) {
  // Planar blocks carry no pixel indices; `lo` holds colour bits as well. The three colours stand
  // at (0, 0), (4, 0) and (0, 4), with 6 bits of red and blue and 7 of green. The stored pieces
  // skip the bits that force the blue overflow and the mode flag in bit 1.
  int ro = ext6((hi >> 25) & 63);
  int go = ext7((((hi >> 24) & 1) << 6) | ((hi >> 17) & 63));
  int bo = ext6((((hi >> 16) & 1) << 5) | (((hi >> 11) & 3) << 3) | ((hi >> 7) & 7));
  int rh = ext6((((hi >> 2) & 31) << 1) | (hi & 1));
  int gh = ext7((lo >> 25) & 127);
  int bh = ext6((lo >> 19) & 63);
  int rv = ext6((lo >> 13) & 63);
  int gv = ext7((lo >> 6) & 127);
  int bv = ext6(lo & 63);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      unsigned char* p = out + static_cast<ptrdiff_t>(y * 4 + x) * channels;
      // A plane through the three colours, in quarters, with 2 added to round. With ro = 0, rh =
      // 255 and rv = 0, pixel (3, 0) gives (765 + 2) >> 2 = 191. Towards the corner opposite the
      // origin the plane can leave 0..255, hence the clamp.
      p[0] = clamp255((x * (rh - ro) + y * (rv - ro) + 4 * ro + 2) >> 2);
      p[1] = clamp255((x * (gh - go) + y * (gv - go) + 4 * go + 2) >> 2);
      p[2] = clamp255((x * (bh - bo) + y * (bv - bo) + 4 * bo + 2) >> 2);
    }
  }
}

// The limits are those of a 5-bit channel; decodeColourBlock uses a failure here as its mode
// switch, not as an error.
bool outOfRange(int v) { return v < 0 || v > 31; }

// Sizes up to INT_MAX round up without overflowing.
int blocksAlong(int pixels) { return static_cast<int>((static_cast<int64_t>(pixels) + 3) / 4); }

// The counts are widened before they are multiplied, as their product can exceed an int.
size_t blockCount(int width, int height) {
  return static_cast<size_t>(blocksAlong(width)) * static_cast<size_t>(blocksAlong(height));
}

// The block loop behind both entry points: blocks in rows of ceil(w/4),
// each decoded into a 4 x 4 tile and cut at the picture's right and bottom
// edges. `length` has been checked to hold every block.
int uncompressFileA(const unsigned char* data, bool rgba, int width, int height,
                    std::unique_ptr<unsigned char[]>& out, size_t& outLength) {
  int channels = rgba ? 4 : 3;
  size_t total = static_cast<size_t>(width) * static_cast<size_t>(height) * channels;
  // The nothrow form turns a failed allocation into a null pointer, and so into kFailed, instead
  // of an exception. The buffer starts uninitialised, but the blocks cover every pixel of it.
  std::unique_ptr<unsigned char[]> pixels(new (std::nothrow) unsigned char[total]);
  if (!pixels) {
    android::log_print(android::LogPriority::Error, engine::kLogTag, "etc2dec: no memory for %dx%d",
                       width, height);
    return kFailed;
  }
  size_t blockBytes = rgba ? 16 : 8;
  int columns = blocksAlong(width);
  int rows = blocksAlong(height);
  // Sized for 4 channels; RGB blocks use just the first 48 bytes.
  unsigned char tile[16 * 4];
  for (int by = 0; by < rows; ++by) {
    for (int bx = 0; bx < columns; ++bx) {
      const unsigned char* block = data + (static_cast<size_t>(by) * columns + bx) * blockBytes;
      if (rgba) {
        // The alpha half comes first in the block. The two calls write different bytes of the tile
        // and together fill all four channels.
        decodeAlphaBlock(block, tile);
        decodeColourBlock(block + 8, tile, 4);
      } else {
        decodeColourBlock(block, tile, 3);
      }
      // A picture 10 pixels wide has 3 columns, and the last one keeps 10 - 8 = 2 pixels of each
      // tile row.
      int w = width - bx * 4 < 4 ? width - bx * 4 : 4;
      int h = height - by * 4 < 4 ? height - by * 4 : 4;
      for (int y = 0; y < h; ++y) {
        size_t row = static_cast<size_t>(by * 4 + y) * width + static_cast<size_t>(bx) * 4;
        std::memcpy(pixels.get() + row * channels, tile + static_cast<ptrdiff_t>(y) * 4 * channels,
                    static_cast<size_t>(w) * channels);
      }
    }
  }
  // The outputs are set only here, so a failed decode leaves the caller's buffer and length as
  // they were.
  out = std::move(pixels);
  outLength = total;
  return rgba ? kRGBA : kRGB;
}

inline unsigned be16(const unsigned char* p) { return (unsigned{p[0]} << 8) | p[1]; }

// A PKM header first: its type says the blocks, its real size the picture.
int uncompressFile(const unsigned char* data, size_t length, std::unique_ptr<unsigned char[]>& out,
                   size_t& outLength) {
  constexpr size_t kHead = 16;
  if (!data || length < kHead) return kFailed;
  bool v2 = std::memcmp(data, "PKM 20", 6) == 0;
  bool v1 = std::memcmp(data, "PKM 10", 6) == 0;
  // Header numbers are big-endian. Reading the type before the magic is judged is fine, as the
  // length check already covers all 16 bytes.
  unsigned type = be16(data + 6);
  bool rgba;
  if ((v2 && type == 1) || (v1 && type == 0)) {
    rgba = false;
  } else if (v2 && type == 3) {
    rgba = true;
  } else {
    android::log_print(android::LogPriority::Error, engine::kLogTag,
                       "etc2dec: not a PKM picture of a known type");
    return kFailed;
  }
  // The header is taken off the length, so the size check counts block bytes alone. A width or
  // height of 0 is rejected by the called function.
  return decode_mem_pvr(data + kHead, length - kHead, out, outLength, rgba,
                        static_cast<int>(be16(data + 12)), static_cast<int>(be16(data + 14)));
}

}  // namespace

void decodeColourBlock(const unsigned char* block, unsigned char* out, int channels) {
  uint32_t hi = be32(block);
  uint32_t lo = be32(block + 4);
  bool flip = hi & 1;
  // Bit 1 clear means individual mode: two independent 4-bit colours whose channels alternate in
  // the word, first sub-block then second.
  if (!((hi >> 1) & 1)) {
    Rgb base[2] = {{ext4(hi >> 28), ext4((hi >> 20) & 15), ext4((hi >> 12) & 15)},
                   {ext4((hi >> 24) & 15), ext4((hi >> 16) & 15), ext4((hi >> 8) & 15)}};
    int table[2] = {static_cast<int>((hi >> 5) & 7), static_cast<int>((hi >> 2) & 7)};
    paintSubBlocks(base, table, flip, lo, out, channels);
    return;
  }
  int r = static_cast<int>(hi >> 27);
  int g = static_cast<int>((hi >> 19) & 31);
  int b = static_cast<int>((hi >> 11) & 31);
  // The second colour is the first plus a delta of -4 to 3 per channel. A red of 30 with delta 3
  // gives 33, which no 5-bit channel can hold and which therefore marks a T block.
  int r2 = r + delta3(hi >> 24);
  int g2 = g + delta3(hi >> 16);
  int b2 = b + delta3(hi >> 8);
  // The order of these tests matters: red decides before green and green before blue, so a block
  // whose red overflows is a T block whatever its other channels do.
  if (outOfRange(r2)) return decodeT(hi, lo, out, channels);
  if (outOfRange(g2)) return decodeH(hi, lo, out, channels);
  if (outOfRange(b2)) return decodePlanar(hi, lo, out, channels);
  // All three sums are now known to be 0 to 31, so the casts to unsigned cannot wrap.
  Rgb base[2] = {{ext5(r), ext5(g), ext5(b)},
                 {ext5(static_cast<uint32_t>(r2)), ext5(static_cast<uint32_t>(g2)),
                  ext5(static_cast<uint32_t>(b2))}};
  int table[2] = {static_cast<int>((hi >> 5) & 7), static_cast<int>((hi >> 2) & 7)};
  paintSubBlocks(base, table, flip, lo, out, channels);
}

void decodeAlphaBlock(const unsigned char* block, unsigned char* out) {
  int base = block[0];
  // A multiplier of 0 gives all 16 pixels the base alpha.
  int multiplier = block[1] >> 4;
  const int* table = kAlphaModifiers[block[1] & 15];
  uint64_t bits = 0;
  for (int i = 2; i < 8; ++i) bits = (bits << 8) | block[i];
  for (int x = 0; x < 4; ++x) {
    for (int y = 0; y < 4; ++y) {
      int i = x * 4 + y;
      // The 48 index bits start with pixel (0, 0) at bits 47..45 and go down the columns to pixel
      // (3, 3) at bits 2..0. Base 128, multiplier 2 and index 7 in row 0 give 128 + 14 * 2 = 156.
      int index = static_cast<int>((bits >> (45 - 3 * i)) & 7);
      out[(y * 4 + x) * 4 + 3] = clamp255(base + table[index] * multiplier);
    }
  }
}

int decode_mem_pvr(const unsigned char* data, size_t length, std::unique_ptr<unsigned char[]>& out,
                   size_t& outLength, bool rgba, int width, int height) {
  if (!data || length < 1 || width < 1 || height < 1) return kFailed;
  // A 10 x 6 RGBA picture needs 3 * 2 blocks of 16 bytes, 96 in all. Extra bytes after them are
  // ignored.
  size_t need = blockCount(width, height) * (rgba ? 16 : 8);
  if (length < need) {
    android::log_print(android::LogPriority::Error, engine::kLogTag,
                       "etc2dec: %dx%d needs %zu bytes of blocks, has %zu", width, height, need,
                       length);
    return kFailed;
  }
  return uncompressFileA(data, rgba, width, height, out, outLength);
}

int decode_mem(const unsigned char* data, size_t length, std::unique_ptr<unsigned char[]>& out,
               size_t& outLength) {
  return uncompressFile(data, length, out, outLength);
}

}  // namespace etc2dec
