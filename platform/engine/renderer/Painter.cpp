// Colours are worked in floats from 0 to 1 and rounded to bytes once, when
// a pixel is written. Texture levels are turned into RGBA8888 once per
// painter (RGBA8888 ones are read in place). The per-pixel helpers are
// forced inline: the library is built position-independent and the
// compiler leaves them as calls otherwise, a third of a paint's time.
#include "platform/engine/renderer/Painter.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/android/Log.h"
#include "platform/engine/base/EngineLog.h"
#include "platform/engine/label/GlyphRaster.h"
#include "platform/engine/label/Label.h"
#include "platform/engine/label/TextMetric.h"
#include "platform/engine/renderer/GLProgram.h"
#include "platform/engine/renderer/GLProgramState.h"
#include "platform/engine/sprites/PolygonInfo.h"
#include "platform/engine/sprites/Sprite.h"
#include "platform/engine/textures/Texture2D.h"
#include "platform/engine/textures/etc2dec.h"
#include "platform/engine/textures/pvrtcdec.h"

namespace engine {
namespace {

// Rasterises recorded commands on the CPU. paint picks the commands of one target and paintCommand
// sends each to the quad, mesh, area or label path; all of these end in fillTriangle, which
// interpolates and samples, and shade, which tests, marks or blends. Stencil passes arrive as
// commands too and open or close layers that cut the draws between them, so the recorded order
// matters. Decoded textures and glyph pictures are kept for the painter's life, keyed by texture
// pointer or by code point and size, so textures must stay alive and unchanged while it paints.
constexpr size_t kMaxLayers = 8;

Painter::Colour colourOf(const Color4B& c) {
  return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

Painter::Colour premultiplied(Painter::Colour c) { return {c.r * c.a, c.g * c.a, c.b * c.a, c.a}; }

// Rounds half up, as lround does for these non-negative values.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); }

bool endsWith(const std::string& text, const char* end) {
  std::string_view e(end);
  // The size check must come first: for a text shorter than the ending the subtraction would wrap.
  return text.size() >= e.size() && text.compare(text.size() - e.size(), e.size(), e) == 0;
}

// The fragment rules as the standard programs' sources state them.
bool isGrayProgram(const GLProgram* program) {
  // The words must be the very end of the source; even a trailing newline would switch the grey
  // rule off.
  return program && endsWith(program->getFragmentSource(), "in grey");
}

bool isAlphaTestProgram(const GLProgram* program) {
  return program && program->getFragmentSource().find("alpha test") != std::string::npos;
}

// Takes the channel and the alpha of both sides, so one function serves colour and alpha alike;
// for the alpha channel shade passes alpha twice, which makes SRC_COLOR and SRC_ALPHA the same
// there.
[[gnu::always_inline]] inline float factor(uint32_t f, float srcChannel, float srcA,
                                           float dstChannel, float dstA) {
  switch (f) {
    case BlendFactor::ZERO:
      return 0;
    case BlendFactor::ONE:
      return 1;
    case BlendFactor::SRC_COLOR:
      return srcChannel;
    case BlendFactor::ONE_MINUS_SRC_COLOR:
      return 1 - srcChannel;
    case BlendFactor::SRC_ALPHA:
      return srcA;
    case BlendFactor::ONE_MINUS_SRC_ALPHA:
      return 1 - srcA;
    case BlendFactor::DST_ALPHA:
      return dstA;
    case BlendFactor::ONE_MINUS_DST_ALPHA:
      return 1 - dstA;
    case BlendFactor::DST_COLOR:
      return dstChannel;
    case BlendFactor::ONE_MINUS_DST_COLOR:
      return 1 - dstChannel;
    // An unlisted factor counts as zero, so its side drops out of the sum.
    default:
      return 0;
  }
}

[[gnu::always_inline]] inline float blendChannel(const BlendFunc& blend, float s, float sa, float d,
                                                 float da) {
  // With ONE and ONE_MINUS_SRC_ALPHA, a source of 0.5 at alpha 0.5 over a destination of 1 gives
  // 0.5 + 1 * 0.5 = 1. Sums above 1 are left for toByte to clamp.
  return s * factor(blend.src, s, sa, d, da) + d * factor(blend.dst, s, sa, d, da);
}

// One uncompressed pixel of `format` as RGBA8888; false for formats that
// are not read pixel by pixel.
bool plainPixel(PixelFormat format, const unsigned char* p, unsigned char* out) {
  // Low byte first, whatever the host's byte order: the bytes 0x00, 0xF8 make 0xF800, full red in
  // RGB565.
  auto word = [p] { return static_cast<unsigned>(p[0] | (p[1] << 8)); };
  switch (format) {
    case PixelFormat::BGRA8888:
      out[0] = p[2], out[1] = p[1], out[2] = p[0], out[3] = p[3];
      return true;
    case PixelFormat::RGB888:
      out[0] = p[0], out[1] = p[1], out[2] = p[2], out[3] = 255;
      return true;
    case PixelFormat::A8:
      out[0] = out[1] = out[2] = 0, out[3] = p[0];
      return true;
    case PixelFormat::I8:
      out[0] = out[1] = out[2] = p[0], out[3] = 255;
      return true;
    case PixelFormat::AI88:
      out[0] = out[1] = out[2] = p[0], out[3] = p[1];
      return true;
    case PixelFormat::RGB565: {
      unsigned w = word();
      // Scaled so that the largest five-bit value, 31, reaches 255; 16 becomes 131, as the
      // division drops the rest.
      out[0] = static_cast<unsigned char>(((w >> 11) & 31) * 255 / 31);
      out[1] = static_cast<unsigned char>(((w >> 5) & 63) * 255 / 63);
      out[2] = static_cast<unsigned char>((w & 31) * 255 / 31);
      out[3] = 255;
      return true;
    }
    case PixelFormat::RGBA4444: {
      unsigned w = word();
      // Red sits in the highest four bits and alpha in the lowest; times 17 spreads 0..15 over
      // 0..255, so 0xF00F is opaque red.
      for (int i = 0; i < 4; ++i)
        out[i] = static_cast<unsigned char>(((w >> (12 - 4 * i)) & 15) * 17);
      return true;
    }
    case PixelFormat::RGB5A1: {
      unsigned w = word();
      out[0] = static_cast<unsigned char>(((w >> 11) & 31) * 255 / 31);
      out[1] = static_cast<unsigned char>(((w >> 6) & 31) * 255 / 31);
      out[2] = static_cast<unsigned char>(((w >> 1) & 31) * 255 / 31);
      out[3] = (w & 1) ? 255 : 0;
      return true;
    }
    default:
      return false;
  }
}

// The level as RGBA8888 rows; empty for a format the painter cannot read.
std::vector<unsigned char> convertLevel(const Texture2D& texture) {
  const std::vector<unsigned char>& data = texture.getPixelData();
  PixelFormat format = texture.getPixelFormat();
  int w = texture.getPixelsWide(), h = texture.getPixelsHigh();
  size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
  std::vector<unsigned char> rgba(count * 4);
  unsigned char probe[4];
  // Decodes one pixel only to learn whether the format is read pixel by pixel; the result is
  // thrown away. pictureOf has already turned away empty levels.
  if (plainPixel(format, data.data(), probe)) {
    size_t step = static_cast<size_t>(getBitsPerPixel(format) / 8);
    for (size_t i = 0; i < count; ++i) plainPixel(format, &data[i * step], &rgba[i * 4]);
    return rgba;
  }
  std::unique_ptr<unsigned char[]> out;
  size_t outLength = 0;
  if (format == PixelFormat::ETC1 || format == PixelFormat::ETC2_RGB ||
      format == PixelFormat::ETC2_RGBA) {
    // The return value tells which layout was written: RGBA is copied as it is, RGB is widened
    // below, and anything else makes the level unreadable.
    int got = etc2dec::decode_mem_pvr(data.data(), data.size(), out, outLength,
                                      format == PixelFormat::ETC2_RGBA, w, h);
    if (got == etc2dec::kRGBA) {
      std::copy(out.get(), out.get() + count * 4, rgba.begin());
      return rgba;
    }
    if (got == etc2dec::kRGB) {
      for (size_t i = 0; i < count; ++i) {
        // Three bytes in, four out: pixel 2 is read from byte 6 and written to byte 8.
        std::copy(&out[i * 3], &out[i * 3] + 3, &rgba[i * 4]);
        rgba[i * 4 + 3] = 255;
      }
      return rgba;
    }
    return {};
  }
  bool two = format == PixelFormat::PVRTC2 || format == PixelFormat::PVRTC2A;
  // The format is tested before the call, so other formats never reach the decoder; they fall
  // through to the empty result, as a failed decode does.
  if ((two || format == PixelFormat::PVRTC4 || format == PixelFormat::PVRTC4A) &&
      pvrtcdec::decode(data.data(), data.size(), w, h, two, out, outLength)) {
    std::copy(out.get(), out.get() + count * 4, rgba.begin());
    return rgba;
  }
  return {};
}

[[gnu::always_inline]] inline Painter::Colour texel(const Painter::Picture& p, int x, int y) {
  // Clamping repeats the border texels, and lets sample ask for neighbours outside the picture.
  x = std::clamp(x, 0, p.width - 1);
  y = std::clamp(y, 0, p.height - 1);
  const unsigned char* t =
      p.rgba + (static_cast<size_t>(y) * static_cast<size_t>(p.width) + static_cast<size_t>(x)) * 4;
  constexpr float k = 1 / 255.0f;
  return {t[0] * k, t[1] * k, t[2] * k, t[3] * k};
}

[[gnu::always_inline]] inline Painter::Colour sample(const Painter::Picture& p, float u, float v) {
  float x = u * static_cast<float>(p.width), y = v * static_cast<float>(p.height);
  // Nearest: u = 0.6 in a picture four wide is 2.4, so column 2.
  if (!p.linear) return texel(p, static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
  // Texel centres lie at halves, so after this shift the whole part names the left texel and the
  // fraction weighs the right one. In a picture two wide, u = 0.5 gives 1.0, then 0.5: half of
  // column 0, half of column 1.
  x -= 0.5f;
  y -= 0.5f;
  // floor rather than a plain cast, since x can be negative at the left border: -0.25 gives column
  // -1 with weight 0.75, where a cast would give a negative weight.
  float fx = std::floor(x), fy = std::floor(y);
  int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
  float wx = x - fx, wy = y - fy;
  Painter::Colour c00 = texel(p, x0, y0), c10 = texel(p, x0 + 1, y0);
  Painter::Colour c01 = texel(p, x0, y0 + 1), c11 = texel(p, x0 + 1, y0 + 1);
  auto mix = [&](float a, float b, float c, float d) {
    return (a * (1 - wx) + b * wx) * (1 - wy) + (c * (1 - wx) + d * wx) * wy;
  };
  return {mix(c00.r, c10.r, c01.r, c11.r), mix(c00.g, c10.g, c01.g, c11.g),
          mix(c00.b, c10.b, c01.b, c11.b), mix(c00.a, c10.a, c01.a, c11.a)};
}

// The label whose glyphs a command draws: the label's own draw, or the
// draw of its text picture.
const Label* glyphLabel(const RenderCommand& command) {
  if (auto* label = dynamic_cast<const Label*>(command.node)) return label;
  if (!command.node || !command.node->getParent()) return nullptr;
  auto* label = dynamic_cast<const Label*>(command.node->getParent());
  // Only the label's own text sprite counts; its other children are painted as ordinary draws.
  return label && label->getTextSprite() == command.node ? label : nullptr;
}

}  // namespace

// The pixels stay the caller's: they are written in place and must outlive the painter's use.
Painter::Painter(unsigned char* pixels, int width, int height, float pixelsPerPoint)
    : m_pixels(pixels), m_width(width), m_height(height), m_scale(pixelsPerPoint) {}

void Painter::paint(const std::vector<RenderCommand>& commands, size_t first, const Node* target) {
  // Stencil commands are filtered by target as well, so a pass recorded for another target opens
  // no layer here.
  for (size_t i = first; i < commands.size(); ++i)
    if (commands[i].target == target) paintCommand(commands[i]);
}

// A layer learns whether it is inverted from the first command it cuts:
// every command after its shapes is stamped with it or an inner pass.
void Painter::paintCommand(const RenderCommand& command) {
  // Must run before the draw, because passesStencil reads the flag. The search goes from the
  // innermost layer outwards, so if a node owns several open layers the inner one is set.
  if (command.clip && m_skippedLayers == 0)
    for (size_t i = m_layers.size(); i-- > 0;)
      if (m_layers[i].owner == command.clip) {
        m_layers[i].inverted = command.clipInverted;
        break;
      }
  // Custom commands of any other kind paint nothing and stop here.
  if (command.type == RenderCommand::Type::CUSTOM) {
    if (command.kind == "StencilBegin") beginStencil(command);
    if (command.kind == "StencilEnd") endStencil();
    return;
  }
  if (command.type == RenderCommand::Type::GROUP_BEGIN ||
      command.type == RenderCommand::Type::GROUP_END)
    return;
  // Tested before the texture is looked at, since a label's glyphs are rasterised here and its
  // text picture is not sampled.
  if (const Label* label = glyphLabel(command)) {
    paintLabel(command, *label);
    return;
  }
  const Picture* picture = command.texture ? pictureOf(command.texture) : nullptr;
  // A textured draw whose level cannot be read is left out instead of showing as a plain coloured
  // shape.
  if (command.texture && !picture) return;
  Fragment fragment = fragmentOf(command, picture);
  if (command.quads) {
    paintQuads(command, fragment);
    return;
  }
  Colour colour = colourOf(command.color);
  // Tint and texel must both be premultiplied for their product to be so: a white tint at alpha
  // 0.2 has to scale the texel's colour by 0.2 too.
  if (command.texture && command.texture->hasPremultipliedAlpha()) colour = premultiplied(colour);
  if (command.triangles)
    paintMesh(command, colour, fragment);
  else
    paintArea(command, colour, fragment);
}

void Painter::paintQuads(const RenderCommand& command, const Fragment& fragment) {
  for (const V3F_C4B_T2F_Quad& q : *command.quads) {
    Vertex v[4];
    // In this order the two triangles below share the diagonal from bl to tr, which fillTriangle's
    // edge rule paints once.
    const V3F_C4B_T2F* corners[4] = {&q.tl, &q.bl, &q.tr, &q.br};
    for (int i = 0; i < 4; ++i)
      v[i] =
          toPixels(command.transform, corners[i]->vertices.x, corners[i]->vertices.y,
                   corners[i]->texCoords.u, corners[i]->texCoords.v, colourOf(corners[i]->colors));
    fillTriangle(v[0], v[1], v[2], fragment);
    fillTriangle(v[2], v[1], v[3], fragment);
  }
}

// Shapes bring their own colours; other meshes take the draw's.
void Painter::paintMesh(const RenderCommand& command, const Colour& colour,
                        const Fragment& fragment) {
  const TrianglesData& mesh = *command.triangles;
  bool shapes = command.type == RenderCommand::Type::SHAPES;
  float opacity = command.node ? command.node->getDisplayedOpacity() / 255.0f : 1;
  std::vector<Vertex> v;
  v.reserve(mesh.verts.size());
  for (const V3F_C4B_T2F& p : mesh.verts) {
    Colour own = colourOf(p.colors);
    // Opacity goes into alpha before premultiplied() multiplies the colour by it, so both fade
    // together: opaque red under opacity 51 (0.2) becomes (0.2, 0, 0, 0.2).
    own.a *= opacity;
    v.push_back(toPixels(command.transform, p.vertices.x, p.vertices.y, p.texCoords.u,
                         p.texCoords.v, shapes ? premultiplied(own) : colour));
  }
  // Stops before an incomplete last group of fewer than three indices.
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    size_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
    // A triangle that names a vertex the mesh lacks is skipped, and the rest are still painted.
    if (a < v.size() && b < v.size() && c < v.size()) fillTriangle(v[a], v[b], v[c], fragment);
  }
}

// `rect` of the texture over the area; an untextured draw (a colour layer)
// fills its rectangle.
void Painter::paintArea(const RenderCommand& command, const Colour& colour,
                        const Fragment& fragment) {
  // A textured draw has two rectangles, where it lands on the node and which part of the texture
  // it shows; without a texture `rect` itself is the place.
  const Rect& area = command.texture ? command.area : command.rect;
  if (area.size.width <= 0 || area.size.height <= 0) return;
  float pw = command.texture ? static_cast<float>(command.texture->getPixelsWide()) : 1;
  float ph = command.texture ? static_cast<float>(command.texture->getPixelsHigh()) : 1;
  const Rect& r = command.rect;
  // `rect` is in points, so it is scaled to pixels before dividing by the texture's size: at two
  // pixels a point, x = 10 in a texture 80 wide gives 20 / 80 = 0.25.
  float l = r.origin.x * m_scale / pw, rt = (r.origin.x + r.size.width) * m_scale / pw;
  float top = r.origin.y * m_scale / ph, bottom = (r.origin.y + r.size.height) * m_scale / ph;
  fillRect(command.transform, area, Rect(l, top, rt - l, bottom - top), colour, fragment);
}

// `uv` runs down the picture as the area runs up the node.
void Painter::fillRect(const AffineTransform& t, const Rect& area, const Rect& uv,
                       const Colour& colour, const Fragment& fragment) {
  float l = uv.getMinX(), r = uv.getMaxX(), top = uv.getMinY(), bottom = uv.getMaxY();
  // The area's upper edge (largest y) takes the smallest v, which is the picture's first row.
  Vertex tl = toPixels(t, area.getMinX(), area.getMaxY(), l, top, colour);
  Vertex bl = toPixels(t, area.getMinX(), area.getMinY(), l, bottom, colour);
  Vertex tr = toPixels(t, area.getMaxX(), area.getMaxY(), r, top, colour);
  Vertex br = toPixels(t, area.getMaxX(), area.getMinY(), r, bottom, colour);
  fillTriangle(tl, bl, tr, fragment);
  fillTriangle(tr, bl, br, fragment);
}

// A new layer starts unmarked.
void Painter::beginStencil(const RenderCommand& command) {
  // Passes too deep are counted, not stored, so that each StencilEnd still meets its own begin.
  // The count rising from zero is what logs.
  if (m_layers.size() == kMaxLayers) {
    if (m_skippedLayers++ == 0)
      android::log_write(android::LogPriority::Error, kLogTag,
                         "Painter: more than eight stencil passes nest; the inner ones clip "
                         "nothing");
    return;
  }
  // One byte a pixel, made only when a pass needs it; passesStencil does not touch it while no
  // layer is open.
  if (m_stencil.empty())
    m_stencil.assign(static_cast<size_t>(m_width) * static_cast<size_t>(m_height), 0);
  // Each layer has one bit of the byte, so kMaxLayers cannot exceed eight without a wider type;
  // the third layer gets 1 << 2 = 4. The bit is cleared everywhere because an earlier pass at the
  // same depth may have left marks.
  auto bit = static_cast<uint8_t>(1u << m_layers.size());
  for (uint8_t& s : m_stencil) s = static_cast<uint8_t>(s & ~bit);
  m_layers.push_back({command.node, false});
}

void Painter::endStencil() {
  // Passes close innermost first, so the skipped ones end before any stored layer may be popped.
  if (m_skippedLayers > 0) {
    --m_skippedLayers;
    return;
  }
  // An end without a begin is ignored.
  if (!m_layers.empty()) m_layers.pop_back();
}

Painter::Fragment Painter::fragmentOf(const RenderCommand& command, const Picture* picture) const {
  Fragment f;
  f.picture = picture;
  f.blend = command.blend;
  f.gray = isGrayProgram(command.program);
  // The test is on only when the state has a threshold set; without a state or a value every alpha
  // passes.
  f.alphaTest =
      isAlphaTestProgram(command.program) && command.programState &&
      command.programState->getUniformFloat(GLProgram::UNIFORM_ALPHA_TEST_VALUE, &f.alphaThreshold);
  if (command.stencilOf && m_skippedLayers == 0)
    for (size_t i = m_layers.size(); i-- > 0;)
      if (m_layers[i].owner == command.stencilOf) {
        f.markLayer = static_cast<int>(i);
        break;
      }
  return f;
}

const Painter::Picture* Painter::pictureOf(const Texture2D* texture) {
  auto found = m_pictures.find(texture);
  // A stored picture with null rgba remembers a failure, so an unreadable texture is tried and
  // logged once per painter.
  if (found != m_pictures.end()) return found->second.rgba ? &found->second : nullptr;
  // Entered before the checks, so each early return below leaves the null rgba that marks a
  // failure. Later insertions do not move map elements, so pointers handed out stay valid.
  Picture& p = m_pictures[texture];
  int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
  const std::vector<unsigned char>& data = texture->getPixelData();
  if (w < 1 || h < 1 || data.empty()) return nullptr;
  const unsigned char* rgba = nullptr;
  if (texture->getPixelFormat() == PixelFormat::RGBA8888) {
    rgba = data.data();
  } else {
    // m_converted owns the bytes that the picture only points to.
    std::vector<unsigned char>& converted = m_converted[texture];
    converted = convertLevel(*texture);
    if (converted.empty()) {
      android::log_print(android::LogPriority::Error, kLogTag,
                         "Painter: %s textures are not painted",
                         getPixelFormatName(texture->getPixelFormat()));
      return nullptr;
    }
    rgba = converted.data();
  }
  p = {rgba, w, h, texture->getFilter() == Texture2D::Filter::LINEAR};
  return &p;
}

Painter::Vertex Painter::toPixels(const AffineTransform& transform, float x, float y, float u,
                                  float v, const Colour& colour) const {
  Vec2 p = transform.apply(Vec2(x, y));
  // Nodes count y upwards and rows run downwards: with 100 rows and two pixels a point, y = 10
  // lands at 100 - 20 = 80.
  return {p.x * m_scale, static_cast<float>(m_height) - p.y * m_scale, u, v, colour};
}

// Lines and cells as the text metric lays them out; the lines are aligned
// inside the content size.
void Painter::paintLabel(const RenderCommand& command, const Label& label) {
  const std::u32string& text = label.getUTF32String();
  if (text.empty()) return;
  float size = label.getRenderingFontSize();
  const Size& box = label.getContentSize();
  // A fixed width set on the label wins over its maximum line width.
  float wrap =
      label.getDimensions().width > 0 ? label.getDimensions().width : label.getMaxLineWidth();
  std::vector<std::u32string> lines = TextMetric::breakLines(text, size, wrap);
  auto lineHeight = static_cast<float>(TextMetric::lineHeight(size));
  float block = lineHeight * static_cast<float>(lines.size());
  float top = box.height;
  // In a box 100 high a block of 60 starts at 80 when centred, leaving 20 above and below, and at
  // 60 when at the bottom. A centred block taller than the box spills evenly over both edges.
  if (label.getVerticalAlignment() == TextVAlignment::CENTER) top -= (box.height - block) / 2;
  if (label.getVerticalAlignment() == TextVAlignment::BOTTOM) top -= box.height - block;
  Colour colour = premultiplied(colourOf(label.getDisplayedTextColor()));
  Fragment fragment = fragmentOf(command, nullptr);
  // Replaces the recorded blend, because glyph pictures and the text colour are both premultiplied
  // here.
  fragment.blend = BlendFunc::ALPHA_PREMULTIPLIED;
  for (size_t i = 0; i < lines.size(); ++i) {
    auto width = static_cast<float>(TextMetric::width(lines[i], size));
    float x = 0;
    if (label.getHorizontalAlignment() == TextHAlignment::CENTER) x = (box.width - width) / 2;
    if (label.getHorizontalAlignment() == TextHAlignment::RIGHT) x = box.width - width;
    // The lower edge of the line's cell, since rectangles grow upwards from their origin.
    float y = top - lineHeight * static_cast<float>(i + 1);
    for (char32_t c : lines[i]) {
      auto advance = static_cast<float>(TextMetric::advance(c, size));
      // Spaces and characters without an advance draw nothing, but x still moves on by the
      // advance.
      if (advance > 0 && c != U' ')
        paintGlyph(command, c, Rect(x, y, advance, lineHeight), colour, fragment);
      x += advance;
    }
  }
}

// The glyph is drawn at the cell's pixel size (a line is 5/4 of the font
// size); cells far larger than the target are not worth a picture.
void Painter::paintGlyph(const RenderCommand& command, char32_t codePoint, const Rect& cell,
                         const Colour& colour, const Fragment& fragment) {
  const AffineTransform& t = command.transform;
  // The lengths of the transformed axes, so rotation leaves the glyph's size alone: a = 0.6, b =
  // 0.8 still gives 1 before m_scale.
  float sx = std::hypot(t.a, t.b) * m_scale, sy = std::hypot(t.c, t.d) * m_scale;
  int w = static_cast<int>(std::lround(cell.size.width * sx));
  int h = static_cast<int>(std::lround(cell.size.height * sy));
  if (w < 1 || h < 1 || w > m_width * 4 || h > m_height * 4) return;
  // Colour and position are not in the key, so a character repeated at one pixel size is
  // rasterised once.
  auto key = std::make_tuple(codePoint, w, h);
  auto found = m_glyphs.find(key);
  if (found == m_glyphs.end()) {
    std::vector<uint8_t> coverage;
    // A cell 20 pixels high gets a font size of 16.
    GlyphRaster::rasterise(codePoint, w, h, h * 4.0f / 5.0f, &coverage);
    std::vector<unsigned char> rgba(coverage.size() * 4);
    // Coverage in all four channels is premultiplied white; multiplied by the premultiplied text
    // colour it gives that colour thinned by the coverage.
    for (size_t i = 0; i < coverage.size(); ++i) std::fill_n(&rgba[i * 4], 4, coverage[i]);
    found = m_glyphs.emplace(key, std::move(rgba)).first;
  }
  // Nearest sampling is enough, as the picture was made at the cell's rounded pixel size. It is a
  // local, so the fragment copy that points to it must not outlive this call.
  Picture picture{found->second.data(), w, h, false};
  Fragment f = fragment;
  f.picture = &picture;
  fillRect(t, cell, Rect(0, 0, 1, 1), colour, f);
}

void Painter::shade(int x, int y, Colour colour, const Fragment& fragment) {
  // Comes before marking, so see-through parts of a stencil's sprite leave no mark.
  if (fragment.alphaTest && colour.a <= fragment.alphaThreshold) return;
  size_t pixel = static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x);
  if (fragment.markLayer >= 0) {
    // Only the layers outside this one are asked: a shape of layer 2 must pass layers 0 and 1, not
    // its own unfinished marks.
    if (passesStencil(pixel, static_cast<size_t>(fragment.markLayer)))
      m_stencil[pixel] = static_cast<uint8_t>(m_stencil[pixel] | (1u << fragment.markLayer));
    return;
  }
  if (!passesStencil(pixel, m_layers.size())) return;
  if (fragment.gray) {
    // The weights add up to 1, so a premultiplied colour stays premultiplied: grey cannot exceed
    // alpha if no channel does.
    float grey = colour.r * 0.299f + colour.g * 0.587f + colour.b * 0.114f;
    colour = {grey, grey, grey, colour.a};
  }
  unsigned char* d = m_pixels + pixel * 4;
  constexpr float k = 1 / 255.0f;
  // The old pixel is read whole before any byte is written, since each channel's factors may need
  // the old alpha.
  float dr = d[0] * k, dg = d[1] * k, db = d[2] * k, da = d[3] * k;
  const BlendFunc& bf = fragment.blend;
  d[0] = toByte(blendChannel(bf, colour.r, colour.a, dr, da));
  d[1] = toByte(blendChannel(bf, colour.g, colour.a, dg, da));
  d[2] = toByte(blendChannel(bf, colour.b, colour.a, db, da));
  d[3] = toByte(blendChannel(bf, colour.a, colour.a, da, da));
}

// Edge functions over pixel centres; a centre on an edge counts for the
// triangle on the edge's left or upper side only, so shared edges are
// painted once.
void Painter::fillTriangle(const Vertex& a, const Vertex& b0, const Vertex& c0,
                           const Fragment& fragment) {
  // Twice the signed area. Zero means the corners lie on one line, and a value that is not finite
  // would spoil the bounds and weights below.
  float area = (b0.x - a.x) * (c0.y - a.y) - (b0.y - a.y) * (c0.x - a.x);
  if (area == 0 || !std::isfinite(area)) return;
  // Swapping two corners gives all triangles the same winding, so inside always means edge values
  // of zero or more.
  const Vertex& b = area > 0 ? b0 : c0;
  const Vertex& c = area > 0 ? c0 : b0;
  area = std::fabs(area);
  // Two triangles of the same winding run along a shared edge in opposite directions, so dx and dy
  // change sign and exactly one of them owns it.
  auto owns = [](const Vertex& p, const Vertex& q) {
    float dy = q.y - p.y;
    return dy < 0 || (dy == 0 && q.x - p.x > 0);
  };
  const bool own0 = owns(b, c), own1 = owns(c, a), own2 = owns(a, b);
  float minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
  float minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
  // The first column whose centre is not left of the triangle: minX = 2.5 gives column 2, 2.6
  // gives 3. Clipping to the target here is what lets shade index without a check of its own.
  int x0 = std::max(0, static_cast<int>(std::ceil(minX - 0.5f)));
  int x1 = std::min(m_width - 1, static_cast<int>(std::floor(maxX - 0.5f)));
  int y0 = std::max(0, static_cast<int>(std::ceil(minY - 0.5f)));
  int y1 = std::min(m_height - 1, static_cast<int>(std::floor(maxY - 0.5f)));
  const float inverse = 1 / area;
  // The edge functions' row terms hoisted: the same operations, so a
  // centre on a shared edge gives both triangles the same zero.
  auto row = [](const Vertex& p, const Vertex& q, float y) { return (q.x - p.x) * (y - p.y); };
  for (int y = y0; y <= y1; ++y) {
    float py = static_cast<float>(y) + 0.5f;
    float r0 = row(b, c, py), r1 = row(c, a, py), r2 = row(a, b, py);
    for (int x = x0; x <= x1; ++x) {
      float px = static_cast<float>(x) + 0.5f;
      // Proportional to the area of the part opposite corner a, hence a's weight; w1 and w2 belong
      // to b and c.
      float w0 = r0 - (c.y - b.y) * (px - b.x);
      float w1 = r1 - (a.y - c.y) * (px - c.x);
      float w2 = r2 - (b.y - a.y) * (px - a.x);
      if (w0 < 0 || w1 < 0 || w2 < 0) continue;
      if ((w0 == 0 && !own0) || (w1 == 0 && !own1) || (w2 == 0 && !own2)) continue;
      // Scaled only after the edge tests, which need the exact zeros; from here the three weights
      // add up to about 1.
      w0 *= inverse;
      w1 *= inverse;
      w2 *= inverse;
      Colour colour{a.colour.r * w0 + b.colour.r * w1 + c.colour.r * w2,
                    a.colour.g * w0 + b.colour.g * w1 + c.colour.g * w2,
                    a.colour.b * w0 + b.colour.b * w1 + c.colour.b * w2,
                    a.colour.a * w0 + b.colour.a * w1 + c.colour.a * w2};
      // Without a picture the texture coordinates go unused and the blended vertex colours are the
      // result.
      if (fragment.picture && fragment.picture->rgba) {
        Colour s = sample(*fragment.picture, a.u * w0 + b.u * w1 + c.u * w2,
                          a.v * w0 + b.v * w1 + c.v * w2);
        colour = {s.r * colour.r, s.g * colour.g, s.b * colour.b, s.a * colour.a};
      }
      shade(x, y, colour, fragment);
    }
  }
}

bool Painter::passesStencil(size_t pixel, size_t layers) const {
  for (size_t i = 0; i < layers; ++i) {
    bool marked = (m_stencil[pixel] >> i) & 1u;
    // A normal layer hides unmarked pixels and an inverted one hides marked ones; one failing
    // layer is enough. With no layers the loop is skipped and the pixel shows.
    if (marked == m_layers[i].inverted) return false;
  }
  return true;
}

}  // namespace engine
