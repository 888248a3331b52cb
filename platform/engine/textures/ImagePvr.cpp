// PVR v3 (the published 52-byte head, little-endian): version at 0, flags
// at 4 (bit 1: premultiplied alpha), pixel format at 8 (64 bits), height at
// 24, width at 28, mipmap count at 44, metadata length at 48; the levels
// follow the metadata, largest first.
//
// The steps:
//  1. Refuse a head shorter than 52 bytes or of another version.
//  2. Refuse a format without an entry below (DXT included, S3TC or not),
//     and BGRA 8888 on a device without it.
//  3. Render format: the device format of the entry's texture format.
//  4. Each level: decoded in software when the device lacks the format
//     (PVRTC to RGBA, ETC1 to RGB, ETC2 to RGBA or RGB with premultiplied
//     alpha cleared), otherwise pointed at where it lies. A level takes
//     getLevelBytes of its format (ETC: whole 4 x 4 blocks), at most what is
//     left of the data; a level to decode must be whole.
//  5. Decoded levels become the image's pixels and mipmaps.
// Every length of the head is checked against the data before use.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/engine/base/Configuration.h"
#include "platform/engine/textures/Image.h"
#include "platform/engine/textures/etc2dec.h"
#include "platform/engine/textures/pvrtcdec.h"

