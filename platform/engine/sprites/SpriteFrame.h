// A sprite frame: a rectangle of a texture, whether it lies rotated there,
// its trim offset and untrimmed size, kept in pixels and in points (point
// values are pixel values divided by the content scale factor), with an
// optional polygon and anchor point.
//
// References: the frame's initialisation and setTexture take one reference
// on the texture, and the frame gives it back when it dies or takes
// another texture; it holds at most one. A subclass may put a texture in
// the frame's texture slot without a reference (package frames do): the
// slot then shows that texture while the reference taken earlier, if any,
// stays as it was.
#pragma once

#include "platform/engine/base/Rect.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/sprites/PolygonInfo.h"

namespace engine {

class Texture2D;

class SpriteFrame : public Ref {
 public:
  // Rectangles, offsets and sizes in points.
  static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
  static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                        const Vec2& offset, const Size& originalSize);
  // The same in pixels.
  static SpriteFrame* createWithTextureInPixels(Texture2D* texture, const Rect& rect, bool rotated,
                                                const Vec2& offset, const Size& originalSize);

  SpriteFrame();
  ~SpriteFrame() override;

  // Each takes a reference on the texture (none for null) and succeeds.
  bool initWithTexture(Texture2D* texture, const Rect& rect);
  bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                       const Size& originalSize);
  bool initWithTextureInPixels(Texture2D* texture, const Rect& rect, bool rotated,
                               const Vec2& offset, const Size& originalSize);

  // A new autoreleased frame over the same texture and geometry.
  virtual SpriteFrame* clone() const;

  Texture2D* getTexture() const { return m_texture; }
  virtual void setTexture(Texture2D* texture);

  const Rect& getRect() const { return m_rect; }
  const Rect& getRectInPixels() const { return m_rectInPixels; }
  bool isRotated() const { return m_rotated; }
  const Vec2& getOffset() const { return m_offset; }
  const Vec2& getOffsetInPixels() const { return m_offsetInPixels; }
  const Size& getOriginalSize() const { return m_originalSize; }
  const Size& getOriginalSizeInPixels() const { return m_originalSizeInPixels; }

  // Set only when a frame asks for one; a sprite taking the frame then
  // takes it too.
  bool hasAnchorPoint() const { return m_hasAnchorPoint; }
  const Vec2& getAnchorPoint() const { return m_anchorPoint; }
  void setAnchorPoint(const Vec2& anchor);

  bool hasPolygonInfo() const { return !m_polygonInfo.isEmpty(); }
  const PolygonInfo& getPolygonInfo() const { return m_polygonInfo; }
  void setPolygonInfo(const PolygonInfo& polygon) { m_polygonInfo = polygon; }

 protected:
  // Puts `texture` in the slot without touching any reference.
  void setTextureSlot(Texture2D* texture) { m_texture = texture; }
  // The geometry of an initialisation, without the texture.
  void setGeometryInPixels(const Rect& rect, bool rotated, const Vec2& offset,
                           const Size& originalSize);

 private:
  Texture2D* m_texture = nullptr;      // what the frame shows
  Texture2D* m_heldTexture = nullptr;  // the one reference the frame holds
  Rect m_rect;
  Rect m_rectInPixels;
  bool m_rotated = false;
  Vec2 m_offset;
  Vec2 m_offsetInPixels;
  Size m_originalSize;
  Size m_originalSizeInPixels;
  bool m_hasAnchorPoint = false;
  Vec2 m_anchorPoint;
  PolygonInfo m_polygonInfo;
};

}  // namespace engine
