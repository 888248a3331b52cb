// The player and role data globals: the local player's, any role's in
// view and the inspected player's values by key or as whole tables, the
// selected role, money and positions, the battle mode, automatic play and
// the style of floating combat numbers.
//
// Before the world there is no local player: the getters push their
// defaults and the setters that act on the player do nothing.
#include "Script/Bindings/DefineLuaDataPlayer.h"

#include <cstdio>
#include <string>

#include "Base/TextEncoding.h"
#include "Effect/EffectFontManager.h"
#include "GameLogic/AutoGameSetMgr.h"
#include "GameLogic/NameMgr2.h"
#include "GameLogic/PackageManager.h"
#include "GameLogic/RemoteRoleStateMgr.h"
#include "GameLogic/SkillManager.h"
#include "GameLogic/StringMgr.h"
#include "Map/MapManager.h"
#include "Role/LocalPlayer.h"
#include "Role/RoleManager.h"
#include "Script/Bindings/BindingArgs.h"
#include "Script/CppLua.h"
#include "Script/LuaDefine.h"
#include "ZrExtend/ZrLabel.h"

using namespace bindings;

namespace {

// Answers the scripts' questions about roles: the getters read their arguments by stack position,
// fetch from a manager singleton, push the results and return how many they pushed. The local
// player and the roles in view are Role objects looked up afresh in each call, while the inspected
// player's values come from RemoteRoleStateMgr. pushRoleInfo serves single keys for the first two;
// kAttrKeys drives the whole tables of the local and the inspected player, so those share their
// order and differ in source. No state is kept here between calls.
constexpr uint32_t kNoGuild = 0xFFFFFFFF;
// The StringMgr text shown when the inspected player has no guild name. pushRoleInfo does not use
// it: there a role without a guild gives an empty string.
constexpr int kNoGuildNameText = 10087;
constexpr int kFightRangeTile = 32;  // pixels per step of switch 54
// Modes run from 0 to 7; cc_LuaSetBattleMode drops anything outside.
constexpr int kBattleModes = 8;

RoleManager* roles() { return RoleManager::getInstance(); }
LocalPlayer* localPlayer() { return roles()->getLocalPlayer(); }
RemoteRoleStateMgr* inspected() { return RemoteRoleStateMgr::getInstance(); }

// Pushed with its length, so the bytes reach Lua as converted, without a search for a terminator.
// The role names and guild names of this file pass through here; cc_LuaGetLookRoleName and
// cc_LuaGetUserName push their strings unconverted.
void pushGBK(lua_State* L, const std::string& utf8) {
  const std::string gbk = UTF8ToGBK(utf8);
  lua_pushlstring(L, gbk.data(), gbk.size());
}

// The answer for an empty key, an absent role or an unknown key. It is one value, so a script that
// asked for a pair such as HP gets nil as the second.
int pushZero(lua_State* L) {
  lua_pushinteger(L, 0);
  return 1;
}

// May return null, for instance when a selected role has left; each caller tests the result before
// using it.
Role* roleInView(uint32_t id) { return roles()->findRole(id, false, true); }

// A role's value of the key table; the experience and the guild position
// are the local player's only.
int pushRoleInfo(lua_State* L, Role* role, const std::string& key, LocalPlayer* own) {
  // Returns the result count, so a key's line can push and leave the function in one statement.
  auto number = [&](double v) {
    lua_pushnumber(L, v);
    return 1;
  };
  // Attributes are widened to double, which holds whole numbers exactly up to 2^53.
  auto attribute = [&](int id) { return static_cast<double>(role->getAttribute(id)); };
  if (key == "Name") {
    pushGBK(L, role->getNameUtf8());
    return 1;
  }
  if (key == "Id") return number(role->_id);
  if (key == "RoleType") return number(role->getRoleType());
  if (key == "Level") return number(role->_level);
  if (key == "GuildId") return number(role->_guildID);
  if (key == "GuildName") {
    // The guild id is tested first, so the name lookup is not made for a role that has none.
    pushGBK(L, role->_guildID != kNoGuild ? roles()->getGuildName(role->_id, role->_guildID) : "");
    return 1;
  }
  if (key == "Sex") return number(attribute(10007));
  // Two results, current before maximum: attribute 9 then 8 here, 11 then 10 for MP. A role at 300
  // of 500 gives 300, 500.
  if (key == "HP") return pushNumbers(L, attribute(9), attribute(8));
  if (key == "MP") return pushNumbers(L, attribute(11), attribute(10));
  if (key == "Power") return number(attribute(10016));
  // Reads 10014, which the whole table gives under PK_MODE; that table's own BattleMode key reads
  // 10013.
  if (key == "BattleMode") return number(attribute(10014));
  // With `own` null the test fails and the key falls through to the single 0 at the end, as an
  // unknown key does.
  if (own && key == "Exp")
    return pushNumbers(L, static_cast<double>(own->_curLevelExp),
                       static_cast<double>(own->_curMaxExp));
  if (own && key == "GuildPos") return number(own->_guildPos);
  return pushZero(L);
}

// Where a value of the attribute tables comes from.
enum Source { kAttr, kLevelExp, kMaxExp, kAttackSpeed, kZero, kSex, kPk, kFight, kCharm, kHonour };

// One row describes a key in both tables. The names differ in one row only, PK_MODE against
// BATTLEMODE, and the sources are chosen separately because the inspected player lacks many of the
// values; those rows use kZero, so the key still exists and reads 0.
struct AttrKey {
  const char* own;    // the own table's key
  const char* other;  // the inspected player's key
  Source ownSource;
  // Read only when ownSource is kAttr; rows with another source put 0 here.
  int ownId;
  Source otherSource;
  // Read only when otherSource is kAttr, as the key into _roleData.
  int otherId;
};

// The 43 keys both tables have, in the order they are pushed.
const AttrKey kAttrKeys[] = {
    {"CurLevelExp", "CurLevelExp", kLevelExp, 0, kZero, 0},
    {"MaxLevelExp", "MaxLevelExp", kMaxExp, 0, kZero, 0},
    {"Sex", "Sex", kAttr, 10007, kSex, 0},
    {"PK_MODE", "BATTLEMODE", kAttr, 10014, kZero, 0},
    {"Dead", "Dead", kAttr, 10008, kZero, 0},
    {"Stall", "Stall", kAttr, 10011, kZero, 0},
    {"ShuangXiu", "ShuangXiu", kAttr, 10010, kZero, 0},
    {"RideState", "RideState", kAttr, 10005, kZero, 0},
    {"Exchange", "Exchange", kAttr, 10012, kZero, 0},
    {"HP", "HP", kAttr, 9, kAttr, 9},
    {"MP", "MP", kAttr, 11, kAttr, 11},
    {"Speed", "Speed", kAttackSpeed, 0, kZero, 0},
    {"MaxHP", "MaxHP", kAttr, 8, kAttr, 8},
    {"MaxMP", "MaxMP", kAttr, 10, kAttr, 10},
    {"Hitrate", "Hitrate", kAttr, 16, kAttr, 16},
    {"Dodge", "Dodge", kAttr, 17, kAttr, 17},
    {"CritRate", "CritRate", kAttr, 19, kAttr, 19},
    {"UnCritRate", "UnCritRate", kAttr, 21, kAttr, 21},
    {"ExAttackMin", "ExAttackMin", kAttr, 33, kAttr, 33},
    {"ExAttackMax", "ExAttackMax", kAttr, 34, kAttr, 34},
    {"InAttackMin", "InAttackMin", kAttr, 35, kAttr, 35},
    {"InAttackMax", "InAttackMax", kAttr, 36, kAttr, 36},
    {"ArAttackMin", "ArAttackMin", kAttr, 37, kAttr, 37},
    {"ArAttackMax", "ArAttackMax", kAttr, 38, kAttr, 38},
    {"ExMinDefense", "ExMinDefense", kAttr, 12, kAttr, 12},
    {"ExMaxDefense", "ExMaxDefense", kAttr, 13, kAttr, 13},
    {"InMinDefense", "InMinDefense", kAttr, 14, kAttr, 14},
    {"InMaxDefense", "InMaxDefense", kAttr, 15, kAttr, 15},
    {"Luck", "Luck", kAttr, 61, kAttr, 61},
    {"PaValue", "PaValue", kAttr, 10000, kPk, 0},
    {"Knowledge", "Knowledge", kAttr, 73, kZero, 0},
    {"Jinengdian", "Jinengdian", kAttr, 7, kZero, 0},
    {"BattlePoint", "BattlePoint", kAttr, 10016, kFight, 0},
    {"MeiliPoint", "MeiliPoint", kAttr, 10017, kCharm, 0},
    {"RongYuPoint", "RongYuPoint", kAttr, 10018, kHonour, 0},
    {"WalkSpeed", "WalkSpeed", kAttr, 10020, kZero, 0},
    {"RunSpeed", "RunSpeed", kAttr, 10021, kZero, 0},
    {"RideSpeed", "RideSpeed", kAttr, 10015, kZero, 0},
    {"RideRunSpeed", "RideRunSpeed", kAttr, 10022, kZero, 0},
    {"BattleMode", "BattleMode", kAttr, 10013, kZero, 0},
    {"WeiWang", "WeiWang", kAttr, 71, kAttr, 71},
    {"AttactSpeed", "AttactSpeed", kAttr, 30, kZero, 0},
    {"Hair", "Hair", kAttr, 10019, kZero, 0},
};

// The own table's further keys, each an attribute's name without its E.
const struct {
  const char* key;
  // The ids cover 78 to 122 without a gap, 45 keys in all. The inspected player's table does not
  // have them.
  int id;
} kOwnRaKeys[] = {
    {"RA_PA_Reflect_Pct", 80},
    {"RA_PA_Reflect", 79},
    {"RA_MagicDodge", 78},
    {"RA_Loading", 84},
    {"RA_PA_Immunity", 83},
    {"RA_PA_Reduce_Pct", 82},
    {"RA_PA_Reduce", 81},
    {"RA_Attack_Magic", 88},
    {"RA_Magic_Immunity", 87},
    {"RA_Brawn", 86},
    {"RA_Equip_Loading", 85},
    {"RA_Magic_Reduce_Pct", 94},
    {"RA_Magic_Reduce", 93},
    {"RA_Magic_Reflect_Pct", 92},
    {"RA_Magic_Reflect", 91},
    {"RA_Attack_Magic_Pct_Max", 90},
    {"RA_Attack_Magic_Pct", 89},
    {"RA_Ignore_Magic_Pct", 98},
    {"RA_Ignore_Magic", 97},
    {"RA_Ignore_Pct", 96},
    {"RA_Ignore", 95},
    {"RA_MaxHP_Pct", 101},
    {"RA_PK_Anti_Force_Drop", 100},
    {"RA_PK_Force_Drop", 99},
    {"RA_ExDefense_Pct", 104},
    {"RA_ExAttack_Pct", 103},
    {"RA_MaxMP_Pct", 102},
    {"RA_InAttackMax_Pct", 113},
    {"RA_InAttackMin_Pct", 112},
    {"RA_ExAttackMax_Pct", 111},
    {"RA_ExAttackMin_Pct", 110},
    {"RA_Speed_Y_Pct", 109},
    {"RA_Speed_XZ_Pct", 108},
    {"RA_HitRate_Pct", 107},
    {"RA_InDefense_Pct", 106},
    {"RA_InAttack_Pct", 105},
    {"RA_ExDamage_Other_Pct", 122},
    {"RA_ExDamage_Other", 121},
    {"RA_ExDamage_Attack_Pct", 120},
    {"RA_ExDamage_Attack", 119},
    {"RA_ExDamage_Absorb_Pct", 118},
    {"RA_ExDamage_Pct", 117},
    {"RA_Dodge_Pct", 116},
    {"RA_ArmorIn_Pct", 115},
    {"RA_ArmorEx_Pct", 114},
};

// Returns 64 bits so that experience and attributes share one type. Sources meant for the
// inspected player alone, such as kPk, end in the default and give 0.
int64_t ownValue(LocalPlayer* own, const AttrKey& k) {
  switch (k.ownSource) {
    case kLevelExp:
      return own->_curLevelExp;
    case kMaxExp:
      return own->_curMaxExp;
    case kAttackSpeed:
      // The key Speed takes this value from the player object, while AttactSpeed reads attribute
      // 30 directly.
      return own->getRoleAttSpeed();
    case kAttr:
      return own->getAttribute(k.ownId);
    default:
      return 0;
  }
}

// A missing attribute of the inspected player is entered with 0.
int64_t otherValue(const AttrKey& k) {
  RemoteRoleStateMgr* other = inspected();
  switch (k.otherSource) {
    case kAttr:
      // operator[] adds the absent id, so a later cc_LuaGetOtherPlayerOneAttr finds a stored 0,
      // the same answer it gives for an id that is not there.
      return other->m_RemoteRole_Tag._roleData[k.otherId];
    case kSex:
      return other->getSex();
    case kPk:
      return other->getPKValue();
    case kFight:
      return other->getFightLi();
    case kCharm:
      return static_cast<int64_t>(other->getMeiLi());
    case kHonour:
      return other->getRongyu();
    default:
      return 0;
  }
}

// The tile, with its row counted from the map's bottom when flipped.
int pushTile(lua_State* L, const Role* role, bool flip) {
  // A missing role reads as tile 0, 0, so scripts get two numbers in either case.
  if (!role) return pushInts(L, 0, 0);
  const CCMapPoint tile = role->getMapTitlePoint();
  int y = tile._Y;
  // On a map 200 tiles high, row 30 becomes 200 - 30 = 170. The column is not changed.
  if (flip) {
    MapManager* map = MapManager::peekInstance();
    y = (map ? map->getMapTitleSize()._Y : 0) - y;
  }
  return pushInts(L, tile._X, y);
}

}  // namespace

