/*
 * Keeps a private copy of a triangles command's geometry: setTriangles copies buffers and counts
 * in, getTriangles hands out a view of them, and the counts, not the buffer sizes, bound what is
 * used.
 */
#include "ZrExtend/TrianglesCommandEx.h"

#include <algorithm>

void TrianglesCommandEx::setTriangles(const Triangles& source) {
  engine::TrianglesData& own = triangles.buffers;
  if (own.verts.size() < source.vertCount) own.verts.assign(source.vertCount, {});
  if (own.indices.size() < source.indexCount) own.indices.assign(source.indexCount, 0);
  if (source.data) {
    std::copy_n(source.data->verts.begin(), std::min(source.vertCount, source.data->verts.size()),
                own.verts.begin());
    std::copy_n(source.data->indices.begin(),
                std::min(source.indexCount, source.data->indices.size()), own.indices.begin());
  }
  triangles.vertCount = source.vertCount;
  triangles.indexCount = source.indexCount;
}

TrianglesCommandEx::Triangles TrianglesCommandEx::getTriangles() const {
  // The result points at this object's own buffers, so it must not outlive the command, and a
  // later setTriangles changes what it shows.
  return {&triangles.buffers, triangles.vertCount, triangles.indexCount};
}

void TrianglesCommandEx::clearTriangles() {
  triangles.vertCount = 0;
  triangles.indexCount = 0;
  vertexCount = 0;
  indexCount = 0;
}

void TrianglesCommandEx::setColor(const engine::Color4B& colour) {
  for (size_t i = 0; i < triangles.vertCount; ++i) triangles.buffers.verts[i].colors = colour;
}
