// The data globals: the player and role data and the equipment prompt
// so far; the mall, server list and system families join with their own
// blocks.
#include "Script/Bindings/DefineLuaDataEquip.h"
#include "Script/Bindings/DefineLuaDataPlayer.h"
#include "Script/Bindings/Registrations.h"
#include "Script/LuaControl.h"

void RegistLuaData() {
  LuaControl* lua = LuaControl::GetInstance();
  // The player and role data, the better-equipment prompt and the suits.
  lua->RegFunc("UI_GetSelfPlayerInfo", cc_LuaGetSelfPlayerInfo);
  lua->RegFunc("UI_GetPlayerInfoByID", cc_LuaGetPlayerInfoByID);
  lua->RegFunc("UI_GetOtherPlayerInfo", cc_LuaGetOtherPlayerInfo);
  lua->RegFunc("UI_GetSelfPlayerAttr", cc_LuaGetSelfPlayerAttr);
  lua->RegFunc("UI_GetOtherPlayerAttr", cc_LuaGetOtherPlayerAttr);
  lua->RegFunc("UI_GetSelfPlayerOneAttr", cc_LuaGetSelfPlayerOneAttr);
  lua->RegFunc("UI_GetOtherPlayerOneAttr", cc_LuaGetOtherPlayerOneAttr);
  lua->RegFunc("UI_GetSelfChangeAttr", cc_LuaGetSelfChangeAttr);
  lua->RegFunc("UI_GetSelfCoinInfo", cc_LuaGetSelfCoinInfo);
  lua->RegFunc("UI_GetLocalPlayerPos", cc_LuaGetLocalPlayerPos);
  lua->RegFunc("UI_GetRoleIDPos", cc_LuaGetRoleIDPos);
  lua->RegFunc("UI_GetSelectRoleInfo", cc_LuaGetSelectRoleInfo);
  lua->RegFunc("UI_GetSelectRoleHP", cc_LuaGetSelectRoleHP);
  lua->RegFunc("UI_SetSelectRoleCB", cc_LuaSetSelectRoleCB);
  lua->RegFunc("UI_LookRoleAllInfo", cc_LuaLookRoleAllInfo);
  lua->RegFunc("UI_GetLookRoleName", cc_LuaGetLookRoleName);
  lua->RegFunc("UI_GetUserName", cc_LuaGetUserName);
  lua->RegFunc("UI_GetPlayerName", cc_LuaGetPlayerName);
  lua->RegFunc("UI_SetBattleMode", cc_LuaSetBattleMode);
  lua->RegFunc("UI_BingBattleModeCB", cc_LuaBingBattleModeCB);
  lua->RegFunc("UI_GetAutoPlayState", cc_LuaGetAutoPlayState);
  lua->RegFunc("UI_SetAutoPlayState", cc_LuaSetAutoPlayState);
  lua->RegFunc("UI_SetCustomHPChange", cc_LuaSetCustomHPChange);
  lua->RegFunc("UI_SetCustomHPWord", cc_LuaSetCustomHPWord);
  lua->RegFunc("UI_NewEquipGetData", cc_LuaNewEquipGetData);
  lua->RegFunc("UI_NewEquipChange", cc_LuaNewEquipChange);
  lua->RegFunc("UI_NewEquipClearAll", cc_LuaNewEquipClearAll);
  lua->RegFunc("UI_NewEquipSetNoTip", cc_LuaNewEquipSetNoTip);
  lua->RegFunc("UI_GetSuitListByEquipID", cc_LuaGetSuitListByEquipID);
  lua->RegFunc("UI_GetSuitListBySuitID", cc_LuaGetSuitListBySuitID);
}
