// One element per target: its actions and its paused flag. While an element
// is being advanced, removed actions leave a null slot behind, so indexes
// stay valid; the slots are compacted after the element's pass.
#include "platform/engine/actions/ActionManager.h"

#include <algorithm>

#include "platform/android/Log.h"
#include "platform/engine/actions/Action.h"
#include "platform/engine/base/EngineLog.h"
#include "platform/engine/nodes/Node.h"

namespace engine {

struct ActionManager::Element {
  Node* target = nullptr;
  std::vector<Action*> actions;
  bool paused = false;
  bool updating = false;
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() { removeAllActions(); }

ActionManager::Element* ActionManager::find(const Node* target) const {
  for (auto& e : m_elements)
    if (e->target == target) return e.get();
  return nullptr;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
  if (!action || !target) return;
  Element* e = find(target);
  if (e && std::find(e->actions.begin(), e->actions.end(), action) != e->actions.end()) {
    android::log_write(android::LogPriority::Error, kLogTag,
                       "ActionManager: the action already runs on this node");
    return;
  }
  if (!e) {
    target->retain();
    auto element = std::make_shared<Element>();
    element->target = target;
    element->paused = paused;
    e = element.get();
    m_elements.push_back(std::move(element));
  }
  action->retain();
  e->actions.push_back(action);
  action->startWithTarget(target);
}

// Stops and releases the action in the slot; the slot stays (null) while the
// element is being advanced.
void ActionManager::removeAt(Element& e, size_t index) {
  Action* action = e.actions[index];
  if (!action) return;
  e.actions[index] = nullptr;
  action->stop();
  action->release();
  if (!e.updating) compact(e);
}

// Drops empty slots, and the element (with its reference on the target)
// once it holds no action.
void ActionManager::compact(Element& e) {
  std::erase(e.actions, nullptr);
  if (!e.actions.empty() || e.updating) return;
  Node* target = e.target;
  std::erase_if(m_elements, [&e](const auto& p) { return p.get() == &e; });
  target->release();
}

void ActionManager::removeAction(Action* action) {
  if (!action) return;
  for (auto& e : m_elements) {
    auto it = std::find(e->actions.begin(), e->actions.end(), action);
    if (it == e->actions.end()) continue;
    auto keep = e;  // the element may leave the list
    removeAt(*keep, static_cast<size_t>(it - keep->actions.begin()));
    return;
  }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  Element* e = find(target);
  if (!e) return;
  for (size_t i = 0; i < e->actions.size(); ++i) {
    if (e->actions[i] && e->actions[i]->getTag() == tag) {
      removeAt(*e, i);
      return;
    }
  }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  Element* e = find(target);
  if (!e) return;
  bool updating = e->updating;
  e->updating = true;  // keep the element while its actions stop
  for (size_t i = 0; i < e->actions.size(); ++i) removeAt(*e, i);
  e->updating = updating;
  if (!updating) compact(*e);
}

void ActionManager::removeAllActions() {
  std::vector<Node*> targets;
  for (auto& e : m_elements) targets.push_back(e->target);
  for (Node* t : targets) removeAllActionsFromTarget(t);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  Element* e = find(target);
  if (!e) return nullptr;
  for (Action* a : e->actions)
    if (a && a->getTag() == tag) return a;
  return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
  Element* e = find(target);
  if (!e) return 0;
  return static_cast<size_t>(
      std::count_if(e->actions.begin(), e->actions.end(), [](Action* a) { return a != nullptr; }));
}

void ActionManager::pauseTarget(Node* target) {
  if (Element* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
  if (Element* e = find(target)) e->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
  Element* e = find(target);
  return e && e->paused;
}

void ActionManager::update(float dt) {
  auto elements = m_elements;
  for (auto& e : elements) {
    if (e->paused || e->actions.empty()) continue;
    Node* target = e->target;
    target->retain();  // callbacks may remove the node from its tree
    e->updating = true;
    size_t count = e->actions.size();
    for (size_t i = 0; i < count && !e->paused; ++i) {
      Action* action = e->actions[i];
      if (!action) continue;
      action->retain();
      action->step(dt);
      if (e->actions[i] == action && action->isDone()) removeAt(*e, i);
      action->release();
    }
    e->updating = false;
    compact(*e);
    target->release();
  }
}

}  // namespace engine
