// The quick-key bar: which skill or item sits on which key. The server
// sends the whole bar once the player is in the game ("NET_SIS_hot_keys");
// every change made here goes back to the server slot by slot and is
// announced to the scripts by the event "UPDATE_SKILL_UI". Keys 1 to 10
// hold items, keys above 10 skills. Main thread only.
#pragma once

#include <map>

#include "Base/s_net_cmd.h"

class QuickKeyMgr {
 public:
  // Kinds of binding.
  static constexpr int kSkill = 0;  // Id is the skill type (skill id / 100)
  static constexpr int kItem = 1;   // Id is the item type id

  struct QuickKeyData {
    int Id = 0;
    int iType = 0;
  };

  static QuickKeyMgr* getInstance();

  // Registers and unregisters the bar's handler with the TCP client.
  void init();
  void destroy();

  // Replaces the whole bar with the message's entries. A message shorter
  // than its head or than the entries it announces is dropped with one log
  // line and the bar is kept. Returns 0.
  unsigned int onQuickKey(s_net_cmd* cmd);

  // Stores the slot, sends it and raises "UPDATE_SKILL_UI".
  void SetQuickKey(int key, unsigned long id, int kind);
  // Null for an empty key.
  const QuickKeyData* GetQuickKey(int key) const;
  // Both 0 for an empty key.
  void GetQuickKey(int key, int& id, int& kind) const;
  // Key B takes A's binding, then A takes B's; an empty slot is (0, 0).
  void SwitchQuickKey(int keyA, int keyB);
  // The smallest key above 10 bound to the skill type; 0 when none.
  int GetSkillKey(int skillType) const;
  // The id on the key; 0 when empty.
  int GetKeySkill(int key) const;

  const std::map<int, QuickKeyData>& keys() const { return _mapKeys; }

  QuickKeyMgr(const QuickKeyMgr&) = delete;
  QuickKeyMgr& operator=(const QuickKeyMgr&) = delete;

 private:
  QuickKeyMgr() = default;

  std::map<int, QuickKeyData> _mapKeys;
};
