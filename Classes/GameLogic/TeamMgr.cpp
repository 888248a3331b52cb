/*
 * Keeps the local player's team and the buff lists of roles in step with the server, and sends the
 * team requests. Handlers bound by name to the TCP client read a message through a view, update
 * the members, leader and team id, and report through notices and script events. Pending ids such
 * as m_DestID carry a request over until its name arrives in onGetName or a question is answered.
 * Init resets the state before it binds the world handlers, and Destroy resets it and unbinds
 * them. The buff functions keep a map of their own and pass changes on to the role object when
 * there is one.
 */
#include "GameLogic/TeamMgr.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "Base/message_id.h"
#include "Base/utf_text.h"
#include "DB/stuDBBuffer.h"
#include "GameLogic/ManagerSources.h"
#include "GameLogic/NameMgr2.h"
#include "GameLogic/StringMgr.h"
#include "Socket/c_tcp_client.h"
#include "Socket/net_view.h"

namespace {

using Handler = unsigned (TeamMgr::*)(s_net_cmd*);

// Binding and unbinding walk the same table, so a handler added here is also removed again by
// Destroy.
struct Binding {
  const char* name;
  Handler handler;
};

// Bound by Init, in this order.
const Binding kWorldBindings[] = {
    {"NET_SIS_invite_join_team", &TeamMgr::onServerInviteJoinTeam},
    {"NET_SIS_invite_to_leader", &TeamMgr::onServerInvitetoLeader},
    {"NET_SIS_team_leader_set", &TeamMgr::onServerPlayerTeamSet},
    {"NET_SIS_invite_reply", &TeamMgr::onServerInviteReplay},
    {"NET_SIS_member_invite_join_team_to_leader", &TeamMgr::onServerMemberInviteJoinTeamToLeader},
    {"NET_SIS_apply_data", &TeamMgr::onServerApplyJoinTeamToLeader},
    {"NET_SIS_member_invite_join_team_reply", &TeamMgr::onServerMemberInviteJoinTeamReply},
    {"NET_SIS_member_invite_join_team", &TeamMgr::onServerMemberInviteJoinTeam},
    {"NET_SIS_apply_join_team", &TeamMgr::onServerApplyJoinTeam},
    {"NET_SIS_apply_join_team_reply", &TeamMgr::onServerApplyJoinTeamReply},
    {"NET_SIS_kick_member", &TeamMgr::onServerKickMember},
    {"NET_SIS_change_leader", &TeamMgr::onServerChangeLeader},
    {"NET_SIS_leave_team", &TeamMgr::onServerLeaveTeam},
    {"NET_SIS_member_online", &TeamMgr::onServerMemberOnline},
    {"NET_SIS_single_remote_att_change", &TeamMgr::onServerRemoteattChange_Signle},
    {"NET_SIS_change_role_level", &TeamMgr::onServerTeammateLevelChange},
    {"NET_SIS_guild_update_member_pos", &TeamMgr::onServerTeammateLevelChange},
    {"NET_SIS_role_position_to_team", &TeamMgr::onServerTeammatePosChange},
    {"NET_SIS_send_map_team_info", &TeamMgr::onServerUpdateNearTeamInfo},
};

// Bound by Init_Signal.
const Binding kSignalBindings[] = {
    {"NET_SIS_role_state_to_team", &TeamMgr::onServerRoleStateToTeammate},
    {"NET_SIS_role_state_to_team_ex", &TeamMgr::onServerRoleStateToTeammate},
    {"NET_SIS_get_team_id", &TeamMgr::onServerGetTeamID},
};

constexpr int kJoinTeamRedPoint = 6;
constexpr int kPkValue = 10000;  // ERA_PKVALUE
constexpr int kPkBuff = 1000045;
constexpr int kPlayerKind = 0;  // CT_PLAYER
constexpr uint32_t kMaxRoleId = 1000000000;

// The error texts of codes 1 to 24.
constexpr int kErrorTexts[] = {203,   13235, 202,   200,   13236, 13237, 210,   206,
                               13238, 13239, 13240, 13241, 13242, 13243, 236,   13244,
                               212,   13245, 13246, 13247, 13248, 13249, 13250, 13251};

std::string text(int id) { return StringMgr::getInstance()->getString(id); }

void notice(int id, int seconds = 2) { managerWidgets().pushNotice(text(id), seconds); }

void noticeAfter(const std::string& name, int id) {
  managerWidgets().pushNotice(name + text(id), 2);
}

void event(const char* name, const std::vector<ScriptArg>& args = {}) {
  managerScriptHost().dispatchEvent(name, args);
}

void redPoint(bool on) { event("UPDATE_RED_POINT_TIP", {kJoinTeamRedPoint, on ? 1 : 0}); }

template <class M>
void send(const M& msg) {
  c_tcp_client::getSingleton().send_net_cmd(&msg, NP_NORMAL, false);
}

// A 16-unit name field: within the field, cut at a whole character.
std::string nameOf(const WCHAR (&field)[kTeamNameUnits]) {
  char out[32] = {};
  // The view is limited to the field's length, so a name that fills the whole field needs no
  // terminator.
  Utf16ToUtf8(std::u16string_view(field, kTeamNameUnits), out, sizeof out);
  return out;
}

void putName(WCHAR (&field)[kTeamNameUnits], const std::string& name) {
  // Cleared first, so the units behind a short name are zero.
  std::memset(field, 0, sizeof field);
  Utf8ToUtf16(name.c_str(), field, sizeof field, 0);
}

// The result of queryName is not looked at: a name it does not fill in comes back empty, and
// onGetName stores it once it arrives.
std::string cachedName(uint32_t id) {
  std::string name;
  NameMgr2::getInstance()->queryName(id, name);
  return name;
}

// Kinds by division toward zero on the signed id.
int kindOf(int id) { return id / 100; }

}  // namespace

