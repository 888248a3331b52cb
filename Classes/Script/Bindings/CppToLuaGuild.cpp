// The guild globals: the script's event function, the guild manager's
// requests, the four requests built here (war, alliance, the answer to an
// alliance, the position names) and the getters of the guild list, the
// own guild, its members, applicants, invitations, talk log and
// alliances. All guild state lives in the guild manager. Texts the scripts
// pass on are the edit boxes' UTF-8; indexes start at 0; a getter that
// finds nothing pushes no value.
#include <cstring>
#include <string>

#include "Base/message_id.h"
#include "Base/utf_text.h"
#include "Proto/GuildMsg.h"
#include "Role/RoleManager.h"
#include "Script/Bindings/Registrations.h"
#include "Script/Bindings/SocialArgs.h"
#include "Script/LuaControl.h"
#include "Social/GuildMgr.h"
#include "Socket/c_tcp_client.h"
#include "ZrExtend/PlayerText.h"

using namespace bindings;

namespace {

// The getters fetch the manager through this accessor on each call and cache nothing here, so a
// script sees whatever the manager holds at that moment. A request function returns nothing to the
// script; what came of it has to be read later through the getters.
GuildMgr* guild() { return GuildMgr::getInstance(); }

// The longest position name in bytes: what fits the slot's 12 units.
constexpr size_t kPosNameBytes = kGuildPosNameUnits * sizeof(WCHAR);

// Takes the message by reference to its s_net_cmd part. Taken by value, it would be cut down to
// that part and lose the fields the concrete request adds.
void sendCritical(const s_net_cmd& msg) {
  c_tcp_client::getSingleton().send_net_cmd(&msg, NP_CRITICAL, false);
}

// Leaves one finished table on top of the stack, so the lookups by id and by index can both return
// 1 right after it. The keys are what scripts read and don't all match the fields: contribution
// goes out as "contribute". Renaming a field must leave its key alone.
void pushMember(lua_State* L, const GuildMemberInfo& m) {
  lua_newtable(L);
  LUA_PUSH_S_NUMBER(L, "roleId", m.roleId);
  LUA_PUSH_S_STRGBK(L, "name", m.name);
  LUA_PUSH_S_NUMBER(L, "position", m.position);
  LUA_PUSH_S_NUMBER(L, "roleType", m.roleType);
  LUA_PUSH_S_NUMBER(L, "level", m.level);
  LUA_PUSH_S_NUMBER(L, "ranking", m.ranking);
  LUA_PUSH_S_NUMBER(L, "contribute", m.contribution);
  LUA_PUSH_S_NUMBER(L, "sex", m.sex);
  LUA_PUSH_S_BOOLEAN(L, "onLine", m.onLine);
}

// Same contract as pushMember: one table is left on top for the caller to return. Some keys differ
// from their source: "symbol" carries the announcement, "needLevel" the conditionLevel and
// "cur_num" the memberCount.
void pushGuild(lua_State* L, const GuildInfo& g) {
  lua_newtable(L);
  LUA_PUSH_S_NUMBER(L, "id", g.id);
  LUA_PUSH_S_STRGBK(L, "name", g.name);
  LUA_PUSH_S_STRGBK(L, "symbol", g.announcement);
  LUA_PUSH_S_STRGBK(L, "leaderName", g.leaderName);
  LUA_PUSH_S_NUMBER(L, "level", g.level);
  LUA_PUSH_S_NUMBER(L, "needLevel", g.conditionLevel);
  LUA_PUSH_S_NUMBER(L, "topten", g.topten);
  LUA_PUSH_S_NUMBER(L, "cur_num", g.memberCount);
  LUA_PUSH_S_NUMBER(L, "max_num", g.maxMemberCount);
  // This flag and the next go out as the numbers 1 and 0, not as booleans. Lua treats 0 as true,
  // so a script has to compare with 1 instead of testing the value itself. "bApply" is 1 when the
  // guild refuses applications.
  LUA_PUSH_S_NUMBER(L, "bState", g.isStateAskFor ? 1 : 0);
  LUA_PUSH_S_NUMBER(L, "bApply", g.bRefuseApply ? 1 : 0);
  LUA_PUSH_S_BOOLEAN(L, "onLine", g.onLine);
}

// The requests the guild manager makes.

int cc_GuildBindNetCB(lua_State* L) {
  // The callback is given as the name of a script function in text form, not as a Lua function
  // value.
  guild()->SetLuaCallFunc(LuaGetString(L, 1));
  return 0;
}

int cc_GuildReqGuildList(lua_State* L) {
  // Demands a real boolean: nil, a missing argument and even the number 1 all give false, and just
  // a literal true gives true. Without the type test, lua_toboolean would take 1, 0 or a string as
  // true.
  guild()->sendAllGuildRequest(lua_isboolean(L, 1) && lua_toboolean(L, 1));
  return 0;
}

int cc_GuildReqMemberList(lua_State*) {
  guild()->sendLocalGuildMember();
  return 0;
}

int cc_GuildReqCreate(lua_State* L) {
  // A missing or nil second argument becomes the serial -1, which keeps 0 distinct from "not
  // given". The test comes first, so int64Arg sees just a value the script really passed.
  const int64_t serial = lua_isnoneornil(L, 2) ? -1 : int64Arg(L, 2);
  guild()->sendCreateGuild(LuaGetString(L, 1), serial);
  return 0;
}

int cc_GuildReqJoin(lua_State* L) {
  guild()->sendJoinGuild(LuaGetUInt(L, 1));
  return 0;
}

int cc_GuildReqCancelJoin(lua_State*) {
  guild()->sendCancelGuild();
  return 0;
}

int cc_GuildReqSymbol(lua_State* L) {
  guild()->sendGuildSymbol(LuaGetUInt(L, 1));
  return 0;
}

int cc_GuildReqJoinList(lua_State*) {
  guild()->sendWantJoinList();
  return 0;
}

int cc_GuildReqAgreeJoin(lua_State* L) {
  guild()->sendSomebodyJoin(LuaGetUInt(L, 1));
  return 0;
}

int cc_GuildReqRefuseJoin(lua_State* L) {
  guild()->sendSomebodyRefuse(LuaGetUInt(L, 1));
  return 0;
}

int cc_GuildReqReplyInvate(lua_State* L) {
  const uint32_t id = LuaGetUInt(L, 1);
  // One global serves both answers to an invitation. The second argument is read as a Lua truth
  // value, so 0 counts as acceptance and a script has to pass false to refuse.
  if (LuaGetTruth(L, 2))
    guild()->ApplyToJoinGuild(id);
  else
    guild()->RefuseToJoinGuild(id);
  return 0;
}

int cc_GuildReqRefuseAllInvate(lua_State*) {
  guild()->RefuseToJoinGuildALL();
  return 0;
}

int cc_GuildReqFire(lua_State* L) {
  guild()->sendGuildFire(LuaGetUInt(L, 1));
  return 0;
}

int cc_GuildReqLeave(lua_State*) {
  guild()->sendLeaveGuild();
  return 0;
}

int cc_GuildReqNotice(lua_State*) {
  guild()->sendLocalGuildTenet();
  return 0;
}

int cc_GuildReqModifyNotice(lua_State* L) {
  guild()->sendModifyGuild(LuaGetString(L, 1));
  return 0;
}

int cc_GuildReqModifySymbol(lua_State* L) {
  guild()->sendGuildBring(LuaGetString(L, 1));
  return 0;
}

int cc_GuildReqModifyLevel(lua_State* L) {
  guild()->sendModifyLevel(LuaGetInt(L, 1));
  return 0;
}

int cc_GuildReqUpgrade(lua_State*) {
  guild()->sendUpgradeGuild();
  return 0;
}

int cc_GuildReqModifyPos(lua_State* L) {
  guild()->sendGuildAppoint(LuaGetUInt(L, 1), LuaGetInt(L, 2));
  return 0;
}

int cc_GuildReqDestroy(lua_State*) {
  guild()->sendDestroyGuild();
  return 0;
}

int cc_GuildReqModifyApply(lua_State*) {
  // Takes no argument, so a script can't say here which setting it wants; it can read the current
  // one as "bApply" from cc_GuildSelfInfo.
  guild()->sendForbiddenApplyState();
  return 0;
}

int cc_GuildReqChangeLeader(lua_State* L) {
  guild()->confirmTrunover(LuaGetUInt(L, 1));
  return 0;
}

int cc_GuildReqInvateWithName(lua_State* L) {
  guild()->InvatePlayerJoinGuildWithName(LuaGetString(L, 1));
  return 0;
}

int cc_GuildReqInvateWithID(lua_State* L) {
  guild()->InvatePlayerJoinGuildWithID(LuaGetUInt(L, 1));
  return 0;
}

// The requests built here, sent unchecked: the server judges them.

template <class Request>
void sendPact(lua_State* L, const char* name) {
  // War and alliance requests share these four field names, so one template fills either. The type
  // and the name handed to net_cmd_of must belong to the same message, which is why both callers
  // spell it twice. Script arguments come in the order target guild, payType, count, dur.
  auto msg = net_cmd_of<Request>(name);
  msg.targetGuildID = LuaGetUInt(L, 1);
  msg.payType = LuaGetUInt(L, 2);
  // This field and dur are read with int64Arg, as the item serial in cc_GuildReqCreate is, while
  // the guild id and payType use the unsigned reader.
  msg.count = int64Arg(L, 3);
  msg.dur = int64Arg(L, 4);
  sendCritical(msg);
}

int cc_GuildReqWar(lua_State* L) {
  sendPact<NET_SIC_Request_War>(L, "NET_SIC_Request_War");
  return 0;
}

int cc_GuildReqAllia(lua_State* L) {
  sendPact<NET_SIC_Request_Allia>(L, "NET_SIC_Request_Allia");
  return 0;
}

int cc_GuildReqAgreeAllia(lua_State* L) {
  auto msg = net_cmd_of<NET_SIC_Agree_Allia>("NET_SIC_Agree_Allia");
  msg.targetGuildID = LuaGetUInt(L, 1);
  // The answer goes into the message as the integer the script passed, not as a truth value as in
  // cc_GuildReqReplyInvate, so scripts have to pass a number here.
  msg.IsAgree = LuaGetInt(L, 2);
  sendCritical(msg);
  return 0;
}

// Names up to the first nil, each into its slot of 12 units; a name too
// long for its slot leaves it empty. A full slot has no terminator.
int cc_GuildReqChangeName(lua_State* L) {
  auto msg = net_cmd_of<NET_SIC_guild_position_name_change>("NET_SIC_guild_position_name_change");
  // The counter follows Lua's argument numbers, which start at 1, while the slots start at 0:
  // argument 3 fills szPosName[2]. Arguments beyond kGuildPositions are not looked at.
  for (int i = 1; i <= kGuildPositions; ++i) {
    // The first gap ends the reading, so a nil can't be used to skip one position: called with
    // "A", nil, "C", just slot 0 is filled and "C" is never read.
    if (lua_isnoneornil(L, i)) break;
    const std::string name = LuaGetString(L, i);
    // The limit is compared with the UTF-8 length, before conversion. With two-byte units it is 12
    // * 2 = 24 bytes, so eight Chinese characters of three bytes each just pass and nine, at 27
    // bytes, do not. The loop goes on after a name that is too long, so the names behind it still
    // reach their own slots.
    if (name.size() > kPosNameBytes) continue;
    WCHAR units[kGuildPosNameUnits] = {};  // the packed slot is written by a copy
    // The size is given in bytes, not in units. The buffer starts zeroed and is then copied whole,
    // so the units behind a short name are zero in the message.
    Utf8ToUtf16(name.c_str(), units, static_cast<int>(kPosNameBytes), 0);
    std::memcpy(msg.szPosName[i - 1], units, kPosNameBytes);
  }
  // Sent even when no name was taken, for instance when the first argument is nil.
  sendCritical(msg);
  return 0;
}

// The getters.

int cc_GuildSelfInfo(lua_State* L) {
  // There is no path without a result here: the script gets a table even if the descriptor holds
  // no guild, so it has to judge by the fields and not by nil.
  const sGuildDesc& d = guild()->getGuildDesc();
  lua_newtable(L);
  LUA_PUSH_S_NUMBER(L, "id", d.id);
  LUA_PUSH_S_NUMBER(L, "leaderId", d.leader_id);
  LUA_PUSH_S_STRGBK(L, "name", d.guild_name);
  LUA_PUSH_S_STRGBK(L, "leaderName", d.leader_name);
  LUA_PUSH_S_STRGBK(L, "symbol", d.announcement);
  LUA_PUSH_S_NUMBER(L, "level", d.cur_level);
  LUA_PUSH_S_NUMBER(L, "topten", d.topten);
  LUA_PUSH_S_NUMBER(L, "money", d.money);
  LUA_PUSH_S_NUMBER(L, "cur_num", d.cur_member);
  LUA_PUSH_S_NUMBER(L, "max_num", d.max_member);
  // A boolean here, whereas pushGuild gives its "bApply" as 1 or 0; a script can't treat the two
  // tables alike.
  LUA_PUSH_S_BOOLEAN(L, "bApply", d.bRefulseApply);
  // This value and the two after it don't come from the descriptor but from separate calls on the
  // manager.
  LUA_PUSH_S_NUMBER(L, "contri", guild()->GetGuildContribution());
  LUA_PUSH_S_NUMBER(L, "NeedLevel", guild()->getJoinLevel());
  LUA_PUSH_S_NUMBER(L, "MaxLevel", guild()->GetGuildMaxLevel());
  return 1;
}

int cc_GuildGetMaxMoney(lua_State* L) {
  lua_pushinteger(L, guild()->getMaxMoney(LuaGetInt(L, 1)));
  return 1;
}

int cc_GuildGetNotice(lua_State* L) {
  pushText(L, guild()->getBoradCast());
  return 1;
}

int cc_GuildGetSymbol(lua_State* L) {
  // This text comes from getBringStr, whereas the "symbol" key in the guild tables carries the
  // announcement. The two are separate sources despite the shared word.
  pushText(L, guild()->getBringStr());
  return 1;
}

int cc_GuildGetMemberNum(lua_State* L) {
  lua_pushinteger(L, static_cast<lua_Integer>(guild()->getMember().size()));
  return 1;
}

int cc_GuildGetMemberAll(lua_State* L) {
  lua_newtable(L);
  int i = 0;
  // Ids are listed in the manager's own order under keys from 1, so entry 3 here is index 2 for
  // cc_GuildGetMemberByIdx. That pairing holds just as long as the manager's list stays unchanged
  // between the two calls.
  for (uint32_t id : guild()->getMember()) LUA_PUSH_N_NUMBER(L, ++i, id);
  return 1;
}

int cc_GuildGetMemberById(lua_State* L) {
  const GuildMemberInfo* m = guild()->GetMemberData(LuaGetUInt(L, 1));
  if (!m) return 0;
  pushMember(L, *m);
  return 1;
}

int cc_GuildGetMemberByIdx(lua_State* L) {
  const int index = LuaGetInt(L, 1);
  const std::vector<uint32_t>& members = guild()->getMember();
  // With five members, indexes 0 to 4 pass, while -1 and 5 end without a value. The sign is tested
  // before the cast to size_t, which would turn a negative index into a huge one.
  if (index < 0 || static_cast<size_t>(index) >= members.size()) return 0;
  const GuildMemberInfo* m = guild()->GetMemberData(members[static_cast<size_t>(index)]);
  // An id can stand in the list without a record behind it, so even an index below the member
  // count may yield nothing. A script that loops over the count has to expect nil.
  if (!m) return 0;
  pushMember(L, *m);
  return 1;
}

int cc_GuildGetPosStrByIdx(lua_State* L) {
  const int position = LuaGetInt(L, 1);
  // Positions 0 to 9 are looked up; outside that range the script gets an empty text instead of
  // nil and can show or join it without a test.
  pushText(L, position < 0 || position > 9 ? std::string() : guild()->getPosStrByIndex(position));
  return 1;
}

int cc_GuildGetJoinTip(lua_State* L) {
  // Reading the flag does not clear it, so repeated calls give the same answer until other code
  // changes it.
  lua_pushboolean(L, guild()->newjoinTip);
  return 1;
}

int cc_GuildGetJoinPlayerNum(lua_State* L) {
  lua_pushinteger(L, static_cast<lua_Integer>(guild()->getWantJoinList().size()));
  return 1;
}

int cc_GuildGetJoinPlayerByIdx(lua_State* L) {
  const int index = LuaGetInt(L, 1);
  const std::vector<guildRecruitInfo>& list = guild()->getWantJoinList();
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return 0;
  const guildRecruitInfo& a = list[static_cast<size_t>(index)];
  lua_newtable(L);
  LUA_PUSH_S_STRGBK(L, "name", a.name);
  LUA_PUSH_S_NUMBER(L, "id", a.dw_role_id);
  LUA_PUSH_S_NUMBER(L, "level", a.n_level);
  // The applicant's e_class goes out under the same key as a member's roleType, so scripts can
  // read both kinds of table alike.
  LUA_PUSH_S_NUMBER(L, "roleType", a.e_class);
  LUA_PUSH_S_BOOLEAN(L, "onLine", a.b_line != 0);
  return 1;
}

int cc_GuildGetListNum(lua_State* L) {
  lua_pushinteger(L, static_cast<lua_Integer>(guild()->getAllGuildsList().size()));
  return 1;
}

int cc_GuildGetListAll(lua_State* L) {
  lua_newtable(L);
  int i = 0;
  for (uint32_t id : guild()->getAllGuildsList()) LUA_PUSH_N_NUMBER(L, ++i, id);
  return 1;
}

int cc_GuildGetInfoById(lua_State* L) {
  const GuildInfo* g = guild()->GetSelGuildInfo(LuaGetUInt(L, 1));
  if (!g) return 0;
  pushGuild(L, *g);
  return 1;
}

int cc_GuildGetInfoByIdx(lua_State* L) {
  const int index = LuaGetInt(L, 1);
  const std::vector<uint32_t>& list = guild()->getAllGuildsList();
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return 0;
  // Two steps, as for members: the list gives an id and the manager turns it into a record. Either
  // can fail, and both failures look the same to the script.
  const GuildInfo* g = guild()->GetSelGuildInfo(list[static_cast<size_t>(index)]);
  if (!g) return 0;
  pushGuild(L, *g);
  return 1;
}

// Returns positions in the guild list, not ids: the values start at 0 and suit
// cc_GuildGetInfoByIdx, while the keys start at 1. If the second and fourth of four guilds match,
// the result is {1, 3}.
int cc_GuildFindList(lua_State* L) {
  const std::string word = LuaGetString(L, 1);
  lua_newtable(L);
  int found = 0;
  int position = 0;
  for (uint32_t id : guild()->getAllGuildsList()) {
    // Counts the guild before its record is looked up. If the counter moved after the continue,
    // one missing record would shift the positions of all guilds behind it.
    const int here = position++;
    const GuildInfo* g = guild()->GetSelGuildInfo(id);
    if (!g) continue;
    // A plain substring search that minds upper and lower case, in the guild's name or its
    // leader's. An empty word matches each guild that has a record.
    if (word.empty() || g->name.find(word) != std::string::npos ||
        g->leaderName.find(word) != std::string::npos)
      LUA_PUSH_N_NUMBER(L, ++found, here);
  }
  return 1;
}

int cc_GuildGetInvateList(lua_State* L) {
  lua_newtable(L);
  int i = 0;
  // The guild id is the container's key and the name sits in the value. The running number i is
  // just a place in this one answer; a script replies to an invitation with the id, through
  // cc_GuildReqReplyInvate.
  for (const auto& [guildId, invitation] : guild()->getGuildInvateList()) {
    LUA_PUSH_TABLE_N_BEGIN(L, ++i);
    LUA_PUSH_S_NUMBER(L, "id", guildId);
    LUA_PUSH_S_STRGBK(L, "name", invitation.strGuildName);
    LUA_PUSH_TABLE_END(L);
  }
  return 1;
}

int cc_GuildSetMemberSort(lua_State* L) {
  guild()->SetMemberSort(LuaGetInt(L, 1));
  return 0;
}

int cc_GuildGetTalkDataCount(lua_State* L) {
  lua_pushinteger(L, guild()->GetTalkDataCount());
  return 1;
}

int cc_GuildGetTalkDataByIdx(lua_State* L) {
  const GuildTalkData* line = guild()->getTalkDataByIndex(LuaGetInt(L, 1));
  // Unlike the other lookups, a miss still returns four values, 0 and three empty texts, so a
  // script can unpack them without a nil test. Both paths have to push exactly four values, since
  // the return count tells Lua how many to take.
  if (!line) {
    lua_pushinteger(L, 0);
    pushText(L, "");
    pushText(L, "");
    pushText(L, "");
    return 4;
  }
  lua_pushinteger(L, line->iIsITalk);
  pushGBK(L, line->strName);
  // Another member's line carries its Lua-calling links as plain text.
  pushGBK(L, line->iIsITalk == 1 ? line->strTalkInfo : plainPlayerLinks(line->strTalkInfo));
  // The time leaves as finished text, ready to show.
  pushText(L, localTimeText(static_cast<int64_t>(line->TalkTime)));
  return 4;
}

int cc_GuildGetAlliaInfo(lua_State* L) {
  const uint32_t own = guild()->getGuildDesc().id;
  // A pact is stored under one key computed from two guild ids. The own id is taken from the
  // descriptor, so the script passes just the other guild's.
  const int64_t key = RoleManager::getAlliaWarValue(own, LuaGetUInt(L, 1));
  const RoleManager::AlliaData* pact = RoleManager::getInstance()->getAlliaData(key);
  if (!pact) return 0;
  lua_newtable(L);
  LUA_PUSH_S_NUMBER(L, "startTime", pact->startTime);
  LUA_PUSH_S_NUMBER(L, "duration", pact->duration);
  // Finding a record doesn't by itself mean an alliance; the script has to look at this flag.
  LUA_PUSH_S_BOOLEAN(L, "isAllia", pact->isAllia);
  return 1;
}

int cc_GuildGetAlliaInvateCount(lua_State* L) {
  lua_pushinteger(L, guild()->getAlliaListCount());
  return 1;
}

int cc_GuildGetAlliaInvateInfo(lua_State* L) {
  // The index goes to the manager without a range test here; a null answer is what tells that
  // there is no such offer. The id in the result is what cc_GuildReqAgreeAllia takes as its target
  // guild.
  const GuildMgr::AlliaListInfo* offer = guild()->getAlliaListInfo(LuaGetInt(L, 1));
  if (!offer) return 0;
  lua_newtable(L);
  LUA_PUSH_S_NUMBER(L, "id", offer->id);
  LUA_PUSH_S_NUMBER(L, "duration", offer->duration);
  LUA_PUSH_S_STRING(L, "name", offer->name);
  return 1;
}

}  // namespace

