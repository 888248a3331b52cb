// Textures without a GPU: the pixel formats and their device rule, the
// device capabilities, and an upload that checks what a driver would and
// hands out names or fails when a test asks.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Configuration is one shared object, so its capabilities are reset both before and after each
// test; a format switched on here would otherwise change the outcome of later tests.
class Textures : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    conf()->resetDeviceCapabilities();
  }
  void TearDown() override {
    conf()->resetDeviceCapabilities();
    EngineTest::TearDown();
  }
  static Configuration* conf() { return Configuration::getInstance(); }
};

// Gives a test's reference back however the test ends, a failed assertion's
// early return included.
struct Release {
  // Engine objects are counted by reference, so the deleter gives back the reference that new
  // started with instead of deleting the object.
  void operator()(Ref* object) const { object->release(); }
};
template <class T>
using Held = std::unique_ptr<T, Release>;

TEST(PixelFormats, ComeAfterTheEngineFormatsWithTheirNames) {
  struct Row {
    PixelFormat format;
    int value;
    const char* name;
    int bits;
  };
  const Row rows[] = {
      {PixelFormat::AUTO, 0, "AUTO", 0},
      {PixelFormat::BGRA8888, 1, "BGRA8888", 32},
      {PixelFormat::RGBA8888, 2, "RGBA8888", 32},
      {PixelFormat::RGB888, 3, "RGB888", 24},
      {PixelFormat::RGB565, 4, "RGB565", 16},
      {PixelFormat::A8, 5, "A8", 8},
      {PixelFormat::I8, 6, "I8", 8},
      {PixelFormat::AI88, 7, "AI88", 16},
      {PixelFormat::RGBA4444, 8, "RGBA4444", 16},
      {PixelFormat::RGB5A1, 9, "RGB5A1", 16},
      {PixelFormat::PVRTC4, 10, "PVRTC4", 4},
      {PixelFormat::PVRTC4A, 11, "PVRTC4A", 4},
      {PixelFormat::PVRTC2, 12, "PVRTC2", 2},
      {PixelFormat::PVRTC2A, 13, "PVRTC2A", 2},
      {PixelFormat::ETC1, 14, "ETC1", 4},
      {PixelFormat::S3TC_DXT1, 15, "S3TC_DXT1", 4},
      {PixelFormat::S3TC_DXT3, 16, "S3TC_DXT3", 8},
      {PixelFormat::S3TC_DXT5, 17, "S3TC_DXT5", 8},
      {PixelFormat::ATC_RGB, 18, "ATC_RGB", 4},
      {PixelFormat::ATC_EXPLICIT_ALPHA, 19, "ATC_EXPLICIT_ALPHA", 8},
      {PixelFormat::ATC_INTERPOLATED_ALPHA, 20, "ATC_INTERPOLATED_ALPHA", 8},
      {PixelFormat::ETC2_RGB, 21, "ETC2_RGB", 4},
      {PixelFormat::ETC2_RGBA, 22, "ETC2_RGBA", 8},
  };
  // Numbers, names and bit counts are all pinned, so inserting a format in the middle of the enum
  // fails here.
  for (const Row& r : rows) {
    EXPECT_EQ(static_cast<int>(r.format), r.value) << r.name;
    EXPECT_STREQ(getPixelFormatName(r.format), r.name);
    EXPECT_EQ(getBitsPerPixel(r.format), r.bits) << r.name;
  }
  EXPECT_STREQ(getPixelFormatName(PixelFormat::NONE), "NONE");
  // 23 is one past the last format, ETC2_RGBA, and must get the fallback name instead of a read
  // past the names.
  EXPECT_STREQ(getPixelFormatName(static_cast<PixelFormat>(23)), "NONE");
}

