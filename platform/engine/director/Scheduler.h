// The scheduler: per-frame updates with a priority, callbacks at an
// interval, once-only callbacks, all keyed by target (any pointer; a target
// need not be a node), and the queue of work posted to the main thread.
//
// Our rules, pinned by tests:
// - Per-frame updates run in ascending priority; equal priorities in the
//   order they were scheduled. Then the timed callbacks run, in the order
//   they were scheduled.
// - A timer fires once for every whole interval that has passed and keeps
//   the remainder, so after T seconds of frames of any length it has fired
//   T / interval times (an elapsed time within a microsecond of a due time
//   counts as due). An interval of 0 fires once per frame.
// - Scheduling a key that is already scheduled for the target changes its
//   interval and restarts its time from that moment; there is never a
//   second entry.
// - Entries scheduled or rescheduled while the scheduler runs take part from
//   the next frame; entries unscheduled while it runs never run again.
// - Work posted to the main thread runs at the start of a later frame, in
//   posting order; work posted while the queue runs waits for the next one.
#pragma once

#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Scheduler {
 public:
  using Callback = std::function<void(float)>;
  static constexpr unsigned int REPEAT_FOREVER = 0xfffffffe;

  Scheduler();
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Per-frame updates: one per target.
  void scheduleUpdate(void* target, int priority, bool paused, Callback update);
  template <class T>
  void scheduleUpdate(T* target, int priority, bool paused) {
    scheduleUpdate(target, priority, paused, [target](float dt) { target->update(dt); });
  }
  void unscheduleUpdate(void* target);
  bool isUpdateScheduled(void* target) const;

  // Timed callbacks: the first run after `delay` (or after one interval
  // when there is no delay), then every interval; `repeat` more runs after
  // the first, or REPEAT_FOREVER.
  void schedule(Callback callback, void* target, float interval, unsigned int repeat, float delay,
                bool paused, const std::string& key);
  void schedule(Callback callback, void* target, float interval, bool paused,
                const std::string& key);
  void scheduleOnce(Callback callback, void* target, float delay, bool paused,
                    const std::string& key);
  void unschedule(const std::string& key, void* target);
  bool isScheduled(const std::string& key, void* target) const;
  // Every update and callback of the target.
  void unscheduleAllForTarget(void* target);
  void unscheduleAll();

  void pauseTarget(void* target);
  void resumeTarget(void* target);
  bool isTargetPaused(void* target) const;

  // Safe from any thread.
  void performFunctionInMainThread(std::function<void()> function);
  size_t pendingMainThreadFunctions() const;
  // Drops posted work without running it.
  void discardMainThreadFunctions();

  // Called by the main loop.
  void runMainThreadFunctions();
  void update(float dt);

 private:
  struct Update;
  struct Timer;
  void sweep();
  // Outside a pass: sweeps once dead entries are as many as the live ones,
  // so that a run of unschedules costs a constant each, not a scan each.
  void sweepIfCrowded();
  void fireTimer(Timer& timer, double dt);
  // A target's own entries (live, or dead and not yet swept), so that a
  // call about one target never scans every entry.
  struct Entries {
    std::vector<std::shared_ptr<Update>> updates;
    std::vector<std::shared_ptr<Timer>> timers;
  };
  const Entries* entriesOf(void* target) const;
  Entries& enter(void* target);
  // A bit per hash of the targets that have entries, so that the many
  // nodes entering and leaving the scene with none skip the map; rebuilt
  // at each sweep.
  static size_t targetBit(const void* target);
  std::bitset<4096> m_targetBits;
  void markDead(Update& update);
  void markDead(Timer& timer);

  std::vector<std::shared_ptr<Update>> m_updates;
  std::vector<std::shared_ptr<Timer>> m_timers;
  std::unordered_map<void*, Entries> m_byTarget;
  size_t m_dead = 0;  // entries marked dead since the last sweep
  uint64_t m_pass = 0;
  bool m_inPass = false;

  mutable std::mutex m_queueMutex;
  std::vector<std::function<void()>> m_queue;
};

}  // namespace engine
