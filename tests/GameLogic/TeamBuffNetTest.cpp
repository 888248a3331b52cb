// Every role's buff list over roles the test server places in view, in
// both layouts: the world takes a player's appearance with his buffs and a
// monster's without, the role manager takes the buff messages of the test
// server's writers (for them, the local player and a role out of view),
// and the team keeps each role's list. The operations the team asks of
// the roles are noted in order on their way to the real roles.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Framework/World.h"
#include "GameLogic/ManagerSources.h"
#include "GameLogic/TeamMgr.h"
#include "Role/ERoleAttribute.h"
#include "Role/LocalPlayerSource.h"
#include "Script/CppLua.h"
#include "support/PlayerTest.h"
#include "support/RolesInView.h"
#include "testserver/RemoteRoles.h"
#include "testserver/RoleMessages.h"

namespace {

using testserver::Bytes;
using testserver::RoleMessages;
using Names = std::vector<std::string>;

constexpr uint32_t kPlayer = 9003;
constexpr uint32_t kMonster = 1000000301;
constexpr uint32_t kAway = 4444;  // never in view

// The real roles' face, each buff operation noted before it reaches the role.
class NotedRoles : public RoleManagerManagerRoles {
 public:
  Names ops;

  void continueMagicShield(Role* role, int id) override {
    note("continue", role, std::to_string(id));
    RoleManagerManagerRoles::continueMagicShield(role, id);
  }
  void addBufferID(Role* role, int id, bool once) override {
    note(once ? "add once" : "add", role, std::to_string(id));
    RoleManagerManagerRoles::addBufferID(role, id, once);
  }
  void endBufferID(Role* role, int id) override {
    note("end", role, std::to_string(id));
    RoleManagerManagerRoles::endBufferID(role, id);
  }
  void onBufferEnter(Role* role, int id) override {
    note("enter", role, std::to_string(id));
    RoleManagerManagerRoles::onBufferEnter(role, id);
  }
  void onBufferExit(Role* role, int id) override {
    note("exit", role, std::to_string(id));
    RoleManagerManagerRoles::onBufferExit(role, id);
  }
  void updateRolleColor(Role* role) override {
    note("tint", role, "");
    RoleManagerManagerRoles::updateRolleColor(role);
  }
  void setRoleAttribute(Role* role, int attribute, int64_t value) override {
    note("attribute " + std::to_string(attribute), role, std::to_string(value));
    RoleManagerManagerRoles::setRoleAttribute(role, attribute, value);
  }

 private:
  void note(const std::string& what, const Role* role, const std::string& value) {
    ops.push_back(what + " " + std::to_string(role ? role->_id : 0) +
                  (value.empty() ? "" : " " + value));
  }
};

// The buff rows of the map's table, as the team reads them.
class BuffRows : public ManagerMap {
 public:
  explicit BuffRows(const std::map<int, stuDBBuffer>& rows) : m_rows(rows) {}
  void SetAutoFindMap(bool) override {}
  const stuDBBuffer* getBufferForDB(int id) const override {
    const auto at = m_rows.find(id);
    return at == m_rows.end() ? nullptr : &at->second;
  }

 private:
  const std::map<int, stuDBBuffer>& m_rows;
};

// A player's appearance as the writer makes it, each buff's times put
// into its record after the type (the writer sends the types alone): the
// records follow the state's 782 bytes (1386 in the 64-bit layout), 16
// bytes each (24), the time left and the longest 4 bytes each (8).
Bytes withBuffTimes(Bytes msg, bool wide, const std::vector<std::pair<int64_t, int64_t>>& times) {
  const size_t first = 8 + (wide ? 1386 : 782);
  const size_t record = wide ? 24 : 16;
  for (size_t i = 0; i < times.size(); ++i) {
    const size_t at = first + record * i + 4;
    if (wide) {
      std::memcpy(msg.data() + at, &times[i].first, 8);
      std::memcpy(msg.data() + at + 8, &times[i].second, 8);
    } else {
      const int32_t left = static_cast<int32_t>(times[i].first);
      const int32_t longest = static_cast<int32_t>(times[i].second);
      std::memcpy(msg.data() + at, &left, 4);
      std::memcpy(msg.data() + at + 4, &longest, 4);
    }
  }
  return msg;
}

class TeamBuffNetTest : public testplayer::PlayerTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    testview::buildCreatureTable(data());
    World::SetScene(scene());
    CppLua::getInstance();
    World::getInstance()->open();  // its handlers place the roles; the team's are bound
    ASSERT_TRUE(link.sync());
    setManagerRoles(&roles);
    setManagerMap(&rows);
    map.buffRow(501, 0, 1);
    map.buffRow(502, 0, 0);
  }
  void TearDown() override {
    setManagerRoles(nullptr);
    setManagerMap(nullptr);
    World::getInstance()->close(false);
    CppLua::destroyInstance();
    World::SetScene(nullptr);
    PlayerTest::TearDown();
  }
  static TeamMgr* team() { return TeamMgr::getInstance(); }

  // The role's list as "id left max".
  static Names listed(uint32_t role) {
    Names out;
    if (const std::vector<BufferData>* buffs = team()->GetBuffData(role))
      for (const BufferData& b : *buffs)
        out.push_back(std::to_string(b.iBuffID) + " " + std::to_string(b.iLeftTime) + " " +
                      std::to_string(b.iMaxTime));
    return out;
  }

  NotedRoles roles;
  BuffRows rows{map.buffRows};
};