TEST(PixelFormats, LevelBytesFollowWholeBlocks) {
  struct Row {
    PixelFormat format;
    int w, h;
    size_t bytes;
  };
  const Row rows[] = {
      {PixelFormat::RGBA8888, 3, 5, 60},
      {PixelFormat::RGB888, 1, 1, 3},
      {PixelFormat::RGB565, 2, 1, 4},
      {PixelFormat::ETC2_RGB, 50, 30, size_t{13} * 8 * 8},
      {PixelFormat::ETC2_RGBA, 50, 30, size_t{13} * 8 * 16},
      {PixelFormat::ETC1, 2, 2, 8},
      {PixelFormat::ETC1, 1, 1, 8},
      {PixelFormat::PVRTC4, 16, 16, 128},
      {PixelFormat::PVRTC4, 2, 2, 32},
      {PixelFormat::PVRTC2, 32, 8, 64},
      {PixelFormat::PVRTC2, 4, 4, 32},
      {PixelFormat::S3TC_DXT5, 4, 4, 16},
      {PixelFormat::RGBA8888, 0, 4, 0},
      {PixelFormat::AUTO, 4, 4, 0},
  };
  // Plain formats are width * height * bytes per pixel: 3 * 5 * 4 = 60. ETC rounds up to blocks of
  // 4 x 4, so 50 x 30 takes 13 * 8 of them. PVRTC has a floor of 2 x 2 blocks of 8 bytes, so even
  // 2 x 2 pixels take 32. A zero side, or a format without a bit size, gives 0.
  for (const Row& r : rows)
    EXPECT_EQ(getLevelBytes(r.format, r.w, r.h), r.bytes)
        << getPixelFormatName(r.format) << " " << r.w << "x" << r.h;
}

TEST_F(Textures, TheDeviceFormatRuleKeepsETC2AndReplacesMissingPVRTCAndETC1) {
  struct Row {
    PixelFormat format;
    PixelFormat without;  // on a device without the format
    PixelFormat with;     // with every flag and both ETC2 codes
  };
  const Row rows[] = {
      {PixelFormat::ETC2_RGB, PixelFormat::ETC2_RGB, PixelFormat::ETC2_RGB},
      {PixelFormat::ETC2_RGBA, PixelFormat::ETC2_RGBA, PixelFormat::ETC2_RGBA},
      {PixelFormat::PVRTC4, PixelFormat::RGBA8888, PixelFormat::PVRTC4},
      {PixelFormat::PVRTC4A, PixelFormat::RGBA8888, PixelFormat::PVRTC4A},
      {PixelFormat::PVRTC2, PixelFormat::RGBA8888, PixelFormat::PVRTC2},
      {PixelFormat::PVRTC2A, PixelFormat::RGBA8888, PixelFormat::PVRTC2A},
      {PixelFormat::ETC1, PixelFormat::RGB888, PixelFormat::ETC1},
      {PixelFormat::S3TC_DXT1, PixelFormat::S3TC_DXT1, PixelFormat::S3TC_DXT1},
      {PixelFormat::RGBA4444, PixelFormat::RGBA4444, PixelFormat::RGBA4444},
  };
  // This pass relies on the reset in SetUp and has to run before the flags below are set. A
  // missing PVRTC format falls back to RGBA8888 and ETC1 to RGB888, while ETC2 and S3TC are passed
  // through unchanged.
  for (const Row& r : rows) EXPECT_EQ(getDeviceFormat(r.format), r.without);
  conf()->setSupportsETC(true);
  conf()->setSupportsPVRTC(true);
  conf()->setSupportsS3TC(true);
  conf()->setCompressedTextureFormats({0x9274, 0x9278});
  for (const Row& r : rows) EXPECT_EQ(getDeviceFormat(r.format), r.with);
}

TEST_F(Textures, ETC2SupportNeedsMoreThanOneETC2EntryInTheList) {
  struct Row {
    std::vector<uint32_t> formats;
    bool supported;
  };
  const Row rows[] = {
      {{0x8d64, 0x9274, 0x9278}, true},  // both listed
      {{0x9274}, false},                 // one
      {{0x9278}, false},
      {{0x9278, 0x8c00, 0x9278}, true},  // one, twice
      {{}, false},                       // none
      {{0x8d64, 0x83f0}, false},
  };
  // Each call replaces the whole list; if entries piled up, the support from the first row would
  // carry over to the second. The rule counts entries and not different codes, which is why one
  // code listed twice is enough.
  for (const Row& r : rows) {
    conf()->setCompressedTextureFormats(r.formats);
    EXPECT_EQ(conf()->supportsETC2(), r.supported);
    // The same answer must be readable as a named value, so the two can't drift apart.
    EXPECT_EQ(conf()->getValue("gl.supports_ETC2"), Value(r.supported));
    EXPECT_EQ(conf()->getCompressedTextureFormats(), r.formats);
  }
}

