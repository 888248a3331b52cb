// A nine-patch sprite over a package picture that may still be loading: the
// frame and its cap insets are applied once the page is on the device,
// keeping the size and anchor point set meanwhile. Unlike ZrSprite it polls
// from its visit, not from a schedule, and holds no reference of its own.
//
// Main thread only.
#pragma once

#include <string>

#include "platform/engine/ui/Scale9Sprite.h"

class ZrSpriteFrame;
class ZrTexture2D;

class ZrScale9Sprite : public engine::ui::Scale9Sprite {
 public:
  static ZrScale9Sprite* create();
  // The picture's nine-patch; an empty one for an empty or unknown name.
  static ZrScale9Sprite* create(const std::string& name);
  // Null for a null frame or a failed init.
  static ZrScale9Sprite* createWithSpriteFrame(ZrSpriteFrame* frame);

  using engine::ui::Scale9Sprite::initWithSpriteFrame;
  using engine::ui::Scale9Sprite::setSpriteFrame;
  virtual bool initWithSpriteFrame(ZrSpriteFrame* frame);
  virtual bool initWithSpriteFrame(ZrSpriteFrame* frame, const engine::Rect& capInsets);
  virtual void setSpriteFrame(ZrSpriteFrame* frame);

  void visit(engine::Renderer* renderer, const engine::AffineTransform& parentTransform,
             uint32_t flags) override;
  void draw(engine::Renderer* renderer, const engine::AffineTransform& transform,
            uint32_t flags) override;

  void setGray(bool gray);
  bool getGray() const { return getState() == State::GRAY; }
  bool isTouchTest(const engine::Vec2& point) const;

  bool hasPendingFrame() const { return _pZrSpriteFrame != nullptr; }

 private:
  // The frame waits when it is not loaded: true when it waits.
  bool wait(ZrSpriteFrame* frame);

  ZrSpriteFrame* _pZrSpriteFrame = nullptr;  // pending; not held
  ZrTexture2D* _pZrTexture2D = nullptr;      // the frame's texture; not held
  engine::Rect _capInsets;
  bool _bFirstInit = true;
};
