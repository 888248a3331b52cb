// The Lua function runs before the removal, while the node is in the tree.
#include "Script/LuaRemoveSelf.h"

#include "Script/LuaControl.h"
#include "Script/LuaDefine.h"
#include "platform/engine/nodes/Node.h"

LuaRemoveSelf* LuaRemoveSelf::create(const std::string& name) {
  return engine::create<LuaRemoveSelf>(name);
}

LuaRemoveSelf::~LuaRemoveSelf() = default;

bool LuaRemoveSelf::init(const std::string& name) {
  _callFunc = name;
  return RemoveSelf::init(true);
}

// The Lua function may stop the node's actions; the action manager keeps
// the action alive through its step, and a stopped action has no target
// left to remove.
void LuaRemoveSelf::update(float t) {
  if (!_callFunc.empty())
    LuaControl::GetInstance()->CallFunc(_callFunc, "%ll", lua_objcet_handle(getTarget()));
  RemoveSelf::update(t);
}
