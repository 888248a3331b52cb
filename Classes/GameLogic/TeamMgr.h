// The team manager: the player's team as the server tells it (the team
// id, the leader, up to 12 member records with what the team window shows,
// the teams on the map, which members the window shows), the requests the
// player makes and the questions he must answer (invitations,
// applications, a member's invitation, a leader change), the server's
// team error texts, and, for every role the server reports buffs for,
// that role's buff list, which drives the role's buff effects and tint.
// It tells the scripts through named UI events and reaches the roles, the
// map, the widgets and the world through the faces of ManagerSources.h.
// Ids of all bits set mean none. Main thread only.
#pragma once

#include <cstdint>
#include <ctime>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "Base/s_net_cmd.h"
#include "Proto/RoleInitStateMsg.h"
#include "Proto/TeamMsg.h"
#include "platform/engine/base/Vec2.h"

struct stuDBBuffer;

inline constexpr uint32_t kTeamNone = 0xFFFFFFFF;

// One buff of one role; the roles cache its table row in bdBuffer.
struct BufferData {
  int iBuffID = 0;
  int64_t iLeftTime = 0;  // as the server sent it
  int64_t iMaxTime = 0;
  time_t tAddTime = 0;  // wall-clock seconds when stored or renewed
  stuDBBuffer* bdBuffer = nullptr;
};

// One member as the team window shows him; the class is an EClassType.
struct tagTeammateData {
  uint32_t uRoleID = 0;
  int eClassEx = 0;
  int nLevel = 0;
  bool b_online = false;
  int64_t nHP = 0;
  int64_t nMaxHp = 1;
  int64_t nMP = 0;
  int64_t nMaxMp = 1;
  std::string strName;  // UTF-8; empty until the name is known
  uint8_t bySex = 0;
  int iMapID = 0;
  engine::Vec2 ptPlayerPos;  // on that map
};

// A request waiting for the player's answer: 0 an invitation to the
// sender's team, 1 an application to the player's.
struct sCreateTeamData {
  uint32_t uRoleID = 0;
  std::string strName;
  int iGreateType = 0;
};

class TeamMgr {
 public:
  static constexpr int kMaxMembers = 12;

  static TeamMgr* getInstance();

  // World start: the reset, four shown members, the local player's id and
  // the 19 messages of the world; Destroy unbinds them and those of
  // Init_Signal.
  void Init();
  void Destroy();
  // The reset of the world (and of a reconnection): no team, no leader,
  // nothing pending, the lists emptied; the local player's id taken anew.
  void InitData();
  // Role selection: the member states and the team id, bound while
  // m_bSignalRegister is clear.
  void Init_Signal();

  // The roster.
  uint32_t get_teammate_num() const { return static_cast<uint32_t>(m_TeammatesInfo.size()); }
  bool is_teammate(uint32_t id) const;
  tagTeammateData* get_teammate_data(uint32_t id);
  bool is_teammate_online(uint32_t id) const;
  void OnAskUpdateNearTeamInfo();
  uint32_t GetNearTeamCount() const { return static_cast<uint32_t>(m_vecNearTeamInfo.size()); }
  // Null outside 0..count-1.
  const tagMapTeamInfo* GetNearTeamInfo(int i) const;
  void SetShowCount(int n);
  bool IsChangeInShowRoleID(uint32_t id) const;
  // The members other than the local player into the shown slots; true
  // when a slot changed.
  bool UpdateShowRoleID();
  void initialTeamInfo();
  void swapTeamLeaderPosFirst(uint32_t leaderId);

  // The requests.
  // An id of all bits set invites by name; a player in a team in view is
  // applied to; anyone else is invited.
  void MakeTeammate(uint32_t id, const std::string& name);
  void InviteRemoteRoleJoinTeam(uint32_t id);
  void InviteRemoteRoleJoinTeamWithName(const std::string& name);
  void ApplyJoinTeam(uint32_t id);
  void JoinToTeamInvite(uint32_t leaderId, int agree);
  void JoinToTeamApply(uint32_t applicantId, int agree);
  // The front request; with bNext the front is dropped first.
  const sCreateTeamData* GetTeamAskData(bool bNext);
  void KickMember(uint32_t id);
  void ChangerTeamLeader(uint32_t id);
  void LeaveTeam();
  void SetForbiddenTeam(bool on) { m_bForbiddenTeam = on; }
  bool IsForbiddenTeam() const { return m_bForbiddenTeam; }
  // Codes 1 to 24 show their text; others nothing.
  void ShowError(uint32_t code);

  // The slots of the questions: they answer for the pending ids.
  void onSignalLeaderAgreeMemberInvite();
  void onSignalLeaderDisagreeMemberInvite();
  void onSignalChangeTeamLeaderConfirm();
  // Slots no box is connected to.
  void onSignalAgreeInvite();
  void onSignalDisagreeInvite();
  void onSignalLeaderAgreeApply();
  void onSignalLeaderDisagreeApply();
  void onSignalLeaveTeamConfirm();
  void onSignalKickMemberConfirm();
  void onSignalKickMemberCancel();

