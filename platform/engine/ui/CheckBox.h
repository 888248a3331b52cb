// The check box: five sprite renderers made by an overridable initRenderer
// as protected children (z-order -1, tag -1), in the order background,
// background selected (pressed), front cross, background disabled, front
// cross disabled.
//
// Habits: a release while highlighted toggles the box and then fires
// SELECTED or UNSELECTED to the event listener (after the widget's ENDED);
// setSelected from code fires nothing. The cross shows while selected.
// Size as the button's, from the background renderer.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/ui/Widget.h"

namespace engine {

class Sprite;

namespace ui {

class CheckBox : public Widget {
 public:
  enum class EventType { SELECTED = 0, UNSELECTED = 1 };
  using CheckBoxCallback = std::function<void(Ref* sender, EventType type)>;

  static CheckBox* create();
  static CheckBox* create(const std::string& background, const std::string& backgroundSelected,
                          const std::string& cross, const std::string& backgroundDisabled,
                          const std::string& crossDisabled,
                          TextureResType type = TextureResType::LOCAL);
  // Touch on, not selected.
  bool init() override;

  // An empty name loads nothing for that look.
  void loadTextures(const std::string& background, const std::string& backgroundSelected,
                    const std::string& cross, const std::string& backgroundDisabled,
                    const std::string& crossDisabled, TextureResType type = TextureResType::LOCAL);
  void loadTextureBackGround(const std::string& name, TextureResType type = TextureResType::LOCAL);
  void loadTextureBackGroundSelected(const std::string& name,
                                     TextureResType type = TextureResType::LOCAL);
  void loadTextureFrontCross(const std::string& name, TextureResType type = TextureResType::LOCAL);
  void loadTextureBackGroundDisabled(const std::string& name,
                                     TextureResType type = TextureResType::LOCAL);
  void loadTextureFrontCrossDisabled(const std::string& name,
                                     TextureResType type = TextureResType::LOCAL);

  bool isSelected() const { return _isSelected; }
  // Fires no event.
  virtual void setSelected(bool selected);
  void addEventListener(const CheckBoxCallback& callback) { m_checkBoxCallback = callback; }

  Sprite* getRendererBackground() const { return _backGroundBoxRenderer; }
  Sprite* getRendererBackgroundSelected() const { return _backGroundSelectedBoxRenderer; }
  Sprite* getRendererFrontCross() const { return _frontCrossRenderer; }
  Sprite* getRendererBackgroundDisabled() const { return _backGroundBoxDisabledRenderer; }
  Sprite* getRendererFrontCrossDisabled() const { return _frontCrossDisabledRenderer; }

 protected:
  void initRenderer() override;
  // After a renderer got its frame (or none: `textureLoaded` false).
  void setupBackgroundTexture(bool textureLoaded);
  void setupBackgroundSelectedTexture(bool textureLoaded);
  void setupFrontCrossTexture(bool textureLoaded);
  void setupBackgroundDisabledTexture(bool textureLoaded);
  void setupFrontCrossDisabledTexture(bool textureLoaded);

  void releaseUpEvent() override;
  void onPressStateChangedToNormal() override;
  void onPressStateChangedToPressed() override;
  void onPressStateChangedToDisabled() override;
  void onSizeChanged() override;
  Size getVirtualRendererSize() const override;

  Sprite* _backGroundBoxRenderer = nullptr;
  Sprite* _backGroundSelectedBoxRenderer = nullptr;
  Sprite* _frontCrossRenderer = nullptr;
  Sprite* _backGroundBoxDisabledRenderer = nullptr;
  Sprite* _frontCrossDisabledRenderer = nullptr;
  bool _isSelected = false;
  bool _isBackgroundSelectedTextureLoaded = false;
  bool _isBackgroundDisabledTextureLoaded = false;
  bool _isFrontCrossDisabledTextureLoaded = false;

 private:
  void showLooks();
  bool showsDisabledLooks() const;

  CheckBoxCallback m_checkBoxCallback;
};

}  // namespace ui
}  // namespace engine
