// The ETC2/EAC decoder against Mesa's: the same blocks uploaded to Mesa's
// software GL and read back decoded must give the same bytes. Hand-built
// blocks reach every mode and edge; seeded random blocks of both formats
// cover the rest, at sizes that are not multiples of 4.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "MesaDecoder.h"
#include "platform/engine/textures/etc2dec.h"
#include "support/Etc2Blocks.h"

namespace {

// Each test builds compressed blocks as bytes, and the fixture decodes them twice, with
// etc2dec::decode_mem_pvr and with one shared MesaDecoder, then compares the pixels. The decoder
// is made before the first test and deleted after the last; if its context did not come up, the
// fatal check in SetUp keeps the test's body from running. The tests of a colour mode first
// confirm with modeOf that their blocks select that mode, because ETC2 derives the mode from the
// colour bits, and then lay the blocks out as one row.
class AgainstMesa : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { s_mesa = new MesaDecoder(); }
  static void TearDownTestSuite() {
    delete s_mesa;
    s_mesa = nullptr;
  }
  void SetUp() override { ASSERT_EQ(s_mesa->error(), "") << "Mesa's software GL is needed"; }

  // Decodes with both and compares every channel the format has.
  static void expectSameAsMesa(const std::vector<unsigned char>& blocks, bool rgba, int width,
                               int height, const std::string& what) {
    std::vector<unsigned char> mesa = s_mesa->decode(blocks, rgba, width, height);
    // A fatal check here leaves only this function, so a test that calls it in a loop goes on with
    // its next picture.
    ASSERT_FALSE(mesa.empty()) << what << ": Mesa refused the blocks";
    std::unique_ptr<unsigned char[]> ours;
    size_t len = 0;
    int result =
        etc2dec::decode_mem_pvr(blocks.data(), blocks.size(), ours, len, rgba, width, height);
    ASSERT_EQ(result, rgba ? etc2dec::kRGBA : etc2dec::kRGB) << what;
    int channels = rgba ? 4 : 3;
    // Our output has no row padding and no partial blocks: 13 x 7 in RGB must be 273 bytes.
    ASSERT_EQ(len, static_cast<size_t>(width) * height * channels);
    int mismatches = 0;
    for (int i = 0; i < width * height && mismatches < 5; ++i) {
      for (int c = 0; c < channels; ++c) {
        // Mesa's pixels have four bytes even for RGB, ours have `channels`: pixel 2 of an RGB
        // picture starts at byte 6 here and at byte 8 there.
        if (ours[i * channels + c] != mesa[i * 4 + c]) {
          ++mismatches;
          ADD_FAILURE() << what << ": pixel (" << i % width << ", " << i / width << ") channel "
                        << c << ": ours " << int(ours[i * channels + c]) << ", Mesa "
                        << int(mesa[i * 4 + c]);
          // One report per pixel is enough, and the outer loop stops after five bad pixels.
          break;
        }
      }
    }
  }

  // A row of 4 x 4 colour blocks, one picture of 4 n x 4 pixels.
  static void expectRow(const std::vector<uint64_t>& colourBlocks, const std::string& what) {
    std::vector<unsigned char> bytes;
    for (uint64_t b : colourBlocks) {
      Block block = toBlock(b);
      bytes.insert(bytes.end(), block.begin(), block.end());
    }
    // Block k covers columns 4k to 4k + 3, so a reported x divided by 4 gives the index of the bad
    // block.
    expectSameAsMesa(bytes, false, static_cast<int>(colourBlocks.size()) * 4, 4, what);
  }

  static MesaDecoder* s_mesa;
};

MesaDecoder* AgainstMesa::s_mesa = nullptr;

TEST_F(AgainstMesa, IndividualModeEveryTableFlippedOrNotWithClamping) {
  std::vector<uint64_t> blocks;
  for (int t = 0; t < 8; ++t) {
    for (bool flip : {false, true}) {
      // Channels at 15 and 0 expand to 255 and 0, where the table's modifiers must clamp. Pairing
      // t with 7 - t takes both halves through all eight tables.
      blocks.push_back(individualBlock(15, 0, 8, 0, 15, 3, t, 7 - t, flip));
      blocks.push_back(individualBlock(t * 2, 15 - t, 7, 9, t, 15 - 2 * t, 7 - t, t, flip));
    }
  }
  for (uint64_t b : blocks) ASSERT_EQ(modeOf(b), Mode::Individual);
  expectRow(blocks, "individual");
}

TEST_F(AgainstMesa, DifferentialModeEveryDeltaAndTable) {
  std::vector<uint64_t> blocks;
  for (int d = 0; d < 8; ++d) {
    int delta = signed3(d);
    // Base plus delta must stay within 0 to 31, since an overflow would select T, H or planar
    // mode. So negative deltas start from 31 and the others from 0; the blue base, 26 or 5, leaves
    // room both ways.
    int base = delta < 0 ? 31 : 0;
    for (bool flip : {false, true})
      blocks.push_back(differentialBlock(base, d, 16, d, base ^ 5, d, d, 7 - d, flip));
  }
  blocks.push_back(differentialBlock(31, 0, 0, 0, 31, 0, 7, 7, false));  // clamps both ways
  for (uint64_t b : blocks) ASSERT_EQ(modeOf(b), Mode::Differential);
  expectRow(blocks, "differential");
}