TeamMgr* TeamMgr::getInstance() {
  static TeamMgr instance;
  return &instance;
}

// Connected for the object's whole life and not by Init, so names are taken in whether or not the
// server messages are bound.
TeamMgr::TeamMgr() { NameMgr2::getInstance()->_sigGetName.connect(this, &TeamMgr::onGetName); }

TeamMgr::~TeamMgr() { NameMgr2::getInstance()->_sigGetName.disconnect(this, &TeamMgr::onGetName); }

// Registers without checking for earlier registrations; Init and Init_Signal hold the guards
// against binding twice.
void TeamMgr::bind(bool signals) {
  c_tcp_client& client = c_tcp_client::getSingleton();
  if (signals)
    for (const Binding& b : kSignalBindings) client.register_net_cmd(b.name, this, b.handler);
  else
    for (const Binding& b : kWorldBindings) client.register_net_cmd(b.name, this, b.handler);
}

void TeamMgr::unbind(bool signals) {
  c_tcp_client& client = c_tcp_client::getSingleton();
  if (signals)
    for (const Binding& b : kSignalBindings) client.unregister_net_cmd(b.name, this, b.handler);
  else
    for (const Binding& b : kWorldBindings) client.unregister_net_cmd(b.name, this, b.handler);
}

// InitData clears m_bSignalRegister while the bindings stay; only role
// selection calls Init_Signal, before the world opens, so they are bound
// once. m_signalBindings keeps what Destroy must undo.
void TeamMgr::Init() {
  InitData();
  m_MemberShowCount = 4;
  // A second Init resets the state again but must not register the same handlers twice.
  if (!m_bWorldBound) bind(false);
  m_bWorldBound = true;
}

void TeamMgr::Destroy() {
  InitData();
  if (m_bWorldBound) unbind(false);
  m_bWorldBound = false;
  // The count decides here, because InitData above has already cleared m_bSignalRegister.
  while (m_signalBindings > 0) {
    unbind(true);
    --m_signalBindings;
  }
}

void TeamMgr::Init_Signal() {
  if (m_bSignalRegister) return;
  m_bSignalRegister = true;
  bind(true);
  ++m_signalBindings;
}

void TeamMgr::InitData() {
  m_TeamID = kTeamNone;
  m_TeamLeaderID = kTeamNone;
  m_TeamLeaderID_Extra = kTeamNone;
  m_InviterID = kTeamNone;
  m_DestID = kTeamNone;
  m_ApplyID = kTeamNone;
  m_KickingMemberID = kTeamNone;
  // Without a local player the stored id is kTeamNone.
  m_LocalPlayerID = managerRoles().localPlayerId().value_or(kTeamNone);
  m_ChangingLeaderID = kTeamNone;
  m_bLeaderInviting = m_bMemberInviting = m_bInvitedReplay = m_bApply2Leader = false;
  m_bSignalRegister = false;
  m_bForbiddenTeam = false;
  std::fill(std::begin(m_TeamShowRoleID), std::end(m_TeamShowRoleID), 0u);
  m_TeammatesInfo.clear();
  m_mapTeamBuffData.clear();
  m_deqCreateTeamData.clear();
  m_vecNearTeamInfo.clear();
  // This is spare capacity and not a limit; a longer list still grows.
  m_vecNearTeamInfo.reserve(32);
}

// The roster.

tagTeammateData* TeamMgr::findMember(uint32_t id) {
  for (tagTeammateData& m : m_TeammatesInfo)
    if (m.uRoleID == id) return &m;
  return nullptr;
}

// Does not look for an existing record, so callers check the id first to avoid duplicates. The
// reference holds only until the list next grows or loses a record.
tagTeammateData& TeamMgr::addMember(uint32_t id) {
  tagTeammateData& m = m_TeammatesInfo.emplace_back();
  m.uRoleID = id;
  m.strName = cachedName(id);
  return m;
}

bool TeamMgr::is_teammate(uint32_t id) const {
  if (id == kTeamNone) return false;
  return std::any_of(m_TeammatesInfo.begin(), m_TeammatesInfo.end(),
                     [id](const tagTeammateData& m) { return m.uRoleID == id; });
}

// Points into the member vector: adding or erasing members can invalidate it, and a change of
// leader can swap another member into its place.
tagTeammateData* TeamMgr::get_teammate_data(uint32_t id) { return findMember(id); }

// A role without a record counts as offline.
bool TeamMgr::is_teammate_online(uint32_t id) const {
  if (id == kTeamNone || id == 0) return false;
  for (const tagTeammateData& m : m_TeammatesInfo)
    if (m.uRoleID == id) return m.b_online;
  return false;
}

void TeamMgr::OnAskUpdateNearTeamInfo() {
  send(net_cmd_of<NET_SIC_get_map_team_info>("NET_SIC_get_map_team_info"));
}

// An index out of range gives null. The pointer holds until the next list of near teams arrives or
// InitData runs.
const tagMapTeamInfo* TeamMgr::GetNearTeamInfo(int i) const {
  if (i < 0 || static_cast<size_t>(i) >= m_vecNearTeamInfo.size()) return nullptr;
  return &m_vecNearTeamInfo[static_cast<size_t>(i)];
}

// The count bounds the loops over m_TeamShowRoleID, so a value below 0 becomes 0 and one above
// kMaxMembers becomes kMaxMembers.
void TeamMgr::SetShowCount(int n) { m_MemberShowCount = std::clamp(n, 0, kMaxMembers); }