int cc_LuaGetSelfPlayerInfo(lua_State* L) {
  const std::string key = LuaGetString(L, 1);
  LocalPlayer* own = localPlayer();
  if (key.empty() || !own) return pushZero(L);
  // Passing the player twice is what opens the Exp and GuildPos keys.
  return pushRoleInfo(L, own, key, own);
}

int cc_LuaGetPlayerInfoByID(lua_State* L) {
  const std::string key = LuaGetString(L, 1);
  Role* role = roleInView(LuaGetUInt(L, 2));
  if (key.empty() || !role) return pushZero(L);
  // The null keeps Exp and GuildPos closed, even when the id is the local player's own.
  return pushRoleInfo(L, role, key, nullptr);
}

int cc_LuaGetOtherPlayerInfo(lua_State* L) {
  const std::string key = LuaGetString(L, 1);
  RemoteRoleStateMgr* other = inspected();
  auto number = [&](double v) {
    lua_pushnumber(L, v);
    return 1;
  };
  if (key.empty()) return pushZero(L);
  if (key == "ClassType") return number(other->getClassType());
  if (key == "Sex") return number(other->getSex());
  if (key == "Power") return number(static_cast<double>(other->getFightLi()));
  if (key == "MeiLi") return number(static_cast<double>(other->getMeiLi()));
  if (key == "RongYu") return number(static_cast<double>(other->getRongyu()));
  if (key == "PK") return number(other->getPKValue());
  if (key == "ID") return number(static_cast<double>(other->GetRoleID()));
  if (key == "Level") return number(other->m_RemoteRole_Tag.level);
  if (key == "GuildId") return number(static_cast<double>(other->getGuildID()));
  if (key == "GuildName") {
    pushGBK(L, other->m_GuildName.empty() ? StringMgr::getInstance()->getString(kNoGuildNameText)
                                          : other->m_GuildName);
    return 1;
  }
  // An unknown key pushes nothing here, unlike pushRoleInfo, where it gives 0.
  return 0;
}

