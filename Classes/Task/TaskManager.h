// The quest manager, as far as the NPC talk button calls it so far: the
// NPC click dispatch with its least interval. Reporting the click to the
// server and the quest model are not built yet.
#pragma once

#include <cstdint>

class TaskManager {
 public:
  static TaskManager* GetInstance();

  // False, changing nothing, when at most waitMs milliseconds passed since
  // the last accepted click; otherwise the click is taken and remembered.
  bool DoNPCScript(uint32_t npcTypeId, unsigned long npcRoleId, int waitMs);

  unsigned long m_unClickNPC_ID = 0;  // the NPC of the last accepted click
  uint32_t m_unLastTime = 0;          // milliseconds of the engine clock

  TaskManager(const TaskManager&) = delete;
  TaskManager& operator=(const TaskManager&) = delete;

 private:
  TaskManager() = default;
};
