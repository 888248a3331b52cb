// The automatic-play settings, as far as the local player's frame calls
// them so far: the per-frame steps of the automatic protection and chat.
// The settings themselves come with their own Part; until then each step
// is only counted.
#pragma once

class AutoGameSetMgr {
 public:
  static AutoGameSetMgr* getInstance();

  void updateProtect(float) { ++m_protectSteps; }
  void updateTalk(float) { ++m_talkSteps; }

  int m_protectSteps = 0;
  int m_talkSteps = 0;

  AutoGameSetMgr(const AutoGameSetMgr&) = delete;
  AutoGameSetMgr& operator=(const AutoGameSetMgr&) = delete;

 private:
  AutoGameSetMgr() = default;
};