int cc_LuaGetSelfPlayerAttr(lua_State* L) {
  LocalPlayer* own = localPlayer();
  if (!own) {
    lua_newtable(L);
    return 1;
  }
  // Room for 43 shared keys and 45 RA_ keys. The figure only sizes the table in advance; Lua grows
  // it if rows are added.
  lua_createtable(L, 0, 88);
  for (const AttrKey& k : kAttrKeys) LUA_PUSH_S_NUMBER(L, k.own, ownValue(own, k));
  for (const auto& ra : kOwnRaKeys) LUA_PUSH_S_NUMBER(L, ra.key, own->getAttribute(ra.id));
  return 1;
}

int cc_LuaGetOtherPlayerAttr(lua_State* L) {
  lua_createtable(L, 0, 43);
  for (const AttrKey& k : kAttrKeys) LUA_PUSH_S_NUMBER(L, k.other, otherValue(k));
  return 1;
}

int cc_LuaGetSelfPlayerOneAttr(lua_State* L) {
  LocalPlayer* own = localPlayer();
  // The value is narrowed to 32 bits before it is pushed.
  lua_pushinteger(L, own ? static_cast<int32_t>(own->getAttribute(LuaGetInt(L, 1))) : 0);
  return 1;
}

int cc_LuaGetOtherPlayerOneAttr(lua_State* L) {
  const int id = LuaGetInt(L, 1);
  // With a second argument the attribute is that of the role in view with this id; without one, or
  // with nil, it is the inspected player's.
  if (!lua_isnoneornil(L, 2)) {
    Role* role = roleInView(LuaGetUInt(L, 2));
    lua_pushnumber(L, role ? static_cast<double>(role->getAttribute(id)) : 0);
    return 1;
  }
  const auto& data = inspected()->m_RemoteRole_Tag._roleData;
  // find leaves the data as it was, where operator[] would add an entry for each id asked.
  const auto found = data.find(id);
  lua_pushnumber(L, found == data.end() ? 0 : static_cast<double>(found->second));
  return 1;
}

