/*
 * Loads one draw's values into a command object that its owner can load again for a later draw.
 */
#include "platform/engine/renderer/TrianglesCommand.h"

#include "platform/engine/renderer/GLProgramState.h"

namespace engine {

void TrianglesCommand::init(float globalOrder, const Texture2D* textureDrawn,
                            const GLProgramState* state, const BlendFunc& blendFunc,
                            const Triangles& geometry, const AffineTransform& modelView) {
  kind = "TrianglesCommand";
  globalZOrder = globalOrder;
  texture = textureDrawn;
  programState = state;
  program = state ? state->getGLProgram() : nullptr;
  blend = blendFunc;
  // Only the pointer is taken, so the owner's geometry must outlive each use of the command.
  triangles = geometry.data;
  vertexCount = geometry.vertCount;
  indexCount = geometry.indexCount;
  transform = modelView;
}

}  // namespace engine
