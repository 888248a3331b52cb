// Runs finite-time actions one after another; it holds one reference on
// each. Nested sequences work the same way. When a step stops the sequence
// (a callback stopping every action of the node, say), the later steps do
// not run.
#pragma once

#include <vector>

#include "platform/engine/actions/ActionComposite.h"

namespace engine {

class Sequence : public ActionComposite {
 public:
  template <class... Actions>
  static Sequence* create(FiniteTimeAction* first, Actions*... rest) {
    return createWithVector({first, rest...});
  }
  // Null when the list is empty or holds a null action.
  static Sequence* createWithVector(const std::vector<FiniteTimeAction*>& actions);

  bool init(const std::vector<FiniteTimeAction*>& actions);
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

 private:
  std::vector<double> m_ends;  // where each step ends, in seconds
  size_t m_next = 0;           // the first step not yet finished
  bool m_nextStarted = false;
};

}  // namespace engine