// The changes since the server's last whole update, by attribute id.
int cc_LuaGetSelfChangeAttr(lua_State* L) {
  lua_newtable(L);
  LocalPlayer* own = localPlayer();
  if (!own) return 1;
  int index = 0;
  // Ids from 10000 up, such as 10016, are not reported.
  for (int id = 0; id < 10000; ++id) {
    const int64_t change = own->ChangeArributeData.peek(id);
    // Unchanged ids take no index, so the list has no holes and works with ipairs. Changes of 5 on
    // id 9 and -3 on id 12 give {Type=9, Val=5}, {Type=12, Val=-3}.
    if (change == 0) continue;
    lua_createtable(L, 0, 2);
    LUA_PUSH_S_NUMBER(L, "Type", id);
    LUA_PUSH_S_NUMBER(L, "Val", change);
    // Stores the entry in the list below it and pops it, leaving the list on top for the next
    // round and for the return.
    lua_rawseti(L, -2, ++index);
  }
  return 1;
}

int cc_LuaGetSelfCoinInfo(lua_State* L) {
  // Money belongs to the package manager, so this needs no local player.
  const PackageManager* money = PackageManager::getInstance();
  lua_createtable(L, 0, 4);
  LUA_PUSH_S_NUMBER(L, "YuanBao", money->_yuanBao);
  LUA_PUSH_S_NUMBER(L, "JinBi", money->_jinBi);
  LUA_PUSH_S_NUMBER(L, "BYuanBao", money->_bangDingYuanBao);
  LUA_PUSH_S_NUMBER(L, "BJinBi", money->_BangjinBi);
  return 1;
}

