// The local player's own states. Unlike a remote role's states, which only
// replay what the server said, these talk to the server: the run state
// starts and reports each step, the stand state reports a stand or a turn,
// the attack states send the skill. Each is a process-wide singleton; the
// members they keep are shared, which is sound because only the local
// player is ever in them. A state's OnMessage hands the telegram with its
// mask to LocalPlayer::changeState.
#pragma once

#include <cstdint>

#include "Role/RoleStates.h"
#include "platform/engine/base/Vec2.h"

class LocalPlayerStateRun : public RoleState<LocalPlayerStateRun, 0x62dfd3> {
 public:
  void Enter(Role* role) override;
  void Execute(Role* role, float dt) override;
  void Exit(Role* role) override;
  virtual void setWalk(bool walk) { _bWalk = walk; }

  float _dt = 0;
  bool _bWalk = false;
};

class LocalPlayerStateStand : public RoleState<LocalPlayerStateStand, 0x62dfd1> {
 public:
  void Enter(Role* role) override;
  void Exit(Role* role) override;

  engine::Vec2 _lastPos;    // where the last stand was reported
  bool _bHeadTurn = false;  // the next entry is a turn on the spot
};

class LocalPlayerStateRunPath : public RoleState<LocalPlayerStateRunPath, 0x62dfd3> {
 public:
  void Enter(Role* role) override;
  void Execute(Role* role, float dt) override;
  void Exit(Role* role) override;

  float _dt = 0;
};

class LocalPlayerStatePreAttack : public RoleState<LocalPlayerStatePreAttack, 0x62dfd3> {
 public:
  void Enter(Role* role) override;
  void Execute(Role* role, float dt) override;
  void Exit(Role* role) override;

  float _dt = 0;
  uint32_t m_last_show_tip_time = 0;
};

class LocalPlayerStateAttack : public RoleState<LocalPlayerStateAttack, 0x628c00> {
 public:
  void Enter(Role* role) override;
  void Execute(Role*, float dt) override { _dt += dt; }
  void Exit(Role* role) override;

  float _dt = 0;
};

class LocalPlayerStateAttackUnRide : public RoleState<LocalPlayerStateAttackUnRide, 0x60dc83> {
 public:
  void Enter(Role* role) override;
  bool OnMessage(Role* role, const Telegram& telegram) override;
};

class LocalPlayerStateManualAttack : public RoleState<LocalPlayerStateManualAttack, 0x629f91> {
 public:
  void Enter(Role* role) override;
  void Exit(Role* role) override;
};

class LocalPlayerStateBeAttack : public RoleState<LocalPlayerStateBeAttack, 0x628c00> {
 public:
  void Enter(Role* role) override;
  void Exit(Role* role) override;
};

class LocalPlayerStateDead : public RoleState<LocalPlayerStateDead, 0x622000> {
 public:
  void Enter(Role* role) override;
  void Exit(Role* role) override;
};

class LocalPlayerStateRepel : public RoleState<LocalPlayerStateRepel, 0x628800> {
 public:
  void Enter(Role* role) override;
  void Execute(Role* role, float dt) override;
  void Exit(Role* role) override;
};

class LocalPlayerStateAssault : public RoleState<LocalPlayerStateAssault, 0> {
 public:
  static constexpr uint32_t AssaultSkillId = 1010701;
  void Enter(Role* role) override;
  void Execute(Role* role, float dt) override;
  void Exit(Role* role) override;
  bool OnMessage(Role*, const Telegram&) override { return false; }
};

// Seated. The mask also takes M_DEAD (bit 11), as the remote seated state
// does: a player killed while seated dies, and M_LIVE can then stand it up.
class LocalPlayerStateSit : public RoleState<LocalPlayerStateSit, 0x620820> {
 public:
  void Enter(Role* role) override;
  void Exit(Role* role) override;
  bool OnMessage(Role* role, const Telegram& telegram) override;
};

class LocalPlayerAutoUse : public RoleState<LocalPlayerAutoUse, 0x628c00> {
 public:
  void Enter(Role* role) override;
  void Execute(Role*, float dt) override { _dt += dt; }
  void Exit(Role* role) override;
  static void revertToPreviousState(Role* role);

  float _dt = 0;
};

class LocalPlayerDizzyState : public RoleState<LocalPlayerDizzyState, 0x630800> {
 public:
  void Enter(Role* role) override;
  void Exit(Role* role) override;
};
