// The role manager without the network: lookups with and without
// placeholders and their requests, the request blocks, freeing, clearing
// for a new map, the pools' order, the selection with its Lua callback,
// the NPC talk button, bound windows and the attribute-change event.
#include <gtest/gtest.h>

#include "Role/Gather.h"
#include "Role/Monster.h"
#include "Role/NPC.h"
#include "Role/RoleProxy.h"
#include "Role/RoleStates.h"
#include "Script/LuaEventManage.h"
#include "Task/TaskManager.h"
#include "ZrExtend/ZrButton.h"
#include "platform/android/Log.h"
#include "support/FakeRoles.h"
#include "support/RoleTest.h"
#include "support/TestClientClock.h"

namespace {

using Access = RoleManagerTestAccess;
using testrole::TexturedPlayer;

// Drives the manager by direct calls and hand-stepped frames, and looks into its request queue,
// blocks and pools through Access. The local player has id 1 and stands at a fixed point from
// which the tests measure their distances. Helpers take placeholders and NPCs from the manager's
// pools, and count callbacks in Lua globals. Many effects come in two steps: a call changes the
// manager's state and the next frame acts on it, so frame(0) runs the second step without letting
// time pass.
class RoleManagerTest : public testrole::RoleTest {
 protected:
  void SetUp() override {
    RoleTest::SetUp();
    local = startWorld(1, at);
  }

  RoleProxy* placeholder(uint32_t id) {
    RoleProxy* proxy = roles->newRoleProxy();
    // The id must be set before addProxy, which is given nothing but the object to register.
    proxy->_id = id;
    proxy->initFsm();
    roles->addProxy(proxy);
    return proxy;
  }
  NPC* npc(uint32_t id, engine::Vec2 where) {
    NPC* n = setUp(roles->newNPC(), id, where);
    n->_typeID = 3000 + id;
    n->setName(("npc" + std::to_string(id)).c_str());
    return n;
  }
  // A Lua global counting its calls.
  void counter(const std::string& name) {
    // For OnSelect this defines a function OnSelect that raises OnSelect_calls. Running it again
    // for the same name starts the count at 0.
    run(name + "_calls = 0 function " + name + "() " + name + "_calls = " + name +
        "_calls + 1 end");
  }
  int calls(const std::string& name) { return std::stoi(eval(name + "_calls")); }

