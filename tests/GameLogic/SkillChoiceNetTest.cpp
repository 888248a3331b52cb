// The choice of a skill over a real connection: skills learned from table
// rows as the test server teaches them, monsters standing where the server
// places them (the tiles are read from the real role manager), the
// server's slaying rates from its settings message, and the switches of
// the settings store.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Framework/World.h"
#include "GameLogic/AutoGameSetMgr.h"
#include "GameLogic/SkillManager.h"
#include "GameLogic/SvrConfigMsg.h"
#include "platform/android/Log.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/base/Random.h"
#include "support/PlayerTest.h"
#include "support/RolesInView.h"
#include "support/SkillBook.h"

namespace {

using testserver::Bytes;

// Ids are a type times 100 plus a level. learn() splits them that way, so 1010101 is taught as
// type 10101, level 1, and IsReadySkill() is asked with the type alone.
constexpr int kBasic = 101;
constexpr int kSlaying = 1010101;
constexpr int kHalfMoon = 1010201;
constexpr int kThrust = 1010301;
constexpr int kPlain = 1012001;  // a warrior's ordinary toggle, the fallback of the tests
constexpr int kOther = 1012101;
constexpr int kMageA = 1030101;  // a toggle of no fixed role
constexpr int kMageB = 1030601;
constexpr int kMageC = 1030001;  // walked before kMageA
constexpr int kPoison = 1030201;
constexpr int kInvisible = 1031001;
constexpr int kTaoistToggle = 1040101;

// The server's classes; a fourth counts as the role type 6, outside 0 to 5.
enum Class { kWarrior = 1, kMage = 2, kTaoist = 3, kOutside = 4 };

// One table row of a test's book. A replace of 0 describes a toggle, which the choosers may take
// by priority; -1 makes the skill ordinary, and an ordinary skill is picked here only through a
// rule of its own, such as the poison switch or the FlameBlade request.
struct Skill {
  int id;
  int priority;
  int replace = 0;  // -1: ordinary
  ESkillWarriorType warrior = ESWT_Null;
};

Bytes settings(const std::string& json) {
  return testserver::message(message_id_crc("NET_SIS_server_global"),
                             Bytes(json.begin(), json.end()));
}

// The server's settings with a rate for the slaying skill, in 1/10000.
Bytes slayingRate(int rate) {
  return settings(R"({"slaying_rates":[{"id":)" + std::to_string(kSlaying) + R"(,"v":)" +
                  std::to_string(rate) + "}]}");
}

// Joins a player on a live connection with the real SkillManager. A test calls learn(), then
// standAt() if it needs a fresh place, then monsters(), and only then asks a chooser, because
// monsters are placed relative to the tile the player stands on at that moment.
class SkillChoiceNetTest : public testplayer::PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    testview::buildCreatureTable(data());
    testskills::forgetBook();
    World::getInstance()->open();
    clearSwitches();  // the entry loads the defaults: 12 is on
    SvrConfigMsg::getInstance()->init();
    ASSERT_TRUE(link.sync());
    local->setAttribute(ERA_MP, 100);
  }
  // Runs backwards through SetUp(), the base class last. The managers are singletons, so a switch
  // left on or a row left in the table would change the choices of the next test.
  void TearDown() override {
    SvrConfigMsg::getInstance()->destroy();
    clearSwitches();
    World::getInstance()->close(false);
    testskills::forgetBook();
    PlayerTest::TearDown();
  }
  static SkillManager* skills() { return SkillManager::getInstance(); }

  // A fresh book of the class, the basic attack and these skills learned
  // from the server.
  void learn(int roleType, const std::vector<Skill>& book) {
    // The old rows and skills go first, so that repeated calls within one test do not add up. The
    // role type and the basic attack's row are in place before initData() runs.
    testskills::forgetBook();
    local->setAttribute(ERA_ROLETYPE, roleType);
    SkillTypeData basic = testskills::row(kBasic);
    testskills::addSkillType(basic);
    skills()->initData();
    std::vector<Bytes> teach;
    for (const Skill& s : book) {
      // The base row is changed only in the columns the choosers weigh. Rows go into the table
      // before the skills are taught, so the messages are collected here and delivered together
      // after the loop.
      SkillTypeData r = testskills::row(s.id);
      r.iReplace = s.replace;
      r.iPriority = s.priority;
      r._warriorType = s.warrior;
      testskills::addSkillType(r);
      teach.push_back(testskills::addSkill(static_cast<uint32_t>(s.id / 100), s.id % 100));
    }
    ASSERT_TRUE(link.deliver(teach));
    for (const Skill& s : book) ASSERT_NE(skills()->getSkillDataByID(s.id), nullptr) << s.id;
  }
  // Monsters on the tiles, as offsets from the player's tile.
  void monsters(const std::vector<CCMapPoint>& offsets) {
    // Ids rise by one in the order of the offsets, which the kAuto cases use to find their target
    // again.
    for (const CCMapPoint& o : offsets) {
      const CCMapPoint t{tile()._X + o._X, tile()._Y + o._Y};
      ASSERT_NE(testview::place(link, ++m_nextId, testview::kBat, at(t._X, t._Y)), nullptr);
      ASSERT_EQ(roles->PointRoleForMap(t, false), m_nextId) << t._X << "," << t._Y;
    }
  }
  // The player moved to a part of the map no earlier case used.
  void standAt(int index) {
    // Twelve places to a row, 6 tiles apart, with 8 tiles between rows: index 0 is tile (10, 10),
    // 11 is (76, 10), 12 is (10, 18). Monsters of earlier cases are not removed, and the offsets
    // reach at most 2 tiles, so neighbouring cases do not count each other's.
    local->setPosition(at(10 + 6 * (index % 12), 10 + 8 * (index / 12)));
    ASSERT_EQ(roles->PointRoleForMap(tile(), false), 0u);
  }
  // The warrior's attack at a point in direction d, as the attack code
  // computes its counts.
  int atPoint(int d, eSkillQueryState& state) {
    // Slaying and thrust are asked from the player's own tile, but the arc from the attacked
    // point. With d = 0 the step is (0, 1), so for a player on (10, 10) the arc is asked at (10,
    // 11).
    const CCMapPoint me = tile();
    const CCMapPoint o = SkillManager::dirOffset(d);
    const int slaying = skills()->GetSlayingForDir(me, d) ? 1 : 0;
    const int arc = skills()->GetNumToHalfMoon({me._X + o._X, me._Y + o._Y}, d);
    const int thrust = skills()->GetThrustForDir(me, d) ? 1 : 0;
    // The last two arguments leave the book as it is and keep FlameBlade out: true would use the
    // chosen skill and start its cooldown, and 1 would ask for FlameBlade.
    return skills()->querySkill(state, slaying, arc, thrust, false, 0);
  }
  static void clearSwitches() {
    for (EAutoGameFnc fn : {EAutoGame_SordSkill, EAutoGame_AutoSkill_DualPoison,
                            EAutoGame_AutoSkill_YinShen, EAutoGame_AutoSkill_Rampage})
      setSwitch(fn, 0);
  }
  static void setSwitch(EAutoGameFnc fn, int on) {
    AutoGameSetMgr::getInstance()->SetAutoGameFunEvent(fn, on);
  }

  // Id of the monster placed last. It is raised before use, so the first one gets 1000000201, and
  // m_nextId itself finds the newest monster.
  uint32_t m_nextId = 1000000200;
};

