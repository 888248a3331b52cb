// The resource package file (".zpk"). Integers are little-endian, floats
// IEEE-754 single precision little-endian, records packed. Offsets count
// from the start of the file.
//
//   head, 32 bytes:
//     0  "ZPT!"   4  i64 group key   12  i64 package number
//     20 i64 MD5 value (compared with the index)   28  i32 page count
//   then, for each page, its page record and right behind it its frames.
//   page record, 15 bytes:
//     0 u8 page index   1 i16 width   3 i16 height   5 i32 block offset
//     9 i32 block length   13 i16 frame count
//   frame record, 46 bytes, each directly followed by its polygon data:
//     0 i64 name   8 i16 trimmed width   10 i16 trimmed height
//     12 i32 polygon offset   16 i32 polygon length (0: no polygon)
//     20 f32 trim offset x   24 f32 trim offset y   28 i16 trimmed width
//     30 i16 trimmed height   32 i16 source width   34 i16 source height
//     36 i16 left on the page   38 i16 top on the page (y down)
//     40 i16 triangle indices   42 i16 vertex values   44 i16 UV values
//   polygon data: the indices, then the vertex values (x, y in the untrimmed
//   frame, y down), then the UV values (pixels on the page), all i16.
//   page block: a CCZ container of the page's PVR v3 image.
//
//   CCZ container head, 16 bytes, integers big-endian:
//     0 "CCZ!" (plain, version at most 2) or "CCZp" (enciphered, version 0)
//     4 u16 compression (0: zlib)   6 u16 version   8 u32 reserved
//     12 u32 inflated length; from 16 a zlib stream.
//   In a "CCZp" block every 32-bit word from offset 12 to the end, the
//   length included, is enciphered under the package's page key (PvrKey.h).
//
// The page key of a package is packageKeyText(number, MD5 value): FormatBit
// of the package number in decimal followed by the MD5 value in upper-case
// hexadecimal ("%llX"). The rule of FormatBit is this project's own: the
// first n upper-case hexadecimal digits (at most 32) of the MD5 digest of
// the text. The package builder and the reader share these two functions;
// packages enciphered under another rule cannot be read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace zpk {

constexpr uint32_t kHeadSize = 32;
// A head is read only from a file longer than the head itself.
constexpr uint32_t kHeadReadSize = 33;
constexpr uint32_t kPageRecordSize = 15;
constexpr uint32_t kFrameRecordSize = 46;
constexpr uint32_t kCCZHeadSize = 16;
constexpr uint16_t kCCZLastVersion = 2;

}  // namespace zpk

// The first n (at most 32) upper-case hexadecimal digits of the MD5 digest
// of `text`.
std::string FormatBit(const std::string& text, size_t n);

// The page key text of a package.
std::string packageKeyText(int64_t llFolder, int64_t llMD5);

// The frame head: the name, the trimmed size and where the polygon lies.
struct stuFramesDataHead {
  int64_t llName = 0;
  int16_t spriteSizeW = 0;
  int16_t spriteSizeH = 0;
  int32_t off = 0;
  int32_t size = 0;
};

// The frame geometry.
struct stuFramesData {
  float spriteOffsetX = 0;
  float spriteOffsetY = 0;
  int16_t spriteSizeW = 0;
  int16_t spriteSizeH = 0;
  int16_t spriteSourceSizeW = 0;
  int16_t spriteSourceSizeH = 0;
  int16_t textureRectX = 0;
  int16_t textureRectY = 0;
};

// The counts of the polygon arrays.
struct stuFramesPolygon {
  int16_t triangles = 0;
  int16_t vertices = 0;
  int16_t verticesUV = 0;
};
