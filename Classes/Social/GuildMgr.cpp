/*
 * Holds the client's guild state and answers lookups on it. init binds the server messages in
 * kBindings to handler methods and resets the state; destroy clears what belongs to the role and
 * unbinds the same messages. Lookups read the member and guild maps by id, and the level table by
 * position. SetMemberSort derives the ordered id list from the member map, and the tell methods
 * pass events to a script function when one is set.
 */
#include "Social/GuildMgr.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>
#include <string>

#include "DB/DB_CMD.h"
#include "GameLogic/ManagerSources.h"
#include "GameLogic/NameMgr2.h"
#include "GameLogic/StringMgr.h"
#include "Proto/GuildMsg.h"
#include "Social/GuildMgrParts.h"
#include "Socket/c_tcp_client.h"

namespace {

using Handler = unsigned (GuildMgr::*)(s_net_cmd*);

// Name and handler are kept as a pair because unregistering passes the same two values as
// registering.
struct Binding {
  const char* name;
  Handler handler;
};

// Bound by init and unbound by destroy, in this order.
const Binding kBindings[] = {
    {"NET_SIS_get_all_guild_info", &GuildMgr::onServerFretchAllGuild},
    {"NET_SIS_join_guild_recruit", &GuildMgr::onServerJoinGuildRecruit},
    {"NET_SIS_leave_guild_recruit", &GuildMgr::onServerLeaveGuildRecruit},
    {"NET_SIS_get_guild_symbol", &GuildMgr::onServerGuildSymbol},
    {"NET_SIS_get_role_init_state_guild", &GuildMgr::onInitLocalGuild},
    {"NET_SIS_guild_dismiss_broad", &GuildMgr::onDismissBroad},
    {"NET_SIS_guild_get_all_member", &GuildMgr::onGetGuildMember},
    {"NET_SIS_guild_leave_broad", &GuildMgr::onLeaveGuild},
    {"NET_SIS_guild_upgrade", &GuildMgr::onGuildUpgrade},
    {"NET_SIS_guild_tenet_change_broad", &GuildMgr::onGuildModify},
    {"NET_SIS_Guild_donate_fund", &GuildMgr::onGuildDonate},
    {"NET_SIS_synchronize_guild_info", &GuildMgr::onGuildUpdate},
    {"NET_SIS_guild_appoint_broad", &GuildMgr::onGuildMemberModify},
    {"NET_SIS_Modify_ApplyLevel", &GuildMgr::onJoinLevelModify},
    {"NET_SIS_agree_join", &GuildMgr::onNewMemberJoin},
    {"NET_SIS_get_guild_tenet", &GuildMgr::onGetGuildTenet},
    {"NET_SIS_guild_contribution", &GuildMgr::onGuildContributionChanged},
    {"NET_SIS_guild_symbol_broad", &GuildMgr::onGuildBring},
    {"NET_SIS_query_guild_recruit", &GuildMgr::onWantJoinList},
    {"NET_SIS_remote_role_guild_info_change", &GuildMgr::onRemoteGuildChanged},
    {"NET_SIS_guild_kick_broad", &GuildMgr::onGuildFire},
    {"NET_SIS_guild_trunover_broad", &GuildMgr::onGuildTurnover},
    {"NET_SIS_Guild_msg", &GuildMgr::onGuildMoneyChanged},
    {"NET_SIS_guild_failed_disposal", &GuildMgr::onGuildFailedDisposal},
    {"NET_SIS_noagree_join", &GuildMgr::onGuildDisAgreeJoin},
    {"NET_SIS_guild_join_broad", &GuildMgr::onGuildNewPlayerJoinToAll},
    {"NET_SIS_guild_join_request", &GuildMgr::onGuildInvatePlayerJoin},
    {"NET_SIS_guild_join_request_result", &GuildMgr::onGuildInvatePlayerJoinResult},
    {"NET_SIS_Modify_RefuseApply", &GuildMgr::onForbiddenApplyStateChanged},
    {"NET_SIS_join_guild_recruit_to_leader", &GuildMgr::onNewJoinTip},
    {"NET_SIS_guild_position_name_change", &GuildMgr::onGuildPositionName},
    {"NET_SIS_common_phone_error_string", &GuildMgr::onGuildErrorMsg},
    {"NET_SIS_get_Castle_data", &GuildMgr::onGetCastleOwnerData},
    {"NET_SIS_Castle_ID_Tmp", &GuildMgr::onGetCastleOwnerTempData},
    {"NET_SIS_sign_up_attack", &GuildMgr::onApplyCastleAttack},
    {"NET_SIS_get_Castle_reward", &GuildMgr::onGetCastleReward},
};
// Adding or removing a row stops the build until this count is changed too.
static_assert(std::size(kBindings) == 36);

constexpr int kGuildRedPoint = 2;  // JoinGuild
constexpr int32_t kDefaultMemberCap = 20;
constexpr int32_t kDefaultMoneyCap = 100;

// The default names of positions 0 to 5; the officers from 4 on have none.
constexpr int kPositionTexts[] = {11, 3, 4, 5, 6, 7};

// Builds one number by which members sort ascending, so smaller parts come first: f is 0 for
// online members, g turns an ordinary member's 0 into 5 to place it behind the leader, and h
// shrinks as the level grows. By default, index 3, online, contribution 10, level 50 and position
// 1 give 3 + 160 + (1950 << 16) + (1 << 20) = 128843939; as an ordinary member the same one gets
// 133038243 and sorts later.
uint32_t memberKey(int order, uint32_t index, const GuildMemberInfo& m) {
  const uint32_t f = m.onLine ? 0 : 1;
  const auto g = static_cast<uint32_t>(m.position == EGMP_BangZhong ? 5 : m.position);
  const uint32_t h = 2000u - static_cast<uint32_t>(m.level);
  const auto c = static_cast<uint32_t>(m.contribution);
  switch (order) {
    case 0:
      return m.roleId;
    case 1:
      return index + 256 * f + 16 * c + (g << 20) + (h << 24);
    case 2:
      return index + 256 * f + 16 * c + (h << 16) + (g << 24);
    case 3:
      return index + 256 * f + (h << 16) + (g << 20) + (c << 24);
    case 4:
      return index + 16 * c + (h << 16) + (g << 20) + (f << 24);
    default:
      // The parts are added, not ranked strictly: one step of g weighs as much as 16 levels, since
      // 1 << 20 is 16 times 1 << 16.
      return index + 256 * f + 16 * c + (h << 16) + (g << 20);
  }
}

}  // namespace