  // The buff lists, in the order the buffs arrived.
  void InitBuffData(uint32_t roleId, int count, const tagBuffMsgInfo* buffs);
  void InitBuffData(uint32_t roleId, int count, const tagBuffMsgInfoEx* buffs);
  void AddBuffData(uint32_t roleId, int buffId, int leftTime, int maxTime);
  void RemoveBuffData(uint32_t roleId, int buffId);
  std::vector<BufferData>* GetBuffData(uint32_t roleId);
  // The first listed buff of the kind (id / 100); 0 for none.
  int getBufferID(uint32_t roleId, int kind) const;
  // With isKind, whether a listed buff is of kind id; else of exactly id.
  bool IsHadBuff(uint32_t roleId, int id, bool isKind) const;
  bool IsShowBuff(int buffId) const;
  void RemoveRoleBuff(uint32_t roleId);
  void UpdateBuffData(uint32_t) {}

  // The handlers.
  unsigned onServerInviteJoinTeam(s_net_cmd* cmd);
  unsigned onServerInvitetoLeader(s_net_cmd* cmd);
  unsigned onServerPlayerTeamSet(s_net_cmd* cmd);
  unsigned onServerInviteReplay(s_net_cmd* cmd);
  unsigned onServerMemberInviteJoinTeamToLeader(s_net_cmd* cmd);
  unsigned onServerApplyJoinTeamToLeader(s_net_cmd* cmd);
  unsigned onServerMemberInviteJoinTeamReply(s_net_cmd* cmd);
  unsigned onServerMemberInviteJoinTeam(s_net_cmd* cmd);
  unsigned onServerApplyJoinTeam(s_net_cmd* cmd);
  unsigned onServerApplyJoinTeamReply(s_net_cmd* cmd);
  unsigned onServerKickMember(s_net_cmd* cmd);
  unsigned onServerChangeLeader(s_net_cmd* cmd);
  unsigned onServerLeaveTeam(s_net_cmd* cmd);
  unsigned onServerMemberOnline(s_net_cmd* cmd);
  unsigned onServerRemoteattChange_Signle(s_net_cmd* cmd);
  unsigned onServerTeammateLevelChange(s_net_cmd* cmd);
  unsigned onServerTeammatePosChange(s_net_cmd* cmd);
  unsigned onServerUpdateNearTeamInfo(s_net_cmd* cmd);
  unsigned onServerRoleStateToTeammate(s_net_cmd* cmd);
  unsigned onServerGetTeamID(s_net_cmd* cmd);
  void onGetName(unsigned int id, const std::string& name);

  uint32_t m_TeamID = kTeamNone;
  std::vector<tagTeammateData> m_TeammatesInfo;
  uint32_t m_TeamLeaderID = kTeamNone;
  uint32_t m_TeamLeaderID_Extra = kTeamNone;
  uint32_t m_InviterID = kTeamNone;
  uint32_t m_DestID = kTeamNone;
  uint32_t m_ApplyID = kTeamNone;
  uint32_t m_KickingMemberID = kTeamNone;
  uint32_t m_LocalPlayerID = kTeamNone;
  uint32_t m_ChangingLeaderID = kTeamNone;
  bool m_bLeaderInviting = false;
  bool m_bMemberInviting = false;
  bool m_bInvitedReplay = false;
  bool m_bApply2Leader = false;
  bool m_bSignalRegister = false;
  bool m_bForbiddenTeam = false;
  std::map<uint32_t, std::vector<BufferData>> m_mapTeamBuffData;
  std::deque<sCreateTeamData> m_deqCreateTeamData;
  int m_MemberShowCount = 0;
  uint32_t m_TeamShowRoleID[kMaxMembers] = {};
  std::vector<tagMapTeamInfo> m_vecNearTeamInfo;

  TeamMgr(const TeamMgr&) = delete;
  TeamMgr& operator=(const TeamMgr&) = delete;

 private:
  TeamMgr();
  ~TeamMgr();

  bool isLocal(uint32_t id) const { return id != kTeamNone && id == m_LocalPlayerID; }
  bool isLeader() const { return m_TeamLeaderID != kTeamNone && m_TeamLeaderID == m_LocalPlayerID; }
  tagTeammateData* findMember(uint32_t id);
  tagTeammateData& addMember(uint32_t id);
  void changeLeader(uint32_t oldLeader, uint32_t newLeader, uint32_t error);
  void membersChanged();
  void askLeaderAboutInvite(const std::string& inviteeName);
  void answerMemberInvite(uint32_t inviter, uint32_t dest, uint32_t agree);
  void sendInviteReply(uint32_t leaderId, int agree);
  void sendApplyReply(uint32_t applicantId, int agree);
  void sendKick();
  template <class M>
  void roleStateToTeammate(const M& m);
  template <class B>
  void InitBuffData_Impl(uint32_t roleId, int count, const B* buffs);
  void bind(bool signals);
  void unbind(bool signals);

  bool m_bWorldBound = false;
  int m_signalBindings = 0;  // Init_Signal's, undone by Destroy
};
