// The quad's texture coordinates come from the rectangle in pixels over the
// texture's pixel size, v growing downwards; a rotated rectangle lies on
// its side in the texture, so its corners turn a quarter.
#include "platform/engine/sprites/Sprite.h"

#include <new>
#include <vector>

#include "platform/android/Log.h"
#include "platform/engine/base/EngineLog.h"
#include "platform/engine/base/StringUtils.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/nodes/Renderer.h"
#include "platform/engine/renderer/GLProgram.h"
#include "platform/engine/renderer/GLProgramCache.h"
#include "platform/engine/renderer/GLProgramState.h"
#include "platform/engine/sprites/SpriteFrame.h"
#include "platform/engine/sprites/TextureCache.h"
#include "platform/engine/textures/Image.h"
#include "platform/engine/textures/Texture2D.h"

namespace engine {
namespace {

// The name is made once, as every sprite's init asks for the program, and
// never destroyed: sprites are still released by other objects' ends at exit.
GLProgram* defaultProgram() {
  static const std::string& name = *new std::string(GLProgram::POSITION_TEXTURE_COLOR_NO_MVP);
  return GLProgramCache::getInstance()->getGLProgram(name);
}

}  // namespace

Sprite* Sprite::create() {
  return createWith<Sprite>([](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& filename) {
  return createWith<Sprite>([&](Sprite* s) { return s->initWithFile(filename); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
  return createWith<Sprite>([&](Sprite* s) { return s->initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
  return createWith<Sprite>([&](Sprite* s) { return s->initWithTexture(texture, rect, rotated); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
  return createWith<Sprite>([&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithBase64(const std::string& text, const std::string& key) {
  return createWith<Sprite>([&](Sprite* s) { return s->initWithBase64(text, key); });
}

Sprite::~Sprite() {
  safeRelease(m_spriteFrame);
  safeRelease(m_texture);
}

// Even without a texture this path reaches setTexture, which gives the sprite its standard program
// state.
bool Sprite::init() { return initWithTexture(nullptr, Rect::ZERO, false); }

bool Sprite::initWithTexture(Texture2D* texture) {
  Rect rect = texture ? Rect(Vec2::ZERO, texture->getContentSize()) : Rect::ZERO;
  return initWithTexture(texture, rect, false);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
  return initWithTexture(texture, rect, false);
}

// The offset is cleared and the texture set before the rectangle, because updateQuad reads both.
// With the rectangle's own size as the untrimmed size, the quad starts at (0, 0).
bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
  if (!Node::init()) return false;
  setAnchorPoint(Vec2(0.5f, 0.5f));
  m_offsetPosition = Vec2::ZERO;
  setTexture(texture);
  setTextureRect(rect, rotated, rect.size);
  return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
  if (!frame) return false;
  // Runs the node's initialisation and sets the centre anchor first; setSpriteFrame then applies
  // the frame's trim offset, untrimmed size, polygon and possibly its own anchor.
  if (!initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated())) return false;
  setSpriteFrame(frame);
  return true;
}

bool Sprite::initWithFile(const std::string& filename) {
  Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(filename);
  return texture && initWithTexture(texture);
}

// The key alone decides a cache hit: when it is already known, the text is not decoded or
// compared.
bool Sprite::initWithBase64(const std::string& text, const std::string& key) {
  TextureCache* cache = Director::getInstance()->getTextureCache();
  Texture2D* texture = cache->getTextureForKey(key);
  if (!texture) {
    std::vector<unsigned char> bytes;
    auto* image = new Image;
    if (StringUtils::base64Decode(text, bytes) &&
        image->initWithImageData(bytes.data(), bytes.size()))
      texture = cache->addImage(image, key);
    else
      android::log_print(android::LogPriority::Error, kLogTag,
                         "Sprite: the picture for %s does not decode", key.c_str());
    // Drops the reference held since `new`, whether or not the picture decoded.
    image->release();
  }
  return texture && initWithTexture(texture);
}

void Sprite::setTexture(Texture2D* texture) {
  // The same texture over a program state: nothing below would change (a
  // sprite's init and every clearing of its texture come here).
  if (texture == m_texture && getGLProgramState()) return;
  GLProgram* standard = defaultProgram();
  // Must run while m_texture is still the old texture. A state equal to the standard program's
  // state for that texture means nobody chose another, so it moves on to the new texture's state;
  // any other state is kept.
  if (!getGLProgramState() ||
      getGLProgramState() ==
          GLProgramStateCache::getInstance()->findGLProgramState(standard, m_texture))
    setGLProgramState(GLProgramState::getOrCreateWithGLProgram(standard, texture));
  // Reached with an unchanged texture when the sprite had no program state yet, as in the first
  // init without a texture; the references and quad need no work then.
  if (texture == m_texture) return;
  if (texture) texture->retain();
  safeRelease(m_texture);
  m_texture = texture;
  // The blend function depends on the new texture's alpha, and the quad's coordinates on its pixel
  // size, so both follow the assignment. updateQuad also turns the polygon back into a plain quad.
  updateBlendFunc();
  updateQuad();
}

void Sprite::updateBlendFunc() {
  m_blendFunc = m_texture && !m_texture->hasPremultipliedAlpha()
                    ? BlendFunc::ALPHA_NON_PREMULTIPLIED
                    : BlendFunc::ALPHA_PREMULTIPLIED;
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
  m_rect = rect;
  m_rectRotated = rotated;
  // The content size has to be in place before updateQuad, which centres the rectangle inside it.
  setContentSize(untrimmedSize);
  updateQuad();
}

// A null frame leaves the sprite showing what it had. Setting the frame already shown skips the
// reference counting but still reads its values again, so changes made to the frame are picked up.
void Sprite::setSpriteFrame(SpriteFrame* frame) {
  if (!frame) {
    android::log_write(android::LogPriority::Error, kLogTag,
                       "Sprite: setSpriteFrame without a frame");
    return;
  }
  if (frame != m_spriteFrame) {
    frame->retain();
    safeRelease(m_spriteFrame);
    m_spriteFrame = frame;
  }
  // Set ahead of the texture and rectangle, as both of those calls can rebuild the quad from this
  // offset.
  m_offsetPosition = frame->getOffset();
  setTexture(frame->getTexture());
  setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
  if (frame->hasAnchorPoint()) setAnchorPoint(frame->getAnchorPoint());
  // Comes last because setTexture and setTextureRect go through updateQuad, which would replace
  // the frame's mesh with a quad.
  if (frame->hasPolygonInfo()) m_polygonInfo = frame->getPolygonInfo();
}

// Positions: the rectangle centred in the untrimmed box, moved by the trim
// offset.
void Sprite::updateQuad() {
  const Size& box = getContentSize();
  // For a box 100 wide, a rectangle 60 wide and an offset of 5, x1 is 5 + (100 - 60) / 2 = 25 and
  // x2 is 85.
  float x1 = m_offsetPosition.x + (box.width - m_rect.size.width) / 2;
  float y1 = m_offsetPosition.y + (box.height - m_rect.size.height) / 2;
  float x2 = x1 + m_rect.size.width;
  float y2 = y1 + m_rect.size.height;
  m_quad.bl.vertices = {x1, y1, 0};
  m_quad.br.vertices = {x2, y1, 0};
  m_quad.tl.vertices = {x1, y2, 0};
  m_quad.tr.vertices = {x2, y2, 0};

  float left = 0, right = 0, top = 0, bottom = 0;
  // Without a texture, or with one of no size, the coordinates stay 0 and nothing is divided by
  // zero.
  if (m_texture && m_texture->getPixelsWide() > 0 && m_texture->getPixelsHigh() > 0) {
    float s = Director::getInstance()->getContentScaleFactor();
    float w = static_cast<float>(m_texture->getPixelsWide());
    float h = static_cast<float>(m_texture->getPixelsHigh());
    // m_rect keeps the upright size, so a rotated 60 by 40 sprite takes up 40 across and 60 down
    // in the texture.
    float rw = m_rectRotated ? m_rect.size.height : m_rect.size.width;
    float rh = m_rectRotated ? m_rect.size.width : m_rect.size.height;
    // The scale factor turns points into pixels. With origin x 10, width 20, scale 2 and a texture
    // 100 pixels wide, left is 0.2 and right is 0.6.
    left = m_rect.origin.x * s / w;
    right = left + rw * s / w;
    top = m_rect.origin.y * s / h;
    bottom = top + rh * s / h;
  }
  // The picture lies a quarter turn clockwise in the texture, so its top edge, tl to tr, runs down
  // the right side of the area.
  if (m_rectRotated) {
    m_quad.bl.texCoords = {left, top};
    m_quad.br.texCoords = {left, bottom};
    m_quad.tl.texCoords = {right, top};
    m_quad.tr.texCoords = {right, bottom};
  } else {
    m_quad.bl.texCoords = {left, bottom};
    m_quad.br.texCoords = {right, bottom};
    m_quad.tl.texCoords = {left, top};
    m_quad.tr.texCoords = {right, top};
  }
  m_polygonInfo.setQuad(m_quad);
}

// Colours a copy, leaving m_quad without colour. For premultiplied textures each channel is scaled
// by the opacity: 200 at opacity 128 becomes 200 * 128 / 255 = 100, rounded down.
V3F_C4B_T2F_Quad Sprite::getQuad() const {
  const Color3B& c = getDisplayedColor();
  uint8_t a = getDisplayedOpacity();
  Color4B color(c, a);
  if (m_texture && m_texture->hasPremultipliedAlpha())
    color = Color4B(static_cast<uint8_t>(c.r * a / 255), static_cast<uint8_t>(c.g * a / 255),
                    static_cast<uint8_t>(c.b * a / 255), a);
  V3F_C4B_T2F_Quad quad = m_quad;
  quad.bl.colors = quad.br.colors = quad.tl.colors = quad.tr.colors = color;
  return quad;
}

void Sprite::addDrawCommand(Renderer* renderer, const AffineTransform& transform, const char* kind,
                            const Rect& rect, const Rect* area) {
  RenderCommand c;
  c.node = this;
  c.kind = kind;
  c.transform = transform;
  c.globalZOrder = getGlobalZOrder();
  // Carries the colour unmultiplied, also for a premultiplied texture, unlike the vertex colours
  // from getQuad.
  c.color = Color4B(getDisplayedColor(), getDisplayedOpacity());
  c.texture = m_texture;
  c.rect = rect;
  c.blend = m_blendFunc;
  c.program = getGLProgram();
  c.programState = getGLProgramState();
  c.vertexCount = m_polygonInfo.getVertCount();
  c.indexCount = m_polygonInfo.getTrianglesCount() * 3;
  // Asking for the triangles builds a pending quad; with an area that call is not made, and the
  // counts above do not need it.
  if (area)
    c.area = *area;
  else
    c.triangles = m_polygonInfo.getTriangles().get();
  renderer->addCommand(c);
}

void Sprite::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
  if (!renderer || !m_texture) return;
  addDrawCommand(renderer, transform, "Sprite", m_rect);
}

}  // namespace engine
