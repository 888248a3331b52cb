// Steps are started lazily, when the sequence reaches them, so a step
// takes its start values (a position, an opacity) at that moment.
#include "platform/engine/actions/Sequence.h"

#include <algorithm>

namespace engine {

Sequence* Sequence::createWithVector(const std::vector<FiniteTimeAction*>& actions) {
  return engine::create<Sequence>(actions);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
  if (!takeActions(actions, "Sequence")) return false;
  double end = 0;
  for (auto* a : m_actions) {
    end += a->getDuration();
    m_ends.push_back(end);
  }
  return ActionInterval::init(static_cast<float>(end));
}

void Sequence::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_next = 0;
  m_nextStarted = false;
}

void Sequence::stop() {
  if (m_next < m_actions.size() && m_nextStarted) m_actions[m_next]->stop();
  m_next = m_actions.size();
  ActionInterval::stop();
}

void Sequence::update(float t) {
  Node* target = m_target;
  double now = t * double(m_duration);
  while (m_target && m_next < m_actions.size()) {
    FiniteTimeAction* step = m_actions[m_next];
    if (!m_nextStarted) {
      step->startWithTarget(target);
      m_nextStarted = true;
    }
    bool finished = t >= 1 || now + kTimeSlack >= m_ends[m_next];
    if (!finished) {
      double begin = m_ends[m_next] - step->getDuration();
      step->update(static_cast<float>(std::clamp((now - begin) / step->getDuration(), 0.0, 1.0)));
      return;
    }
    step->update(1);
    if (!m_target) return;  // the step stopped the sequence
    step->stop();
    ++m_next;
    m_nextStarted = false;
  }
}

}  // namespace engine
