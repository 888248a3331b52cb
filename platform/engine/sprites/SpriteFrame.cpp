// Pixel and point values are kept side by side, each the other through the
// content scale factor in force when the frame was set up.
#include "platform/engine/sprites/SpriteFrame.h"

#include <new>

#include "platform/engine/director/Director.h"
#include "platform/engine/textures/Texture2D.h"

namespace engine {
namespace {

float scaleFactor() { return Director::getInstance()->getContentScaleFactor(); }

// Serves both directions: by s from points to pixels, by 1 / s back again.
Rect times(const Rect& r, float s) { return Rect(r.origin * s, r.size * s); }

// Frame initialisation cannot fail: a new frame, set up, autoreleased.
template <class Setup>
SpriteFrame* makeFrame(Setup setup) {
  // The nothrow form gives null when memory runs out, which the create methods pass on to their
  // caller.
  auto* frame = new (std::nothrow) SpriteFrame;
  if (!frame) return nullptr;
  setup(frame);
  // The new frame is handed to the autorelease pool, so a caller that wants to keep it must retain
  // it.
  frame->autorelease();
  return frame;
}

}  // namespace

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
  return makeFrame([&](SpriteFrame* f) { f->initWithTexture(texture, rect); });
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                            const Vec2& offset, const Size& originalSize) {
  return makeFrame(
      [&](SpriteFrame* f) { f->initWithTexture(texture, rect, rotated, offset, originalSize); });
}

SpriteFrame* SpriteFrame::createWithTextureInPixels(Texture2D* texture, const Rect& rect,
                                                    bool rotated, const Vec2& offset,
                                                    const Size& originalSize) {
  return makeFrame([&](SpriteFrame* f) {
    f->initWithTextureInPixels(texture, rect, rotated, offset, originalSize);
  });
}

SpriteFrame::SpriteFrame() = default;

SpriteFrame::~SpriteFrame() { safeRelease(m_heldTexture); }

bool SpriteFrame::initWithTexture(Texture2D* texture, const Rect& rect) {
  // An untrimmed frame: no rotation, no offset, and an original size equal to the rectangle's.
  return initWithTexture(texture, rect, false, Vec2::ZERO, rect.size);
}

// Takes points and converts them to pixels so that both kinds of setup share one path. At scale 2
// a 50 by 40 rectangle goes in as 100 by 80 pixels and is stored as both.
bool SpriteFrame::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                  const Vec2& offset, const Size& originalSize) {
  float s = scaleFactor();
  return initWithTextureInPixels(texture, times(rect, s), rotated, offset * s, originalSize * s);
}

bool SpriteFrame::initWithTextureInPixels(Texture2D* texture, const Rect& rect, bool rotated,
                                          const Vec2& offset, const Size& originalSize) {
  setTexture(texture);
  setGeometryInPixels(rect, rotated, offset, originalSize);
  return true;
}

// Reads the scale factor once, so all point values agree with each other; a later change of the
// factor does not reach them. At scale 2 an offset of (6, -4) pixels is stored as (3, -2) points.
// Texture, anchor point and polygon are left alone.
void SpriteFrame::setGeometryInPixels(const Rect& rect, bool rotated, const Vec2& offset,
                                      const Size& originalSize) {
  float s = scaleFactor();
  m_rectInPixels = rect;
  m_rect = times(rect, 1 / s);
  m_rotated = rotated;
  m_offsetInPixels = offset;
  m_offset = offset / s;
  m_originalSizeInPixels = originalSize;
  m_originalSize = originalSize / s;
}

SpriteFrame* SpriteFrame::clone() const {
  // Built from the pixel values, so the copy's point values follow the scale factor in force now,
  // which may differ from the one this frame was set up with.
  SpriteFrame* copy = createWithTextureInPixels(m_texture, m_rectInPixels, m_rotated,
                                                m_offsetInPixels, m_originalSizeInPixels);
  if (!copy) return nullptr;
  // Copied only when set, as setAnchorPoint would otherwise mark the copy as having an anchor of
  // its own.
  if (m_hasAnchorPoint) copy->setAnchorPoint(m_anchorPoint);
  copy->setPolygonInfo(m_polygonInfo);
  return copy;
}

void SpriteFrame::setTexture(Texture2D* texture) {
  // Assigned ahead of the early return, so m_texture ends as the argument even when the held
  // reference needs no change.
  m_texture = texture;
  if (texture == m_heldTexture) return;
  // The new reference is taken before the old one is dropped.
  if (texture) texture->retain();
  safeRelease(m_heldTexture);
  m_heldTexture = texture;
}

void SpriteFrame::setAnchorPoint(const Vec2& anchor) {
  m_anchorPoint = anchor;
  // A separate flag, since no anchor value can stand for "unset": (0, 0) is a valid anchor.
  // Sprite::setSpriteFrame keeps the sprite's own anchor when the frame has none.
  m_hasAnchorPoint = true;
}

}  // namespace engine
