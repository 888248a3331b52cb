#include "GameUI/ToolTip.h"

#include "Base/NeighbourCalls.h"

ToolTip* ToolTip::getInstance() {
  static ToolTip notice;
  return &notice;
}

void ToolTip::push(const std::string& text, int seconds) {
  m_text = text;
  m_seconds = seconds;
  m_shown = true;
}

void ToolTip::hide() { m_shown = false; }

void ToolTip::UpdateCenter() { noteNeighbourCall("ToolTip::UpdateCenter"); }
