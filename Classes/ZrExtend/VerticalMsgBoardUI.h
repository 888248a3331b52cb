// The rising notice board. Shows nothing and moves nothing yet; the queued
// lines and the time it was advanced by are kept.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/nodes/Node.h"

class VerticalMsgBoardUI : public engine::Node {
 public:
  void AddShowString(const std::string& text) { m_lines.push_back(text); }
  void UpdateShow(float dt) { m_shownTime += dt; }

  const std::vector<std::string>& getLines() const { return m_lines; }
  float getShownTime() const { return m_shownTime; }

 private:
  std::vector<std::string> m_lines;
  float m_shownTime = 0;
};
