// The friend and private-talk globals: the friend, black and enemy lists
// and the friend requests of the social manager, the player's requests on
// them, and the private-talk partners, their order and lines. Indexes
// start at 0; a getter that finds nothing pushes no value. Sending a
// private line belongs to the chat globals.
#include <string>
#include <vector>

#include "Script/Bindings/Registrations.h"
#include "Script/Bindings/SocialArgs.h"
#include "Script/LuaControl.h"
#include "Social/SecretMgr.h"
#include "Social/SocialMgr.h"
#include "ZrExtend/PlayerText.h"

using namespace bindings;

namespace {

SocialMgr* social() { return SocialMgr::getInstance(); }
SecretMgr* secret() { return SecretMgr::getInstance(); }

// The id with all 32 bits set stands for no role. partner and cc_SecretNewTalk both refuse it, so
// this code never looks it up or adds it as a partner.
constexpr uint32_t kNoRole = 0xFFFFFFFF;

// The lists are copied at the call, so a getter reads one picture of them.
template <class List>
bool inList(const List& list, int index) {
  // The sign is tested before the cast, since -1 as size_t is a huge number. Only size() is needed
  // of the list, so vectors and deques both fit.
  return index >= 0 && static_cast<size_t>(index) < list.size();
}

int cc_SocialBindNetCB(lua_State* L) {
  // The callback is handed over as a string, not as a Lua function value.
  social()->SetLuaCallFunc(LuaGetString(L, 1));
  return 0;
}

int cc_SocialGetFriendNum(lua_State* L) {
  // The count and the entries are read in separate calls. If the list shrinks in between, a late
  // index simply gets no value, so a script should be ready for nil.
  lua_pushinteger(L, static_cast<lua_Integer>(social()->m_friend_vector.size()));
  return 1;
}

int cc_SocialGetFriendInfoByIdx(lua_State* L) {
  const std::vector<tagFriendInfo_> list = social()->m_friend_vector;
  const int index = LuaGetInt(L, 1);
  if (!inList(list, index)) return 0;
  // The reference points into the local copy above and stays valid until the function returns,
  // whatever happens to the manager's vector.
  const tagFriendInfo_& f = list[static_cast<size_t>(index)];
  lua_newtable(L);
  LUA_PUSH_S_STRGBK(L, "Name", nameOf(f.friendName));
  LUA_PUSH_S_NUMBER(L, "FriendID", f.uFriendID);
  LUA_PUSH_S_NUMBER(L, "FriVal", f.dwFriVal);
  LUA_PUSH_S_NUMBER(L, "Group", f.byGroup);
  LUA_PUSH_S_NUMBER(L, "Level", f.nLevel);
  // Pushed as the field stands, while the enemy getter turns its own online field into 1 or 0.
  LUA_PUSH_S_NUMBER(L, "Online", f.bOnline);
  LUA_PUSH_S_NUMBER(L, "Sex", f.bySex);
  LUA_PUSH_S_NUMBER(L, "ClassType", f.eClassType);
  return 1;
}

int cc_SocialGetBlackNum(lua_State* L) {
  lua_pushinteger(L, static_cast<lua_Integer>(social()->m_black_vector.size()));
  return 1;
}

int cc_SocialGetBlackInfoByIdx(lua_State* L) {
  const std::vector<tagBlackInfo_> list = social()->m_black_vector;
  const int index = LuaGetInt(L, 1);
  if (!inList(list, index)) return 0;
  const tagBlackInfo_& b = list[static_cast<size_t>(index)];
  // The table has no Online or Group field, unlike a friend's, so code shared between the two
  // lists must allow for nil there.
  lua_newtable(L);
  LUA_PUSH_S_STRGBK(L, "Name", nameOf(b.blackName));
  LUA_PUSH_S_NUMBER(L, "BlackID", b.uBlackID);
  LUA_PUSH_S_NUMBER(L, "Level", b.nLevel);
  LUA_PUSH_S_NUMBER(L, "ClassType", b.eClassType);
  LUA_PUSH_S_NUMBER(L, "Sex", b.bySex);
  return 1;
}

int cc_SocialGetFoeNum(lua_State* L) {
  lua_pushinteger(L, static_cast<lua_Integer>(social()->m_Foe_Deque.size()));
  return 1;
}

// The enemy's time in local time; one the calendar cannot break down
// gives zero fields.
int cc_SocialGetFoeInfoByIdx(lua_State* L) {
  // Enemies are kept in a deque, not a vector; the copy and the bounds check work the same way.
  const std::deque<tagFoeInfo_> list = social()->m_Foe_Deque;
  const int index = LuaGetInt(L, 1);
  if (!inList(list, index)) return 0;
  const tagFoeInfo_& f = list[static_cast<size_t>(index)];
  lua_newtable(L);
  LUA_PUSH_S_STRGBK(L, "Name", nameOf(f.FoeName));
  LUA_PUSH_S_NUMBER(L, "FoeID", f.uFoeID);
  LUA_PUSH_S_NUMBER(L, "Level", f.nLevel);
  LUA_PUSH_S_NUMBER(L, "ClassType", f.eClassType);
  LUA_PUSH_S_NUMBER(L, "Sex", f.bySex);
  LUA_PUSH_S_NUMBER(L, "Online", f.bOnline ? 1 : 0);
  const std::optional<std::tm> when = localTime(f.i64_time);
  // The fields up to the matching end go into a nested table, read as info.time.Mon. The begin and
  // end must stay paired, or later fields land in the wrong table.
  LUA_PUSH_TABLE_BEGIN(L, "time");
  // tm_mon counts from 0, so January becomes 1 and December 12. A Mon or Day of 0 therefore marks
  // a failed conversion, while an Hour of 0 can also be midnight.
  LUA_PUSH_S_NUMBER(L, "Mon", when ? when->tm_mon + 1 : 0);
  LUA_PUSH_S_NUMBER(L, "Day", when ? when->tm_mday : 0);
  LUA_PUSH_S_NUMBER(L, "Hour", when ? when->tm_hour : 0);
  LUA_PUSH_TABLE_END(L);
  return 1;
}

int cc_SocialAddFriend(lua_State* L) {
  social()->onAddFriend(LuaGetUInt(L, 1), LuaGetString(L, 2));
  return 0;
}

int cc_SocialDelFriend(lua_State* L) {
  social()->onDelFriend(LuaGetUInt(L, 1));
  return 0;
}

int cc_SocialAddBlack(lua_State* L) {
  social()->onAddBlack(LuaGetUInt(L, 1), LuaGetString(L, 2));
  return 0;
}

int cc_SocialDelBlack(lua_State* L) {
  social()->onDelBlack(LuaGetUInt(L, 1));
  return 0;
}

int cc_SocialDelFoe(lua_State* L) {
  social()->onDelFoe(LuaGetUInt(L, 1));
  return 0;
}

int cc_SocialGetAskData(lua_State* L) {
  // The false argument looks at the waiting request without dropping it, so a script may ask
  // repeatedly until cc_SocialAddFriendResult removes it.
  const AddFriendAsk* ask = social()->GetAskFiendData(false);
  // With no request the script still gets two values, 0 and an empty name, and tells the case by
  // the id.
  lua_pushinteger(L, ask ? ask->iRoleID : 0);
  pushGBK(L, ask ? ask->strName : std::string());
  return 2;
}

// Only an answer of 1 accepts; any answer drops the request.
int cc_SocialAddFriendResult(lua_State* L) {
  if (const AddFriendAsk* ask = social()->GetAskFiendData(false)) {
    // The id is copied out first, and the pointer into the manager's request is not used again
    // once onAllowFriend has been called.
    const uint32_t asking = ask->iRoleID;
    social()->onAllowFriend(asking, LuaGetFlag(L, 1));
  }
  // Dropping comes last because the answer needs the asking role's id from the request. It also
  // runs when no request was found.
  social()->GetAskFiendData(true);
  return 0;
}

int cc_SocialFindFox(lua_State* L) {
  // Read as 64 bits and tested before narrowing: a negative id cast straight to uint32_t would
  // become a large valid-looking one, -1 turning into 4294967295.
  const int64_t id = int64Arg(L, 1);
  if (id >= 1) social()->FindFoePos(static_cast<uint32_t>(id));
  return 0;
}

int cc_SocialIsFriend(lua_State* L) {
  lua_pushboolean(L, social()->has_friend(LuaGetUInt(L, 1)));
  return 1;
}

int cc_SocialIsBlack(lua_State* L) {
  lua_pushboolean(L, social()->has_black(LuaGetUInt(L, 1)));
  return 1;
}

int cc_SocialIsFox(lua_State* L) {
  lua_pushboolean(L, social()->has_fox(LuaGetUInt(L, 1)));
  return 1;
}

// The private-talk partners.

SecretTalkDataList* partner(uint32_t id) {
  if (id == kNoRole) return nullptr;
  // The map is taken by reference, so the pointer returned leads to the manager's own entry.
  // Writes through it last, and it must not be kept once that partner is deleted.
  auto& partners = secret()->getTalkData()->m_mapSecretTalkData;
  auto found = partners.find(id);
  return found == partners.end() ? nullptr : &found->second;
}

int cc_SecretGetTalkList(lua_State* L) {
  const std::deque<uint32_t>& order = secret()->getTalkIndex();
  // An empty order gives no value instead of an empty table, so a script must test for nil before
  // looping.
  if (order.empty()) return 0;
  lua_newtable(L);
  // Incremented before use, so the ids sit at 1, 2, 3 as Lua's ipairs expects, although the index
  // arguments of the other getters start at 0.
  int i = 0;
  for (uint32_t id : order) LUA_PUSH_N_NUMBER(L, ++i, id);
  return 1;
}

int cc_SecretGetTalkBase(lua_State* L) {
  const uint32_t id = LuaGetUInt(L, 1);
  SecretTalkDataList* p = partner(id);
  if (!p) return 0;
  // A missing name is looked up here and written into the partner's entry, so later calls ask
  // again only while it is still empty.
  if (p->strName.empty()) p->strName = secret()->toGetName(id);
  pushGBK(L, p->strName);
  lua_pushinteger(L, p->iLevel);
  lua_pushinteger(L, p->iJob);
  lua_pushinteger(L, p->iNewTip);
  return 4;
}

// No limit here: the save keeps the newest hundred.
int cc_SecretNewTalk(lua_State* L) {
  const uint32_t id = LuaGetUInt(L, 1);
  // A partner already known is left alone: the entry is not reset and the order does not change.
  if (id == kNoRole || partner(id)) return 0;
  SecretMgr* talk = secret()->getTalkData();
  SecretTalkDataList record;
  record.iTalkRoleID = id;
  talk->ResetTalkInfo(record);
  // The record is moved from here, so the next line uses the separate id. Both steps belong
  // together: the map is what partner searches, and the queue keeps the order, newest in front.
  talk->m_mapSecretTalkData.emplace(id, std::move(record));
  talk->m_deqPlayerID.push_front(id);
  return 0;
}

int cc_SecretGetTalkNum(lua_State* L) {
  lua_pushinteger(L, secret()->GetTalkNumByIndex(LuaGetUInt(L, 1)));
  return 1;
}

int cc_SecretGetTalkData(lua_State* L) {
  const SecretTalkDataList* p = partner(LuaGetUInt(L, 1));
  const int index = LuaGetInt(L, 2);
  // The partner is tested before its lines are touched. An unknown partner and an index outside
  // the lines both give no values.
  if (!p || !inList(p->vecTalkList, index)) return 0;
  const SecretTalkData& line = p->vecTalkList[static_cast<size_t>(index)];
  // The four results are the side flag, the name, the line and its time as text. A flag of 1 marks
  // the player's own line, whose text is pushed unchanged.
  lua_pushinteger(L, line.iIsITalk);
  pushGBK(L, line.strName);
  // The partner's line carries its Lua-calling links as plain text.
  pushGBK(L, line.iIsITalk == 1 ? line.strTalkInfo : plainPlayerLinks(line.strTalkInfo));
  pushText(L, localTimeText(line.TalkTime));
  return 4;
}

int cc_SecretDelTalkPlayer(lua_State* L) {
  secret()->DelTalkPlayer(LuaGetUInt(L, 1));
  return 0;
}

}  // namespace

