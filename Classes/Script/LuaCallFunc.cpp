// The Lua function runs after the base instant update, once per run.
#include "Script/LuaCallFunc.h"

#include "Script/LuaControl.h"
#include "Script/LuaDefine.h"
#include "platform/engine/nodes/Node.h"

LuaCallFunc* LuaCallFunc::create(const std::string& name) {
  return engine::create<LuaCallFunc>(name);
}

LuaCallFunc::~LuaCallFunc() = default;

bool LuaCallFunc::init(const std::string& name) {
  _callFunc = name;
  return ActionInstant::init();
}

void LuaCallFunc::update(float t) {
  ActionInstant::update(t);
  if (_callFunc.empty()) return;
  LuaControl::GetInstance()->CallFunc(_callFunc, "%ll", lua_objcet_handle(getTarget()));
}
