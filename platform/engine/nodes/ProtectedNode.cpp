// The protected list is kept sorted like the children: insertion at the
// upper bound of the z-order.
#include "platform/engine/nodes/ProtectedNode.h"

#include <algorithm>

#include "platform/android/Log.h"
#include "platform/engine/base/EngineLog.h"

namespace engine {

// Keeps a second, sorted list of held children beside the one in Node. Adding a child retains it,
// places it by z-order, sets its parent and enters it if the node is running; removal takes it off
// the list first and then undoes the rest in detachProtectedChild(). Enter, exit and cleanup run
// Node's version first and then go over a retained copy of the list, while visit() interleaves the
// two lists around the node's own draw.
ProtectedNode* ProtectedNode::create() { return engine::create<ProtectedNode>(); }

ProtectedNode::~ProtectedNode() {
  for (Node* child : m_protectedChildren) {
    // A child that someone else still holds outlives this node, so its parent pointer is cleared
    // before the release.
    child->setParent(nullptr);
    child->release();
  }
  m_protectedChildren.clear();
}

void ProtectedNode::addProtectedChild(Node* child) {
  addProtectedChild(child, child ? child->getLocalZOrder() : 0);
}

void ProtectedNode::addProtectedChild(Node* child, int localZOrder) {
  addProtectedChild(child, localZOrder, child ? child->getTag() : INVALID_TAG);
}

void ProtectedNode::addProtectedChild(Node* child, int localZOrder, int tag) {
  if (!child) return;
  // This also refuses a child already in this list, so no child is listed or retained twice.
  if (child->getParent()) {
    android::log_write(android::LogPriority::Error, kLogTag,
                       "ProtectedNode: addProtectedChild of a node that already has a parent");
    return;
  }
  child->retain();
  child->setTag(tag);
  child->m_localZOrder = localZOrder;
  // Among z-orders 0, 1, 1, 2 a new 1 goes to index 3, behind its equals and before the 2.
  auto pos = std::upper_bound(m_protectedChildren.begin(), m_protectedChildren.end(), localZOrder,
                              [](int z, const Node* n) { return z < n->getLocalZOrder(); });
  m_protectedChildren.insert(pos, child);
  child->setParent(this);
  // Entering comes last, so the child's onEnter() already finds its parent set and itself in the
  // list.
  if (isRunning() && !child->isRunning()) child->onEnter();
}

Node* ProtectedNode::getProtectedChildByTag(int tag) const {
  for (Node* child : m_protectedChildren)
    if (child->getTag() == tag) return child;
  return nullptr;
}

// As a child's removal: exit, cleanup, then the release, which may destroy it.
void ProtectedNode::detachProtectedChild(Node* child, bool cleanup) {
  // The parent is still set during exit and cleanup. The caller has already unlisted the child, so
  // a removal of it from within these calls finds nothing and cannot release it twice.
  if (child->isRunning()) child->onExit();
  if (cleanup) child->cleanup();
  child->setParent(nullptr);
  child->release();
}

void ProtectedNode::removeProtectedChild(Node* child, bool cleanup) {
  auto it = std::find(m_protectedChildren.begin(), m_protectedChildren.end(), child);
  if (it == m_protectedChildren.end()) return;
  m_protectedChildren.erase(it);
  detachProtectedChild(child, cleanup);
}

void ProtectedNode::removeAllProtectedChildren() {
  std::vector<Node*> children;
  // The member list is empty before the first exit runs, so a child added by a callback lands in
  // the new list and is not removed by this loop.
  children.swap(m_protectedChildren);
  for (Node* child : children) detachProtectedChild(child, true);
}

void ProtectedNode::forEachProtectedChild(void (*f)(Node*)) {
  std::vector<Node*> children = m_protectedChildren;
  // The extra references keep every pointer in the copy valid for the parent check below, even
  // when f removes children; those removed earlier in the pass are skipped.
  for (Node* child : children) child->retain();
  for (Node* child : children)
    if (child->getParent() == this) f(child);
  for (Node* child : children) child->release();
}

void ProtectedNode::onEnter() {
  Node::onEnter();
  forEachProtectedChild([](Node* child) { child->onEnter(); });
}

void ProtectedNode::onExit() {
  Node::onExit();
  forEachProtectedChild([](Node* child) { child->onExit(); });
}

void ProtectedNode::cleanup() {
  Node::cleanup();
  forEachProtectedChild([](Node* child) { child->cleanup(); });
}

void ProtectedNode::visit(Renderer* renderer, const AffineTransform& parentTransform,
                          uint32_t flags) {
  if (!isVisible()) return;
  const AffineTransform transform = getNodeToParentTransform().then(parentTransform);
  const std::vector<Node*>& children = getChildren();
  // Both indexes carry over to the later loops, so each list is walked once. Children at -1 and 0
  // with protected ones at -2 and 3 draw as child -1, protected -2, the node, protected 3, child
  // 0.
  size_t i = 0, j = 0;
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
    children[i]->visit(renderer, transform, flags);
  for (; j < m_protectedChildren.size() && m_protectedChildren[j]->getLocalZOrder() < 0; ++j)
    m_protectedChildren[j]->visit(renderer, transform, flags);
  draw(renderer, transform, flags);
  for (; j < m_protectedChildren.size(); ++j)
    m_protectedChildren[j]->visit(renderer, transform, flags);
  for (; i < children.size(); ++i) children[i]->visit(renderer, transform, flags);
}

}  // namespace engine
