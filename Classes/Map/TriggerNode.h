// A server trigger drawn on the map: a node of the trigger's size with one
// animation child, which hides itself at the end of its animation.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/base/Size.h"
#include "platform/engine/nodes/Node.h"

class CLuaNode;

class TriggerNode : public engine::Node {
 public:
  // Autoreleased; null when the init fails.
  static TriggerNode* create(const std::string& name, const engine::Size& size);

  using engine::Node::init;
  bool init(const std::string& picture, const engine::Size& size);
  // A new size, and a new animation child only for a new picture.
  void load(const std::string& picture, const engine::Size& size);

  unsigned id = 0;
  int64_t texture = 0;
  std::string name;             // the picture shown
  CLuaNode* trigger = nullptr;  // a child

 private:
  void addAnimation();
};
