// The states of every role but the local player (and three that the local
// player uses too). Each is a process-wide singleton without members: one
// object drives every role in it. A state's OnMessage hands the telegram to
// the role's changeState with the state's mask of accepted messages (bit n
// set: message n may interrupt the state).
#pragma once

#include <cstdint>

#include "GameLogic/State.h"

class Role;

// Straight towards the move point at 500 pixels a second; on reaching it
// the role changes to the stand state given.
void glideToMovePoint(Role* role, float dt, State<Role>* stand);

// The role's changeState with the state's mask.
bool roleChangeState(Role* role, uint32_t mask, const Telegram& telegram);

template <class S, uint32_t Mask>
class RoleState : public State<Role> {
 public:
  static constexpr uint32_t kMask = Mask;
  // Made on first use, thread-safely, and kept until the process ends.
  static S* getInstance() {
    static S instance;
    return &instance;
  }
  void Enter(Role*) override {}
  void Execute(Role*, float) override {}
  void Exit(Role*) override {}
  bool OnMessage(Role* role, const Telegram& telegram) override {
    return roleChangeState(role, Mask, telegram);
  }
};

class RoleStateStand : public RoleState<RoleStateStand, 0x628e5d> {
 public:
  void Enter(Role* role) override;
  void Exit(Role* role) override;
};

// A player's step advances every frame; monsters and NPCs move by engine
// actions.
class RoleStateRunTo : public RoleState<RoleStateRunTo, 0x628e5c> {
 public:
  void Enter(Role* role) override;
  void Execute(Role* role, float dt) override;
  void Exit(Role* role) override;
};

class RoleStateStandTo : public RoleState<RoleStateStandTo, 0x628e5c> {
 public:
  void Enter(Role* role) override;
  void Exit(Role* role) override;
};

class RoleStateAttack : public RoleState<RoleStateAttack, 0x628e4c> {
 public:
  void Enter(Role* role) override;
  void Exit(Role* role) override;
};

class RoleStateDead : public RoleState<RoleStateDead, 0x622000> {
 public:
  void Enter(Role* role) override;
  void Exit(Role* role) override;
};

class RoleStateBeAttack : public RoleState<RoleStateBeAttack, 0x628e0c> {
 public:
  void Enter(Role* role) override;
  void Exit(Role* role) override;
};

// Pushed away from the move point, gliding there at 500 pixels a second.
class RoleStateRepel : public RoleState<RoleStateRepel, 0x620a0c> {
 public:
  void Enter(Role* role) override;
  void Execute(Role* role, float dt) override;
  void Exit(Role* role) override;
};

class RoleStateAssault : public RoleState<RoleStateAssault, 0x620800> {
 public:
  static constexpr uint32_t AssaultSkillId = 1010701;
  void Enter(Role* role) override;
  void Execute(Role* role, float dt) override;
  void Exit(Role* role) override;
};

class RoleStateSit : public RoleState<RoleStateSit, 0x620820> {
 public:
  void Enter(Role* role) override;
  void Exit(Role* role) override;
};

class RoleStateDizzy : public RoleState<RoleStateDizzy, 0x630800> {
 public:
  void Enter(Role* role) override;
  void Exit(Role* role) override;
};

// Lasts one update: the next one returns to the previous state.
class RoleStateUpdateDisplay : public RoleState<RoleStateUpdateDisplay, 0x618830> {
 public:
  void Execute(Role* role, float dt) override;
};

class RoleStateBeforeCollide : public RoleState<RoleStateBeforeCollide, 0x000200> {};

// The charge and push moves run themselves (Role::collideTo and
// beCollideTo); the masks only say what may interrupt them.
class RoleStateCollide : public RoleState<RoleStateCollide, 0x800e00> {};
class RoleStateBeCollide : public RoleState<RoleStateBeCollide, 0x800400> {};
