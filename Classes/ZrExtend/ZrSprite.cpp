// A sprite that waits for its texture's pixels.
#include "ZrExtend/ZrSprite.h"

#include <new>

ZrSprite* ZrSprite::createWithTexture(ZrTexture2D* texture) {
  auto* sprite = new (std::nothrow) ZrSprite();
  if (!sprite) return nullptr;
  if (!sprite->initWithTexture(texture)) {
    delete sprite;
    return nullptr;
  }
  sprite->autorelease();
  return sprite;
}

ZrSprite::~ZrSprite() { engine::safeRelease(_pZrTexture2D); }

bool ZrSprite::initWithTexture(ZrTexture2D* texture) {
  if (texture) texture->retain();
  engine::safeRelease(_pZrTexture2D);
  _pZrTexture2D = texture;
  return engine::Sprite::initWithTexture(texture);
}

void ZrSprite::clearTexture2D() {
  engine::safeRelease(_pZrTexture2D);
  engine::Sprite::initWithTexture(nullptr, engine::Rect::ZERO, false);
}

void ZrSprite::draw(engine::Renderer* renderer, const engine::AffineTransform& transform,
                    uint32_t flags) {
  if (!getTexture()) return;
  if (_pZrTexture2D) {
    if (!_pZrTexture2D->isStatusOK()) return;
    engine::safeRelease(_pZrTexture2D);
  }
  engine::Sprite::draw(renderer, transform, flags);
}
