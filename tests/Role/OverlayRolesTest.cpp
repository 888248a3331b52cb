// The roles as the overlays read them once the role manager has made the
// local player: its id, and the bubbles' height that every head bar's say
// node takes, the local player's own included.
#include <gtest/gtest.h>

#include "GameUI/OverlayRoles.h"
#include "GameUI/RoleHeadBloodUi.h"
#include "Role/LocalPlayerSource.h"
#include "support/RoleTest.h"

namespace {

class OverlayRolesTest : public testrole::RoleTest {
 protected:
  void TearDown() override {
    Role::gRoleSayOffY = m_sayOffY;
    RoleTest::TearDown();
  }

 private:
  int32_t m_sayOffY = Role::gRoleSayOffY;
};

TEST_F(OverlayRolesTest, TheLocalPlayersIdAndTheBubblesHeightComeFromTheRoles) {
  Role::gRoleSayOffY = 44;
  LocalPlayer* local = startWorld(7);
  EXPECT_EQ(&overlayRoles(), &roleManagerOverlay());
  EXPECT_EQ(overlayRoles().localPlayerId(), 7u);
  ASSERT_NE(local->getHeadBloodUi(), nullptr);
  EXPECT_EQ(local->getHeadBloodUi()->getSayNode()->getPositionY(), 44);
  roles->destory();
  EXPECT_EQ(overlayRoles().localPlayerId(), 0u);
}

}  // namespace
