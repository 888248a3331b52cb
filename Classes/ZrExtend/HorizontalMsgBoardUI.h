// The scrolling marquee notice board. Scrolls nothing yet; each notice is
// kept with its level.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/nodes/Node.h"

class HorizontalMsgBoardUI : public engine::Node {
 public:
  void runMsg(const std::string& text, int level) { m_messages.emplace_back(text, level); }

  const std::vector<std::pair<std::string, int>>& getMessages() const { return m_messages; }

 private:
  std::vector<std::pair<std::string, int>> m_messages;
};
