// The save is posted to the main thread with a reference on the render
// texture, given back when the posted work runs or is dropped.
#include "platform/engine/nodes/RenderTexture.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/android/Log.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/base/EngineLog.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/director/Scheduler.h"
#include "platform/engine/nodes/Renderer.h"
#include "platform/engine/renderer/Painter.h"
#include "platform/engine/sprites/Sprite.h"
#include "platform/engine/textures/Texture2D.h"

namespace engine {

// Collects the draws made between begin() and end(), paints them into a pixel buffer in memory and
// uploads that buffer to the texture its sprite shows. begin() notes how many commands the
// renderer holds and end() paints from that point, so the two must be called in this order, as a
// pair. saveToFile() makes an image of the buffer at once and leaves the writing to the scheduler.
RenderTexture* RenderTexture::create(int width, int height) {
  return engine::create<RenderTexture>(width, height);
}

RenderTexture::~RenderTexture() { safeRelease(m_sprite); }

bool RenderTexture::init(int width, int height) {
  if (!Node::init()) return false;
  if (width <= 0 || height <= 0) {
    android::log_print(android::LogPriority::Error, kLogTag, "RenderTexture: %d x %d refused",
                       width, height);
    return false;
  }
  float scale = Director::getInstance()->getContentScaleFactor();
  // Sizes round to the nearest pixel: 101 points at scale 1.5 give 151.5, stored as 152.
  m_pixelsWide = static_cast<int>(std::lround(width * scale));
  m_pixelsHigh = static_cast<int>(std::lround(height * scale));
  // Four bytes per pixel: 100 x 50 points at scale 2 need 200 x 100 x 4 = 80000 bytes. The casts
  // make the product size_t, since int could overflow.
  m_pixels.assign(static_cast<size_t>(m_pixelsWide) * static_cast<size_t>(m_pixelsHigh) * 4, 0);
  auto* texture = new Texture2D;
  bool uploaded = texture->initWithData(
      m_pixels.data(), m_pixels.size(), PixelFormat::RGBA8888, m_pixelsWide, m_pixelsHigh,
      Size(static_cast<float>(width), static_cast<float>(height)), true);
  if (uploaded) {
    m_sprite = Sprite::createWithTexture(texture);
    // The sprite is not added as a child, so this reference is what keeps it; visit() draws it by
    // hand in this node's space.
    m_sprite->retain();
    m_sprite->setPosition(static_cast<float>(width) / 2, static_cast<float>(height) / 2);
  }
  // The creation reference is dropped whether or not the upload worked. After a failed upload
  // m_sprite is still null, which the next line turns into a failure.
  texture->release();
  if (!m_sprite) return false;
  setContentSize(Size(static_cast<float>(width), static_cast<float>(height)));
  return true;
}

void RenderTexture::begin() {
  Renderer* renderer = Director::getInstance()->getRenderer();
  m_firstCommand = renderer->getCommands().size();
  renderer->beginRenderTarget(this);
}

// A renderer cleared since begin() paints what it holds now.
void RenderTexture::end() {
  Renderer* renderer = Director::getInstance()->getRenderer();
  renderer->endRenderTarget();
  size_t first = std::min(m_firstCommand, renderer->getCommands().size());
  Painter painter(m_pixels.data(), m_pixelsWide, m_pixelsHigh,
                  Director::getInstance()->getContentScaleFactor());
  painter.paint(renderer->getCommands(), first, this);
  // Painting changes only m_pixels; the texture shows the new picture once this upload is done.
  m_sprite->getTexture()->updateWithData(m_pixels.data(), m_pixels.size());
}

bool RenderTexture::saveToFile(const std::string& fileName, Image::Format format,
                               SaveCallback callback) {
  if (format != Image::Format::JPG && format != Image::Format::PNG) {
    android::log_print(android::LogPriority::Error, kLogTag,
                       "RenderTexture: save %s: only JPEG and PNG are written", fileName.c_str());
    return false;
  }
  FileUtils* files = FileUtils::getInstance();
  std::string path =
      files->isAbsolutePath(fileName) ? fileName : files->getWritablePath() + fileName;
  // The image is made during the call, not when the posted work runs.
  Image* image = newImage();
  retain();
  // The deleter gives back the reference taken by retain() above. Copies of the closure share this
  // pointer, so the release happens once, however often the closure is copied.
  std::shared_ptr<RenderTexture> self(this, [](RenderTexture* r) { r->release(); });
  std::shared_ptr<Image> picture(image, [](Image* i) { i->release(); });
  Director::getInstance()->getScheduler()->performFunctionInMainThread(
      [self, picture, path, format, callback = std::move(callback)] {
        bool saved =
            format == Image::Format::PNG ? picture->saveToPNG(path) : picture->saveToJPEG(path);
        if (!saved) return;
        if (callback) callback(self.get(), path);
      });
  // True means only that the save is queued; the callback alone tells that the file was written.
  return true;
}

Image* RenderTexture::newImage() const {
  auto* image = new Image;
  image->initWithRawData(m_pixels.data(), m_pixels.size(), m_pixelsWide, m_pixelsHigh, true);
  return image;
}

void RenderTexture::visit(Renderer* renderer, const AffineTransform& parentTransform,
                          uint32_t flags) {
  if (!isVisible()) return;
  AffineTransform transform = getNodeToParentTransform().then(parentTransform);
  // The picture goes first, so the children are drawn over it, even those with a z-order below 0.
  m_sprite->visit(renderer, transform, flags);
  visitSelfAndChildren(renderer, transform, flags);
}

}  // namespace engine
