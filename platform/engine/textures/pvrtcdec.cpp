// A plain decoder: it decodes the whole padded picture (at least 2 x 2
// blocks) once and copies out the part the level shows. Colours are kept
// at the format's precision (5 bits a colour channel, 4 of alpha) until the
// bilinear step, whose weights sum to the block's pixel count.
#include "platform/engine/textures/pvrtcdec.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <vector>

#include "platform/android/Log.h"
#include "platform/engine/base/EngineLog.h"

namespace pvrtcdec {
namespace {

struct Colour {
  int r, g, b, a;  // 5, 5, 5 and 4 bits
};

inline uint32_t le32(const unsigned char* p) {
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

inline int to5(int v4) { return (v4 << 1) | (v4 >> 3); }

// Colour B: the word's upper half.
Colour colourB(uint32_t word) {
  if (word & 0x80000000u)
    return {int(word >> 26) & 31, int(word >> 21) & 31, int(word >> 16) & 31, 15};
  return {to5(int(word >> 24) & 15), to5(int(word >> 20) & 15), to5(int(word >> 16) & 15),
          (int(word >> 28) & 7) << 1};
}

// Colour A: the lower half, with one bit less of blue; bit 0 is the
// modulation mode.
Colour colourA(uint32_t word) {
  if (word & 0x8000u) {
    int b4 = int(word >> 1) & 15;
    return {int(word >> 10) & 31, int(word >> 5) & 31, to5(b4), 15};
  }
  int b3 = int(word >> 1) & 7;
  return {to5(int(word >> 8) & 15), to5(int(word >> 4) & 15), (b3 << 2) | (b3 >> 1),
          (int(word >> 12) & 7) << 1};
}

// The position of block (x, y) in Morton order; sizes in blocks, powers of
// two. The lower bit of each pair is y's; a longer side keeps its
// remaining bits above the interleaved ones.
size_t twiddle(int blocksX, int blocksY, int x, int y) {
  int minDim = std::min(blocksX, blocksY);
  size_t rest = blocksY < blocksX ? static_cast<size_t>(x) : static_cast<size_t>(y);
  size_t out = 0;
  int shift = 0;
  for (int bit = 1; bit < minDim; bit <<= 1, ++shift) {
    if (y & bit) out |= size_t{1} << (2 * shift);
    if (x & bit) out |= size_t{1} << (2 * shift + 1);
  }
  return out | ((rest >> shift) << (2 * shift));
}

inline int wrap(int v, int n) { return ((v % n) + n) % n; }

constexpr int kStandard[4] = {0, 3, 5, 8};
constexpr int kPunchThrough[4] = {0, 4, 4, 8};

class Decoder {
 public:
  Decoder(const unsigned char* data, int blocksX, int blocksY, bool twoBpp)
      : m_data(data),
        m_blocksX(blocksX),
        m_blocksY(blocksY),
        m_blockW(twoBpp ? 8 : 4),
        m_twoBpp(twoBpp),
        m_w(blocksX * m_blockW),
        m_h(blocksY * 4),
        m_mod(static_cast<size_t>(m_w) * m_h),
        m_punch(static_cast<size_t>(m_w) * m_h) {}

  void run(int width, int height, unsigned char* out) {
    for (int by = 0; by < m_blocksY; ++by)
      for (int bx = 0; bx < m_blocksX; ++bx) unpackModulation(bx, by);
    if (m_twoBpp) fillInterpolated();
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) pixel(x, y, out + (static_cast<size_t>(y) * width + x) * 4);
  }

 private:
  const unsigned char* block(int bx, int by) const {
    return m_data + twiddle(m_blocksX, m_blocksY, wrap(bx, m_blocksX), wrap(by, m_blocksY)) * 8;
  }
  int& mod(int x, int y) { return m_mod[static_cast<size_t>(wrap(y, m_h)) * m_w + wrap(x, m_w)]; }

  // Fills the modulation weights (0..8) of one block's pixels; in the
  // 2 bpp interpolated mode the pixels between the stored ones get -1 (a
  // hole) and the kind of interpolation, filled in later.
  void unpackModulation(int bx, int by) {
    const unsigned char* b = block(bx, by);
    uint32_t bits = le32(b);
    bool mode = le32(b + 4) & 1;
    int x0 = bx * m_blockW, y0 = by * 4;
    if (!m_twoBpp) {
      for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
          int v = int(bits >> ((y * 4 + x) * 2)) & 3;
          mod(x0 + x, y0 + y) = mode ? kPunchThrough[v] : kStandard[v];
          m_punch[static_cast<size_t>(y0 + y) * m_w + x0 + x] = mode && v == 2;
        }
      }
      return;
    }
    if (!mode) {
      for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) mod(x0 + x, y0 + y) = (bits >> (y * 8 + x)) & 1 ? 8 : 0;
      return;
    }
    int kind = 0;  // 0: all four neighbours, 1: left and right, 2: above and below
    if (bits & 1) kind = (bits & (1u << 20)) ? 2 : 1;
    bits = (bits & ~1u) | ((bits >> 1) & 1);
    bits = (bits & ~(1u << 20)) | (((bits >> 21) & 1) << 20);
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 8; ++x) {
        if (((x ^ y) & 1) == 0) {
          mod(x0 + x, y0 + y) = kStandard[bits & 3];
          bits >>= 2;
        } else {
          mod(x0 + x, y0 + y) = -1 - kind;
        }
      }
    }
  }

  void fillInterpolated() {
    for (int y = 0; y < m_h; ++y) {
      for (int x = 0; x < m_w; ++x) {
        int v = mod(x, y);
        if (v >= 0) continue;
        int left = mod(x - 1, y), right = mod(x + 1, y), up = mod(x, y - 1), down = mod(x, y + 1);
        if (v == -1)
          mod(x, y) = (left + right + up + down + 2) / 4;
        else if (v == -2)
          mod(x, y) = (left + right + 1) / 2;
        else
          mod(x, y) = (up + down + 1) / 2;
      }
    }
  }

  // The bilinear mix of the colours of the four blocks whose centres
  // surround the pixel, in 8 bits a channel.
  void pixel(int x, int y, unsigned char* out) {
    int fx = x - m_blockW / 2, fy = y - 2;
    int bx = fx >= 0 ? fx / m_blockW : -1, by = fy >= 0 ? fy / 4 : -1;
    int i = fx - bx * m_blockW, j = fy - by * 4;
    int weights[4] = {(m_blockW - i) * (4 - j), i * (4 - j), (m_blockW - i) * j, i * j};
    const unsigned char* blocks[4] = {block(bx, by), block(bx + 1, by), block(bx, by + 1),
                                      block(bx + 1, by + 1)};
    int a[4] = {}, b[4] = {};
    for (int k = 0; k < 4; ++k) {
      uint32_t word = le32(blocks[k] + 4);
      Colour ca = colourA(word), cb = colourB(word);
      a[0] += ca.r * weights[k], a[1] += ca.g * weights[k], a[2] += ca.b * weights[k];
      a[3] += ca.a * weights[k];
      b[0] += cb.r * weights[k], b[1] += cb.g * weights[k], b[2] += cb.b * weights[k];
      b[3] += cb.a * weights[k];
    }
    int m = mod(x, y);
    for (int c = 0; c < 4; ++c) {
      int ea = expand(a[c], c == 3), eb = expand(b[c], c == 3);
      out[c] = static_cast<unsigned char>((ea * (8 - m) + eb * m) / 8);
    }
    if (m_punch[static_cast<size_t>(y) * m_w + x]) out[3] = 0;
  }

  // From the bilinear sum (weights adding up to 16 or 32) to 8 bits, as
  // bit replication would widen an exact 5-bit or 4-bit value.
  int expand(int v, bool alpha) const {
    if (m_twoBpp) return alpha ? (v >> 1) + (v >> 5) : (v >> 2) + (v >> 7);
    return alpha ? v + (v >> 4) : (v >> 1) + (v >> 6);
  }

  const unsigned char* m_data;
  int m_blocksX, m_blocksY, m_blockW;
  bool m_twoBpp;
  int m_w, m_h;
  std::vector<int> m_mod;
  std::vector<char> m_punch;
};

}  // namespace

