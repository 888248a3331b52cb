// A texture without a GPU. It knows its pixel format, pixel size, content
// size, texture-coordinate extent, filtering and premultiplied flag, and the
// device name its "upload" assigned (0 while it has none). The upload
// uploads nothing: it checks what a driver would (a format the device takes,
// a size above 0, data long enough for every level) and hands out a new
// name, unless the configuration tells it to fail. Subclassable.
//
// Threads: textures are made on any thread; the upload and release run on
// the main thread while loader threads may ask for the name, so the name is
// atomic.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/base/Ref.h"
#include "platform/engine/base/Size.h"
#include "platform/engine/textures/PixelFormat.h"

namespace engine {

class Image;

// One mipmap level handed to an upload: where its bytes are and how many.
struct MipmapInfo {
  const unsigned char* address = nullptr;
  size_t len = 0;
};

class Texture2D : public Ref {
 public:
  enum class Filter { NEAREST, LINEAR };

  Texture2D();
  ~Texture2D() override;

  // Uploads one level of raw data of the given format and pixel size; the
  // content size is in points. False (with a log line) when the upload is
  // refused; the texture then keeps no name.
  bool initWithData(const void* data, size_t dataLen, PixelFormat format, int pixelsWide,
                    int pixelsHigh, const Size& contentSize, bool premultiplied = false);
  // The same with every mipmap level, largest first.
  bool initWithMipmaps(const MipmapInfo* mipmaps, int count, PixelFormat format, int pixelsWide,
                       int pixelsHigh, bool premultiplied = false);
  // Uploads an image in its own render format, with its mipmaps; the
  // content size is the pixel size over the content scale factor.
  bool initWithImage(Image* image);

  // Replaces the first level's bytes, keeping format, size and name; false
  // for a texture without a name or data shorter than the level.
  bool updateWithData(const void* data, size_t dataLen);

  // Frees the device storage; the name goes back to 0. Size, format and
  // geometry stay, so the same texture can be uploaded again.
  void releaseGLTexture();

  uint32_t getName() const { return m_name.load(); }
  // The first level's bytes as uploaded, in the pixel format: the device
  // storage a painter samples. Empty once released.
  const std::vector<unsigned char>& getPixelData() const { return m_pixelData; }
  PixelFormat getPixelFormat() const { return m_pixelFormat; }
  int getPixelsWide() const { return m_pixelsWide; }
  int getPixelsHigh() const { return m_pixelsHigh; }
  bool hasMipmaps() const { return m_mipmapCount > 1; }
  bool hasPremultipliedAlpha() const { return m_premultipliedAlpha; }

  // The texture-coordinate extent (1, 1 when the content fills the pixels).
  float getMaxS() const { return m_maxS; }
  void setMaxS(float s) { m_maxS = s; }
  float getMaxT() const { return m_maxT; }
  void setMaxT(float t) { m_maxT = t; }
  // In points.
  const Size& getContentSize() const { return m_contentSize; }
  void setContentSize(const Size& size) { m_contentSize = size; }
  Size getContentSizeInPixels() const;

  // Filtering is recorded: linear by default, nearest after the alias call.
  void setAliasTexParameters() { m_filter = Filter::NEAREST; }
  void setAntiAliasTexParameters() { m_filter = Filter::LINEAR; }
  Filter getFilter() const { return m_filter; }

  virtual std::string getDescription() const;

 protected:
  // The pixel size without an upload (a texture that exists before its
  // pixels, sized from an index).
  void setPixelSize(int pixelsWide, int pixelsHigh);

 private:
  bool upload(const MipmapInfo* mipmaps, int count, PixelFormat format, int pixelsWide,
              int pixelsHigh);

  std::atomic<uint32_t> m_name{0};
  PixelFormat m_pixelFormat = PixelFormat::NONE;
  int m_pixelsWide = 0;
  int m_pixelsHigh = 0;
  int m_mipmapCount = 0;
  float m_maxS = 0;
  float m_maxT = 0;
  Size m_contentSize;
  std::vector<unsigned char> m_pixelData;
  bool m_premultipliedAlpha = false;
  Filter m_filter = Filter::LINEAR;
};

}  // namespace engine
