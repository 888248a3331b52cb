// A decoded picture: its pixels (or compressed blocks), size, render format,
// premultiplied flag, mipmap levels, whether it was decoded in software
// (unpacked) and the file type it came from. The image owns every buffer it
// allocated; only an in-place reader leaves its pixels pointing into a
// buffer the caller keeps alive. Subclassable: a subclass may own the buffer
// its pixels point into.
//
// Readers are found by content, never by file name. Every reader checks the
// lengths it reads against the bytes it was given, once, where they come in;
// a refused picture leaves the image empty and logs one line.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/base/Ref.h"
#include "platform/engine/textures/PixelFormat.h"
#include "platform/engine/textures/Texture2D.h"

namespace engine {

class Image : public Ref {
 public:
  // The file types of the general loader; ETC2 (a PKM 2.0 file) is the
  // system's addition after the engine's own.
  enum class Format { JPG, PNG, PVR, RAW_DATA, UNKNOWN, ETC2 };

  static constexpr int kMaxMipmaps = 16;

  Image();
  ~Image() override;

  // Whether PVR pictures carry premultiplied alpha; a recorded start-up
  // setting, false until set.
  static void setPVRImagesHavePremultipliedAlpha(bool premultiplied);
  static bool isPVRImagesHavePremultipliedAlpha();

  // The general loader: PNG, JPEG, PVR v3 and PKM 2.0 by their signatures;
  // a CCZ container is inflated first (into a buffer the image keeps) and
  // its content read in place.
  bool initWithImageData(const unsigned char* data, size_t dataLen);
  // PVR v3, read in place: the pixels point into `data`, which the caller
  // keeps alive as long as the image, unless they were decoded in software
  // (the device lacks the format). See ImagePvr.cpp for the steps.
  bool initWithPVRv3DataForData(const unsigned char* data, size_t dataLen);
  // PVR v3 read the same way, but the pixel data is first copied into a
  // buffer of the image's own.
  bool initWithPVRData(const unsigned char* data, size_t dataLen);
  // A PKM 2.0 (ETC2) file: kept compressed when the device takes ETC2,
  // decoded otherwise, RGBA then premultiplied.
  bool initWithETC2Data(const unsigned char* data, size_t dataLen);
  // Plain pixels, 8 bits per component, RGBA8888 (with alpha) or RGB888,
  // rows top to bottom; copied.
  bool initWithRawData(const unsigned char* data, size_t dataLen, int width, int height,
                       bool hasAlpha, bool premultiplied = false);

  // Writes the picture as a baseline JPEG without alpha (quality 90) to the
  // path as given, through a temporary file. RGBA8888 and RGB888 pictures
  // only; false, with a log line, for others or a failed write.
  bool saveToJPEG(const std::string& fullPath) const;
  // The same as PNG, with the alpha channel of RGBA8888 pictures.
  bool saveToPNG(const std::string& fullPath) const;

  const unsigned char* getData() const { return m_data; }
  size_t getDataLen() const { return m_dataLen; }
  int getWidth() const { return m_width; }
  int getHeight() const { return m_height; }
  Format getFileType() const { return m_fileType; }
  PixelFormat getRenderFormat() const { return m_renderFormat; }
  bool hasPremultipliedAlpha() const { return m_hasPremultipliedAlpha; }
  bool isUnpacked() const { return m_unpack; }
  bool isCompressed() const { return isCompressedFormat(m_renderFormat); }
  bool hasAlpha() const { return hasAlphaChannel(m_renderFormat); }
  const MipmapInfo* getMipmaps() const { return m_mipmaps; }
  int getNumberOfMipmaps() const { return m_numberOfMipmaps; }

  static bool isPng(const unsigned char* data, size_t dataLen);
  static bool isJpg(const unsigned char* data, size_t dataLen);
  static bool isPvr(const unsigned char* data, size_t dataLen);
  // A valid PKM 2.0 head: 16 bytes or more, "PKM 20", type 1 (RGB) or 3
  // (RGBA), each padded size at least the real one and at most 3 more.
  static bool isEtc2(const unsigned char* data, size_t dataLen);
  // The file type by content; UNKNOWN for anything else (a CCZ container
  // included: it is not a picture by itself).
  static Format detectFormat(const unsigned char* data, size_t dataLen);

 protected:
  // Back to an empty image: no pixels, no levels; buffers it owns are freed.
  void clearData();
  // A new buffer the image owns; null when memory runs out.
  unsigned char* allocate(size_t bytes);
  // The image is one level of `len` bytes at `data`.
  void setSingleLevel(const unsigned char* data, size_t len);
  // Reads a picture by its type; the bytes are not a container.
  bool initWithContent(const unsigned char* data, size_t dataLen);

  const unsigned char* m_data = nullptr;
  size_t m_dataLen = 0;
  int m_width = 0;
  int m_height = 0;
  bool m_unpack = false;
  Format m_fileType = Format::UNKNOWN;
  PixelFormat m_renderFormat = PixelFormat::NONE;
  bool m_hasPremultipliedAlpha = false;
  MipmapInfo m_mipmaps[kMaxMipmaps];
  int m_numberOfMipmaps = 0;

 private:
  bool initWithPngData(const unsigned char* data, size_t dataLen);
  bool initWithJpgData(const unsigned char* data, size_t dataLen);
  bool readPVRv3(const unsigned char* data, size_t dataLen, bool copyPixels);
  bool readPVRLevels(const unsigned char* pixels, size_t pixelLen, PixelFormat format, int levels);
  bool refuse(const char* what, const char* why);

  std::vector<std::unique_ptr<unsigned char[]>> m_buffers;
};

}  // namespace engine
