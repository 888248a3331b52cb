// Hand-built ETC2 and EAC blocks: fields placed at their bit positions in the
// 64-bit block (bit 63 first, stored big-endian), and, for the modes that
// live in a differential block's overflow, the unused bits filled so that
// the overflow picks the intended mode.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

using Block = std::array<unsigned char, 8>;

struct Field {
  int high;  // highest bit of the field, 63..0
  int width;
  uint32_t value;
};

inline uint64_t packFields(std::initializer_list<Field> fields) {
  uint64_t v = 0;
  for (const Field& f : fields)
    v |= (static_cast<uint64_t>(f.value) & ((1ull << f.width) - 1)) << (f.high - f.width + 1);
  return v;
}

inline Block toBlock(uint64_t v) {
  Block b{};
  for (int i = 0; i < 8; ++i) b[i] = static_cast<unsigned char>(v >> (56 - 8 * i));
  return b;
}

inline int bitsAt(uint64_t v, int high, int width) {
  return static_cast<int>((v >> (high - width + 1)) & ((1ull << width) - 1));
}

inline int signed3(int v) { return v >= 4 ? v - 8 : v; }

enum class Mode { Individual, Differential, T, H, Planar };

// The mode a block selects, read the way the format defines it.
inline Mode modeOf(uint64_t v) {
  if (!bitsAt(v, 33, 1)) return Mode::Individual;
  auto over = [&](int high) {
    int sum = bitsAt(v, high, 5) + signed3(bitsAt(v, high - 5, 3));
    return sum < 0 || sum > 31;
  };
  if (over(63)) return Mode::T;
  if (over(55)) return Mode::H;
  if (over(47)) return Mode::Planar;
  return Mode::Differential;
}

// Sets the differential bit and tries the free bits until the block selects
// `mode`; the fields of the mode are left as they are.
inline uint64_t withMode(uint64_t v, Mode mode, std::initializer_list<int> freeBits) {
  v |= 1ull << 33;
  std::vector<int> bits(freeBits);
  for (uint32_t combo = 0; combo < (1u << bits.size()); ++combo) {
    uint64_t t = v;
    for (size_t i = 0; i < bits.size(); ++i)
      if (combo & (1u << i)) t |= 1ull << bits[i];
    if (modeOf(t) == mode) return t;
  }
  return v;
}

// Pixel indices: 16 two-bit values, pixel (x, y) at x * 4 + y.
inline uint64_t pixelIndices(const std::array<int, 16>& indices) {
  uint64_t v = 0;
  for (int i = 0; i < 16; ++i) {
    v |= static_cast<uint64_t>((indices[i] >> 1) & 1) << (16 + i);
    v |= static_cast<uint64_t>(indices[i] & 1) << i;
  }
  return v;
}

inline constexpr std::array<int, 16> kEveryIndex = {0, 1, 2, 3, 3, 2, 1, 0, 1, 3, 0, 2, 2, 0, 3, 1};

inline uint64_t individualBlock(int r1, int g1, int b1, int r2, int g2, int b2, int t1, int t2,
                                bool flip) {
  return packFields({{63, 4, uint32_t(r1)},
                     {59, 4, uint32_t(r2)},
                     {55, 4, uint32_t(g1)},
                     {51, 4, uint32_t(g2)},
                     {47, 4, uint32_t(b1)},
                     {43, 4, uint32_t(b2)},
                     {39, 3, uint32_t(t1)},
                     {36, 3, uint32_t(t2)},
                     {32, 1, flip}}) |
         pixelIndices(kEveryIndex);
}

inline uint64_t differentialBlock(int r, int dr, int g, int dg, int b, int db, int t1, int t2,
                                  bool flip) {
  return packFields({{63, 5, uint32_t(r)},
                     {58, 3, uint32_t(dr)},
                     {55, 5, uint32_t(g)},
                     {50, 3, uint32_t(dg)},
                     {47, 5, uint32_t(b)},
                     {42, 3, uint32_t(db)},
                     {39, 3, uint32_t(t1)},
                     {36, 3, uint32_t(t2)},
                     {33, 1, 1},
                     {32, 1, flip}}) |
         pixelIndices(kEveryIndex);
}

// Colours of 4 bits a channel; distance index 0..7.
inline uint64_t tBlock(int r1, int g1, int b1, int r2, int g2, int b2, int distance) {
  uint64_t v = packFields({{60, 2, uint32_t(r1 >> 2)},
                           {57, 2, uint32_t(r1)},
                           {55, 4, uint32_t(g1)},
                           {51, 4, uint32_t(b1)},
                           {47, 4, uint32_t(r2)},
                           {43, 4, uint32_t(g2)},
                           {39, 4, uint32_t(b2)},
                           {35, 2, uint32_t(distance >> 1)},
                           {32, 1, uint32_t(distance)}}) |
               pixelIndices(kEveryIndex);
  return withMode(v, Mode::T, {63, 62, 61, 58});
}

// The distance's lowest bit comes from the colours' order, so only its
// two upper bits are given (0..3).
inline uint64_t hBlock(int r1, int g1, int b1, int r2, int g2, int b2, int distanceHigh) {
  uint64_t v = packFields({{62, 4, uint32_t(r1)},
                           {58, 3, uint32_t(g1 >> 1)},
                           {52, 1, uint32_t(g1)},
                           {51, 1, uint32_t(b1 >> 3)},
                           {49, 3, uint32_t(b1)},
                           {46, 4, uint32_t(r2)},
                           {42, 4, uint32_t(g2)},
                           {38, 4, uint32_t(b2)},
                           {34, 1, uint32_t(distanceHigh >> 1)},
                           {32, 1, uint32_t(distanceHigh)}}) |
               pixelIndices(kEveryIndex);
  return withMode(v, Mode::H, {63, 55, 54, 53, 50});
}

// Origin, horizontal and vertical colours: R and B of 6 bits, G of 7.
inline uint64_t planarBlock(int ro, int go, int bo, int rh, int gh, int bh, int rv, int gv,
                            int bv) {
  uint64_t v = packFields({{62, 6, uint32_t(ro)},
                           {56, 1, uint32_t(go >> 6)},
                           {54, 6, uint32_t(go)},
                           {48, 1, uint32_t(bo >> 5)},
                           {44, 2, uint32_t(bo >> 3)},
                           {41, 3, uint32_t(bo)},
                           {38, 5, uint32_t(rh >> 1)},
                           {32, 1, uint32_t(rh)},
                           {31, 7, uint32_t(gh)},
                           {24, 6, uint32_t(bh)},
                           {18, 6, uint32_t(rv)},
                           {12, 7, uint32_t(gv)},
                           {5, 6, uint32_t(bv)}});
  return withMode(v, Mode::Planar, {63, 55, 47, 46, 45, 42});
}

// An EAC alpha block: base, multiplier, table and 16 three-bit indices,
// pixel (x, y) at x * 4 + y.
inline Block alphaBlock(int base, int multiplier, int table, const std::array<int, 16>& indices) {
  uint64_t v = packFields(
      {{63, 8, uint32_t(base)}, {55, 4, uint32_t(multiplier)}, {51, 4, uint32_t(table)}});
  for (int i = 0; i < 16; ++i) v |= static_cast<uint64_t>(indices[i] & 7) << (45 - 3 * i);
  return toBlock(v);
}
