// Actions change a node over time. An action runs on one target node at a
// time; the action manager holds one reference per running action and one
// on each target that has running actions.
//
// Our rule for time: an interval action completes in the frame in which its
// elapsed time reaches its duration (within a microsecond), and every frame
// counts its whole dt, the first one included. An action of 1 s driven by
// ten frames of 0.1 s ends on the tenth frame exactly at its end value.
#pragma once

#include "platform/engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
 public:
  static constexpr int INVALID_TAG = -1;

  virtual bool isDone() const;
  virtual void startWithTarget(Node* target);
  // Called when the action ends or is stopped; the target is forgotten.
  virtual void stop();
  // Advances by one frame's time.
  virtual void step(float dt);
  // Applies the progress t, from 0 to 1.
  virtual void update(float t);

  Node* getTarget() const { return m_target; }
  void setTarget(Node* target) { m_target = target; }
  Node* getOriginalTarget() const { return m_originalTarget; }
  int getTag() const { return m_tag; }
  void setTag(int tag) { m_tag = tag; }

 protected:
  Node* m_target = nullptr;
  Node* m_originalTarget = nullptr;
  int m_tag = INVALID_TAG;
};

// An action with a duration in seconds (0 for instant actions).
class FiniteTimeAction : public Action {
 public:
  float getDuration() const { return m_duration; }
  void setDuration(float duration) { m_duration = duration; }

 protected:
  float m_duration = 0;
};

// An action spread over its duration; subclasses override startWithTarget
// and update(t).
class ActionInterval : public FiniteTimeAction {
 public:
  bool init(float duration);
  bool isDone() const override;
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  double getElapsed() const { return m_elapsed; }

 protected:
  double m_elapsed = 0;
};

// Elapsed times within this much of a due time count as due.
inline constexpr double kTimeSlack = 1e-6;

}  // namespace engine
