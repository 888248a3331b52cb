// PKM 2.0: a 16-byte head of big-endian fields (magic "PKM 20", type at 6,
// padded width and height at 8 and 10, real width and height at 12 and 14),
// then ETC2 blocks. Kept compressed on a device that takes ETC2; decoded
// otherwise, an RGBA picture then premultiplied (each colour channel
// c * (a + 1) / 256), unlike a PVR page decoded in software.
#include <cstring>

#include "platform/engine/base/Configuration.h"
#include "platform/engine/textures/Image.h"
#include "platform/engine/textures/etc2dec.h"

namespace engine {
namespace {

constexpr size_t kHeadBytes = 16;

inline int be16(const unsigned char* p) { return (p[0] << 8) | p[1]; }

void premultiply(unsigned char* rgba, size_t pixels) {
  for (size_t i = 0; i < pixels; ++i, rgba += 4) {
    unsigned a = rgba[3] + 1u;
    for (int c = 0; c < 3; ++c) rgba[c] = static_cast<unsigned char>(rgba[c] * a / 256);
  }
}

}  // namespace

bool Image::isEtc2(const unsigned char* data, size_t dataLen) {
  if (!data || dataLen < kHeadBytes || std::memcmp(data, "PKM 20", 6) != 0) return false;
  int type = be16(data + 6);
  int paddedW = be16(data + 8), paddedH = be16(data + 10);
  int w = be16(data + 12), h = be16(data + 14);
  return (type == 1 || type == 3) && paddedW >= w && paddedW <= w + 3 && paddedH >= h &&
         paddedH <= h + 3;
}

bool Image::initWithETC2Data(const unsigned char* data, size_t dataLen) {
  clearData();
  if (!isEtc2(data, dataLen)) return refuse("PKM", "not a PKM 2.0 head");
  bool rgba = be16(data + 6) == 3;
  int w = be16(data + 12), h = be16(data + 14);
  if (w == 0 || h == 0) return refuse("PKM", "empty picture");
  if (Configuration::getInstance()->supportsETC2()) {
    PixelFormat format = rgba ? PixelFormat::ETC2_RGBA : PixelFormat::ETC2_RGB;
    size_t need = getLevelBytes(format, w, h);
    if (dataLen - kHeadBytes < need) return refuse("PKM", "fewer blocks than the picture needs");
    unsigned char* blocks = allocate(need);
    if (!blocks) return refuse("PKM", "no memory");
    std::memcpy(blocks, data + kHeadBytes, need);
    m_renderFormat = format;
    setSingleLevel(blocks, need);
  } else {
    std::unique_ptr<unsigned char[]> pixels;
    size_t decodedBytes = 0;
    int result = etc2dec::decode_mem(data, dataLen, pixels, decodedBytes);
    if (result == etc2dec::kFailed) return refuse("PKM", "the blocks do not decode");
    if (result == etc2dec::kRGBA) {
      premultiply(pixels.get(), decodedBytes / 4);
      m_hasPremultipliedAlpha = true;
    }
    m_renderFormat = result == etc2dec::kRGBA ? PixelFormat::RGBA8888 : PixelFormat::RGB888;
    m_unpack = true;
    m_buffers.push_back(std::move(pixels));
    setSingleLevel(m_buffers.back().get(), decodedBytes);
  }
  m_width = w;
  m_height = h;
  m_fileType = Format::ETC2;
  return true;
}

}  // namespace engine