enum Query { kAtPoint, kAuto, kThrustQuery };

TEST_F(SkillChoiceNetTest, TheChoosersPickByTheirRulesOverThePlacedRoles) {
  using Book = std::vector<Skill>;
  using Tiles = std::vector<CCMapPoint>;
  const Skill plain{kPlain, 9};
  // A smaller priority number wins, and on a tie the skill walked later, the one with the higher
  // id. Here 1012101 and 1017001 share priority 5, so 1017001 is chosen and kPlain with 9 loses.
  const Book equal3{{kOther, 5}, plain, {kPlain + 100 * 50, 5}};
  const Book equal2{{kOther, 5}, {kPlain, 5}};
  const Book halfMoon{{kHalfMoon, 1}, plain};
  const Book halfMoonKinds{{kHalfMoon, 1, 0, ESWT_HalfMoon}, {kPlain, 9, 0, ESWT_Normal}};
  const Book thrust{{kThrust, 1}, plain};
  // Priority 1 would beat the 9 of kPlain, so a result of kPlain shows that the rate or the empty
  // tile ahead kept the slaying skill out.
  const Book slaying{{kSlaying, 1}, plain};
  const Book ordinary{{kOther, 1, -1}};
  const Book mageA{{kMageA, 5}};
  const Book mageEqual{{kMageA, 5}, {kMageB, 5}};
  const Book mageHigher{{kMageA, 5}, {kMageB, 6}};
  const Book mageLower{{kMageA, 5}, {kMageB, 4}};
  // kMageC has the lower id and is walked first, so it is already the best when the last used
  // kMageA comes up. kMageA then does not displace it, although its priority number of 1 is
  // smaller than 5.
  const Book mageFirst{{kMageC, 5}, {kMageA, 1}};
  const Book outside{{kMageA, 1}, plain};
  const Book taoist{{kPoison, 1, -1}, {kInvisible, 2, -1}, {kTaoistToggle, 5}};
  const Book poisonOnly{{kPoison, 1, -1}};
  const Book thrustOnly{{kThrust, 3}, plain};
  const Book plainOnly{plain};
  const Tiles none;
  const Tiles ahead{{0, 1}};
  const Tiles twoAway{{0, 2}};
  const Tiles aheadAndLeft{{0, 1}, {-1, 1}};
  const Tiles aheadAndRight{{0, 1}, {1, 1}};
  const Tiles rightArc{{1, 0}, {1, 1}};
  const Tiles upLeftArc{{-1, 1}, {-1, 0}};
  // The tile (-2, 1) touches the attacked tile (-1, 1) but lies two columns from the player. The
  // arc covers tiles around the player, so this counts 1, too few for HalfMoon.
  const Tiles besideThePlayerOnly{{-1, 1}, {-2, 1}};
  const Tiles aside{{1, 1}};
  // With direction 8 the step is (0, 0) and the three tiles of the arc fall together, so one
  // monster counts 3.
  const Tiles own{{0, 0}};
  const Tiles behind{{-1, -1}};
  // Has to differ from 0, because a rate of 0 is a case of its own and sends a message.
  constexpr int kNone = -1;
  constexpr int kSord = EAutoGame_SordSkill;
  constexpr int kDual = EAutoGame_AutoSkill_DualPoison;
  constexpr int kHide = EAutoGame_AutoSkill_YinShen;
  struct Case {
    const char* what;
    int roleType;
    const Book& book;
    const Tiles& roles;  // offsets from the player's tile
    int on;              // a switch turned on, the others off
    int rate;            // the server's slaying rate, or kNone
    int usedBefore;      // the last used skill, cooled again; 0 for none
    Query query;
    int d;  // direction of the point; for kAuto the index of the target in `roles`
    int expected;
    eSkillQueryState state;  // reported by kAtPoint and kThrustQuery
    ESkillWarriorType warrior = ESWT_Null;
  };
  const Case cases[] = {
      {"equal priorities: the higher id", kWarrior, equal3, none, kNone, kNone, 0, kAtPoint, 0,
       kPlain + 100 * 50, SQS_SUCCESS},
      {"equal priorities, the lower id walked first", kWarrior, equal2, none, kNone, kNone, 0,
       kAtPoint, 0, kOther, SQS_SUCCESS},
      {"arc of 1: no HalfMoon", kWarrior, halfMoon, ahead, kNone, kNone, 0, kAtPoint, 0, kPlain,
       SQS_SUCCESS},
      {"arc of 2: HalfMoon", kWarrior, halfMoon, aheadAndLeft, kNone, kNone, 0, kAtPoint, 0,
       kHalfMoon, SQS_SUCCESS},
      {"arc of 2 to the right", kWarrior, halfMoon, rightArc, kNone, kNone, 0, kAtPoint, 6,
       kHalfMoon, SQS_SUCCESS},
      {"arc of 2 up left", kWarrior, halfMoon, upLeftArc, kNone, kNone, 0, kAtPoint, 1, kHalfMoon,
       SQS_SUCCESS},
      {"a tile beside the player only: arc of 1", kWarrior, halfMoon, besideThePlayerOnly, kNone,
       kNone, 0, kAtPoint, 1, kPlain, SQS_SUCCESS},
      {"thrust, switch off, nobody two tiles away", kWarrior, thrust, ahead, kNone, kNone, 0,
       kAtPoint, 0, kPlain, SQS_SUCCESS},
      {"thrust, switch off, a role two tiles away", kWarrior, thrust, twoAway, kNone, kNone, 0,
       kAtPoint, 0, kThrust, SQS_SUCCESS},
      {"thrust, switch on", kWarrior, thrust, ahead, kSord, kNone, 0, kAtPoint, 0, kThrust,
       SQS_SUCCESS},
      {"slaying, the rate fires, a role ahead", kWarrior, slaying, ahead, kNone, 10000, 0, kAtPoint,
       0, kSlaying, SQS_SUCCESS},
      {"slaying, the rate fires, nobody ahead", kWarrior, slaying, aside, kNone, 10000, 0, kAtPoint,
       0, kPlain, SQS_SUCCESS},
      {"slaying, a rate of 0", kWarrior, slaying, ahead, kNone, 0, 0, kAtPoint, 0, kPlain,
       SQS_SUCCESS},
      {"direction 8: the target tile three times", kWarrior, halfMoon, own, kNone, kNone, 0,
       kAtPoint, 8, kHalfMoon, SQS_SUCCESS},
      {"nothing but ordinary skills", kWarrior, ordinary, none, kNone, kNone, 0, kAtPoint, 0, -1,
       SQS_NOTARGET},
      {"the mage's last skill, provisionally best", kMage, mageA, none, kNone, kNone, kMageA,
       kAtPoint, 0, kMageA, SQS_SUCCESS},
      {"the mage's last skill, then one of equal priority", kMage, mageEqual, none, kNone, kNone,
       kMageA, kAtPoint, 0, kMageB, SQS_SUCCESS},
      {"the mage's last skill, then one of higher priority", kMage, mageHigher, none, kNone, kNone,
       kMageA, kAtPoint, 0, kMageA, SQS_SUCCESS},
      {"the mage's last skill after a best", kMage, mageFirst, none, kNone, kNone, kMageA, kAtPoint,
       0, kMageC, SQS_SUCCESS},
      {"automatic mage: the last skill alone", kMage, mageA, none, kNone, kNone, kMageA, kAuto, 0,
       kMageA, SQS_NOTARGET},
      {"automatic mage: a later one of lower priority", kMage, mageLower, none, kNone, kNone,
       kMageA, kAuto, 0, kMageB, SQS_NOTARGET},
      {"automatic warrior: HalfMoon with its kind", kWarrior, halfMoonKinds, aheadAndRight, kNone,
       kNone, 0, kAuto, 0, kHalfMoon, SQS_NOTARGET, ESWT_HalfMoon},
      {"automatic warrior: arc of 1, the fallback", kWarrior, halfMoonKinds, ahead, kNone, kNone, 0,
       kAuto, 0, kPlain, SQS_NOTARGET, ESWT_Normal},
      {"automatic warrior: only ordinary skills", kWarrior, ordinary, behind, kNone, kNone, 0,
       kAuto, 0, kBasic, SQS_NOTARGET},
      {"role type 6", kOutside, outside, ahead, kNone, kNone, 0, kAuto, 0, kBasic, SQS_NOTARGET},
      {"taoist, both switches off", kTaoist, taoist, ahead, kNone, kNone, 0, kAuto, 0,
       kTaoistToggle, SQS_NOTARGET},
      {"taoist, poison on", kTaoist, taoist, ahead, kDual, kNone, 0, kAuto, 0, kPoison,
       SQS_NOTARGET},
      {"taoist, invisibility on", kTaoist, taoist, ahead, kHide, kNone, 0, kAuto, 0, kInvisible,
       SQS_NOTARGET},
      {"taoist without a toggle, switches off", kTaoist, poisonOnly, ahead, kNone, kNone, 0, kAuto,
       0, -1, SQS_NOTARGET},
      {"thrust on a role", kWarrior, thrustOnly, ahead, kNone, kNone, 0, kThrustQuery, 0, kThrust,
       SQS_SUCCESS},
      {"thrust without a thrust skill", kWarrior, plainOnly, ahead, kNone, kNone, 0, kThrustQuery,
       0, -1, SQS_NOTARGET},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    learn(c.roleType, c.book);
    standAt(index++);
    monsters(c.roles);
    clearSwitches();
    if (c.on != kNone) setSwitch(static_cast<EAutoGameFnc>(c.on), 1);
    // A rate of 10000 lets any draw fire, as the draw is taken modulo 10000; a rate of 0 lets
    // none.
    if (c.rate != kNone) {
      ASSERT_TRUE(link.deliver({slayingRate(c.rate)}));
    }
    if (c.usedBefore != 0) {
      // Using the skill records it as the last used one and starts its cooldown; the update then
      // runs the cooldown out. The mage rules for the last skill need it both recorded and ready.
      skills()->useSkill(c.usedBefore, true);
      skills()->update(0.2f);
      ASSERT_EQ(skills()->_lastUsedSkillId, c.usedBefore);
      ASSERT_NE(skills()->_readyStateSkill.count(c.usedBefore), 0u) << "cooled again";
    }
    eSkillQueryState state = SQS_NOTARGET;
    ESkillWarriorType warrior = ESWT_Null;
    int got = 0;
    switch (c.query) {
      case kAtPoint:
        got = atPoint(c.d, state);
        break;
      case kAuto: {
        // The ids of this case end at m_nextId. With two roles and index 0 this is m_nextId - 2 +
        // 1 + 0, the first of the two. It holds only while nothing has been placed since
        // monsters().
        const uint32_t target =
            m_nextId - static_cast<uint32_t>(c.roles.size()) + 1 + static_cast<uint32_t>(c.d);
        got = skills()->queryAutoSkill(roles->findRoleOny(target), warrior);
        break;
      }
      case kThrustQuery:
        got = skills()->UseThrust(nullptr, state);
        break;
    }
    EXPECT_EQ(got, c.expected);
    // queryAutoSkill() reports no state, so the value in a kAuto row only fills the column. The
    // warrior kind is compared for the other queries too, where it has to stay ESWT_Null.
    if (c.query != kAuto) {
      EXPECT_EQ(state, c.state);
    }
    EXPECT_EQ(warrior, c.warrior);
    // The rate belongs to the server settings and not to the case, so it is put back to 0 before
    // the next one.
    if (c.rate != kNone) {
      ASSERT_TRUE(link.deliver({slayingRate(0)}));
    }
  }
}

