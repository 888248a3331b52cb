// The widget library's text label, as far as the script host uses it: a
// node of kind NT_Text whose text can be set and read (UTF-8). The label
// itself, on the engine's label with the game's font, comes with the rest
// of the widget library.
#pragma once

#include <string>

#include "ZrExtend/ZrNodeBase.h"
#include "platform/engine/nodes/Node.h"

class ZrLabel : public engine::Node {
 public:
  // The game's default font file.
  static constexpr const char* font_simsun = "fonts/Droid Sans Fallback.ttf";

  ZrLabel() { Node::SetNodeType(NT_Text); }
  virtual void setString(const std::string& text) = 0;
  virtual const std::string& getString() const = 0;
};