bool TeamMgr::IsChangeInShowRoleID(uint32_t id) const {
  // Zero marks an unused slot and would otherwise be found as if it were a role.
  if (id == 0) return false;
  return std::find(m_TeamShowRoleID, m_TeamShowRoleID + m_MemberShowCount, id) !=
         m_TeamShowRoleID + m_MemberShowCount;
}

bool TeamMgr::UpdateShowRoleID() {
  if (m_MemberShowCount == 0 || !managerRoles().localPlayerId()) return false;
  if (m_TeammatesInfo.empty()) return true;
  std::vector<uint32_t> others;
  // The local player gets no slot. With members 7 (local), 8 and 9 and a show count of 4, the
  // slots become 8, 9, 0, 0.
  for (const tagTeammateData& m : m_TeammatesInfo)
    if (!isLocal(m.uRoleID)) others.push_back(m.uRoleID);
  bool changed = false;
  for (size_t i = 0; i < static_cast<size_t>(m_MemberShowCount); ++i) {
    const uint32_t want = i < others.size() ? others[i] : 0;
    if (m_TeamShowRoleID[i] == want) continue;
    m_TeamShowRoleID[i] = want;
    changed = true;
  }
  return changed;
}

// Lighter than InitData: the request queue, the buff lists and the near teams stay.
void TeamMgr::initialTeamInfo() {
  m_TeammatesInfo.clear();
  m_TeamID = m_TeamLeaderID = m_InviterID = m_DestID = m_ApplyID = m_KickingMemberID = kTeamNone;
}

// Only two records trade places: with members 5, 6, 7 and leader 7 the order becomes 7, 6, 5. A
// leader without a record leaves the list as it is.
void TeamMgr::swapTeamLeaderPosFirst(uint32_t leaderId) {
  if (m_TeammatesInfo.size() < 2 || m_TeammatesInfo.front().uRoleID == leaderId) return;
  for (size_t i = 1; i < m_TeammatesInfo.size(); ++i) {
    if (m_TeammatesInfo[i].uRoleID != leaderId) continue;
    std::swap(m_TeammatesInfo[0], m_TeammatesInfo[i]);
    return;
  }
}

// After every change of the member list, so the team panel's roles answer.
void TeamMgr::membersChanged() {
  UpdateShowRoleID();
  event("UPDATE_TEAM_LIST");
}

unsigned TeamMgr::onServerPlayerTeamSet(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_team_leader_set>(cmd, "NET_SIS_team_leader_set");
  if (!m) return 0;
  ManagerRoles& roles = managerRoles();
  Role* role = roles.findRole(m->dwRoleID);
  // For another role only the role object is updated, and only when it is a player; the team
  // fields of this class belong to the local player.
  if (!isLocal(m->dwRoleID)) {
    if (roles.roleKind(role) == kPlayerKind)
      roles.setPlayerTeam(role, m->dwTeamID, m->bLeader != 0);
    return 0;
  }
  roles.setPlayerTeam(role, m->dwTeamID, m->bLeader != 0);
  m_TeamID = m->dwTeamID;
  // Any such message for the local player drops the waiting invites and applications, so the red
  // point has to go out with them.
  m_deqCreateTeamData.clear();
  redPoint(false);
  return 0;
}

unsigned TeamMgr::onServerGetTeamID(s_net_cmd* cmd) {
  if (const auto* m = net_view<NET_SIS_get_team_id>(cmd, "NET_SIS_get_team_id"))
    m_TeamID = m->dwTeamID;
  return 0;
}

template <class M>
void TeamMgr::roleStateToTeammate(const M& m) {
  tagTeammateData* member = findMember(m.dw_role_id);
  // The first state message of an unknown role creates its record, and later ones refresh it, so
  // no separate join message is needed for a member to appear.
  if (!member) member = &addMember(m.dw_role_id);
  member->nHP = m.nHP;
  member->nMaxHp = m.nMaxHP;
  member->nMP = m.nMP;
  member->nMaxMp = m.nMaxMP;
  member->b_online = m.b_online != 0;
  member->nLevel = m.nLevel;
  member->eClassEx = m.eClassEx;
  member->bySex = m.bySex;
  // A zero flag does not clear the leader; it only means that this role brings no news about it.
  if (m.b_leader != 0) m_TeamLeaderID = m.dw_role_id;
  membersChanged();
}

unsigned TeamMgr::onServerRoleStateToTeammate(s_net_cmd* cmd) {
  // The generic lambda is compiled for both layouts, so one body serves the two message names.
  net_view_either<NET_SIS_role_state_to_team, NET_SIS_role_state_to_team_ex>(
      cmd, "NET_SIS_role_state_to_team", "NET_SIS_role_state_to_team_ex",
      [this](const auto& m) { roleStateToTeammate(m); });
  return 0;
}

unsigned TeamMgr::onServerMemberOnline(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_member_online>(cmd, "NET_SIS_member_online");
  if (!m) return 0;
  // A role without a record is ignored here, because this message does not add members.
  if (tagTeammateData* member = findMember(m->dw_role_id)) {
    member->b_online = true;
    noticeAfter(member->strName, 223);
  }
  return 0;
}

unsigned TeamMgr::onServerRemoteattChange_Signle(s_net_cmd* cmd) {
  const auto* m =
      net_view<NET_SIS_single_remote_att_change>(cmd, "NET_SIS_single_remote_att_change");
  // Ids outside 1 to 1000000000 are dropped before the search, and so are changes of the local
  // player's own values.
  if (!m || m->dw_role_id < 1 || m->dw_role_id > kMaxRoleId || isLocal(m->dw_role_id)) return 0;
  tagTeammateData* member = findMember(m->dw_role_id);
  if (!member) return 0;
  switch (m->eType) {
    case 8:  // ERA_MaxHP
      member->nMaxHp = m->nValue;
      break;
    case 9:  // ERA_HP
      member->nHP = m->nValue;
      break;
    case 10:  // ERA_MaxMP
      member->nMaxMp = m->nValue;
      break;
    case 11:  // ERA_MP
      member->nMP = m->nValue;
      break;
    default:
      break;
  }
  return 0;
}

