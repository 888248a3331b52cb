// One table row per format, in enum order, so a lookup is an index.
#include "platform/engine/textures/PixelFormat.h"

#include <algorithm>
#include <iterator>

#include "platform/engine/base/Configuration.h"

namespace engine {
namespace {

// Answers questions about a pixel format from a constant table, and questions about the device
// from Configuration. The table lookups go through info(), which yields null for a value outside
// the table, so each caller has a neutral answer ready: "NONE", 0 or false. A row's Kind picks the
// size formula in getLevelBytes, and anything but Plain counts as compressed. The device functions
// use switches instead of the table, so a new format needs a look at both.
enum class Kind { Plain, Block4, PVRTC4, PVRTC2 };

struct FormatInfo {
  const char* name;
  PixelFormat format;
  // 0 for AUTO, which getLevelBytes takes as having no size. For Block4 it also gives the block
  // size.
  int bitsPerPixel;
  Kind kind;
  bool alpha;
};

constexpr FormatInfo kFormats[] = {
    {"AUTO", PixelFormat::AUTO, 0, Kind::Plain, false},
    {"BGRA8888", PixelFormat::BGRA8888, 32, Kind::Plain, true},
    {"RGBA8888", PixelFormat::RGBA8888, 32, Kind::Plain, true},
    {"RGB888", PixelFormat::RGB888, 24, Kind::Plain, false},
    {"RGB565", PixelFormat::RGB565, 16, Kind::Plain, false},
    {"A8", PixelFormat::A8, 8, Kind::Plain, true},
    {"I8", PixelFormat::I8, 8, Kind::Plain, false},
    {"AI88", PixelFormat::AI88, 16, Kind::Plain, true},
    {"RGBA4444", PixelFormat::RGBA4444, 16, Kind::Plain, true},
    {"RGB5A1", PixelFormat::RGB5A1, 16, Kind::Plain, true},
    {"PVRTC4", PixelFormat::PVRTC4, 4, Kind::PVRTC4, false},
    {"PVRTC4A", PixelFormat::PVRTC4A, 4, Kind::PVRTC4, true},
    {"PVRTC2", PixelFormat::PVRTC2, 2, Kind::PVRTC2, false},
    {"PVRTC2A", PixelFormat::PVRTC2A, 2, Kind::PVRTC2, true},
    {"ETC1", PixelFormat::ETC1, 4, Kind::Block4, false},
    {"S3TC_DXT1", PixelFormat::S3TC_DXT1, 4, Kind::Block4, false},
    {"S3TC_DXT3", PixelFormat::S3TC_DXT3, 8, Kind::Block4, true},
    {"S3TC_DXT5", PixelFormat::S3TC_DXT5, 8, Kind::Block4, true},
    {"ATC_RGB", PixelFormat::ATC_RGB, 4, Kind::Block4, false},
    {"ATC_EXPLICIT_ALPHA", PixelFormat::ATC_EXPLICIT_ALPHA, 8, Kind::Block4, true},
    {"ATC_INTERPOLATED_ALPHA", PixelFormat::ATC_INTERPOLATED_ALPHA, 8, Kind::Block4, true},
    {"ETC2_RGB", PixelFormat::ETC2_RGB, 4, Kind::Block4, false},
    {"ETC2_RGBA", PixelFormat::ETC2_RGBA, 8, Kind::Block4, true},
};
// Catches a row missing at the end, which inEnumOrder cannot notice because it checks only the
// rows that exist.
static_assert(std::size(kFormats) == 23);

// Runs at compile time: a row out of place stops the build instead of giving another format's data
// at run time.
constexpr bool inEnumOrder() {
  for (size_t i = 0; i < std::size(kFormats); ++i)
    if (static_cast<size_t>(kFormats[i].format) != i) return false;
  return true;
}
static_assert(inEnumOrder(), "one row per format, in enum order");

// NONE is -1, so the lower bound matters as much as the upper one.
const FormatInfo* info(PixelFormat format) {
  int i = static_cast<int>(format);
  if (i < 0 || i >= static_cast<int>(std::size(kFormats))) return nullptr;
  return &kFormats[i];
}

}  // namespace

const char* getPixelFormatName(PixelFormat format) {
  const FormatInfo* f = info(format);
  return f ? f->name : "NONE";
}

int getBitsPerPixel(PixelFormat format) {
  const FormatInfo* f = info(format);
  return f ? f->bitsPerPixel : 0;
}

bool isCompressedFormat(PixelFormat format) {
  const FormatInfo* f = info(format);
  return f && f->kind != Kind::Plain;
}

bool hasAlphaChannel(PixelFormat format) {
  const FormatInfo* f = info(format);
  return f && f->alpha;
}

size_t getLevelBytes(PixelFormat format, int width, int height) {
  const FormatInfo* f = info(format);
  if (!f || f->bitsPerPixel == 0 || width < 1 || height < 1) return 0;
  size_t w = static_cast<size_t>(width);
  size_t h = static_cast<size_t>(height);
  switch (f->kind) {
    case Kind::Plain:
      // Multiplies before dividing: 3 x 3 RGB565 is 9 * 16 / 8 = 18 bytes.
      return w * h * static_cast<size_t>(f->bitsPerPixel) / 8;
    case Kind::Block4:
      // A block has 16 pixels, so its bytes are bits * 16 / 8, or bits * 2: 8 for ETC1, 16 for
      // ETC2_RGBA. A 5 x 5 level rounds up to 2 x 2 blocks, 32 or 64 bytes.
      return ((w + 3) / 4) * ((h + 3) / 4) * static_cast<size_t>(f->bitsPerPixel) * 2;
    case Kind::PVRTC4:
      // Blocks of 4 x 4 pixels, 8 bytes each. A 4 x 4 level would be one block but is raised to 2
      // x 2, so it takes 32 bytes.
      return std::max<size_t>((w + 3) / 4, 2) * std::max<size_t>((h + 3) / 4, 2) * 8;
    case Kind::PVRTC2:
      // Blocks are 8 pixels wide and 4 high, still 8 bytes: 16 x 16 gives 2 * 4 * 8 = 64 bytes,
      // and 8 x 8 is raised to 2 x 2 blocks, 32 bytes.
      return std::max<size_t>((w + 7) / 8, 2) * std::max<size_t>((h + 3) / 4, 2) * 8;
  }
  return 0;
}

// The result is not a promise of support: BGRA8888, S3TC and ATC come back unchanged on any
// device, so isDeviceFormatSupported still has to be asked.
PixelFormat getDeviceFormat(PixelFormat format) {
  Configuration* conf = Configuration::getInstance();
  switch (format) {
    case PixelFormat::PVRTC4:
    case PixelFormat::PVRTC4A:
    case PixelFormat::PVRTC2:
    case PixelFormat::PVRTC2A:
      return conf->supportsPVRTC() ? format : PixelFormat::RGBA8888;
    case PixelFormat::ETC1:
      return conf->supportsETC() ? format : PixelFormat::RGB888;
    default:
      return format;
  }
}

bool isDeviceFormatSupported(PixelFormat format) {
  Configuration* conf = Configuration::getInstance();
  switch (format) {
    // Listed by name because the default below answers true.
    case PixelFormat::NONE:
    case PixelFormat::AUTO:
      return false;
    case PixelFormat::BGRA8888:
      return conf->supportsBGRA8888();
    case PixelFormat::PVRTC4:
    case PixelFormat::PVRTC4A:
    case PixelFormat::PVRTC2:
    case PixelFormat::PVRTC2A:
      return conf->supportsPVRTC();
    case PixelFormat::ETC1:
      return conf->supportsETC();
    case PixelFormat::S3TC_DXT1:
    case PixelFormat::S3TC_DXT3:
    case PixelFormat::S3TC_DXT5:
      return conf->supportsS3TC();
    // Refused on every device; no configuration flag is asked.
    case PixelFormat::ATC_RGB:
    case PixelFormat::ATC_EXPLICIT_ALPHA:
    case PixelFormat::ATC_INTERPOLATED_ALPHA:
      return false;
    case PixelFormat::ETC2_RGB:
    case PixelFormat::ETC2_RGBA:
      return conf->supportsETC2();
    // Meant for the uncompressed formats, but a new enum value without its own case also ends up
    // here and counts as supported.
    default:
      return true;
  }
}

}  // namespace engine
