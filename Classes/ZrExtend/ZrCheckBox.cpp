// The renderers are package sprites made here in the engine's order; the
// engine's check box shows and sizes them.
#include "ZrExtend/ZrCheckBox.h"

#include "GameLogic/ZrAnimationCache.h"
#include "ZrExtend/WidgetSources.h"
#include "ZrExtend/ZrSprite.h"
#include "ZrExtend/ZrSpriteFrame.h"

namespace {

// All five renderers share this z order, so the order in which initRenderer adds them is the order
// they are drawn: each background comes before its cross.
constexpr int kRendererZ = -1;
constexpr int kTypeState = 0;
constexpr int kTypeValue = 1;

// The renderer shows the frame, or nothing for none; true for a frame.
bool show(engine::Sprite* renderer, ZrSpriteFrame* frame) {
  // The unchecked cast relies on initRenderer, which makes each of the five renderers a ZrSprite.
  // A renderer of another class there would break this.
  auto* sprite = static_cast<ZrSprite*>(renderer);
  if (frame)
    sprite->setSpriteFrame(frame);
  else
    sprite->clearTexture2D();
  return frame != nullptr;
}

}  // namespace

ZrCheckBox* ZrCheckBox::create() { return engine::create<ZrCheckBox>(); }

ZrCheckBox* ZrCheckBox::create(const std::string& background, const std::string& backgroundSelected,
                               const std::string& cross, const std::string& backgroundDisabled,
                               const std::string& crossDisabled) {
  ZrCheckBox* box = create();
  if (!box) return nullptr;
  ZrAnimationCache* cache = ZrAnimationCache::getInstance();
  // An unknown id arrives as a null frame and is skipped, so that renderer stays as empty as
  // initRenderer made it.
  box->loadTexture(
      cache->createSpriteFrameZPK(background), cache->createSpriteFrameZPK(backgroundSelected),
      cache->createSpriteFrameZPK(cross), cache->createSpriteFrameZPK(backgroundDisabled),
      cache->createSpriteFrameZPK(crossDisabled));
  return box;
}

void ZrCheckBox::initRenderer() {
  _backGroundBoxRenderer = ZrSprite::create();
  _backGroundSelectedBoxRenderer = ZrSprite::create();
  _frontCrossRenderer = ZrSprite::create();
  _backGroundBoxDisabledRenderer = ZrSprite::create();
  _frontCrossDisabledRenderer = ZrSprite::create();
  for (engine::Sprite* r :
       {_backGroundBoxRenderer, _backGroundSelectedBoxRenderer, _frontCrossRenderer,
        _backGroundBoxDisabledRenderer, _frontCrossDisabledRenderer})
    addProtectedChild(r, kRendererZ, -1);
}

void ZrCheckBox::loadTexture(ZrSpriteFrame* background, ZrSpriteFrame* backgroundSelected,
                             ZrSpriteFrame* cross, ZrSpriteFrame* backgroundDisabled,
                             ZrSpriteFrame* crossDisabled) {
  // The null checks matter because the single loaders treat null as an order to clear. Here a
  // missing frame leaves the look it would replace, so a partial set can be loaded over an earlier
  // one.
  if (background) loadTextureBackGround(background);
  if (backgroundSelected) loadTextureBackGroundSelected(backgroundSelected);
  if (cross) loadTextureFrontCross(cross);
  if (backgroundDisabled) loadTextureBackGroundDisabled(backgroundDisabled);
  if (crossDisabled) loadTextureFrontCrossDisabled(crossDisabled);
}

void ZrCheckBox::loadTextureBackGround(ZrSpriteFrame* frame) {
  // The frame is in the renderer before the engine's set-up runs, as the argument is evaluated
  // first; the set-up can then work with the new picture's size. The four loaders below keep the
  // same order.
  setupBackgroundTexture(show(_backGroundBoxRenderer, frame));
}

void ZrCheckBox::loadTextureBackGroundSelected(ZrSpriteFrame* frame) {
  setupBackgroundSelectedTexture(show(_backGroundSelectedBoxRenderer, frame));
}

void ZrCheckBox::loadTextureFrontCross(ZrSpriteFrame* frame) {
  setupFrontCrossTexture(show(_frontCrossRenderer, frame));
}

void ZrCheckBox::loadTextureBackGroundDisabled(ZrSpriteFrame* frame) {
  setupBackgroundDisabledTexture(show(_backGroundBoxDisabledRenderer, frame));
}

void ZrCheckBox::loadTextureFrontCrossDisabled(ZrSpriteFrame* frame) {
  setupFrontCrossDisabledTexture(show(_frontCrossDisabledRenderer, frame));
}

// The engine toggles a box that is highlighted at the release; the
// highlight is taken first when the begin point no longer hits the box.
void ZrCheckBox::onTouchEnded(engine::Touch* touch, engine::Event* event) {
  // The test uses the box's present place with the old touch point: if the list moved the box 80
  // units up and the point now lies below it, the highlight goes and the release counts as no
  // toggle.
  if (!hitTest(getTouchBeganPosition(), m_hittedByCamera, nullptr)) setHighlighted(false);
  // Read before the base call, which ends the press and clears the highlight.
  const bool toggles = isHighlighted();
  retain();  // a select listener may remove the box
  CheckBox::onTouchEnded(touch, event);
  if (toggles && !_LuaClickEvent.empty()) {
    // Read after the base call, so an unselected box of type 0 reports 1 when tapped. A box of
    // type 1 with value 7 reports 7 whether the tap selects or clears it.
    if (m_iType == kTypeState) scriptHost().CallFunc(_LuaClickEvent, this, isSelected() ? 1 : 0);
    if (m_iType == kTypeValue) scriptHost().CallFunc(_LuaClickEvent, this, m_iValue);
  }
  release();
}