TEST_F(Textures, AnUploadHandsOutANewNameAndReleaseGivesItBack) {
  // Four by two pixels at four bytes each are 32 bytes, enough for either texture.
  std::vector<unsigned char> pixels(size_t{4} * 2 * 4, 0x80);
  Held<Texture2D> a(new Texture2D());
  Held<Texture2D> b(new Texture2D());
  EXPECT_EQ(a->getName(), 0u);
  // The content is 3 wide inside 4 pixels, so getMaxS() becomes 3 / 4 = 0.75, while the full
  // height gives 1. The last argument marks the alpha as premultiplied; b leaves it out and reads
  // false.
  ASSERT_TRUE(
      a->initWithData(pixels.data(), pixels.size(), PixelFormat::RGBA8888, 4, 2, Size(3, 2), true));
  ASSERT_TRUE(
      b->initWithData(pixels.data(), pixels.size(), PixelFormat::RGBA8888, 4, 2, Size(4, 2)));
  EXPECT_NE(a->getName(), 0u);
  EXPECT_NE(a->getName(), b->getName());
  EXPECT_EQ(a->getPixelsWide(), 4);
  EXPECT_EQ(a->getPixelsHigh(), 2);
  EXPECT_EQ(a->getPixelFormat(), PixelFormat::RGBA8888);
  EXPECT_EQ(a->getContentSize(), Size(3, 2));
  EXPECT_FLOAT_EQ(a->getMaxS(), 0.75f);
  EXPECT_FLOAT_EQ(a->getMaxT(), 1.0f);
  EXPECT_TRUE(a->hasPremultipliedAlpha());
  EXPECT_FALSE(b->hasPremultipliedAlpha());

  // The name is saved first because the release sets it to 0. The pixel size outlives the release,
  // and the next upload has to hand out a name that differs from the old one.
  uint32_t old = a->getName();
  a->releaseGLTexture();
  EXPECT_EQ(a->getName(), 0u);
  EXPECT_EQ(a->getPixelsWide(), 4);
  ASSERT_TRUE(
      a->initWithData(pixels.data(), pixels.size(), PixelFormat::RGBA8888, 4, 2, Size(4, 2)));
  EXPECT_NE(a->getName(), old);
  EXPECT_NE(a->getName(), b->getName());
}

TEST_F(Textures, UploadsFailWhenTheConfigurationSaysSoOrTheDriverWould) {
  std::vector<unsigned char> pixels(64, 1);
  auto attempt = [&](PixelFormat format, int w, int h, size_t len) {
    auto* t = new Texture2D();
    bool ok = t->initWithData(pixels.data(), len, format, w, h, Size(w, h));
    // A new texture has a name exactly when its upload succeeded, so each attempt also checks that
    // a failure leaves 0.
    EXPECT_EQ(t->getName() != 0, ok);
    t->release();
    return ok;
  };
  android::LogCapture log;
  // The count runs down with each upload: two are refused and the third goes through.
  conf()->failTextureUploads(2);
  EXPECT_FALSE(attempt(PixelFormat::RGBA8888, 2, 2, 16));
  EXPECT_FALSE(attempt(PixelFormat::RGBA8888, 2, 2, 16));
  EXPECT_TRUE(attempt(PixelFormat::RGBA8888, 2, 2, 16));
  // This value doesn't run down as a count does; the refusals last until it is set back to 0.
  conf()->failTextureUploads(Configuration::kFailAllUploads);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(attempt(PixelFormat::RGBA8888, 2, 2, 16));
  conf()->failTextureUploads(0);
  EXPECT_TRUE(attempt(PixelFormat::RGBA8888, 2, 2, 16));
  // Two counted refusals and three from the setting that refuses all make five.
  EXPECT_EQ(log.count("the device refused it"), 5u);

  // 2 * 2 * 4 = 16 bytes are needed, so 15 is one short. The ETC2 attempt below has its full block
  // of 8 bytes, so only the missing capability can refuse it.
  EXPECT_FALSE(attempt(PixelFormat::RGBA8888, 2, 2, 15));  // short data
  EXPECT_FALSE(attempt(PixelFormat::RGBA8888, 0, 2, 16));  // no pixels
  EXPECT_FALSE(attempt(PixelFormat::ETC2_RGB, 4, 4, 8));   // the device lacks ETC2
  EXPECT_FALSE(attempt(PixelFormat::BGRA8888, 2, 2, 16));  // and BGRA
  conf()->setCompressedTextureFormats({0x9274, 0x9278});
  conf()->setSupportsBGRA8888(true);
  EXPECT_TRUE(attempt(PixelFormat::ETC2_RGB, 4, 4, 8));
  EXPECT_TRUE(attempt(PixelFormat::BGRA8888, 2, 2, 16));
  // The five forced refusals and the four that follow log one line each; the successful uploads
  // add none.
  EXPECT_EQ(log.count("Texture2D: upload of "), 9u);
}