// The slaying skill takes part when a draw of the generator the server's
// settings seeded from the clock falls below the rate: one draw per query.
TEST_F(SkillChoiceNetTest, SlayingFollowsTheServersRateAndTheSeededDraws) {
  learn(kWarrior, {{kSlaying, 1}, {kPlain, 9}});
  monsters({{0, 1}});
  // The generator is seeded from the clock when the settings arrive, so the clock gets a known
  // value before the message is delivered. No other draw may come between the delivery and the
  // loop.
  const uint32_t seed = engine::Clock::millis() + 4321;
  engine::Clock::setMillis(seed);
  ASSERT_TRUE(link.deliver({slayingRate(3000)}));
  std::vector<int> got;
  for (int i = 0; i < 40; ++i) {
    eSkillQueryState state;
    got.push_back(atPoint(0, state));
  }
  engine::Random::seed(seed);
  std::vector<int> expected;
  for (int i = 0; i < 40; ++i)
    expected.push_back(engine::Random::rand() % 10000 < 3000 ? kSlaying : kPlain);
  EXPECT_EQ(got, expected);
  EXPECT_NE(std::count(got.begin(), got.end(), kSlaying), 0);
  EXPECT_NE(std::count(got.begin(), got.end(), kPlain), 0);

  // With nobody ahead the caller passes 0: no draw is taken.
  engine::Random::seed(seed);
  // Skips the 40 draws, so that the next one is the 41st. If the query below drew as well, the
  // probe would get the 42nd and not match the replay.
  for (int i = 0; i < 40; ++i) engine::Random::rand();
  standAt(1);
  eSkillQueryState state;
  EXPECT_EQ(atPoint(0, state), kPlain);
  const int probe = engine::Random::rand();
  engine::Random::seed(seed);
  for (int i = 0; i < 40; ++i) engine::Random::rand();
  EXPECT_EQ(probe, engine::Random::rand()) << "no draw was taken";
}

