// Each step is one call on the renderer, which stamps the draws between.
#include "platform/engine/renderer/StencilStateManager.h"

#include "platform/engine/nodes/Renderer.h"

namespace engine {

void StencilStateManager::onBeforeVisit(Renderer* renderer, const Node* clippingNode) const {
  renderer->beginStencil(clippingNode, m_inverted);
}

void StencilStateManager::onAfterDrawStencil(Renderer* renderer) const {
  renderer->endStencilShapes();
}

void StencilStateManager::onAfterVisit(Renderer* renderer) const { renderer->endStencil(); }

}  // namespace engine
