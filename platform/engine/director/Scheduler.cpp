// Entries live in two vectors of shared pointers. A pass works on a copy of
// each vector, so callbacks may schedule and unschedule freely; dead entries
// are swept after the pass. Each target's own entries are kept beside
// them, so a call about one target looks at that target's entries only.
#include "platform/engine/director/Scheduler.h"

#include <algorithm>

namespace engine {
namespace {

// Summed float frame times can end a hair short of the due time; without this slack such a timer
// would fire a frame late.
constexpr double kDueSlack = 1e-6;

}  // namespace

// A per-frame entry. It is shared between the ordered list, its target's own list and the copy a
// pass walks, so a flag set through one is seen by all.
struct Scheduler::Update {
  void* target;
  int priority;
  bool paused;
  bool dead = false;
  // The pass during which the entry was added, or 0 when added between passes. A running pass is
  // numbered 1 or more, so 0 never holds an entry back.
  uint64_t joinedPass;
  Callback callback;
};

struct Scheduler::Timer {
  void* target = nullptr;
  std::string key;
  Callback callback;
  double interval = 0;
  double due = 0;  // time from the previous run (or the start) to the next
  // Time since the previous run, including any remainder that run left over.
  double elapsed = 0;
  unsigned int repeat = 0;
  unsigned int runs = 0;
  bool paused = false;
  bool dead = false;
  uint64_t joinedPass = 0;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

// The shift by 52 leaves the top 12 bits of the product, 0 to 4095, which is exactly the range of
// m_targetBits. Different targets may share a bit.
size_t Scheduler::targetBit(const void* target) {
  // Fibonacci hashing of the address without its alignment bits.
  const auto bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(target)) >> 4;
  return static_cast<size_t>((bits * 0x9E3779B97F4A7C15ull) >> 52);
}

// Sets the filter bit together with the map entry; without the bit, entriesOf would report no
// entries for this target.
Scheduler::Entries& Scheduler::enter(void* target) {
  m_targetBits.set(targetBit(target));
  return m_byTarget[target];
}

// A clear bit proves the target has no entries. A set bit may come from another target, so the map
// decides. A sweep may erase what the pointer refers to, so callers use it before sweeping.
const Scheduler::Entries* Scheduler::entriesOf(void* target) const {
  if (!m_targetBits.test(targetBit(target))) return nullptr;
  auto it = m_byTarget.find(target);
  return it == m_byTarget.end() ? nullptr : &it->second;
}

// Counts an entry once however often it is marked, because m_dead is weighed against the list
// sizes in sweepIfCrowded.
void Scheduler::markDead(Update& update) {
  if (!update.dead) ++m_dead;
  update.dead = true;
}

void Scheduler::markDead(Timer& timer) {
  if (!timer.dead) ++m_dead;
  timer.dead = true;
}

// An entry with the same priority is changed in place and keeps its turn. With another priority
// the old entry dies and a new one is inserted, since its position in m_updates has to change.
void Scheduler::scheduleUpdate(void* target, int priority, bool paused, Callback update) {
  uint64_t joined = m_inPass ? m_pass : 0;
  Entries& own = enter(target);
  for (auto& u : own.updates) {
    if (u->dead) continue;
    if (u->priority == priority) {
      u->paused = paused;
      u->callback = std::move(update);
      return;
    }
    markDead(*u);  // moves to the end of its new priority
    break;
  }
  auto entry =
      std::make_shared<Update>(Update{target, priority, paused, false, joined, std::move(update)});
  own.updates.push_back(entry);
  // upper_bound lands behind equal priorities: with 0, 0, 5 in the list, a new 0 goes to index 2.
  // This keeps the list ascending, which the search itself depends on.
  auto pos =
      std::upper_bound(m_updates.begin(), m_updates.end(), priority,
                       [](int p, const std::shared_ptr<Update>& u) { return p < u->priority; });
  m_updates.insert(pos, std::move(entry));
  if (!m_inPass) sweepIfCrowded();
}

// Entries are only marked, not erased, so a pass already walking its copy sees the flag and skips
// them.
void Scheduler::unscheduleUpdate(void* target) {
  const Entries* own = entriesOf(target);
  if (!own) return;
  for (auto& u : own->updates) markDead(*u);
  if (!m_inPass) sweepIfCrowded();
}

bool Scheduler::isUpdateScheduled(void* target) const {
  const Entries* own = entriesOf(target);
  return own && std::any_of(own->updates.begin(), own->updates.end(),
                            [](const auto& u) { return !u->dead; });
}

// A live timer with this key is reused, with its time and run count restarted; it keeps its paused
// state, and the paused argument applies to a new timer only. Dead timers are passed over, so a
// key can be scheduled again before the sweep.
void Scheduler::schedule(Callback callback, void* target, float interval, unsigned int repeat,
                         float delay, bool paused, const std::string& key) {
  Entries& own = enter(target);
  std::shared_ptr<Timer> timer;
  for (auto& t : own.timers)
    if (!t->dead && t->key == key) timer = t;
  if (!timer) {
    timer = std::make_shared<Timer>();
    timer->target = target;
    timer->key = key;
    timer->paused = paused;
    own.timers.push_back(timer);
    m_timers.push_back(timer);
  }
  timer->callback = std::move(callback);
  timer->interval = interval > 0 ? interval : 0;
  // With interval 0.5 and delay 2 the runs come at 2, 2.5, 3; with no delay they come at 0.5, 1,
  // 1.5.
  timer->due = delay > 0 ? delay : timer->interval;
  timer->elapsed = 0;
  timer->repeat = repeat;
  timer->runs = 0;
  // Also tells fireTimer, when a callback reschedules its own timer, to stop catching up.
  timer->joinedPass = m_inPass ? m_pass : 0;
}

void Scheduler::schedule(Callback callback, void* target, float interval, bool paused,
                         const std::string& key) {
  schedule(std::move(callback), target, interval, REPEAT_FOREVER, 0, paused, key);
}

// With repeat 0 the first run is also the last. A delay of 0 makes it due in the next pass.
void Scheduler::scheduleOnce(Callback callback, void* target, float delay, bool paused,
                             const std::string& key) {
  schedule(std::move(callback), target, 0, 0, delay, paused, key);
}

void Scheduler::unschedule(const std::string& key, void* target) {
  const Entries* own = entriesOf(target);
  if (!own) return;
  for (auto& t : own->timers)
    if (t->key == key) markDead(*t);
  if (!m_inPass) sweepIfCrowded();
}

bool Scheduler::isScheduled(const std::string& key, void* target) const {
  const Entries* own = entriesOf(target);
  return own && std::any_of(own->timers.begin(), own->timers.end(),
                            [&](const auto& t) { return !t->dead && t->key == key; });
}

void Scheduler::unscheduleAllForTarget(void* target) {
  const Entries* own = entriesOf(target);
  if (!own) return;
  for (auto& u : own->updates) markDead(*u);
  for (auto& t : own->timers) markDead(*t);
  if (!m_inPass) sweepIfCrowded();
}

void Scheduler::unscheduleAll() {
  for (auto& u : m_updates) markDead(*u);
  for (auto& t : m_timers) markDead(*t);
  if (!m_inPass) sweepIfCrowded();
}

// The flag sits on the entries, so a target without any remembers nothing. A paused timer gathers
// no time and continues from the same elapsed value when resumed.
void Scheduler::pauseTarget(void* target) {
  const Entries* own = entriesOf(target);
  if (!own) return;
  for (auto& u : own->updates) u->paused = true;
  for (auto& t : own->timers) t->paused = true;
}

void Scheduler::resumeTarget(void* target) {
  const Entries* own = entriesOf(target);
  if (!own) return;
  for (auto& u : own->updates) u->paused = false;
  for (auto& t : own->timers) t->paused = false;
}

// One live paused entry is enough; dead ones do not count.
bool Scheduler::isTargetPaused(void* target) const {
  const Entries* own = entriesOf(target);
  if (!own) return false;
  for (auto& u : own->updates)
    if (!u->dead && u->paused) return true;
  for (auto& t : own->timers)
    if (!t->dead && t->paused) return true;
  return false;
}

void Scheduler::performFunctionInMainThread(std::function<void()> function) {
  // Calling an empty std::function would throw later, in runMainThreadFunctions.
  if (!function) return;
  std::lock_guard<std::mutex> lock(m_queueMutex);
  m_queue.push_back(std::move(function));
}

size_t Scheduler::pendingMainThreadFunctions() const {
  std::lock_guard<std::mutex> lock(m_queueMutex);
  return m_queue.size();
}

void Scheduler::discardMainThreadFunctions() {
  // Declared before the lock, so it is destroyed after the mutex is released; destructors of
  // captured objects may then post work without deadlock.
  std::vector<std::function<void()>> dropped;
  std::lock_guard<std::mutex> lock(m_queueMutex);
  dropped.swap(m_queue);
}

void Scheduler::runMainThreadFunctions() {
  std::vector<std::function<void()>> work;
  {
    // The lock covers only the swap. Functions run unlocked, so they may post more work, which
    // lands in the emptied m_queue for the next call.
    std::lock_guard<std::mutex> lock(m_queueMutex);
    work.swap(m_queue);
  }
  for (auto& f : work) f();
}

// Catches up on long frames: interval 0.5 and dt 1.2 give two runs, each passed 0.5, and 0.2 stays
// in elapsed.
void Scheduler::fireTimer(Timer& t, double dt) {
  t.elapsed += dt;
  while (!t.dead && t.elapsed + kDueSlack >= t.due) {
    double ran = t.due > 0 ? t.due : dt;
    t.elapsed = t.due > 0 ? t.elapsed - t.due : 0;
    t.due = t.interval;
    ++t.runs;
    // With repeat 2, runs 1 and 2 go on and run 3 is the last. It is marked dead before its
    // callback, so the callback may schedule the same key anew.
    bool last = t.repeat != REPEAT_FOREVER && t.runs > t.repeat;
    if (last) markDead(t);
    // A copy: the callback may reschedule or unschedule its own entry.
    Callback callback = t.callback;
    callback(static_cast<float>(ran));
    // A due time of 0 would keep the loop condition true forever, so such a timer runs once per
    // pass. A timer rescheduled by its callback waits for the next pass.
    if (t.due <= 0 || t.joinedPass == m_pass) break;
  }
}

void Scheduler::update(float dt) {
  ++m_pass;
  m_inPass = true;
  auto updates = m_updates;
  for (auto& u : updates) {
    // Flags are read just before each call, so an earlier callback can still unschedule or pause a
    // later entry in this pass.
    if (u->dead || u->paused || u->joinedPass == m_pass) continue;
    Callback callback = u->callback;
    callback(dt);
  }
  // Copied after the updates have run, so it may hold timers they added; the joinedPass test skips
  // those.
  auto timers = m_timers;
  for (auto& t : timers) {
    if (t->dead || t->paused || t->joinedPass == m_pass) continue;
    fireTimer(*t, dt);
  }
  m_inPass = false;
  sweep();
}

// Dead entries leave the two lists and their target's own lists; a
// target left without entries is forgotten.
void Scheduler::sweepIfCrowded() {
  // Sweeps when more than half the entries are dead: of 10, 6 dead trigger it and 5 do not.
  if (m_dead * 2 > m_updates.size() + m_timers.size()) sweep();
}

void Scheduler::sweep() {
  if (!m_dead) return;
  m_dead = 0;
  std::unordered_map<void*, bool> touched;
  // The assignment yields true, so the predicate notes the target while erasing the entry. Only
  // the noted targets need their own lists cleaned.
  std::erase_if(m_updates, [&](const auto& u) { return u->dead && (touched[u->target] = true); });
  std::erase_if(m_timers, [&](const auto& t) { return t->dead && (touched[t->target] = true); });
  for (const auto& [target, unused] : touched) {
    auto it = m_byTarget.find(target);
    if (it == m_byTarget.end()) continue;
    std::erase_if(it->second.updates, [](const auto& u) { return u->dead; });
    std::erase_if(it->second.timers, [](const auto& t) { return t->dead; });
    if (it->second.updates.empty() && it->second.timers.empty()) m_byTarget.erase(it);
  }
  // A single bit cannot be cleared for a departed target, since another may share it, so the
  // filter is rebuilt from the remaining targets.
  m_targetBits.reset();
  for (const auto& entry : m_byTarget) m_targetBits.set(targetBit(entry.first));
}

}  // namespace engine