// The names registered here are what scripts call. Those ending in Fox work on the enemy list:
// Social_FindFox ends in FindFoePos.
void RegisterLuaSocialData() {
  LuaControl* lua = LuaControl::GetInstance();
  lua->RegFunc("Social_BindNetCB", cc_SocialBindNetCB);
  lua->RegFunc("Social_GetFriendNum", cc_SocialGetFriendNum);
  lua->RegFunc("Social_GetFriendInfoByIdx", cc_SocialGetFriendInfoByIdx);
  lua->RegFunc("Social_GetBlackNum", cc_SocialGetBlackNum);
  lua->RegFunc("Social_GetBlackInfoByIdx", cc_SocialGetBlackInfoByIdx);
  lua->RegFunc("Social_GetFoeNum", cc_SocialGetFoeNum);
  lua->RegFunc("Social_GetFoeInfoByIdx", cc_SocialGetFoeInfoByIdx);
  lua->RegFunc("Social_AddFriend", cc_SocialAddFriend);
  lua->RegFunc("Social_DelFriend", cc_SocialDelFriend);
  lua->RegFunc("Social_AddBlack", cc_SocialAddBlack);
  lua->RegFunc("Social_DelBlack", cc_SocialDelBlack);
  lua->RegFunc("Social_DelFoe", cc_SocialDelFoe);
  lua->RegFunc("UI_SocialGetAskData", cc_SocialGetAskData);
  lua->RegFunc("UI_SocialAddFriendResult", cc_SocialAddFriendResult);
  lua->RegFunc("Social_FindFox", cc_SocialFindFox);
  lua->RegFunc("Social_IsFriend", cc_SocialIsFriend);
  lua->RegFunc("Social_IsBlack", cc_SocialIsBlack);
  lua->RegFunc("Social_IsFox", cc_SocialIsFox);
  lua->RegFunc("Secret_GetTalkList", cc_SecretGetTalkList);
  lua->RegFunc("Secret_GetTalkBase", cc_SecretGetTalkBase);
  lua->RegFunc("Secret_NewTalk", cc_SecretNewTalk);
  lua->RegFunc("Secret_GetTalkNum", cc_SecretGetTalkNum);
  lua->RegFunc("Secret_GetTalkData", cc_SecretGetTalkData);
  lua->RegFunc("Secret_DelTalkPlayer", cc_SecretDelTalkPlayer);
}
