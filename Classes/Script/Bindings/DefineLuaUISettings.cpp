#include "Script/Bindings/DefineLuaUISettings.h"

#include "Framework/World.h"
#include "Role/JoyBase.h"
#include "Role/LocalPlayer.h"
#include "Role/RoleManager.h"
#include "Script/LuaDefine.h"
#include "Utils/UIHelper.h"

namespace {

// The world scene's joystick; any other node of its name is none.
JoyBase* joystick() {
  engine::Node* scene = World::getInstance()->getScene();
  if (!scene) return nullptr;
  return dynamic_cast<JoyBase*>(scene->getChildByName(JoyBase::JOY_NAME));
}

}  // namespace

int cc_LuaSetSceneGray(lua_State* L) {
  SetSceneGray(LuaGetTruth(L, 1));
  return 0;
}

int cc_LuaSetDeadSceneGray(lua_State* L) {
  if (LocalPlayer* player = RoleManager::getInstance()->getLocalPlayer())
    player->setDeadSceneGray(LuaGetTruth(L, 1));
  return 0;
}

int cc_LuaSwitchRunWalk(lua_State* L) {
  if (JoyBase* joy = joystick()) joy->switchRunWalk(LuaGetTruth(L, 1));
  return 0;
}

int cc_LuaSwitchJoyMode(lua_State* L) {
  if (JoyBase* joy = joystick()) joy->switchJoyMode(LuaGetTruth(L, 1));
  return 0;
}

int cc_LuaGetRunWalk(lua_State* L) {
  const JoyBase* joy = joystick();
  lua_pushinteger(L, joy && joy->_bIsRunMode ? 1 : 0);
  return 1;
}

int cc_LuaGetJoyMode(lua_State* L) {
  const JoyBase* joy = joystick();
  lua_pushinteger(L, joy && joy->_bJoyMode ? 1 : 0);
  return 1;
}
