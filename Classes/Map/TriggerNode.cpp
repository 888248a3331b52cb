/*
 * Builds a sized node around one animation child and swaps that child when the picture changes.
 */
#include "Map/TriggerNode.h"

#include <new>

#include "ZrExtend/CLuaNode.h"

TriggerNode* TriggerNode::create(const std::string& name, const engine::Size& size) {
  auto* node = new (std::nothrow) TriggerNode();
  if (!node) return nullptr;
  if (!node->init(name, size)) {
    delete node;
    return nullptr;
  }
  node->autorelease();
  return node;
}

bool TriggerNode::init(const std::string& picture, const engine::Size& size) {
  if (!Node::init()) return false;
  name = picture;
  setContentSize(size);
  addAnimation();
  return true;
}

void TriggerNode::load(const std::string& picture, const engine::Size& size) {
  setContentSize(size);
  // The same picture keeps its child, and its animation is not started again.
  if (picture == name) return;
  // The old child must leave before addAnimation() overwrites the pointer, or it would stay
  // attached beside the new one.
  if (trigger) trigger->removeFromParent();
  name = picture;
  addAnimation();
}

void TriggerNode::addAnimation() {
  trigger = CLuaNode::create();
  if (!trigger) return;
  trigger->loadZPK(name, 0, 0.0f, 0);
  trigger->EndToEnd();
  addChild(trigger);
}
