// One table row per format, in enum order, so a lookup is an index.
#include "platform/engine/textures/PixelFormat.h"

#include <algorithm>
#include <iterator>

#include "platform/engine/base/Configuration.h"

namespace engine {
namespace {

enum class Kind { Plain, Block4, PVRTC4, PVRTC2 };

struct FormatInfo {
  PixelFormat format;
  const char* name;
  int bitsPerPixel;
  Kind kind;
  bool alpha;
};

constexpr FormatInfo kFormats[] = {
    {PixelFormat::AUTO, "AUTO", 0, Kind::Plain, false},
    {PixelFormat::BGRA8888, "BGRA8888", 32, Kind::Plain, true},
    {PixelFormat::RGBA8888, "RGBA8888", 32, Kind::Plain, true},
    {PixelFormat::RGB888, "RGB888", 24, Kind::Plain, false},
    {PixelFormat::RGB565, "RGB565", 16, Kind::Plain, false},
    {PixelFormat::A8, "A8", 8, Kind::Plain, true},
    {PixelFormat::I8, "I8", 8, Kind::Plain, false},
    {PixelFormat::AI88, "AI88", 16, Kind::Plain, true},
    {PixelFormat::RGBA4444, "RGBA4444", 16, Kind::Plain, true},
    {PixelFormat::RGB5A1, "RGB5A1", 16, Kind::Plain, true},
    {PixelFormat::PVRTC4, "PVRTC4", 4, Kind::PVRTC4, false},
    {PixelFormat::PVRTC4A, "PVRTC4A", 4, Kind::PVRTC4, true},
    {PixelFormat::PVRTC2, "PVRTC2", 2, Kind::PVRTC2, false},
    {PixelFormat::PVRTC2A, "PVRTC2A", 2, Kind::PVRTC2, true},
    {PixelFormat::ETC1, "ETC1", 4, Kind::Block4, false},
    {PixelFormat::S3TC_DXT1, "S3TC_DXT1", 4, Kind::Block4, false},
    {PixelFormat::S3TC_DXT3, "S3TC_DXT3", 8, Kind::Block4, true},
    {PixelFormat::S3TC_DXT5, "S3TC_DXT5", 8, Kind::Block4, true},
    {PixelFormat::ATC_RGB, "ATC_RGB", 4, Kind::Block4, false},
    {PixelFormat::ATC_EXPLICIT_ALPHA, "ATC_EXPLICIT_ALPHA", 8, Kind::Block4, true},
    {PixelFormat::ATC_INTERPOLATED_ALPHA, "ATC_INTERPOLATED_ALPHA", 8, Kind::Block4, true},
    {PixelFormat::ETC2_RGB, "ETC2_RGB", 4, Kind::Block4, false},
    {PixelFormat::ETC2_RGBA, "ETC2_RGBA", 8, Kind::Block4, true},
};
static_assert(std::size(kFormats) == 23);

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
      return w * h * static_cast<size_t>(f->bitsPerPixel) / 8;
    case Kind::Block4:
      return ((w + 3) / 4) * ((h + 3) / 4) * static_cast<size_t>(f->bitsPerPixel) * 2;
    case Kind::PVRTC4:
      return std::max<size_t>(w / 4, 2) * std::max<size_t>(h / 4, 2) * 8;
    case Kind::PVRTC2:
      return std::max<size_t>(w / 8, 2) * std::max<size_t>(h / 4, 2) * 8;
  }
  return 0;
}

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
    case PixelFormat::ATC_RGB:
    case PixelFormat::ATC_EXPLICIT_ALPHA:
    case PixelFormat::ATC_INTERPOLATED_ALPHA:
      return false;
    case PixelFormat::ETC2_RGB:
    case PixelFormat::ETC2_RGBA:
      return conf->supportsETC2();
    default:
      return true;
  }
}

}  // namespace engine
