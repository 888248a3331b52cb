// One stencil pass per visit, inside one render group: the stencil's
// shapes, then the children and the node's own draw in z-order.
#include "platform/engine/nodes/ClippingNode.h"

#include <functional>

#include "platform/engine/nodes/Renderer.h"
#include "platform/engine/renderer/GLProgram.h"
#include "platform/engine/renderer/GLProgramCache.h"
#include "platform/engine/renderer/GLProgramState.h"

namespace engine {

ClippingNode* ClippingNode::create() { return engine::create<ClippingNode>(); }

ClippingNode* ClippingNode::create(Node* stencil) { return engine::create<ClippingNode>(stencil); }

ClippingNode::~ClippingNode() {
  // The stencil is no child, so the node has to end its running state itself before letting it go.
  if (m_stencil && m_stencil->isRunning()) m_stencil->onExit();
  safeRelease(m_stencil);
  safeRelease(m_alphaTestState);
}

bool ClippingNode::init() { return init(nullptr); }

bool ClippingNode::init(Node* stencil) {
  if (!Node::init()) return false;
  setStencil(stencil);
  return true;
}

void ClippingNode::setStencil(Node* stencil) {
  if (stencil == m_stencil) return;
  if (stencil) stencil->retain();
  if (m_stencil && m_stencil->isRunning()) m_stencil->onExit();
  safeRelease(m_stencil);
  m_stencil = stencil;
  // A stencil set while the node is on stage has missed onEnter, so it is entered here; otherwise
  // the node's own onEnter does it later.
  if (m_stencil && isRunning() && !m_stencil->isRunning()) m_stencil->onEnter();
}

void ClippingNode::setAlphaThreshold(float threshold) {
  m_stencilStateManager.setAlphaThreshold(threshold);
}

void ClippingNode::setInverted(bool inverted) { m_stencilStateManager.setInverted(inverted); }

void ClippingNode::onEnter() {
  Node::onEnter();
  if (m_stencil && !m_stencil->isRunning()) m_stencil->onEnter();
}

void ClippingNode::onExit() {
  // The reverse of onEnter: the stencil leaves before the node does.
  if (m_stencil && m_stencil->isRunning()) m_stencil->onExit();
  Node::onExit();
}

// The whole stencil subtree takes the alpha-test program with the
// threshold.
void ClippingNode::applyAlphaTest() {
  // Made once and kept across visits. If it cannot be created, the stencil keeps the programs it
  // has and the next visit tries again.
  if (!m_alphaTestState) {
    GLProgram* program =
        GLProgramCache::getInstance()->getGLProgram(GLProgram::POSITION_TEXTURE_ALPHA_TEST_NO_MV);
    m_alphaTestState = GLProgramState::create(program);
    if (!m_alphaTestState) return;
    m_alphaTestState->retain();
  }
  // Set on each pass, so a changed threshold shows at the next visit.
  m_alphaTestState->setUniformFloat(GLProgram::UNIFORM_ALPHA_TEST_VALUE, getAlphaThreshold());
  std::function<void(Node*)> apply = [&](Node* node) {
    node->setGLProgramState(m_alphaTestState);
    for (Node* child : node->getChildren()) apply(child);
  };
  apply(m_stencil);
}

void ClippingNode::visit(Renderer* renderer, const AffineTransform& parentTransform,
                         uint32_t flags) {
  if (!isVisible()) return;
  // With nothing to clip against, an inverted node draws as a plain node and any other draws
  // nothing.
  if (!m_stencil || !m_stencil->isVisible()) {
    if (isInverted()) Node::visit(renderer, parentTransform, flags);
    return;
  }
  AffineTransform transform = getNodeToParentTransform().then(parentTransform);
  // A threshold of 1 leaves the stencil's programs alone; 0.5 switches the whole subtree before it
  // is drawn.
  if (getAlphaThreshold() < 1) applyAlphaTest();
  renderer->pushGroup(this);
  // The order matters: the stencil is drawn between onBeforeVisit and onAfterDrawStencil, the
  // content between that and onAfterVisit, all inside the one group.
  m_stencilStateManager.onBeforeVisit(renderer, this);
  m_stencil->visit(renderer, transform, flags);
  m_stencilStateManager.onAfterDrawStencil(renderer);
  // The transform already includes this node's own, unlike the parent transform handed to
  // Node::visit above.
  visitSelfAndChildren(renderer, transform, flags);
  m_stencilStateManager.onAfterVisit(renderer);
  renderer->popGroup(this);
}

}  // namespace engine