// Also "NET_SIS_guild_update_member_pos", read in the same layout.
unsigned TeamMgr::onServerTeammateLevelChange(s_net_cmd* cmd) {
  // The handler is bound to two names, and net_view is given the one that arrived, so the name is
  // settled before the view is taken.
  const char* name = net_named(cmd, "NET_SIS_guild_update_member_pos")
                         ? "NET_SIS_guild_update_member_pos"
                         : "NET_SIS_change_role_level";
  const auto* m = net_view<NET_SIS_change_role_level>(cmd, name);
  if (!m || isLocal(m->dw_role_id)) return 0;
  tagTeammateData* member = findMember(m->dw_role_id);
  if (!member) return 0;
  member->nLevel = m->nLevel;
  event("UPDATE_TEAM_LEVEL", {std::string("TEST")});
  return 0;
}

unsigned TeamMgr::onServerTeammatePosChange(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_role_position_to_team>(cmd, "NET_SIS_role_position_to_team");
  if (!m) return 0;
  if (tagTeammateData* member = findMember(m->dw_role_id)) {
    member->iMapID = static_cast<int>(m->dwMapID);
    member->ptPlayerPos = engine::Vec2(m->fX, m->fZ);
  }
  return 0;
}

void TeamMgr::changeLeader(uint32_t, uint32_t newLeader, uint32_t error) {
  // With an error the old leader stays and no event is sent.
  if (error != 0) return ShowError(error);
  m_TeamLeaderID = newLeader;
  if (isLocal(newLeader)) notice(218);
  // The swap must come before the notice below, which takes the new leader's name from the first
  // record.
  swapTeamLeaderPosFirst(newLeader);
  // A leader without a record leaves the first record's name in the text.
  if (!isLocal(newLeader) && !m_TeammatesInfo.empty())
    noticeAfter(m_TeammatesInfo.front().strName, 219);
  event("UPDATE_TEAM_LEADER", {static_cast<int32_t>(m_TeamLeaderID)});
}

unsigned TeamMgr::onServerChangeLeader(s_net_cmd* cmd) {
  if (const auto* m = net_view<NET_SIS_change_leader>(cmd, "NET_SIS_change_leader"))
    changeLeader(m->dwLeaderID, m->dwNewLeaderID, m->dw_error_code);
  return 0;
}

unsigned TeamMgr::onServerKickMember(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_kick_member>(cmd, "NET_SIS_kick_member");
  if (!m) return 0;
  if (m->dw_error_code != 0) {
    ShowError(m->dw_error_code);
    return 0;
  }
  if (isLocal(m->dwDestRoleID)) {
    initialTeamInfo();
    notice(216);
  } else if (tagTeammateData* member = findMember(m->dwDestRoleID)) {
    // The notice comes before the erase because member points into the vector. The erase turns
    // that pointer into an index: a member in the third record is 2 past the start.
    noticeAfter(member->strName, 237);
    m_TeammatesInfo.erase(m_TeammatesInfo.begin() + (member - m_TeammatesInfo.data()));
  }
  // Also reached when the local player was kicked: initialTeamInfo has just emptied the list, so
  // notice 217 follows notice 216.
  if (m_TeammatesInfo.empty()) {
    initialTeamInfo();
    notice(217);
  }
  membersChanged();
  return 0;
}

// An error is shown and the message is still applied.
unsigned TeamMgr::onServerLeaveTeam(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_leave_team>(cmd, "NET_SIS_leave_team");
  if (!m) return 0;
  if (m->dw_error_code != 0) ShowError(m->dw_error_code);
  // Returns early, so a player who leaves sees notice 221 without the notice 217 of an emptied
  // team.
  if (isLocal(m->dw_role_id)) {
    initialTeamInfo();
    notice(221);
    membersChanged();
    return 0;
  }
  if (tagTeammateData* member = findMember(m->dw_role_id)) {
    noticeAfter(member->strName, 222);
    m_TeammatesInfo.erase(m_TeammatesInfo.begin() + (member - m_TeammatesInfo.data()));
  }
  // Runs after the erase, so the new leader is moved to the front of the remaining members. An
  // emptied list needs no leader and is reset below.
  if (m->dwLeaderID != m_TeamLeaderID && !m_TeammatesInfo.empty())
    changeLeader(m->dw_role_id, m->dwLeaderID, 0);
  if (m_TeammatesInfo.empty()) {
    initialTeamInfo();
    notice(217);
  }
  membersChanged();
  return 0;
}

// Only the records wholly inside the message; a negative count reads none.
unsigned TeamMgr::onServerUpdateNearTeamInfo(s_net_cmd* cmd) {
  const auto teams =
      net_view_tail(cmd, "NET_SIS_send_map_team_info", &NET_SIS_send_map_team_info::nTeamNum,
                    &NET_SIS_send_map_team_info::byData, net_overrun::clamp);
  if (!teams) return 0;
  // The old list is dropped only once the message has passed the view, so a message that fails it
  // leaves the list in place.
  m_vecNearTeamInfo.clear();
  for (const tagMapTeamInfo team : teams)
    if (team.LeaderID != 0) m_vecNearTeamInfo.push_back(team);
  event("UPDATE_NEARTEAM_INFO");
  return 0;
}

