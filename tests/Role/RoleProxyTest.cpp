// The placeholder of a role not known yet: always hidden, always facing up,
// standing from its first update, and jumping to every move's end before
// its next queued action.
#include <gtest/gtest.h>

#include "GameLogic/MessageDispatcher.h"
#include "GameUI/RoleHeadBloodUi.h"
#include "Role/RoleProxy.h"
#include "Role/RoleStates.h"
#include "support/RoleTest.h"

namespace {

// Takes placeholders from the role manager's pool and checks them through the same updates,
// messages and callbacks that real roles get. The placeholder function builds one in the order the
// manager needs, and each test starts the world before calling it. A new placeholder has no
// current state until its first update, so the tests that depend on standing run one first. The
// pool keeps the object after release, which is why a test may still read it then.
class RoleProxyTest : public testrole::RoleTest {
 protected:
  // The id is set before addProxy, which receives only the pointer, while findProxy and
  // releaseProxy later look the placeholder up by id. The returned pointer is borrowed from the
  // pool and must not be deleted.
  RoleProxy* placeholder(uint32_t id, engine::Vec2 at) {
    RoleProxy* proxy = roles->newRoleProxy();
    proxy->initBloodUi();
    proxy->_id = id;
    proxy->initFsm();
    proxy->setPosition(at);
    roles->addProxy(proxy);
    proxy->addToMap();
    return proxy;
  }
  const engine::Vec2 at{2400, 1600};
};

TEST_F(RoleProxyTest, StaysHiddenAndFacesUp) {
  startWorld(1, at);
  RoleProxy* proxy = placeholder(7, at);
  EXPECT_TRUE(proxy->isVisible()) << "the map shows what joins it";
  frame(0);
  EXPECT_FALSE(proxy->isVisible());
  // Called directly, the view test finds the role in view and shows it. The hiding therefore has
  // to be repeated in each update and cannot be done once at creation.
  proxy->updateDistanceLocal();
  EXPECT_TRUE(proxy->isVisible()) << "the view test of another part shows it";
  frame(0);
  EXPECT_FALSE(proxy->isVisible()) << "its own update hides it again";
  proxy->setDirection({1, 0});
  EXPECT_EQ(proxy->getRoleDir(), OD_UP);
  EXPECT_TRUE(proxy->isRoleProxy());
  EXPECT_FALSE(proxy->loadAnimate(0));
  EXPECT_EQ(proxy->getHeadBloodUi()->getKind(), 0);
  proxy->setAlpha(true);
  EXPECT_EQ(proxy->_body->getOpacity(), 128);
}

TEST_F(RoleProxyTest, FirstUpdateStandsWithoutEnter) {
  startWorld(1, at);
  RoleProxy* proxy = placeholder(7, at);
  EXPECT_EQ(proxy->getStateMachine()->CurrentState(), nullptr);
  // Called directly, so that nothing but the placeholder's own update can have set the state.
  proxy->update(0);
  EXPECT_EQ(proxy->getStateMachine()->CurrentState(), RoleStateStand::getInstance());
  EXPECT_FALSE(proxy->_firstUpdate);
  EXPECT_EQ(proxy->getStateMachine()->PreviousState(), nullptr);
}

TEST_F(RoleProxyTest, ARunIsAJumpThenTheNextAction) {
  startWorld(1, at);
  RoleProxy* proxy = placeholder(7, at);
  // Without this update there would be no current state to handle the run message.
  proxy->update(0);
  proxy->setAttribute(ERA_Speed, 60);
  const engine::Vec2 end = at + engine::Vec2(96, 0);
  stuRoleMoveData move{at, end};
  MessageDispatcher::Instance()->DispatchMsg(-1, nullptr, proxy, M_RUNTO, &move);
  EXPECT_EQ(proxy->getPosition(), end) << "at once: it has no textures";
  EXPECT_EQ(proxy->getStateMachine()->CurrentState(), RoleStateStand::getInstance());

  proxy->_eRoleAct = RA_RUN;  // pretend a move still runs, so the next ones queue
  stuRoleMoveData second{end, end + engine::Vec2(0, 64)};
  MessageDispatcher::Instance()->DispatchMsg(-1, nullptr, proxy, M_RUNTO, &second);
  engine::Vec2 stand = end + engine::Vec2(48, 64);
  MessageDispatcher::Instance()->DispatchMsg(-1, nullptr, proxy, M_STAND, &stand);
  // Both actions wait because RA_RUN marks the placeholder as busy.
  ASSERT_EQ(proxy->getRoleActions().size(), 2u);
  // One callback empties the queue: the run jumps to its end, which in turn starts the stand 48
  // pixels further right.
  proxy->onRunCallBack();
  EXPECT_EQ(proxy->getPosition(), stand) << "the run jumped and the stand followed";
  EXPECT_TRUE(proxy->getRoleActions().empty());
}

TEST_F(RoleProxyTest, GoesBackToItsPool) {
  startWorld(1, at);
  RoleProxy* proxy = placeholder(7, at);
  // Leaves a value behind, so that the empty role data after release shows that the attributes
  // were wiped and not merely never set.
  proxy->setAttribute(ERA_HP, 5);
  roles->releaseProxy(7);
  EXPECT_EQ(roles->findProxy(7), nullptr);
  EXPECT_FALSE(proxy->getRoleActive());
  EXPECT_TRUE(proxy->getRoleData().empty());
  EXPECT_EQ(proxy->getNode()->getParent(), nullptr);
  RoleProxy* again = roles->newRoleProxy();
  // The same object comes back, so whatever a release failed to reset would show up in the next
  // role.
  EXPECT_EQ(again, proxy);
  // This one never went through addProxy, so releaseProxy could not find it by id.
  again->RemoveFromCache();
}

}  // namespace
