// Instant actions: they do their work in one step, with update(1).
// ActionInstant is the base for the system's own instant actions, which
// override update and call the base update first.
#pragma once

#include <functional>

#include "platform/engine/actions/Action.h"
#include "platform/engine/base/Vec2.h"

namespace engine {

class ActionInstant : public FiniteTimeAction {
 public:
  bool init() { return true; }
  bool isDone() const override { return m_done; }
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  void update(float t) override;

 private:
  bool m_done = false;
};

class Show : public ActionInstant {
 public:
  static Show* create();
  void update(float t) override;
};

class Hide : public ActionInstant {
 public:
  static Hide* create();
  void update(float t) override;
};

class Place : public ActionInstant {
 public:
  static Place* create(const Vec2& position);
  bool init(const Vec2& position);
  void update(float t) override;

 private:
  Vec2 m_position;
};

// Removes its target from the parent, with or without cleanup.
class RemoveSelf : public ActionInstant {
 public:
  static RemoveSelf* create(bool isNeedCleanUp = true);
  bool init(bool isNeedCleanUp);
  void update(float t) override;

 protected:
  bool m_isNeedCleanUp = true;
};

// Calls a function (a lambda, or a member function bound in one).
class CallFunc : public ActionInstant {
 public:
  static CallFunc* create(const std::function<void()>& function);
  bool init(const std::function<void()>& function);
  void update(float t) override;
  virtual void execute();

 protected:
  std::function<void()> m_function;
};

}  // namespace engine
