// Actors over real packages made by the package builder, loaded on the
// real loader threads and painted at the start of engine frames: the frame
// each kind and action shows, the shared stand clock, the switch to a new
// action's package once its pages are painted, keys without packages,
// the packages' use counts and the touch test on a frame's outline.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Act/CActorRole.h"
#include "GameLogic/ZrAnimationCache.h"
#include "ZrExtend/CZPKData.h"
#include "ZrExtend/CZPKDataElement.h"
#include "ZrExtend/ZrSpriteFrame.h"
#include "platform/android/Log.h"
#include "support/Eventually.h"
#include "support/LoaderThreads.h"
#include "support/LoaderThreadsTest.h"

using engine::Vec2;
using testzpk::At;

namespace {

// Plays actions on actors of four kinds and checks the frame, package, visibility and use counts
// that result. The fixture puts three packages on the site; the usual course of a test is then
// loadActor, a play call, and a wait in shown until the actor's update has taken its package over.
// From there advance moves the stand clock and the actors by chosen times. The clock and
// _szUpdateText are static and shared by all actors, so the clock is reset for each test and the
// text is read right after the update it belongs to.
constexpr const char* kKey = "1201";
constexpr const char* kOtherKey = "1202";
// The key with seven places behind it, four for the actor id and three for the frame number, so
// that a frame's name is a plain sum: 12010000000 + 805 * 1000 + 2 = 12010805002.
constexpr int64_t kKeyBase = 1201'0000'000;
constexpr int64_t kOtherBase = 1202'0000'000;

using Make = CActorRole* (*)();
using Play = void (CActorRole::*)(int, float);

CActorRole* base() { return CActorRole::create(); }
CActorRole* monster() { return CActorMonster::create(); }
CActorRole* npc() { return CActorNPC::create(); }
CActorRole* player() { return CActorPlayer::create(); }

// One play call and what it must show. The actor id is the action's number times 100, plus the
// direction's remainder by 8, plus 1, and 5000 more for a double body: stand, 8, in direction 4
// gives 805 or 5805, and direction -1 gives 800. The frame is 1 plus the whole part of time / pass
// * frame count: 0.3 s of a 1.0 s stand with 4 frames is 1.2, so frame 2. An id of 0 says that the
// kind has no such action.
struct Row {
  const char* what;
  Make make;
  Play play;
  int dir;
  float pass;
  bool doubleBody;
  float dt;  // time played, or the stand clock for stands
  int actorId;
  int frame;
  const char* name;
  bool loops;
};

// The times are chosen away from the edges of a frame's slice of the pass.
const Row kRows[] = {
    {"double-body monster stand facing down", monster, &CActorRole::playStand, 4, 1.0f, true, 0.6f,
     5805, 3, "12015805003", true},
    {"monster stand", monster, &CActorRole::playStand, 4, 1.0f, false, 0.3f, 805, 2, "12010805002",
     true},
    {"an NPC has no double body", npc, &CActorRole::playStand, 4, 1.0f, true, 0.3f, 805, 2,
     "12010805002", true},
    {"a player has no double body", player, &CActorRole::playWalk, 2, 0.6f, true, 0.25f, 903, 3,
     "12010903003", false},
    {"double-body monster walk", monster, &CActorRole::playWalk, 4, 0.6f, true, 0.25f, 5905, 3,
     "12015905003", false},
    {"a walk holds its last frame after its pass", monster, &CActorRole::playWalk, 0, 0.6f, false,
     0.7f, 901, 6, "12010901006", false},
    {"run, twelve frames", monster, &CActorRole::playRun, 7, 1.2f, false, 0.55f, 608, 6,
     "12010608006", false},
    {"pass time 0 plays as 0.01 s", monster, &CActorRole::playAttack, 2, 0.0f, false, 0.004f, 103,
     3, "12010103003", false},
    {"pass time 0 is played once after 0.01 s", monster, &CActorRole::playAttack, 2, 0.0f, false,
     0.015f, 103, 6, "12010103006", false},
    {"a pass below 0.01 s counts its passes as 0.01 s", monster, &CActorRole::playAttack, 2, 0.004f,
     false, 0.004f, 103, 3, "12010103003", false},
    {"direction -1 leaves the remainder -1", monster, &CActorRole::playStand, -1, 1.0f, false, 0.0f,
     800, 1, "12010800001", true},
    {"direction 9 is direction 1", npc, &CActorRole::playAttack, 9, 0.6f, false, 0.15f, 102, 2,
     "12010102002", false},
    {"player meditation sits and loops", player, &CActorRole::playMeditation, 4, 1.0f, false, 1.3f,
     705, 2, "12010705002", true},
    {"monster meditation is the magic action", monster, &CActorRole::playMeditation, 4, 1.0f, false,
     0.5f, 505, 4, "12010505004", true},
    {"player death in half the time", player, &CActorRole::playDeath, 4, 1.0f, false, 0.2f, 305, 2,
     "12010305002", false},
    {"monster death, ten frames", monster, &CActorRole::playDeath, 4, 1.0f, false, 0.25f, 305, 3,
     "12010305003", false},
    {"NPC death, four frames", npc, &CActorRole::playDeath, 4, 1.0f, false, 0.55f, 305, 3,
     "12010305003", false},
    {"monster transformation", monster, &CActorRole::playTrans, 4, 1.0f, false, 0.05f, 1105, 1,
     "12011105001", false},
    {"player jump attack", player, &CActorRole::playJumpAttack, 4, 0.8f, false, 0.35f, 705, 4,
     "12010705004", false},
    {"attack end, one frame", monster, &CActorRole::playAttackEnd, 4, 0.5f, false, 0.3f, 5, 1,
     "12010005001", false},
    {"collect loops", npc, &CActorRole::playCollect, 4, 1.0f, false, 0.75f, 205, 4, "12010205004",
     true},
    {"attacked, three frames", player, &CActorRole::playAttacked, 4, 0.3f, false, 0.15f, 405, 2,
     "12010405002", false},
    {"an NPC has no transformation", npc, &CActorRole::playTrans, 4, 1.0f, false, 0.1f, 0, 0, "",
     false},
    {"a monster has no jump attack", monster, &CActorRole::playJumpAttack, 4, 1.0f, false, 0.1f, 0,
     0, "", false},
    {"the base kind plays nothing", base, &CActorRole::playStand, 4, 1.0f, false, 0.1f, 0, 0, "",
     false},
};

// Frames per actor id in the packages of key 1201: what the rows play.
constexpr std::pair<int, int> kFramesOf[] = {
    {5805, 4}, {805, 4}, {903, 6}, {5905, 6}, {901, 6},   {608, 12}, {103, 6}, {800, 4},
    {102, 6},  {705, 8}, {505, 6}, {305, 10}, {1105, 10}, {5, 1},    {205, 4}, {405, 3},
};
constexpr int kWalkDown = 905;  // in a package of its own
constexpr int kStandDown = 805;

std::vector<int64_t> framesOf(int64_t base, int actorId, int count) {
  std::vector<int64_t> names;
  for (int f = 1; f <= count; ++f) names.push_back(base + actorId * 1000LL + f);
  return names;
}

class Actors : public testzpk::LoaderThreadsTest {
 protected:
  // The walk down lies alone in 3101, so that going from stand to walk needs a second package and
  // the switch between the two can be watched.
  void addPackages() override {
    // Package 3100: every frame the rows play; the first stand frame facing
    // down, 8 x 8 untrimmed, has a triangle for its outline.
    std::vector<int64_t> names;
    // Rows of different kinds share ids, so the table holds the longest action of each: 305 has
    // the ten frames of the monster's death, of which an NPC's death plays four.
    for (auto [id, count] : kFramesOf)
      for (int64_t n : framesOf(kKeyBase, id, count)) names.push_back(n);
    packbuilder::Page page = testzpk::pageWith(0, 512, 8, names);
    for (packbuilder::Frame& f : page.frames)
      if (f.name == kKeyBase + kStandDown * 1000LL + 1) {
        f.sourceWidth = 8;
        f.sourceHeight = 8;
        f.polygon = {{0, 1, 2}, {0, 0, 8, 0, 0, 8}, {0, 0, 4, 0, 0, 3}};
      }
    site->add(testzpk::package(31, 3100, {page}), At::Local);
    // Package 3101: the walk facing down; 3102: the stand of the other key.
    site->add(
        testzpk::package(31, 3101, {testzpk::pageWith(0, 32, 8, framesOf(kKeyBase, kWalkDown, 6))}),
        At::Remote);
    site->add(testzpk::package(31, 3102,
                               {testzpk::pageWith(0, 16, 8, framesOf(kOtherBase, kStandDown, 4))}),
              At::Local);
  }
  void SetUp() override {
    LoaderThreadsTest::SetUp();
    // The clock is static and would otherwise carry an earlier test's time into the frames
    // expected here.
    CActorRole::_sRoleStandTime = 0;
  }

