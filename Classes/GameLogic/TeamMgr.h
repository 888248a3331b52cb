// The team manager, as far as the world and role selection call it so
// far: each call is noted and the buffs it is handed are kept; the roles
// read the per-role buff lists. It runs no team and fills no buff list
// yet.
#pragma once

#include <cstdint>
#include <ctime>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Proto/RoleInitStateMsg.h"

struct stuDBBuffer;

// One buff of one role; the roles cache its table row in bdBuffer.
struct BufferData {
  int iBuffID = 0;
  int64_t iLeftTime = 0;  // as the server sent it
  int64_t iMaxTime = 0;
  time_t tAddTime = 0;
  stuDBBuffer* bdBuffer = nullptr;
};

class TeamMgr {
 public:
  static TeamMgr* getInstance();

  // Life-cycle calls of the world: noted, and nothing else yet.
  void Init();
  void Destroy();
  void InitData();

  // Binds the team's confirmation handlers.
  void Init_Signal();

  void InitBuffData(uint32_t roleId, int count, const tagBuffMsgInfo* buffs);
  void InitBuffData(uint32_t roleId, int count, const tagBuffMsgInfoEx* buffs);

  // The per-role buff lists, in the order the buffs arrived.
  std::vector<BufferData>* GetBuffData(uint32_t roleId);
  // With isKind, whether a listed buff is of kind id (id / 100); the
  // buffs last handed over count too, for their role.
  bool IsHadBuff(uint32_t roleId, int id, bool isKind);
  std::map<uint32_t, std::vector<BufferData>> m_mapTeamBuffData;
  // The buff lists of the role manager's messages: each call is noted,
  // nothing is applied to a role yet. The team panel shows the roles of
  // m_panelRoles.
  void AddBuffData(uint32_t roleId, int buffId, int timeLeft, int maxTime);
  void RemoveBuffData(uint32_t roleId, int buffId);
  bool IsChangeInShowRoleID(uint32_t roleId) const;
  std::set<uint32_t> m_panelRoles;

  // The local player's team, 0xFFFFFFFF for none; kept as it is set, no
  // team message sets it yet; nor the local player's id in the team and
  // its leader's.
  uint32_t m_TeamID = 0xFFFFFFFF;
  uint32_t m_LocalPlayerID = 0xFFFFFFFF;
  uint32_t m_TeamLeaderID = 0;

  // Teaming up with a role and expelling a member: noted, nothing sent yet.
  void MakeTeammate(uint32_t roleId, const std::string& name);
  void KickMember(uint32_t roleId);

  uint32_t m_buffRole = 0;
  std::vector<uint32_t> m_buffIds;
};
