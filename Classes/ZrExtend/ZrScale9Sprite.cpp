// Until its frame is loaded the nine-patch is not initialised on it: it
// keeps the frame's untrimmed size and draws nothing.
#include "ZrExtend/ZrScale9Sprite.h"

#include <new>

#include "GameLogic/ZrAnimationCache.h"
#include "ZrExtend/ZrSpriteFrame.h"
#include "ZrExtend/ZrTexture2D.h"
#include "ZrExtend/ZrTool.h"

ZrScale9Sprite* ZrScale9Sprite::create() {
  return engine::createWith<ZrScale9Sprite>([](ZrScale9Sprite* s) { return s->init(); });
}

// An empty name, or one the cache has no frame for, gives an empty nine-patch instead of null.
ZrScale9Sprite* ZrScale9Sprite::create(const std::string& name) {
  if (!name.empty()) {
    if (ZrSpriteFrame* frame = ZrAnimationCache::getInstance()->createSpriteFrameZPK(name))
      return createWithSpriteFrame(frame);
  }
  return create();
}

ZrScale9Sprite* ZrScale9Sprite::createWithSpriteFrame(ZrSpriteFrame* frame) {
  if (!frame) return nullptr;
  return engine::createWith<ZrScale9Sprite>(
      [frame](ZrScale9Sprite* s) { return s->initWithSpriteFrame(frame, engine::Rect::ZERO); });
}

// True means the frame is still loading and the caller must stop there; false means it is loaded
// and the real init can run. Only the first call takes the frame's size, so a later frame does not
// overwrite a size set in between.
bool ZrScale9Sprite::wait(ZrSpriteFrame* frame) {
  if (_bFirstInit) {
    _bFirstInit = false;
    setContentSize(frame->getOriginalSizeInPixels());
  }
  _pZrSpriteFrame = frame;
  _pZrTexture2D = dynamic_cast<ZrTexture2D*>(frame->getTexture());
  frame->load();
  if (!frame->isLoadOK()) return true;
  _pZrSpriteFrame = nullptr;
  return false;
}

// Leaves _capInsets as they are. If the frame is pending, visit finishes the job through the other
// overload with those insets.
bool ZrScale9Sprite::initWithSpriteFrame(ZrSpriteFrame* frame) {
  if (!frame) return false;
  if (wait(frame)) return true;
  const bool ok =
      engine::Sprite::initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated());
  setSpriteFrame(frame);
  return ok;
}

bool ZrScale9Sprite::initWithSpriteFrame(ZrSpriteFrame* frame, const engine::Rect& capInsets) {
  if (!frame) return false;
  _capInsets = capInsets;
  if (wait(frame)) return true;
  return engine::ui::Scale9Sprite::initWithSpriteFrame(frame, capInsets);
}

// A frame that is not loaded is only noted here; visit asks for the load and completes the change.
// Until then draw shows nothing, not even the former picture.
void ZrScale9Sprite::setSpriteFrame(ZrSpriteFrame* frame) {
  if (!frame) return;
  _pZrSpriteFrame = frame;
  if (!frame->isLoadOK()) return;
  _pZrTexture2D = dynamic_cast<ZrTexture2D*>(frame->getTexture());
  _pZrSpriteFrame = nullptr;
  engine::ui::Scale9Sprite::setSpriteFrame(frame);
}

void ZrScale9Sprite::visit(engine::Renderer* renderer,
                           const engine::AffineTransform& parentTransform, uint32_t flags) {
  if (ZrSpriteFrame* frame = _pZrSpriteFrame) {
    frame->load();
    if (frame->isLoadOK()) {
      // The init below may set size and anchor anew, so the values the node had while waiting are
      // saved and put back. A node resized to 200 by 50 during the load keeps that size.
      const engine::Size size = getContentSize();
      const engine::Vec2 anchor = getAnchorPoint();
      initWithSpriteFrame(frame, _capInsets);
      setContentSize(size);
      setAnchorPoint(anchor);
      _pZrSpriteFrame = nullptr;
    }
  }
  engine::ui::Scale9Sprite::visit(renderer, parentTransform, flags);
}

void ZrScale9Sprite::draw(engine::Renderer* renderer, const engine::AffineTransform& transform,
                          uint32_t flags) {
  // Covers both a frame still pending and a nine-patch created without one. The texture's own
  // status is asked separately, since it can be not ready although no frame is waiting.
  if (_pZrSpriteFrame || !getTexture()) return;
  if (_pZrTexture2D && !_pZrTexture2D->isStatusOK()) return;
  engine::ui::Scale9Sprite::draw(renderer, transform, flags);
}

void ZrScale9Sprite::setGray(bool gray) { setState(gray ? State::GRAY : State::NORMAL); }

bool ZrScale9Sprite::isTouchTest(const engine::Vec2& point) const {
  return ZrTool::pointInSprite(getPolygonInfo(), point);
}
