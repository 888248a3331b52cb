// The sprite of every package picture. It can be made at once from a
// picture name; while the picture's page is not on the device it has its
// place and the untrimmed size of its frame, draws nothing and polls once
// per frame, and it shows the frame from the first frame after the page is
// loaded. A size its owner sets meanwhile is kept.
//
// References: besides the engine sprite's own (its frame and its texture),
// the sprite holds one more on the texture it waits for; it lets it go at
// its first draw once the texture is loaded, when it is given another, or
// when it dies. The package's use test counts these references.
//
// Main thread only; the poll is a per-frame schedule of the sprite, so it
// runs while the sprite is in the running scene.
#pragma once

#include <string>

#include "platform/engine/sprites/Sprite.h"

class ZrSpriteFrame;
class ZrTexture2D;

class ZrSprite : public engine::Sprite {
 public:
  // An empty sprite, autoreleased; null when the init fails.
  static ZrSprite* create();
  // The picture's sprite; an empty sprite for an empty or unknown name.
  static ZrSprite* create(const std::string& name);
  // Null for a null frame.
  static ZrSprite* createWithSpriteFrame(ZrSpriteFrame* frame);
  static ZrSprite* createWithTexture(ZrTexture2D* texture);

  ~ZrSprite() override;

  using engine::Sprite::initWithSpriteFrame;
  using engine::Sprite::initWithTexture;
  using engine::Sprite::setSpriteFrame;
  virtual void setDisplayFrame(ZrSpriteFrame* frame);
  // Shows the frame now when it is loaded, else waits for it (see above).
  virtual void setSpriteFrame(ZrSpriteFrame* frame);
  // Holds the frame's texture, without letting go of one held before: for
  // a fresh sprite.
  virtual bool initWithSpriteFrame(ZrSpriteFrame* frame);
  // Holds the texture instead of the one held, and shows all of it.
  virtual bool initWithTexture(ZrTexture2D* texture);
  void ResetTexture(ZrTexture2D* texture) { initWithTexture(texture); }

  // The per-frame poll; true once nothing is pending any more.
  void updateLoad(float dt);
  bool vistLoad();
  // A texture is held and loaded.
  bool isLoadOK() const;
  // Lets the held texture go and shows nothing.
  void clearTexture2D();

  void setGray(bool gray);
  bool getGray() const { return m_isGray; }
  // `point` in the sprite's own space: inside the polygon's rectangle and
  // inside the polygon; false for a polygon without vertices.
  bool isTouchTest(const engine::Vec2& point) const;

  void draw(engine::Renderer* renderer, const engine::AffineTransform& transform,
            uint32_t flags) override;

  bool hasPendingFrame() const { return _pZrSpriteFrame != nullptr; }

 private:
  void holdTexture(ZrTexture2D* texture);
  void dropTexture();
  void startPoll();
  void stopPoll();

  bool m_isGray = false;
  ZrSpriteFrame* _pZrSpriteFrame = nullptr;  // pending; not held
  ZrTexture2D* _pZrTexture2D = nullptr;      // held
};
