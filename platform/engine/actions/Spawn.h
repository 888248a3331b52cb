// Runs finite-time actions at the same time; it lasts as long as the
// longest and holds one reference on each.
#pragma once

#include <vector>

#include "platform/engine/actions/Action.h"

namespace engine {

class Spawn : public ActionInterval {
 public:
  template <class... Actions>
  static Spawn* create(FiniteTimeAction* first, Actions*... rest) {
    return createWithVector({first, rest...});
  }
  // Null when the list is empty or holds a null action.
  static Spawn* createWithVector(const std::vector<FiniteTimeAction*>& actions);
  ~Spawn() override;

  bool init(const std::vector<FiniteTimeAction*>& actions);
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  const std::vector<FiniteTimeAction*>& getActions() const { return m_actions; }

 private:
  std::vector<FiniteTimeAction*> m_actions;
  std::vector<bool> m_finished;
};

}  // namespace engine
