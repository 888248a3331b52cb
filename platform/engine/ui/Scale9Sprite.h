// A nine-patch sprite: a frame cut by its cap insets into corners, edges
// and centre, the corners kept and the rest stretched to the preferred size
// (the content size). Rendering SIMPLE (stretching off) draws the frame as
// one piece; state GRAY draws it with the grayscale program.
//
// Our rules: cap insets are in points from the top-left of the frame's
// rectangle; zero insets cut the rectangle in thirds. The first frame gives
// the preferred size (its untrimmed size); later frames keep the size set.
// Each drawn piece is one recorded draw of its part of the texture.
#pragma once

#include "platform/engine/sprites/Sprite.h"

namespace engine {
namespace ui {

class Scale9Sprite : public Sprite {
 public:
  enum class State { NORMAL, GRAY };
  enum class RenderingType { SIMPLE, SLICE };

  static Scale9Sprite* create();
  // Null for a null frame.
  static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame,
                                             const Rect& capInsets = Rect::ZERO);

  using Sprite::setSpriteFrame;

  bool init() override;
  bool initWithSpriteFrame(SpriteFrame* frame) override;
  virtual bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);
  void setSpriteFrame(SpriteFrame* frame) override;
  virtual void setSpriteFrame(SpriteFrame* frame, const Rect& capInsets);

  const Rect& getCapInsets() const { return m_capInsets; }
  void setPreferredSize(const Size& size) { setContentSize(size); }
  Size getPreferredSize() const { return getContentSize(); }

  void setRenderingType(RenderingType type) { m_renderingType = type; }
  RenderingType getRenderingType() const { return m_renderingType; }
  void setScale9Enabled(bool enabled);
  bool isScale9Enabled() const { return m_renderingType == RenderingType::SLICE; }
  virtual void setState(State state);
  State getState() const { return m_state; }

  void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

 private:
  void applyFrame(SpriteFrame* frame, const Rect& capInsets, bool keepSize);

  Rect m_capInsets;
  RenderingType m_renderingType = RenderingType::SLICE;
  State m_state = State::NORMAL;
};

}  // namespace ui
}  // namespace engine
