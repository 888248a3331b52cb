// The sprite of a ZrTexture2D whose pixels may not be on the device yet: it
// exists and has its place at once, and draws nothing until the texture
// is loaded. So far its texture side only (the map's background chunks
// show their textures through it).
//
// It holds one reference of its own on the texture until its first draw
// after the texture is loaded; from then on the engine sprite's reference
// keeps it. Main thread only.
#pragma once

#include "ZrExtend/ZrTexture2D.h"
#include "platform/engine/sprites/Sprite.h"

class ZrSprite : public engine::Sprite {
 public:
  // Null when the init fails.
  static ZrSprite* createWithTexture(ZrTexture2D* texture);

  ~ZrSprite() override;

  using engine::Sprite::initWithTexture;
  // Drops the held texture, holds `texture` and shows the whole of it.
  virtual bool initWithTexture(ZrTexture2D* texture);
  // Drops the held texture and shows none.
  void clearTexture2D();

  void draw(engine::Renderer* renderer, const engine::AffineTransform& transform,
            uint32_t flags) override;

 private:
  ZrTexture2D* _pZrTexture2D = nullptr;  // held
};