TEST_F(Textures, AFailedUploadKeepsTheOldName) {
  std::vector<unsigned char> pixels(16, 1);
  auto* t = new Texture2D();
  ASSERT_TRUE(t->initWithData(pixels.data(), 16, PixelFormat::RGBA8888, 2, 2, Size(2, 2)));
  uint32_t name = t->getName();
  android::LogCapture log;
  // The refusal is set only after the first upload, so it strikes a texture that already has a
  // name. That name must survive, so that a failed replacement doesn't cost the texture its old
  // picture.
  conf()->failTextureUploads(1);
  EXPECT_FALSE(t->initWithData(pixels.data(), 16, PixelFormat::RGBA8888, 2, 2, Size(2, 2)));
  EXPECT_EQ(t->getName(), name);
  t->release();
}

TEST_F(Textures, MipmapLevelsAreEachChecked) {
  // Each level halves both sides but never below 1: 8 x 4, 4 x 2, 2 x 1, 1 x 1, which is 128, 32,
  // 8 and 4 bytes.
  std::vector<unsigned char> l0(size_t{8} * 4 * 4), l1(size_t{4} * 2 * 4), l2(size_t{2} * 1 * 4),
      l3(size_t{1} * 1 * 4);
  MipmapInfo levels[] = {{l0.data(), l0.size()},
                         {l1.data(), l1.size()},
                         {l2.data(), l2.size()},
                         {l3.data(), l3.size()}};
  auto* t = new Texture2D();
  ASSERT_TRUE(t->initWithMipmaps(levels, 4, PixelFormat::RGBA8888, 8, 4));
  EXPECT_TRUE(t->hasMipmaps());
  EXPECT_EQ(t->getContentSize(), Size(8, 4));
  android::LogCapture log;
  // Only the last level is made short, 3 bytes where 4 are needed, so the refusal shows that the
  // check reaches the end of the chain.
  levels[3].len = 3;
  EXPECT_FALSE(t->initWithMipmaps(levels, 4, PixelFormat::RGBA8888, 8, 4));
  EXPECT_TRUE(log.contains("level data too short"));
  t->release();
}

TEST_F(Textures, AnImageUploadsInItsFormatAndContentSizeIsInPoints) {
  std::vector<unsigned char> rgb(size_t{6} * 4 * 3, 9);
  auto* image = new Image();
  ASSERT_TRUE(image->initWithRawData(rgb.data(), rgb.size(), 6, 4, false));
  // With a factor of 2 the 6 x 4 pixels become 3 x 2 points, while the size in pixels stays as it
  // was. The factor is set before the upload that records the size.
  director()->setContentScaleFactor(2);
  auto* t = new Texture2D();
  ASSERT_TRUE(t->initWithImage(image));
  EXPECT_EQ(t->getPixelFormat(), PixelFormat::RGB888);
  EXPECT_EQ(t->getContentSize(), Size(3, 2));
  EXPECT_EQ(t->getContentSizeInPixels(), Size(6, 4));
  EXPECT_FALSE(t->hasMipmaps());
  EXPECT_FALSE(t->hasPremultipliedAlpha());

  android::LogCapture log;
  auto* empty = new Image();
  // An image that was never given data and a null image are both answered with false.
  EXPECT_FALSE(t->initWithImage(empty));
  EXPECT_FALSE(t->initWithImage(nullptr));
  empty->release();
  image->release();
  t->release();
}

TEST_F(Textures, GeometryAndFilteringAreRecorded) {
  auto* t = new Texture2D();
  EXPECT_EQ(t->getFilter(), Texture2D::Filter::LINEAR);
  t->setAliasTexParameters();
  EXPECT_EQ(t->getFilter(), Texture2D::Filter::NEAREST);
  t->setAntiAliasTexParameters();
  EXPECT_EQ(t->getFilter(), Texture2D::Filter::LINEAR);
  t->setMaxS(0.5f);
  t->setMaxT(0.25f);
  t->setContentSize(Size(10, 20));
  EXPECT_FLOAT_EQ(t->getMaxS(), 0.5f);
  EXPECT_FLOAT_EQ(t->getMaxT(), 0.25f);
  EXPECT_EQ(t->getContentSize(), Size(10, 20));
  // Nothing was uploaded here, so the description shows name 0, and the setters above work without
  // an uploaded picture.
  EXPECT_NE(t->getDescription().find("name 0"), std::string::npos);
  t->release();
}

}  // namespace
