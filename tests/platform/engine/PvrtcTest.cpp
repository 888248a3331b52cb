// PVRTC on blocks whose answer follows by hand: every block the same, so
// the bilinear colours are the blocks' own and each pixel is the blend its
// modulation picks.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "platform/engine/textures/pvrtcdec.h"
#include "support/EngineFixture.h"

namespace {

using Rgba = std::array<int, 4>;

// Widens 5 bits to 8 by repeating the top three bits below, so 0 stays 0 and 31 becomes 255; 20
// gives 160 | 5 = 165.
inline int ext5(int v) { return (v << 3) | (v >> 2); }

// Opaque colour words: B has 5 bits of blue, A 4.
uint32_t opaqueB(int r, int g, int b) {
  // The top bit marks B as opaque. The fields are not masked, so a value above 31 would spill into
  // its neighbour.
  return 0x80000000u | (uint32_t(r) << 26) | (uint32_t(g) << 21) | (uint32_t(b) << 16);
}
uint32_t opaqueA(int r, int g, int b4) {
  // Bit 15 marks A as opaque. Blue starts at bit 1, which leaves bit 0 free for the mode flag that
  // some tests set.
  return 0x8000u | (uint32_t(r) << 10) | (uint32_t(g) << 5) | (uint32_t(b4) << 1);
}

// Each block is eight bytes, the modulation word first and then the colour word, both lowest byte
// first. As the blocks are identical, their order in the data cannot affect the result.
std::vector<unsigned char> sameBlocks(int count, uint32_t modulation, uint32_t colour) {
  std::vector<unsigned char> data;
  for (int i = 0; i < count; ++i)
    for (uint32_t word : {modulation, colour})
      for (int k = 0; k < 4; ++k) data.push_back(static_cast<unsigned char>(word >> (8 * k)));
  return data;
}

std::vector<Rgba> decode(const std::vector<unsigned char>& data, int w, int h, bool twoBpp) {
  std::unique_ptr<unsigned char[]> out;
  size_t len = 0;
  EXPECT_TRUE(pvrtcdec::decode(data.data(), data.size(), w, h, twoBpp, out, len));
  std::vector<Rgba> pixels;
  // A refused decode has already failed the test above, so the caller just gets no pixels.
  if (!out) return pixels;
  EXPECT_EQ(len, size_t(w) * h * 4);
  for (size_t i = 0; i < size_t(w) * h; ++i)
    pixels.push_back({out[i * 4], out[i * 4 + 1], out[i * 4 + 2], out[i * 4 + 3]});
  return pixels;
}

// m is B's weight in eighths, from 0 to 8, and the division truncates: red 165 and 24 at m = 3
// give 897 / 8 = 112. The tests compare exactly, so the rounding matters.
Rgba blend(const Rgba& a, const Rgba& b, int m) {
  Rgba r;
  for (int c = 0; c < 4; ++c) r[c] = (a[c] * (8 - m) + b[c] * m) / 8;
  return r;
}

// A's blue 9 first widens from 4 bits to 5, 18 | 1 = 19, and then to 8, 156.
const Rgba kA = {ext5(20), ext5(4), ext5((9 << 1) | (9 >> 3)), 255};  // opaqueA(20, 4, 9)
const Rgba kB = {ext5(3), ext5(30), ext5(17), 255};                   // opaqueB(3, 30, 17)
const uint32_t kColours = opaqueA(20, 4, 9) | opaqueB(3, 30, 17);

TEST(Pvrtc, OneColourGivesThatColourEverywhereWhateverTheModulation) {
  std::mt19937 random(7);
  for (bool twoBpp : {false, true}) {
    // A's blue 7 in four bits widens to 14 in five, which is B's blue, so both colours really are
    // equal.
    for (uint32_t mode : {0u, 1u}) {
      // A and B the same colour; every modulation blends it with itself.
      uint32_t colour = opaqueA(11, 22, 7) | opaqueB(11, 22, 14) | mode;
      // Blocks are 8 x 4 pixels at two bits and 4 x 4 at four, so both sizes make sixteen blocks.
      int w = twoBpp ? 32 : 16, h = 16;
      std::vector<unsigned char> data = sameBlocks((w / (twoBpp ? 8 : 4)) * (h / 4), 0, colour);
      // Overwrites the first four bytes of each block, its modulation; the colour word stays.
      for (size_t i = 0; i < data.size(); i += 8)
        for (int k = 0; k < 4; ++k) data[i + k] = static_cast<unsigned char>(random());
      for (const Rgba& p : decode(data, w, h, twoBpp)) {
        ASSERT_EQ(p[0], ext5(11));
        ASSERT_EQ(p[1], ext5(22));
        ASSERT_EQ(p[2], ext5(14));
        // Mode 1 at four bits may clear alpha, but the colour must hold even there.
        ASSERT_TRUE(p[3] == 255 || (mode && !twoBpp && p[3] == 0));
      }
    }
  }
}

TEST(Pvrtc, FourBitsStandardModulationBlendsByEighths) {
  // Each pixel's 2-bit value: 0 gives A, 1 three eighths of B, 2 five
  // eighths, 3 B.
  uint32_t modulation = 0;
  // Pixel 0 sits in the lowest two bits, so each row of four reads 0, 1, 2, 3 from left to right.
  for (int i = 0; i < 16; ++i) modulation |= uint32_t(i % 4) << (i * 2);
  const int weights[4] = {0, 3, 5, 8};
  std::vector<Rgba> pixels = decode(sameBlocks(4 * 4, modulation, kColours), 16, 16, false);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      ASSERT_EQ(pixels[y * 16 + x], blend(kA, kB, weights[((y % 4) * 4 + x % 4) % 4]))
          << x << "," << y;
}

TEST(Pvrtc, FourBitsPunchThroughHalvesAndClearsAlphaForIndexTwo) {
  uint32_t modulation = 0;
  for (int i = 0; i < 16; ++i) modulation |= uint32_t(i % 4) << (i * 2);
  // Setting bit 0 of the colour word switches the block to punch-through.
  std::vector<Rgba> pixels = decode(sameBlocks(2 * 2, modulation, kColours | 1), 8, 8, false);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      int v = ((y % 4) * 4 + x % 4) % 4;
      // Indices 1 and 2 share the same even blend, red (165 + 24) / 2 = 94, and differ in alpha
      // alone.
      Rgba expected = v == 0 ? kA : v == 3 ? kB : blend(kA, kB, 4);
      if (v == 2) expected[3] = 0;
      ASSERT_EQ(pixels[y * 8 + x], expected) << x << "," << y;
    }
  }
}