// An arriving name does two jobs: it fills in the member's record, and it may finish a step that
// was waiting for that name. The steps form one chain, so a single call finishes at most one of
// them.
void TeamMgr::onGetName(unsigned int id, const std::string& name) {
  if (tagTeammateData* member = findMember(id)) {
    member->strName = name;
    // A record whose level is still below 1 takes the name without a refresh of the list.
    if (member->nLevel >= 1 && !name.empty()) event("UPDATE_TEAM_LIST");
  }
  if (m_bLeaderInviting && id == m_InviterID) {
    m_bLeaderInviting = false;
    sendInviteReply(m_InviterID, 1);
    m_InviterID = kTeamNone;
  } else if (m_bMemberInviting && id == m_DestID) {
    // m_InviterID and m_DestID stay set here, since the question reads them; answerMemberInvite
    // clears them when the leader answers.
    askLeaderAboutInvite(name);
    m_bMemberInviting = false;
  } else if (m_bInvitedReplay && id == m_DestID) {
    noticeAfter(name, 224);
    m_bInvitedReplay = false;
    m_DestID = kTeamNone;
  } else if (m_bApply2Leader && id == m_ApplyID) {
    m_bApply2Leader = false;
    sendApplyReply(m_ApplyID, 1);
    m_ApplyID = kTeamNone;
  }
}

// The requests.

void TeamMgr::sendInviteReply(uint32_t leaderId, int agree) {
  auto msg = net_cmd_of<NET_SIC_invite_reply>("NET_SIC_invite_reply");
  msg.dwLeaderID = leaderId;
  msg.bAgree = agree;
  send(msg);
}

void TeamMgr::sendApplyReply(uint32_t applicantId, int agree) {
  auto msg = net_cmd_of<NET_SIC_apply_join_team_reply>("NET_SIC_apply_join_team_reply");
  msg.dwDestRoleID = applicantId;
  msg.bApply = agree;
  send(msg);
}

void TeamMgr::sendKick() {
  auto msg = net_cmd_of<NET_SIC_kick_member>("NET_SIC_kick_member");
  msg.dwSrcRoleID = m_TeamLeaderID;
  msg.dwDestRoleID = m_KickingMemberID;
  send(msg);
}

// Picks the request by what is known of the target: without an id it invites by name, a player
// known to be in a team gets an application, and anyone else an invite.
void TeamMgr::MakeTeammate(uint32_t id, const std::string& name) {
  if (id == kTeamNone) return InviteRemoteRoleJoinTeamWithName(name);
  // No value means that the player's team is unknown, which is treated like having no team.
  const auto team = managerRoles().remotePlayerTeam(id);
  if (team && *team != kTeamNone) return ApplyJoinTeam(id);
  InviteRemoteRoleJoinTeam(id);
}

void TeamMgr::InviteRemoteRoleJoinTeam(uint32_t id) {
  const auto me = managerRoles().localPlayer();
  if (id == kTeamNone || !me || id == me->id) return;
  if (m_TeammatesInfo.size() >= kMaxMembers) return notice(200);
  if (is_teammate(id)) return notice(201);
  // Someone without a team may invite, but inside a team only the leader may; other members get no
  // notice.
  if (m_TeamID != kTeamNone && !isLeader()) return;
  auto msg = net_cmd_of<NET_SIC_invite_join_team>("NET_SIC_invite_join_team");
  msg.dwDestRoleID = id;
  putName(msg.szSelfRoleName, me->name);
  send(msg);
  // Shown as soon as the request is sent, before any answer of the server.
  notice(13043, 1);
}

// No leader or membership test here, as given.
void TeamMgr::InviteRemoteRoleJoinTeamWithName(const std::string& name) {
  const auto me = managerRoles().localPlayer();
  if (name.empty() || !me || name == me->name) return;
  if (m_TeammatesInfo.size() >= kMaxMembers) return notice(200);
  auto msg = net_cmd_of<NET_SIC_invite_join_team>("NET_SIC_invite_join_team");
  // No id is known here, so the id field carries kTeamNone and szRoleName says who is meant.
  msg.dwDestRoleID = kTeamNone;
  putName(msg.szRoleName, name);
  putName(msg.szSelfRoleName, me->name);
  send(msg);
  notice(13043, 1);
}

void TeamMgr::ApplyJoinTeam(uint32_t id) {
  // The notice depends on the target: 201 when it is already a teammate, 202 when it is not.
  if (m_TeamID != kTeamNone) return notice(is_teammate(id) ? 201 : 202);
  const auto me = managerRoles().localPlayer();
  if (!me) return;
  auto msg = net_cmd_of<NET_SIC_apply_join_team>("NET_SIC_apply_join_team");
  msg.dwApplyeeID = id;
  putName(msg.szSelfRoleName, me->name);
  send(msg);
}

// Sends the answer and forgets the pending inviter, but leaves the queue alone; its entry goes
// when GetTeamAskData is called with bNext.
void TeamMgr::JoinToTeamInvite(uint32_t leaderId, int agree) {
  sendInviteReply(leaderId, agree);
  m_InviterID = kTeamNone;
}

void TeamMgr::JoinToTeamApply(uint32_t applicantId, int agree) {
  sendApplyReply(applicantId, agree);
  m_ApplyID = kTeamNone;
}

// On an empty queue, with bNext, the red point is cleared each time.
const sCreateTeamData* TeamMgr::GetTeamAskData(bool bNext) {
  // With A and B waiting, false returns A and keeps it, true then drops A and returns B, and
  // another true returns null. The pointer holds until its entry is popped or the queue is
  // cleared.
  if (bNext && !m_deqCreateTeamData.empty()) m_deqCreateTeamData.pop_front();
  if (!m_deqCreateTeamData.empty()) return &m_deqCreateTeamData.front();
  if (bNext) redPoint(false);
  return nullptr;
}

