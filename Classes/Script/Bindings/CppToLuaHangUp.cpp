// The hang-up globals: automatic battle on and off, the script's function
// for its changes, and how loot is picked up while it runs.
#include "Script/CppToLuaHangUp.h"

#include <string>

#include "GameLogic/GroundItemManager.h"
#include "GameLogic/SkillManager.h"
#include "Script/Bindings/Registrations.h"
#include "Script/LuaControl.h"
#include "Script/LuaDefine.h"

namespace {

// Reads the state from the skill manager, the same place HangUp_Set writes to, so a script also
// sees changes made by other code.
int toLua_HangUp_IsDoing(lua_State* L) {
  lua_pushboolean(L, SkillManager::getInstance()->getHangUp());
  return 1;
}

// Any Lua truth value switches on, 0 included.
int toLua_HangUp_Set(lua_State* L) {
  SkillManager::getInstance()->setHangUp(LuaGetTruth(L, 1), 0);
  return 0;
}

int toLua_HangUp_SetStatusEvent(lua_State* L) {
  // The handler is passed as a function's name in text form, not as a Lua function value.
  SetHangUpStatusFunc(LuaGetString(L, 1));
  return 0;
}

int toLua_HangUp_UpdateAutoPickItems(lua_State*) {
  GroundItemManager::getInstance()->UpdateMyPickItems();
  return 0;
}

int toLua_HangUp_SetLandPickItems(lua_State* L) {
  // The first and third arguments are narrowed to one byte, so just 0 to 255 arrive unchanged: 256
  // becomes 0 and -1 becomes 255.
  GroundItemManager::getInstance()->setLandPickItem(static_cast<unsigned char>(LuaGetInt(L, 1)),
                                                    LuaGetFloat(L, 2),
                                                    static_cast<unsigned char>(LuaGetInt(L, 3)));
  return 0;
}

int toLua_BingPickItemTarget(lua_State* L) {
  GroundItemManager::getInstance()->bingPickItemTarget(LuaGetString(L, 1), LuaGetString(L, 2),
                                                       LuaGetFloat(L, 3));
  return 0;
}

}  // namespace

// Scripts know these functions by the quoted names alone. The last one carries the UI_ prefix,
// although it works on the ground item manager like the other pick-up functions.
void RegisterLuaHangUp() {
  LuaControl* lua = LuaControl::GetInstance();
  lua->RegFunc("HangUp_IsDoing", toLua_HangUp_IsDoing);
  lua->RegFunc("HangUp_Set", toLua_HangUp_Set);
  lua->RegFunc("HangUp_SetStatusEvent", toLua_HangUp_SetStatusEvent);
  lua->RegFunc("HangUp_UpdateAutoPickItems", toLua_HangUp_UpdateAutoPickItems);
  lua->RegFunc("HangUp_SetLandPickItems", toLua_HangUp_SetLandPickItems);
  lua->RegFunc("UI_BingPickItemTarget", toLua_BingPickItemTarget);
}
