// The innermost open passes stamp each command as it arrives.
#include "platform/engine/nodes/Renderer.h"

#include "platform/android/Log.h"
#include "platform/engine/base/EngineLog.h"

namespace engine {

// The stencil stack is read from the innermost pass outwards. Passes still taking shapes do not
// cut the command; the innermost of them becomes `stencilOf`. The first pass past its shapes
// becomes `clip` and ends the walk. With A already clipping and B opened inside it still taking
// shapes, a command gets `stencilOf` B and `clip` A.
void Renderer::addCommand(const RenderCommand& command) {
  RenderCommand& c = m_commands.emplace_back(command);
  // The caller's command may carry old stamps, and the loop writes nothing when no pass is open,
  // so they are cleared first.
  c.clip = nullptr;
  c.clipInverted = false;
  c.stencilOf = nullptr;
  for (size_t i = m_stencils.size(); i-- > 0;) {
    const StencilPass& pass = m_stencils[i];
    if (pass.takingShapes) {
      if (!c.stencilOf) c.stencilOf = pass.owner;
      continue;
    }
    c.clip = pass.owner;
    c.clipInverted = pass.inverted;
    break;
  }
  c.target = m_targets.empty() ? nullptr : m_targets.back();
}

void Renderer::addMarker(RenderCommand::Type type, const Node* node, const char* kind) {
  RenderCommand c;
  c.type = type;
  c.node = node;
  c.kind = kind;
  addCommand(c);
}

void Renderer::pushGroup(const Node* node) {
  addMarker(RenderCommand::Type::GROUP_BEGIN, node, "Group");
}

void Renderer::popGroup(const Node* node) {
  addMarker(RenderCommand::Type::GROUP_END, node, "Group");
}

void Renderer::beginStencil(const Node* clippingNode, bool inverted) {
  // Recorded before the push, so the marker carries the stamps of the outer passes and not of the
  // one it opens.
  addMarker(RenderCommand::Type::CUSTOM, clippingNode, "StencilBegin");
  m_stencils.push_back({clippingNode, inverted, true});
}

void Renderer::endStencilShapes() {
  if (m_stencils.empty() || !m_stencils.back().takingShapes) {
    android::log_write(android::LogPriority::Error, kLogTag,
                       "Renderer: stencil shapes ended without a stencil pass");
    return;
  }
  m_stencils.back().takingShapes = false;
}

void Renderer::endStencil() {
  if (m_stencils.empty()) {
    android::log_write(android::LogPriority::Error, kLogTag,
                       "Renderer: stencil ended without a stencil pass");
    return;
  }
  // The owner is read before the pop destroys its entry; the end marker then follows the pop,
  // stamped like the begin marker.
  const Node* owner = m_stencils.back().owner;
  m_stencils.pop_back();
  addMarker(RenderCommand::Type::CUSTOM, owner, "StencilEnd");
}

void Renderer::beginRenderTarget(const Node* target) { m_targets.push_back(target); }

void Renderer::endRenderTarget() {
  if (m_targets.empty()) {
    android::log_write(android::LogPriority::Error, kLogTag,
                       "Renderer: render target ended without one begun");
    return;
  }
  m_targets.pop_back();
}

void Renderer::reset() {
  m_commands.clear();
  m_stencils.clear();
  m_targets.clear();
}

}  // namespace engine
