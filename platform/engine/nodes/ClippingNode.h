// A node that draws its children only inside its stencil, or only outside
// it when inverted. The stencil is any node (a draw node of shapes, a
// sprite whose opaque pixels count); it is not a child: it enters and
// leaves with the clipping node and is drawn under its transform. With an
// alpha threshold below 1 the stencil draws with the alpha-test program, so
// stencil pixels at or below the threshold do not count.
//
// Without a visible stencil nothing lies inside: the children show only
// when the node is inverted.
#pragma once

#include "platform/engine/nodes/Node.h"
#include "platform/engine/renderer/StencilStateManager.h"

namespace engine {

class ClippingNode : public Node {
 public:
  static ClippingNode* create();
  static ClippingNode* create(Node* stencil);
  ~ClippingNode() override;
  bool init() override;
  bool init(Node* stencil);

  Node* getStencil() const { return m_stencil; }
  // The node holds one reference on its stencil.
  virtual void setStencil(Node* stencil);
  float getAlphaThreshold() const { return m_stencilStateManager.getAlphaThreshold(); }
  virtual void setAlphaThreshold(float threshold);
  bool isInverted() const { return m_stencilStateManager.isInverted(); }
  virtual void setInverted(bool inverted);

  void onEnter() override;
  void onExit() override;
  void visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t flags) override;

 protected:
  StencilStateManager m_stencilStateManager;

 private:
  void applyAlphaTest();

  Node* m_stencil = nullptr;
  GLProgramState* m_alphaTestState = nullptr;  // held; made on the first pass that needs it
};

}  // namespace engine
