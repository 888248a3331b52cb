// Device names come from one process-wide counter, so no two live textures
// share one and a released name is never handed out again.
#include "platform/engine/textures/Texture2D.h"

#include <algorithm>

#include "platform/android/Log.h"
#include "platform/engine/base/Configuration.h"
#include "platform/engine/base/EngineLog.h"
#include "platform/engine/base/StringUtils.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/renderer/GLProgramState.h"
#include "platform/engine/textures/Image.h"

namespace engine {
namespace {

// Keeps a texture as a name, its sizes and a memory copy of its largest level. The init methods
// all end in upload, which checks everything before it changes a member, so a refused upload
// leaves the earlier texture as it was. Content size, texture extents and the alpha flag are set
// only after upload succeeds. Name 0 means that nothing is uploaded; releaseGLTexture returns to
// that state, and updateWithData refuses to work in it.
std::atomic<uint32_t> g_lastName{0};

void log_refused(PixelFormat format, int w, int h, const char* why) {
  android::log_print(android::LogPriority::Error, kLogTag, "Texture2D: upload of %dx%d %s: %s", w,
                     h, getPixelFormatName(format), why);
}

}  // namespace

Texture2D::Texture2D() = default;

// The program states made for this texture go with it, so a later texture
// at the same address never finds them.
Texture2D::~Texture2D() {
  // The cache is keyed by this object's address, so the entry has to go before the memory can be
  // reused.
  GLProgramStateCache::getInstance()->removeTexture(this);
  releaseGLTexture();
}

bool Texture2D::initWithData(const void* data, size_t dataLen, PixelFormat format, int pixelsWide,
                             int pixelsHigh, const Size& contentSize, bool premultiplied) {
  MipmapInfo level{static_cast<const unsigned char*>(data), dataLen};
  if (!upload(&level, 1, format, pixelsWide, pixelsHigh)) return false;
  m_contentSize = contentSize;
  // The share of the pixel width that holds content: 100 of 128 pixels gives 0.78125. upload has
  // already refused a width or height below 1, so the division is never by zero.
  m_maxS = contentSize.width / static_cast<float>(pixelsWide);
  m_maxT = contentSize.height / static_cast<float>(pixelsHigh);
  m_premultipliedAlpha = premultiplied;
  return true;
}

bool Texture2D::initWithMipmaps(const MipmapInfo* mipmaps, int count, PixelFormat format,
                                int pixelsWide, int pixelsHigh, bool premultiplied) {
  if (!upload(mipmaps, count, format, pixelsWide, pixelsHigh)) return false;
  // Content size is in points: 256 pixels at a scale factor of 2 become 128. The whole picture
  // counts as content, so both extents are 1.
  m_contentSize = Size(static_cast<float>(pixelsWide), static_cast<float>(pixelsHigh)) /
                  Director::getInstance()->getContentScaleFactor();
  m_maxS = 1;
  m_maxT = 1;
  m_premultipliedAlpha = premultiplied;
  return true;
}

// Passes the image's render format, which describes the pixels after any software decoding. upload
// copies what it keeps, so the texture does not hold on to the image.
bool Texture2D::initWithImage(Image* image) {
  if (!image || !image->getData()) {
    log_refused(PixelFormat::NONE, 0, 0, "no image");
    return false;
  }
  return initWithMipmaps(image->getMipmaps(), image->getNumberOfMipmaps(), image->getRenderFormat(),
                         image->getWidth(), image->getHeight(), image->hasPremultipliedAlpha());
}

bool Texture2D::upload(const MipmapInfo* mipmaps, int count, PixelFormat format, int pixelsWide,
                       int pixelsHigh) {
  if (pixelsWide < 1 || pixelsHigh < 1 || !mipmaps || count < 1) {
    log_refused(format, pixelsWide, pixelsHigh, "no pixels");
    return false;
  }
  if (!isDeviceFormatSupported(format)) {
    log_refused(format, pixelsWide, pixelsHigh, "format not supported by the device");
    return false;
  }
  int w = pixelsWide;
  int h = pixelsHigh;
  // Each level halves both sides, rounded down and at least 1: 8 x 2, then 4 x 1, 2 x 1, 1 x 1.
  // Image's PVR reader steps the same way, so the lengths agree. Longer data is accepted.
  for (int i = 0; i < count; ++i) {
    if (!mipmaps[i].address || mipmaps[i].len < getLevelBytes(format, w, h)) {
      log_refused(format, pixelsWide, pixelsHigh, "level data too short");
      return false;
    }
    w = std::max(w / 2, 1);
    h = std::max(h / 2, 1);
  }
  // Asked last, so data refused by the checks above never reaches this call.
  if (Configuration::getInstance()->takeUploadFailure()) {
    log_refused(format, pixelsWide, pixelsHigh, "the device refused it");
    return false;
  }
  // Empties m_pixelData before the copy below, so the incoming levels must not point into this
  // texture's own pixels.
  releaseGLTexture();
  // fetch_add returns the old value, so the first texture gets 1 and 0 stays free to mean no
  // texture. A repeated upload gets a new name.
  m_name.store(g_lastName.fetch_add(1) + 1);
  m_pixelFormat = format;
  m_pixelsWide = pixelsWide;
  m_pixelsHigh = pixelsHigh;
  m_mipmapCount = count;
  // Keeps only level 0, cut to its exact size; the smaller levels are checked and counted but not
  // stored.
  m_pixelData.assign(mipmaps[0].address,
                     mipmaps[0].address + getLevelBytes(format, pixelsWide, pixelsHigh));
  return true;
}

// Replaces level 0 in place: name, format and size stay, and bytes beyond the level's size are
// ignored.
bool Texture2D::updateWithData(const void* data, size_t dataLen) {
  size_t bytes = getLevelBytes(m_pixelFormat, m_pixelsWide, m_pixelsHigh);
  if (getName() == 0 || !data || dataLen < bytes) {
    log_refused(m_pixelFormat, m_pixelsWide, m_pixelsHigh, "update without a level's data");
    return false;
  }
  const auto* bytesIn = static_cast<const unsigned char*>(data);
  m_pixelData.assign(bytesIn, bytesIn + bytes);
  return true;
}

// Size, format and mipmap count keep their last values, so getDescription still shows them, with
// name 0.
void Texture2D::releaseGLTexture() {
  m_name.store(0);
  m_pixelData = {};
}

Size Texture2D::getContentSizeInPixels() const {
  // Undoes the division in initWithMipmaps: 128 points at a factor of 2 are 256 pixels again.
  return m_contentSize * Director::getInstance()->getContentScaleFactor();
}

// Changes the recorded numbers alone; the stored pixels and the texture extents stay.
// updateWithData measures its input by these numbers.
void Texture2D::setPixelSize(int pixelsWide, int pixelsHigh) {
  m_pixelsWide = pixelsWide;
  m_pixelsHigh = pixelsHigh;
}

std::string Texture2D::getDescription() const {
  return StringUtils::format("<Texture2D name %u, %d x %d pixels, %s>", getName(), m_pixelsWide,
                             m_pixelsHigh, getPixelFormatName(m_pixelFormat));
}

}  // namespace engine
