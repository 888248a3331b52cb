// The push button: three looks (normal, pressed, disabled), each a
// nine-patch renderer made by an overridable initRenderer as a protected
// child (z-order -2, tag -1), and an optional title label above them
// (z-order -1), made with the first title setting.
//
// Looks: the normal renderer shows in the normal state; the pressed one
// replaces it while pressed when a pressed texture is loaded (else the
// normal one stays); the disabled one replaces both when a disabled texture
// is loaded (else the normal one shows grey). Stretching is off: each
// renderer draws its frame in one piece.
//
// Press zoom: with the pressed action on, the look shown while pressed and
// the title grow by the zoom scale (0.1 at first) over 0.05 s, and shrink
// back over the same time when the press ends; off, nothing scales.
//
// Size: the content size comes from the normal renderer unless a custom
// size is set (the widget's adoptRendererSize rule); while the button
// ignores content adaptation it is the normal renderer's size. Renderers
// are centred and scaled to fill the button.
#pragma once

#include <string>

#include "platform/engine/base/Color.h"
#include "platform/engine/ui/Widget.h"

namespace engine {

class Label;

namespace ui {

class Scale9Sprite;

class Button : public Widget {
 public:
  static Button* create();
  static Button* create(const std::string& normal, const std::string& pressed = "",
                        const std::string& disabled = "",
                        TextureResType type = TextureResType::LOCAL);
  // Touch on.
  bool init() override;
  virtual bool init(const std::string& normal, const std::string& pressed,
                    const std::string& disabled, TextureResType type);

  // An empty name loads nothing for that look.
  void loadTextures(const std::string& normal, const std::string& pressed,
                    const std::string& disabled, TextureResType type = TextureResType::LOCAL);
  void loadTextureNormal(const std::string& name, TextureResType type = TextureResType::LOCAL);
  void loadTexturePressed(const std::string& name, TextureResType type = TextureResType::LOCAL);
  void loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);

  virtual void setTitleText(const std::string& text);
  std::string getTitleText() const;
  virtual void setTitleColor(const Color3B& color);
  Color3B getTitleColor() const;
  virtual void setTitleFontSize(float size);
  float getTitleFontSize() const;
  virtual void setTitleFontName(const std::string& name);
  std::string getTitleFontName() const;
  Label* getTitleRenderer() const { return m_titleRenderer; }

  static constexpr float kZoomActionTime = 0.05f;
  void setPressedActionEnabled(bool enabled) { m_pressedActionEnabled = enabled; }
  bool isPressedActionEnabled() const { return m_pressedActionEnabled; }
  void setZoomScale(float scale) { m_zoomScale = scale; }
  float getZoomScale() const { return m_zoomScale; }

  Scale9Sprite* getRendererNormal() const { return _buttonNormalRenderer; }
  Scale9Sprite* getRendererClicked() const { return _buttonClickedRenderer; }
  Scale9Sprite* getRendererDisabled() const { return _buttonDisabledRenderer; }
  const Size& getNormalTextureSize() const { return m_normalTextureSize; }

 protected:
  void initRenderer() override;
  // After a renderer got its texture (or lost it: `textureLoaded` false).
  void setupNormalTexture(bool textureLoaded);
  void setupPressedTexture(bool textureLoaded);
  void setupDisabledTexture(bool textureLoaded);

  void onPressStateChangedToNormal() override;
  void onPressStateChangedToPressed() override;
  void onPressStateChangedToDisabled() override;
  void onSizeChanged() override;
  Size getVirtualRendererSize() const override { return m_normalTextureSize; }

  // Made by initRenderer; subclasses may make them of their own class.
  Scale9Sprite* _buttonNormalRenderer = nullptr;
  Scale9Sprite* _buttonClickedRenderer = nullptr;
  Scale9Sprite* _buttonDisabledRenderer = nullptr;
  bool _normalTextureLoaded = false;
  bool _pressedTextureLoaded = false;
  bool _disabledTextureLoaded = false;

 private:
  void loadInto(Scale9Sprite* renderer, const std::string& name, TextureResType type);
  Label* titleRenderer();

  // Grows (or shrinks back) a renderer from the scale that fills the button.
  void zoom(Node* renderer, float factor);

  Size m_normalTextureSize;
  bool m_pressedActionEnabled = false;
  float m_zoomScale = 0.1f;
  Label* m_titleRenderer = nullptr;  // a protected child once made
};

}  // namespace ui
}  // namespace engine
