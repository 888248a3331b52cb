// The general loader and the image's own bookkeeping. The readers of each
// file type live in files of their own (ImagePng.cpp, ImageJpeg.cpp, ...).
#include "platform/engine/textures/Image.h"

#include <atomic>
#include <cstring>
#include <new>

#include "platform/android/Log.h"
#include "platform/engine/base/EngineLog.h"
#include "platform/engine/textures/CCZ.h"

namespace engine {

namespace {

// Atomic, so the setting can be written on one thread while another reads it.
std::atomic<bool> g_pvrPremultiplied{false};

}  // namespace

void Image::setPVRImagesHavePremultipliedAlpha(bool premultiplied) {
  g_pvrPremultiplied = premultiplied;
}

bool Image::isPVRImagesHavePremultipliedAlpha() { return g_pvrPremultiplied; }

Image::Image() = default;

Image::~Image() = default;

// Clearing comes first, so a failed load does not leave the previous picture behind. It also frees
// the image's own buffers, so `data` must not point into them.
bool Image::initWithImageData(const unsigned char* data, size_t dataLen) {
  clearData();
  if (!data || dataLen == 0) {
    android::log_print(android::LogPriority::Error, kLogTag, "Image: no data");
    return false;
  }
  if (!isCCZ(data, dataLen)) return initWithContent(data, dataLen);
  // Held in a local until the content has been read: refuse() clears m_buffers, which would free
  // these bytes under a reader still using them. The later move transfers ownership without moving
  // the bytes, so pointers into them stay good.
  std::unique_ptr<unsigned char[]> inflated;
  size_t inflatedLen = 0;
  if (!inflateCCZ(data, dataLen, inflated, inflatedLen)) return false;
  if (!initWithContent(inflated.get(), inflatedLen)) return false;
  // The pixels may point into the inflated bytes: the image keeps them.
  m_buffers.push_back(std::move(inflated));
  return true;
}

// Containers are unwrapped one level only. A CCZ container inside another matches no signature
// here and is refused as an unknown format.
bool Image::initWithContent(const unsigned char* data, size_t dataLen) {
  switch (detectFormat(data, dataLen)) {
    case Format::PNG:
      return initWithPngData(data, dataLen);
    case Format::JPG:
      return initWithJpgData(data, dataLen);
    case Format::PVR:
      return initWithPVRv3DataForData(data, dataLen);
    case Format::ETC2:
      return initWithETC2Data(data, dataLen);
    default:
      return refuse("picture", "unknown format");
  }
}

bool Image::initWithRawData(const unsigned char* data, size_t dataLen, int width, int height,
                            bool hasAlpha, bool premultiplied) {
  clearData();
  PixelFormat format = hasAlpha ? PixelFormat::RGBA8888 : PixelFormat::RGB888;
  size_t need = getLevelBytes(format, width, height);
  // Bytes beyond `need` are ignored. A 4x2 picture takes 32 bytes with alpha and 24 without.
  if (!data || need == 0 || dataLen < need) {
    android::log_print(android::LogPriority::Error, kLogTag, "Image: raw data of %dx%d too short",
                       width, height);
    return false;
  }
  unsigned char* pixels = allocate(need);
  // The fields are set only after this point, so running out of memory leaves the image empty.
  if (!pixels) return false;
  std::memcpy(pixels, data, need);
  m_width = width;
  m_height = height;
  m_renderFormat = format;
  m_fileType = Format::RAW_DATA;
  m_hasPremultipliedAlpha = premultiplied;
  setSingleLevel(pixels, need);
  return true;
}

// Always returns false, so a reader can log, clear and fail in one return statement.
bool Image::refuse(const char* what, const char* why) {
  android::log_print(android::LogPriority::Error, kLogTag, "Image: %s: %s", what, why);
  clearData();
  return false;
}

void Image::clearData() {
  m_data = nullptr;
  m_dataLen = 0;
  m_width = 0;
  m_height = 0;
  m_unpack = false;
  m_fileType = Format::UNKNOWN;
  m_renderFormat = PixelFormat::NONE;
  m_hasPremultipliedAlpha = false;
  for (MipmapInfo& level : m_mipmaps) level = MipmapInfo{};
  m_numberOfMipmaps = 0;
  // Frees only what the image owns; memory that an in-place reader pointed at stays with its
  // caller.
  m_buffers.clear();
}

unsigned char* Image::allocate(size_t bytes) {
  std::unique_ptr<unsigned char[]> buffer(new (std::nothrow) unsigned char[bytes]);
  if (!buffer) {
    android::log_print(android::LogPriority::Error, kLogTag, "Image: no memory for %zu bytes",
                       bytes);
    return nullptr;
  }
  // Growing the vector moves the owning pointers, not the buffers, so addresses handed out earlier
  // stay good until clearData.
  m_buffers.push_back(std::move(buffer));
  return m_buffers.back().get();
}

// Stores the pointer without copying, so the bytes must live as long as the image shows them: in
// one of its own buffers or in memory the caller keeps.
void Image::setSingleLevel(const unsigned char* data, size_t len) {
  m_data = data;
  m_dataLen = len;
  m_mipmaps[0] = MipmapInfo{data, len};
  m_numberOfMipmaps = 1;
}

bool Image::isPng(const unsigned char* data, size_t dataLen) {
  static const unsigned char kSignature[] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
  // The length test comes first so that memcmp does not read past short input.
  return dataLen >= sizeof kSignature && std::memcmp(data, kSignature, sizeof kSignature) == 0;
}

bool Image::isJpg(const unsigned char* data, size_t dataLen) {
  return dataLen > 2 && data[0] == 0xff && data[1] == 0xd8;
}

bool Image::isPvr(const unsigned char* data, size_t dataLen) {
  return dataLen >= 4 && data[0] == 'P' && data[1] == 'V' && data[2] == 'R' && data[3] == 3;
}

// The null check stands here because the signature tests read the bytes without one. Each of the
// PNG, JPEG and PVR tests checks the length itself, so input too short for one falls through to
// the next.
Image::Format Image::detectFormat(const unsigned char* data, size_t dataLen) {
  if (!data) return Format::UNKNOWN;
  if (isPng(data, dataLen)) return Format::PNG;
  if (isJpg(data, dataLen)) return Format::JPG;
  if (isPvr(data, dataLen)) return Format::PVR;
  if (isEtc2(data, dataLen)) return Format::ETC2;
  return Format::UNKNOWN;
}

}  // namespace engine
