// The further screen globals: the bag, equipment and storage windows with
// their bound boxes and labels, and the values, slots and timers bound to
// script windows. Each family appends its block.
#include "Script/Bindings/DefineLuaOtherUIItems.h"
#include "Script/Bindings/Registrations.h"
#include "Script/LuaControl.h"

void RegistLuaOtherUI() {
  LuaControl* lua = LuaControl::GetInstance();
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
  lua->RegFunc("UI_StorageSignThisLayer", cc_LuaStorageSignThisLayer);
  lua->RegFunc("UI_StorageSignSpace", cc_LuaStorageSignSpace);
  lua->RegFunc("UI_StorageUpdatePage", cc_LuaStorageUpdatePage);
  lua->RegFunc("UI_StorageSortOut", cc_LuaStorageSortOut);
  lua->RegFunc("UI_StoragePutInBag", cc_LuaStoragePutInBag);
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
  lua->RegFunc("UI_UnRegistTimeEvent", cc_LuaUnRegistTimeEvent);
  lua->RegFunc("UI_HasTimeEvent", cc_LuaHasTimeEvent);
  lua->RegFunc("UI_SetHPTipsValue", cc_LuaSetHPTipsValue);
}
