// A non-player character: up to four animated body parts built from its
// creature record, a head bar of the NPC kind, a touch highlight, a script
// window that may be bound to it and the radius of a script listener.
// Pooled by the role manager, which places the talk button, closes the
// bound window and runs the listener. Main thread only.
#pragma once

#include <string>

#include "Role/Role.h"

class NPC : public Role {
 public:
  NPC();
  ~NPC() override;

  void RemoveFromCache() override;
  void playStandAni() override;
  void playRunAni() override { playMove(true); }
  void playWalkAni() override { playMove(false); }
  void playAttackAni(int) override {}
  void playAttackedAni() override {}
  void playSitAni() override {}
  int playDeadAni() override { return 0; }
  void stopAni() override {}
  void updateBlood() override {}
  void initBloodUi() override { initBloodUiEx(3); }
  engine::Vec2 getHeadPos() override { return {}; }
  void update(float dt) override;
  void initFsm() override;
  bool loadAnimate(uint32_t typeId) override;
  eOctDir getRoleDir() override { return Role::getRoleDir(); }
  void onMouseTest(bool on) override;

  // The point lies within DistListener tiles of the NPC on both axes; not
  // called.
  bool isInDistListener(const engine::Vec2& point) const;

  // The radius in tiles of a script listener; -1 none. Only the world's
  // SetNpcDistListener writes it.
  int32_t DistListener = -1;
  int32_t BindLayer = 0;  // the tag of a script window bound to the NPC; 0 none
  std::string _bodyAnimFile;
  std::string _WingAnimFile;
  std::string _WeaponAnimFile;
  std::string _HeadAnimFile;
  bool _bLoading = false;  // the animations were loaded once

 private:
  // A run shows as a walk.
  void playMove(bool run);
};
