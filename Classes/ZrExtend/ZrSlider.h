// The slider of the widget library (kind NT_Slider): the engine's slider
// over package pictures, its bar and progress part package nine-patches,
// its ball package sprites, which reports every change of its percentage
// that the engine reports to a Lua function: "%ll%i%i" with the slider,
// the percentage and 2. A percentage set from code reports nothing.
//
// The progress picture's polygon outline is dropped, so that the progress
// part draws as a plain rectangle the engine cuts to the percentage.
//
// A bar or progress picture whose page is still loading is set up again at
// the slider's first visit after it has arrived: until then the slider has
// no size from it and the progress part no rectangle to cut, and after
// that both are as if the picture had been there from the start.
#pragma once

#include <string>

#include "ZrExtend/ZrNodeBase.h"
#include "platform/engine/ui/Slider.h"

class ZrSpriteFrame;

class ZrSlider : public engine::ui::Slider {
 public:
  // Autoreleased; null when the init fails.
  static ZrSlider* create();
  ZrSlider() { Node::SetNodeType(NT_Slider); }
  // The engine's, then sliderEvent as the event handler.
  bool init() override;

  // Picture ids; the name and type are kept where the engine keeps them.
  // An empty name empties the renderer; an id the index lacks leaves it.
  void loadBarTexture(const std::string& name, TextureResType resType = TextureResType::LOCAL);
  void loadProgressBarTexture(const std::string& name,
                              TextureResType resType = TextureResType::LOCAL);
  void loadSlidBallTextures(const std::string& normal, const std::string& pressed,
                            const std::string& disabled,
                            TextureResType resType = TextureResType::LOCAL);
  void loadSlidBallTextureNormal(const std::string& name,
                                 TextureResType resType = TextureResType::LOCAL);
  void loadSlidBallTexturePressed(const std::string& name,
                                  TextureResType resType = TextureResType::LOCAL);
  void loadSlidBallTextureDisabled(const std::string& name,
                                   TextureResType resType = TextureResType::LOCAL);

  void SetSliderChangeLuaEvent(const std::string& name) { m_strEvent = name; }
  std::string GetSliderChangeLuaEvent() const { return m_strEvent; }

  void sliderEvent(engine::Ref* sender, EventType type);

  void visit(engine::Renderer* renderer, const engine::AffineTransform& parentTransform,
             uint32_t flags) override;

 protected:
  void initRenderer() override;

 private:
  // The ball sprite shows the picture (or nothing for an empty name) and
  // takes the ball node's colour and opacity; true when it has a picture.
  bool loadBall(engine::Sprite* ball, const std::string& name);

  std::string m_strEvent;
  // The bar's and the progress part's pictures while their pages load; not
  // held, as the nine-patch holds none (the package's element owns them).
  ZrSpriteFrame* m_pendingBar = nullptr;
  ZrSpriteFrame* m_pendingProgress = nullptr;
};
