// Easings: an interval action run through a curve. The eased action lasts
// as long as the inner one and holds one reference on it. Every curve gives
// exactly 0 at t = 0 and exactly 1 at t = 1, so eased moves end on their
// end value. The back curves overshoot (period 1.70158).
#pragma once

#include "platform/engine/actions/Action.h"

namespace engine {

class ActionEase : public ActionInterval {
 public:
  ~ActionEase() override;

  bool init(ActionInterval* action);
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  ActionInterval* getInnerAction() const { return m_inner; }
  // The curve: progress in, eased progress out.
  virtual float ease(float t) const = 0;

 protected:
  ActionInterval* m_inner = nullptr;
};

// Name is a class name, which cannot stand in parentheses.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define ENGINE_DECLARE_EASE(Name)                \
  class Name : public ActionEase {               \
   public:                                       \
    static Name* create(ActionInterval* action); \
    float ease(float t) const override;          \
  };
// NOLINTEND(bugprone-macro-parentheses)

ENGINE_DECLARE_EASE(EaseSineIn)
ENGINE_DECLARE_EASE(EaseSineOut)
ENGINE_DECLARE_EASE(EaseSineInOut)
ENGINE_DECLARE_EASE(EaseExponentialIn)
ENGINE_DECLARE_EASE(EaseExponentialOut)
ENGINE_DECLARE_EASE(EaseExponentialInOut)
ENGINE_DECLARE_EASE(EaseBackIn)
ENGINE_DECLARE_EASE(EaseBackOut)
ENGINE_DECLARE_EASE(EaseBackInOut)

#undef ENGINE_DECLARE_EASE

}  // namespace engine
