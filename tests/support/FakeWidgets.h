// Small nodes of each widget kind that the script host and the windows use:
// the real label counting its texts, and, before that widget exists, a
// button group with a frame rectangle.
#pragma once

#include <string>
#include <utility>
#include <vector>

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
