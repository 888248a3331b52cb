// The base operations: remember the target, forget it on stop, and the
// interval action's clock.
#include "platform/engine/actions/Action.h"

#include <algorithm>

namespace engine {

bool Action::isDone() const { return true; }

void Action::startWithTarget(Node* target) {
  m_target = target;
  m_originalTarget = target;
}

void Action::stop() { m_target = nullptr; }

void Action::step(float) {}

void Action::update(float) {}

bool ActionInterval::init(float duration) {
  // A negative or not-a-number duration becomes 0, which isDone counts as finished at once.
  m_duration = duration > 0 ? duration : 0;
  m_elapsed = 0;
  return true;
}

bool ActionInterval::isDone() const { return m_elapsed + kTimeSlack >= m_duration; }

void ActionInterval::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  // Restarts the clock, so the same action can run again.
  m_elapsed = 0;
}

void ActionInterval::step(float dt) {
  if (dt > 0) m_elapsed += dt;
  float t = 1;
  // isDone also guards the division: a duration of 0 is done and never gets here. A finished
  // action gets exactly 1, even if its elapsed time falls within the slack.
  if (!isDone()) t = static_cast<float>(std::clamp(m_elapsed / m_duration, 0.0, 1.0));
  update(t);
}

}  // namespace engine