TEST_F(SkillChoiceNetTest, ADirectionOutsideTheEightCountsAsTheTileItself) {
  learn(kWarrior, {{kPlain, 9}});
  // The second monster is a decoy: the arc of 3 is the player's tile counted three times, not the
  // neighbour at (1, 0).
  monsters({{0, 0}, {1, 0}});
  android::LogCapture log;
  for (int d : {8, 9, -1}) {
    EXPECT_EQ(skills()->GetNumToHalfMoon(tile(), d), 3) << d;
    EXPECT_TRUE(skills()->GetSlayingForDir(tile(), d)) << d;
    EXPECT_EQ(skills()->GetNumToThrust(tile(), d), 1) << d;
  }
  EXPECT_TRUE(log.contains("SkillManagerChoice.cpp"));
  EXPECT_TRUE(log.contains("dirOffset"));
  EXPECT_EQ(skills()->GetNumToHalfMoon({tile()._X + 1, tile()._Y + 5}, 0), 0) << "nobody there";
}

TEST_F(SkillChoiceNetTest, TheCommonCooldownAndAnEmptyBookGiveTheFallbacks) {
  learn(kWarrior, {{kPlain, 9}});
  monsters({{0, 1}});
  Role* target = roles->findRoleOny(m_nextId);
  skills()->useSkill(kPlain, true);  // the common cooldown starts
  eSkillQueryState state = SQS_SUCCESS;
  EXPECT_EQ(skills()->querySkill(state, 0, 0, 0, false, 0), -1);
  EXPECT_EQ(state, SQS_INCD);
  ESkillWarriorType warrior = ESWT_Null;
  // During the common cooldown the automatic choice gives a warrior the basic attack, while the
  // mage below gets -1. A null target is a separate case and gives 0.
  EXPECT_EQ(skills()->queryAutoSkill(target, warrior), kBasic);
  EXPECT_EQ(skills()->queryAutoSkillWarrior(nullptr, warrior), 0) << "no target";
  local->setAttribute(ERA_ROLETYPE, kMage);
  skills()->initData();
  EXPECT_EQ(skills()->queryAutoSkill(target, warrior), -1);

  testskills::forgetBook();
  state = SQS_SUCCESS;
  // An empty book reports SQS_INCD, while a book with skills but no thrust skill reports
  // SQS_NOTARGET in the table of cases.
  EXPECT_EQ(skills()->UseThrust(target, state), -1);
  EXPECT_EQ(state, SQS_INCD);
}

