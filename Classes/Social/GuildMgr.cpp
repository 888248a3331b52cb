#include "Social/GuildMgr.h"

#include <string>

#include "Base/NeighbourCalls.h"
#include "DB/DB_CMD.h"
#include "GameLogic/ManagerSources.h"
#include "GameLogic/StringMgr.h"

namespace {

constexpr int kGuildRedPoint = 2;  // JoinGuild
constexpr int32_t kDefaultMemberCap = 20;
constexpr int32_t kDefaultMoneyCap = 100;

// The default names of positions 0 to 5; the officers from 4 on have none.
constexpr int kPositionTexts[] = {11, 3, 4, 5, 6, 7};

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
      return index + 256 * f + 16 * c + (h << 16) + (g << 20);
  }
}

}  // namespace

GuildMgr* GuildMgr::getInstance() {
  static GuildMgr instance;
  return &instance;
}

void GuildMgr::init() {
  noteNeighbourCall("GuildMgr::init");
  initData();
}

void GuildMgr::destroy() {
  noteNeighbourCall("GuildMgr::destroy");
  m_iTotalContribution = 0;
  m_bApplyOrJoin = false;
  _mapOverGuild.clear();
  _vecOverGuildList.clear();
  _mapGuildMember.clear();
  _vecMemberList.clear();
  _wantJoinList.clear();
  _allCastleAttackGuild.clear();
  _guildMemIDMap.clear();
  m_mapInvateGuild.clear();
}

void GuildMgr::initData() {
  _joinLevel = 0;
  _localGuildDesc.cur_level = -1;
  _vecMemberList.reserve(128);
  _vecOverGuildList.reserve(256);
  m_bApplyOrJoin = false;
  m_iTotalContribution = 0;
  m_iMinLevel = 1;
  m_iCreateCost = 0;
  if (m_vecGuildLevelData.empty()) initGuildLevelData();
}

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
  const int32_t c = m_vecGuildLevelData.front().iContribution;
  m_iMinLevel = c % 10000;
  m_iCreateCost = c / 10000;
}

void GuildMgr::sendCastleDataRequest() { noteNeighbourCall("GuildMgr::sendCastleDataRequest"); }

void GuildMgr::clearAlliaList() { noteNeighbourCall("GuildMgr::clearAlliaList"); }

void GuildMgr::AddAlliaListInfo(const AlliaListInfo& info) {
  noteNeighbourCall("GuildMgr::AddAlliaListInfo " + std::to_string(info.id) + " " +
                    std::to_string(info.duration) + " " + info.name);
}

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

int32_t GuildMgr::getMaxMember(int level) const {
  if (level < 1 || level > GetGuildMaxLevel()) return kDefaultMemberCap;
  return m_vecGuildLevelData[static_cast<size_t>(level - 1)].iMemberCount;
}

std::string GuildMgr::getPosStrByIndex(int position) const {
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
  _vecMemberList.clear();
  std::multimap<uint32_t, uint32_t> sorted;
  uint32_t index = 0;
  for (const auto& [id, member] : _mapGuildMember)
    sorted.emplace(memberKey(order, ++index, member), id);
  for (const auto& [key, id] : sorted) _vecMemberList.push_back(id);
}

void GuildMgr::setNewJoinTip(bool flag) {
  if (flag == newjoinTip) return;
  newjoinTip = flag;
  managerScriptHost().dispatchEvent("UPDATE_RED_POINT_TIP", {kGuildRedPoint, flag ? 1 : 0});
}
