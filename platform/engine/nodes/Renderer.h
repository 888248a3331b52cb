// Nothing is drawn on Linux: the renderer records what a frame would draw,
// in drawing order, so tests can read it. The main loop clears it before
// each frame's visit.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/base/AffineTransform.h"
#include "platform/engine/base/Color.h"

namespace engine {

class Node;

struct RenderCommand {
  const Node* node = nullptr;
  std::string kind;  // what draws, e.g. "LayerColor"
  AffineTransform transform;
  float globalZOrder = 0;
  Color4B color;
};

class Renderer {
 public:
  void addCommand(const RenderCommand& command) { m_commands.push_back(command); }
  const std::vector<RenderCommand>& getCommands() const { return m_commands; }
  void clear() { m_commands.clear(); }

 private:
  std::vector<RenderCommand> m_commands;
};

}  // namespace engine
