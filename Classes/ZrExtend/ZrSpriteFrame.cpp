// The element link is taken before the base release, which may destroy the
// frame; the element outlives its frame, so it can still be told.
#include "ZrExtend/ZrSpriteFrame.h"

#include <new>

#include "ZrExtend/ZPKLinks.h"
#include "ZrExtend/ZrTexture2D.h"

// Ties a frame to its page without owning it, and to its element for loading and use tests. Frames
// made here or by clone() go through the engine's initialisation and have no element, so load()
// does nothing on them. Frames set up by initWithTextureEx() take no reference, and
// clearTexture2D() accordingly releases none.
ZrSpriteFrame* ZrSpriteFrame::createWithTexture(engine::Texture2D* texture,
                                                const engine::Rect& rect) {
  auto* frame = new (std::nothrow) ZrSpriteFrame;
  if (!frame) return nullptr;
  frame->initWithTexture(texture, rect);
  frame->autorelease();
  return frame;
}

ZrSpriteFrame::ZrSpriteFrame() = default;

void ZrSpriteFrame::retain() { engine::SpriteFrame::retain(); }

void ZrSpriteFrame::release() {
  ZPKElementLink* element = _pZPKData;
  unsigned int left = dropReference();
  // The frame may already be destroyed here, so only the saved local is used. If two references
  // existed, one is left and the link can be cleared; if it was the last, no member may be
  // touched.
  if (element) element->autoTextrue2D();
  if (left > 0) _pZPKData = nullptr;
}

ZrSpriteFrame* ZrSpriteFrame::clone() const {
  auto* copy = new (std::nothrow) ZrSpriteFrame;
  if (!copy) return nullptr;
  copy->initWithTextureInPixels(getTexture(), getRectInPixels(), isRotated(), getOffsetInPixels(),
                                getOriginalSizeInPixels());
  copy->autorelease();
  return copy;
}

bool ZrSpriteFrame::initWithTextureEx(ZrTexture2D* texture, const engine::Rect& rect, bool rotated,
                                      const engine::Vec2& offset,
                                      const engine::Size& originalSize) {
  setGeometryInPixels(rect, rotated, offset, originalSize);
  _pZrTextrue2D = texture;
  setTextureSlot(texture);
  return true;
}

bool ZrSpriteFrame::isLoadOK() const {
  // After clearTexture2D() the flag alone decides.
  if (!_pZrTextrue2D) return _bLoadOK;
  return _bLoadOK && _pZrTextrue2D->isStatusOK();
}

void ZrSpriteFrame::load() {
  if (_pZPKData) _pZPKData->getSpriteFrame();
}

void ZrSpriteFrame::clearTexture2D() {
  _pZrTextrue2D = nullptr;
  setTextureSlot(nullptr);
}

void ZrSpriteFrame::setPolygonInfoData(const engine::PolygonInfo& polygon) {
  setPolygonInfo(polygon);
}

void ZrSpriteFrame::clearPolygon() {
  setPolygonInfo(engine::PolygonInfo());
  // setPolygonInfoData() does not consult this flag; code that fills in polygons has to ask
  // isClearPolygon() itself.
  _bClearPolygon = true;
}
