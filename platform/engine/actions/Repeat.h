// Repeat runs a finite-time action a number of times; RepeatForever runs an
// interval action again and again and is never done (it is neither finite
// nor an interval action, so it cannot go into a sequence or an easing).
// Both hold one reference on the inner action.
#pragma once

#include "platform/engine/actions/Action.h"

namespace engine {

class Repeat : public ActionInterval {
 public:
  static Repeat* create(FiniteTimeAction* action, unsigned int times);
  ~Repeat() override;

  bool init(FiniteTimeAction* action, unsigned int times);
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  FiniteTimeAction* getInnerAction() const { return m_inner; }

 private:
  FiniteTimeAction* m_inner = nullptr;
  unsigned int m_times = 0;
  unsigned int m_completed = 0;
};

class RepeatForever : public Action {
 public:
  static RepeatForever* create(ActionInterval* action);
  ~RepeatForever() override;

  bool init(ActionInterval* action);
  bool isDone() const override { return false; }
  void startWithTarget(Node* target) override;
  void stop() override;
  void step(float dt) override;
  ActionInterval* getInnerAction() const { return m_inner; }

 private:
  ActionInterval* m_inner = nullptr;
};

}  // namespace engine