void TeamMgr::KickMember(uint32_t id) {
  if (!isLeader()) return notice(203);
  if (isLocal(id)) return;
  m_KickingMemberID = id;
  if (!is_teammate(id)) return;
  // sendKick takes the target from m_KickingMemberID, so the id is set before this call and
  // cleared after it.
  sendKick();
  m_KickingMemberID = kTeamNone;
}

// The box answers for the candidate it named.
void TeamMgr::ChangerTeamLeader(uint32_t id) {
  if (m_TeamID == kTeamNone) return;
  if (!isLeader()) return notice(203);
  // No id and an id without a record both end in notice 205; a member must also be online to be
  // offered the lead.
  const tagTeammateData* member = id == kTeamNone ? nullptr : findMember(id);
  if (!member) return notice(205);
  if (!member->b_online) return notice(206);
  m_ChangingLeaderID = id;
  managerWorld().askQuestion("提示", text(207) + member->strName, "确定", "取消",
                             [id] {
                               TeamMgr* team = TeamMgr::getInstance();
                               auto msg =
                                   net_cmd_of<NET_SIC_change_leader>("NET_SIC_change_leader");
                               msg.dwNewLeader = id;
                               send(msg);
                               // Cleared only if no newer question has replaced it: if boxes for 5
                               // and then 8 are open, confirming the first sends 5 and leaves 8
                               // pending.
                               if (team->m_ChangingLeaderID == id)
                                 team->m_ChangingLeaderID = kTeamNone;
                             },
                             {});
}

// Acts on the latest candidate and then forgets it, so a repeated signal sends nothing.
void TeamMgr::onSignalChangeTeamLeaderConfirm() {
  if (m_ChangingLeaderID == kTeamNone) return;
  auto msg = net_cmd_of<NET_SIC_change_leader>("NET_SIC_change_leader");
  msg.dwNewLeader = m_ChangingLeaderID;
  send(msg);
  m_ChangingLeaderID = kTeamNone;
}

void TeamMgr::LeaveTeam() { send(net_cmd_of<NET_SIC_leave_team>("NET_SIC_leave_team")); }

void TeamMgr::ShowError(uint32_t code) {
  // Code 1 shows text 203, the first entry, and code 24 shows 13251, the last. Code 0 and codes
  // above 24 show nothing, so a caller may pass a code without testing it for success.
  if (code >= 1 && code <= std::size(kErrorTexts)) notice(kErrorTexts[code - 1]);
}

unsigned TeamMgr::onServerInviteJoinTeam(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_invite_join_team>(cmd, "NET_SIS_invite_join_team");
  if (!m) return 0;
  // The message reaches both sides: the inviting leader only gets a notice, while the invited
  // player has to answer.
  if (isLocal(m->dwLeaderID)) {
    notice(13043);
  } else if (isLocal(m->dwDestRoleID)) {
    m_InviterID = m->dwLeaderID;
    // While teams are forbidden the invite is refused at once and does not enter the queue.
    if (m_bForbiddenTeam) {
      sendInviteReply(m_InviterID, 0);
      m_InviterID = kTeamNone;
    } else {
      // The last field tells the entries apart: 0 for an invite, 1 for an application. The queue
      // keeps every waiting inviter, while m_InviterID holds only the latest.
      m_deqCreateTeamData.push_back({m->dwLeaderID, nameOf(m->szSelfRoleName), 0});
      redPoint(true);
    }
  }
  return 0;
}

unsigned TeamMgr::onServerApplyJoinTeamToLeader(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_apply_data>(cmd, "NET_SIS_apply_data");
  if (!m) return 0;
  // Holds only the latest applicant; earlier ones remain in the queue with their own ids.
  m_ApplyID = m->st_ApplyRoleData.dw_role_id;
  if (m_bForbiddenTeam) {
    sendApplyReply(m_ApplyID, 0);
    m_ApplyID = kTeamNone;
    return 0;
  }
  m_deqCreateTeamData.push_back({m->st_ApplyRoleData.dw_role_id, nameOf(m->szSelfRoleName), 1});
  redPoint(true);
  return 0;
}

unsigned TeamMgr::onServerInviteReplay(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_invite_reply>(cmd, "NET_SIS_invite_reply");
  if (!m) return 0;
  if (m->dw_error_code != 0) {
    ShowError(m->dw_error_code);
    return 0;
  }
  if (m->bAgree != 0) {
    bool added = false;
    // The ids run up to the first kTeamNone or the end of the array.
    for (uint32_t id : m->dwTeamMemID) {
      if (id == kTeamNone) break;
      // Known members are passed over, so a list that repeats them creates no duplicate records,
      // and the local player gets no record here.
      if (isLocal(id) || is_teammate(id)) continue;
      addMember(id);
      added = true;
      notice(211);
    }
    if (added) UpdateShowRoleID();
    // The first listed id becomes leader only while none is known; a leader already set is not
    // replaced by this message.
    if (m_TeamLeaderID == kTeamNone) changeLeader(m_TeamLeaderID, m->dwTeamMemID[0], 0);
    return 0;
  }
  // A refusal uses the same array in another way: the first id must be the local player, and the
  // second is the role named in the notice.
  if (!isLocal(m->dwTeamMemID[0])) return 0;
  m_DestID = m->dwTeamMemID[1];
  if (m_DestID == kTeamNone) return 0;
  std::string name;
  // If the name is not at hand, m_DestID and m_bInvitedReplay stay set, and onGetName shows the
  // same notice when it arrives.
  if (NameMgr2::getInstance()->queryName(m_DestID, name)) {
    noticeAfter(name, 224);
    m_DestID = kTeamNone;
  } else {
    m_bInvitedReplay = true;
  }
  return 0;
}

