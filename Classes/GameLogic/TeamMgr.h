// The team manager, as far as the world and role selection call it so
// far: each call is noted and the buffs it is handed are kept; it runs no
// team yet.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "Proto/RoleInitStateMsg.h"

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

  // The buff lists of the role manager's messages: each call is noted,
  // nothing is applied to a role yet. The team panel shows the roles of
  // m_panelRoles.
  void AddBuffData(uint32_t roleId, int buffId, int timeLeft, int maxTime);
  void RemoveBuffData(uint32_t roleId, int buffId);
  bool IsChangeInShowRoleID(uint32_t roleId) const;
  std::set<uint32_t> m_panelRoles;

  uint32_t m_buffRole = 0;
  std::vector<uint32_t> m_buffIds;
};
