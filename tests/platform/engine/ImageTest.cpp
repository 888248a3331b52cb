// Pictures by content: PNG and JPEG files made by netpbm and libjpeg-turbo
// decode to the same size and pixels as those tools' own decoders give.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PictureFixtures.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// A copy of what the image held, so a test can compare it after the image is gone. A failed decode
// leaves the defaults.
struct Decoded {
  bool ok = false;
  int width = 0;
  int height = 0;
  PixelFormat format = PixelFormat::NONE;
  Image::Format fileType = Image::Format::UNKNOWN;
  std::vector<unsigned char> pixels;
};

Decoded decode(const std::vector<unsigned char>& file) {
  Decoded d;
  auto* image = new Image();
  d.ok = image->initWithImageData(file.data(), file.size());
  if (d.ok) {
    d.width = image->getWidth();
    d.height = image->getHeight();
    d.format = image->getRenderFormat();
    d.fileType = image->getFileType();
    // The pixels are copied because getData() points into the image, which is released before this
    // function returns.
    d.pixels.assign(image->getData(), image->getData() + image->getDataLen());
  }
  // Balances the reference that came with new; it runs on the failing path too.
  image->release();
  return d;
}

// Runs a tool on `in` writing `out`; the netpbm output parsed.
Netpbm toolOutput(const std::string& command) {
  Netpbm n;
  // EXPECT and not ASSERT, since ASSERT returns without a value and can't be used in a function
  // that returns one. After a failure the caller carries on with whatever was parsed.
  EXPECT_TRUE(runTool(command)) << command;
  // The output path is whatever follows the last "> ", so each command must end with its
  // redirection: "djpeg a.jpg > b.pnm" gives "b.pnm". Anything added after it would become part of
  // the path.
  std::string out = command.substr(command.rfind("> ") + 2);
  EXPECT_TRUE(parseNetpbm(readBytes(out), n)) << out;
  return n;
}

struct PngCase {
  const char* name;
  int depth;            // of the PAM written
  const char* encoder;  // turns in.pam into in.png
  const char* decoder;  // pngtopam with its options
  PixelFormat format;
};

// GoogleTest finds this overload by the argument's type and prints the case by name in its
// messages, not as raw bytes.
void PrintTo(const PngCase& c, std::ostream* os) { *os << c.name; }

class PngFiles : public ::testing::TestWithParam<PngCase> {};

TEST_P(PngFiles, DecodeToThePixelsOfPngtopam) {
  const PngCase& c = GetParam();
  TempFolder dir;
  // Unequal, odd sides let swapped dimensions or padded rows show up: an RGB row is 39 bytes,
  // which is not a multiple of 4.
  const int w = 13, h = 7;
  std::vector<unsigned char> source = patternPixels(w, h, c.depth);
  // Cycling through 0, 60, 120, 180 and 240 over three channels makes just five different colours,
  // such as (0, 60, 120) and (180, 240, 0), few enough for a palette. The decoded image is still
  // expected as full RGB, not as indices.
  if (std::string(c.name) == "palette")
    for (size_t i = 0; i < source.size(); ++i) source[i] = static_cast<unsigned char>((i % 5) * 60);
  writePam(dir.path() + "in.pam", w, h, c.depth, source);
  ASSERT_TRUE(
      runTool(std::string(c.encoder) + " " + dir.path() + "in.pam > " + dir.path() + "in.png"));
  // The rows with an alpha channel pass -alphapam, because pngtopam on its own leaves alpha out
  // and the byte counts would then differ.
  Netpbm expected =
      toolOutput(std::string(c.decoder) + " " + dir.path() + "in.png > " + dir.path() + "out.pam");
  // Netpbm stores such samples as two bytes with the high one first, so the even offsets are the
  // ones to keep: the bytes 0x12 0x34 become 0x12.
  if (expected.maxval > 255) {  // 16 bits a channel: the image keeps the high byte
    std::vector<unsigned char> high;
    for (size_t i = 0; i < expected.pixels.size(); i += 2) high.push_back(expected.pixels[i]);
    expected.pixels = high;
  }

  Decoded d = decode(readBytes(dir.path() + "in.png"));
  ASSERT_TRUE(d.ok);
  EXPECT_EQ(d.fileType, Image::Format::PNG);
  EXPECT_EQ(d.format, c.format);
  EXPECT_EQ(d.width, expected.width);
  EXPECT_EQ(d.height, expected.height);
  EXPECT_EQ(d.pixels, expected.pixels);
}

