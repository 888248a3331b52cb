// The renderers keep their texture's size; the button scales them to its
// own size. The title label is made only when a title setting asks for it.
#include "platform/engine/ui/Button.h"

#include "platform/engine/actions/IntervalActions.h"
#include "platform/engine/label/Label.h"
#include "platform/engine/ui/Scale9Sprite.h"

namespace engine {
namespace ui {
namespace {

// The renderers get a lower order than the title, so the text is drawn over the background.
constexpr int kRendererZ = -2;
constexpr int kTitleZ = -1;

}  // namespace

Button* Button::create() { return engine::create<Button>(); }

Button* Button::create(const std::string& normal, const std::string& pressed,
                       const std::string& disabled, TextureResType type) {
  return createWith<Button>([&](Button* b) { return b->init(normal, pressed, disabled, type); });
}

bool Button::init() {
  if (!Widget::init()) return false;
  setTouchEnabled(true);
  return true;
}

// The plain init runs first, and its failure stops everything before a texture is loaded. A
// texture that fails to load does not make this return false; the outcome is kept in the loaded
// flags.
bool Button::init(const std::string& normal, const std::string& pressed,
                  const std::string& disabled, TextureResType type) {
  if (!init()) return false;
  loadTextures(normal, pressed, disabled, type);
  return true;
}

// The load, size and press-state methods use these three pointers without a null check, so this
// must run before any of them.
void Button::initRenderer() {
  _buttonNormalRenderer = Scale9Sprite::create();
  _buttonClickedRenderer = Scale9Sprite::create();
  _buttonDisabledRenderer = Scale9Sprite::create();
  for (Scale9Sprite* r : {_buttonNormalRenderer, _buttonClickedRenderer, _buttonDisabledRenderer}) {
    r->setRenderingType(Scale9Sprite::RenderingType::SIMPLE);
    addProtectedChild(r, kRendererZ, -1);
  }
}

// An empty name skips its state, leaving that renderer and its loaded flag untouched.
void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled, TextureResType type) {
  if (!normal.empty()) loadTextureNormal(normal, type);
  if (!pressed.empty()) loadTexturePressed(pressed, type);
  if (!disabled.empty()) loadTextureDisabled(disabled, type);
}

// The setup step runs after a failed load too, so the loaded flag always reflects the last
// attempt. Any renderer other than the normal and clicked ones is treated as the disabled one.
void Button::loadInto(Scale9Sprite* renderer, const std::string& name, TextureResType type) {
  const bool loaded = loadRendererTexture(renderer, name, type);
  if (renderer == _buttonNormalRenderer)
    setupNormalTexture(loaded);
  else if (renderer == _buttonClickedRenderer)
    setupPressedTexture(loaded);
  else
    setupDisabledTexture(loaded);
}

void Button::loadTextureNormal(const std::string& name, TextureResType type) {
  loadInto(_buttonNormalRenderer, name, type);
}

void Button::loadTexturePressed(const std::string& name, TextureResType type) {
  loadInto(_buttonClickedRenderer, name, type);
}

void Button::loadTextureDisabled(const std::string& name, TextureResType type) {
  loadInto(_buttonDisabledRenderer, name, type);
}

// The normal texture is the one that offers its size to the button; the pressed and disabled ones
// are fitted to the size the button already has. A failed load offers a zero size.
void Button::setupNormalTexture(bool textureLoaded) {
  _normalTextureLoaded = textureLoaded;
  m_normalTextureSize = textureLoaded ? _buttonNormalRenderer->getContentSize() : Size::ZERO;
  adoptRendererSize(m_normalTextureSize);
}

void Button::setupPressedTexture(bool textureLoaded) {
  // The flag later decides whether a press shows this renderer or keeps the normal one.
  _pressedTextureLoaded = textureLoaded;
  fitRenderer(_buttonClickedRenderer);
}

void Button::setupDisabledTexture(bool textureLoaded) {
  _disabledTextureLoaded = textureLoaded;
  fitRenderer(_buttonDisabledRenderer);
}

// Hidden renderers are refitted as well, so a later state change finds them at the right scale.
// The title is only centred again, not scaled.
void Button::onSizeChanged() {
  fitRenderer(_buttonNormalRenderer);
  fitRenderer(_buttonClickedRenderer);
  fitRenderer(_buttonDisabledRenderer);
  if (m_titleRenderer)
    m_titleRenderer->setPosition(Vec2(getContentSize().width / 2, getContentSize().height / 2));
}

void Button::onPressStateChangedToNormal() {
  _buttonNormalRenderer->setVisible(true);
  // Undoes the grey state that onPressStateChangedToDisabled sets when there is no disabled
  // texture.
  _buttonNormalRenderer->setState(Scale9Sprite::State::NORMAL);
  _buttonClickedRenderer->setVisible(false);
  _buttonDisabledRenderer->setVisible(false);
  if (m_pressedActionEnabled) {
    // Either background may have been the enlarged one, so both go back to their fitted scale.
    zoom(_buttonNormalRenderer, 1);
    zoom(_buttonClickedRenderer, 1);
    if (m_titleRenderer) zoom(m_titleRenderer, 1);
  }
}

// Without a pressed texture the normal renderer stays visible and takes the zoom itself. A zoom
// scale of 0.1 enlarges the background and title by a factor of 1.1.
void Button::onPressStateChangedToPressed() {
  _buttonNormalRenderer->setVisible(!_pressedTextureLoaded);
  _buttonClickedRenderer->setVisible(_pressedTextureLoaded);
  _buttonDisabledRenderer->setVisible(false);
  if (m_pressedActionEnabled) {
    zoom(_pressedTextureLoaded ? _buttonClickedRenderer : _buttonNormalRenderer, 1 + m_zoomScale);
    if (m_titleRenderer) zoom(m_titleRenderer, 1 + m_zoomScale);
  }
}

// The target is worked out from the sizes, not from the current scale, so repeated presses do not
// add up. A 100-wide texture on a 200-wide button with factor 1.1 goes to an x scale of 2.2. The
// title is not stretched to the button, so its base scale is 1, as it is for a renderer with a
// zero side.
void Button::zoom(Node* renderer, float factor) {
  const Size& size = getContentSize();
  const Size& own = renderer->getContentSize();
  const bool title = renderer == m_titleRenderer;
  const float x = !title && own.width > 0 ? size.width / own.width : 1;
  const float y = !title && own.height > 0 ? size.height / own.height : 1;
  // An earlier zoom may still be running and would pull towards its own target. This stops every
  // other action on the renderer too.
  renderer->stopAllActions();
  renderer->runAction(ScaleTo::create(kZoomActionTime, x * factor, y * factor));
}

void Button::onPressStateChangedToDisabled() {
  _buttonNormalRenderer->setVisible(!_disabledTextureLoaded);
  // The normal renderer stands in for a missing disabled texture and is greyed to show the state.
  if (!_disabledTextureLoaded) _buttonNormalRenderer->setState(Scale9Sprite::State::GRAY);
  _buttonClickedRenderer->setVisible(false);
  _buttonDisabledRenderer->setVisible(_disabledTextureLoaded);
}

// The setters come through here and so create the label on first use; the getters read the member
// directly and never create one. The result is null when the label cannot be made, which each
// setter checks.
Label* Button::titleRenderer() {
  if (!m_titleRenderer) {
    m_titleRenderer = Label::create();
    if (!m_titleRenderer) return nullptr;
    addProtectedChild(m_titleRenderer, kTitleZ, -1);
    // onSizeChanged centres only a label that exists, so a new one has to be centred here.
    m_titleRenderer->setPosition(Vec2(getContentSize().width / 2, getContentSize().height / 2));
  }
  return m_titleRenderer;
}

void Button::setTitleText(const std::string& text) {
  if (Label* t = titleRenderer()) t->setString(text);
}

std::string Button::getTitleText() const {
  return m_titleRenderer ? m_titleRenderer->getString() : std::string();
}

void Button::setTitleColor(const Color3B& color) {
  // The text colour is always set opaque, and getTitleColor drops the alpha again when it reads it
  // back.
  if (Label* t = titleRenderer()) t->setTextColor(Color4B(color, 255));
}

Color3B Button::getTitleColor() const {
  if (!m_titleRenderer) return Color3B::WHITE;
  const Color4B& c = m_titleRenderer->getTextColor();
  return Color3B(c.r, c.g, c.b);
}

void Button::setTitleFontSize(float size) {
  if (Label* t = titleRenderer()) t->setSystemFontSize(size);
}

float Button::getTitleFontSize() const {
  // Before a title exists this reports the label's default size, and getTitleFontName likewise the
  // default font.
  return m_titleRenderer ? m_titleRenderer->getSystemFontSize() : Label::DEFAULT_FONT_SIZE;
}

void Button::setTitleFontName(const std::string& name) {
  if (Label* t = titleRenderer()) t->setSystemFontName(name);
}

std::string Button::getTitleFontName() const {
  return m_titleRenderer ? m_titleRenderer->getSystemFontName() : Label::getDefaultFontName();
}

}  // namespace ui
}  // namespace engine
