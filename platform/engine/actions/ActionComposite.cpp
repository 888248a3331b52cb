// A composite takes its references only once the whole list is known to be
// good, so a refused list leaves every action as it was.
#include "platform/engine/actions/ActionComposite.h"

#include <algorithm>

#include "platform/android/Log.h"
#include "platform/engine/base/EngineLog.h"

namespace engine {

ActionComposite::~ActionComposite() {
  for (auto* a : m_actions) a->release();
}

bool ActionComposite::takeActions(const std::vector<FiniteTimeAction*>& actions, const char* kind) {
  if (actions.empty() || std::find(actions.begin(), actions.end(), nullptr) != actions.end()) {
    android::log_print(android::LogPriority::Error, kLogTag,
                       "%s: needs one or more actions and no null one", kind);
    return false;
  }
  for (auto* a : actions) a->retain();
  m_actions = actions;
  return true;
}

}  // namespace engine
