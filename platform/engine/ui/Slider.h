// The slider: a bar, a progress part that fills up to the ball, and a ball
// with normal, pressed and disabled looks. The bar and the progress part
// are nine-patch renderers with stretching off, protected children at
// z-order -2 (tag -1), the progress part anchored at (0, 0.5) on the left
// end; the three ball sprites (pressed and disabled hidden at first) are
// children of one plain node that passes colour and opacity down, a
// protected child at z-order -1 (tag -1). All are made by an overridable
// initRenderer.
//
// Percent: an integer from 0 to 100 (values outside are clamped). The ball
// stands at that share of the bar's length; the progress part shows the
// same share of its texture rectangle, cut from the left.
//
// Touch (our rule): a touch on the bar or the ball moves the ball to the
// finger, and every began or move that changes the percent fires one
// ON_PERCENTAGE_CHANGED (0); a move within the same percent fires none.
// setPercent from code fires nothing. The size comes from the bar
// renderer as the button's comes from its normal renderer.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/ui/Widget.h"

namespace engine {

class Sprite;

namespace ui {

class Scale9Sprite;

class Slider : public Widget {
 public:
  enum class EventType { ON_PERCENTAGE_CHANGED = 0 };
  using SliderCallback = std::function<void(Ref* sender, EventType type)>;

  static Slider* create();
  // Touch on, percent 0.
  bool init() override;

  // An empty name leaves the renderer without a picture.
  void loadBarTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
  void loadProgressBarTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
  void loadSlidBallTextures(const std::string& normal, const std::string& pressed,
                            const std::string& disabled,
                            TextureResType type = TextureResType::LOCAL);
  void loadSlidBallTextureNormal(const std::string& name,
                                 TextureResType type = TextureResType::LOCAL);
  void loadSlidBallTexturePressed(const std::string& name,
                                  TextureResType type = TextureResType::LOCAL);
  void loadSlidBallTextureDisabled(const std::string& name,
                                   TextureResType type = TextureResType::LOCAL);

  int getPercent() const { return _percent; }
  virtual void setPercent(int percent);
  void addEventListener(const SliderCallback& callback) { m_sliderCallback = callback; }

  bool hitTest(const Vec2& point, const Camera* camera, Vec2* nodePoint) const override;
  bool onTouchBegan(Touch* touch, Event* event) override;
  void onTouchMoved(Touch* touch, Event* event) override;

  Scale9Sprite* getBarRenderer() const { return _barRenderer; }
  Scale9Sprite* getProgressBarRenderer() const { return _progressBarRenderer; }
  Node* getSlidBallRenderer() const { return _slidBallRenderer; }
  Sprite* getSlidBallNormalRenderer() const { return _slidBallNormalRenderer; }
  Sprite* getSlidBallPressedRenderer() const { return _slidBallPressedRenderer; }
  Sprite* getSlidBallDisabledRenderer() const { return _slidBallDisabledRenderer; }

 protected:
  void initRenderer() override;
  // After the bar or the progress part got its frame (or none).
  void setupBarTexture();
  void setupProgressBarTexture();

  void onPressStateChangedToNormal() override;
  void onPressStateChangedToPressed() override;
  void onPressStateChangedToDisabled() override;
  void onSizeChanged() override;
  Size getVirtualRendererSize() const override;

  Scale9Sprite* _barRenderer = nullptr;
  Scale9Sprite* _progressBarRenderer = nullptr;
  Node* _slidBallRenderer = nullptr;
  Sprite* _slidBallNormalRenderer = nullptr;
  Sprite* _slidBallPressedRenderer = nullptr;
  Sprite* _slidBallDisabledRenderer = nullptr;
  // The names and resource types of the pictures, as loaded.
  std::string _textureFile;
  std::string _progressBarTextureFile;
  std::string _slidBallNormalTextureFile;
  std::string _slidBallPressedTextureFile;
  std::string _slidBallDisabledTextureFile;
  TextureResType _barTexType = TextureResType::LOCAL;
  TextureResType _progressBarTexType = TextureResType::LOCAL;
  TextureResType _ballNTexType = TextureResType::LOCAL;
  TextureResType _ballPTexType = TextureResType::LOCAL;
  TextureResType _ballDTexType = TextureResType::LOCAL;
  bool _isSliderBallPressedTextureLoaded = false;
  bool _isSliderBallDisabledTexturedLoaded = false;
  int _percent = 0;

 private:
  // Moves the ball to a point in the slider's space; one event when the
  // percent changed.
  void slideTo(const Vec2& nodePoint);
  void layoutPercent();

  Rect m_progressBarTextureRect;  // the whole rectangle the cut starts from
  SliderCallback m_sliderCallback;
};

}  // namespace ui
}  // namespace engine
