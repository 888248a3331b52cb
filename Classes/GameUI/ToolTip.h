// The notice line over the world, as far as the local player pushes to it
// so far. Showing and fading the notices comes with its own Part.
#pragma once

#include <string>

class ToolTip {
 public:
  static void push(const std::string& text, int kind);
};
