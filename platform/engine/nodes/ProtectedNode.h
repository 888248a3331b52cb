// A node with a second list of children that belong to the node itself: the
// pieces a widget builds to show itself, kept apart from the children its
// users add, so that removing every child leaves the widget's own pieces.
//
// A protected child is held (one reference) and has the node as its parent,
// enters, leaves and is cleaned up with the node, and is kept in the same
// stable z-order as the children. Drawing order (our rule, pinned by a
// test): the children below z-order 0, the protected children below 0, the
// node itself, the protected children from 0, then the other children.
#pragma once

#include <vector>

#include "platform/engine/nodes/Node.h"

namespace engine {

class ProtectedNode : public Node {
 public:
  static ProtectedNode* create();
  ~ProtectedNode() override;

  virtual void addProtectedChild(Node* child);
  virtual void addProtectedChild(Node* child, int localZOrder);
  virtual void addProtectedChild(Node* child, int localZOrder, int tag);
  // The first protected child in order with the tag; null when none.
  virtual Node* getProtectedChildByTag(int tag) const;
  const std::vector<Node*>& getProtectedChildren() const { return m_protectedChildren; }
  virtual void removeProtectedChild(Node* child, bool cleanup = true);
  virtual void removeAllProtectedChildren();

  void onEnter() override;
  void onExit() override;
  void cleanup() override;
  void visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t flags) override;

 private:
  void detachProtectedChild(Node* child, bool cleanup);
  // Runs f on each protected child still attached; the list may change.
  void forEachProtectedChild(void (*f)(Node*));

  std::vector<Node*> m_protectedChildren;  // each held once
};

}  // namespace engine
