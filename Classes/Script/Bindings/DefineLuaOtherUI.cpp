// The further screen globals (bag, equipment, storage, bound values, boards,
// settings): each family registers its block here.
#include "Script/Bindings/DefineLuaOtherUIBoards.h"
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
}
