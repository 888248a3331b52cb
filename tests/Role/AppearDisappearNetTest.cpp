// Roles coming into view and leaving it, 10,000 times, over a real
// connection: the test server's walks make placeholders, the role manager
// asks for their states, the server's answers build players in place of
// the placeholders, runs set them moving, and removals give them back.
// The pools never hold more objects than were in view at once, every
// object given back is reset and off the map with its root node held only
// by itself, and the leak check at exit finds nothing.
#include <gtest/gtest.h>

#include <vector>

#include "Act/CActorRole.h"
#include "Framework/World.h"
#include "GameUI/RoleHeadBloodUi.h"
#include "support/CreatureNetTest.h"
#include "testserver/RemoteRoles.h"

namespace {

using Access = RoleManagerTestAccess;
using testserver::Bytes;
using testserver::RemoteRoles;

constexpr int kCycles = 10000;
constexpr uint32_t kInView = 2;

class AppearDisappearNetTest : public testrole::CreatureNetTest {
 protected:
  static void expectReset(Role* role) {
    expectPooled(role);
    EXPECT_EQ(role->getStateMachine() == nullptr, !role->isRoleProxy());
  }

  RemoteRoles side{link.server()};

  // Every id is a player, its placeholder gone.
  bool players(const std::vector<uint32_t>& ids) const {
    for (uint32_t id : ids) {
      const Role* role = roles->findRoleOny(id);
      if (!role || !role->IsPlayer() || roles->findProxy(id)) return false;
    }
    return true;
  }
};

// Each delivery carries the last batch's runs (two each: one steps, one
// waits) and its removal, then the walks of the next batch.
TEST_F(AppearDisappearNetTest, TenThousandCycles) {
  std::vector<uint32_t> previous;
  for (int cycle = 0; cycle <= kCycles; ++cycle) {
    std::vector<Bytes> news;
    for (uint32_t k = 0; k < previous.size(); ++k) {
      const float x = at.x + 48.0f * static_cast<float>(k);
      news.push_back(RemoteRoles::run(previous[k], x, at.y, x + 96, at.y, 0, 96));
      news.push_back(RemoteRoles::run(previous[k], x + 96, at.y, x + 192, at.y, 0, 96));
    }
    if (!previous.empty()) news.push_back(RemoteRoles::removal(previous));
    std::vector<uint32_t> ids;
    for (uint32_t k = 0; cycle < kCycles && k < kInView; ++k) {
      const uint32_t id = 100 + static_cast<uint32_t>(cycle) * kInView + k;
      ids.push_back(id);
      const float x = at.x + 48.0f * static_cast<float>(k);
      side.know({id, x, at.y, 0, -1});
      news.push_back(RemoteRoles::walk(id, x - 96, at.y, x, at.y, 0.5f, 96));
    }
    ASSERT_TRUE(link.deliver({testserver::concat(news)})) << cycle;
    for (Player* pooled : Access::playerPool(roles)) expectReset(pooled);
    for (RoleProxy* pooled : Access::proxyPool(roles)) expectReset(pooled);
    if (HasFailure() || ids.empty()) break;
    for (uint32_t id : ids) ASSERT_TRUE(roles->findProxy(id)) << cycle;

    frame(0.1f);  // the request goes out
    ASSERT_TRUE(link.pumpUntil([&] { return players(ids); })) << cycle;
    for (uint32_t id : ids) {
      Role* role = roles->findRoleOny(id);
      ASSERT_TRUE(role && role->IsPlayer()) << cycle;
      ASSERT_EQ(roles->findProxy(id), nullptr) << cycle;
    }
    frame(0.1f);
    previous = ids;
  }
  EXPECT_TRUE(roles->getRoleMap().empty());
  EXPECT_EQ(Access::pooledPlayers(roles), kInView) << "no more built than were in view";
  EXPECT_EQ(Access::pooledProxies(roles), kInView);
  EXPECT_EQ(side.refused(), 0u);
  EXPECT_EQ(side.answered(), static_cast<size_t>(kCycles) * kInView);
}

TEST_F(AppearDisappearNetTest, ARunWaitsBehindTheStepUnderWay) {
  side.know({7, at.x, at.y, 0, -1});
  ASSERT_TRUE(link.deliver({RemoteRoles::walk(7, at.x - 96, at.y, at.x, at.y, 0.5f, 96)}));
  frame(0.1f);
  ASSERT_TRUE(link.pumpUntil([&] { return players({7}); }));
  frame(0.1f);
  ASSERT_TRUE(link.deliver(
      {testserver::concat({RemoteRoles::run(7, at.x, at.y, at.x + 96, at.y, 0, 96),
                           RemoteRoles::run(7, at.x + 96, at.y, at.x + 192, at.y, 0, 96)})}));
  Role* role = roles->findRoleOny(7);
  ASSERT_NE(role, nullptr);
  EXPECT_EQ(role->getRoleActions().size(), 1u);
  frame(0.25f);  // speed 96: a step of 0.625 seconds
  EXPECT_GT(role->getPosition().x, at.x);
  EXPECT_LT(role->getPosition().x, at.x + 96);
}

TEST_F(AppearDisappearNetTest, AStandOfAnUnknownRoleLeavesAPlaceholderThere) {
  const engine::Vec2 there = at + engine::Vec2(96, 64);
  ASSERT_TRUE(link.deliver({RemoteRoles::stand(8, there.x, there.y, 0, 1)}));
  Role* proxy = roles->findProxy(8);
  ASSERT_NE(proxy, nullptr);
  EXPECT_EQ(proxy->getPosition(), there);
  EXPECT_EQ(proxy->getDirection(), engine::Vec2(0, 1000));
  frame(0.1f);
  ASSERT_TRUE(testnet::waitFor([&] { return !side.requests().empty(); }))
      << "its state is asked for";
  EXPECT_EQ(side.requests()[0], std::vector<uint32_t>{8});

  ASSERT_TRUE(link.deliver({RemoteRoles::stand(8, there.x + 48, there.y, 1, 0)}));
  EXPECT_EQ(proxy->getPosition(), there + engine::Vec2(48, 0)) << "a placeholder stands there";
}

}  // namespace
