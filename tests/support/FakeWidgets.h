// The real label counting its texts, for the script host's and the
// windows' tests.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "ZrExtend/ZrLabel.h"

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
