// The network globals: the saved server choice, the scripts' HTTP request
// with an answer, role selection, titles, fashion, travel and the current
// map's name and NPCs.
#include <lua.hpp>
#include <string>
#include <string_view>

#include "Base/ClientCfg.h"
#include "Base/TextEncoding.h"
#include "Framework/RandomName.h"
#include "Framework/SelectRoleMgr.h"
#include "GameLogic/ExternMgr.h"
#include "GameLogic/TitleMgr.h"
#include "Map/MapInfoDB.h"
#include "Map/MapManager.h"
#include "Role/LocalPlayer.h"
#include "Role/RoleManager.h"
#include "Script/Bindings/Registrations.h"
#include "Script/LuaControl.h"
#include "Script/LuaDefine.h"
#include "Script/WebPay.h"
#include "platform/engine/FileUtils.h"

namespace {

// The role states in which the player does not travel: dual cultivation,
// a stall and a trade.
constexpr int kTravelBusyStates[] = {10010, 10011, 10012};

// Passes the length along, so a zero byte inside the text doesn't end it. The bytes go to Lua as
// they are; a caller that needs another encoding converts first, as toLua_SelectRole_RandomName
// does.
void pushText(lua_State* L, const std::string& text) {
  lua_pushlstring(L, text.data(), text.size());
}

int toLua_NET_GetServerInfo(lua_State* L) {
  const std::string key = LuaGetString(L, 1);
  ClientCfg* cfg = ClientCfg::getInstance();
  // Keys are compared exactly, including case. The three settings are read with "" as their
  // default, so a script can tell an unset value, an empty text, from an unknown key, which gives
  // no value.
  if (key == "ID") {
    pushText(L, cfg->getString("general", "gameid", ""));
  } else if (key == "Zone") {
    pushText(L, cfg->getString("general", "area", ""));
  } else if (key == "Name") {
    pushText(L, cfg->getString("general", "server", ""));
  } else if (key == "-FD") {
    pushText(L, engine::FileUtils::getInstance()->getStringFromFile("AgentsID"));
  } else {
    return 0;
  }
  return 1;
}

int toLua_UI_LuaHttpConnection(lua_State* L) {
  const std::string function = LuaGetString(L, 4);
  std::function<void(bool, const std::string&)> completion;
  // Without a function name the completion stays empty and the request goes out with nobody to
  // receive the answer. The name is captured by copy because this call has returned and its local
  // string is gone when a later answer arrives.
  if (!function.empty())
    completion = [function](bool succeed, const std::string& body) {
      // The script hears of success alone; a failed request calls nothing, so a script that waits
      // needs its own timeout. The body is passed as an argument to "%s" and not as the format, so
      // percent signs in it do no harm. As a C string, it ends at its first zero byte.
      if (succeed) LuaControl::GetInstance()->CallFunc(function, "%s", body.c_str());
    };
  SendScriptRequest(LuaGetString(L, 1), LuaGetString(L, 2), LuaGetString(L, 3),
                    "UI_LuaHttpConnection", std::move(completion));
  return 0;
}

int toLua_SelectRole_GetCount(lua_State* L) {
  lua_pushinteger(L,
                  static_cast<lua_Integer>(SelectRoleMgr::getInstance()->GetAllRoleInfo().size()));
  return 1;
}

int toLua_SelectRole_GetInfo(lua_State* L) {
  const VecRoleInfo& roles = SelectRoleMgr::getInstance()->GetAllRoleInfo();
  if (!lua_isnumber(L, 1)) return 0;
  const double index = lua_tonumber(L, 1);
  // Written as a negation so that NaN, for which each comparison is false, is turned away too. The
  // range is settled before the cast, since converting a double outside the target's range is
  // undefined. A fraction is cut off: with three roles 2.9 picks index 2, while 3 gives nothing.
  if (!(index >= 0) || index >= static_cast<double>(roles.size())) return 0;
  const RoleInfo& role = roles[static_cast<size_t>(index)];
  lua_newtable(L);
  LUA_PUSH_S_NUMBER(L, "roleId", role.id);
  LUA_PUSH_S_NUMBER(L, "type", role.type);
  LUA_PUSH_S_NUMBER(L, "level", role.level);
  LUA_PUSH_S_BOOLEAN(L, "bForbid", role.bForbiden);
  // The view spans all 32 units of the name field, so building it doesn't depend on a terminator,
  // which a completely filled field would lack.
  LUA_PUSH_S_STRGBK(L, "name", convertName(std::u16string_view(role.name, 32)));
  return 1;
}

int toLua_SelectRole_Create(lua_State* L) {
  // The script chooses the name and the role type; the camp is fixed at 0.
  SelectRoleMgr::getInstance()->createRole(
      LuaGetString(L, 1), static_cast<eRoleTypeEnum>(LuaGetInt(L, 2)), static_cast<ECamp>(0));
  return 0;
}

int toLua_SelectRole_Del(lua_State* L) {
  SelectRoleMgr::getInstance()->deleteRole(LuaGetInt(L, 1));
  return 0;
}

int toLua_SelectRole_GameStart(lua_State* L) {
  SelectRoleMgr::getInstance()->gameStart(LuaGetInt(L, 1));
  return 0;
}

int toLua_SelectRole_Back(lua_State*) {
  SelectRoleMgr::getInstance()->onBackToLogin();
  return 0;
}

int toLua_SelectRole_RandomName(lua_State* L) {
  // The generated name is converted from UTF-8 because pushText does no conversion. A missing
  // argument reads as false.
  pushText(L, UTF8ToGBK(RandomName::getInstance()->GetName(lua_toboolean(L, 1) != 0)));
  return 1;
}

int toLua_NET_SendBuyTitle(lua_State* L) {
  TitleMgr::getInstance()->BuyTitle(LuaGetUInt(L, 1));
  return 0;
}

int toLua_NET_SendSetTitle(lua_State* L) {
  TitleMgr::getInstance()->UseThisTitle(LuaGetUInt(L, 1));
  return 0;
}

int toLua_NET_SendStopTitle(lua_State* L) {
  TitleMgr::getInstance()->RemoveThisTitle(LuaGetUInt(L, 1));
  return 0;
}

int toLua_NET_SendShowTitle(lua_State* L) {
  // Visibility is a number here, and 0 hides the title. The fashion switches below use Lua truth
  // instead, where 0 counts as true.
  TitleMgr::getInstance()->SetThisTitleVisible(LuaGetUInt(L, 1), LuaGetInt(L, 2) != 0);
  return 0;
}

int toLua_NET_BindTitleNetCB(lua_State* L) {
  TitleMgr::getInstance()->luaCallFunc = LuaGetString(L, 1);
  return 0;
}

int toLua_NET_SetShowFashion(lua_State* L) {
  // The second argument picks what is switched: 0 here, 1 for the weapon in the next function.
  RoleManager::getInstance()->showFashion(lua_toboolean(L, 1) != 0, 0);
  return 0;
}

int toLua_NET_SetShowFashionWeapon(lua_State* L) {
  RoleManager::getInstance()->showFashion(lua_toboolean(L, 1) != 0, 1);
  return 0;
}

int toLua_NET_IsShowFashion(lua_State* L) {
  const LocalPlayer* player = RoleManager::getInstance()->getLocalPlayer();
  // Without a local player the answer is false, not nil.
  lua_pushboolean(L, player && player->_isFashion);
  return 1;
}

int toLua_NET_IsShowFashionWeapon(lua_State* L) {
  const LocalPlayer* player = RoleManager::getInstance()->getLocalPlayer();
  lua_pushboolean(L, player && player->_isFashionWeapon);
  return 1;
}

int toLua_NET_BindFashionCB(lua_State* L) {
  RoleManager::getInstance()->bindFashionCB(LuaGetString(L, 1));
  return 0;
}

int toLua_NET_RunToPoint(lua_State* L) {
  const float x = LuaGetFloat(L, 1);
  const float y = LuaGetFloat(L, 2);
  MapManager* map = MapManager::getInstance();
  // A map without its basemap record has no height to flip y with.
  const stdBaseMapInfoDB* box = map->GetMapBoxSize(map->getMapCopyName(map->getCurMapId()));
  if (!box) return 0;
  LocalPlayer* player = RoleManager::getInstance()->getLocalPlayer();
  if (!player) return 0;
  // Script coordinates count y from the opposite edge of the map, so it is flipped with the map's
  // height: with h = 200, y = 30 becomes tile row 170. Fractions are cut after the subtraction, so
  // y = 30.4 gives 169.6 and then 169.
  const CCMapPoint tile(static_cast<int>(x), static_cast<int>(box->h - y));
  // The text is optional. lua_isstring also accepts a number, so a number arrives as its text and
  // anything else as an empty one.
  const std::string end = lua_isstring(L, 3) ? LuaGetString(L, 3) : "";
  player->runToPoint(map->getMapForTitle(tile), end);
  return 0;
}

int toLua_NET_RunToRoleID(lua_State* L) {
  RoleManager* roles = RoleManager::getInstance();
  Role* role = roles->findRole(LuaGetUInt(L, 1), false, true);
  LocalPlayer* player = roles->getLocalPlayer();
  if (!role || !player) return 0;
  // The goal is the place where the role stands at the moment of the call. For an NPC the run to
  // the point is requested first and the NPC's type is named after it, the same order as in
  // toLua_NET_RunToNPC.
  player->runToPoint(role->getPosition(), "");
  if (role->isNPC()) player->runToNPC(static_cast<int>(role->_typeID));
  return 0;
}

int toLua_NET_RunToNPC(lua_State* L) {
  MapManager* map = MapManager::getInstance();
  const auto& npcs = map->getNpcInfo();
  const MapManager::CreatureInfo* found = nullptr;
  // Asks for the actual type because lua_isnumber would also accept a string of digits: the number
  // 12 is an index, while the text "12" is a name.
  if (lua_type(L, 1) == LUA_TNUMBER) {
    const double n = lua_tonumber(L, 1);
    if (n >= 0 && n < static_cast<double>(npcs.size())) {
      auto it = npcs.begin();
      // Walks from the start, so the container needs no index access. The cast cuts fractions: 2.7
      // selects the third NPC.
      std::advance(it, static_cast<long>(n));
      found = &*it;
    }
  } else if (lua_type(L, 1) == LUA_TSTRING) {
    const RoleManager::CreatureInfo record =
        RoleManager::getInstance()->getCreatureInfo(GBKToUTF8(LuaGetString(L, 1)));
    // An empty record name would otherwise match an NPC that has no name. A creature the role
    // manager knows but this map doesn't hold leaves found null.
    if (!record.creatureName.empty())
      for (const MapManager::CreatureInfo& npc : npcs)
        if (npc.creatureName == record.creatureName) {
          // If several NPCs share the name, the first in the map's order wins, not the nearest.
          found = &npc;
          break;
        }
  }
  if (!found) return 0;
  const CCMapPoint tile(static_cast<int>(found->pos.x), static_cast<int>(found->pos.y));
  // A zero in either coordinate counts as no usable place. The test follows the cast, so a
  // position of 0.6 is also turned away.
  if (tile._X == 0 || tile._Y == 0) return 0;
  LocalPlayer* player = RoleManager::getInstance()->getLocalPlayer();
  if (!player) return 0;
  for (int state : kTravelBusyStates)
    if (player->isInRoleStateAny(state)) return 0;
  // Unlike in toLua_NET_RunToPoint, y isn't flipped: these positions come from the map's own NPC
  // data, not from a script.
  player->runToPoint(map->getMapForTitle(tile), "");
  player->runToNPC(found->typeID);
  return 0;
}

int toLua_NET_GetMapInfo(lua_State* L) {
  const std::string key = LuaGetString(L, 1);
  MapManager* map = MapManager::getInstance();
  if (key == "Name") {
    pushText(L, map->getMapName(map->getCurMapId()));
  } else if (key == "NPCNum") {
    lua_pushinteger(L, static_cast<lua_Integer>(map->getNpcInfo().size()));
  } else if (key == "NPCList") {
    lua_newtable(L);
    int n = 0;
    // The names come from the container toLua_NET_RunToNPC searches, but keys start at 1 here
    // while its number starts at 0: entry 1 of this list is NPC 0 there.
    for (const MapManager::CreatureInfo& npc : map->getNpcInfo())
      LUA_PUSH_N_STRGBK(L, ++n, npc.creatureName);
  } else {
    return 0;
  }
  return 1;
}

int toLua_UI_ShowSwitchMsg(lua_State* L) {
  ExternMgr::getInstance()->SetShowSwitchMsg(lua_toboolean(L, 1) != 0);
  return 0;
}

}  // namespace

