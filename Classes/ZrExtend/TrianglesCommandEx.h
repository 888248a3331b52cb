// One kept copy of the after-image trail: a triangles command that owns its
// own copy of the geometry (vertices of 24 bytes, 16-bit indices, with the
// counts copied) and remembers where the companion stood when it was kept.
#pragma once

#include <cstddef>

#include "platform/engine/base/Vec2.h"
#include "platform/engine/renderer/TrianglesCommand.h"
#include "platform/engine/sprites/PolygonInfo.h"

class TrianglesCommandEx : public engine::TrianglesCommand {
 public:
  // The owned geometry; the buffers may be longer than the counts.
  struct OwnTriangles {
    engine::TrianglesData buffers;
    size_t vertCount = 0;
    size_t indexCount = 0;
  };

  // Copies the source's geometry and counts; a buffer shorter than the
  // source's count is replaced by a zero-filled one of that length.
  void setTriangles(const Triangles& source);
  // The own geometry as the command draws it.
  Triangles getTriangles() const;
  // No vertices, no indices: the copy draws nothing.
  void clearTriangles();
  // Every vertex drawn takes the colour.
  void setColor(const engine::Color4B& colour);

  engine::Vec2 position;  // where the companion stood
  OwnTriangles triangles;
};