int cc_LuaGetLocalPlayerPos(lua_State* L) {
  return pushTile(L, localPlayer(), LuaGetInt(L, 1) != 0);
}

int cc_LuaGetRoleIDPos(lua_State* L) {
  return pushTile(L, roles()->findRoleOny(LuaGetUInt(L, 1)), LuaGetInt(L, 2) != 0);
}

int cc_LuaGetSelectRoleInfo(lua_State* L) {
  LuaReserve(L, 7, "UI_GetSelectRoleInfo");
  const uint32_t selected = roles()->getSelectedRole();
  // Seven results in fixed order: id, kind, head picture, level, GBK name, colour text, sub-kind.
  // The id is pushed before the lookup, so a selected role that is out of view still gives its id,
  // followed by empty values.
  lua_pushnumber(L, selected);
  Role* role = selected ? roleInView(selected) : nullptr;
  if (!role) {
    lua_pushinteger(L, 0);
    lua_pushstring(L, "");
    lua_pushinteger(L, 0);
    lua_pushstring(L, "");
    lua_pushstring(L, "");
    lua_pushinteger(L, 0);
    return 7;
  }
  int kind = 0;
  int subKind = 0;
  std::string head;
  switch (role->_creatureType) {
    case CT_PLAYER:
      kind = 1;
      subKind = 2;
      head = role->getHeadFrameName();
      break;
    case CT_NPC:
      kind = 1;
      subKind = 1;
      head = role->getHeadFrameName();
      break;
    case CT_MONSTER: {
      const RoleManager::CreatureInfo info = roles()->getCreatureInfo(role->_typeID);
      head = info.strFace;
      // Kind 2 is a monster whose boss value is above 0, kind 3 any other monster. Its sub-kind
      // stays 0; players and NPCs share kind 1 and are told apart by sub-kind 2 and 1.
      kind = info.boss <= 0 ? 3 : 2;
      break;
    }
    default:
      break;
  }
  const engine::Color3B colour = role->getNameColor();
  // The longest colour, (255,255,255), needs 14 bytes with its terminator.
  char colourText[32];
  std::snprintf(colourText, sizeof colourText, "(%d,%d,%d)", colour.r, colour.g, colour.b);
  lua_pushinteger(L, kind);
  lua_pushlstring(L, head.data(), head.size());
  lua_pushinteger(L, role->_level);
  pushGBK(L, role->getNameUtf8());
  lua_pushstring(L, colourText);
  lua_pushinteger(L, subKind);
  return 7;
}

