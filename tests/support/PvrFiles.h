// Builders of the picture files the texture readers take: PVR v3 heads
// with their levels, PKM heads with their blocks, and CCZ containers made
// with zlib.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<unsigned char>;

namespace pvr {

constexpr uint64_t kPVRTC2 = 0, kPVRTC2A = 1, kPVRTC4 = 2, kPVRTC4A = 3, kETC1 = 6, kDXT1 = 7,
                   kDXT3 = 9, kDXT5 = 11, kETC2 = 22, kETC2A = 23;
constexpr uint64_t kBGRA8888 = 0x0808080861726762ull, kRGBA8888 = 0x0808080861626772ull,
                   kRGBA4444 = 0x0404040461626772ull, kRGBA5551 = 0x0105050561626772ull,
                   kRGB565 = 0x0005060500626772ull, kRGB888 = 0x0008080800626772ull,
                   kA8 = 0x0000000800000061ull, kL8 = 0x000000080000006cull,
                   kLA88 = 0x000008080000616cull;

inline void put32(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (8 * i));
}

struct Head {
  uint64_t format = kRGBA8888;
  uint32_t width = 4;
  uint32_t height = 4;
  uint32_t levels = 1;
  uint32_t metadata = 0;  // bytes of metadata written after the head
  uint32_t flags = 0;
  uint32_t version = 0x03525650;
};

// The 52-byte head, `metadata` bytes of metadata, then `pixels`.
inline Bytes file(const Head& h, const Bytes& pixels) {
  Bytes b(52 + h.metadata, 0);
  put32(b, 0, h.version);
  put32(b, 4, h.flags);
  put32(b, 8, static_cast<uint32_t>(h.format));
  put32(b, 12, static_cast<uint32_t>(h.format >> 32));
  put32(b, 24, h.height);
  put32(b, 28, h.width);
  put32(b, 32, 1);  // depth
  put32(b, 36, 1);  // surfaces
  put32(b, 40, 1);  // faces
  put32(b, 44, h.levels);
  put32(b, 48, h.metadata);
  b.insert(b.end(), pixels.begin(), pixels.end());
  return b;
}

}  // namespace pvr

namespace pkm {

// A PKM head: magic "PKM 20" (or another), type, padded and real sizes.
inline Bytes head(int type, int paddedW, int paddedH, int w, int h, const char* magic = "PKM 20") {
  Bytes b(magic, magic + 6);
  for (int v : {type, paddedW, paddedH, w, h}) {
    b.push_back(static_cast<unsigned char>(v >> 8));
    b.push_back(static_cast<unsigned char>(v));
  }
  return b;
}

}  // namespace pkm

namespace ccz {

// A "CCZ!" container around `content`, deflated by zlib; the head's fields
// can be set to what a test needs.
inline Bytes container(const Bytes& content, unsigned version = 2, unsigned compression = 0,
                       int64_t announced = -1, char kind = '!') {
  uLongf bound = compressBound(static_cast<uLong>(content.size()));
  Bytes deflated(bound);
  compress(deflated.data(), &bound, content.data(), static_cast<uLong>(content.size()));
  deflated.resize(bound);
  uint32_t len = announced < 0 ? static_cast<uint32_t>(content.size()) : uint32_t(announced);
  const unsigned head[16] = {'C',
                             'C',
                             'Z',
                             static_cast<unsigned char>(kind),
                             compression >> 8,
                             compression & 0xff,
                             version >> 8,
                             version & 0xff,
                             0,
                             0,
                             0,
                             0,
                             len >> 24,
                             (len >> 16) & 0xff,
                             (len >> 8) & 0xff,
                             len & 0xff};
  Bytes b;
  b.reserve(16 + deflated.size());
  for (unsigned v : head) b.push_back(static_cast<unsigned char>(v));
  b.insert(b.end(), deflated.begin(), deflated.end());
  return b;
}

}  // namespace ccz
