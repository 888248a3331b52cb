// The waiting frame is not held: its element owns it for the process.
#include "ZrExtend/ZrSprite.h"

#include <new>

#include "GameLogic/ZrAnimationCache.h"
#include "ZrExtend/ZrSpriteFrame.h"
#include "ZrExtend/ZrTexture2D.h"
#include "ZrExtend/ZrTool.h"
#include "platform/engine/renderer/GLProgram.h"
#include "platform/engine/renderer/GLProgramState.h"

namespace {

// Lets a sprite exist before its picture's page is loaded. setSpriteFrame() decides: a ready frame
// goes straight to the engine sprite, while any other becomes pending and starts the poll. The
// poll's vistLoad() asks for the page and calls setSpriteFrame() again when it has arrived; until
// then draw() does nothing. The extra texture reference passes through holdTexture() and
// dropTexture(), and the two must stay paired.
constexpr const char* kPollKey = "ZrSprite::updateLoad";

// The package page a frame shows; none for a frame over another texture.
ZrTexture2D* pageOf(ZrSpriteFrame* frame) {
  return dynamic_cast<ZrTexture2D*>(frame->getTexture());
}

}  // namespace

ZrSprite* ZrSprite::create() {
  return engine::createWith<ZrSprite>([](ZrSprite* s) { return s->init(); });
}

ZrSprite* ZrSprite::create(const std::string& name) {
  if (!name.empty()) {
    if (ZrSpriteFrame* frame = ZrAnimationCache::getInstance()->createSpriteFrameZPK(name))
      return createWithSpriteFrame(frame);
  }
  return create();
}

ZrSprite* ZrSprite::createWithSpriteFrame(ZrSpriteFrame* frame) {
  if (!frame) return nullptr;
  return engine::createWith<ZrSprite>([frame](ZrSprite* s) {
    // A fresh sprite holds nothing, so no drop is needed first; setSpriteFrame() below lets this
    // hold go and takes its own.
    s->holdTexture(pageOf(frame));
    if (!s->engine::Sprite::initWithTexture(frame->getTexture(), frame->getRect(),
                                            frame->isRotated()))
      return false;
    s->setSpriteFrame(frame);
    return true;
  });
}

ZrSprite* ZrSprite::createWithTexture(ZrTexture2D* texture) {
  return engine::createWith<ZrSprite>(
      [texture](ZrSprite* s) { return s->initWithTexture(texture); });
}

ZrSprite::~ZrSprite() { dropTexture(); }

void ZrSprite::holdTexture(ZrTexture2D* texture) {
  // The pointer is overwritten without releasing an earlier texture, so dropTexture() must come
  // first unless nothing is held.
  if (texture) texture->retain();
  _pZrTexture2D = texture;
}

void ZrSprite::dropTexture() { engine::safeRelease(_pZrTexture2D); }

bool ZrSprite::initWithTexture(ZrTexture2D* texture) {
  dropTexture();
  holdTexture(texture);
  return engine::Sprite::initWithTexture(texture);
}

bool ZrSprite::initWithSpriteFrame(ZrSpriteFrame* frame) {
  if (!frame) return false;
  holdTexture(pageOf(frame));
  const bool ok =
      engine::Sprite::initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated());
  setSpriteFrame(frame);
  return ok;
}

void ZrSprite::setDisplayFrame(ZrSpriteFrame* frame) { setSpriteFrame(frame); }

void ZrSprite::setSpriteFrame(ZrSpriteFrame* frame) {
  dropTexture();
  _pZrSpriteFrame = frame;
  if (frame) holdTexture(pageOf(frame));
  stopPoll();
  if (frame && frame->isLoadOK() && _pZrTexture2D && _pZrTexture2D->isStatusOK()) {
    // Cleared here because draw() refuses to draw while a frame is pending.
    _pZrSpriteFrame = nullptr;
    engine::Sprite::setSpriteFrame(frame);
    return;
  }
  if (frame) setContentSize(frame->getOriginalSizeInPixels());
  // A null frame gets here too: the first poll finds nothing pending and stops itself.
  startPoll();
}

void ZrSprite::startPoll() {
  schedule([this](float dt) { updateLoad(dt); }, kPollKey);
}

void ZrSprite::stopPoll() { unschedule(kPollKey); }

void ZrSprite::updateLoad(float) { vistLoad(); }

bool ZrSprite::vistLoad() {
  if (ZrSpriteFrame* frame = _pZrSpriteFrame) {
    frame->load();
    if (!frame->isLoadOK()) return false;
    // Showing the frame brings the frame's own size with it, so the current one is saved and put
    // back: a sprite set to 100 by 40 while waiting stays 100 by 40.
    const engine::Size size = getContentSize();
    setSpriteFrame(frame);
    setContentSize(size);
    _pZrSpriteFrame = nullptr;
  }
  stopPoll();
  return true;
}

bool ZrSprite::isLoadOK() const { return _pZrTexture2D && _pZrTexture2D->isStatusOK(); }

void ZrSprite::clearTexture2D() {
  dropTexture();
  engine::Sprite::initWithTexture(nullptr, engine::Rect::ZERO, false);
}

void ZrSprite::setGray(bool gray) {
  m_isGray = gray;
  const char* program =
      gray ? engine::GLProgram::GRAYSCALE : engine::GLProgram::POSITION_TEXTURE_COLOR_NO_MVP;
  // Either call replaces whatever program state the sprite had before, a custom one included.
  setGLProgramState(engine::GLProgramState::getOrCreateWithGLProgramName(program, getTexture()));
}

bool ZrSprite::isTouchTest(const engine::Vec2& point) const {
  return ZrTool::pointInSprite(getPolygonInfo(), point);
}

void ZrSprite::draw(engine::Renderer* renderer, const engine::AffineTransform& transform,
                    uint32_t flags) {
  if (_pZrSpriteFrame || !getTexture()) return;
  if (_pZrTexture2D) {
    if (!_pZrTexture2D->isStatusOK()) return;
    // The page is loaded and the engine sprite has its own reference, so the one taken for waiting
    // can go.
    dropTexture();
  }
  engine::Sprite::draw(renderer, transform, flags);
}
