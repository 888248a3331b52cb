// A triangles draw as a command object that its owner keeps and hands to
// the renderer (Renderer::addCommand records it as a TRIANGLES command):
// the geometry, lent by the owner with the counts to draw, the texture,
// program state and blend function, and the transform it draws under.
#pragma once

#include <cstddef>

#include "platform/engine/nodes/Renderer.h"

namespace engine {

class TrianglesCommand : public RenderCommand {
 public:
  struct Triangles {
    const TrianglesData* data = nullptr;
    size_t vertCount = 0;
    size_t indexCount = 0;
  };

  TrianglesCommand() { type = Type::TRIANGLES; }
  virtual ~TrianglesCommand() = default;

  void init(float globalOrder, const Texture2D* textureDrawn, const GLProgramState* state,
            const BlendFunc& blendFunc, const Triangles& geometry,
            const AffineTransform& modelView);
  const AffineTransform& getModelView() const { return transform; }
  void setModelView(const AffineTransform& modelView) { transform = modelView; }
};

}  // namespace engine