  static CZPKDataElement* element(const std::string& name) {
    return ZrAnimationCache::getInstance()->searchZPKDataElement(name, true);
  }
  static CZPKData* packageOf(int64_t name) { return element(std::to_string(name))->getZPKData(); }
  CActorRole* add(CActorRole* actor) {
    scene()->addChild(actor);
    return actor;
  }
  // Updates the actors without time passing until each shows a package.
  template <class... A>
  static bool shown(A*... actors) {
    return tickUntil([&] {
      bool all = true;
      for (CActorRole* a : {static_cast<CActorRole*>(actors)...}) {
        // Kept out of the && below, so that each actor is updated in each round even when one
        // before it has no package yet.
        a->update(0);
        all = all && a->_pAcotrZPK;
      }
      return all;
    });
  }
  // The stand clock and every actor advance together, as in the world.
  template <class... A>
  static void advance(float dt, A*... actors) {
    // The clock moves first, so stands updated in this step already show the new time.
    CActorRole::onRoleStandUpdata(dt);
    (actors->update(dt), ...);
  }
};

TEST_F(Actors, EachKindPlaysItsFramesOfTheAction) {
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.what);
    CActorRole* actor = add(row.make());
    actor->setDoubleBody(row.doubleBody);
    actor->loadActor(kKey);
    (actor->*row.play)(row.dir, row.pass);
    EXPECT_EQ(actor->_nActorID, row.actorId);
    // Without an action there is no package to wait for, so such a row must not go through shown.
    if (row.actorId == 0) {
      actor->update(row.dt);
      EXPECT_EQ(actor->getFrameIndex(), 0);
      actor->removeFromParent();
      continue;
    }
    ASSERT_TRUE(shown(actor));
    // Both times start from 0 again after the wait, so that row.dt alone picks the frame.
    CActorRole::_sRoleStandTime = 0;
    actor->_fTimeCur = 0;
    advance(row.dt, actor);
    EXPECT_EQ(actor->getFrameIndex(), row.frame);
    // This index includes the actor id: 805 + 2 = 807, where getFrameIndex gives the 2 alone.
    EXPECT_EQ(actor->_nFrameIndex, row.actorId + row.frame);
    EXPECT_STREQ(CActorRole::_szUpdateText, row.name);
    // A _nRepeat below 1 marks an action that loops.
    EXPECT_EQ(actor->_nRepeat < 1, row.loops);
    tick(0);
    EXPECT_TRUE(actor->isVisible());
    EXPECT_EQ(actor->getSpriteFrame(),
              static_cast<engine::SpriteFrame*>(element(row.name)->getSpriteFrame()));
    actor->removeFromParent();
  }
}