// Binds the script names to the functions above. Several NET_ names, such as the map and fashion
// queries, just read local state and send nothing themselves.
void RegisterLuaNet() {
  LuaControl* lua = LuaControl::GetInstance();
  lua->RegFunc("NET_GetServerInfo", toLua_NET_GetServerInfo);
  lua->RegFunc("UI_LuaHttpConnection", toLua_UI_LuaHttpConnection);
  lua->RegFunc("SelectRole_GetCount", toLua_SelectRole_GetCount);
  lua->RegFunc("SelectRole_GetInfo", toLua_SelectRole_GetInfo);
  lua->RegFunc("SelectRole_Create", toLua_SelectRole_Create);
  lua->RegFunc("SelectRole_Del", toLua_SelectRole_Del);
  lua->RegFunc("SelectRole_GameStart", toLua_SelectRole_GameStart);
  lua->RegFunc("SelectRole_Back", toLua_SelectRole_Back);
  lua->RegFunc("SelectRole_RandomName", toLua_SelectRole_RandomName);
  lua->RegFunc("NET_SendBuyTitle", toLua_NET_SendBuyTitle);
  lua->RegFunc("NET_SendSetTitle", toLua_NET_SendSetTitle);
  lua->RegFunc("NET_SendStopTitle", toLua_NET_SendStopTitle);
  lua->RegFunc("NET_SendShowTitle", toLua_NET_SendShowTitle);
  lua->RegFunc("NET_BindTitleNetCB", toLua_NET_BindTitleNetCB);
  lua->RegFunc("NET_SetShowFashion", toLua_NET_SetShowFashion);
  lua->RegFunc("NET_SetShowFashionWeapon", toLua_NET_SetShowFashionWeapon);
  lua->RegFunc("NET_IsShowFashion", toLua_NET_IsShowFashion);
  lua->RegFunc("NET_IsShowFashionWeapon", toLua_NET_IsShowFashionWeapon);
  lua->RegFunc("NET_BindFashionCB", toLua_NET_BindFashionCB);
  lua->RegFunc("NET_RunToPoint", toLua_NET_RunToPoint);
  lua->RegFunc("NET_RunToRoleID", toLua_NET_RunToRoleID);
  lua->RegFunc("NET_RunToNPC", toLua_NET_RunToNPC);
  lua->RegFunc("NET_GetMapInfo", toLua_NET_GetMapInfo);
  lua->RegFunc("UI_ShowSwitchMsg", toLua_UI_ShowSwitchMsg);
}
