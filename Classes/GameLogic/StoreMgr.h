// The NPC store hook: the storage NPC's id, which the inventory's storage
// moves and sorts carry, and the NPC type beside it. Nothing sets either,
// and the dialogue operations do nothing, so the storage requests carry 0.
#pragma once

#include <cstdint>

class StoreMgr {
 public:
  static StoreMgr* getInstance();

  void doTransScript(uint32_t, uint32_t) {}
  void onSelect(uint32_t) {}

  uint32_t _npcSID = 0;
  uint32_t _npcID = 0;

  StoreMgr(const StoreMgr&) = delete;
  StoreMgr& operator=(const StoreMgr&) = delete;

 private:
  StoreMgr() = default;
};