using guildparts::kNone;

// Built on the first call and kept until the process exits, which is why destroy resets the fields
// by hand.
GuildMgr* GuildMgr::getInstance() {
  static GuildMgr instance;
  return &instance;
}

// The name signals stay connected for the manager's whole life; init and destroy do not touch
// them.
GuildMgr::GuildMgr() {
  NameMgr2* names = NameMgr2::getInstance();
  names->_sigGetName.connect(this, &GuildMgr::onGetName);
  names->_sigGetGuildName.connect(this, &GuildMgr::onGetGuildName);
}

GuildMgr::~GuildMgr() {
  NameMgr2* names = NameMgr2::getInstance();
  names->_sigGetName.disconnect(this, &GuildMgr::onGetName);
  names->_sigGetGuildName.disconnect(this, &GuildMgr::onGetGuildName);
}

void GuildMgr::init() {
  // The flag keeps a repeated init from registering the handlers twice, while the reset below runs
  // each time.
  if (!m_bBound) {
    c_tcp_client& client = c_tcp_client::getSingleton();
    for (const Binding& b : kBindings) client.register_net_cmd(b.name, this, b.handler);
    m_bBound = true;
  }
  initData();
}

// What belongs to the role goes too, so that the next role starts as a
// new manager would; the level table and the bound function stay.
void GuildMgr::destroy() {
  m_iTotalContribution = 0;
  m_bApplyOrJoin = false;
  _mapOverGuild.clear();
  _vecOverGuildList.clear();
  _mapGuildMember.clear();
  _vecMemberList.clear();
  _wantJoinList.clear();
  _allCastleAttackGuild.clear();
  _CastleOwnerGuildInfo.dwData.fill(kNone);
  _CastleOwnerGuildInfo.sName.fill(std::string());
  _guildMemIDMap.clear();
  m_mapInvateGuild.clear();
  // A fresh description also empties the guild's own position names, so getPosStrByIndex falls
  // back to the default texts.
  _localGuildDesc = sGuildDesc();
  _boradcast.clear();
  _bringStr.clear();
  _joinLevel = 0;
  newjoinTip = false;
  _vecAlliaList.clear();
  _vecTalkDataList.clear();
  // Clearing the flag lets the next init bind again; a destroy without an earlier init skips the
  // unbinding.
  if (m_bBound) {
    c_tcp_client& client = c_tcp_client::getSingleton();
    for (const Binding& b : kBindings) client.unregister_net_cmd(b.name, this, b.handler);
    m_bBound = false;
  }
}

void GuildMgr::initData() {
  _joinLevel = 0;
  // Below every valid level, unlike the 0 of a fresh sGuildDesc; getMaxMember and getMaxMoney
  // answer such a level with their defaults.
  _localGuildDesc.cur_level = -1;
  // These calls reserve room and clear nothing, so members and guilds already listed survive a
  // call to initData.
  _vecMemberList.reserve(128);
  _vecOverGuildList.reserve(256);
  m_bApplyOrJoin = false;
  m_iTotalContribution = 0;
  m_iMinLevel = 1;
  m_iCreateCost = 0;
  // A table that came back empty is tried again on the next call; a filled one is not read again.
  if (m_vecGuildLevelData.empty()) initGuildLevelData();
}

