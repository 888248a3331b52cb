// The role lookup the lower subsystems read: no role until a manager
// registers, then that manager's answers, and none again once it leaves.
#include <gtest/gtest.h>

#include "Role/RoleManager.h"
#include "support/FakeRoles.h"

namespace {

TEST(RoleManager, FindsNoRoleUntilAManagerRegistersAndAfterItLeaves) {
  RoleManager* none = RoleManager::getInstance();
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->findRoleOny(7), nullptr);
  FakeRole role;
  {
    FakeRoleManager roles;
    roles.roles[7] = &role;
    roles.roles[0] = &role;
    EXPECT_EQ(RoleManager::getInstance(), &roles);
    EXPECT_EQ(RoleManager::getInstance()->findRoleOny(7), &role);
    EXPECT_EQ(RoleManager::getInstance()->findRoleOny(0), nullptr);
    EXPECT_EQ(RoleManager::getInstance()->findRoleOny(8), nullptr);
  }
  EXPECT_EQ(RoleManager::getInstance(), none);
  EXPECT_EQ(RoleManager::getInstance()->findRoleOny(7), nullptr);
}

}  // namespace