INSTANTIATE_TEST_SUITE_P(Layouts, TeamBuffNetTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "ex" : "base"; });

TEST_P(TeamBuffNetTest, ListsFollowTheRolesInViewAndAnswerForAll) {
  const bool wide = GetParam();
  testserver::RemotePlayer player;
  player.id = kPlayer;
  player.x = at(12, 10).x;
  player.z = at(12, 10).y;
  player.pkValue = 44;
  player.buffs = {501, 502, 503};
  testserver::RemoteCreature bat;
  bat.id = kMonster;
  bat.typeId = testview::kBat;
  bat.kind = testserver::RemoteCreature::Monster;
  bat.x = at(14, 10).x;
  bat.z = at(14, 10).y;
  const auto buff = [wide](uint32_t role, uint32_t id, int64_t left, int64_t longest) {
    return RoleMessages::buff(false, wide, role, id, left, longest, 0);
  };
  const std::string pk = "attribute " + std::to_string(ERA_PKVALUE);
  struct Case {
    const char* what;
    Bytes message;
    uint32_t role;
    Names list;  // "id left max"
    Names ops;
  };
  const Case cases[] = {
      {"a player comes into view with running and fresh buffs",
       withBuffTimes(wide ? testserver::RemoteRoles::appearanceEx(player)
                          : testserver::RemoteRoles::appearance(player),
                     wide, {{30, 60}, {60, 60}, {10, 10}}),
       kPlayer,
       {"501 30 60", "502 60 60", "503 10 10"},
       {"continue 9003 501", "enter 9003 501", "add 9003 502", "enter 9003 502", "add 9003 503",
        "enter 9003 503", "tint 9003"}},
      {"a monster comes into view with none: still tinted",
       wide ? testserver::RemoteCreatures::appearanceEx(bat)
            : testserver::RemoteCreatures::appearance(bat),
       kMonster,
       {},
       {"tint 1000000301"}},
      {"an addition renews in place",
       buff(kPlayer, 502, 20, 60),
       kPlayer,
       {"501 30 60", "502 20 60", "503 10 10"},
       {"continue 9003 502", "tint 9003", "enter 9003 502"}},
      {"a negative time plays once",
       buff(kMonster, 600, -1, -1),
       kMonster,
       {"600 -1 -1"},
       {"add once 1000000301 600", "tint 1000000301", "enter 1000000301 600"}},
      {"the PK buff sets the PK value again",
       buff(kPlayer, 1000045, 9, 9),
       kPlayer,
       {"501 30 60", "502 20 60", "503 10 10", "1000045 9 9"},
       {"add 9003 1000045", "tint 9003", pk + " 9003 44", "enter 9003 1000045"}},
      {"the local player's buff",
       buff(kId, 501, 30, 60),
       kId,
       {"501 30 60"},
       {"continue 7 501", "tint 7", "enter 7 501"}},
      {"a role out of view: kept, no operation", buff(kAway, 700, 5, 9), kAway, {"700 5 9"}, {}},
      {"a removal of the PK buff",
       RoleMessages::removeBuff(kPlayer, 1000045),
       kPlayer,
       {"501 30 60", "502 20 60", "503 10 10"},
       {"end 9003 1000045", "tint 9003", pk + " 9003 44", "exit 9003 1000045"}},
      {"a removal of a buff not listed still reaches the role",
       RoleMessages::removeBuff(kMonster, 42),
       kMonster,
       {"600 -1 -1"},
       {"end 1000000301 42", "tint 1000000301", "exit 1000000301 42"}},
      {"a removal out of view", RoleMessages::removeBuff(kAway, 700), kAway, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    roles.ops.clear();
    ASSERT_TRUE(link.deliver({c.message}));
    EXPECT_EQ(listed(c.role), c.list);
    EXPECT_EQ(roles.ops, c.ops);
  }
  ASSERT_NE(RoleManager::getInstance()->findRoleOny(kPlayer), nullptr) << "placed by the world";
  EXPECT_EQ(team()->getBufferID(kPlayer, 5), 501) << "the kind of 501: 501 / 100";
  EXPECT_EQ(team()->getBufferID(kPlayer, 7), 0);
  EXPECT_EQ(team()->getBufferID(kAway, 7), 0);
  EXPECT_TRUE(team()->IsHadBuff(kPlayer, 5, true));
  EXPECT_TRUE(team()->IsHadBuff(kPlayer, 503, false));
  EXPECT_FALSE(team()->IsHadBuff(kPlayer, 504, false));
  EXPECT_FALSE(team()->IsHadBuff(kAway, 7, true)) << "700 was kept out of view, and removed";
  EXPECT_TRUE(team()->IsShowBuff(501));
  EXPECT_FALSE(team()->IsShowBuff(502));
  EXPECT_FALSE(team()->IsShowBuff(999));
  team()->RemoveRoleBuff(kMonster);
  EXPECT_EQ(team()->GetBuffData(kMonster), nullptr);
  EXPECT_FALSE(team()->IsHadBuff(kMonster, 6, true));
  team()->InitData();
  EXPECT_EQ(team()->GetBuffData(kPlayer), nullptr) << "the world's reset empties every list";
}

}  // namespace
