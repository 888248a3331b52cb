// The widget library's text label (kind NT_Text): the engine's label in the
// game's font, with an outline of its own, text and outline colours, a
// count-down display that calls a Lua function when it runs out, and a
// width-limited display: text 10 points or more wider than its show width
// scrolls through a clipping window at 20 points a second.
//
// A label drawn as one text picture (the system-font path) draws its
// outline as five copies of the picture, tagged 90000 to 90004: four
// shifted by the outline width in the outline colour, then one on top in
// the text colour. The TTF path uses the engine's outline.
//
// The width-limited display is decided 0.1 s after each content change;
// scrolling stops every action on the label, the caller's too. Main thread
// only.
#pragma once

#include <string>
#include <vector>

#include "ZrExtend/ZrNodeBase.h"
#include "platform/engine/base/Color.h"
#include "platform/engine/label/Label.h"

class ZrClippingNode;

class ZrLabel : public engine::Label {
 public:
  // The game's default font file.
  static constexpr const char* font_simsun = "fonts/Droid Sans Fallback.ttf";
  static constexpr int kOutlineTag = 90000;  // to kOutlineTag + 4
  // Count-down forms: hours "01:02:05", or the seconds left.
  static constexpr int kHoursForm = 0;
  static constexpr int kSecondsForm = 1;

  // Null when the init fails.
  static ZrLabel* create();
  static ZrLabel* createWithTTF(const std::string& text, const std::string& fontFile,
                                float fontSize, const engine::Size& dimensions = engine::Size::ZERO,
                                engine::TextHAlignment hAlignment = engine::TextHAlignment::LEFT,
                                engine::TextVAlignment vAlignment = engine::TextVAlignment::TOP);

  ZrLabel();
  // The default font at the current TTF size, with the label's outline.
  bool init() override;

  void setFontSize(float size);
  void setStroke(int width, const engine::Color3B& colour);
  void setColorEx(const engine::Color3B& textColour, const engine::Color3B& outlineColour);
  void updateDisplayedColor(const engine::Color3B& parentColor) override;

  // Shows the hours form of `seconds` and ticks down once a second; at 0
  // the Lua function of that name (none when empty) is called with the
  // label.
  void SetTime(int seconds, const std::string& luaFunction);
  // Restarts the tick from `seconds`; the text changes at the next tick.
  void setRunTime(int seconds);
  void ShowType(int type);
  int getLeftTime() const { return m_iLeftTime; }

  // Negative: off. Takes effect at the next content update.
  void setShowWidth(float width) { _showWidth = width; }
  ZrClippingNode* getClipping() const { return _pClipping; }

  void updateContent() override;
  virtual void updateShowSize(float dt);

  // One size per character of `text` at the font size: its advance and the
  // tallest glyph so far; a single size, the text's, without a font atlas.
  static void TextSize(const std::string& text, float fontSize, std::vector<engine::Size>& sizes);

 private:
  void RuningTime(float dt);
  void startTick();
  void showSeconds();
  // Copies of the text picture that draw the outline; none without one.
  void makeOutlineCopies();

  std::string m_strEvent;
  int m_iLeftTime = 0;
  int m_ShowType = kHoursForm;
  engine::Color3B m_strokeColorEx{0, 0, 0};
  int m_strokeSizeEx = 0;
  float _showWidth = -1.0f;
  ZrClippingNode* _pClipping = nullptr;  // the label's parent while it scrolls
};
