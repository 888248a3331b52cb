// The frame loop draws nothing on Linux: the renderer records what a frame
// would draw, in drawing order, so tests can read it. The main loop clears
// it before each frame's visit. A render texture paints the commands drawn
// into it (Painter.h); nothing else does.
//
// Each command records what draws (node and kind), where (transform,
// rectangle), with what (texture, program, blend function, colour) and
// under which stencil. The renderer stamps the stencil and the render
// target itself from the passes that are open when the command arrives:
// - a stencil pass (beginStencil ... endStencilShapes ... endStencil) first
//   takes the stencil's shapes, stamped `stencilOf` its clipping node, then
//   the clipped draws, stamped `clip` with the clipping node and its
//   inverted flag; passes nest, and the innermost open one stamps;
// - a render target (beginRenderTarget ... endRenderTarget) stamps `target`
//   on the draws that go into it instead of the screen.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/engine/base/AffineTransform.h"
#include "platform/engine/base/Color.h"
#include "platform/engine/base/Rect.h"
#include "platform/engine/renderer/BlendFunc.h"

namespace engine {

class GLProgram;
class GLProgramState;
class Node;
class Texture2D;
struct TrianglesData;
struct V3F_C4B_T2F_Quad;

struct RenderCommand {
  // QUADS: textured or coloured quads (sprites, labels, layers); TRIANGLES:
  // a triangle mesh with its own geometry; SHAPES: draw-node shapes; CUSTOM:
  // a step of the caller's own (stencil set-up and the like); GROUP_BEGIN
  // and GROUP_END bracket a render group.
  enum class Type { QUADS, TRIANGLES, SHAPES, CUSTOM, GROUP_BEGIN, GROUP_END };

  Type type = Type::QUADS;
  const Node* node = nullptr;
  std::string kind;  // what draws, e.g. "LayerColor", "Sprite"
  AffineTransform transform;
  float globalZOrder = 0;
  Color4B color;
  const Texture2D* texture = nullptr;
  // A sprite's draw: the part of its texture drawn, in points. Others: the
  // area covered, in the node's space.
  Rect rect;
  BlendFunc blend;
  const GLProgram* program = nullptr;
  // Where the program's uniforms are (the alpha-test threshold).
  const GLProgramState* programState = nullptr;
  // The geometry's counts, for draws of vertices and triangle indices.
  size_t vertexCount = 0;
  size_t indexCount = 0;
  // The geometry, lent by the node until it changes it (so for the frame the
  // command is recorded in), in the node's space: a sprite's or a shape's
  // triangles, or a batch's quads, whose vertices carry their own colours.
  // A draw of neither with an area maps `rect` of the texture onto `area`.
  const TrianglesData* triangles = nullptr;
  const std::vector<V3F_C4B_T2F_Quad>* quads = nullptr;
  Rect area;

  // Stamped by the renderer.
  const Node* clip = nullptr;       // the clipping node whose stencil cuts the draw
  bool clipInverted = false;        // the draw shows outside the stencil
  const Node* stencilOf = nullptr;  // a shape of this clipping node's stencil
  const Node* target = nullptr;     // the render texture drawn into
};

class Renderer {
 public:
  void addCommand(const RenderCommand& command);
  const std::vector<RenderCommand>& getCommands() const { return m_commands; }
  // Forgets the commands; passes still open stay open.
  void clear() { m_commands.clear(); }

  void pushGroup(const Node* node);
  void popGroup(const Node* node);

  void beginStencil(const Node* clippingNode, bool inverted);
  void endStencilShapes();
  void endStencil();

  void beginRenderTarget(const Node* target);
  void endRenderTarget();

  // Forgets the commands and closes every pass.
  void reset();

 private:
  struct StencilPass {
    const Node* owner;
    bool inverted;
    bool takingShapes;
  };
  void addMarker(RenderCommand::Type type, const Node* node, const char* kind);

  std::vector<RenderCommand> m_commands;
  std::vector<StencilPass> m_stencils;
  std::vector<const Node*> m_targets;
};

}  // namespace engine