// The second actor starts 0.37 s after the first but must show the same frame, because a stand
// reads _sRoleStandTime and no time of its own. Twelve steps of 0.13 s make 1.56 s, more than a
// pass of 1.0 s, so all four frames come by.
TEST_F(Actors, StandsShareOneClockThatWrapsAtADay) {
  CActorRole* first = add(CActorMonster::create());
  first->loadActor(kKey);
  first->playStand(4, 1.0f);
  advance(0.37f, first);
  CActorRole* second = add(CActorMonster::create());
  second->loadActor(kKey);
  second->playStand(4, 1.0f);
  ASSERT_TRUE(shown(first, second));
  std::set<int> seen;
  for (int step = 0; step < 12; ++step) {
    advance(0.13f, first, second);
    EXPECT_EQ(first->getFrameIndex(), second->getFrameIndex()) << step;
    seen.insert(first->getFrameIndex());
  }
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4})) << "the stand went round";
  // The frame given counts from 0, so 2 holds frame 3. By the check the clock stands at 0.37 +
  // 1.56 + 0.25 = 2.18 s, which puts the first actor, not held, on frame 1.
  second->setStandFrame(2);
  advance(0.25f, first, second);
  EXPECT_EQ(second->getFrameIndex(), 3) << "held on the frame after the one given";
  EXPECT_NE(first->getFrameIndex(), 3);

  // A float of this size moves in steps of 1/128 s, so 86400 + 0.2 is stored as about 86400.203
  // and the rest after the wrap is only near 0.2. The sum 86399.5 + 0.5 further down is exact and
  // can be compared for equality.
  CActorRole::_sRoleStandTime = 86400.0f;
  CActorRole::onRoleStandUpdata(0.2f);
  EXPECT_NEAR(CActorRole::_sRoleStandTime, 0.2f, 0.01f);
  CActorRole::_sRoleStandTime = 86399.5f;
  CActorRole::onRoleStandUpdata(0.5f);
  EXPECT_EQ(CActorRole::_sRoleStandTime, 86400.0f) << "a day exactly is not past it";
}

