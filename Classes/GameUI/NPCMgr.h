// The NPC function service: which NPC the player last talked to, and two
// lookups of the NPCs' function windows that the script windows have
// taken over. Main thread only.
#pragma once

#include <cstdint>

class NPCMgr {
 public:
  static NPCMgr* getInstance();

  // Remembers the type id of the NPC talked to; nothing else.
  void doExternNPCScript(uint32_t npcTypeId, uint64_t npcRoleId, bool);
  // The NPC's function id when its function type is `funType`, with its
  // open flag; otherwise all ones, and `open` is left as it was.
  uint32_t GetNPCFunID(uint32_t npcTypeId, int funType, int& open);
  // Function type 2 opens the warehouse script; any other does nothing.
  void OpenNpcFunFrame(uint32_t npcId, uint32_t dataId, int funType);
  void DoSelectIndex(int) {}

  uint32_t m_iNPCID = 0;

  NPCMgr(const NPCMgr&) = delete;
  NPCMgr& operator=(const NPCMgr&) = delete;

 private:
  NPCMgr() = default;
};
