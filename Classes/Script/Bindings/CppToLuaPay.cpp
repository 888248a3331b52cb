// The recharge globals: the signed payment address opened through the Java
// side, the channel's own payment, the account id, and the channels that
// start nothing. No key, signature or signed address is logged.
#include <cmath>
#include <cstdint>
#include <lua.hpp>
#include <string>

#include "Base/TextEncoding.h"
#include "Role/LocalPlayer.h"
#include "Role/RoleManager.h"
#include "Script/Bindings/Registrations.h"
#include "Script/LuaControl.h"
#include "Script/LuaDefine.h"
#include "Script/WebPay.h"
#include "Utils/Uitls.h"

namespace {

// An amount of money: its integer part, 0 below 0 and for what is no
// number, held within 32 bits.
uint32_t amountArg(lua_State* L, int index) {
  const double value = std::trunc(LuaGetNumber(L, index));
  if (!(value > 0)) return 0;
  if (value >= 4294967295.0) return UINT32_MAX;
  return static_cast<uint32_t>(value);
}

int toLua_Recharge_ToPay(lua_State* L) {
  const int kind = LuaGetInt(L, 1);
  const int goods = LuaGetInt(L, 2);
  const uint32_t amount = amountArg(L, 3);
  WebPay* pay = WebPay::GetInstance();
  std::string base;
  std::string query;
  WebPay::MakeRechargeUrl(kind, goods, amount, pay->GetAccountID(), pay->GetServerID(),
                          Uitls::shareHinstance()->getAgentsID(), &base, &query);
  pay->PostToPayUrl(base, query);
  return 0;
}

// The channel payment with the extra parameter from argument `param`.
void platformPay(lua_State* L, int param) {
  const std::string money = LuaGetString(L, 1);
  const std::string productId = GBKToUTF8(LuaGetString(L, 2));
  const std::string productName = GBKToUTF8(LuaGetString(L, 3));
  const std::string extra = GBKToUTF8(LuaGetString(L, param));
  WebPay* pay = WebPay::GetInstance();
  const std::string serverName = GBKToUTF8(pay->getServerName());
  std::string name;
  std::string level;
  if (LocalPlayer* player = RoleManager::getInstance()->getLocalPlayer()) {
    name = player->getKeyNameUTF8();
    level = std::to_string(player->_level);
  }
  Uitls* tools = Uitls::shareHinstance();
  if (tools->getPlatform().empty()) return;
  tools->PlatformPay(std::to_string(pay->GetAccountID()), name, level, money,
                     std::to_string(pay->GetServerID()), serverName, productId, productName, extra);
}

int toLua_PlatformPayOrby(lua_State* L) {
  platformPay(L, 5);
  return 0;
}

int toLua_PlatformPay(lua_State* L) {
  platformPay(L, 6);
  return 0;
}

int toLua_GetAccountID(lua_State* L) {
  lua_pushnumber(L, WebPay::GetInstance()->GetAccountID());
  return 1;
}

int toLua_Ignored(lua_State*) { return 0; }

int toLua_PlatformPhone(lua_State* L) {
  lua_pushinteger(L, 1);
  return 1;
}

int toLua_ApplicationID(lua_State* L) {
  const std::string& id = Uitls::shareHinstance()->applicationId();
  lua_pushlstring(L, id.data(), id.size());
  return 1;
}

}  // namespace

void RegisterLuaRechargePay() {
  LuaControl* lua = LuaControl::GetInstance();
  lua->RegFunc("Recharge_ToPay", toLua_Recharge_ToPay);
  lua->RegFunc("UI_LuaPlatformPayOrby", toLua_PlatformPayOrby);
  lua->RegFunc("UI_LuaPlatformPay", toLua_PlatformPay);
  lua->RegFunc("UI_GetAccountID", toLua_GetAccountID);
  lua->RegFunc("UI_LuaPlatformPayPardun", toLua_Ignored);
  lua->RegFunc("UI_LuaPlatformPayTuvo", toLua_Ignored);
  lua->RegFunc("UI_LuaPlatformPhone", toLua_PlatformPhone);
  lua->RegFunc("UI_LuaApplicationID", toLua_ApplicationID);
  lua->RegFunc("UI_LuaPlatformUploadGameData", toLua_Ignored);
}
