// Small nodes of each widget kind that the script host and the windows use
// before those widgets exist: a label that keeps its text, a progress bar
// and a picture number that record what they were asked to show, a rich
// text that takes clicks when told to, and a button group with a frame
// rectangle.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "ZrExtend/LuaProgressFrameUI.h"
#include "ZrExtend/MultiText.h"
#include "ZrExtend/ZrGroupBtnUI.h"
#include "ZrExtend/ZrLabel.h"
#include "ZrExtend/ZrPicNumber.h"
#include "platform/engine/base/Rect.h"
#include "platform/engine/events/Touch.h"

class TextLabel : public ZrLabel {
 public:
  static TextLabel* create() { return engine::create<TextLabel>(); }
  void setString(const std::string& text) override {
    m_text = text;
    ++sets;
  }
  const std::string& getString() const override { return m_text; }

  int sets = 0;

 private:
  std::string m_text;
};

class RecordingBar : public LuaProgressFrameUI {
 public:
  static RecordingBar* create() { return engine::create<RecordingBar>(); }
  void SetProgressPercent(int64_t current, int64_t maximum) override {
    shown.emplace_back(current, maximum);
  }
  std::vector<std::pair<int64_t, int64_t>> shown;
};

class RecordingPicNumber : public ZrPicNumber {
 public:
  static RecordingPicNumber* create() { return engine::create<RecordingPicNumber>(); }
  void setNumber(int number) override { shown.push_back(number); }
  std::vector<int> shown;
};

class FakeRichText : public MultiText {
 public:
  static FakeRichText* create(bool takes) {
    auto* text = engine::create<FakeRichText>();
    if (text) text->takes = takes;
    return text;
  }
  bool onClicked(engine::Touch*) override {
    ++offered;
    return takes;
  }
  bool takes = false;
  int offered = 0;
};

// Its frame is its own content rectangle.
class FakeGroup : public ZrGroupBtnUI {
 public:
  static FakeGroup* create() { return engine::create<FakeGroup>(); }
  bool IsMouseInFrame(engine::Touch* touch) override {
    const engine::Size& size = getContentSize();
    return engine::Rect(0, 0, size.width, size.height)
        .containsPoint(convertTouchToNodeSpace(touch));
  }
};
