// The team, nearby-role and buff globals: the party's members and the
// questions waiting for an answer, the team requests, the players,
// monsters and NPCs in view, the teams on the map and the buff lists of
// teammates and roles in view. Every table getter pushes one table, of
// defaults when there is nothing to show.
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "GameLogic/TeamMgr.h"
#include "Role/ERoleAttribute.h"
#include "Role/Role.h"
#include "Role/RoleManager.h"
#include "Script/Bindings/Registrations.h"
#include "Script/Bindings/SocialArgs.h"
#include "Script/LuaControl.h"

using namespace bindings;

namespace {

// Answers script calls about the party, the roles in view, the teams on the map and their buffs by
// reading TeamMgr and RoleManager and pushing numbers, strings and tables. Nothing is kept here:
// each handler asks its manager afresh, so an index or count held by a script can be out of date
// by its next call. A getter of a single record pushes the same keys on a miss as on a hit. The
// action handlers pass their arguments on and return no values, and RegistLuaTeamData binds every
// handler to its script name.
TeamMgr* team() { return TeamMgr::getInstance(); }

// A role whose _guildID has this value gets an empty guild name, without a name look-up.
constexpr uint32_t kNoGuild = 0xFFFFFFFF;

// Online is a parameter and is not read from m, because the index getter pushes a fixed 1 while
// the id getter passes the record's flag. The new table stays on top of the stack for the caller
// to return.
void pushMember(lua_State* L, const tagTeammateData& m, int online) {
  lua_newtable(L);
  LUA_PUSH_S_NUMBER(L, "RoleID", m.uRoleID);
  LUA_PUSH_S_NUMBER(L, "ClassEx", m.eClassEx);
  LUA_PUSH_S_NUMBER(L, "Level", m.nLevel);
  LUA_PUSH_S_NUMBER(L, "Online", online);
  LUA_PUSH_S_NUMBER(L, "HP", m.nHP);
  LUA_PUSH_S_NUMBER(L, "MaxHp", m.nMaxHp);
  LUA_PUSH_S_NUMBER(L, "MP", m.nMP);
  LUA_PUSH_S_NUMBER(L, "MaxMp", m.nMaxMp);
  LUA_PUSH_S_STRGBK(L, "Name", m.strName);
  LUA_PUSH_S_NUMBER(L, "Sex", m.bySex);
  LUA_PUSH_S_NUMBER(L, "MapID", m.iMapID);
  LUA_PUSH_S_NUMBER(L, "PosX", static_cast<int64_t>(m.ptPlayerPos.x));
  LUA_PUSH_S_NUMBER(L, "PosY", static_cast<int64_t>(m.ptPlayerPos.y));
}

// The member getters' default: MaxHp and MaxMp 1, so that a bar divides
// safely, and Sex 1.
void pushDefaultMember(lua_State* L) {
  tagTeammateData none;
  none.nMaxHp = 1;
  none.nMaxMp = 1;
  none.bySex = 1;
  pushMember(L, none, 0);
}

void pushBuff(lua_State* L, int id, int64_t left, int64_t most, int64_t added) {
  lua_newtable(L);
  LUA_PUSH_S_NUMBER(L, "BuffID", id);
  LUA_PUSH_S_NUMBER(L, "LeftTime", left);
  LUA_PUSH_S_NUMBER(L, "MaxTime", most);
  LUA_PUSH_S_NUMBER(L, "AddTime", added);
}

void pushBuff(lua_State* L, const BufferData& b) {
  pushBuff(L, b.iBuffID, b.iLeftTime, b.iMaxTime, static_cast<int64_t>(b.tAddTime));
}

// The added time is the current time, so a script that subtracts it from now gets about 0 and not
// decades.
void pushDefaultBuff(lua_State* L) {
  pushBuff(L, 0, 0, 0, static_cast<int64_t>(std::time(nullptr)));
}

// Takes loose values and not a Role, so that a miss, where there is no role to read, fills the
// same keys.
void pushNearPlayer(lua_State* L, uint32_t id, int64_t klass, int level, const std::string& name,
                    int64_t sex, const std::string& guildName) {
  lua_newtable(L);
  LUA_PUSH_S_NUMBER(L, "RoleID", id);
  LUA_PUSH_S_NUMBER(L, "ClassEx", klass);
  LUA_PUSH_S_NUMBER(L, "Level", level);
  LUA_PUSH_S_STRGBK(L, "Name", name);
  LUA_PUSH_S_NUMBER(L, "Sex", sex);
  LUA_PUSH_S_STRGBK(L, "GuildName", guildName);
}

int cc_GetTeamMeberNum(lua_State* L) {
  lua_pushinteger(L, team()->get_teammate_num());
  return 1;
}

// Index from 1; "Online" is always 1 here.
int cc_GetTeamMeberByIdx(lua_State* L) {
  // With three members, index 3 reads members[2], while 0 and 4 give the default. The test for
  // less than 1 is needed: 0 would pass the size test and then wrap around when 1 is taken off.
  const int index = LuaGetInt(L, 1);
  const std::vector<tagTeammateData> members = team()->m_TeammatesInfo;
  if (index < 1 || static_cast<size_t>(index) > members.size()) {
    pushDefaultMember(L);
    return 1;
  }
  pushMember(L, members[static_cast<size_t>(index) - 1], 1);
  return 1;
}

int cc_GetTeamMemberByID(lua_State* L) {
  const uint32_t id = LuaGetUInt(L, 1);
  // The whole list is copied, so the loop walks a snapshot and not the manager's own vector.
  const std::vector<tagTeammateData> members = team()->m_TeammatesInfo;
  for (const tagTeammateData& m : members)
    if (m.uRoleID == id) {
      pushMember(L, m, m.b_online ? 1 : 0);
      return 1;
    }
  pushDefaultMember(L);
  return 1;
}

// Returns three values and no table: the asking role's id, its name and the request's type, or 0,
// an empty string and 0 when no question waits. It asks with false, like the first look of the two
// answer handlers; the call with true is left to them.
int cc_GetTeamAskData(lua_State* L) {
  const sCreateTeamData* ask = team()->GetTeamAskData(false);
  lua_pushinteger(L, ask ? ask->uRoleID : 0);
  pushGBK(L, ask ? ask->strName : std::string());
  lua_pushinteger(L, ask ? ask->iGreateType : 0);
  return 3;
}

int cc_JoinTeamAskResult(lua_State* L) {
  if (const sCreateTeamData* ask = team()->GetTeamAskData(false)) {
    // The id comes from the waiting question, not from the script, which passes only its answer.
    // It is copied out so that nothing reads the record once the manager has been called.
    const uint32_t asking = ask->uRoleID;
    team()->JoinToTeamInvite(asking, LuaGetInt(L, 1));
  }
  // Comes after the answer, which still needs the record's id, and runs even when no question was
  // found.
  team()->GetTeamAskData(true);
  return 0;
}

// Takes the same steps as cc_JoinTeamAskResult but answers through JoinToTeamApply. The question's
// type is not compared here, so the script has to choose the handler that fits the question it was
// shown.
int cc_ApplyJoinAskResult(lua_State* L) {
  if (const sCreateTeamData* ask = team()->GetTeamAskData(false)) {
    const uint32_t asking = ask->uRoleID;
    team()->JoinToTeamApply(asking, LuaGetInt(L, 1));
  }
  team()->GetTeamAskData(true);
  return 0;
}

int cc_TeamMakeTeammate(lua_State* L) {
  team()->MakeTeammate(LuaGetUInt(L, 1), LuaGetString(L, 2));
  return 0;
}

int cc_TeamGetLeaderID(lua_State* L) {
  lua_pushinteger(L, team()->m_TeamLeaderID);
  return 1;
}

int cc_TeamKickMember(lua_State* L) {
  team()->KickMember(LuaGetUInt(L, 1));
  return 0;
}

int cc_TeamSetForbidden(lua_State* L) {
  team()->SetForbiddenTeam(LuaGetFlag(L, 1));
  return 0;
}

// Pushes 1 or 0 and not a boolean. In Lua the number 0 counts as true, so a script must compare
// the result with 1.
int cc_TeamGetForbidden(lua_State* L) {
  lua_pushinteger(L, team()->IsForbiddenTeam() ? 1 : 0);
  return 1;
}

int cc_TeamLeave(lua_State*) {
  team()->LeaveTeam();
  return 0;
}

int cc_TeamSetShowCount(lua_State* L) {
  team()->SetShowCount(LuaGetInt(L, 1));
  return 0;
}

int cc_GetNearPlayerCount(lua_State* L) {
  lua_pushinteger(L, RoleManager::getInstance()->getNearPlayerCount());
  return 1;
}

// The entry's role is found again by the id the count saw: one that left
// view since, or whose object now serves another role, gives the default.
int cc_GetNearPlayerInfo(lua_State* L) {
  RoleManager* roles = RoleManager::getInstance();
  const uint32_t id = roles->getNearPlayerIdByIndex(LuaGetInt(L, 1));
  // Id 0 means that the index gave no entry, and skips the look-up.
  Role* role = id ? roles->findRoleOny(id) : nullptr;
  if (!role || role->_id != id || !role->IsPlayer()) {
    pushNearPlayer(L, 0, 0, 0, "", 1, "");
    return 1;
  }
  // The guild's name is asked for only when the role has a guild.
  const std::string guildName =
      role->_guildID != kNoGuild ? roles->getGuildName(id, role->_guildID) : std::string();
  pushNearPlayer(L, id, role->getAttribute(ERA_ROLETYPE), role->_level, nameOf(role->_name),
                 role->getAttribute(ERA_SEX), guildName);
  return 1;
}

// Pushes a plain array of ids, numbered from 1 in the order getNearRoleList gave them; with
// nothing in view the table is empty.
int cc_GetNearMonsterList(lua_State* L) {
  std::vector<RoleManager::NearData> list;
  RoleManager::getInstance()->getNearRoleList(list, LuaGetInt(L, 1), CT_MONSTER);
  lua_newtable(L);
  int i = 0;
  for (const RoleManager::NearData& near : list)
    LUA_PUSH_N_NUMBER(L, ++i, static_cast<int64_t>(near.id));
  return 1;
}

// Each element is a table with ID and Name, so a script reads list[1].ID here but list[1] in the
// monster list.
int cc_GetNearNPCList(lua_State* L) {
  std::vector<RoleManager::NearData> list;
  RoleManager::getInstance()->getNearRoleList(list, LuaGetInt(L, 1), CT_NPC);
  lua_newtable(L);
  int i = 0;
  for (const RoleManager::NearData& near : list) {
    LUA_PUSH_TABLE_N_BEGIN(L, ++i);
    LUA_PUSH_S_NUMBER(L, "ID", static_cast<int64_t>(near.id));
    LUA_PUSH_S_STRING(L, "Name", near.name);
    LUA_PUSH_TABLE_END(L);
  }
  return 1;
}

int cc_SetMovePosCallFunc(lua_State* L) {
  RoleManager::getInstance()->SetMovePosLuaFunc(LuaGetString(L, 1));
  return 0;
}

// A role without a buff list and one with an empty list both give 0.
int cc_GetRoleBuffNumWithId(lua_State* L) {
  const std::vector<BufferData>* buffs = team()->GetBuffData(LuaGetUInt(L, 1));
  lua_pushinteger(L, buffs ? static_cast<lua_Integer>(buffs->size()) : 0);
  return 1;
}

// Index from 0, unlike cc_GetTeamMeberByIdx: with two buffs, 0 and 1 are valid and 2 gives the
// default.
int cc_GetRoleBuffWithIdByIdx(lua_State* L) {
  const std::vector<BufferData>* buffs = team()->GetBuffData(LuaGetUInt(L, 1));
  const int index = LuaGetInt(L, 2);
  if (!buffs || index < 0 || static_cast<size_t>(index) >= buffs->size()) {
    pushDefaultBuff(L);
    return 1;
  }
  pushBuff(L, (*buffs)[static_cast<size_t>(index)]);
  return 1;
}

// Searches from the front, so the first entry wins if the same buff is listed twice.
int cc_GetRoleBuffWithIdByID(lua_State* L) {
  const std::vector<BufferData>* buffs = team()->GetBuffData(LuaGetUInt(L, 1));
  const int buffId = LuaGetInt(L, 2);
  if (buffs)
    for (const BufferData& b : *buffs)
      if (b.iBuffID == buffId) {
        pushBuff(L, b);
        return 1;
      }
  pushDefaultBuff(L);
  return 1;
}

// Returns nothing to the script, which reads the teams through cc_GetNearTeamCount and
// cc_GetNearTeamInfo.
int cc_UpdateNearTeamInfo(lua_State*) {
  team()->OnAskUpdateNearTeamInfo();
  return 0;
}

int cc_GetNearTeamCount(lua_State* L) {
  lua_pushinteger(L, team()->GetNearTeamCount());
  return 1;
}

int cc_GetNearTeamInfo(lua_State* L) {
  const tagMapTeamInfo* t = team()->GetNearTeamInfo(LuaGetInt(L, 1));
  lua_newtable(L);
  LUA_PUSH_S_NUMBER(L, "RoleID", t ? t->LeaderID : 0);
  LUA_PUSH_S_NUMBER(L, "Level", t ? t->nLevel : 0);
  LUA_PUSH_S_NUMBER(L, "ClassEx", t ? t->eClassEx : 0);
  LUA_PUSH_S_NUMBER(L, "MemberNum", t ? t->nTeamMemberNum : 0);
  // The packed record's field is copied out before it is read.
  WCHAR leader[32] = {};
  // The length copied is that of the local array, so the record's name field and this array must
  // keep the same size. Without a record the array stays zeroed and the name comes out empty.
  if (t) std::memcpy(leader, t->TeamLeaderName, sizeof leader);
  LUA_PUSH_S_STRGBK(L, "Name", nameOf(leader));
  return 1;
}

int cc_ApplyJoinToTeam(lua_State* L) {
  team()->ApplyJoinTeam(LuaGetUInt(L, 1));
  return 0;
}

}  // namespace