unsigned TeamMgr::onServerInvitetoLeader(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_invite_to_leader>(cmd, "NET_SIS_invite_to_leader");
  // An error is shown to the leader or to a player whose member list is empty; other members see
  // nothing.
  if (m && (isLeader() || m_TeammatesInfo.empty()) && m->dw_error_code != 0)
    ShowError(m->dw_error_code);
  return 0;
}

unsigned TeamMgr::onServerMemberInviteJoinTeamToLeader(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_member_invite_join_team_to_leader>(
      cmd, "NET_SIS_member_invite_join_team_to_leader");
  // A repeated message for the invitee already pending is dropped, so the leader is not asked
  // twice about the same role.
  if (!m || !isLeader() || m->dwDestRoleID == m_DestID) return 0;
  m_DestID = m->dwDestRoleID;
  m_InviterID = m->dwTeamMemID;
  if (m_bForbiddenTeam) {
    // Passing the pending ids themselves makes answerMemberInvite clear both, so the same invitee
    // can be proposed again later.
    answerMemberInvite(m_InviterID, m_DestID, 0);
    return 0;
  }
  std::string name;
  // The question needs the name in its text; without it m_bMemberInviting lets onGetName ask once
  // the name is there.
  if (NameMgr2::getInstance()->queryName(m_DestID, name))
    askLeaderAboutInvite(name);
  else
    m_bMemberInviting = true;
  return 0;
}

// Each box answers for the inviter and invitee it named; a second
// question opened before the first is answered does not change them.
void TeamMgr::askLeaderAboutInvite(const std::string& inviteeName) {
  const uint32_t inviter = m_InviterID;
  const uint32_t dest = m_DestID;
  managerWorld().askQuestion(
      "提示", inviteeName + text(213), "同意", "拒绝",
      [inviter, dest] { TeamMgr::getInstance()->answerMemberInvite(inviter, dest, 1); },
      [inviter, dest] { TeamMgr::getInstance()->answerMemberInvite(inviter, dest, 0); });
}

void TeamMgr::answerMemberInvite(uint32_t inviter, uint32_t dest, uint32_t agree) {
  auto msg =
      net_cmd_of<NET_SIC_member_invite_join_team_replay>("NET_SIC_member_invite_join_team_replay");
  msg.dwTeamMemID = inviter;
  msg.dwDestRoleID = dest;
  msg.bAgree = agree;
  send(msg);
  // The pending pair is cleared only if it is the one answered. An answer for inviter 3 and
  // invitee 9 leaves a newer pair 4 and 10 waiting.
  if (m_InviterID == inviter && m_DestID == dest) m_InviterID = m_DestID = kTeamNone;
}

// Unlike the boxes, which keep their own ids, this answers for the pair pending at the moment of
// the signal.
void TeamMgr::onSignalLeaderAgreeMemberInvite() { answerMemberInvite(m_InviterID, m_DestID, 1); }

void TeamMgr::onSignalLeaderDisagreeMemberInvite() { answerMemberInvite(m_InviterID, m_DestID, 0); }

void TeamMgr::onSignalAgreeInvite() { JoinToTeamInvite(m_InviterID, 1); }

void TeamMgr::onSignalDisagreeInvite() { JoinToTeamInvite(m_InviterID, 0); }

void TeamMgr::onSignalLeaderAgreeApply() { JoinToTeamApply(m_ApplyID, 1); }

void TeamMgr::onSignalLeaderDisagreeApply() { JoinToTeamApply(m_ApplyID, 0); }

void TeamMgr::onSignalLeaveTeamConfirm() { LeaveTeam(); }

void TeamMgr::onSignalKickMemberConfirm() {
  sendKick();
  m_KickingMemberID = kTeamNone;
}

void TeamMgr::onSignalKickMemberCancel() { m_KickingMemberID = kTeamNone; }

unsigned TeamMgr::onServerMemberInviteJoinTeamReply(s_net_cmd* cmd) {
  if (net_view<NET_SIS_member_invite_join_team_reply>(cmd, "NET_SIS_member_invite_join_team_reply"))
    notice(212);
  return 0;
}

unsigned TeamMgr::onServerMemberInviteJoinTeam(s_net_cmd* cmd) {
  if (const auto* m =
          net_view<NET_SIS_member_invite_join_team>(cmd, "NET_SIS_member_invite_join_team"))
    ShowError(m->dwError);
  return 0;
}

unsigned TeamMgr::onServerApplyJoinTeam(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_apply_join_team>(cmd, "NET_SIS_apply_join_team");
  if (!m) return 0;
  if (m->dwError != 0)
    ShowError(m->dwError);
  else
    notice(214, 1);
  return 0;
}

unsigned TeamMgr::onServerApplyJoinTeamReply(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_apply_join_team_reply>(cmd, "NET_SIS_apply_join_team_reply");
  // Only the applicant sees the error; on success nothing is shown here.
  if (m && m->dwError != 0 && isLocal(m->dwApplyRoleID)) ShowError(m->dwError);
  return 0;
}

// The buff lists.

