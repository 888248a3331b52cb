// The marriage NPC's dialog: remembers whether the open dialog is that
// NPC's, and turns its options into the proposal, the divorce and the
// marriage reward. No dialog calls it yet. Main thread only.
#pragma once

#include <cstdint>

class MarryMgr {
 public:
  static constexpr uint32_t kNpc = 1218001;

  static MarryMgr* getInstance();

  // A dialog opens; another NPC's disables the options.
  void doTransScript(uint32_t npcTypeId, uint32_t scriptId);
  // 0 proposes, 1 divorces, 2 asks for the reward; the dialog stays this
  // NPC's after an option.
  void onSelect(int option);

  uint32_t _npcSID = 0;
  uint32_t _npcID = 0;

  MarryMgr(const MarryMgr&) = delete;
  MarryMgr& operator=(const MarryMgr&) = delete;

 private:
  MarryMgr() = default;
};