// An NPC has no bar to fill: it reads full.
int cc_LuaGetSelectRoleHP(lua_State* L) {
  const uint32_t selected = roles()->getSelectedRole();
  Role* role = selected ? roleInView(selected) : nullptr;
  // No selection, or a role no longer in view, also reads as full.
  if (!role || role->_creatureType == CT_NPC) return pushNumbers(L, 100, 100);
  return pushNumbers(L, static_cast<double>(role->getAttribute(9)),
                     static_cast<double>(role->getAttribute(8)));
}

int cc_LuaSetSelectRoleCB(lua_State* L) {
  roles()->setLuaSelRoleCB(LuaGetString(L, 1));
  roles()->setLuaSelRoleHPChangCB(LuaGetString(L, 2));
  roles()->setLuaSelRoleBuffCB(LuaGetString(L, 3));
  return 0;
}

int cc_LuaLookRoleAllInfo(lua_State* L) {
  // Goes to the manager that the inspected player's getters read, so what they return depends on
  // the role asked for here.
  inspected()->RefreshRemoteRoleAllInfo(LuaGetUInt(L, 1), LuaGetString(L, 2));
  return 0;
}

int cc_LuaGetLookRoleName(lua_State* L) {
  const std::string name = inspected()->GetRoleName();
  lua_pushlstring(L, name.data(), name.size());
  return 1;
}

// The cache's UTF-8, as it holds it; asked for when it is not there.
int cc_LuaGetUserName(lua_State* L) {
  std::string name;
  // Cleared on failure, so the script gets an empty string whatever the query left in `name`.
  if (!NameMgr2::getInstance()->queryName(LuaGetUInt(L, 1), name)) name.clear();
  lua_pushlstring(L, name.data(), name.size());
  return 1;
}

int cc_LuaGetPlayerName(lua_State* L) {
  // Without a text widget as first argument nothing is searched. The name goes to the label rather
  // than back to the script, hence no result.
  ZrLabel* label = widgetArg<ZrLabel>(L, 1, NT_Text);
  if (!label) return 0;
  // The order changes on the way: the script passes label, role id and two names, and the fourth
  // argument goes first.
  CppLua::getInstance()->SearchPlayerName(nameArg(L, 4), label, LuaGetUInt(L, 2), nameArg(L, 3));
  return 0;
}

int cc_LuaSetBattleMode(lua_State* L) {
  const int mode = LuaGetInt(L, 1);
  if (mode >= 0 && mode < kBattleModes) roles()->SetBattleMode(mode);
  return 0;
}

int cc_LuaBingBattleModeCB(lua_State* L) {
  roles()->BingLuaBattleModeCallFunc(LuaGetString(L, 1));
  return 0;
}

int cc_LuaGetAutoPlayState(lua_State* L) {
  // A number rather than a boolean: in Lua 0 counts as true, so scripts must compare it with 1 or
  // 0.
  lua_pushinteger(L, SkillManager::getInstance()->getHangUp() ? 1 : 0);
  return 1;
}

// Hang-up around where the player stands, within the fight range.
int cc_LuaSetAutoPlayState(lua_State* L) {
  LocalPlayer* own = localPlayer();
  // Without a player there is no position to pass, so the call neither starts nor stops hang-up.
  if (!own) return 0;
  // A setting of 10 gives a range of 10 * 32 = 320 pixels.
  const int range = AutoGameSetMgr::getInstance()->GetAutoGameFunEvent(EAutoGame_AutoFightRange) *
                    kFightRangeTile;
  SkillManager::getInstance()->setHangUp(LuaGetInt(L, 1) != 0, 0, own->getPosition(), range);
  return 0;
}

int cc_LuaSetCustomHPChange(lua_State* L) {
  // Held in a local so that the pointer from c_str() stays valid throughout the call.
  const std::string picture = LuaGetString(L, 2);
  EffectFontManager::getInstance()->SetCustomHPChange(
      static_cast<int16_t>(LuaGetInt(L, 1)), picture.c_str(), static_cast<float>(LuaGetInt(L, 3)),
      engine::Vec2(static_cast<float>(LuaGetInt(L, 4)), static_cast<float>(LuaGetInt(L, 5))),
      engine::Vec2(static_cast<float>(LuaGetInt(L, 6)), static_cast<float>(LuaGetInt(L, 7))));
  return 0;
}

int cc_LuaSetCustomHPWord(lua_State* L) {
  EffectFontManager* fonts = EffectFontManager::getInstance();
  fonts->SetCritWord(static_cast<int16_t>(LuaGetInt(L, 1)));
  fonts->SetMissWord(static_cast<int16_t>(LuaGetInt(L, 2)));
  return 0;
}
