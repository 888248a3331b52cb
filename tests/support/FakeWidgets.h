// Small nodes of each widget kind that the script host and the windows use:
// the real label counting its texts, and, before the rich text exists, one
// that takes clicks when told to.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "ZrExtend/MultiText.h"
#include "ZrExtend/ZrLabel.h"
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
