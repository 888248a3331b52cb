// The NPC function service: which NPC the player last talked to. Main
// thread only.
#pragma once

#include <cstdint>

class NPCMgr {
 public:
  static NPCMgr* getInstance();

  // Remembers the type id of the NPC talked to.
  void doExternNPCScript(uint32_t npcTypeId, uint32_t npcRoleId, bool);

  uint32_t m_iNPCID = 0;

  NPCMgr(const NPCMgr&) = delete;
  NPCMgr& operator=(const NPCMgr&) = delete;

 private:
  NPCMgr() = default;
};
