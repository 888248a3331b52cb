// The frame-animated picture of one body part of a role, as far as the
// roles and the world scene use it so far: a sprite whose current frame can
// be read, and the clock that every stand animation shares. Loading the
// part's package and playing its actions are not done yet.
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

  // Plays an action (eRoleAct) in a facing (eOctDir) stretched over the
  // seconds given, or stops it. The actor plays nothing yet: it only
  // keeps what it was last asked, for its callers' tests.
  void playAction(int act, int dir, float seconds) {
    m_act = act;
    m_dir = dir;
    m_seconds = seconds;
  }
  using engine::Node::stopAction;
  void stopAction() { m_act = -1; }

  int m_act = -1;  // none
  int m_dir = 0;
  float m_seconds = 0;

 private:
  int m_frameIndex = 0;
};
