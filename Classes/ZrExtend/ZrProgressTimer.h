// The progress timer over a package picture that may still be loading: it
// has the picture's size and takes percentages at once, draws nothing while
// the picture is pending, and takes the sprite at its first visit after the
// picture has arrived.
#pragma once

#include <string>

#include "platform/engine/nodes/ProgressTimer.h"

class ZrSprite;

class ZrProgressTimer : public engine::ProgressTimer {
 public:
  // Null when the init fails.
  static ZrProgressTimer* create(const std::string& pictureId);
  static ZrProgressTimer* create(engine::Sprite* sprite);
  ~ZrProgressTimer() override;

  // A loaded sprite starts the timer over it; a pending one is held until
  // it loads.
  bool initWithSprite(engine::Sprite* sprite);
  bool isPending() const { return _pZrSprite != nullptr; }

  void draw(engine::Renderer* renderer, const engine::AffineTransform& transform,
            uint32_t flags) override;
  void visit(engine::Renderer* renderer, const engine::AffineTransform& parentTransform,
             uint32_t flags) override;

 private:
  ZrSprite* _pZrSprite = nullptr;  // held while pending
};