// The quoted names are what scripts call, so changing one breaks the scripts that use it, while
// the C++ names behind them are free to change. A function left out of this list can't be reached
// from Lua by name.
void RegisterLuaGuild() {
  LuaControl* lua = LuaControl::GetInstance();
  lua->RegFunc("Guild_BindNetCB", cc_GuildBindNetCB);
  lua->RegFunc("Guild_ReqGuildList", cc_GuildReqGuildList);
  lua->RegFunc("Guild_ReqMemberList", cc_GuildReqMemberList);
  lua->RegFunc("Guild_ReqCreate", cc_GuildReqCreate);
  lua->RegFunc("Guild_ReqJoin", cc_GuildReqJoin);
  lua->RegFunc("Guild_ReqCancelJoin", cc_GuildReqCancelJoin);
  lua->RegFunc("Guild_ReqSymbol", cc_GuildReqSymbol);
  lua->RegFunc("Guild_ReqJoinList", cc_GuildReqJoinList);
  lua->RegFunc("Guild_ReqAgreeJoin", cc_GuildReqAgreeJoin);
  lua->RegFunc("Guild_ReqRefuseJoin", cc_GuildReqRefuseJoin);
  lua->RegFunc("Guild_ReqReplyInvate", cc_GuildReqReplyInvate);
  lua->RegFunc("Guild_ReqRefuseAllInvate", cc_GuildReqRefuseAllInvate);
  lua->RegFunc("Guild_ReqFire", cc_GuildReqFire);
  lua->RegFunc("Guild_ReqLeave", cc_GuildReqLeave);
  lua->RegFunc("Guild_ReqNotice", cc_GuildReqNotice);
  lua->RegFunc("Guild_ReqModifyNotice", cc_GuildReqModifyNotice);
  lua->RegFunc("Guild_ReqModifySymbol", cc_GuildReqModifySymbol);
  lua->RegFunc("Guild_ReqModifyLevel", cc_GuildReqModifyLevel);
  lua->RegFunc("Guild_ReqUpgrade", cc_GuildReqUpgrade);
  lua->RegFunc("Guild_ReqModifyPos", cc_GuildReqModifyPos);
  lua->RegFunc("Guild_ReqDestroy", cc_GuildReqDestroy);
  lua->RegFunc("Guild_ReqModifyApply", cc_GuildReqModifyApply);
  lua->RegFunc("Guild_ReqChangeLeader", cc_GuildReqChangeLeader);
  lua->RegFunc("Guild_ReqInvateWithName", cc_GuildReqInvateWithName);
  lua->RegFunc("Guild_ReqInvateWithID", cc_GuildReqInvateWithID);
  lua->RegFunc("Guild_ReqWar", cc_GuildReqWar);
  lua->RegFunc("Guild_ReqAllia", cc_GuildReqAllia);
  lua->RegFunc("Guild_ReqAgreeAllia", cc_GuildReqAgreeAllia);
  lua->RegFunc("Guild_ReqChangeName", cc_GuildReqChangeName);
  lua->RegFunc("Guild_SelfInfo", cc_GuildSelfInfo);
  lua->RegFunc("Guild_GetMaxMoney", cc_GuildGetMaxMoney);
  lua->RegFunc("Guild_GetNotice", cc_GuildGetNotice);
  lua->RegFunc("Guild_GetSymbol", cc_GuildGetSymbol);
  lua->RegFunc("Guild_GetMemberNum", cc_GuildGetMemberNum);
  lua->RegFunc("Guild_GetMemberAll", cc_GuildGetMemberAll);
  lua->RegFunc("Guild_GetMemberById", cc_GuildGetMemberById);
  lua->RegFunc("Guild_GetMemberByIdx", cc_GuildGetMemberByIdx);
  lua->RegFunc("Guild_GetPosStrByIdx", cc_GuildGetPosStrByIdx);
  lua->RegFunc("Guild_GetJoinTip", cc_GuildGetJoinTip);
  lua->RegFunc("Guild_GetJoinPlayerNum", cc_GuildGetJoinPlayerNum);
  lua->RegFunc("Guild_GetJoinPlayerByIdx", cc_GuildGetJoinPlayerByIdx);
  lua->RegFunc("Guild_GetListNum", cc_GuildGetListNum);
  lua->RegFunc("Guild_GetListAll", cc_GuildGetListAll);
  lua->RegFunc("Guild_GetInfoById", cc_GuildGetInfoById);
  lua->RegFunc("Guild_GetInfoByIdx", cc_GuildGetInfoByIdx);
  lua->RegFunc("Guild_FindList", cc_GuildFindList);
  lua->RegFunc("Guild_GetInvateList", cc_GuildGetInvateList);
  lua->RegFunc("Guild_SetMemberSort", cc_GuildSetMemberSort);
  lua->RegFunc("Guild_GetTalkDataCount", cc_GuildGetTalkDataCount);
  lua->RegFunc("Guild_GetTalkDataByIdx", cc_GuildGetTalkDataByIdx);
  lua->RegFunc("Guild_GetAlliaInfo", cc_GuildGetAlliaInfo);
  lua->RegFunc("Guild_GetAlliaInvateCount", cc_GuildGetAlliaInvateCount);
  lua->RegFunc("Guild_GetAlliaInvateInfo", cc_GuildGetAlliaInvateInfo);
}
