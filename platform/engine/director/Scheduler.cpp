// Entries live in two vectors of shared pointers. A pass works on a copy of
// each vector, so callbacks may schedule and unschedule freely; dead entries
// are swept after the pass.
#include "platform/engine/director/Scheduler.h"

#include <algorithm>

namespace engine {
namespace {

constexpr double kDueSlack = 1e-6;

}  // namespace

struct Scheduler::Update {
  void* target;
  int priority;
  bool paused;
  bool dead = false;
  uint64_t joinedPass;
  Callback callback;
};

struct Scheduler::Timer {
  void* target = nullptr;
  std::string key;
  Callback callback;
  double interval = 0;
  double due = 0;  // time from the previous run (or the start) to the next
  double elapsed = 0;
  unsigned int repeat = 0;
  unsigned int runs = 0;
  bool paused = false;
  bool dead = false;
  uint64_t joinedPass = 0;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

void Scheduler::scheduleUpdate(void* target, int priority, bool paused, Callback update) {
  uint64_t joined = m_inPass ? m_pass : 0;
  for (auto& u : m_updates) {
    if (u->dead || u->target != target) continue;
    if (u->priority == priority) {
      u->paused = paused;
      u->callback = std::move(update);
      return;
    }
    u->dead = true;  // moves to the end of its new priority
    break;
  }
  auto entry =
      std::make_shared<Update>(Update{target, priority, paused, false, joined, std::move(update)});
  auto pos =
      std::upper_bound(m_updates.begin(), m_updates.end(), priority,
                       [](int p, const std::shared_ptr<Update>& u) { return p < u->priority; });
  m_updates.insert(pos, std::move(entry));
  if (!m_inPass) sweep();
}

void Scheduler::unscheduleUpdate(void* target) {
  for (auto& u : m_updates)
    if (u->target == target) u->dead = true;
  if (!m_inPass) sweep();
}

bool Scheduler::isUpdateScheduled(void* target) const {
  return std::any_of(m_updates.begin(), m_updates.end(),
                     [target](const auto& u) { return !u->dead && u->target == target; });
}

void Scheduler::schedule(Callback callback, void* target, float interval, unsigned int repeat,
                         float delay, bool paused, const std::string& key) {
  std::shared_ptr<Timer> timer;
  for (auto& t : m_timers)
    if (!t->dead && t->target == target && t->key == key) timer = t;
  if (!timer) {
    timer = std::make_shared<Timer>();
    timer->target = target;
    timer->key = key;
    timer->paused = paused;
    m_timers.push_back(timer);
  }
  timer->callback = std::move(callback);
  timer->interval = interval > 0 ? interval : 0;
  timer->due = delay > 0 ? delay : timer->interval;
  timer->elapsed = 0;
  timer->repeat = repeat;
  timer->runs = 0;
  timer->joinedPass = m_inPass ? m_pass : 0;
}

void Scheduler::schedule(Callback callback, void* target, float interval, bool paused,
                         const std::string& key) {
  schedule(std::move(callback), target, interval, REPEAT_FOREVER, 0, paused, key);
}

void Scheduler::scheduleOnce(Callback callback, void* target, float delay, bool paused,
                             const std::string& key) {
  schedule(std::move(callback), target, 0, 0, delay, paused, key);
}

void Scheduler::unschedule(const std::string& key, void* target) {
  for (auto& t : m_timers)
    if (t->target == target && t->key == key) t->dead = true;
  if (!m_inPass) sweep();
}

bool Scheduler::isScheduled(const std::string& key, void* target) const {
  return std::any_of(m_timers.begin(), m_timers.end(), [&](const auto& t) {
    return !t->dead && t->target == target && t->key == key;
  });
}

void Scheduler::unscheduleAllForTarget(void* target) {
  for (auto& u : m_updates)
    if (u->target == target) u->dead = true;
  for (auto& t : m_timers)
    if (t->target == target) t->dead = true;
  if (!m_inPass) sweep();
}

void Scheduler::unscheduleAll() {
  for (auto& u : m_updates) u->dead = true;
  for (auto& t : m_timers) t->dead = true;
  if (!m_inPass) sweep();
}

void Scheduler::pauseTarget(void* target) {
  for (auto& u : m_updates)
    if (u->target == target) u->paused = true;
  for (auto& t : m_timers)
    if (t->target == target) t->paused = true;
}

void Scheduler::resumeTarget(void* target) {
  for (auto& u : m_updates)
    if (u->target == target) u->paused = false;
  for (auto& t : m_timers)
    if (t->target == target) t->paused = false;
}

bool Scheduler::isTargetPaused(void* target) const {
  for (auto& u : m_updates)
    if (!u->dead && u->target == target && u->paused) return true;
  for (auto& t : m_timers)
    if (!t->dead && t->target == target && t->paused) return true;
  return false;
}

void Scheduler::performFunctionInMainThread(std::function<void()> function) {
  if (!function) return;
  std::lock_guard<std::mutex> lock(m_queueMutex);
  m_queue.push_back(std::move(function));
}

size_t Scheduler::pendingMainThreadFunctions() const {
  std::lock_guard<std::mutex> lock(m_queueMutex);
  return m_queue.size();
}

void Scheduler::discardMainThreadFunctions() {
  std::vector<std::function<void()>> dropped;
  std::lock_guard<std::mutex> lock(m_queueMutex);
  dropped.swap(m_queue);
}

void Scheduler::runMainThreadFunctions() {
  std::vector<std::function<void()>> work;
  {
    std::lock_guard<std::mutex> lock(m_queueMutex);
    work.swap(m_queue);
  }
  for (auto& f : work) f();
}

void Scheduler::fireTimer(Timer& t, double dt) {
  t.elapsed += dt;
  while (!t.dead && t.elapsed + kDueSlack >= t.due) {
    double ran = t.due > 0 ? t.due : dt;
    t.elapsed = t.due > 0 ? t.elapsed - t.due : 0;
    t.due = t.interval;
    ++t.runs;
    bool last = t.repeat != REPEAT_FOREVER && t.runs > t.repeat;
    if (last) t.dead = true;
    // A copy: the callback may reschedule or unschedule its own entry.
    Callback callback = t.callback;
    callback(static_cast<float>(ran));
    if (t.due <= 0 || t.joinedPass == m_pass) break;
  }
}

void Scheduler::update(float dt) {
  ++m_pass;
  m_inPass = true;
  auto updates = m_updates;
  for (auto& u : updates) {
    if (u->dead || u->paused || u->joinedPass == m_pass) continue;
    Callback callback = u->callback;
    callback(dt);
  }
  auto timers = m_timers;
  for (auto& t : timers) {
    if (t->dead || t->paused || t->joinedPass == m_pass) continue;
    fireTimer(*t, dt);
  }
  m_inPass = false;
  sweep();
}

void Scheduler::sweep() {
  std::erase_if(m_updates, [](const auto& u) { return u->dead; });
  std::erase_if(m_timers, [](const auto& t) { return t->dead; });
}

}  // namespace engine
