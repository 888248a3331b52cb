// A gatherable object, so far as a pooled kind: its body holder and state
// machine, its stand as far as it sets the action, a body actor and the
// return to the pool. Its look from the creature record is not built yet.
#pragma once

#include "Role/Role.h"

class Gather : public Role {
 public:
  Gather();

  void RemoveFromCache() override;
  void playStandAni() override;
  void playRunAni() override {}
  void playWalkAni() override {}
  void playAttackAni(int) override {}
  void playAttackedAni() override {}
  void playSitAni() override {}
  int playDeadAni() override { return 1; }
  void stopAni() override {}
  engine::Vec2 getHeadPos() override { return {}; }
  void initFsm() override;
  bool loadAnimate(uint32_t typeId) override;

  bool _realDelete = false;
};
