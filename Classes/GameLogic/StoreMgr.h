// The storage manager, as far as the inventory reads it so far: the id of
// the storage NPC, which nothing sets yet.
#pragma once

#include <cstdint>

class StoreMgr {
 public:
  static StoreMgr* getInstance();

  uint32_t _npcSID = 0;

  StoreMgr(const StoreMgr&) = delete;
  StoreMgr& operator=(const StoreMgr&) = delete;

 private:
  StoreMgr() = default;
};