// Scripts find the handlers by these strings, so a changed spelling, even in the Meber names,
// breaks the scripts that use it. The handlers sit in an unnamed namespace, so a new one can be
// registered only from this file.
void RegistLuaTeamData() {
  LuaControl* lua = LuaControl::GetInstance();
  lua->RegFunc("UI_GetTeamMeberNum", cc_GetTeamMeberNum);
  lua->RegFunc("UI_GetTeamMeberByIdx", cc_GetTeamMeberByIdx);
  lua->RegFunc("UI_GetTeamMemberByID", cc_GetTeamMemberByID);
  lua->RegFunc("UI_GetTeamAskData", cc_GetTeamAskData);
  lua->RegFunc("UI_JoinTeamAskResult", cc_JoinTeamAskResult);
  lua->RegFunc("UI_ApplyJoinAskResult", cc_ApplyJoinAskResult);
  lua->RegFunc("UI_TeamMakeTeammate", cc_TeamMakeTeammate);
  lua->RegFunc("UI_TeamGetLeaderID", cc_TeamGetLeaderID);
  lua->RegFunc("UI_TeamKickMember", cc_TeamKickMember);
  lua->RegFunc("UI_TeamSetForbidden", cc_TeamSetForbidden);
  lua->RegFunc("UI_TeamGetForbidden", cc_TeamGetForbidden);
  lua->RegFunc("UI_TeamLeave", cc_TeamLeave);
  lua->RegFunc("UI_TeamSetShowCount", cc_TeamSetShowCount);
  lua->RegFunc("UI_GetNearPlayerCount", cc_GetNearPlayerCount);
  lua->RegFunc("UI_GetNearPlayerInfo", cc_GetNearPlayerInfo);
  lua->RegFunc("UI_GetNearMonsterList", cc_GetNearMonsterList);
  lua->RegFunc("UI_GetNearNPCList", cc_GetNearNPCList);
  lua->RegFunc("UI_SetMovePosCallFunc", cc_SetMovePosCallFunc);
  lua->RegFunc("UI_GetRoleBuffNumWithId", cc_GetRoleBuffNumWithId);
  lua->RegFunc("UI_GetRoleBuffWithIdByIdx", cc_GetRoleBuffWithIdByIdx);
  lua->RegFunc("UI_GetRoleBuffWithIdByID", cc_GetRoleBuffWithIdByID);
  lua->RegFunc("UI_UpdateNearTeamInfo", cc_UpdateNearTeamInfo);
  lua->RegFunc("UI_GetNearTeamCount", cc_GetNearTeamCount);
  lua->RegFunc("UI_GetNearTeamInfo", cc_GetNearTeamInfo);
  lua->RegFunc("UI_ApplyJoinToTeam", cc_ApplyJoinToTeam);
}
