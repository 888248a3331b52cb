// The batch grows past its capacity when it must; the capacity only sizes
// the first allocation.
#include "platform/engine/sprites/SpriteBatchNode.h"

#include <algorithm>

#include "platform/android/Log.h"
#include "platform/engine/base/EngineLog.h"
#include "platform/engine/nodes/Renderer.h"
#include "platform/engine/renderer/GLProgram.h"
#include "platform/engine/renderer/GLProgramState.h"
#include "platform/engine/sprites/Sprite.h"
#include "platform/engine/textures/Texture2D.h"

namespace engine {

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, size_t capacity) {
  return engine::create<SpriteBatchNode>(texture, capacity);
}

SpriteBatchNode::~SpriteBatchNode() { safeRelease(m_texture); }

// A refusal comes before the retain, so a failed init holds no texture reference.
bool SpriteBatchNode::init(Texture2D* texture, size_t capacity) {
  if (!texture || !Node::init()) return false;
  texture->retain();
  m_texture = texture;
  m_quads.reserve(capacity);
  // The field already defaults to premultiplied, so only straight alpha textures need a change.
  if (!texture->hasPremultipliedAlpha()) m_blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
  setGLProgramState(GLProgramState::getOrCreateWithGLProgramName(
      GLProgram::POSITION_TEXTURE_COLOR_NO_MVP, texture));
  return true;
}

void SpriteBatchNode::insertQuadFromSprite(Sprite* sprite, size_t index) {
  // One draw has one texture, hence the texture check. An index equal to the number of quads is
  // valid and appends.
  if (!sprite || sprite->getTexture() != m_texture || index > m_quads.size()) {
    android::log_write(android::LogPriority::Error, kLogTag,
                       "SpriteBatchNode: a quad of another texture or past the end");
    return;
  }
  V3F_C4B_T2F_Quad quad = sprite->getQuad();
  AffineTransform t = sprite->getNodeToParentTransform();
  // Moves the four corners of the local copy into the batch's space; the sprite's own quad is
  // untouched. A sprite with a polygon mesh still contributes its plain quad here.
  for (V3F_C4B_T2F* v : {&quad.tl, &quad.bl, &quad.tr, &quad.br}) {
    Vec2 p = t.apply(Vec2(v->vertices.x, v->vertices.y));
    v->vertices.x = p.x;
    v->vertices.y = p.y;
  }
  // Quads from `index` on shift up by one: inserting at 1 among three moves the old 1 and 2 to 2
  // and 3.
  m_quads.insert(m_quads.begin() + static_cast<std::ptrdiff_t>(index), quad);
}

// One draw; its rectangle is the area the quads cover.
void SpriteBatchNode::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
  // The empty check also protects the reads of m_quads[0] below.
  if (!renderer || m_quads.empty()) return;
  // Starts from a real corner, not zero; otherwise quads lying between x 100 and 150 would give an
  // area reaching back to 0.
  float minX = m_quads[0].bl.vertices.x, maxX = minX;
  float minY = m_quads[0].bl.vertices.y, maxY = minY;
  for (const V3F_C4B_T2F_Quad& q : m_quads)
    for (const V3F_C4B_T2F* v : {&q.tl, &q.bl, &q.tr, &q.br}) {
      minX = std::min(minX, v->vertices.x);
      maxX = std::max(maxX, v->vertices.x);
      minY = std::min(minY, v->vertices.y);
      maxY = std::max(maxY, v->vertices.y);
    }
  RenderCommand c;
  c.node = this;
  c.kind = "SpriteBatchNode";
  c.transform = transform;
  c.globalZOrder = getGlobalZOrder();
  c.color = Color4B(getDisplayedColor(), getDisplayedOpacity());
  c.texture = m_texture;
  c.rect = Rect(minX, minY, maxX - minX, maxY - minY);
  c.blend = m_blendFunc;
  c.program = getGLProgram();
  // Each quad counts four vertices and two triangles, so three quads give 12 vertices and 18
  // indices.
  c.vertexCount = m_quads.size() * 4;
  c.indexCount = m_quads.size() * 6;
  c.programState = getGLProgramState();
  // The command points at the batch's own vector; no quads are copied into it.
  c.quads = &m_quads;
  renderer->addCommand(c);
}

}  // namespace engine
