// Stage holds: a retain now, a release posted to the main thread. The holds
// are counted per job, so the exit can give back what no stage will.
#include "Map/StageHold.h"

#include <map>
#include <mutex>

#include "platform/engine/base/Ref.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/director/Scheduler.h"

namespace {

std::mutex g_mutex;
std::map<engine::Ref*, int> g_held;  // under g_mutex
unsigned g_withdrawals = 0;          // under g_mutex

// Main thread: one hold of the job goes, unless a withdrawal since the
// release was posted took it (the job may be gone, its address reused).
void giveBack(engine::Ref* job, unsigned withdrawals) {
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (withdrawals != g_withdrawals) return;
    auto it = g_held.find(job);
    if (it == g_held.end()) return;
    if (--it->second == 0) g_held.erase(it);
  }
  job->release();
}

}  // namespace

void holdForStages(engine::Ref* job) {
  job->retain();
  std::lock_guard<std::mutex> lock(g_mutex);
  ++g_held[job];
}

void endStages(engine::Ref* job) {
  unsigned withdrawals = 0;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    withdrawals = g_withdrawals;
  }
  engine::Director::getInstance()->getScheduler()->performFunctionInMainThread(
      [job, withdrawals] { giveBack(job, withdrawals); });
}

void withdrawStageHolds() {
  std::map<engine::Ref*, int> held;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    held.swap(g_held);
    ++g_withdrawals;
  }
  for (auto& [job, count] : held)
    while (count-- > 0) job->release();
}

int heldStages() {
  std::lock_guard<std::mutex> lock(g_mutex);
  int count = 0;
  for (const auto& entry : g_held) count += entry.second;
  return count;
}