// The lambda turns each row's name into the test's suffix, so names must be unique and hold just
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PngFiles,
    ::testing::Values(PngCase{"rgb", 3, "pamtopng", "pngtopam", PixelFormat::RGB888},
                      PngCase{"rgba", 4, "pamtopng", "pngtopam -alphapam", PixelFormat::RGBA8888},
                      PngCase{"gray", 1, "pamtopng", "pngtopam", PixelFormat::I8},
                      PngCase{"gray_alpha", 2, "pamtopng", "pngtopam -alphapam", PixelFormat::AI88},
                      PngCase{"palette", 3, "pnmtopng", "pngtopam", PixelFormat::RGB888},
                      PngCase{"sixteen_bits", 3, "pamdepth 65535 | pamtopng", "pngtopam",
                              PixelFormat::RGB888}),
    [](const auto& info) { return std::string(info.param.name); });

struct JpegCase {
  const char* name;
  int depth;
  const char* options;
  PixelFormat format;
};

void PrintTo(const JpegCase& c, std::ostream* os) { *os << c.name; }

class JpegFiles : public ::testing::TestWithParam<JpegCase> {};

TEST_P(JpegFiles, DecodeToThePixelsOfDjpeg) {
  const JpegCase& c = GetParam();
  TempFolder dir;
  // Neither side is a multiple of JPEG's 8-pixel block (21 = 2 * 8 + 5, 10 = 8 + 2), so the partly
  // used blocks at the right and bottom edges are decoded too.
  const int w = 21, h = 10;
  writePam(dir.path() + "in.pam", w, h, c.depth, patternPixels(w, h, c.depth));
  // cjpeg doesn't read PAM, hence the step through pamtopnm.
  ASSERT_TRUE(runTool("pamtopnm " + dir.path() + "in.pam | cjpeg " + c.options + " > " +
                      dir.path() + "in.jpg"));
  // JPEG loses detail, so the reference is djpeg's reading of the same file and not the source
  // pattern. The comparison below is exact: a decoder setting that rounds or upsamples differently
  // from djpeg's defaults would fail it.
  Netpbm expected = toolOutput("djpeg " + dir.path() + "in.jpg > " + dir.path() + "out.pnm");

  Decoded d = decode(readBytes(dir.path() + "in.jpg"));
  ASSERT_TRUE(d.ok);
  EXPECT_EQ(d.fileType, Image::Format::JPG);
  EXPECT_EQ(d.format, c.format);
  EXPECT_EQ(d.width, expected.width);
  EXPECT_EQ(d.height, expected.height);
  EXPECT_EQ(d.pixels, expected.pixels);
}

