// The attack approach on a real map: the path to the enemy found on the
// path-search thread, walked around the map's blocks, then the attack at
// the server; an enemy on the player's own tile makes the player step to
// a free neighbour first, or attack in place when every neighbour blocks.
// The player is a mage who learned the bolt from the test server.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "GameLogic/SkillManager.h"
#include "MapPlayerFixture.h"
#include "Role/Monster.h"
#include "support/Eventually.h"
#include "support/TaughtSkills.h"

namespace {

using testserver::Bytes;

constexpr uint32_t kMonster = 1000000401;
constexpr int kBolt = 1020101;

class AttackMapNetTest : public testmapplayer::MapPlayerTest {
 protected:
  void SetUp() override {
    MapPlayerTest::SetUp();
    Role::gRoleAttackTime = 0.5f;
    local->setAttribute(ERA_Speed_Y, 1000);
    local->setAttribute(ERA_ROLETYPE, 2);
    testskills::forgetBook();
    testskills::enterBook();
    ASSERT_TRUE(testskills::teach(link, testskills::ready(testskills::toggle(kBolt))));
    testskills::runSkillClock();
  }
  void TearDown() override {
    testskills::stopSkillClock();
    SkillManager::getInstance()->destroy();
    testskills::forgetBook();
    Role::gRoleAttackTime = 0;
    MapPlayerTest::TearDown();
  }
  // The enemy on the tile, chosen.
  void engage(int x, int y) {
    setUp(roles->newMonster(), kMonster, at(x, y));
    roles->setSelectedRole(kMonster);
    local->attackTo(kMonster);
    local->setEnterAttackState();
  }
  bool attacked() {
    return tickUntil([&] {
      frame(0.1f);
      return local->_eRoleAct == RA_ATTACK;
    });
  }
  // The step ends the server was told of, in order.
  std::vector<CCMapPoint> stepEnds() {
    std::vector<CCMapPoint> out;
    for (const auto& r : recorded()) {
      if (r.name != "NET_SIC_mouse_walk" && r.name != "NET_SIC_mouse_run") continue;
      float x = 0, y = 0;
      std::memcpy(&x, r.bytes.data() + 20, 4);
      std::memcpy(&y, r.bytes.data() + 28, 4);
      out.push_back(maps()->getTitleForMap({x, y}));
    }
    return out;
  }
  Bytes lastSkill() {
    const auto all = recorded();
    for (auto r = all.rbegin(); r != all.rend(); ++r)
      if (r->name == "NET_SIC_skill") return r->bytes;
    return {};
  }
  static Bytes skill(const engine::Vec2& from, const engine::Vec2& to) {
    return testplayer::Message("NET_SIC_skill")
        .u32(maps()->getCurMapId())
        .pos(from)
        .u32(kMonster)
        .u32(kBolt)
        .u32(0)
        .pos(to)
        .i16(0)
        .bytes();
  }
};

TEST_F(AttackMapNetTest, TheApproachWalksAroundAWallThenAttacks) {
  // A wall across x = 12 from y = 7 to 13.
  open([](int x, int y) { return !(x == 12 && y >= 7 && y <= 13); });
  engage(14, 10);
  ASSERT_TRUE(attacked());
  const std::vector<CCMapPoint> ends = stepEnds();
  ASSERT_FALSE(ends.empty());
  for (const CCMapPoint& end : ends) EXPECT_FALSE(end._X == 12 && end._Y >= 7 && end._Y <= 13);
  EXPECT_TRUE(tile().isNear({14, 10}));
  EXPECT_FALSE(tile() == CCMapPoint(14, 10));
  EXPECT_EQ(lastSkill(), skill(at(tile()._X, tile()._Y), at(14, 10)));
  EXPECT_FALSE(local->_bAutoRun);
}

TEST_F(AttackMapNetTest, AnEnemyOnTheOwnTileIsAttackedFromAFreeNeighbour) {
  struct Case {
    const char* what;
    bool ringBlocked;
    std::vector<CCMapPoint> ends;
  };
  const std::vector<Case> cases = {
      {"the first free neighbour, upwards", false, {{10, 11}}},
      {"no free neighbour: in place", true, {}},
  };
  open(std::vector<testmapplayer::MapPlayerTest::Free>{testmapplayer::everywhere, [](int x, int y) {
                                                         return (x == 10 && y == 10) ||
                                                                std::abs(x - 10) > 1 ||
                                                                std::abs(y - 10) > 1;
                                                       }});
  unsigned id = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (++id > 1) enter(id);
    if (HasFatalFailure()) return;
    engage(10, 10);
    ASSERT_TRUE(attacked());
    EXPECT_EQ(stepEnds(), c.ends);
    EXPECT_EQ(lastSkill(), skill(at(tile()._X, tile()._Y), at(10, 10)));
    local->setExitAttackState();
    roles->setSelectedRole(0);
    roles->freeRole(kMonster);
    frames(10, 0.1f);
  }
}

}  // namespace
