// A batch of quads over one texture, drawn as one draw. Quads are copies:
// inserting a sprite's quad takes its geometry where the sprite stands at
// that moment (its transform with the batch as its parent) and its
// displayed colour; later changes to the sprite do not reach the copy.
#pragma once

#include <vector>

#include "platform/engine/nodes/Node.h"
#include "platform/engine/renderer/BlendFunc.h"
#include "platform/engine/sprites/PolygonInfo.h"

namespace engine {

class Sprite;
class Texture2D;

class SpriteBatchNode : public Node {
 public:
  static constexpr size_t DEFAULT_CAPACITY = 29;

  // Null without a texture.
  static SpriteBatchNode* createWithTexture(Texture2D* texture, size_t capacity = DEFAULT_CAPACITY);
  ~SpriteBatchNode() override;
  using Node::init;
  bool init(Texture2D* texture, size_t capacity);

  Texture2D* getTexture() const { return m_texture; }
  // At `index` (0 to the number of quads); a sprite over another texture or
  // an index past the end is refused with a log line.
  void insertQuadFromSprite(Sprite* sprite, size_t index);
  void removeAllQuads() { m_quads.clear(); }
  const std::vector<V3F_C4B_T2F_Quad>& getQuads() const { return m_quads; }
  size_t getTotalQuads() const { return m_quads.size(); }
  size_t getCapacity() const { return m_quads.capacity(); }

  const BlendFunc& getBlendFunc() const { return m_blendFunc; }

  void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

 private:
  Texture2D* m_texture = nullptr;  // held
  std::vector<V3F_C4B_T2F_Quad> m_quads;
  BlendFunc m_blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
};

}  // namespace engine
