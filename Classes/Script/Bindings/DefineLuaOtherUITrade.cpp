// The trade invitations. ExchangeBusinessMgr keeps the queue, oldest
// first, and applies its own rules (distance, dead players) to an
// invitation; these only pick whom to invite.
#include "Script/Bindings/DefineLuaOtherUITrade.h"

#include "GameLogic/ExchangeBusinessMgr.h"
#include "Role/ERoleAttribute.h"
#include "Role/LocalPlayer.h"
#include "Role/PlayerMapSource.h"
#include "Role/RoleManager.h"
#include "Script/Bindings/TradeArgs.h"
#include "Script/LuaDefine.h"

namespace {

ExchangeBusinessMgr* trade() { return ExchangeBusinessMgr::getInstance(); }

// The local player when it may trade: none while it meditates in pair,
// keeps a stall or trades already.
LocalPlayer* freeLocalPlayer() {
  LocalPlayer* player = RoleManager::getInstance()->getLocalPlayer();
  if (!player) return nullptr;
  for (int busy : {ERA_ShuangXiu, ERA_Stall, ERA_Exchange})
    if (player->isInRoleStateAny(busy)) return nullptr;
  return player;
}

bool isKnownPlayer(uint32_t id) {
  const Role* role = RoleManager::getInstance()->findRole(id, false, false);
  return role && role->_creatureType == CT_PLAYER;
}

}  // namespace

int cc_LuaGetBusinessAskData(lua_State* L) {
  const InviteBusinessData* ask = trade()->GetInviteBusinessAskData(false);
  lua_pushnumber(L, ask ? ask->iRoleID : 0);
  bindings::pushPlayerText(L, ask ? ask->strName : std::string());
  return 2;
}

int cc_LuaBusinessAskDesideData(lua_State* L) {
  if (const InviteBusinessData* ask = trade()->GetInviteBusinessAskData(false))
    trade()->DesideToExchange(ask->iRoleID, LuaGetInt(L, 1));
  trade()->GetInviteBusinessAskData(true);
  return 0;
}

int cc_LuaWantTrad(lua_State*) {
  LocalPlayer* player = freeLocalPlayer();
  if (!player) return 0;
  RoleManager* roles = RoleManager::getInstance();
  const uint32_t selected = roles->getSelectedRole();
  if (isKnownPlayer(selected)) {
    trade()->InvitePlayerExchange(selected);
    return 0;
  }
  // The map's tile one step ahead, as the player's own moves find it.
  const engine::Vec2 front =
      playerMap().getPostionForDir(player->getPosition(), player->getRoleDir());
  const uint32_t picked = roles->pickRole(front, RoleManager::PRT_Player, false);
  if (picked >= 1) trade()->InvitePlayerExchange(picked);
  return 0;
}

int cc_LuaInvitePlayerExchange(lua_State* L) {
  const uint32_t id = LuaGetUInt(L, 1);
  if (freeLocalPlayer() && isKnownPlayer(id)) trade()->InvitePlayerExchange(id);
  return 0;
}
