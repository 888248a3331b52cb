// The data globals (player, roles, equipment, mall, server list, system).
#include "Script/Bindings/DefineLuaDataMall.h"
#include "Script/Bindings/Registrations.h"
#include "Script/LuaControl.h"

void RegistLuaData() {
  LuaControl* lua = LuaControl::GetInstance();
  // The mall.
  lua->RegFunc("UI_MallOpen", cc_LuaMallOpen);
  lua->RegFunc("UI_ArrangeMallItemData", cc_LuaArrangeMallItemData);
  lua->RegFunc("UI_GetMallItemCount", cc_LuaGetMallItemCount);
  lua->RegFunc("UI_GetMailItemID", cc_LuaGetMailItemID);
  lua->RegFunc("UI_GetMailItemTypeID", cc_LuaGetMailItemTypeID);
  lua->RegFunc("UI_GetMailItemCostType", cc_LuaGetMailItemCostType);
  lua->RegFunc("UI_GetMailItemPrice", cc_LuaGetMailItemPrice);
  lua->RegFunc("UI_GetMailItemDecideBuy", cc_LuaGetMailItemDecideBuy);
}
