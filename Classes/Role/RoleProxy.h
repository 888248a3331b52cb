// The invisible placeholder of a role whose data has not arrived yet. It
// receives the role's messages like any other player-like role, follows its
// position (every step is a jump: it has no body textures), and is hidden
// in every frame. The role manager releases it once the real role exists.
#pragma once

#include "Role/Role.h"

namespace engine {
class Sprite;
}

class RoleProxy : public Role {
 public:
  RoleProxy();

  bool isRoleProxy() const override { return true; }
  void RemoveFromCache() override;
  void playStandAni() override {}
  void playRunAni() override {}
  void playWalkAni() override {}
  void playAttackAni(int) override {}
  void playAttackedAni() override {}
  void playSitAni() override {}
  int playDeadAni() override { return 0; }
  void stopAni() override {}
  engine::Vec2 getHeadPos() override { return {}; }
  void update(float dt) override;
  void initFsm() override;
  void setAlpha(bool alpha) override;
  bool loadAnimate(uint32_t) override { return false; }
  eOctDir getRoleDir() override { return OD_UP; }

  engine::Sprite* _body = nullptr;    // a child of the root node
  engine::Sprite* _shadow = nullptr;  // never made
};
