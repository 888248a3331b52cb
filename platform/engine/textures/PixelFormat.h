// Texture pixel formats: the engine's own (0 to 20), then the two ETC2
// formats the system adds. Each format knows its display name, its bits per
// pixel and how many bytes one mipmap level of it takes; the device-format
// rule says what a format becomes on the device the configuration describes.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

enum class PixelFormat : int {
  NONE = -1,
  AUTO = 0,  // "the format of the image"
  BGRA8888,
  RGBA8888,
  RGB888,
  RGB565,
  A8,
  I8,
  AI88,
  RGBA4444,
  RGB5A1,
  PVRTC4,
  PVRTC4A,
  PVRTC2,
  PVRTC2A,
  ETC1,
  S3TC_DXT1,
  S3TC_DXT3,
  S3TC_DXT5,
  ATC_RGB,
  ATC_EXPLICIT_ALPHA,
  ATC_INTERPOLATED_ALPHA,
  ETC2_RGB = 21,   // GL_COMPRESSED_RGB8_ETC2, 4 bits per pixel
  ETC2_RGBA = 22,  // GL_COMPRESSED_RGBA8_ETC2_EAC, 8 bits per pixel
};

// "RGBA8888", "ETC2_RGB" and so on; "NONE" for a value outside the list.
const char* getPixelFormatName(PixelFormat format);
int getBitsPerPixel(PixelFormat format);
bool isCompressedFormat(PixelFormat format);
bool hasAlphaChannel(PixelFormat format);

// The bytes of one w x h level: whole 4 x 4 blocks for ETC, S3TC and ATC,
// at least 2 x 2 whole blocks for PVRTC (its published rule), w x h pixels for the
// others. 0 for NONE, AUTO or a size below 1.
size_t getLevelBytes(PixelFormat format, int width, int height);

// What the device stores a texture of this format as: the ETC2 formats stay
// as they are whether the device takes them or not (they are decoded before,
// when it does not); PVRTC becomes RGBA8888 and ETC1 RGB888 on a device
// without them; every other format stays.
PixelFormat getDeviceFormat(PixelFormat format);

// Whether the device described by the configuration takes data of this
// format as it is. Uncompressed formats always; BGRA8888 with its flag.
bool isDeviceFormatSupported(PixelFormat format);

}  // namespace engine
