// The further screen globals (bag, equipment, storage, bound values, boards, settings, trade
// invitations).
#include "Script/Bindings/DefineLuaOtherUITrade.h"
#include "Script/Bindings/Registrations.h"
#include "Script/LuaControl.h"

void RegistLuaOtherUI() {
  LuaControl* lua = LuaControl::GetInstance();
  // The trade invitations.
  lua->RegFunc("UI_GetBusinessAskData", cc_LuaGetBusinessAskData);
  lua->RegFunc("UI_BusinessAskDesideData", cc_LuaBusinessAskDesideData);
  lua->RegFunc("UI_WantTrad", cc_LuaWantTrad);
  lua->RegFunc("UI_InvitePlayerExchange", cc_LuaInvitePlayerExchange);
}
