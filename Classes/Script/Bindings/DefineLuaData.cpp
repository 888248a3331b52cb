// The data globals (player, roles, equipment, mall, server list, system),
// one block per family.
#include "Script/Bindings/DefineLuaDataEquip.h"
#include "Script/Bindings/DefineLuaDataFront.h"
#include "Script/Bindings/DefineLuaDataMall.h"
#include "Script/Bindings/DefineLuaDataPlayer.h"
#include "Script/Bindings/Registrations.h"
#include "Script/LuaControl.h"

// Hands the handlers declared in the DefineLuaData headers to LuaControl, each under the global
// name that scripts call. No handler runs here and no state is kept in this function. The names
// are plain text, so the compiler cannot notice a misspelt one; it shows only when a script makes
// the call. Prefixes differ (UI_, get_ or none) and are part of what scripts rely on, so they must
// stay as they are.
void RegistLuaData() {
  LuaControl* lua = LuaControl::GetInstance();
  // The server list, the login, the device and the system.
  lua->RegFunc("GetServerList", cc_LuaGetServerList);
  lua->RegFunc("SelectServerList", cc_LuaSelectServerList);
  lua->RegFunc("UI_SetLoginInfo", cc_LuaSetLoginInfo);
  lua->RegFunc("UI_LuaLogin", cc_LuaLuaLogin);
  lua->RegFunc("UI_MakeMD5", cc_LuaMakeMD5);
  lua->RegFunc("get_system_type", cc_LuaGetSystemType);
  lua->RegFunc("get_ios_IDFA", cc_LuaGetIosIDFA);
  // This name and the next give scripts the MD5 text of the device's id, not the id itself, or an
  // empty string when the device supplies none.
  lua->RegFunc("get_android_IMEI", cc_LuaGetAndroidIMEI);
  lua->RegFunc("get_android_ID", cc_LuaGetAndroidID);
  lua->RegFunc("GetExtAgentsID", cc_LuaGetExtAgentsID);
  lua->RegFunc("post_to_url", cc_LuaPostToUrl);
  // RegisterLuaTools registers this name too. Both handlers push UTF8ToGBK of their first
  // argument, so the result is the same whichever registration stands.
  lua->RegFunc("UTF8ToGBK", cc_LuaUTF8ToGBK);
  lua->RegFunc("GBKToUTF8", cc_LuaGBKToUTF8);
  lua->RegFunc("UI_WordsCut", cc_LuaWordsCut);
  lua->RegFunc("UI_CopyWord", cc_LuaCopyWord);
  lua->RegFunc("UI_CopyNameByRoleID", cc_LuaCopyNameByRoleID);
  lua->RegFunc("UI_GetWritablePath", cc_LuaGetWritablePath);
  lua->RegFunc("UI_EventListener", cc_LuaEventListener);
  lua->RegFunc("UI_RegisterLua", cc_LuaRegisterLua);
  lua->RegFunc("UI_LuaDeleteLua", cc_LuaDeleteLua);
  lua->RegFunc("UI_LuaGetCurTime", cc_LuaGetCurTime);
  lua->RegFunc("UI_GetSystemTimeData", cc_LuaGetSystemTimeData);
  // Its table has the key Min where that of UI_GetSystemTimeData has Minute, so one script reader
  // does not fit both.
  lua->RegFunc("UI_GetEquipLeftTime", cc_LuaGetEquipLeftTime);
  // Gives a step from 0 to 3 and not a percentage.
  lua->RegFunc("UI_GetSysPower", cc_LuaGetSysPower);
  lua->RegFunc("UI_GetSysWifi", cc_LuaGetSysWifi);
  lua->RegFunc("UI_PlaySoundEffect", cc_LuaPlaySoundEffect);
  lua->RegFunc("UI_StopSoundEffect", cc_LuaStopSoundEffect);
  lua->RegFunc("UI_PlayBackGround", cc_LuaPlayBackGround);
  lua->RegFunc("UI_StopBackGround", cc_LuaStopBackGround);
  lua->RegFunc("UI_BackToLogin", cc_LuaBackToLogin);
  lua->RegFunc("UI_ExitGame", cc_LuaExitGame);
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
  // This call and UI_NewEquipChange each take the newest recommendation at the moment they run. If
  // another piece is recommended between the two, the one put on is not the one shown.
  lua->RegFunc("UI_NewEquipGetData", cc_LuaNewEquipGetData);
  lua->RegFunc("UI_NewEquipChange", cc_LuaNewEquipChange);
  lua->RegFunc("UI_NewEquipClearAll", cc_LuaNewEquipClearAll);
  lua->RegFunc("UI_NewEquipSetNoTip", cc_LuaNewEquipSetNoTip);
  // Finds the suit id from the equipment type, then shares the code of UI_GetSuitListBySuitID.
  lua->RegFunc("UI_GetSuitListByEquipID", cc_LuaGetSuitListByEquipID);
  lua->RegFunc("UI_GetSuitListBySuitID", cc_LuaGetSuitListBySuitID);
  // The mall.
  lua->RegFunc("UI_MallOpen", cc_LuaMallOpen);
  lua->RegFunc("UI_ArrangeMallItemData", cc_LuaArrangeMallItemData);
  lua->RegFunc("UI_GetMallItemCount", cc_LuaGetMallItemCount);
  // The item getters from here on are spelt Mail, while the names above say Mall; scripts need
  // each as registered.
  lua->RegFunc("UI_GetMailItemID", cc_LuaGetMailItemID);
  lua->RegFunc("UI_GetMailItemTypeID", cc_LuaGetMailItemTypeID);
  lua->RegFunc("UI_GetMailItemCostType", cc_LuaGetMailItemCostType);
  lua->RegFunc("UI_GetMailItemPrice", cc_LuaGetMailItemPrice);
  lua->RegFunc("UI_GetMailItemDecideBuy", cc_LuaGetMailItemDecideBuy);
}
