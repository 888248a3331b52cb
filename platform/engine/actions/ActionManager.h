// Runs the actions of every node. It holds one reference on each running
// action and one on each node that has running actions, so a node running
// an action stays alive until the action ends or is stopped.
//
// Our rules: actions advance in the order their nodes first got one, and
// per node in the order they were started. Callbacks run from an action may
// remove the node, stop its actions (the running one included) or start new
// ones; an action started during the action pass first advances in the next
// frame. Stopping an action calls its stop().
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
 public:
  ActionManager();
  ~ActionManager();
  ActionManager(const ActionManager&) = delete;
  ActionManager& operator=(const ActionManager&) = delete;

  // Starts the action on the target at once (it takes its start values now).
  void addAction(Action* action, Node* target, bool paused);
  void removeAction(Action* action);
  void removeActionByTag(int tag, Node* target);
  void removeAllActionsFromTarget(Node* target);
  void removeAllActions();
  Action* getActionByTag(int tag, const Node* target) const;
  size_t getNumberOfRunningActionsInTarget(const Node* target) const;
  void pauseTarget(Node* target);
  void resumeTarget(Node* target);
  bool isTargetPaused(const Node* target) const;

  void update(float dt);

 private:
  struct Element;
  Element* find(const Node* target) const;
  void removeAt(Element& element, size_t index);
  void compact(Element& element);

  std::vector<std::shared_ptr<Element>> m_elements;
};

}  // namespace engine
