// PVR v3 pages: one table of heads and outcomes on a device without any
// compressed format and on one with all of them, the level layout of mip
// chains, and the in-place and copying readers.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/textures/etc2dec.h"
#include "support/EngineFixture.h"
#include "support/PvrFiles.h"

using namespace engine;

namespace {

// Builds PVR v3 files in memory from a head and pseudo-random pixel bytes, gives them to the image
// readers and checks the render format, the level layout and who owns the pixels. The same file
// can be passed on compressed, decoded in software or refused, depending on the device
// capabilities set in the configuration. Tests therefore begin on a device without compressed
// formats and switch to the full one when they need it. The seed is fixed, so each run reads the
// same bytes; as the content is arbitrary, pixels are compared with the source bytes or with a
// direct decode, never with stored pictures.
Bytes randomBytes(size_t n, unsigned seed = 1) {
  std::mt19937 random(seed);
  Bytes b(n);
  for (unsigned char& c : b) c = static_cast<unsigned char>(random());
  return b;
}

class Pvr : public EngineTest {
 protected:
  void TearDown() override {
    // The configuration is a singleton that outlives the fixture, so without the reset a test that
    // called fullDevice() would pass its device on to the next one.
    conf()->resetDeviceCapabilities();
    EngineTest::TearDown();
  }
  static Configuration* conf() { return Configuration::getInstance(); }
  // There is no way back to the bare device within a test short of a reset, so bare checks have to
  // come before this call.
  static void fullDevice() {
    conf()->setSupportsETC(true);
    conf()->setSupportsPVRTC(true);
    conf()->setSupportsS3TC(true);
    conf()->setSupportsBGRA8888(true);
    conf()->setCompressedTextureFormats({0x9274, 0x9278});
  }
};

// What reading a file should lead to. For a refused file only `ok` is compared, so the other two
// fields are fillers there.
struct Outcome {
  bool ok;
  PixelFormat format;  // the render format when accepted
  // True when the blocks were decoded in software and the image holds plain pixels instead of the
  // file's own format.
  bool unpacked;
};

struct Row {
  std::string name;
  Bytes file;
  Outcome bare;  // a device without compressed formats or BGRA
  Outcome full;  // every flag, both ETC2 codes
};

// `bytes` is the size of the pixel data and has to fit the size and format: ETC2A at 8x4 is two
// 4x4 blocks of 16 bytes, so 32; RGB888 at 2x2 is 4 pixels of 3 bytes, so 12.
Row formatRow(const char* name, uint64_t code, int w, int h, size_t bytes, Outcome bare,
              Outcome full) {
  pvr::Head head;
  head.format = code;
  head.width = static_cast<uint32_t>(w);
  head.height = static_cast<uint32_t>(h);
  return {name, pvr::file(head, randomBytes(bytes)), bare, full};
}

std::vector<Row> table() {
  const Outcome refused{false, PixelFormat::NONE, false};
  // as() stands for a page kept in the format it came in, decoded() for one unpacked to plain
  // pixels because the device lacks the format. BGRA8888 has no such way out and is refused on the
  // bare device, and the DXT rows are refused even with the S3TC flag set.
  auto as = [](PixelFormat f) { return Outcome{true, f, false}; };
  auto decoded = [](PixelFormat f) { return Outcome{true, f, true}; };
  std::vector<Row> rows = {
      formatRow("PVRTC2", pvr::kPVRTC2, 16, 8, 32, decoded(PixelFormat::RGBA8888),
                as(PixelFormat::PVRTC2)),
      formatRow("PVRTC2A", pvr::kPVRTC2A, 16, 8, 32, decoded(PixelFormat::RGBA8888),
                as(PixelFormat::PVRTC2A)),
      formatRow("PVRTC4", pvr::kPVRTC4, 8, 8, 32, decoded(PixelFormat::RGBA8888),
                as(PixelFormat::PVRTC4)),
      formatRow("PVRTC4A", pvr::kPVRTC4A, 8, 8, 32, decoded(PixelFormat::RGBA8888),
                as(PixelFormat::PVRTC4A)),
      formatRow("ETC1", pvr::kETC1, 8, 4, 16, decoded(PixelFormat::RGB888), as(PixelFormat::ETC1)),
      formatRow("ETC2", pvr::kETC2, 8, 4, 16, decoded(PixelFormat::RGB888),
                as(PixelFormat::ETC2_RGB)),
      formatRow("ETC2A", pvr::kETC2A, 8, 4, 32, decoded(PixelFormat::RGBA8888),
                as(PixelFormat::ETC2_RGBA)),
      formatRow("BGRA8888", pvr::kBGRA8888, 2, 2, 16, refused, as(PixelFormat::BGRA8888)),
      formatRow("RGBA8888", pvr::kRGBA8888, 2, 2, 16, as(PixelFormat::RGBA8888),
                as(PixelFormat::RGBA8888)),
      formatRow("RGBA4444", pvr::kRGBA4444, 2, 2, 8, as(PixelFormat::RGBA4444),
                as(PixelFormat::RGBA4444)),
      formatRow("RGBA5551", pvr::kRGBA5551, 2, 2, 8, as(PixelFormat::RGB5A1),
                as(PixelFormat::RGB5A1)),
      formatRow("RGB565", pvr::kRGB565, 2, 2, 8, as(PixelFormat::RGB565), as(PixelFormat::RGB565)),
      formatRow("RGB888", pvr::kRGB888, 2, 2, 12, as(PixelFormat::RGB888), as(PixelFormat::RGB888)),
      formatRow("A8", pvr::kA8, 2, 2, 4, as(PixelFormat::A8), as(PixelFormat::A8)),
      formatRow("L8", pvr::kL8, 2, 2, 4, as(PixelFormat::I8), as(PixelFormat::I8)),
      formatRow("LA88", pvr::kLA88, 2, 2, 8, as(PixelFormat::AI88), as(PixelFormat::AI88)),
      formatRow("DXT1", pvr::kDXT1, 4, 4, 8, refused, refused),
      formatRow("DXT3", pvr::kDXT3, 4, 4, 16, refused, refused),
      formatRow("DXT5", pvr::kDXT5, 4, 4, 16, refused, refused),
      formatRow("unknown", 0x0808080861626773ull, 2, 2, 16, refused, refused),
  };
  // A default head with 64 bytes of pixels is accepted, as other tests here show, so each of the
  // following rows spoils a single thing. The head is made anew between rows to keep one row's
  // change out of the next.
  pvr::Head head;
  Bytes rgba = randomBytes(64);
  Bytes shortFile = pvr::file(head, rgba);
  // One byte less than the 52 bytes of the head.
  shortFile.resize(51);
  rows.push_back({"short", shortFile, refused, refused});
  head.version = 0x50565203;  // the other byte order
  rows.push_back({"wrong version", pvr::file(head, rgba), refused, refused});
  head = pvr::Head();
  Bytes oversized = pvr::file(head, rgba);
  // The last field of the head, at byte 48, gives the metadata length. It claims 65 bytes where
  // only 64 follow the head.
  pvr::put32(oversized, 48, static_cast<uint32_t>(rgba.size() + 1));
  rows.push_back({"metadata past the data", oversized, refused, refused});
  head.levels = 0;
  rows.push_back({"no levels", pvr::file(head, rgba), refused, refused});
  head = pvr::Head();
  head.width = 0;
  rows.push_back({"no width", pvr::file(head, rgba), refused, refused});
  head = pvr::Head();
  head.format = pvr::kETC2A;
  head.width = 8;
  // At 8x4 two blocks of 16 bytes are needed and one is given. The software decoder on the bare
  // device refuses that, while the full device takes the page without decoding it.
  rows.push_back({"ETC2 one block short", pvr::file(head, randomBytes(16)), refused,
                  as(PixelFormat::ETC2_RGBA)});
  head.format = pvr::kPVRTC4;
  // An 8x4 page covers 2 x 1 blocks, but PVRTC counts at least 2 x 2, so 32 bytes are needed and
  // 24 are one block of 8 short.
  rows.push_back({"PVRTC one block short", pvr::file(head, randomBytes(24)), refused,
                  as(PixelFormat::PVRTC4)});
  return rows;
}

void expectOutcome(const Row& row, const Outcome& expected, const char* device) {
  // A new capture for each row and device, so the count below covers this one read.
  android::LogCapture log;
  auto* image = new Image();
  bool ok = image->initWithPVRv3DataForData(row.file.data(), row.file.size());
  EXPECT_EQ(ok, expected.ok) << row.name << " on " << device;
  if (ok && expected.ok) {
    EXPECT_EQ(image->getRenderFormat(), expected.format) << row.name << " on " << device;
    EXPECT_EQ(image->isUnpacked(), expected.unpacked) << row.name << " on " << device;
    EXPECT_EQ(image->getFileType(), Image::Format::PVR);
    EXPECT_NE(image->getData(), nullptr);
  } else if (!ok) {
    // A refusal leaves the image empty, with neither data nor levels, and logs exactly one line.
    EXPECT_EQ(image->getData(), nullptr) << row.name;
    EXPECT_EQ(image->getNumberOfMipmaps(), 0) << row.name;
    EXPECT_EQ(log.count("Image: PVR: "), 1u) << row.name << " on " << device;
  }
  image->release();
}

TEST_F(Pvr, HeadsAndTheirOutcomesOnABareAndAFullDevice) {
  for (const Row& row : table()) expectOutcome(row, row.bare, "a bare device");
  // The table is built again for the second pass; with the fixed seed its files are the same, so
  // only the device differs.
  fullDevice();
  for (const Row& row : table()) expectOutcome(row, row.full, "a full device");
}

TEST_F(Pvr, AnEtc2RgbaPageIsUploadedCompressedOnlyWhenBothEtc2FormatsAreListed) {
  pvr::Head head;
  head.format = pvr::kETC2A;
  head.width = 8;
  head.flags = 2;  // premultiplied
  Bytes file = pvr::file(head, randomBytes(32));
  struct Case {
    std::vector<uint32_t> formats;
    PixelFormat format;
    bool premultiplied;
  };
  // The file carries the premultiplied flag in all three cases. It is reported only when the page
  // stays compressed; after a software decode the image counts as straight, and one listed code
  // out of two is not enough to avoid that decode.
  const Case cases[] = {{{0x9274, 0x9278}, PixelFormat::ETC2_RGBA, true},
                        {{0x9278}, PixelFormat::RGBA8888, false},
                        {{}, PixelFormat::RGBA8888, false}};
  for (const Case& c : cases) {
    conf()->setCompressedTextureFormats(c.formats);
    auto* image = new Image();
    ASSERT_TRUE(image->initWithPVRv3DataForData(file.data(), file.size()));
    EXPECT_EQ(image->getRenderFormat(), c.format);
    EXPECT_EQ(image->hasPremultipliedAlpha(), c.premultiplied);
    auto* texture = new Texture2D();
    EXPECT_TRUE(texture->initWithImage(image));
    // The texture must take over the format chosen by the image, not the one named in the file.
    EXPECT_EQ(texture->getPixelFormat(), c.format);
    texture->release();
    image->release();
  }
}

TEST_F(Pvr, AnEtc2PageDecodedInSoftwareKeepsStraightPixels) {
  // 50x30 pixels round up to 13 x 8 blocks of 16 bytes, 1664 in all, so the right and bottom edges
  // are partly filled blocks.
  Bytes blocks = randomBytes(size_t{13} * 8 * 16, 4);
  pvr::Head head;
  head.format = pvr::kETC2A;
  head.width = 50;
  head.height = 30;
  head.flags = 2;
  // Metadata between head and blocks makes the comparison fail if the reader starts decoding right
  // after the head.
  head.metadata = 12;
  Bytes file = pvr::file(head, blocks);
  std::unique_ptr<unsigned char[]> straight;
  size_t len = 0;
  // Decoding the bare blocks directly gives the reference. The image has to match it byte for
  // byte, so the flag set in the head must not change the pixels.
  ASSERT_EQ(etc2dec::decode_mem_pvr(blocks.data(), blocks.size(), straight, len, true, 50, 30),
            etc2dec::kRGBA);
  auto* image = new Image();
  ASSERT_TRUE(image->initWithPVRv3DataForData(file.data(), file.size()));
  EXPECT_FALSE(image->hasPremultipliedAlpha());
  ASSERT_EQ(image->getDataLen(), len);
  EXPECT_TRUE(std::equal(straight.get(), straight.get() + len, image->getData()));
  image->release();
}

TEST_F(Pvr, ThePremultipliedFlagComesFromBitOne) {
  // Bit 1 has the value 2, so 2 and 3 are premultiplied while 0 and 1 are not; bit 0 has no
  // influence.
  for (uint32_t flags : {0u, 1u, 2u, 3u}) {
    pvr::Head head;
    head.flags = flags;
    Bytes file = pvr::file(head, randomBytes(64));
    auto* image = new Image();
    ASSERT_TRUE(image->initWithPVRv3DataForData(file.data(), file.size()));
    EXPECT_EQ(image->hasPremultipliedAlpha(), (flags & 2) != 0);
    image->release();
  }
}

// Each level's offset and length in the pixel data, largest first.
std::vector<std::pair<size_t, size_t>> levelLayout(const Image* image, const Bytes& file,
                                                   size_t pixelStart) {
  // The subtraction holds only for an image read in place, whose level addresses point into
  // `file`. Levels of a decoded or copied image lie in another buffer.
  std::vector<std::pair<size_t, size_t>> layout;
  for (int i = 0; i < image->getNumberOfMipmaps(); ++i)
    layout.emplace_back(image->getMipmaps()[i].address - (file.data() + pixelStart),
                        image->getMipmaps()[i].len);
  return layout;
}

TEST_F(Pvr, MipChainsLieLevelAfterLevelInWholeBlocks) {
  using Layout = std::vector<std::pair<size_t, size_t>>;
  struct Case {
    const char* name;
    uint64_t format;
    uint32_t w, h, levels;
    Layout layout;
  };
  // Each offset is the sum of the lengths before it: for ETC2 RGB 832 + 224 = 1056. A level
  // smaller than a block still takes a whole one, which is why the ETC2 RGBA chain ends in three
  // levels of 16 bytes.
  const Case cases[] = {
      // 50x30, 25x15, 12x7, 6x3, 3x1, 1x1: 13x8, 7x4, 3x2, 2x1, 1x1, 1x1 blocks of 8
      {"ETC2 RGB",
       pvr::kETC2,
       50,
       30,
       6,
       {{0, 832}, {832, 224}, {1056, 48}, {1104, 16}, {1120, 8}, {1128, 8}}},
      {"ETC2 RGBA", pvr::kETC2A, 8, 8, 4, {{0, 64}, {64, 16}, {80, 16}, {96, 16}}},
      {"ETC1", pvr::kETC1, 4, 4, 3, {{0, 8}, {8, 8}, {16, 8}}},
      // 8x4, 4x2, 2x1, 1x1 pixels of 4 bytes
      {"RGBA8888", pvr::kRGBA8888, 8, 4, 4, {{0, 128}, {128, 32}, {160, 8}, {168, 4}}},
      // at least 2 x 2 blocks of 8
      {"PVRTC4", pvr::kPVRTC4, 16, 16, 3, {{0, 128}, {128, 32}, {160, 32}}},
  };
  // Without this the compressed pages would be decoded and their levels would no longer point into
  // the file.
  fullDevice();
  for (const Case& c : cases) {
    // The end of the last level is the size of the chain: 1128 + 8 = 1136 for ETC2 RGB.
    size_t total = c.layout.back().first + c.layout.back().second;
    pvr::Head head;
    head.format = c.format;
    head.width = c.w;
    head.height = c.h;
    head.levels = c.levels;
    // With 7 bytes of metadata the pixels begin at byte 59, so a reader that ignored the length or
    // rounded it would give other offsets.
    head.metadata = 7;
    Bytes file = pvr::file(head, randomBytes(total));
    auto* image = new Image();
    ASSERT_TRUE(image->initWithPVRv3DataForData(file.data(), file.size())) << c.name;
    EXPECT_EQ(levelLayout(image, file, 52 + 7), c.layout) << c.name;
    // The image points into the file's bytes, so `file` has to stay alive and unchanged for as
    // long as the image is used.
    EXPECT_EQ(image->getData(), file.data() + 52 + 7) << c.name;  // in place
    EXPECT_EQ(image->getDataLen(), total) << c.name;
    auto* texture = new Texture2D();
    EXPECT_TRUE(texture->initWithImage(image)) << c.name;
    EXPECT_TRUE(texture->hasMipmaps());
    texture->release();
    image->release();
  }
}

TEST_F(Pvr, AChainDecodedInSoftwareGivesEveryLevelItsPixels) {
  pvr::Head head;
  head.format = pvr::kETC2;
  head.width = 50;
  head.height = 30;
  head.levels = 6;
  // The same six ETC2 levels as in the layout table, read here on the bare device and therefore
  // decoded.
  Bytes file = pvr::file(head, randomBytes(1136));
  auto* image = new Image();
  ASSERT_TRUE(image->initWithPVRv3DataForData(file.data(), file.size()));
  EXPECT_TRUE(image->isUnpacked());
  // Decoded levels hold just their own pixels, without the padding of the blocks: 6x3 is stored in
  // blocks covering 8x4 but gives 18 pixels, 54 bytes.
  const size_t sizes[] = {size_t{50} * 30, size_t{25} * 15, size_t{12} * 7,
                          size_t{6} * 3,   size_t{3} * 1,   size_t{1} * 1};
  ASSERT_EQ(image->getNumberOfMipmaps(), 6);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(image->getMipmaps()[i].len, sizes[i] * 3) << i;
  EXPECT_EQ(image->getData(), image->getMipmaps()[0].address);
  auto* texture = new Texture2D();
  EXPECT_TRUE(texture->initWithImage(image));
  EXPECT_EQ(texture->getPixelFormat(), PixelFormat::RGB888);
  texture->release();

  // The last level one block short: the chain is refused.
  android::LogCapture log;
  // One byte less leaves the 1x1 level with 7 of its 8 bytes. A single level that cannot be
  // decoded fails the whole chain, even though the five before it are complete.
  file.pop_back();
  EXPECT_FALSE(image->initWithPVRv3DataForData(file.data(), file.size()));
  EXPECT_TRUE(log.contains("a level does not decode"));
  image->release();
}

TEST_F(Pvr, TheCopyingReaderOwnsItsPixels) {
  pvr::Head head;
  Bytes pixels = randomBytes(64);
  Bytes file = pvr::file(head, pixels);
  auto* image = new Image();
  ASSERT_TRUE(image->initWithPVRData(file.data(), file.size()));
  // Clearing the source after the read shows whose bytes the image uses: one that pointed into the
  // file would now hold zeros.
  file.assign(file.size(), 0);
  ASSERT_EQ(image->getDataLen(), pixels.size());
  EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), image->getData()));
  image->release();
}

TEST_F(Pvr, TheGeneralLoaderInflatesACczPageFirst) {
  pvr::Head head;
  head.format = pvr::kETC2;
  head.width = 8;
  Bytes blocks = randomBytes(16);
  Bytes page = ccz::container(pvr::file(head, blocks));
  auto* image = new Image();
  ASSERT_TRUE(image->initWithImageData(page.data(), page.size()));
  EXPECT_EQ(image->getFileType(), Image::Format::PVR);
  EXPECT_EQ(image->getRenderFormat(), PixelFormat::RGB888);
  // The two ETC2 blocks, 16 bytes, become 8x4 pixels of 3 bytes, 96 in all.
  EXPECT_EQ(image->getDataLen(), 8u * 4u * 3u);
  fullDevice();
  // The same image object reads the page again and takes the new result in full: format and length
  // now follow the full device, and the data is the original blocks after inflating.
  ASSERT_TRUE(image->initWithImageData(page.data(), page.size()));
  EXPECT_EQ(image->getRenderFormat(), PixelFormat::ETC2_RGB);
  ASSERT_EQ(image->getDataLen(), blocks.size());
  EXPECT_TRUE(std::equal(blocks.begin(), blocks.end(), image->getData()));
  image->release();
}

}  // namespace
