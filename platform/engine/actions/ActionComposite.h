// The common part of Sequence and Spawn: a non-empty list of finite-time
// actions with no null one, on each of which it holds one reference.
#pragma once

#include <vector>

#include "platform/engine/actions/Action.h"

namespace engine {

class ActionComposite : public ActionInterval {
 public:
  ~ActionComposite() override;

  const std::vector<FiniteTimeAction*>& getActions() const { return m_actions; }

 protected:
  // Retains and keeps the actions; false, logged under the kind's name,
  // when the list is empty or holds a null action.
  bool takeActions(const std::vector<FiniteTimeAction*>& actions, const char* kind);

  std::vector<FiniteTimeAction*> m_actions;
};

}  // namespace engine