TEST_F(AgainstMesa, TModeEveryDistance) {
  std::vector<uint64_t> blocks;
  for (int d = 0; d < 8; ++d) {
    blocks.push_back(tBlock(d * 2, 15 - d, d, 15, 0, 8, d));
    blocks.push_back(tBlock(15 - d, d, 15, 1, 14, d * 2, d));
  }
  for (uint64_t b : blocks) ASSERT_EQ(modeOf(b), Mode::T);
  expectRow(blocks, "T");
}

TEST_F(AgainstMesa, HModeEveryDistanceAndBothColourOrders) {
  std::vector<uint64_t> blocks;
  // Four values of d reach all eight distances, because in H mode the lowest bit of the distance
  // index comes from which colour is larger. Hence both orders for each d, and the equal pair for
  // the edge of that comparison.
  for (int d = 0; d < 4; ++d) {
    blocks.push_back(hBlock(15, 3, 9, 2, 8, 15, d));  // first colour above the second
    blocks.push_back(hBlock(2, 8, 15, 15, 3, 9, d));  // below
    blocks.push_back(hBlock(6, 6, 6, 6, 6, 6, d));    // equal
    blocks.push_back(hBlock(0, 15, 0, 15, 0, 15, d));
  }
  for (uint64_t b : blocks) ASSERT_EQ(modeOf(b), Mode::H);
  expectRow(blocks, "H");
}

TEST_F(AgainstMesa, PlanarModeWithClampingAtBothEnds) {
  // Planar mode extrapolates from the origin colour: with 255 there and 0 at the other two, pixel
  // (3, 3) comes to -127 before clamping, and the reverse gives 383.
  std::vector<uint64_t> blocks = {
      planarBlock(63, 127, 63, 0, 0, 0, 0, 0, 0),        // falls below 0
      planarBlock(0, 0, 0, 63, 127, 63, 63, 127, 63),    // rises above 255
      planarBlock(32, 64, 16, 40, 100, 60, 10, 20, 30),  // in between
      planarBlock(63, 0, 63, 0, 127, 0, 63, 127, 0),    planarBlock(1, 2, 3, 62, 125, 61, 5, 7, 9),
  };
  for (uint64_t b : blocks) ASSERT_EQ(modeOf(b), Mode::Planar);
  expectRow(blocks, "planar");
}

TEST_F(AgainstMesa, EacEveryTableAndMultiplier) {
  std::vector<unsigned char> bytes;
  const std::array<int, 16> indices = {0, 1, 2, 3, 4, 5, 6, 7, 7, 6, 5, 4, 3, 2, 1, 0};
  const uint64_t colour = individualBlock(8, 8, 8, 8, 8, 8, 0, 0, false);
  int blocks = 0;
  for (int table = 0; table < 16; ++table) {
    for (int multiplier = 0; multiplier < 16; ++multiplier) {
      // Bases near both ends make the modifiers clamp: table 0 takes 2, 250 and 128 for
      // multipliers 0, 1 and 2.
      int base = (table * 16 + multiplier) % 3 == 0 ? 2 : ((table + multiplier) % 2 ? 250 : 128);
      Block alpha = alphaBlock(base, multiplier, table, indices);
      Block rgb = toBlock(colour);
      // In an RGBA block the eight alpha bytes come before the eight colour bytes.
      bytes.insert(bytes.end(), alpha.begin(), alpha.end());
      bytes.insert(bytes.end(), rgb.begin(), rgb.end());
      ++blocks;
    }
  }
  // Sixteen blocks to a row put the table in y / 4 and the multiplier in x / 4 of a reported
  // pixel.
  expectSameAsMesa(bytes, true, 16 * 4, 16 * 4, "EAC");
  EXPECT_EQ(blocks, 256);
}

TEST_F(AgainstMesa, SeededRandomBlocksAtSizesNotMultiplesOfFour) {
  std::mt19937 random(20260101);
  const int sizes[][2] = {{50, 30}, {13, 7}, {1, 1}, {6, 10}, {129, 3}, {3, 65}};
  for (bool rgba : {false, true}) {
    for (const auto& size : sizes) {
      // Partial blocks at the right and bottom edges are stored whole: 13 x 7 takes 4 x 2 blocks,
      // 64 bytes in RGB and 128 in RGBA.
      size_t count = static_cast<size_t>((size[0] + 3) / 4) * ((size[1] + 3) / 4);
      std::vector<unsigned char> bytes(count * (rgba ? 16 : 8));
      for (unsigned char& b : bytes) b = static_cast<unsigned char>(random());
      expectSameAsMesa(bytes, rgba, size[0], size[1],
                       std::string(rgba ? "RGBA " : "RGB ") + std::to_string(size[0]) + "x" +
                           std::to_string(size[1]));
    }
  }
}

TEST_F(AgainstMesa, TheReferenceIsMesasSoftwareRenderer) {
  // With another driver behind the context, the other tests would be comparing against a different
  // decoder.
  EXPECT_NE(s_mesa->renderer().find("llvmpipe"), std::string::npos) << s_mesa->renderer();
}

}  // namespace
