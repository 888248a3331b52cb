// A sprite: a rectangle of a texture (or of a sprite frame's texture) drawn
// as a quad, or as the frame's polygon when it brings one.
//
// References (habit): the sprite holds one reference on its texture and one
// on the frame it shows. Setting a frame takes the frame and its texture,
// rectangle, rotation, offset, polygon and, when the frame has one, anchor
// point.
//
// Our rules: a new texture resets the blend function through
// updateBlendFunc, which subclasses may override to keep their own (the
// sprite's own gives the texture's: premultiplied pictures blend as
// premultiplied, others with straight alpha); a sprite draws with the standard textured program's
// state for its texture until someone sets another state, which then stays across texture changes.
// A sprite without a texture draws nothing.
#pragma once

#include <string>

#include "platform/engine/nodes/Node.h"
#include "platform/engine/renderer/BlendFunc.h"
#include "platform/engine/sprites/PolygonInfo.h"

namespace engine {

class SpriteFrame;
class Texture2D;

class Sprite : public Node {
 public:
  // An empty sprite: no texture, a zero rectangle.
  static Sprite* create();
  // A picture file through the director's texture cache; null when the file
  // is missing or does not decode.
  static Sprite* create(const std::string& filename);
  // The whole texture.
  static Sprite* createWithTexture(Texture2D* texture);
  static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
  // Null for a null frame.
  static Sprite* createWithSpriteFrame(SpriteFrame* frame);
  // A picture (PNG or JPEG) given as Base64 text, whose texture the
  // director's texture cache keeps under `key`: the texture already there
  // when there is one. Null, with one log line, when the text does not
  // decode to a picture.
  static Sprite* createWithBase64(const std::string& text, const std::string& key);

  ~Sprite() override;
  bool init() override;
  virtual bool initWithTexture(Texture2D* texture);
  virtual bool initWithTexture(Texture2D* texture, const Rect& rect);
  virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
  virtual bool initWithSpriteFrame(SpriteFrame* frame);
  virtual bool initWithFile(const std::string& filename);
  bool initWithBase64(const std::string& text, const std::string& key);

  virtual void setTexture(Texture2D* texture);
  Texture2D* getTexture() const { return m_texture; }
  // In points; the content size becomes the rectangle's (or the untrimmed)
  // size.
  virtual void setTextureRect(const Rect& rect);
  virtual void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
  const Rect& getTextureRect() const { return m_rect; }
  bool isTextureRectRotated() const { return m_rectRotated; }

  virtual void setSpriteFrame(SpriteFrame* frame);
  // The frame shown, or null.
  SpriteFrame* getSpriteFrame() const { return m_spriteFrame; }

  virtual void setBlendFunc(const BlendFunc& blend) { m_blendFunc = blend; }
  const BlendFunc& getBlendFunc() const { return m_blendFunc; }
  // Called whenever the texture changes.
  virtual void updateBlendFunc();

  const PolygonInfo& getPolygonInfo() const { return m_polygonInfo; }
  // The quad in the sprite's space, coloured with its displayed colour and
  // opacity.
  V3F_C4B_T2F_Quad getQuad() const;

  void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

 protected:
  // The recorded draw of the sprite, for subclasses that draw it in parts:
  // with an area, `rect` of the texture is drawn there instead of the
  // sprite's polygon.
  void addDrawCommand(Renderer* renderer, const AffineTransform& transform, const char* kind,
                      const Rect& rect, const Rect* area = nullptr);

 private:
  void updateQuad();

  Texture2D* m_texture = nullptr;        // held
  SpriteFrame* m_spriteFrame = nullptr;  // held
  Rect m_rect;
  bool m_rectRotated = false;
  Vec2 m_offsetPosition;  // the frame's trim offset from the box's centre
  BlendFunc m_blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
  V3F_C4B_T2F_Quad m_quad;  // geometry only; colours come with getQuad
  PolygonInfo m_polygonInfo;
};

}  // namespace engine
