// Each instant action is one call on its target.
#include "platform/engine/actions/InstantActions.h"

#include "platform/engine/nodes/Node.h"

namespace engine {

// Does the whole work of an action in one step. The step ignores its time, calls the virtual
// update(1) and then marks the action done; starting clears the mark, so the same action can run
// again. Subclasses put their work in update, and those that act on the node do nothing when there
// is no target.
void ActionInstant::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  m_done = false;
}

void ActionInstant::step(float) {
  update(1);
  // Set after update, so isDone still gives false while the work runs.
  m_done = true;
}

void ActionInstant::update(float) {}

Show* Show::create() { return engine::create<Show>(); }

void Show::update(float) {
  if (m_target) m_target->setVisible(true);
}

Hide* Hide::create() { return engine::create<Hide>(); }

void Hide::update(float) {
  if (m_target) m_target->setVisible(false);
}

Place* Place::create(const Vec2& position) { return engine::create<Place>(position); }

bool Place::init(const Vec2& position) {
  m_position = position;
  return true;
}

void Place::update(float) {
  if (m_target) m_target->setPosition(m_position);
}

RemoveSelf* RemoveSelf::create(bool isNeedCleanUp) {
  return engine::create<RemoveSelf>(isNeedCleanUp);
}

bool RemoveSelf::init(bool isNeedCleanUp) {
  m_isNeedCleanUp = isNeedCleanUp;
  return true;
}

void RemoveSelf::update(float) {
  if (m_target) m_target->removeFromParentAndCleanup(m_isNeedCleanUp);
}

CallFunc* CallFunc::create(const std::function<void()>& function) {
  return engine::create<CallFunc>(function);
}

bool CallFunc::init(const std::function<void()>& function) {
  m_function = function;
  return true;
}

void CallFunc::update(float) { execute(); }

void CallFunc::execute() {
  // Calling an empty std::function throws, so an action without a function does nothing.
  if (m_function) m_function();
}

}  // namespace engine
