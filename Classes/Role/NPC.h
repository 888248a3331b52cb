// A non-player character, so far as a pooled kind: its containers and state
// machine, the head bar of the NPC kind, its walk as far as it sets the
// action, a body actor, the per-frame update, the window bound to it and
// the return to the pool and the radius of its script listener. Its look
// from the creature record is not built yet.
#pragma once

#include "Role/Role.h"

class NPC : public Role {
 public:
  NPC();

  void RemoveFromCache() override;
  void playStandAni() override {}
  void playRunAni() override { playWalkAni(); }
  void playWalkAni() override;
  void playAttackAni(int) override {}
  void playAttackedAni() override {}
  void playSitAni() override {}
  int playDeadAni() override { return 0; }
  void stopAni() override {}
  void initBloodUi() override { initBloodUiEx(3); }
  engine::Vec2 getHeadPos() override { return {}; }
  void update(float dt) override;
  void initFsm() override;
  bool loadAnimate(uint32_t typeId) override;

  int32_t BindLayer = 0;  // the tag of a script window bound to the NPC; 0 none
  // The radius in tiles of a script listener; -1 none. Only the world's
  // SetNpcDistListener writes it.
  int32_t DistListener = -1;
};