// _pAcotrZPK is the package shown and _pAcotrZPKLoading the one waited for. The switch takes three
// steps in this order: the play call sets the second, engine frames paint the pages until
// isStatusOK, and the actor's own update moves the package to the first and clears the second.
TEST_F(Actors, ANewActionKeepsTheOldPackageUntilItsPagesArePainted) {
  CActorRole* actor = add(CActorMonster::create());
  actor->loadActor(kKey);
  actor->playStand(4, 1.0f);
  ASSERT_TRUE(shown(actor));
  CZPKData* stand = packageOf(kKeyBase + kStandDown * 1000LL + 1);
  CZPKData* walk = packageOf(kKeyBase + kWalkDown * 1000LL + 1);
  EXPECT_EQ(actor->_pAcotrZPK, stand);

  actor->playWalk(4, 0.6f);
  EXPECT_EQ(actor->_pAcotrZPKLoading, walk);
  // Paints run at the start of a frame: until one runs, the walk's pages
  // cannot be loaded, however far its decode went.
  advance(0.25f, actor);
  EXPECT_EQ(actor->_pAcotrZPK, stand) << "still shown while the walk loads";
  EXPECT_EQ(actor->_pAcotrZPKLoading, walk);
  ASSERT_TRUE(tickUntil([&] { return walk->isStatusOK(); }));
  EXPECT_EQ(actor->_pAcotrZPK, stand) << "the switch waits for the actor's update";
  // Drops the 0.25 s advanced during the wait. The 0.25 s below, out of 0.6 s with 6 frames, is
  // 2.5 and so frame 3; 0.5 s would be past it.
  actor->_fTimeCur = 0;
  advance(0.25f, actor);
  EXPECT_EQ(actor->_pAcotrZPK, walk);
  EXPECT_EQ(actor->_pAcotrZPKLoading, nullptr);
  EXPECT_STREQ(CActorRole::_szUpdateText, "12010905003");
  tick(0);
  EXPECT_TRUE(actor->isVisible());
  EXPECT_EQ(actor->getSpriteFrame(),
            static_cast<engine::SpriteFrame*>(element("12010905003")->getSpriteFrame()));
}

