// The frame-animated picture of one body part of a role, as far as the
// roles and the world scene use it so far: a sprite whose current frame can
// be read, and the clock that every stand animation shares. Loading the
// part's package and playing its actions come with the actors' own Part.
#pragma once

#include "platform/engine/sprites/Sprite.h"

class CActorRole : public engine::Sprite {
 public:
  // Autoreleased; null when the sprite cannot be made.
  static CActorRole* create();
  // Advances the clock of every stand animation; the world scene calls it
  // first in each world frame.
  static void onRoleStandUpdata(float dt);

  // The frame shown; the first until an action plays.
  int getFrameIndex() const { return m_frameIndex; }

 private:
  int m_frameIndex = 0;
};
