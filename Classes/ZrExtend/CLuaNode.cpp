#include "ZrExtend/CLuaNode.h"

#include "Base/NeighbourCalls.h"

CLuaNode* CLuaNode::create() { return engine::create<CLuaNode>(); }

void CLuaNode::loadZPK(const std::string& name, int, float, int, std::function<void()>) {
  noteNeighbourCall("CLuaNode::loadZPK " + name);
}

void CLuaNode::play() { noteNeighbourCall("CLuaNode::play"); }

void CLuaNode::stopAnimal() { noteNeighbourCall("CLuaNode::stopAnimal"); }