  const engine::Vec2 at{2400, 1600};
  LocalPlayer* local = nullptr;
};

TEST_F(RoleManagerTest, FindRoleFormsWithAPlaceholder) {
  RoleProxy* proxy = placeholder(7);
  EXPECT_EQ(roles->findRole(7, false, true), proxy);
  EXPECT_TRUE(Access::queued(roles).empty()) << "no side effects";
  EXPECT_EQ(roles->findRole(7, true, false), proxy);
  EXPECT_TRUE(Access::queued(roles).empty()) << "a placeholder answers without a request";
  // With the placeholder in place, the two flags together queue the id; either one alone just
  // returns the placeholder.
  EXPECT_EQ(roles->findRole(7, true, true), proxy);
  EXPECT_EQ(Access::queued(roles), (std::set<uint32_t>{7}));
  EXPECT_EQ(roles->findRoleOny(7), nullptr) << "placeholders are not searched";

  EXPECT_EQ(roles->findRole(1, true, true), local);
  EXPECT_EQ(roles->findRoleOny(1), local);
  EXPECT_EQ(roles->findRoleOny(0), nullptr);
  EXPECT_EQ(roles->findRole(9, false, true), nullptr);
  EXPECT_EQ(Access::queued(roles).size(), 1u);
  roles->addRoleRequest(1);
  EXPECT_EQ(Access::queued(roles).size(), 1u) << "never the local player";
}

TEST_F(RoleManagerTest, RequestsAreBlockedForFiveSeconds) {
  roles->findRole(50, true, true);
  roles->findRole(50, true, true);
  EXPECT_EQ(Access::queued(roles).size(), 1u);
  // The block begins when the id is queued, so this frame's 0.5 s already counts: 0.5 + 2.5 = 3,
  // then 3 + 2 = 5, then 5 + 0.5 = 5.5. At 5 the id is still blocked, at 5.5 it is free.
  frame(0.5f);
  EXPECT_TRUE(Access::queued(roles).empty()) << "sent";
  EXPECT_EQ(Access::blocked(roles).count(50), 1u) << "and blocked";
  frames(5, 0.5f);  // 3 seconds
  roles->findRole(50, true, true);
  EXPECT_TRUE(Access::queued(roles).empty());
  frames(4, 0.5f);  // 5 seconds: not more than 5
  roles->findRole(50, true, true);
  EXPECT_TRUE(Access::queued(roles).empty());
  frame(0.5f);  // 5.5 seconds
  roles->findRole(50, true, true);
  EXPECT_EQ(Access::queued(roles).size(), 1u) << "asked again";

  // Cancelling lifts the block as well as the queue entry, so the id could be asked for again at
  // once.
  roles->cancelRoleRequest(50);
  EXPECT_TRUE(Access::queued(roles).empty());
  EXPECT_TRUE(Access::blocked(roles).empty());
}

TEST_F(RoleManagerTest, FreeingTheSelectionCallsTheSelectionCallback) {
  counter("OnSelect");
  roles->setLuaSelRoleCB("OnSelect");
  setUp(new TexturedPlayer(), 7, at);
  roles->setSelectedRole(7);
  EXPECT_EQ(calls("OnSelect"), 1);
  roles->setSelectedRole(7);
  roles->setSelectedRole(1);
  EXPECT_EQ(calls("OnSelect"), 1) << "the current id and the local player change nothing";
  EXPECT_EQ(roles->getSelectedRole(), 7u);

  roles->freeRole(1);
  EXPECT_EQ(roles->findRoleOny(1), local) << "the local player is never freed";
  // Freeing the selected role sets the selection to 0, and that change goes through the callback
  // as well, hence the second call.
  roles->freeRole(7);
  EXPECT_EQ(roles->getSelectedRole(), 0u);
  EXPECT_EQ(calls("OnSelect"), 2);
  EXPECT_EQ(roles->findRoleOny(7), nullptr);
}

TEST_F(RoleManagerTest, TheFrameDropsASelectionThatCannotBeSeen) {
  counter("OnSelect");
  roles->setLuaSelRoleCB("OnSelect");
  Role* role = setUp(new TexturedPlayer(), 7, at);
  frame(0);
  roles->setSelectedRole(7);
  frame(0);
  EXPECT_EQ(roles->getSelectedRole(), 7u);
  role->setAttribute(ERA_DEAD, 1);
  frame(0);
  EXPECT_EQ(roles->getSelectedRole(), 0u) << "dead";
  role->setAttribute(ERA_DEAD, 0);
  roles->setSelectedRole(7);
  role->setPosition(at + engine::Vec2(1000, 0));
  frame(0);
  EXPECT_EQ(roles->getSelectedRole(), 0u) << "out of view";
  // An id is accepted without a look for its role, so the callback runs for 99 too, and the next
  // frame drops it. With three selections and three drops the count below is 6.
  roles->setSelectedRole(99);
  frame(0);
  EXPECT_EQ(roles->getSelectedRole(), 0u) << "unknown";
  EXPECT_EQ(calls("OnSelect"), 6);
}

TEST_F(RoleManagerTest, ClearingForANewMapKeepsItsRolesUnlessAskedNot) {
  // Both passes use the same ids, so the first clears up after itself with clearAllRemote(true)
  // before the second begins.
  for (bool deleteNewMapRole : {false, true}) {
    Role* kept = setUp(roles->newPlayer(), 10, at);
    kept->_isNewMap = true;
    setUp(roles->newPlayer(), 11, at);
    RoleProxy* keptProxy = placeholder(20);
    keptProxy->_isNewMap = true;
    placeholder(21);
    roles->findRole(30, true, true);
    roles->update(0);  // sent and blocked
    roles->findRole(31, true, true);

    // False spares the roles and placeholders marked _isNewMap and leaves the queue alone; true
    // takes them too and empties the queue.
    roles->clearAllRemote(deleteNewMapRole);
    EXPECT_EQ(roles->findRoleOny(10) != nullptr, !deleteNewMapRole);
    EXPECT_EQ(roles->findRoleOny(11), nullptr);
    EXPECT_EQ(roles->findProxy(20) != nullptr, !deleteNewMapRole);
    EXPECT_EQ(roles->findProxy(21), nullptr);
    EXPECT_EQ(Access::queued(roles).count(31), deleteNewMapRole ? 0u : 1u);
    EXPECT_EQ(Access::blocked(roles).count(30), 1u) << "the blocks stay either way";
    EXPECT_EQ(Access::blocked(roles).count(31), 1u);

    if (!deleteNewMapRole) {
      // Taking the role off the map stands in for the change of map. addNewMapRole puts it back
      // into the world layer and clears its mark, so the next map's clearing treats it as an
      // ordinary role.
      kept->removeFromMap();
      roles->addNewMapRole();
      EXPECT_FALSE(kept->_isNewMap);
      EXPECT_EQ(kept->getNode()->getParent(), map.worldLayer());
      roles->clearAllRemote(true);
    }
  }
}

TEST_F(RoleManagerTest, PoolsGiveObjectsBackInTheOrderTheyCame) {
  Player* a = roles->newPlayer();
  Player* b = roles->newPlayer();
  Player* c = roles->newPlayer();
  EXPECT_TRUE(a->getRoleActive());
  // Despite its name, RemoveFromCache puts the object into the pool. The order b, a, c differs
  // from the order of creation and shows that the pool is a queue: a stack would give c back
  // first.
  b->RemoveFromCache();
  a->RemoveFromCache();
  c->RemoveFromCache();
  EXPECT_FALSE(a->getRoleActive());
  EXPECT_EQ(Access::pooledPlayers(roles), 3u);
  EXPECT_EQ(roles->newPlayer(), b);
  EXPECT_EQ(roles->newPlayer(), a);
  EXPECT_EQ(roles->newPlayer(), c);
  Player* fresh = roles->newPlayer();
  EXPECT_NE(fresh, a);
  for (Player* p : {a, b, c, fresh}) p->RemoveFromCache();

  Monster* m = roles->newMonster();
  m->RemoveFromCache();
  EXPECT_EQ(roles->newMonster(), m);
  m->RemoveFromCache();
  NPC* n = roles->newNPC();
  n->RemoveFromCache();
  EXPECT_EQ(roles->newNPC(), n);
  n->RemoveFromCache();
  Gather* g = roles->newGather();
  g->RemoveFromCache();
  EXPECT_EQ(roles->newGather(), g);
  g->RemoveFromCache();
}

TEST_F(RoleManagerTest, TheTalkButtonStandsOverTheSmallestQualifyingNpc) {
  ZrButton* button = ZrButton::create();
  roles->setNpcButton(button, {0, 40});
  EXPECT_FALSE(button->isVisible());
  EXPECT_EQ(button->getParent(), map.bloodLayer());
  // The distance is counted in map tiles, 48 wide: x 2400 is column 50, 2495 is 51 and 2496 is 52.
  // One pixel puts NPC 40 out of reach, although its id is the smallest.
  npc(40, at + engine::Vec2(96, 0));   // 2 tiles across: too far
  npc(41, at + engine::Vec2(95, 63));  // 1 tile either way
  npc(42, at + engine::Vec2(10, 10));  // nearer, but a larger id
  frames(2, 0);
  EXPECT_TRUE(button->isVisible());
  EXPECT_EQ(button->getUserData(), roles->findRoleOny(41));
  EXPECT_EQ(button->getTitleText(), "npc41");
  EXPECT_EQ(button->getPosition(), at + engine::Vec2(95, 103));
  // The NPC's own depth is 3200 - 1663 = 1537, so the player's 1600 decides and the button goes
  // one above it.
  EXPECT_EQ(button->getLocalZOrder(), 1601)
      << "above the higher of the two depths: the player's 3200 - 1600";

  // The button's user data is a bare pointer to the NPC, so once 41 is freed the next frame has to
  // move the button on to 42.
  roles->freeRole(41);
  frame(0);
  EXPECT_EQ(button->getUserData(), roles->findRoleOny(42));
  roles->freeRole(42);
  frame(0);
  EXPECT_FALSE(button->isVisible()) << "no NPC near";
}

TEST_F(RoleManagerTest, TheTalkButtonsClickOpensTheNpcsScript) {
  ZrButton* button = ZrButton::create();
  // The test holds a reference of its own, so the button can still be read after the manager has
  // dropped it.
  button->retain();
  roles->setNpcButton(button, {0, 40});
  NPC* near = npc(41, at);
  frames(2, 0);
  TestClientClock clock;
  // 1000 ms is past the 500 ms limit, so the first click counts. The clock then stands still, and
  // the second click comes 0 ms later and is ignored.
  clock.now = TaskManager::GetInstance()->m_unLastTime + 1000;
  button->releaseUpEvent();
  EXPECT_EQ(TaskManager::GetInstance()->m_unClickNPC_ID, near->_id);
  TaskManager::GetInstance()->m_unClickNPC_ID = 0;
  button->releaseUpEvent();
  EXPECT_EQ(TaskManager::GetInstance()->m_unClickNPC_ID, 0u) << "at most once per 500 ms";

  ZrButton* second = ZrButton::create();
  roles->setNpcButton(second, {0, 0});
  EXPECT_EQ(button->getParent(), nullptr) << "the new button replaces the old";
  EXPECT_EQ(button->getReferenceCount(), 1u);
  button->release();
  frames(2, 0);
  roles->destory();
  EXPECT_EQ(second->getUserData(), nullptr);
}

TEST_F(RoleManagerTest, AWindowBoundToAnNpcClosesWhenItIsOutOfSight) {
  NPC* n = npc(41, at);
  roles->BindNPCLayer(41, 77);
  roles->BindNPCLayer(1, 78);  // the local player: not an NPC
  roles->BindNPCLayer(0, 79);
  // 0x100000029 is 4294967296 + 41. Cut to 32 bits it would be 41 and bind the NPC to window 80,
  // so the 77 below shows that the id is not cut.
  roles->BindNPCLayer(0x100000029ul, 80);  // beyond 32 bits: no role
  EXPECT_EQ(n->BindLayer, 77);
  frame(0);
  EXPECT_TRUE(world.deleted.empty());
  n->setPosition(at + engine::Vec2(2000, 0));
  frame(0);
  EXPECT_EQ(world.deleted, std::vector<int>{77});
  EXPECT_EQ(n->BindLayer, 0);
  frame(0);
  EXPECT_EQ(world.deleted.size(), 1u);
}

TEST_F(RoleManagerTest, AnAttributeChangeRaisesTheEventOnceInTheNextFrame) {
  counter("OnAttr");
  LuaEventManage::getInstance()->Register("HudWindow", "UPDATE_CHANGE_ARRIBUTE", "OnAttr");
  // The setter just raises a flag. The frame turns it into one event and lowers it, so several
  // changes before a frame still cost one event.
  roles->setUpdateAttrChange(true);
  EXPECT_EQ(calls("OnAttr"), 0);
  frame(0);
  EXPECT_EQ(calls("OnAttr"), 1);
  EXPECT_FALSE(roles->getUpdateAttrChange());
  frame(0);
  EXPECT_EQ(calls("OnAttr"), 1);
  LuaEventManage::destroyInstance();
}

TEST_F(RoleManagerTest, AReusedNpcStandsAgainAndHasNoWindow) {
  NPC* n = npc(41, at);
  frame(0);
  ASSERT_EQ(n->getStateMachine()->CurrentState(), RoleStateStand::getInstance());
  roles->BindNPCLayer(41, 77);
  roles->freeRole(41);
  // The distance matters: a window number left over from the object's former use would close
  // window 77 in the frame below.
  NPC* again = npc(42, at + engine::Vec2(2000, 0));  // out of view
  ASSERT_EQ(again, n);
  EXPECT_EQ(again->BindLayer, 0);
  frame(0);
  EXPECT_TRUE(world.deleted.empty()) << "the old window is not the new NPC's";
  EXPECT_EQ(again->getStateMachine()->CurrentState(), RoleStateStand::getInstance());
}

TEST_F(RoleManagerTest, RegistryQueries) {
  setUp(new TexturedPlayer(), 7, at);
  setUp(roles->newPlayer(), 1000000000, at);
  Monster* monster = setUp(roles->newMonster(), 1000000001, at);
  NPC* n = npc(2000000001, at);
  n->_keyNameGBK = "gbk";
  n->_keyNameUFT8 = "utf8";
  placeholder(8);
  EXPECT_EQ(roles->findNPC(n->_typeID), n);
  EXPECT_EQ(roles->findNPC(1), nullptr);
  EXPECT_EQ(roles->findNPCForKeyName("gbk"), n);
  EXPECT_EQ(roles->findNPCForKeyNameUTF8("utf8"), n);
  EXPECT_EQ(roles->findNPCForKeyNameUTF8("gbk"), nullptr);
  // The players are 7 and 1000000000; the monster and the NPC bring the roles to 4. Neither count
  // includes the local player or the placeholder.
  EXPECT_EQ(roles->getAllRemotePlayer().size(), 2u);
  EXPECT_EQ(roles->getAllRemoteRole().size(), 4u);
  roles->findRole(9, true, true);

  roles->showAllRole(false);
  EXPECT_FALSE(local->isVisible());
  EXPECT_FALSE(roles->findProxy(8)->isVisible());

  roles->clearAllRemotePlayer();
  EXPECT_EQ(roles->getRoleMap().size(), 2u) << "players 7 and 1000000000 went";
  EXPECT_EQ(roles->findProxy(8), nullptr);
  EXPECT_TRUE(Access::queued(roles).empty());

  android::LogCapture log;
  Player* twin = roles->newPlayer();
  twin->_id = 1000000001;
  roles->AddRole(twin);
  EXPECT_TRUE(log.contains("a role id entered twice"));
  EXPECT_EQ(roles->findRoleOny(1000000001), twin) << "the newer object stands";
  // The map now holds twin under this id, so the monster can no longer be reached through it and
  // is given back by hand.
  monster->RemoveFromCache();
}

TEST_F(RoleManagerTest, ReleasingAPlaceholderOfAnotherKindIsReported) {
  Player* wrong = roles->newPlayer();
  wrong->_id = 5;
  // releaseProxy gets a Player where it expects a RoleProxy. It must still drop the entry, and the
  // object has to go back to the players' pool, not the placeholders'.
  roles->addProxy(wrong);
  android::LogCapture log;
  roles->releaseProxy(5);
  EXPECT_TRUE(log.contains("a placeholder of another kind"));
  EXPECT_EQ(roles->findProxy(5), nullptr);
  EXPECT_FALSE(wrong->getRoleActive()) << "given back to its own pool";
}

TEST_F(RoleManagerTest, FreeAllAndDestroyLeaveNoLocalPlayer) {
  setUp(roles->newPlayer(), 7, at);
  roles->freeAll();
  EXPECT_EQ(roles->getLocalPlayer(), nullptr);
  EXPECT_TRUE(roles->getRoleMap().empty());
  roles->init();
  ASSERT_NE(roles->getLocalPlayer(), nullptr);
  roles->init();
  EXPECT_NE(roles->getLocalPlayer(), nullptr) << "a second start replaces the first player";
  roles->destory();
  EXPECT_EQ(roles->getLocalPlayer(), nullptr);
  EXPECT_EQ(Access::pooledPlayers(roles), 0u);
}

// The lookup the lower subsystems read, on the process's own manager and on
// a fake registered in its place.
TEST(RoleManagerLookup, FindsTheLocalPlayerByIdAndNothingElse) {
  // This is the process-wide manager with no fixture to clean up, so the test calls init and
  // destory itself and leaves no local player behind.
  RoleManager* roles = RoleManager::getInstance();
  EXPECT_EQ(roles->findRoleOny(7), nullptr);
  roles->init();
  roles->getLocalPlayer()->_id = 7;
  EXPECT_EQ(roles->findRoleOny(7), roles->getLocalPlayer());
  EXPECT_EQ(roles->findRoleOny(8), nullptr);
  // Id 0 stands for no role, so a local player whose id is 0 must not be found under it.
  roles->getLocalPlayer()->_id = 0;
  EXPECT_EQ(roles->findRoleOny(0), nullptr);
  roles->destory();
  EXPECT_EQ(roles->findRoleOny(7), nullptr);
  engine::AutoreleasePool::getInstance()->clear();  // the frame's end: the head bar goes
}

TEST(RoleManagerLookup, ARegisteredManagerAnswersUntilItLeaves) {
  RoleManager* own = RoleManager::getInstance();
  FakeRole role;
  {
    // FakeRoleManager takes the registered manager's place while it lives and hands it back at the
    // end of the block. role is declared outside the block, so the pointer in fakes stays valid
    // throughout.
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