namespace engine {
namespace {

constexpr size_t kHeadBytes = 52;
constexpr uint32_t kVersion = 0x03525650;
// Larger than any texture a device takes; keeps every size product in range.
constexpr uint32_t kMaxSide = 65536;

struct PvrFormat {
  uint64_t code;
  PixelFormat format;
};

constexpr PvrFormat kPvrFormats[] = {
    {0, PixelFormat::PVRTC2},
    {1, PixelFormat::PVRTC2A},
    {2, PixelFormat::PVRTC4},
    {3, PixelFormat::PVRTC4A},
    {6, PixelFormat::ETC1},
    {22, PixelFormat::ETC2_RGB},
    {23, PixelFormat::ETC2_RGBA},
    {0x0808080861726762ull, PixelFormat::BGRA8888},
    {0x0808080861626772ull, PixelFormat::RGBA8888},
    {0x0404040461626772ull, PixelFormat::RGBA4444},
    {0x0105050561626772ull, PixelFormat::RGB5A1},
    {0x0005060500626772ull, PixelFormat::RGB565},
    {0x0008080800626772ull, PixelFormat::RGB888},
    {0x0000000800000061ull, PixelFormat::A8},
    {0x000000080000006cull, PixelFormat::I8},
    {0x000008080000616cull, PixelFormat::AI88},
};

inline uint32_t le32(const unsigned char* p) {
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

inline uint64_t le64(const unsigned char* p) {
  return uint64_t{le32(p)} | (uint64_t{le32(p + 4)} << 32);
}

PixelFormat textureFormatOf(uint64_t code) {
  for (const PvrFormat& f : kPvrFormats)
    if (f.code == code) return f.format;
  return PixelFormat::NONE;
}

bool isPVRTC(PixelFormat f) {
  return f == PixelFormat::PVRTC2 || f == PixelFormat::PVRTC2A || f == PixelFormat::PVRTC4 ||
         f == PixelFormat::PVRTC4A;
}

bool isETC2(PixelFormat f) { return f == PixelFormat::ETC2_RGB || f == PixelFormat::ETC2_RGBA; }

// Whether this device needs the format decoded in software.
bool decodesInSoftware(PixelFormat f) {
  Configuration* conf = Configuration::getInstance();
  if (isPVRTC(f)) return !conf->supportsPVRTC();
  if (f == PixelFormat::ETC1) return !conf->supportsETC();
  if (isETC2(f)) return !conf->supportsETC2();
  return false;
}

}  // namespace

bool Image::initWithPVRv3DataForData(const unsigned char* data, size_t dataLen) {
  return readPVRv3(data, dataLen, false);
}

bool Image::initWithPVRData(const unsigned char* data, size_t dataLen) {
  return readPVRv3(data, dataLen, true);
}

bool Image::readPVRv3(const unsigned char* data, size_t dataLen, bool copyPixels) {
  clearData();
  if (!data || dataLen < kHeadBytes) return refuse("PVR", "shorter than its head");
  if (le32(data) != kVersion) return refuse("PVR", "not version 3");
  uint64_t code = le64(data + 8);
  PixelFormat format = textureFormatOf(code);
  if (format == PixelFormat::NONE) return refuse("PVR", "pixel format not supported");
  if (format == PixelFormat::BGRA8888 && !Configuration::getInstance()->supportsBGRA8888())
    return refuse("PVR", "BGRA 8888 without device support");
  uint32_t height = le32(data + 24);
  uint32_t width = le32(data + 28);
  uint32_t levels = le32(data + 44);
  uint32_t metadata = le32(data + 48);
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
    return refuse("PVR", "size outside 1..65536");
  if (levels < 1 || levels > static_cast<uint32_t>(kMaxMipmaps))
    return refuse("PVR", "mipmap count outside 1..16");
  if (metadata > dataLen - kHeadBytes) return refuse("PVR", "metadata runs past the data");

  const unsigned char* pixels = data + kHeadBytes + metadata;
  size_t pixelLen = dataLen - kHeadBytes - metadata;
  if (copyPixels) {
    unsigned char* copy = allocate(pixelLen ? pixelLen : 1);
    if (!copy) return refuse("PVR", "no memory");
    std::memcpy(copy, pixels, pixelLen);
    pixels = copy;
  }
  m_width = static_cast<int>(width);
  m_height = static_cast<int>(height);
  m_renderFormat = getDeviceFormat(format);
  m_hasPremultipliedAlpha = (le32(data + 4) & 2) != 0;
  m_fileType = Format::PVR;
  return readPVRLevels(pixels, pixelLen, format, static_cast<int>(levels));
}

bool Image::readPVRLevels(const unsigned char* pixels, size_t pixelLen, PixelFormat format,
                          int levels) {
  bool software = decodesInSoftware(format);
  int w = m_width;
  int h = m_height;
  size_t offset = 0;
  for (int i = 0; i < levels; ++i) {
    size_t left = pixelLen - offset;
    size_t levelLen = std::min(getLevelBytes(format, w, h), left);
    if (software) {
      std::unique_ptr<unsigned char[]> decoded;
      size_t decodedLen = 0;
      bool ok;
      if (isPVRTC(format)) {
        bool twoBpp = format == PixelFormat::PVRTC2 || format == PixelFormat::PVRTC2A;
        ok = pvrtcdec::decode(pixels + offset, left, w, h, twoBpp, decoded, decodedLen);
      } else {
        int result = etc2dec::decode_mem_pvr(pixels + offset, left, decoded, decodedLen,
                                             format == PixelFormat::ETC2_RGBA, w, h);
        ok = result != etc2dec::kFailed;
        if (ok && isETC2(format)) {
          m_renderFormat = result == etc2dec::kRGBA ? PixelFormat::RGBA8888 : PixelFormat::RGB888;
          m_hasPremultipliedAlpha = false;
        }
      }
      if (!ok) return refuse("PVR", "a level does not decode");
      m_buffers.push_back(std::move(decoded));
      m_mipmaps[i] = MipmapInfo{m_buffers.back().get(), decodedLen};
    } else {
      m_mipmaps[i] = MipmapInfo{pixels + offset, levelLen};
    }
    offset += levelLen;
    w = std::max(w / 2, 1);
    h = std::max(h / 2, 1);
  }
  m_numberOfMipmaps = levels;
  m_unpack = software;
  if (software) {
    m_data = m_mipmaps[0].address;
    m_dataLen = m_mipmaps[0].len;
  } else {
    m_data = pixels;
    m_dataLen = pixelLen;
  }
  return true;
}

}  // namespace engine
