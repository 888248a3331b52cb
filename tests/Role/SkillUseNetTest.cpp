// Skills fired by the local player over a real connection: the exact bytes
// of each form of the skill message at the test server (a role, a point,
// the player itself, a charged self-cast, an aim beyond the skill's reach,
// a flight time, a blocked flight line, a straight or a charging skill),
// the skill that waits for a step's end, the requests that are refused,
// the cast's animation and stiffness, the charge's lock until the server's
// answer, the charged fire-wall skills (also as the server's buff fills
// them), the progress window of a cast time and the interrupt. The skills
// are rows of the test's table, learned from the test server; the casts'
// animations are read where they reach the effect groups.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Effect/CEffectManager.h"
#include "Effect/CEffectSkill.h"
#include "GameLogic/ManagerSources.h"
#include "GameLogic/SkillAnimManager.h"
#include "GameLogic/SkillManager.h"
#include "GameUI/MyProgressUi.h"
#include "Role/Monster.h"
#include "Role/RoleStates.h"
#include "support/ChatNotices.h"
#include "support/PlayerTest.h"
#include "support/SkillBook.h"
#include "support/TableFiles.h"
#include "support/TaughtSkills.h"
#include "testserver/RoleMessages.h"

namespace {

using testplayer::Message;
using testserver::Bytes;
using Names = std::vector<std::string>;

constexpr uint32_t kMonster = 1000000005;
// The target field holds this value when a cast names nobody: a bare point, a role out of reach or
// a blocked flight.
constexpr uint32_t kNone = 0xFFFFFFFF;

// A map whose straight lines cross the tiles between their ends, some of
// which stop a flying effect.
class FlyGrid : public testplayer::GridMap {
 public:
  using GridMap::GridMap;
  // Steps along the longer axis and lets integer division pick the other coordinate. From (10,10)
  // to (13,12) n is 3, which gives (11,10) and (12,11). Both ends are left out, so neighbouring or
  // equal tiles add nothing and the division never sees n = 0. Points are appended to out, which
  // is not cleared here.
  bool GetGridCrossPoints(int x1, int y1, int x2, int y2,
                          std::vector<CCMapPoint>& out) const override {
    const int dx = x2 - x1, dy = y2 - y1;
    const int n = std::max(std::abs(dx), std::abs(dy));
    for (int i = 1; i < n; ++i) out.push_back({x1 + dx * i / n, y1 + dy * i / n});
    return true;
  }
  // Matches tile coordinates exactly, so a blocked tile counts only when it is one of the points
  // the line crosses.
  bool isFlyBlockOnly(const CCMapPoint& tile) const override {
    return flyBlocked.contains({tile._X, tile._Y});
  }
  std::set<std::pair<int, int>> flyBlocked;
};

// Fixture for a player on tile (10,10) facing right, with a monster two tiles to the right.
// Expected messages are built by cast() and faceRight() and compared byte for byte with what the
// player sent, so a test that moves the player must pass the new origin to cast().
class SkillUseNetTest : public testplayer::PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    // Texts for the notices the tests compare. The player's code looks them up by number, so a
    // changed text here must also change in the expected "ChatMgr::DoLuaAddTempMsg" lines.
    testdb::buildTableOnce(data().file("DB/String.db"), "String",
                           "ID:INTEGER,str:TEXT\n"
                           "13099,short of mana\n"
                           "101062,flame charged\n"
                           "101063,blaze charged\n"
                           "101064,fire charged\n"
                           "101067,fire spent\n");
    // The player walks on fly rather than on the base's map, so lines and blocked tiles come from
    // FlyGrid. Shakes are still counted in map.shakes, and buff rows are still added to map.
    setPlayerMap(&fly);
    book.emplace();
    plays().clear();
    // The progress window is looked up among this scene's children, so the world has to point at
    // it before a cast time opens one.
    world.worldScene = scene();
    // Starts below 53641, the version from which a charge locks the player; the charge test sets
    // its own.
    world.version = 0;
    monster = setUp(roles->newMonster(), kMonster, at(12, 10));
    local->setDirection({1, 0});
    // Cleared last, so that calls and notices caused by the set-up itself do not show up in a
    // test's expectations.
    clearNeighbourCalls();
    testchat::clearNotices();
  }
  void TearDown() override {
    // The book was made after the base's set-up, so it goes before the base is torn down. Left to
    // the member's destructor, it would outlive what TearDown() takes away.
    book.reset();
    PlayerTest::TearDown();
  }
  static SkillManager* skills() { return SkillManager::getInstance(); }
  std::vector<testskills::Play>& plays() { return effects.plays; }
  // The row, with an effect group to play and the edits, taught by the
  // server; the learning's own notes are dropped.
  void learn(int skillId, int targetType, int range = 400,
             const std::function<void(SkillTypeData&)>& edit = {}) {
    // The caller's edit runs last and can override the target type, the range and the effect
    // group. The default range of 400 reaches 400 / 40 = 10 tiles.
    SkillTypeData r = testskills::row(skillId);
    r.iSkillTarget = targetType;
    r.AttackRange = range;
    r.strEffectName = "skill-use-hit";
    if (edit) edit(r);
    // A failed ASSERT in a helper ends only the helper; the calling test is marked as failed but
    // runs on.
    ASSERT_TRUE(testskills::teach(link, r));
    clearNeighbourCalls();
    testchat::clearNotices();
  }
  // Returns the live row, so an edit takes effect on the next cast without teaching the skill
  // again. at() throws for an unknown id, so call learn() first.
  static SkillTypeData& rowOf(int skillId) { return skills()->m_mapSkillTypeData.at(skillId); }
  // The skill's effect group flies at the speed.
  static void projectile(int skillId, const char* group, int speed) {
    // The speed is stored on the group inside the shared effect manager and is not undone by
    // standAgain(). Callers therefore pass a group name of their own instead of "skill-use-hit",
    // which would make the other skills fly too.
    rowOf(skillId).strEffectName = group;
    CEffectManager::getInsatance()->getSkillEffect(group, true)->_mapEffect[SK_BULLET].speedbullet =
        speed;
  }
  // The player stands again, facing right, with nothing selected, the
  // monster far out of view and hidden, so that no search finds it, and
  // nothing learned or cooling.
  void standAgain() {
    // Call this before learn() and aimAt(), since it empties the book and drops the selection. It
    // does not touch the rampage lock, the disarm state, fly.flyBlocked or the role's state
    // object; a loop that changes those has to reset them itself.
    monster->setPosition(at(90, 90));
    monster->setVisiable(false);
    local->setRoleAct(RA_STAND);
    local->_fStiffTime = 0;
    local->setDirection({1, 0});
    roles->setSelectedRole(0);
    forget();
    map.shakes.clear();
    testskills::forgetBook();
    plays().clear();
    clearNeighbourCalls();
    testchat::clearNotices();
  }
  // The monster stands on the tile, selected.
  void aimAt(int x, int y) {
    monster->setPosition(at(x, y));
    // standAgain() hides the monster, so it must be shown again before it can serve as a target.
    monster->setVisiable(true);
    roles->setSelectedRole(kMonster);
  }
  static std::vector<std::string> noted(const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& call : neighbourCalls())
      if (call.rfind(prefix, 0) == 0) out.push_back(call);
    return out;
  }
  // The skill message as the server must see it.
  static Bytes cast(float flag, uint32_t target, uint32_t skill, const engine::Vec2& to,
                    int16_t flyTime = 0, const engine::Vec2& from = at(10, 10)) {
    // The order of the writes is the order of the bytes, with the flag sitting between the two
    // halves of the start position. The flag is 1 for an ordinary cast, 0 for a charged self-cast
    // and -1 for an aim beyond the skill's reach. The flight time is a signed 16-bit field, so it
    // ends at 32767.
    return Message("NET_SIC_skill")
        .u32(3017)
        .f(from.x)
        .f(flag)
        .f(from.y)
        .u32(target)
        .u32(skill)
        .u32(0)
        .pos(to)
        .i16(flyTime)
        .bytes();
  }
  static Bytes faceRight() { return testplayer::face(kId, {1, 0}); }

  FlyGrid fly{map};
  Monster* monster = nullptr;
  std::optional<testskills::BoundBook> book;
  testskills::EffectPlays effects;
};

