// The renderers are arranged as the engine slider arranges its own, with
// the package sprite classes in their place.
#include "ZrExtend/ZrSlider.h"

#include "GameLogic/ZrAnimationCache.h"
#include "ZrExtend/WidgetSources.h"
#include "ZrExtend/ZrScale9Sprite.h"
#include "ZrExtend/ZrSprite.h"
#include "ZrExtend/ZrSpriteFrame.h"

namespace {

// Puts package nine-patches and sprites into the renderer slots of the engine's slider and leaves
// the layout to the engine. Each load method stores the picture's name and type and hands the
// frame to its renderer; for the bar and the progress part it then runs the engine's setup. If
// such a picture is still loading, its frame is remembered, and visit() repeats the load call once
// the page is there. The ball needs no repeat, because its sprites poll for themselves.
constexpr int kBarZ = -2;
constexpr int kBallZ = -1;
// The third argument of every call.
constexpr int kSliderChanged = 2;

ZrSpriteFrame* frameOf(const std::string& name) {
  return ZrAnimationCache::getInstance()->createSpriteFrameZPK(name);
}

// The nine-patch shows the picture, nothing for an empty name, and stays as
// it is for a picture the index lacks. `plain` drops its polygon first.
// The picture when its page is still loading, else null.
ZrSpriteFrame* loadPart(engine::ui::Scale9Sprite* part, const std::string& name, bool plain) {
  // The cast holds because initRenderer() fills both slots with ZrScale9Sprite; a renderer of
  // another class there would break it.
  auto* renderer = static_cast<ZrScale9Sprite*>(part);
  if (name.empty()) {
    renderer->init();
    return nullptr;
  }
  ZrSpriteFrame* frame = frameOf(name);
  if (!frame) return nullptr;
  // Cleared before the hand-over, so the renderer takes a frame that no longer has an outline.
  if (plain) frame->clearPolygon();
  renderer->setSpriteFrame(frame);
  return renderer->hasPendingFrame() ? frame : nullptr;
}

bool arrived(ZrSpriteFrame* frame) {
  if (!frame) return false;
  // Asking comes before testing, so each visit with a picture outstanding requests its page again.
  frame->load();
  return frame->isLoadOK();
}

}  // namespace

ZrSlider* ZrSlider::create() { return engine::create<ZrSlider>(); }

bool ZrSlider::init() {
  if (!Slider::init()) return false;
  addEventListener([this](engine::Ref* sender, EventType type) { sliderEvent(sender, type); });
  return true;
}

void ZrSlider::initRenderer() {
  _barRenderer = ZrScale9Sprite::create();
  _progressBarRenderer = ZrScale9Sprite::create();
  _barRenderer->setScale9Enabled(false);
  _progressBarRenderer->setScale9Enabled(false);
  // With the anchor at the middle of the left edge, a change of width moves only the right end.
  _progressBarRenderer->setAnchorPoint(engine::Vec2(0, 0.5f));
  addProtectedChild(_barRenderer, kBarZ, -1);
  addProtectedChild(_progressBarRenderer, kBarZ, -1);

  _slidBallNormalRenderer = ZrSprite::create();
  _slidBallPressedRenderer = ZrSprite::create();
  _slidBallDisabledRenderer = ZrSprite::create();
  _slidBallPressedRenderer->setVisible(false);
  _slidBallDisabledRenderer->setVisible(false);
  _slidBallRenderer = engine::Node::create();
  // Colour and opacity set on the ball node reach its three sprites through these two flags.
  _slidBallRenderer->setCascadeColorEnabled(true);
  _slidBallRenderer->setCascadeOpacityEnabled(true);
  _slidBallRenderer->addChild(_slidBallNormalRenderer);
  _slidBallRenderer->addChild(_slidBallPressedRenderer);
  _slidBallRenderer->addChild(_slidBallDisabledRenderer);
  addProtectedChild(_slidBallRenderer, kBallZ, -1);
}

void ZrSlider::loadBarTexture(const std::string& name, TextureResType resType) {
  // Stored before loading, since visit() repeats the call from these members. In that call `name`
  // is _textureFile itself, and the self-assignment leaves it unchanged.
  _textureFile = name;
  _barTexType = resType;
  m_pendingBar = loadPart(_barRenderer, name, false);
  setupBarTexture();
}

void ZrSlider::loadProgressBarTexture(const std::string& name, TextureResType resType) {
  _progressBarTextureFile = name;
  _progressBarTexType = resType;
  m_pendingProgress = loadPart(_progressBarRenderer, name, true);
  setupProgressBarTexture();
}

void ZrSlider::loadSlidBallTextures(const std::string& normal, const std::string& pressed,
                                    const std::string& disabled, TextureResType resType) {
  loadSlidBallTextureNormal(normal, resType);
  loadSlidBallTexturePressed(pressed, resType);
  loadSlidBallTextureDisabled(disabled, resType);
}

void ZrSlider::loadSlidBallTextureNormal(const std::string& name, TextureResType resType) {
  _slidBallNormalTextureFile = name;
  _ballNTexType = resType;
  loadBall(_slidBallNormalRenderer, name);
}

void ZrSlider::loadSlidBallTexturePressed(const std::string& name, TextureResType resType) {
  _slidBallPressedTextureFile = name;
  _ballPTexType = resType;
  // True as soon as the index knows the picture, even while its page is still loading.
  _isSliderBallPressedTextureLoaded = loadBall(_slidBallPressedRenderer, name);
}

void ZrSlider::loadSlidBallTextureDisabled(const std::string& name, TextureResType resType) {
  _slidBallDisabledTextureFile = name;
  _ballDTexType = resType;
  _isSliderBallDisabledTexturedLoaded = loadBall(_slidBallDisabledRenderer, name);
}

bool ZrSlider::loadBall(engine::Sprite* ball, const std::string& name) {
  auto* sprite = static_cast<ZrSprite*>(ball);
  ZrSpriteFrame* frame = name.empty() ? nullptr : frameOf(name);
  if (name.empty()) sprite->clearTexture2D();
  if (frame) sprite->setSpriteFrame(frame);
  // The ball node may have been tinted or faded before this picture came, so its current values
  // are passed on to the sprite.
  sprite->updateDisplayedColor(_slidBallRenderer->getDisplayedColor());
  sprite->updateDisplayedOpacity(_slidBallRenderer->getDisplayedOpacity());
  return frame != nullptr;
}

void ZrSlider::sliderEvent(engine::Ref* sender, EventType type) {
  if (type != EventType::ON_PERCENTAGE_CHANGED) return;
  const int percent = static_cast<Slider*>(sender)->getPercent();
  if (!m_strEvent.empty()) scriptHost().CallFunc(m_strEvent, this, percent, kSliderChanged);
}

void ZrSlider::visit(engine::Renderer* renderer, const engine::AffineTransform& parentTransform,
                     uint32_t flags) {
  // Done before the engine's visit, so the new setup already counts in this frame. The repeated
  // load finds the page ready and returns null, which clears the pending pointer and ends the
  // repeats.
  if (arrived(m_pendingBar)) loadBarTexture(_textureFile, _barTexType);
  if (arrived(m_pendingProgress))
    loadProgressBarTexture(_progressBarTextureFile, _progressBarTexType);
  Slider::visit(renderer, parentTransform, flags);
}