bool decode(const unsigned char* data, size_t length, int width, int height, bool twoBitsPerPixel,
            std::unique_ptr<unsigned char[]>& out, size_t& outLength) {
  if (!data || width < 1 || height < 1 || width > 65536 || height > 65536) return false;
  // Whole blocks cover the picture, and at least 2 x 2 of them.
  int blockW = twoBitsPerPixel ? 8 : 4;
  int blocksX = std::max((width + blockW - 1) / blockW, 2);
  int blocksY = std::max((height + 3) / 4, 2);
  // Morton order is defined on power-of-two block counts only.
  if ((blocksX & (blocksX - 1)) || (blocksY & (blocksY - 1))) {
    android::log_print(android::LogPriority::Error, engine::kLogTag,
                       "pvrtcdec: %dx%d is not a power of two", width, height);
    return false;
  }
  size_t need = static_cast<size_t>(blocksX) * blocksY * 8;
  if (length < need) {
    android::log_print(android::LogPriority::Error, engine::kLogTag,
                       "pvrtcdec: %dx%d needs %zu bytes of blocks, has %zu", width, height, need,
                       length);
    return false;
  }
  size_t total = static_cast<size_t>(width) * height * 4;
  std::unique_ptr<unsigned char[]> pixels(new (std::nothrow) unsigned char[total]);
  if (!pixels) return false;
  Decoder(data, blocksX, blocksY, twoBitsPerPixel).run(width, height, pixels.get());
  out = std::move(pixels);
  outLength = total;
  return true;
}

}  // namespace pvrtcdec
