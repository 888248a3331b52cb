// The ETC2 decoder's edges (Mesa checks its pixels, gl/Etc2MesaTest.cpp):
// block counts that round up, data one block short, PKM heads, and the
// premultiplied PKM picture.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "platform/engine/textures/etc2dec.h"
#include "support/EngineFixture.h"
#include "support/Etc2Blocks.h"
#include "support/PvrFiles.h"

using namespace engine;

namespace {

// Feeds the decoder random blocks from a fixed seed, so every run sees the same bytes, along with
// hand-built blocks and PKM heads. The plain decoder tests call `etc2dec` directly and check
// result codes, lengths and pixels. The `Pkm` tests go through `Image`, which either decodes in
// software or keeps the blocks compressed, depending on the formats held by the shared
// `Configuration`. That state outlives a test, so the fixture resets it. Decoded pictures are
// checked against the decoder's own output, since random blocks have no picture known in advance.
Bytes randomBytes(size_t n, unsigned seed) {
  std::mt19937 random(seed);
  Bytes b(n);
  for (unsigned char& c : b) c = static_cast<unsigned char>(random());
  return b;
}

// Works on its own copy, so the caller's bytes stay as they were. A length above the current size
// would pad with zeros instead of cutting.
Bytes cut(Bytes b, size_t n) {
  b.resize(n);
  return b;
}

class Pkm : public EngineTest {
 protected:
  void TearDown() override {
    // Some tests replace the compressed formats of the shared configuration; left in place, they
    // would make later tests skip the software decode.
    Configuration::getInstance()->resetDeviceCapabilities();
    EngineTest::TearDown();
  }
};

TEST(Etc2Decoder, FiftyByThirtyTakesThirteenByEightBlocksAndGivesExactlyItsPixels) {
  for (bool rgba : {false, true}) {
    size_t blockBytes = rgba ? 16 : 8;
    // Sizes round up to whole 4x4 blocks: 50 needs 13 across and 30 needs 8 down, 104 blocks in
    // all. That is 832 bytes for RGB and 1664 for RGBA.
    Bytes blocks = randomBytes(size_t{13} * 8 * blockBytes, 5);
    std::unique_ptr<unsigned char[]> out;
    size_t len = 0;
    EXPECT_EQ(etc2dec::decode_mem_pvr(blocks.data(), blocks.size(), out, len, rgba, 50, 30),
              rgba ? etc2dec::kRGBA : etc2dec::kRGB);
    // The blocks cover 52x32 pixels, but only the 50x30 asked for come out: 4500 bytes for RGB,
    // 6000 for RGBA.
    EXPECT_EQ(len, 50u * 30u * (rgba ? 4 : 3));

    // One block fewer, in a heap buffer of exactly that size: refused
    // before anything is read past it or allocated.
    android::LogCapture log;
    size_t shortLen = size_t{13} * 8 * blockBytes - blockBytes;
    std::unique_ptr<unsigned char[]> cut(new unsigned char[shortLen]);
    std::copy(blocks.begin(), blocks.begin() + static_cast<long>(shortLen), cut.get());
    // Must still be null afterwards, with its length at 0: a refusal leaves the outputs untouched.
    std::unique_ptr<unsigned char[]> none;
    size_t noneLen = 0;
    EXPECT_EQ(etc2dec::decode_mem_pvr(cut.get(), shortLen, none, noneLen, rgba, 50, 30),
              etc2dec::kFailed);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(noneLen, 0u);
    EXPECT_TRUE(log.contains("etc2dec: 50x30 needs"));
  }
}

TEST(Etc2Decoder, RefusesNoDataAndEmptySizes) {
  // One RGB block takes 8 bytes, so 16 are enough for 4x4 and each call below fails only for its
  // one bad argument: a null pointer, no bytes, or a width of 0.
  Bytes blocks(16);
  std::unique_ptr<unsigned char[]> out;
  size_t len = 0;
  EXPECT_EQ(etc2dec::decode_mem_pvr(nullptr, 16, out, len, false, 4, 4), etc2dec::kFailed);
  EXPECT_EQ(etc2dec::decode_mem_pvr(blocks.data(), 0, out, len, false, 4, 4), etc2dec::kFailed);
  EXPECT_EQ(etc2dec::decode_mem_pvr(blocks.data(), 16, out, len, false, 0, 4), etc2dec::kFailed);
  EXPECT_EQ(out, nullptr);
}

TEST(Etc2Decoder, AnEtc1BlockDecodesByTheTables) {
  // Individual mode, both sub-blocks of one colour, table 0 ({2, 8, -2, -8}):
  // each pixel is the colour plus its index's modifier.
  Block block = toBlock(individualBlock(8, 8, 8, 8, 8, 8, 0, 0, false));
  unsigned char tile[16 * 3];
  etc2dec::decodeColourBlock(block.data(), tile, 3);
  const int modifiers[4] = {2, 8, -2, -8};
  // Indices are stored column by column (x * 4 + y) while the tile is written row by row (y * 4 +
  // x), so mixing up the two would transpose the block. The 4-bit colour 8 widens to 0x88, or 136;
  // index 3 then gives 136 - 8 = 128. Only the first channel of each pixel is compared.
  for (size_t x = 0; x < 4; ++x)
    for (size_t y = 0; y < 4; ++y)
      EXPECT_EQ(tile[(y * 4 + x) * 3], 0x88 + modifiers[kEveryIndex[x * 4 + y]]) << x << "," << y;
}

TEST(PkmHeads, AreValidOnlyWithTheirMagicTypeAndPadding) {
  struct Row {
    Bytes head;
    bool valid;
  };
  // The padded size may exceed the real one by 0 to 3 and need not be a multiple of 4. The last
  // row is a valid head cut one byte below its 16.
  const Row rows[] = {
      {pkm::head(1, 52, 32, 50, 30), true},
      {pkm::head(3, 52, 32, 50, 30), true},
      {pkm::head(1, 50, 30, 50, 30), true},
      {pkm::head(1, 53, 33, 50, 30), true},   // 3 more
      {pkm::head(1, 54, 32, 50, 30), false},  // 4 more
      {pkm::head(1, 49, 30, 50, 30), false},  // below the real size
      {pkm::head(1, 52, 29, 50, 30), false},
      {pkm::head(0, 52, 32, 50, 30), false},  // ETC1 type
      {pkm::head(2, 52, 32, 50, 30), false},
      {pkm::head(1, 52, 32, 50, 30, "PKM 10"), false},
      {cut(pkm::head(1, 52, 32, 50, 30), 15), false},
  };
  for (size_t i = 0; i < std::size(rows); ++i)
    EXPECT_EQ(Image::isEtc2(rows[i].head.data(), rows[i].head.size()), rows[i].valid) << i;
}

TEST_F(Pkm, DecodedInSoftwareIsPremultipliedFromTheStraightDecode) {
  Bytes blocks = randomBytes(size_t{13} * 8 * 16, 9);
  Bytes file = pkm::head(3, 52, 32, 50, 30);
  file.insert(file.end(), blocks.begin(), blocks.end());
  std::unique_ptr<unsigned char[]> straight;
  size_t straightLen = 0;
  // Gives the reference pixels before any alpha is applied; the size comes from the head.
  ASSERT_EQ(etc2dec::decode_mem(file.data(), file.size(), straight, straightLen), etc2dec::kRGBA);

  auto* image = new Image();
  ASSERT_TRUE(image->initWithImageData(file.data(), file.size()));
  EXPECT_EQ(image->getFileType(), Image::Format::ETC2);
  EXPECT_EQ(image->getRenderFormat(), PixelFormat::RGBA8888);
  EXPECT_TRUE(image->hasPremultipliedAlpha());
  EXPECT_TRUE(image->isUnpacked());
  EXPECT_EQ(image->getWidth(), 50);
  EXPECT_EQ(image->getHeight(), 30);
  ASSERT_EQ(image->getDataLen(), straightLen);
  const unsigned char* p = image->getData();
  for (size_t i = 0; i < straightLen; i += 4) {
    unsigned a = straight[i + 3];
    // With a = 255 the colour is unchanged, since c * 256 / 256 = c, and with a = 0 it becomes 0.
    // In between, 200 at a = 127 gives 200 * 128 / 256 = 100.
    for (int c = 0; c < 3; ++c) ASSERT_EQ(p[i + c], straight[i + c] * (a + 1) / 256) << i;
    ASSERT_EQ(p[i + 3], a);
  }
  image->release();
}

TEST_F(Pkm, RgbIsDecodedToRgb888AndKeptCompressedWhenTheDeviceTakesEtc2) {
  // 7x5 rounds up to 2x2 blocks of 8 bytes: 32 bytes compressed, against 105 once decoded.
  Bytes blocks = randomBytes(size_t{2} * 2 * 8, 3);
  Bytes file = pkm::head(1, 8, 8, 7, 5);
  file.insert(file.end(), blocks.begin(), blocks.end());
  auto* image = new Image();
  ASSERT_TRUE(image->initWithETC2Data(file.data(), file.size()));
  EXPECT_EQ(image->getRenderFormat(), PixelFormat::RGB888);
  EXPECT_FALSE(image->hasPremultipliedAlpha());
  EXPECT_EQ(image->getDataLen(), 7u * 5u * 3u);

  Configuration::getInstance()->setCompressedTextureFormats({0x9274, 0x9278});
  // The same image is loaded a second time, so the new result must fully replace the decoded
  // pixels and format of the first.
  ASSERT_TRUE(image->initWithETC2Data(file.data(), file.size()));
  EXPECT_EQ(image->getRenderFormat(), PixelFormat::ETC2_RGB);
  EXPECT_FALSE(image->isUnpacked());
  ASSERT_EQ(image->getDataLen(), blocks.size());
  EXPECT_TRUE(std::equal(blocks.begin(), blocks.end(), image->getData()));
  EXPECT_NE(image->getData(), file.data() + 16);  // a copy
  auto* texture = new Texture2D();
  EXPECT_TRUE(texture->initWithImage(image));
  EXPECT_EQ(texture->getPixelFormat(), PixelFormat::ETC2_RGB);
  texture->release();
  image->release();
}

TEST_F(Pkm, TooFewBlocksOrAnEmptySizeAreRefusedEitherWay) {
  Bytes file = pkm::head(3, 8, 4, 8, 4);
  // 8x4 needs two blocks of 16 bytes, 32 in all, and only 16 follow the head.
  file.resize(file.size() + 16);  // one of the two blocks
  Bytes empty = pkm::head(1, 0, 0, 0, 0);
  // Runs once with software decoding and once with the blocks kept compressed: the checks must
  // hold on both ways.
  for (bool etc2 : {false, true}) {
    Configuration::getInstance()->setCompressedTextureFormats(
        etc2 ? std::vector<uint32_t>{0x9274, 0x9278} : std::vector<uint32_t>{});
    android::LogCapture log;
    auto* image = new Image();
    EXPECT_FALSE(image->initWithETC2Data(file.data(), file.size()));
    EXPECT_FALSE(image->initWithETC2Data(empty.data(), empty.size()));
    EXPECT_EQ(image->getData(), nullptr);
    // One line for each of the two refused loads.
    EXPECT_EQ(log.count("Image: PKM: "), 2u);
    image->release();
  }
}

}  // namespace
