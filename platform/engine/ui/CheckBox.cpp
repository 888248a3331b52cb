// One function decides which of the five renderers show, from the press
// state, the selection and which textures are loaded.
#include "platform/engine/ui/CheckBox.h"

#include "platform/engine/sprites/Sprite.h"

namespace engine {
namespace ui {
namespace {

// Shows a toggle box by switching the visibility of five stacked sprites. The loaders put a
// texture on a sprite, then call a setup method that records whether it loaded and refits the
// sprite. Selection changes and press-state callbacks end in showLooks, which works out visibility
// afresh from the current state. The sprites come from initRenderer, which must have run before a
// loader, a size query or showLooks uses them.
constexpr int kRendererZ = -1;

}  // namespace

CheckBox* CheckBox::create() { return engine::create<CheckBox>(); }

CheckBox* CheckBox::create(const std::string& background, const std::string& backgroundSelected,
                           const std::string& cross, const std::string& backgroundDisabled,
                           const std::string& crossDisabled, TextureResType type) {
  CheckBox* box = create();
  if (box)
    box->loadTextures(background, backgroundSelected, cross, backgroundDisabled, crossDisabled,
                      type);
  return box;
}

bool CheckBox::init() {
  if (!Widget::init()) return false;
  setTouchEnabled(true);
  return true;
}

void CheckBox::initRenderer() {
  _backGroundBoxRenderer = Sprite::create();
  _backGroundSelectedBoxRenderer = Sprite::create();
  _frontCrossRenderer = Sprite::create();
  _backGroundBoxDisabledRenderer = Sprite::create();
  _frontCrossDisabledRenderer = Sprite::create();
  // The five share one z-order, so the order of adding keeps each cross above its background.
  for (Sprite* r : {_backGroundBoxRenderer, _backGroundSelectedBoxRenderer, _frontCrossRenderer,
                    _backGroundBoxDisabledRenderer, _frontCrossDisabledRenderer})
    addProtectedChild(r, kRendererZ, -1);
}

// An empty name is skipped here, so that look keeps the texture it had. The single loaders pass an
// empty name on to loadRendererTexture instead.
void CheckBox::loadTextures(const std::string& background, const std::string& backgroundSelected,
                            const std::string& cross, const std::string& backgroundDisabled,
                            const std::string& crossDisabled, TextureResType type) {
  if (!background.empty()) loadTextureBackGround(background, type);
  if (!backgroundSelected.empty()) loadTextureBackGroundSelected(backgroundSelected, type);
  if (!cross.empty()) loadTextureFrontCross(cross, type);
  if (!backgroundDisabled.empty()) loadTextureBackGroundDisabled(backgroundDisabled, type);
  if (!crossDisabled.empty()) loadTextureFrontCrossDisabled(crossDisabled, type);
}

void CheckBox::loadTextureBackGround(const std::string& name, TextureResType type) {
  setupBackgroundTexture(loadRendererTexture(_backGroundBoxRenderer, name, type));
}

void CheckBox::loadTextureBackGroundSelected(const std::string& name, TextureResType type) {
  setupBackgroundSelectedTexture(loadRendererTexture(_backGroundSelectedBoxRenderer, name, type));
}

void CheckBox::loadTextureFrontCross(const std::string& name, TextureResType type) {
  setupFrontCrossTexture(loadRendererTexture(_frontCrossRenderer, name, type));
}

void CheckBox::loadTextureBackGroundDisabled(const std::string& name, TextureResType type) {
  setupBackgroundDisabledTexture(loadRendererTexture(_backGroundBoxDisabledRenderer, name, type));
}

void CheckBox::loadTextureFrontCrossDisabled(const std::string& name, TextureResType type) {
  setupFrontCrossDisabledTexture(loadRendererTexture(_frontCrossDisabledRenderer, name, type));
}

void CheckBox::setupBackgroundTexture(bool textureLoaded) {
  // The background sets the size of the whole box, and a failed load counts as zero size.
  adoptRendererSize(textureLoaded ? _backGroundBoxRenderer->getContentSize() : Size::ZERO);
}

void CheckBox::setupBackgroundSelectedTexture(bool textureLoaded) {
  _isBackgroundSelectedTextureLoaded = textureLoaded;
  fitRenderer(_backGroundSelectedBoxRenderer);
  showLooks();
}

// Keeps no loaded flag, since showLooks has no fallback that depends on the cross texture.
void CheckBox::setupFrontCrossTexture(bool) { fitRenderer(_frontCrossRenderer); }

void CheckBox::setupBackgroundDisabledTexture(bool textureLoaded) {
  _isBackgroundDisabledTextureLoaded = textureLoaded;
  fitRenderer(_backGroundBoxDisabledRenderer);
  showLooks();
}

void CheckBox::setupFrontCrossDisabledTexture(bool textureLoaded) {
  _isFrontCrossDisabledTextureLoaded = textureLoaded;
  fitRenderer(_frontCrossDisabledRenderer);
  showLooks();
}

Size CheckBox::getVirtualRendererSize() const { return _backGroundBoxRenderer->getContentSize(); }

// Each sprite is refitted, hidden ones too, so a later change of look needs no new scaling.
void CheckBox::onSizeChanged() {
  for (Sprite* r : {_backGroundBoxRenderer, _backGroundSelectedBoxRenderer, _frontCrossRenderer,
                    _backGroundBoxDisabledRenderer, _frontCrossDisabledRenderer})
    fitRenderer(r);
}

void CheckBox::setSelected(bool selected) {
  _isSelected = selected;
  showLooks();
}

// Both disabled textures are needed for the disabled looks; without them
// a disabled box shows its normal looks.
bool CheckBox::showsDisabledLooks() const {
  // With only the disabled background loaded this stays false, so a selected disabled box shows
  // its normal background and normal cross.
  return !isBright() && _isBackgroundDisabledTextureLoaded && _isFrontCrossDisabledTextureLoaded;
}

void CheckBox::showLooks() {
  const bool disabled = showsDisabledLooks();
  // A dimmed box never counts as pressed, so pressed and disabled cannot both be true and exactly
  // one background shows. Without a pressed texture the normal background stays up during the
  // press.
  const bool pressed = isBright() && getBrightStyle() == BrightStyle::HIGHLIGHT &&
                       _isBackgroundSelectedTextureLoaded;
  _backGroundBoxRenderer->setVisible(!disabled && !pressed);
  _backGroundSelectedBoxRenderer->setVisible(pressed);
  // The normal cross also serves the pressed look: a selected box held down shows the pressed
  // background with this cross.
  _frontCrossRenderer->setVisible(!disabled && _isSelected);
  _backGroundBoxDisabledRenderer->setVisible(disabled);
  _frontCrossDisabledRenderer->setVisible(disabled && _isSelected);
}

void CheckBox::onPressStateChangedToNormal() { showLooks(); }
void CheckBox::onPressStateChangedToPressed() { showLooks(); }
void CheckBox::onPressStateChangedToDisabled() { showLooks(); }

void CheckBox::releaseUpEvent() {
  retain();  // the callbacks may remove the box
  Widget::releaseUpEvent();
  // Toggles the value found after the ENDED callback. If that callback set the box from false to
  // true, this turns it back to false and UNSELECTED fires.
  setSelected(!_isSelected);
  // The local copy keeps the running function alive if the listener replaces itself through
  // addEventListener.
  CheckBoxCallback callback = m_checkBoxCallback;
  if (callback) callback(this, _isSelected ? EventType::SELECTED : EventType::UNSELECTED);
  release();
}

}  // namespace ui
}  // namespace engine