// The getters index rows by level minus one and do not consult iLevel, so they rely on rows
// arriving in ascending order from level 1.
void GuildMgr::initGuildLevelData() {
  m_vecGuildLevelData.reserve(16);
  DB_CMD cmd("Guild", "SELECT * FROM Guild", true);
  while (cmd.retrieve_row()) {
    GuildLevelData row;
    row.iLevel = cmd.get_integer32("Level");
    row.iContribution = cmd.get_integer32("Contribution");
    row.iFuBangZhuCount = cmd.get_integer32("FuHuiZhangNumber");
    row.iZhangLaoCount = cmd.get_integer32("ZhanglaoNumber");
    row.iJingYingCount = cmd.get_integer32("JingYingNumber");
    row.iMemberCount = cmd.get_integer32("CountNumber");
    m_vecGuildLevelData.push_back(row);
  }
  if (m_vecGuildLevelData.empty()) return;
  // The first row's contribution packs two numbers: 50030 gives a minimum level of 30 and a
  // creation cost of 5.
  const int32_t c = m_vecGuildLevelData.front().iContribution;
  m_iMinLevel = c % 10000;
  m_iCreateCost = c / 10000;
}

// The pointer leads into the map: it stays valid while other members come and go, but not once
// this one is erased or destroy clears the map.
const GuildMemberInfo* GuildMgr::GetMemberData(uint32_t roleId) const {
  const auto at = _mapGuildMember.find(roleId);
  return at == _mapGuildMember.end() ? nullptr : &at->second;
}

const GuildInfo* GuildMgr::GetSelGuildInfo(uint32_t guildId) const {
  const auto at = _mapOverGuild.find(guildId);
  return at == _mapOverGuild.end() ? nullptr : &at->second;
}

int32_t GuildMgr::getMaxMoney(int level) const {
  if (level < 1 || level > GetGuildMaxLevel()) return kDefaultMoneyCap;
  return m_vecGuildLevelData[static_cast<size_t>(level - 1)].iMemberCount;
}

// Level 1 reads row 0. The range test also covers an empty table, where every level gets the
// default.
int32_t GuildMgr::getMaxMember(int level) const {
  if (level < 1 || level > GetGuildMaxLevel()) return kDefaultMemberCap;
  return m_vecGuildLevelData[static_cast<size_t>(level - 1)].iMemberCount;
}

std::string GuildMgr::getPosStrByIndex(int position) const {
  // Tested before the cast, because EGMP_Null is -1 and would become a huge index.
  if (position < EGMP_Start || position > EGMP_End) return {};
  const std::string& own = _localGuildDesc.szPosName[static_cast<size_t>(position)];
  if (!own.empty()) return own;
  if (position >= static_cast<int>(std::size(kPositionTexts))) return {};
  return StringMgr::getInstance()->getString(kPositionTexts[position]);
}

std::vector<uint32_t> GuildMgr::getSoldMember(bool onlyOnline) const {
  std::vector<uint32_t> out;
  for (const auto& [id, member] : _mapGuildMember)
    if (!onlyOnline || member.onLine) out.push_back(id);
  return out;
}

std::vector<GuildMemberInfo> GuildMgr::getWantJoinPlayerInfo() const {
  std::vector<GuildMemberInfo> out;
  for (const guildRecruitInfo& r : _wantJoinList) {
    // Ranking, contribution and sex are not in the application and stay 0; EGMP_Null marks someone
    // without a position in the guild.
    GuildMemberInfo m;
    m.roleId = r.dw_role_id;
    m.name = r.name;
    m.position = EGMP_Null;
    m.roleType = r.e_class;
    m.level = r.n_level;
    m.onLine = r.b_line != 0;
    out.push_back(m);
  }
  return out;
}

// The fields overlap inside the key, so two members may share one; they
// are all listed, in role-id order (the walk's), none left out.
void GuildMgr::SetMemberSort(int order) {
  _MemberOrderType = order;
  // The list is a snapshot of ids, rebuilt from the map on each call; a later change to the map
  // does not reorder it.
  _vecMemberList.clear();
  // A multimap keeps members whose keys are equal, in the order they were inserted; a plain map
  // would drop all but the first.
  std::multimap<uint32_t, uint32_t> sorted;
  uint32_t index = 0;
  for (const auto& [id, member] : _mapGuildMember)
    sorted.emplace(memberKey(order, ++index, member), id);
  for (const auto& [key, id] : sorted) _vecMemberList.push_back(id);
}

void GuildMgr::setNewJoinTip(bool flag) {
  if (flag == newjoinTip) return;
  // Stored before the event goes out, so a script that asks back sees the new value. Setting the
  // same flag again sends nothing.
  newjoinTip = flag;
  managerScriptHost().dispatchEvent("UPDATE_RED_POINT_TIP", {kGuildRedPoint, flag ? 1 : 0});
}

// With no script function set the event is dropped, not kept for later.
void GuildMgr::tell(const char* event) {
  if (!luaCallFunc.empty()) managerScriptHost().callFunction(luaCallFunc, {std::string(event)});
}

// The script function receives the event name first and the value second.
void GuildMgr::tell(const char* event, int32_t value) {
  if (!luaCallFunc.empty())
    managerScriptHost().callFunction(luaCallFunc, {std::string(event), value});
}
