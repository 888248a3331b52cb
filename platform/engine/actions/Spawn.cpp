// Each action sees its own progress: the spawn's time over its own duration.
#include "platform/engine/actions/Spawn.h"

#include <algorithm>

namespace engine {

Spawn* Spawn::createWithVector(const std::vector<FiniteTimeAction*>& actions) {
  return engine::create<Spawn>(actions);
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
  if (!takeActions(actions, "Spawn")) return false;
  float longest = 0;
  for (auto* a : m_actions) longest = std::max(longest, a->getDuration());
  return ActionInterval::init(longest);
}

void Spawn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Fresh marks on each start let the same spawn run again; update() and stop() read them to tell
  // which actions are still running.
  m_finished.assign(m_actions.size(), false);
  for (auto* a : m_actions) a->startWithTarget(target);
}

void Spawn::stop() {
  // Finished actions were already stopped in update(), so only the others are stopped here. The
  // size check covers a spawn that was never started, whose mark list is still empty.
  for (size_t i = 0; i < m_actions.size(); ++i)
    if (i < m_finished.size() && !m_finished[i]) m_actions[i]->stop();
  m_finished.assign(m_actions.size(), true);
  ActionInterval::stop();
}

void Spawn::update(float t) {
  double now = t * double(m_duration);
  for (size_t i = 0; i < m_actions.size() && m_target; ++i) {
    if (m_finished[i]) continue;
    FiniteTimeAction* a = m_actions[i];
    double d = a->getDuration();
    // Testing d <= 0 here keeps the division below from dividing by zero. In a 2 s spawn at t =
    // 0.25, now is 0.5: a 0.5 s action is done and gets 1, a 2 s action gets 0.25.
    bool done = t >= 1 || d <= 0 || now + kTimeSlack >= d;
    a->update(done ? 1.0f : static_cast<float>(now / d));
    if (!m_target) return;  // the action stopped the spawn
    if (done) {
      // Marked before the call, so a stop() of the spawn reached from a->stop() skips this action.
      m_finished[i] = true;
      a->stop();
    }
  }
}

}  // namespace engine
