// The dialog of NPC 1003024: remembers whether the open dialog is that
// NPC's; its options have no effect yet (they only read whether the local
// player practises, keeps a stall or trades). No dialog calls it yet.
// Main thread only.
#pragma once

#include <cstdint>

class UpMgr {
 public:
  static constexpr uint32_t kNpc = 1003024;

  static UpMgr* getInstance();

  void doTransScript(uint32_t npcTypeId, uint32_t scriptId);
  void onSelect(int option);

  uint32_t _npcSID = 0;
  uint32_t _npcID = 0xFFFFFFFF;

  UpMgr(const UpMgr&) = delete;
  UpMgr& operator=(const UpMgr&) = delete;

 private:
  UpMgr() = default;
};
