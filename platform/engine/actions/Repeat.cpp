// A new round starts with the time left over from the round that ended, so
// repeated rounds keep their exact length across uneven frames.
#include "platform/engine/actions/Repeat.h"

#include <algorithm>

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
  return engine::create<Repeat>(action, times);
}

Repeat::~Repeat() {
  if (m_inner) m_inner->release();
}

bool Repeat::init(FiniteTimeAction* action, unsigned int times) {
  if (!action) return false;
  action->retain();
  m_inner = action;
  m_times = times;
  return ActionInterval::init(action->getDuration() * float(times));
}

void Repeat::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_completed = 0;
  if (m_times > 0) m_inner->startWithTarget(target);
}

void Repeat::stop() {
  if (m_completed < m_times) m_inner->stop();
  m_completed = m_times;
  ActionInterval::stop();
}

void Repeat::update(float t) {
  Node* target = m_target;
  double rounds = t >= 1 ? double(m_times) : t * double(m_times);
  while (m_target && m_completed < m_times && rounds + kTimeSlack >= m_completed + 1.0) {
    m_inner->update(1);
    if (!m_target) return;  // the inner action stopped the repeat
    m_inner->stop();
    if (++m_completed < m_times) m_inner->startWithTarget(target);
  }
  if (m_target && m_completed < m_times)
    m_inner->update(static_cast<float>(std::clamp(rounds - m_completed, 0.0, 1.0)));
}

RepeatForever* RepeatForever::create(ActionInterval* action) {
  return engine::create<RepeatForever>(action);
}

RepeatForever::~RepeatForever() {
  if (m_inner) m_inner->release();
}

bool RepeatForever::init(ActionInterval* action) {
  if (!action) return false;
  action->retain();
  m_inner = action;
  return true;
}

void RepeatForever::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  m_inner->startWithTarget(target);
}

void RepeatForever::stop() {
  m_inner->stop();
  Action::stop();
}

void RepeatForever::step(float dt) {
  Node* target = m_target;
  m_inner->step(dt);
  // Rounds of no duration run once per frame; longer ones carry the rest.
  while (m_target && m_inner->isDone()) {
    double rest = m_inner->getElapsed() - m_inner->getDuration();
    m_inner->stop();
    m_inner->startWithTarget(target);
    if (m_inner->getDuration() <= 0 || rest <= kTimeSlack) return;
    m_inner->step(static_cast<float>(rest));
  }
}

}  // namespace engine