template <class B>
void TeamMgr::InitBuffData_Impl(uint32_t roleId, int count, const B* buffs) {
  ManagerRoles& roles = managerRoles();
  Role* role = roles.findRole(roleId);
  // Without a role object nothing is stored and an older list stays, whereas AddBuffData records a
  // buff even then.
  if (!role) return;
  std::vector<BufferData>& list = m_mapTeamBuffData[roleId];
  // The message replaces the whole list, so buffs it does not name are gone from it.
  list.clear();
  const time_t now = time(nullptr);
  std::vector<B> read;
  for (int i = 0; i < count; ++i) {
    B buff{};
    // Copied byte by byte into a local record, so the source does not have to be aligned for B.
    std::memcpy(&buff, buffs + i, sizeof buff);
    read.push_back(buff);
    const int id = static_cast<int>(buff.dwBuffTypeID);
    // A remaining time that differs from the full time means a buff already under way: 30 of 60 is
    // continued, 60 of 60 is added as new.
    if (buff.nPersistTimeLeft != buff.nMaxPersistTime)
      roles.continueMagicShield(role, id);
    else
      roles.addBufferID(role, id, false);
    // Stored before onBufferEnter runs, so IsHadBuff and getBufferID already find the buff during
    // that call.
    list.push_back({id, buff.nPersistTimeLeft, buff.nMaxPersistTime, now, nullptr});
    roles.onBufferEnter(role, id);
  }
  roles.updateRolleColor(role);
  // Role selection hands the local player's buffs over before Init.
  if (roles.localPlayerId() != roleId) return;
  // A second pass over the copies, after all the role's buffs are in place; only those the buff
  // table marks as shown reach the script.
  for (const B& buff : read) {
    const int id = static_cast<int>(buff.dwBuffTypeID);
    if (!IsShowBuff(id)) continue;
    managerScriptHost().callFunction(
        "RoleHead.AddMyBuff",
        {static_cast<int32_t>(roleId), id, static_cast<int32_t>(buff.nPersistTimeLeft),
         static_cast<int32_t>(buff.nMaxPersistTime)});
  }
}

void TeamMgr::InitBuffData(uint32_t roleId, int count, const tagBuffMsgInfo* buffs) {
  InitBuffData_Impl(roleId, count, buffs);
}

void TeamMgr::InitBuffData(uint32_t roleId, int count, const tagBuffMsgInfoEx* buffs) {
  InitBuffData_Impl(roleId, count, buffs);
}

void TeamMgr::AddBuffData(uint32_t roleId, int buffId, int leftTime, int maxTime) {
  ManagerRoles& roles = managerRoles();
  Role* role = roles.findRole(roleId);
  if (role) {
    // Times 30 and 60 continue a buff, and 60 and 60 add it with a last argument of false. That
    // argument is true only when both times are the same negative number, such as -1 and -1.
    if (leftTime != maxTime)
      roles.continueMagicShield(role, buffId);
    else
      roles.addBufferID(role, buffId, leftTime < 0);
  }
  const time_t now = time(nullptr);
  std::vector<BufferData>& list = m_mapTeamBuffData[roleId];
  auto at = std::find_if(list.begin(), list.end(),
                         [buffId](const BufferData& b) { return b.iBuffID == buffId; });
  // A buff id has one entry per role here: adding it again renews the times and keeps its place in
  // the list.
  if (at != list.end()) {
    at->iLeftTime = leftTime;
    at->iMaxTime = maxTime;
    at->tAddTime = now;
  } else {
    list.push_back({buffId, leftTime, maxTime, now, nullptr});
  }
  // The list is already up to date at this point; what follows needs a role object.
  if (!role) return;
  roles.updateRolleColor(role);
  // The attribute is written back with its present value, or 0 if it has none, so the buff changes
  // no existing value and only makes the setter run again.
  if (buffId == kPkBuff)
    roles.setRoleAttribute(role, kPkValue, roles.roleAttribute(role, kPkValue).value_or(0));
  roles.onBufferEnter(role, buffId);
}

void TeamMgr::RemoveBuffData(uint32_t roleId, int buffId) {
  ManagerRoles& roles = managerRoles();
  Role* role = roles.findRole(roleId);
  if (role) roles.endBufferID(role, buffId);
  // The entry is erased before onBufferExit below, so a lookup during that call no longer finds
  // the buff. A list that becomes empty stays in the map.
  if (std::vector<BufferData>* list = GetBuffData(roleId))
    list->erase(std::remove_if(list->begin(), list->end(),
                               [buffId](const BufferData& b) { return b.iBuffID == buffId; }),
                list->end());
  if (!role) return;
  roles.updateRolleColor(role);
  if (buffId == kPkBuff)
    roles.setRoleAttribute(role, kPkValue, roles.roleAttribute(role, kPkValue).value_or(0));
  roles.onBufferExit(role, buffId);
}

// Uses find and not the index operator, so asking about an unknown role creates no empty list. The
// pointer holds until RemoveRoleBuff drops this role or InitData clears the map.
std::vector<BufferData>* TeamMgr::GetBuffData(uint32_t roleId) {
  auto found = m_mapTeamBuffData.find(roleId);
  return found == m_mapTeamBuffData.end() ? nullptr : &found->second;
}

// Returns the first match in list order: for kind 10000 a role holding 1000045 gives 1000045. No
// list and no match both give 0.
int TeamMgr::getBufferID(uint32_t roleId, int kind) const {
  const auto found = m_mapTeamBuffData.find(roleId);
  if (found == m_mapTeamBuffData.end()) return 0;
  for (const BufferData& buff : found->second)
    if (kindOf(buff.iBuffID) == kind) return buff.iBuffID;
  return 0;
}

// The flag decides what id means: for a role whose only buff is 1000045, 10000 matches as a kind
// but not as a buff id.
bool TeamMgr::IsHadBuff(uint32_t roleId, int id, bool isKind) const {
  const auto found = m_mapTeamBuffData.find(roleId);
  if (found == m_mapTeamBuffData.end()) return false;
  for (const BufferData& buff : found->second)
    if ((isKind ? kindOf(buff.iBuffID) : buff.iBuffID) == id) return true;
  return false;
}

// A buff without a row in the table counts as hidden.
bool TeamMgr::IsShowBuff(int buffId) const {
  const stuDBBuffer* row = managerMap().getBufferForDB(buffId);
  return row && row->nShow != 0;
}

// Drops only the stored list; the role object is not told that its buffs ended, as RemoveBuffData
// would do.
void TeamMgr::RemoveRoleBuff(uint32_t roleId) { m_mapTeamBuffData.erase(roleId); }
