/*
 * Lets a progress timer be set up over a sprite whose picture has not loaded yet. initWithSprite
 * either hands a loaded sprite to the engine's timer or holds the pending one; draw stays silent
 * while one is held, and visit passes it on once it has loaded.
 */
#include "ZrExtend/ZrProgressTimer.h"

#include "ZrExtend/ZrSprite.h"

ZrProgressTimer* ZrProgressTimer::create(const std::string& pictureId) {
  return create(ZrSprite::create(pictureId));
}

ZrProgressTimer* ZrProgressTimer::create(engine::Sprite* sprite) {
  return engine::createWith<ZrProgressTimer>(
      [sprite](ZrProgressTimer* t) { return t->initWithSprite(sprite); });
}

ZrProgressTimer::~ZrProgressTimer() { engine::safeRelease(_pZrSprite); }

bool ZrProgressTimer::initWithSprite(engine::Sprite* sprite) {
  if (!sprite) return false;
  auto* pending = dynamic_cast<ZrSprite*>(sprite);
  if (pending && pending->vistLoad()) pending = nullptr;
  // Retained before the old one is released, so that passing the sprite already held does not
  // destroy it.
  if (pending) pending->retain();
  engine::safeRelease(_pZrSprite);
  _pZrSprite = pending;
  if (!pending) return engine::ProgressTimer::initWithSprite(sprite);
  if (!Node::init()) return false;
  setContentSize(pending->getContentSize());
  setPercentage(0);
  setAnchorPoint({0.5f, 0.5f});
  setType(Type::RADIAL);
  setReverseDirection(false);
  setMidpoint({0.5f, 0.5f});
  setBarChangeRate({1, 1});
  return true;
}

void ZrProgressTimer::draw(engine::Renderer* renderer, const engine::AffineTransform& transform,
                           uint32_t flags) {
  if (_pZrSprite) return;
  engine::ProgressTimer::draw(renderer, transform, flags);
}

void ZrProgressTimer::visit(engine::Renderer* renderer,
                            const engine::AffineTransform& parentTransform, uint32_t flags) {
  if (_pZrSprite && _pZrSprite->vistLoad()) {
    ZrSprite* loaded = _pZrSprite;
    _pZrSprite = nullptr;
    // setSprite, not initWithSprite, whose pending path resets percentage, type and midpoint. The
    // held reference is dropped last, so the sprite lives through the handover.
    setSprite(loaded);
    loaded->release();
  }
  Node::visit(renderer, parentTransform, flags);
}