TEST_F(Actors, KeysWithoutPackagesShowNothing) {
  CActorRole* actor = add(CActorMonster::create());
  actor->setDoubleBody(true);
  actor->loadActor(kKey);
  actor->playStand(4, 1.0f);
  ASSERT_TRUE(shown(actor));
  // 0.6 s of a 1.0 s pass with 4 frames is 2.4, so frame 3: the 003 at the end of the name
  // expected next.
  CActorRole::_sRoleStandTime = 0.6f;

  // The running stand goes on under the new key at once; the name is checked with no update in
  // between.
  actor->loadActor("m01");
  EXPECT_STREQ(CActorRole::_szUpdateText, "m015805003");
  EXPECT_FALSE(actor->isVisible()) << "a name without a package hides";
  EXPECT_TRUE(actor->_bBodyVisible) << "the owner's wish stays";
  // The map is keyed by key and four-digit id. The count is needed beside the null check because
  // it tells a name looked up in vain from one never looked up.
  EXPECT_EQ(actor->_mapAcotrZPK.count("m015805"), 1u);
  EXPECT_EQ(actor->_mapAcotrZPK.at("m015805"), nullptr) << "remembered as having none";

  actor->loadActor(kKey);
  ASSERT_TRUE(shown(actor));
  EXPECT_TRUE(actor->isVisible()) << "shown again with a frame";

  {
    // A key too long for the frame name's buffer: no frame, one log line.
    android::LogCapture log;
    // With four digits of id and three of frame the name would have 257 characters. Five updates
    // follow, so a single log line means that the failure is not reported on each of them.
    actor->loadActor(std::string(250, '1'));
    for (int i = 0; i < 5; ++i) advance(0.1f, actor);
    EXPECT_FALSE(actor->isVisible());
    EXPECT_EQ(log.count("does not fit"), 1u);
  }

  actor->loadActor("x");
  EXPECT_FALSE(actor->isVisible()) << "a one-character key stops the actor";
  EXPECT_FALSE(actor->_bRunning);
  EXPECT_EQ(actor->getFrameIndex(), 0);
  EXPECT_EQ(actor->_pAcotrZPK, nullptr);
}

// getDone is the number of uses of a package, and an actor counts once however often it returns to
// an action: one goes from stand to walk twice and two only stands, which gives 2, 1, 0. Key
// changes, stops and deaths must each give back what was taken, or the counts would not end at 0.
TEST_F(Actors, UseCountsBalanceOverKeyChangesStopsAndDeath) {
  CZPKData* stand = packageOf(kKeyBase + kStandDown * 1000LL + 1);
  CZPKData* walk = packageOf(kKeyBase + kWalkDown * 1000LL + 1);
  CZPKData* other = packageOf(kOtherBase + kStandDown * 1000LL + 1);
  auto uses = [&] { return std::vector<int>{stand->getDone(), walk->getDone(), other->getDone()}; };
  CActorRole* one = add(CActorMonster::create());
  CActorRole* two = add(CActorNPC::create());
  one->loadActor(kKey);
  one->playStand(4, 1.0f);
  one->playWalk(4, 0.6f);
  one->playStand(4, 1.0f);
  one->playWalk(4, 0.6f);
  two->loadActor(kKey);
  two->playStand(4, 1.0f);
  EXPECT_EQ(uses(), (std::vector<int>{2, 1, 0})) << "once per actor and package";
  ASSERT_TRUE(shown(one, two));

  one->playStand(4, 1.0f);
  // Gives back the walk as well as the stand, though only the stand is playing; the 1 left on the
  // stand belongs to two.
  one->loadActor(kOtherKey);
  EXPECT_EQ(uses(), (std::vector<int>{1, 0, 1}))
      << "a key change gives back the old key's and asks for the new key's stand";
  one->stop(false);
  EXPECT_EQ(uses(), (std::vector<int>{1, 0, 0}));
  // The key outlasts the stop, so a play call alone takes the package of 1202 again.
  one->playStand(4, 1.0f);
  EXPECT_EQ(uses(), (std::vector<int>{1, 0, 1}));
  one->removeFromParent();
  two->removeFromParent();
  // Gives the engine a frame to let go of the removed actors before the counts are read.
  tick(0);
  EXPECT_EQ(uses(), (std::vector<int>{0, 0, 0})) << "an actor's death gives back its uses";
}

