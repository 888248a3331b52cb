// A monster, so far as a pooled kind: its layers and state machine, its
// animations as far as they set the action, a body actor, the per-frame
// update and the return to the pool. Its look from the creature record,
// names, sounds, doors, pets and corpses are not built yet.
#pragma once

#include "Role/Role.h"

class Monster : public Role {
 public:
  Monster();

  void RemoveFromCache() override;
  void playStandAni() override { setRoleAct(RA_STAND); }
  void playRunAni() override { playAct(RA_RUN); }
  void playWalkAni() override { playAct(RA_WALK); }
  void playAttackAni(int) override { playAct(RA_ATTACK); }
  void playMagicAni() override { playAct(RA_MAGIC); }
  void playWalkAniForTime(float) override { playAct(RA_WALK); }
  void playAttackedAni() override { playAct(RA_ATTACKED); }
  void playSitAni() override {}
  int playDeadAni() override;
  bool playDeadBodyAni() override;
  void stopAni() override {}
  engine::Vec2 getHeadPos() override { return {}; }
  void update(float dt) override;
  void initFsm() override;
  bool loadAnimate(uint32_t typeId) override;

  // The owner part of the name is not shown yet; the call is noted.
  void setOwnName(bool rename);

  bool _realDelete = false;

 private:
  void playAct(eRoleAct act);
};
