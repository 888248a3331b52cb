// The further screen globals (bag, equipment, storage, bound values, boards,
// settings): each family registers its block here.
#include "Script/Bindings/DefineLuaOtherUIBoards.h"
#include "Script/Bindings/DefineLuaOtherUIFront.h"
#include "Script/Bindings/DefineLuaOtherUIShare.h"
#include "Script/Bindings/Registrations.h"
#include "Script/LuaControl.h"

void RegistLuaOtherUI() {
  // The notice boards and the item tip's helpers.
  RegistLuaOtherUIBoards();
  LuaControl* lua = LuaControl::GetInstance();
  // Sharing an item into chat and the bag's moves.
  lua->RegFunc("UI_BagSetItemOrder", cc_LuaBagSetItemOrder);
  lua->RegFunc("UI_BagGetEquipsByPosIndex", cc_LuaBagGetEquipsByPosIndex);
  lua->RegFunc("UI_BagSendSplitItem", cc_LuaBagSendSplitItem);
  lua->RegFunc("UI_SendSwitchItem", cc_LuaSendSwitchItem);
  lua->RegFunc("UI_ShareEquipItem", cc_LuaShareEquipItem);
  // Sound, map zoom, stored script values, NPCs, guide, downloads and screenshots.
  lua->RegFunc("UI_SetAllSoundMute", cc_LuaSetAllSoundMute);
  lua->RegFunc("UI_GetAllSoundMute", cc_LuaGetAllSoundMute);
  lua->RegFunc("UI_SetMusicMute", cc_LuaSetMusicMute);
  lua->RegFunc("UI_GetMusicMute", cc_LuaGetMusicMute);
  lua->RegFunc("UI_SetSoundMute", cc_LuaSetSoundMute);
  lua->RegFunc("UI_GetSoundMute", cc_LuaGetSoundMute);
  lua->RegFunc("UI_SetMusicValue", cc_LuaSetMusicValue);
  lua->RegFunc("UI_GetMusicValue", cc_LuaGetMusicValue);
  lua->RegFunc("UI_SetSoundValue", cc_LuaSetSoundValue);
  lua->RegFunc("UI_GetSoundValue", cc_LuaGetSoundValue);
  lua->RegFunc("UI_GetMapScaleValue", cc_LuaGetMapScaleValue);
  lua->RegFunc("UI_SetMapScaleValue", cc_LuaSetMapScaleValue);
  lua->RegFunc("UI_SetAutoPlayVoice", cc_LuaSetAutoPlayVoice);
  lua->RegFunc("UI_GetAutoPlayVoice", cc_LuaGetAutoPlayVoice);
  lua->RegFunc("UI_GetCustomDataValue", cc_LuaGetCustomDataValue);
  lua->RegFunc("UI_SetCustomDataValue", cc_LuaSetCustomDataValue);
  lua->RegFunc("UI_SaveCustomDataValue", cc_LuaSaveCustomDataValue);
  lua->RegFunc("UI_GetGeneralValue", cc_LuaGetGeneralValue);
  lua->RegFunc("UI_SetGeneralValue", cc_LuaSetGeneralValue);
  lua->RegFunc("UI_SocialOpenNet", cc_LuaSocialOpenNet);
  lua->RegFunc("UI_AddNpcDistListener", cc_LuaAddNpcDistListener);
  lua->RegFunc("UI_RemoveNpcDistListener", cc_LuaRemoveNpcDistListener);
  lua->RegFunc("UI_SetNpcButton", cc_LuaSetNpcButton);
  lua->RegFunc("UI_DoNPCScript", cc_LuaDoNPCScript);
  lua->RegFunc("UI_SetGuideWndName", cc_LuaSetGuideWndName);
  lua->RegFunc("UI_SetCurGuideWnd", cc_LuaSetCurGuideWnd);
  lua->RegFunc("UI_IsShowGuide", cc_LuaIsShowGuide);
  lua->RegFunc("UI_ShowDownloadProgress", cc_LuaShowDownloadProgress);
  lua->RegFunc("UI_ScreenCapture", cc_LuaScreenCapture);
}
