// A gatherable object (ore veins, herbs): it stands still, shows one body
// animation from its creature record, has a name and a level, and never
// moves, fights or dies visibly.
#pragma once

#include <string>

#include "Role/Role.h"

class Gather : public Role {
 public:
  Gather();
  ~Gather() override;

  void RemoveFromCache() override;
  // Stands unless dead; the body plays its stand once the look is loaded.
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
  // The look of the creature record of the role's type id, once; false
  // when the record names no animation (nothing is shown).
  bool loadAnimate(uint32_t typeId) override;

  bool _realDelete = false;
  std::string _bodyAnimFile;
  engine::Node* _shadow = nullptr;
  engine::Node* _entity = nullptr;
};
