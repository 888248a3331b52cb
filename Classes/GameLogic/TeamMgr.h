// The team manager, as far as the world and role selection call it so
// far: each call is noted and the buffs it is handed are kept; it runs no
// team yet.
#pragma once

#include <cstdint>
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

  // Whether the role has the buff: so far only among the buffs last handed
  // over, and only when they were that role's.
  bool IsHadBuff(uint32_t roleId, int buffId, bool) const;

  uint32_t m_buffRole = 0;
  std::vector<uint32_t> m_buffIds;
};
