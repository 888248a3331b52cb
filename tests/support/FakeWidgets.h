// Small nodes of each widget kind that the script host and the windows use:
// the real label counting its texts, and, before those widgets exist, a
// rich text that takes clicks when told to and a button group with a frame
// rectangle.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "ZrExtend/MultiText.h"
#include "ZrExtend/ZrGroupBtnUI.h"
#include "ZrExtend/ZrLabel.h"
#include "platform/engine/base/Rect.h"
#include "platform/engine/events/Touch.h"

// The real label, counting every text it is given (the same one too).
class TextLabel : public ZrLabel {
 public:
  static TextLabel* create() { return engine::create<TextLabel>(); }
  void setString(const std::string& text) override {
    ++sets;
    ZrLabel::setString(text);
  }
  int sets = 0;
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
