// Roles for tests of the lower subsystems: a role (a player, the simplest
// concrete kind) whose visibility, death and body frame counter the test
// sets, and a role manager that finds the fakes it was given, registered
// in place of the process's for its own lifetime, with the roles' answer to
// the frame-animation nodes.
#pragma once

#include <cstdint>
#include <map>

#include "Role/Player.h"
#include "Role/RoleBodyFrames.h"
#include "Role/RoleManager.h"

class FakeRole : public Player {
 public:
  bool isVisible() const override { return visible; }
  bool isDead() const override { return dead; }
  int getBodyFrame() const override { return bodyFrame; }

  bool visible = true;
  bool dead = false;
  int bodyFrame = -1;
};

class FakeRoleManager : public RoleManager {
 public:
  FakeRoleManager() {
    RoleManager::setInstance(this);
    setRoleBodySource(&m_bodies);
  }
  ~FakeRoleManager() override {
    setRoleBodySource(nullptr);
    RoleManager::setInstance(nullptr);
  }
  FakeRoleManager(const FakeRoleManager&) = delete;
  FakeRoleManager& operator=(const FakeRoleManager&) = delete;

  Role* findRoleOny(uint32_t roleId) const override {
    auto it = roles.find(roleId);
    return roleId == 0 || it == roles.end() ? nullptr : it->second;
  }

  // Not owned.
  std::map<uint32_t, FakeRole*> roles;

 private:
  RoleBodyFrames m_bodies;
};
