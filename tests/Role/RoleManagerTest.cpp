// The role lookup the lower subsystems read: the process's manager finds
// its local player by id; a registered manager answers in its place until
// it leaves.
#include <gtest/gtest.h>

#include "Role/RoleManager.h"
#include "support/FakeRoles.h"

namespace {

TEST(RoleManager, FindsTheLocalPlayerByIdAndNothingElse) {
  RoleManager* roles = RoleManager::getInstance();
  EXPECT_EQ(roles->findRoleOny(7), nullptr);
  roles->init();
  roles->getLocalPlayer()->_id = 7;
  EXPECT_EQ(roles->findRoleOny(7), roles->getLocalPlayer());
  EXPECT_EQ(roles->findRoleOny(8), nullptr);
  roles->getLocalPlayer()->_id = 0;
  EXPECT_EQ(roles->findRoleOny(0), nullptr);
  roles->destory();
  EXPECT_EQ(roles->findRoleOny(7), nullptr);
}

TEST(RoleManager, ARegisteredManagerAnswersUntilItLeaves) {
  RoleManager* own = RoleManager::getInstance();
  FakeRole role;
  {
    FakeRoleManager fakes;
    fakes.roles[7] = &role;
    EXPECT_EQ(RoleManager::getInstance(), &fakes);
    EXPECT_EQ(RoleManager::getInstance()->findRoleOny(7), &role);
    EXPECT_EQ(RoleManager::getInstance()->findRoleOny(8), nullptr);
  }
  EXPECT_EQ(RoleManager::getInstance(), own);
  EXPECT_EQ(RoleManager::getInstance()->findRoleOny(7), nullptr);
}

}  // namespace
