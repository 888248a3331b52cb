// The further screen globals (bag, equipment, storage, bound values, boards,
// settings): each family registers its block here.
#include "Script/Bindings/DefineLuaOtherUIBoards.h"
#include "Script/Bindings/DefineLuaOtherUIFront.h"
#include "Script/Bindings/DefineLuaOtherUIItems.h"
#include "Script/Bindings/DefineLuaOtherUIShare.h"
#include "Script/Bindings/DefineLuaOtherUITrade.h"
#include "Script/Bindings/Registrations.h"
#include "Script/LuaControl.h"

// Makes the C++ handlers of these screens callable from Lua by passing pairs of script name and
// function to LuaControl. The boards' block is registered first by its own function, the rest
// directly here, grouped by screen. Nothing is called back at this point: a handler runs when a
// script calls its name, reads its arguments from the Lua stack and returns its number of results.
// Scripts that use a name therefore need this function to have run before them.
void RegistLuaOtherUI() {
  // The notice boards and the item tip's helpers.
  RegistLuaOtherUIBoards();
  // One LuaControl instance receives all the direct registrations below.
  LuaControl* lua = LuaControl::GetInstance();
  // Sharing an item into chat and the bag's moves.
  lua->RegFunc("UI_BagSetItemOrder", cc_LuaBagSetItemOrder);
  // The string is what scripts write, the function is what C++ links, and only this line joins
  // them. Throughout the list, UI_ in the one stands where cc_Lua stands in the other; keeping to
  // that lets either side be found from the other.
  lua->RegFunc("UI_BagGetEquipsByPosIndex", cc_LuaBagGetEquipsByPosIndex);
  lua->RegFunc("UI_BagSendSplitItem", cc_LuaBagSendSplitItem);
  lua->RegFunc("UI_SendSwitchItem", cc_LuaSendSwitchItem);
  lua->RegFunc("UI_ShareEquipItem", cc_LuaShareEquipItem);
  // Sound, map zoom, stored script values, NPCs, guide, downloads and screenshots.
  lua->RegFunc("UI_SetAllSoundMute", cc_LuaSetAllSoundMute);
  // The settings down to the general value come as setter and getter of the same stem, so a new
  // setting needs both lines. Muting exists for all sound, for music and for effects, while the
  // volume values exist for the last two only.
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
  // Custom data has a third entry, for saving, beside its getter and setter; the general value
  // that follows has just the two.
  lua->RegFunc("UI_SaveCustomDataValue", cc_LuaSaveCustomDataValue);
  lua->RegFunc("UI_GetGeneralValue", cc_LuaGetGeneralValue);
  lua->RegFunc("UI_SetGeneralValue", cc_LuaSetGeneralValue);
  lua->RegFunc("UI_SocialOpenNet", cc_LuaSocialOpenNet);
  lua->RegFunc("UI_AddNpcDistListener", cc_LuaAddNpcDistListener);
  // Kept next to its counterpart, since a script that adds a listener needs this name to take it
  // off again.
  lua->RegFunc("UI_RemoveNpcDistListener", cc_LuaRemoveNpcDistListener);
  lua->RegFunc("UI_SetNpcButton", cc_LuaSetNpcButton);
  lua->RegFunc("UI_DoNPCScript", cc_LuaDoNPCScript);
  lua->RegFunc("UI_SetGuideWndName", cc_LuaSetGuideWndName);
  lua->RegFunc("UI_SetCurGuideWnd", cc_LuaSetCurGuideWnd);
  lua->RegFunc("UI_IsShowGuide", cc_LuaIsShowGuide);
  lua->RegFunc("UI_ShowDownloadProgress", cc_LuaShowDownloadProgress);
  lua->RegFunc("UI_ScreenCapture", cc_LuaScreenCapture);
  // The bag, equipment and storage windows and the bound values.
  lua->RegFunc("UI_BagSignThisLayer", cc_LuaBagSignThisLayer);
  lua->RegFunc("UI_BagSignSpace", cc_LuaBagSignSpace);
  lua->RegFunc("UI_BagSignGold", cc_LuaBagSignGold);
  lua->RegFunc("UI_BagSignYuanBao", cc_LuaBagSignYuanBao);
  lua->RegFunc("UI_BagSignBindGold", cc_LuaBagSignBindGold);
  lua->RegFunc("UI_BagSignBindYuanBao", cc_LuaBagSignBindYuanBao);
  lua->RegFunc("UI_BagSignBindItem", cc_LuaBagSignBindItem);
  lua->RegFunc("UI_BagGetOpenCount", cc_LuaBagGetOpenCount);
  lua->RegFunc("UI_BagUpdateItem", cc_LuaBagUpdateItem);
  lua->RegFunc("UI_BagUpdatePage", cc_LuaBagUpdatePage);
  lua->RegFunc("UI_BagUpdateSpace", cc_LuaBagUpdateSpace);
  lua->RegFunc("UI_BagUpdateCapital", cc_LuaBagUpdateCapital);
  lua->RegFunc("UI_BagSortOut", cc_LuaBagSortOut);
  lua->RegFunc("UI_BagStall", cc_LuaBagStall);
  lua->RegFunc("UI_BagSetChangeEvent", cc_LuaBagSetChangeEvent);
  lua->RegFunc("UI_BagUseItem", cc_LuaBagUseItem);
  lua->RegFunc("UI_BagUseItemByType", cc_LuaBagUseItemByType);
  lua->RegFunc("UI_BagPutInStorage", cc_LuaBagPutInStorage);
  lua->RegFunc("UI_PutDownBagItem", cc_LuaPutDownBagItem);
  lua->RegFunc("UI_EquipSignThisLayer", cc_LuaEquipSignThisLayer);
  lua->RegFunc("UI_EquipLayerUpdate", cc_LuaEquipLayerUpdate);
  lua->RegFunc("UI_EquipSignOnEvent", cc_LuaEquipSignOnEvent);
  lua->RegFunc("UI_EquipSignOffEvent", cc_LuaEquipSignOffEvent);
  lua->RegFunc("UI_EquipTakeOff", cc_LuaEquipTakeOff);
  // The storage window's names stand in two places: these five, and three more after the bound
  // values. Look at both when changing the window.
  lua->RegFunc("UI_StorageSignThisLayer", cc_LuaStorageSignThisLayer);
  lua->RegFunc("UI_StorageSignSpace", cc_LuaStorageSignSpace);
  lua->RegFunc("UI_StorageUpdatePage", cc_LuaStorageUpdatePage);
  lua->RegFunc("UI_StorageSortOut", cc_LuaStorageSortOut);
  lua->RegFunc("UI_StoragePutInBag", cc_LuaStoragePutInBag);
  // HP, MP and experience can each be bound twice, to a node and to a text; level, name and power
  // have one binding each.
  lua->RegFunc("UI_BindHPNode", cc_LuaBindHPNode);
  lua->RegFunc("UI_BindMPNode", cc_LuaBindMPNode);
  lua->RegFunc("UI_BindExpNode", cc_LuaBindExpNode);
  lua->RegFunc("UI_BindHPText", cc_LuaBindHPText);
  lua->RegFunc("UI_BindMPText", cc_LuaBindMPText);
  lua->RegFunc("UI_BindExpText", cc_LuaBindExpText);
  lua->RegFunc("UI_BindLevel", cc_LuaBindLevel);
  lua->RegFunc("UI_BindName", cc_LuaBindName);
  lua->RegFunc("UI_BindMyPower", cc_LuaBindMyPower);
  lua->RegFunc("UI_StorageSignBindItem", cc_LuaStorageSignBindItem);
  lua->RegFunc("UI_StorageUpdateItem", cc_LuaStorageUpdateItem);
  lua->RegFunc("UI_StorageUpdateSpace", cc_LuaStorageUpdateSpace);
  lua->RegFunc("UI_ChatSignThisLayer", cc_LuaChatSignThisLayer);
  lua->RegFunc("UI_RegistTimeEvent", cc_LuaRegistTimeEvent);
  // The three time event names belong together: register, remove and ask whether one exists.
  lua->RegFunc("UI_UnRegistTimeEvent", cc_LuaUnRegistTimeEvent);
  lua->RegFunc("UI_HasTimeEvent", cc_LuaHasTimeEvent);
  lua->RegFunc("UI_SetHPTipsValue", cc_LuaSetHPTipsValue);
  // The trade invitations.
  lua->RegFunc("UI_GetBusinessAskData", cc_LuaGetBusinessAskData);
  // Scripts find a function by its exact string, so this name and UI_WantTrad must stay spelled as
  // they are; a changed spelling leaves the old global nil and the script's call fails when it
  // runs.
  lua->RegFunc("UI_BusinessAskDesideData", cc_LuaBusinessAskDesideData);
  lua->RegFunc("UI_WantTrad", cc_LuaWantTrad);
  lua->RegFunc("UI_InvitePlayerExchange", cc_LuaInvitePlayerExchange);
}