// The gray row checks that a one-channel file stays at one byte a pixel and isn't widened to RGB.
INSTANTIATE_TEST_SUITE_P(
    Kinds, JpegFiles,
    ::testing::Values(JpegCase{"colour", 3, "-quality 90", PixelFormat::RGB888},
                      JpegCase{"progressive", 3, "-progressive", PixelFormat::RGB888},
                      JpegCase{"gray", 1, "-grayscale", PixelFormat::I8}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ImageData, UnknownShortAndDamagedDataAreRefusedWithALogLine) {
  TempFolder dir;
  writePam(dir.path() + "in.pam", 8, 8, 3, patternPixels(8, 8, 3));
  ASSERT_TRUE(runTool("pamtopng " + dir.path() + "in.pam > " + dir.path() + "in.png"));
  std::vector<unsigned char> png = readBytes(dir.path() + "in.png");
  // Half the file keeps the PNG signature, so it is recognised and fails while being decoded; the
  // garbage bytes fail earlier, as no known type.
  std::vector<unsigned char> cut(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
  std::vector<unsigned char> garbage = {'G', 'I', 'F', '8', '9', 'a', 0, 0};

  for (const auto* file : {&cut, &garbage}) {
    // A new capture for each file, so the count of one below belongs to that file alone.
    android::LogCapture log;
    auto* image = new Image();
    EXPECT_FALSE(image->initWithImageData(file->data(), file->size()));
    EXPECT_EQ(image->getData(), nullptr);
    EXPECT_EQ(image->getNumberOfMipmaps(), 0);
    EXPECT_EQ(log.count("Image: "), 1u);
    image->release();
  }
}

TEST(ImageData, RawPixelsAreCopiedAndTooFewAreRefused) {
  // Two by three pixels of four bytes make 24 bytes.
  std::vector<unsigned char> rgba(size_t{2} * 3 * 4, 7);
  auto* image = new Image();
  ASSERT_TRUE(image->initWithRawData(rgba.data(), rgba.size(), 2, 3, true, true));
  EXPECT_EQ(image->getRenderFormat(), PixelFormat::RGBA8888);
  EXPECT_EQ(image->getFileType(), Image::Format::RAW_DATA);
  EXPECT_TRUE(image->hasPremultipliedAlpha());
  // A different address shows that the image holds its own copy, so the caller's buffer need not
  // outlive it.
  EXPECT_NE(image->getData(), rgba.data());
  EXPECT_EQ(image->getDataLen(), rgba.size());
  android::LogCapture log;
  // Three by three pixels would need 36 bytes and there are 24. The refusal also drops the picture
  // the image held before, so a failed second init leaves it empty.
  EXPECT_FALSE(image->initWithRawData(rgba.data(), rgba.size(), 3, 3, false));
  EXPECT_EQ(image->getData(), nullptr);
  image->release();
}

}  // namespace

namespace {

TEST(ImageSave, WritesARealJpegWithoutAlphaOfTheRightSize) {
  TempFolder dir;
  // With these sides the values below stay within a byte without wrapping: 36 * 6 = 216, 18 * 12 =
  // 216 and 36 * 7 = 252. A wrap would put a hard edge in the picture and raise the JPEG error.
  const int w = 37, h = 19;
  std::vector<unsigned char> rgba;  // a smooth picture, which JPEG keeps well
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int v : {x * 6, y * 12, 128, x * 7 % 256}) rgba.push_back(static_cast<unsigned char>(v));
  auto* image = new Image();
  ASSERT_TRUE(image->initWithRawData(rgba.data(), rgba.size(), w, h, true));
  std::string path = dir.path() + "shot.png";  // the name's extension does not matter
  ASSERT_TRUE(image->saveToJPEG(path));

  std::vector<unsigned char> file = readBytes(path);
  ASSERT_TRUE(Image::isJpg(file.data(), file.size()));
  Netpbm decoded = toolOutput("djpeg " + path + " > " + dir.path() + "shot.ppm");
  EXPECT_EQ(decoded.width, w);
  EXPECT_EQ(decoded.height, h);
  // Three channels: the alpha of the source is dropped.
  EXPECT_EQ(decoded.depth, 3);
  // Lossy, but close to the colour channels it was given.
  long error = 0;
  // The decoded picture steps by 3 bytes a pixel and the source by 4, which skips the alpha.
  for (int i = 0; i < w * h; ++i)
    for (int c = 0; c < 3; ++c) error += std::abs(decoded.pixels[i * 3 + c] - rgba[i * 4 + c]);
  // The mean over 37 * 19 * 3 = 2109 values. The division is whole, so the total error must stay
  // below 8436.
  EXPECT_LT(error / (long{w} * h * 3), 4);

  android::LogCapture log;
  // Two ways to fail: a folder that doesn't exist, and an image that holds no pixels.
  EXPECT_FALSE(image->saveToJPEG(dir.path() + "missing/folder/shot.jpg"));
  auto* empty = new Image();
  EXPECT_FALSE(empty->saveToJPEG(dir.path() + "empty.jpg"));
  empty->release();
  image->release();
}

}  // namespace
