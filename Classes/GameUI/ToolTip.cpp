#include "GameUI/ToolTip.h"

#include <string>

#include "Base/NeighbourCalls.h"

void ToolTip::push(const std::string& text, int kind) {
  noteNeighbourCall("ToolTip::push " + std::to_string(kind) + " " + text);
}
