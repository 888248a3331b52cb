// Runs finite-time actions at the same time; it lasts as long as the
// longest and holds one reference on each.
#pragma once

#include <vector>

#include "platform/engine/actions/ActionComposite.h"

namespace engine {

class Spawn : public ActionComposite {
 public:
  template <class... Actions>
  static Spawn* create(FiniteTimeAction* first, Actions*... rest) {
    return createWithVector({first, rest...});
  }
  // Null when the list is empty or holds a null action.
  static Spawn* createWithVector(const std::vector<FiniteTimeAction*>& actions);

  bool init(const std::vector<FiniteTimeAction*>& actions);
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

 private:
  std::vector<bool> m_finished;
};

}  // namespace engine