// With nothing selected, a point skill aims at the nearest monster the
// role manager finds and selects it.
TEST_F(SkillUseNetTest, APointSkillWithNothingSelectedAimsAtTheNearestMonster) {
  learn(1020101, TARGET_Point);
  roles->setSelectedRole(0);
  monster->setName("Wolf");  // only named roles are attacked
  ASSERT_EQ(roles->findNearestRole(CT_MONSTER), monster);
  local->onUserSkillActive(1020101, {});
  EXPECT_EQ(roles->getSelectedRole(), kMonster);
  // Only the last message is compared, because a change of facing may come before the cast.
  const auto got = sent();
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(got.back(), cast(1.0f, kMonster, 1020101, at(12, 10)));
}

TEST_F(SkillUseNetTest, EachTargetKindSendsItsFormOfTheSkillMessage) {
  // 100 ms of wait, 200 ms of shake.
  const auto shaking = [](SkillTypeData& r) { r.strShake = "{100,200}"; };
  // before() teaches the skill and places the target, touch is the tapped pixel, and sent lists
  // the messages in their exact order. With a selected role the facing goes out before the cast;
  // with a tapped point it follows the cast.
  struct Case {
    const char* what;
    std::function<void()> before;
    int skill;
    engine::Vec2 touch;
    std::vector<Bytes> sent;
    size_t shakes;
  };
  // Passed as the touch when nothing was tapped.
  const engine::Vec2 none;
  const Case cases[] = {
      {"a role: faced, then aimed at",
       [&] {
         learn(1020101, TARGET_Point, 400, [&](SkillTypeData& r) {
           shaking(r);
           r._shakeX = 3;
         });
         aimAt(12, 10);
       },
       1020101,
       none,
       {faceRight(), cast(1, kMonster, 1020101, at(12, 10))},
       1},
      {"a tapped point: the tile's centre, faced after the message",
       [this] { learn(1020201, TARGET_Point); },
       1020201,
       {700, 340},
       {cast(1, kNone, 1020201, at(14, 10)), faceRight()},
       0},
      {"a tap on the player's own tile keeps the facing",
       [this] { learn(1020201, TARGET_Point); },
       1020201,
       {510, 330},
       {cast(1, kNone, 1020201, at(10, 10))},
       0},
      {"a self-cast names the player, even with a role selected",
       [this] {
         learn(1020301, TARGET_Self);
         aimAt(12, 10);
       },
       1020301,
       none,
       {cast(1, kId, 1020301, at(10, 10))},
       0},
      {"a charged self-cast carries the flag 0",
       [this] { learn(1020401, TARGET_Buffer); },
       1020401,
       none,
       {cast(0, kId, 1020401, at(10, 10))},
       0},
      {"a role beyond range / 40 tiles: no target, flag -1, its position, no shake",
       [&] {
         // A range of 80 reaches 80 / 40 = 2 tiles and the monster stands 5 away. The row asks for
         // a shake, yet none may be counted.
         learn(1020501, TARGET_Point, 80, shaking);
         aimAt(15, 10);
       },
       1020501,
       none,
       {faceRight(), cast(-1, kNone, 1020501, at(15, 10))},
       0},
      {"a projectile's flight time: 96 px at 480 px/s",
       [this] {
         learn(1020601, TARGET_Point);
         // Two tiles are 96 px, which takes 200 ms at 480 px/s; the message is expected to carry
         // 180.
         projectile(1020601, "skill-use-bolt", 480);
         aimAt(12, 10);
       },
       1020601,
       none,
       {faceRight(), cast(1, kMonster, 1020601, at(12, 10), 180)},
       0},
      {"a slow flight to a far tap keeps the longest time the field holds",
       [this] {
         learn(1021101, TARGET_Point);
         // The tap lands 19 tiles away, 912 px, which takes about 91,200 ms at 10 px/s. That does
         // not fit the 16-bit field and must be held at 32767 instead of wrapping. The aim is also
         // past the 10 tiles of reach, hence the flag -1.
         projectile(1021101, "skill-use-slow", 10);
       },
       1021101,
       {1400, 340},
       {cast(-1, kNone, 1021101, at(29, 10), 32767), faceRight()},
       0},
      {"a straight skill aims one step ahead",
       [this] { learn(1020701, TARGET_FacePath); },
       1020701,
       none,
       {faceRight(), cast(1, kNone, 1020701, at(11, 10))},
       0},
      {"a point-or-self skill without a role names the player",
       [this] { learn(1020801, TARGET_PointOrSelf); },
       1020801,
       none,
       {cast(1, kId, 1020801, at(10, 10))},
       0},
      {"an unknown kind without a role names nobody",
       [this] { learn(1020901, TARGET_Unknown); },
       1020901,
       none,
       {cast(1, kNone, 1020901, at(10, 10))},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Must come before c.before(), which teaches the skill that standAgain() would forget.
    standAgain();
    c.before();
    local->onUserSkillActive(c.skill, c.touch);
    EXPECT_EQ(sent(), c.sent);
    EXPECT_EQ(map.shakes.size(), c.shakes);
    // A standing player fires at once, so no request may be left waiting.
    EXPECT_EQ(local->_nUseSkillID, 0);
  }
}

TEST_F(SkillUseNetTest, ABlockedFlightLineSendsNoTarget) {
  // The line from (10,10) to (13,10) crosses (11,10) and (12,10). The tile (11,11) lies beside it
  // and must not matter, while (12,10) stops the flight.
  struct Case {
    const char* what;
    std::set<std::pair<int, int>> blocked;
    uint32_t target;
  } cases[] = {
      {"an open line", {{11, 11}}, kMonster},
      {"a tile between them stops the flight", {{12, 10}}, kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    standAgain();
    learn(1021001, TARGET_Point, 400, [](SkillTypeData& r) { r.iModelType = 1; });  // it flies
    fly.flyBlocked = c.blocked;
    aimAt(13, 10);
    local->onUserSkillActive(1021001, {});
    // A blocked flight loses only its target: the flag stays 1 and the monster's position is still
    // sent, unlike an aim beyond reach, which sends -1.
    EXPECT_EQ(sent(), (std::vector<Bytes>{faceRight(), cast(1, c.target, 1021001, at(13, 10))}));
  }
}

TEST_F(SkillUseNetTest, ASkillAskedForWhileWalkingIsSentWhenTheStepEnds) {
  learn(1020301, TARGET_Self);
  local->runWithDir(OD_RIGHT, false, false);
  frame(0);
  ASSERT_TRUE(local->isMoving());
  // Ends the request to walk while the step is still under way, so the player halts on the next
  // tile instead of walking on.
  local->runWithDir(OD_Num, false, false);
  local->onUserSkillActive(1020301, {});
  EXPECT_EQ(names(), (Names{"NET_SIC_mouse_walk", "NET_SIC_change_face"})) << "not before";
  // The request waits in this field until the step ends.
  EXPECT_EQ(local->_nUseSkillID, 1020301);
  // At most 20 frames of 0.1 s, so a step that never ends fails the tile check below rather than
  // hanging the test.
  for (int i = 0; i < 20 && local->isMoving(); ++i) frame(0.1f);
  ASSERT_EQ(tile(), CCMapPoint(11, 10));
  const std::vector<Bytes> got = sent();
  ASSERT_FALSE(got.empty());
  // Both the start and the aim are the tile reached, (11,10): the message is built when the skill
  // fires, not when it was asked for.
  EXPECT_EQ(got.back(), cast(1, kId, 1020301, at(11, 10), 0, at(11, 10)));
  EXPECT_EQ(local->_nUseSkillID, 0);
}

TEST_F(SkillUseNetTest, ADroppedRequestsTapNeverAimsALaterOne) {
  standAgain();
  learn(1020201, TARGET_Point);
  // The lock makes the player drop the first request, together with its tap on tile (14,10).
  local->_bRampageLock = true;
  local->onUserSkillActive(1020201, {700, 340});
  EXPECT_EQ(local->_nUseSkillID, 0);
  local->_bRampageLock = false;
  local->onUserSkillActive(1020201, {});
  // The second request has no tap and must aim at the player's own tile. A remembered tap would
  // give at(14, 10) and a change of facing.
  EXPECT_EQ(sent(), (std::vector<Bytes>{cast(1, kNone, 1020201, at(10, 10))}));
}

TEST_F(SkillUseNetTest, RefusedRequestsSendNothing) {
  // row edits the skill as it is learned; after() runs once learn() has returned, because learn()
  // clears the notices and a cooldown or removal needs a known skill.
  struct Case {
    const char* what;
    std::function<void(SkillTypeData&)> row;
    std::function<void()> after;  // once it is learned
    Names notices;
  };
  const auto none = [](SkillTypeData&) {};
  const Case cases[] = {
      {"short of mana: the red notice",
       [](SkillTypeData& r) { r.iMP = 10; },
       [] {},
       {"ChatMgr::DoLuaAddTempMsg short of mana 255,0,0 2"}},
      {"cooling down as the server says",
       none,
       [this] { ASSERT_TRUE(link.deliver({testskills::cooldown(1020301, 5000)})); },
       {}},
      {"stiff", none, [this] { local->_fStiffTime = 0.5f; }, {}},
      {"disarmed", none, [this] { local->setRoleState(ES_DisArm, true); }, {}},
      {"a toggle", [](SkillTypeData& r) { r.iReplace = 10204; }, [] {}, {}},
      {"passive: taken, then not fired", [](SkillTypeData& r) { r.iPassive = 1; }, [] {}, {}},
      {"not learned",
       none,
       [this] { ASSERT_TRUE(link.deliver({testskills::removeSkill(1020301)})); },
       {}},
      {"locked by a charge", none, [this] { local->_bRampageLock = true; }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    standAgain();
    // The disarmed and locked cases leave their state behind. Without these two resets a later
    // case, such as the toggle, would be refused for the wrong reason and still pass.
    local->setRoleState(ES_DisArm, false);
    local->_bRampageLock = false;
    learn(1020301, TARGET_Self, 400, c.row);
    c.after();
    local->onUserSkillActive(1020301, {});
    EXPECT_TRUE(names().empty());
    EXPECT_EQ(testchat::notices(), c.notices);
    // Holds for the passive skill as well: its request is accepted first but must not stay
    // pending.
    EXPECT_EQ(local->_nUseSkillID, 0);
    EXPECT_TRUE(plays().empty());
  }
}

// Every row names an effect group: a skill without a row is never learned.
TEST_F(SkillUseNetTest, TheCastPlaysByItsKindAndStiffensByItsRow) {
  // row edits the live row after learning, and stiff is in seconds while the row's stiffTime is in
  // milliseconds.
  struct Case {
    const char* what;
    std::function<void()> row;
    eRoleAct act;
    float stiff;
  };
  const Case cases[] = {
      {"an attack kind without stiffness", [] {}, RA_ATTACK, 0},
      {"a magic kind, stiff 500 ms",
       [] {
         rowOf(1020101)._skillkind = 1;
         rowOf(1020101).stiffTime = 500;
       },
       RA_MAGIC, 0.5f},
      {"stiffness grows by the flight time",
       [] {
         // 300 ms from the row plus the 180 ms of flight sent for 96 px at 480 px/s make 0.48 s.
         rowOf(1020101).stiffTime = 300;
         projectile(1020101, "skill-use-arrow", 480);
       },
       RA_ATTACK, 0.48f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    standAgain();
    learn(1020101, TARGET_Point);
    c.row();
    aimAt(12, 10);
    local->onUserSkillActive(1020101, {});
    EXPECT_EQ(names(), (Names{"NET_SIC_change_face", "NET_SIC_skill"}));
    EXPECT_EQ(local->_eRoleAct, c.act);
    EXPECT_NEAR(local->_fStiffTime, c.stiff, 1e-5);
    ASSERT_EQ(plays().size(), 1u);
    EXPECT_EQ(plays()[0].skillId, 1020101);
    EXPECT_EQ(plays()[0].casterId, local->_id);
    EXPECT_EQ(plays()[0].targetId, monster->_id);
    EXPECT_EQ(plays()[0].to, at(12, 10));
    EXPECT_EQ(plays()[0].time, 1.0f);
    // The facing after a cast is a vector of length 1000, not the unit vector the test set.
    EXPECT_EQ(local->getDirection(), engine::Vec2(1000, 0));
  }
}

TEST_F(SkillUseNetTest, AChargeLocksThePlayerUntilTheServerRefusesIt) {
  // The two versions lie on either side of the limit: 53640 must not set the rampage lock, 53641
  // must.
  for (int version : {53640, 53641}) {
    SCOPED_TRACE(version);
    // The previous pass leaves the player in RoleStateBeforeCollide, which standAgain() does not
    // change.
    local->changeToState(LocalPlayerStateStand::getInstance());
    standAgain();
    learn(1010801, TARGET_FaceDash, 400, [](SkillTypeData& r) {
      r._warriorType = ESWT_Charge;
      r.iCD = 1500;
    });
    world.version = version;
    local->onUserSkillActive(1010801, {});
    // The charge's point is one step's offset, as the server reads it.
    EXPECT_EQ(sent(), (std::vector<Bytes>{faceRight(), cast(1, kNone, 1010801, {48, 0})}));
    EXPECT_EQ(state(), RoleStateBeforeCollide::getInstance());
    EXPECT_TRUE(plays().empty()) << "the charge is not animated";
    // Only this lock depends on the version; the cooldown lock below is expected with both.
    EXPECT_EQ(local->_bRampageLock, version >= 53641);
    const SkillData* charge = skills()->getCDSkillForID(1010801);
    ASSERT_NE(charge, nullptr);
    // The row's own cooldown of 1500 ms is not used yet; the skill holds the locked value instead.
    EXPECT_EQ(charge->cdTime, SkillManager::kLockedCd) << "locked until the server answers";
    // testskills::cast builds the server's answer, unlike the fixture's cast(), which builds the
    // player's message. This answer refuses the charge, so the lock goes and the cooldown drops to
    // 0 instead of starting at 1500.
    ASSERT_TRUE(link.deliver({testskills::cast(kId, kNone, 1010801, 5, at(10, 10), {48, 0})}));
    EXPECT_FALSE(local->_bRampageLock);
    EXPECT_EQ(charge->cdTime, 0) << "the refusal reached the book";
  }
}

TEST_F(SkillUseNetTest, AFireWallSkillReachesAlongStraightLinesOnly) {
  // The ranges of 80 and 120 reach 2 and 3 tiles. 1010501 is taught as a point skill here, so
  // adding it must neither list it nor give a notice.
  learn(1010401, TARGET_Buffer, 80);
  learn(1010601, TARGET_Buffer, 120);
  learn(1010501, TARGET_Point);
  EXPECT_EQ(local->UseFlameBlade(monster), -1) << "nothing charged";
  local->AddFlameBlade(1010501);
  local->AddFlameBlade(1010401);
  local->AddFlameBlade(1010601);
  EXPECT_EQ(testchat::notices(), (Names{"ChatMgr::DoLuaAddTempMsg fire charged 255,255,255 2",
                                        "ChatMgr::DoLuaAddTempMsg blaze charged 255,255,255 2"}))
      << "only charged kinds are listed";
  ASSERT_EQ(local->_vSkillFlameblade.size(), 2u);
  // A target counts only on a row, a column or an exact diagonal. (11,12) is off by 1 and 2 and
  // fails; (13,10) is 3 away and needs the longer skill; (14,14) is diagonal but 4 away. At 2
  // tiles both skills reach and the one added first wins.
  struct Case {
    CCMapPoint tile;
    int skill;
  } cases[] = {
      {{12, 10}, 1010401}, {{12, 12}, 1010401}, {{10, 8}, 1010401}, {{11, 12}, -1},
      {{13, 10}, 1010601}, {{13, 12}, -1},      {{14, 14}, -1},
  };
  for (const Case& c : cases) {
    monster->setPosition(at(c.tile._X, c.tile._Y));
    // Asking does not use up the charge: the same list answers every case in turn.
    EXPECT_EQ(local->UseFlameBlade(monster), c.skill) << c.tile._X << "," << c.tile._Y;
  }
  clearNeighbourCalls();
  testchat::clearNotices();
  EXPECT_TRUE(local->RemoveFlameBlade(1010401));
  // A second removal finds nothing, returns false and adds no second notice.
  EXPECT_FALSE(local->RemoveFlameBlade(1010401));
  EXPECT_EQ(testchat::notices(), (Names{"ChatMgr::DoLuaAddTempMsg fire spent 255,255,255 2"}));
  monster->setPosition(at(12, 10));
  // With the shorter skill gone, the one reaching 3 tiles answers for a target 2 away.
  EXPECT_EQ(local->UseFlameBlade(monster), 1010601);
}

TEST_F(SkillUseNetTest, AChargingBuffFromTheServerFillsTheFireWallList) {
  // Taught as a charged skill this time, so its buff may list it. Both skills are learned before
  // the buffs arrive, as learn() would wipe the notice that is checked.
  learn(1010501, TARGET_Buffer, 80);
  map.buffRow(50101, 1010501, 0);
  map.buffRow(50201, 1020101, 0);
  learn(1020101, TARGET_Point);
  // Both buffs belong to the player and name a known skill, but only the one tied to the charged
  // skill may fill the list; 1020101 is a point skill.
  ASSERT_TRUE(link.deliver({testserver::RoleMessages::buff(false, false, kId, 50201, 30, 60, 0),
                            testserver::RoleMessages::buff(false, false, kId, 50101, 30, 60, 0)}));
  ASSERT_EQ(local->_vSkillFlameblade.size(), 1u);
  EXPECT_EQ(local->_vSkillFlameblade[0]->id, 1010501);
  EXPECT_EQ(testchat::notices(), (Names{"ChatMgr::DoLuaAddTempMsg flame charged 255,255,255 2"}));
}

TEST_F(SkillUseNetTest, ACastTimeOf1500MsOpensTheHiddenWindowForOneSecond) {
  // The time is cut to whole seconds, so 1500 ms runs for 1 s and not for 1.5 s.
  local->openSkillProgressUI(1500, 90400);
  auto* bar = dynamic_cast<MyProgressUi*>(scene()->getChildByTag(101));
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(bar->isVisible());
  EXPECT_EQ(bar->getLocalZOrder(), 10003);
  EXPECT_EQ(bar->getSkill(), 90400u);
  frame(0.5f);
  frame(0.49f);
  EXPECT_EQ(scene()->getChildByTag(101), bar) << "not yet at 0.99 s";
  frame(0.02f);
  // The clock stands at 1.01 s; one more frame without time passes before the window has to be
  // gone.
  frame(0);
  EXPECT_EQ(scene()->getChildByTag(101), nullptr) << "done after a whole second";
}

TEST_F(SkillUseNetTest, InterruptNextSkillAndTaskStop) {
  local->sndInterruptSkill(0);
  local->sndInterruptSkill(1020301);
  EXPECT_EQ(sent(), (std::vector<Bytes>{Message("NET_SIC_skill_interrupt").u32(1020301).bytes()}))
      << "no skill, no message";

  // The target comes first and the skill second; swapped arguments would still compile.
  local->setNextSkill(7, 8);
  EXPECT_EQ(local->_dwNextSkillTarget, 7u);
  EXPECT_EQ(local->_dwNextSkillID, 8u);

  // Every flag is set by hand to a value StopTask() must change, including two kept outside the
  // player: the skill manager's hang-up mode and the path finding of the player's map, which is
  // fly here.
  local->_bAutoRun = true;
  local->_bClickAim = true;
  local->_nAutoTaskID = 5;
  skills()->setHangUp(true, 0);
  fly.autoFind = true;
  local->StopTask();
  EXPECT_FALSE(local->_bAutoRun);
  EXPECT_FALSE(local->_bClickAim);
  EXPECT_EQ(local->_nAutoTaskID, 0);
  EXPECT_FALSE(skills()->getHangUp());
  EXPECT_FALSE(fly.autoFind);
}

}  // namespace
