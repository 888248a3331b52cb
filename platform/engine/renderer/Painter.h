// A software painter: draws recorded commands into RGBA8888 pixels as the
// device would have. Nothing in the frame loop paints; a render texture
// paints what was drawn into it when it ends, and tests paint scenes.
//
// What a draw paints:
// - textured triangles (a sprite's polygon, a batch's quads, a nine-piece
//   sprite's areas) sample their texture's first level, nearest or
//   bilinear as the texture's filter says, clamped at its edges, and
//   multiply it by the colour: the command's (premultiplied when the
//   texture is, as the sprite's quad is), or the vertices' own for quads;
// - a colour layer fills its rectangle in its colour, a bar progress
//   timer its shown part of the sprite (a radial one paints nothing yet);
// - a draw node's shapes fill their triangles in their colours,
//   premultiplied and under the node's displayed opacity;
// - a label's glyphs (its own draw, or its text picture's) are FreeType
//   glyphs fitted into the cells of the text metric, in the label's text
//   colour, premultiplied;
// - then, by the program's fragment rule: an alpha-test program drops the
//   pixels whose alpha is at or below the state's threshold, a grey one
//   turns the colour to its luma (0.299, 0.587, 0.114), alpha kept;
// - and the pixel is blended with the recorded blend factors, per channel.
// Inside a stencil pass the stencil's shapes mark its layer (every pixel
// they cover that survives the alpha test) and draw no colour; the draws
// after show only where every open layer is marked (unmarked where the
// pass is inverted). Up to eight passes nest; an inner pass's shapes are
// cut by the outer ones.
//
// A pixel is covered when its centre lies inside the triangle; a centre on
// an edge two triangles share belongs to exactly one of them.
#pragma once

#include <cstdint>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/engine/nodes/Renderer.h"

namespace engine {

class Label;

class Painter {
 public:
  // `pixels`: width x height RGBA8888, rows top to bottom, where point
  // (0, 0) is the bottom-left corner and a point is `pixelsPerPoint`
  // pixels.
  Painter(unsigned char* pixels, int width, int height, float pixelsPerPoint);

  // The commands from `first` on that were drawn into `target` (null: the
  // screen), in order.
  void paint(const std::vector<RenderCommand>& commands, size_t first, const Node* target);

  struct Colour {
    float r = 0, g = 0, b = 0, a = 0;
  };
  // A picture sampled by triangles: RGBA8888, rows top to bottom.
  struct Picture {
    const unsigned char* rgba = nullptr;
    int width = 0;
    int height = 0;
    bool linear = false;
  };
  // A vertex in pixels, with its texture coordinate and colour.
  struct Vertex {
    float x = 0, y = 0, u = 0, v = 0;
    Colour colour;
  };

 private:
  struct Fragment {
    const Picture* picture = nullptr;
    BlendFunc blend;
    bool gray = false;
    bool alphaTest = false;
    float alphaThreshold = 0;
    int markLayer = -1;  // a stencil's shape: the layer it marks
  };
  struct Layer {
    const Node* owner;
    bool inverted;
  };

  void paintCommand(const RenderCommand& command);
  void paintQuads(const RenderCommand& command, const Fragment& fragment);
  void paintMesh(const RenderCommand& command, const Colour& colour, const Fragment& fragment);
  void paintArea(const RenderCommand& command, const Colour& colour, const Fragment& fragment);
  void fillRect(const AffineTransform& transform, const Rect& area, const Rect& uv,
                const Colour& colour, const Fragment& fragment);
  void beginStencil(const RenderCommand& command);
  void endStencil();
  Fragment fragmentOf(const RenderCommand& command, const Picture* picture) const;
  const Picture* pictureOf(const Texture2D* texture);
  Vertex toPixels(const AffineTransform& transform, float x, float y, float u, float v,
                  const Colour& colour) const;
  void paintLabel(const RenderCommand& command, const Label& label);
  void paintGlyph(const RenderCommand& command, char32_t codePoint, const Rect& cell,
                  const Colour& colour, const Fragment& fragment);
  void fillTriangle(const Vertex& a, const Vertex& b, const Vertex& c, const Fragment& fragment);
  void shade(int x, int y, Colour colour, const Fragment& fragment);
  // Whether the pixel shows through the first `layers` layers.
  bool passesStencil(size_t pixel, size_t layers) const;

  unsigned char* m_pixels;
  int m_width;
  int m_height;
  float m_scale;
  std::vector<uint8_t> m_stencil;  // a bit a layer; made by the first pass
  std::vector<Layer> m_layers;
  size_t m_skippedLayers = 0;  // passes past the eighth, ignored
  std::unordered_map<const Texture2D*, std::vector<unsigned char>> m_converted;
  std::unordered_map<const Texture2D*, Picture> m_pictures;
  std::map<std::tuple<char32_t, int, int>, std::vector<unsigned char>> m_glyphs;
};

}  // namespace engine
