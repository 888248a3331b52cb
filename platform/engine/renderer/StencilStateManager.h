// The stencil state of a clipping pass: the alpha threshold below which a
// stencil pixel does not count (1: every drawn pixel counts) and whether
// the clipped draws show inside or outside the stencil. The three steps of
// a pass open and close it on the renderer; a clipping node, or a widget
// that clips in its own visit, calls them around its stencil and children.
#pragma once

namespace engine {

class Node;
class Renderer;

class StencilStateManager {
 public:
  void setAlphaThreshold(float threshold) { m_alphaThreshold = threshold; }
  float getAlphaThreshold() const { return m_alphaThreshold; }
  void setInverted(bool inverted) { m_inverted = inverted; }
  bool isInverted() const { return m_inverted; }

  // Before the stencil's shapes.
  void onBeforeVisit(Renderer* renderer, const Node* clippingNode) const;
  // After the shapes, before the clipped draws.
  void onAfterDrawStencil(Renderer* renderer) const;
  // After the clipped draws.
  void onAfterVisit(Renderer* renderer) const;

 private:
  float m_alphaThreshold = 1;
  bool m_inverted = false;
};

}  // namespace engine