TEST_F(SkillChoiceNetTest, UsingTheChoiceCoolsTheSkillButThrustStaysReady) {
  learn(kWarrior, {{kThrust, 1}, {kPlain, 9}});
  eSkillQueryState state;
  EXPECT_EQ(skills()->UseThrust(nullptr, state), kThrust);
  EXPECT_NE(skills()->_readyStateSkill.count(kThrust), 0u);
  EXPECT_FALSE(skills()->isDuringCommonCd());
  // Thrust has the better priority but is passed over, as its count is 0 and its switch is off.
  // The true argument uses the choice at once, which cools kPlain and starts the common cooldown.
  EXPECT_EQ(skills()->querySkill(state, 0, 0, 0, true, 0), kPlain);
  EXPECT_EQ(skills()->_readyStateSkill.count(kPlain), 0u);
  EXPECT_TRUE(skills()->isDuringCommonCd());
}

TEST_F(SkillChoiceNetTest, IsReadySkillReadsTheFirstReadySkillOfTheType) {
  learn(kWarrior, {{kThrust, 1}, {kPlain, 9}});
  skills()->deactiveSkill(kPlain);
  EXPECT_TRUE(skills()->IsReadySkill(kThrust / 100));
  EXPECT_FALSE(skills()->IsReadySkill(kPlain / 100)) << "switched off";
  EXPECT_FALSE(skills()->IsReadySkill(kHalfMoon / 100)) << "not learned";
  skills()->activeSkill(kPlain);
  skills()->useSkill(kPlain, true);
  EXPECT_FALSE(skills()->IsReadySkill(kPlain / 100)) << "cooling";
}

// FlameBlade takes part at a point only when asked for, and its own
// chooser takes it switched off too.
TEST_F(SkillChoiceNetTest, FlameBladeOnlyWhenAskedFor) {
  constexpr int kFlameBlade = 1010401;
  learn(kWarrior, {{kFlameBlade, 1, -1}, {kPlain, 9}});
  eSkillQueryState state;
  EXPECT_EQ(skills()->querySkill(state, 0, 0, 0, false, 0), kPlain);
  EXPECT_EQ(skills()->querySkill(state, 0, 0, 0, false, 1), kFlameBlade);
  // Switched off, FlameBlade is not taken at a point even when asked for, but useSkillFlameblade()
  // does not look at the switch. That call also uses the skill, so it is no longer ready.
  skills()->getSkillDataByID(kFlameBlade)->activity = false;
  EXPECT_EQ(skills()->querySkill(state, 0, 0, 0, false, 1), kPlain);
  EXPECT_EQ(skills()->useSkillFlameblade(), kFlameBlade);
  EXPECT_EQ(skills()->_readyStateSkill.count(kFlameBlade), 0u);
}

}  // namespace