// (1, 6) lies inside the outline, so wherever it fails the cause is the actor's state: no action,
// hidden or stopped. The other two points fail by their place while the actor is shown.
TEST_F(Actors, TheTouchTestFollowsTheFramesOutline) {
  CActorRole* actor = add(CActorMonster::create());
  actor->loadActor(kKey);
  EXPECT_FALSE(actor->isTouchTest(Vec2(1, 6))) << "no action";
  // Holds frame 1, the one frame given the triangle; otherwise the stand clock could move the
  // actor on to a frame without it.
  actor->setStandFrame(0);
  actor->playStand(4, 1.0f);
  ASSERT_TRUE(shown(actor));
  actor->update(0);
  tick(0);
  ASSERT_EQ(actor->getFrameIndex(), 1);
  // The outline: the triangle (0,0)-(8,0)-(0,8) of the 8 x 8 picture.
  EXPECT_TRUE(actor->isTouchTest(Vec2(1, 6)));
  EXPECT_FALSE(actor->isTouchTest(Vec2(6, 2))) << "outside the outline";
  EXPECT_FALSE(actor->isTouchTest(Vec2(9, 1))) << "outside the frame";
  actor->setVisible(false);
  EXPECT_FALSE(actor->isTouchTest(Vec2(1, 6))) << "hidden";
  actor->setVisible(true);
  actor->stop(false);
  EXPECT_FALSE(actor->isTouchTest(Vec2(1, 6))) << "stopped";
}

TEST_F(Actors, LookAndAnchorOfTheKinds) {
  CActorRole* actor = add(CActorMonster::create());
  EXPECT_EQ(actor->getAnchorPoint(), Vec2(0.5f, 0.45f));
  // Monsters and NPCs share this anchor, while a player keeps the base kind's.
  EXPECT_EQ(CActorNPC::create()->getAnchorPoint(), Vec2(0.5f, 0.45f));
  EXPECT_EQ(CActorPlayer::create()->getAnchorPoint(), CActorRole::create()->getAnchorPoint());
  actor->setScale(1.5f);
  EXPECT_FLOAT_EQ(actor->getScaleX(), 1.5f);
  actor->setOpacity(128);
  actor->setColor(engine::Color3B(10, 20, 30));
  EXPECT_EQ(actor->_displayedOpacity, 128);
  EXPECT_EQ(actor->getOpacity(), 128);
  EXPECT_EQ(actor->_crColor, engine::Color3B(10, 20, 30));
  actor->setGray(true);
  EXPECT_TRUE(actor->getGray());
  // Set while the actor has no frame yet. The blend function is checked only once a package is
  // shown, so the setting has to last through the load.
  actor->setSceenAlpha(true);
  actor->loadActor(kKey);
  actor->playStand(4, 1.0f);
  ASSERT_TRUE(shown(actor));
  EXPECT_EQ(actor->getBlendFunc(), (engine::BlendFunc{0x307, 1})) << "screen blending";
}

}  // namespace
