#include "Task/TaskManager.h"

#include "platform/engine/base/Clock.h"

TaskManager* TaskManager::GetInstance() {
  static TaskManager instance;
  return &instance;
}

// The difference is taken unsigned, so the clock may wrap.
bool TaskManager::DoNPCScript(uint32_t, unsigned long npcRoleId, int waitMs) {
  const uint32_t now = engine::Clock::millis();
  if (now - m_unLastTime <= static_cast<uint32_t>(waitMs)) return false;
  m_unLastTime = now;
  m_unClickNPC_ID = npcRoleId;
  return true;
}