TEST(Pvrtc, TwoBitsDirectModulationPicksAOrBPerPixel) {
  // One bit per pixel, lowest bit first, a byte per row: the first row, 0xf0, is four pixels of A
  // and then four of B. The four bytes differ, so swapped rows would show.
  const uint32_t modulation = 0x5a3c96f0u;
  std::vector<Rgba> pixels = decode(sameBlocks(2 * 2, modulation, kColours), 16, 8, true);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x)
      ASSERT_EQ(pixels[y * 16 + x], ((modulation >> ((y % 4) * 8 + x % 8)) & 1) ? kB : kA)
          << x << "," << y;
}

TEST(Pvrtc, TranslucentColoursWidenTheirFewerBits) {
  // A: alpha 5 of 3 bits, red 9, green 3 of 4, blue 6 of 3; B: alpha 2,
  // red 1, green 14, blue 8 of 4.
  uint32_t a = (5u << 12) | (9u << 8) | (3u << 4) | (6u << 1);
  uint32_t b = (2u << 28) | (1u << 24) | (14u << 20) | (8u << 16);
  auto to5 = [](int v4) { return (v4 << 1) | (v4 >> 3); };
  // Alpha gains a zero bit below and then widens by 17: 5 becomes 10 and then 170. Blue's three
  // bits repeat their top two, 6 giving 27.
  Rgba ca = {ext5(to5(9)), ext5(to5(3)), ext5((6 << 2) | (6 >> 1)), 10 * 17};
  Rgba cb = {ext5(to5(1)), ext5(to5(14)), ext5(to5(8)), 4 * 17};
  // All bits clear pick A for every pixel, and all bits set pick B.
  std::vector<Rgba> onlyA = decode(sameBlocks(4, 0x00000000u, a | b), 8, 8, false);
  std::vector<Rgba> onlyB = decode(sameBlocks(4, 0xffffffffu, a | b), 8, 8, false);
  for (const Rgba& p : onlyA) ASSERT_EQ(p, ca);
  for (const Rgba& p : onlyB) ASSERT_EQ(p, cb);
}

TEST(Pvrtc, SmallLevelsReadTwoByTwoBlocksAndShortOrOddDataIsRefused) {
  // Even a 2 x 1 level takes four whole blocks, 32 bytes.
  std::vector<Rgba> tiny = decode(sameBlocks(4, 0, kColours), 2, 1, false);
  ASSERT_EQ(tiny.size(), 2u);
  EXPECT_EQ(tiny[0], kA);

  android::LogCapture log;
  std::vector<unsigned char> three = sameBlocks(3, 0, kColours);
  std::unique_ptr<unsigned char[]> out;
  size_t len = 0;
  EXPECT_FALSE(pvrtcdec::decode(three.data(), three.size(), 8, 8, false, out, len));
  // Nine blocks are just what 12 x 12 would fill, so the refusal comes from the dimensions and not
  // from the length.
  std::vector<unsigned char> nine = sameBlocks(9, 0, kColours);
  EXPECT_FALSE(pvrtcdec::decode(nine.data(), nine.size(), 12, 12, false, out, len));
  EXPECT_EQ(out, nullptr);
  EXPECT_TRUE(log.contains("needs 32 bytes of blocks, has 24"));
  EXPECT_TRUE(log.contains("not a power of two"));
}

}  // namespace
