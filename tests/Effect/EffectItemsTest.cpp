// Effect items over frames of the engine's tick: their delay, animation,
// sound, z-order and offset, projectiles and their end items, and what a
// map change leaves behind. Frames are 1/16 s, a time floats hold exactly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EffectTest.h"

namespace {

using namespace testeffect;

constexpr float kDt = 1.0f / 16;

// An owner that counts the ends it is told of.
class Owner : public EffectCallBack {
 public:
  // The id is stored, not the item, since the item may be released soon after the call.
  void onEffectPlayOver(CEffectItem* item) override { ended.push_back(item->getEffectID()); }
  std::vector<unsigned> ended;
};

using EffectItems = EffectTest;

TEST_F(EffectItems, DelaySoundDepthOffsetAndEndOfEachPlay) {
  LocalPlayer* local = startWorld();
  enum Op { Target, Start, BufferStart, BufferLoop };
  struct Case {
    const char* label;
    const char* group;  // a skill group, or empty for buffer group 10
    int slot;
    Op op;
    // Used by playSkillStart alone. It multiplies the delay, so 2 turns 300 ms into 600 ms.
    float speed;
    bool rider;
    // A delay of 300 ms is 4.8 frames of 62.5 ms, so it is over in the 5th frame and the animation
    // shows in the 6th. At speed 2 it is 9.6 frames, which gives 11. Without a delay the skill
    // item needs 1 frame, and a buffer item shows in the call itself.
    int showFrame;  // frames run before the animation shows
    int sound;
    // A buffer item uses its row's z-order alone, 5. The cast start's row says 2 and the item gets
    // 3203, so a skill item adds a base to it.
    int z;
    // A rider takes the row's second pair of offsets: the same start row gives (3, 4) on foot and
    // (7, 8) riding.
    engine::Vec2 offset;
    bool ends;
  } cases[] = {
      {"a cast start after its 300 ms",
       "fire",
       SK_START,
       Target,
       1,
       false,
       6,
       501,
       3203,
       {3, 4},
       true},
      {"twice as slow, riding", "fire", SK_START, Start, 2, true, 11, 501, 3203, {7, 8}, true},
      {"a hit, at once", "fire", SK_ELEMENT, Target, 1, false, 1, 503, 3204, {5, 6}, true},
      {"a buffer start on the body",
       "",
       SK_BUFFER_START,
       BufferStart,
       1,
       false,
       0,
       507,
       5,
       {1, 2},
       true},
      {"a buffer loop", "", SK_BUFFER, BufferLoop, 1, false, 0, 0, 5, {1, 2}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const bool buffer = c.group[0] == '\0';
    // The variable being declared already hides the fixture's method of the same name, hence the
    // explicit this.
    CEffectItem* item = buffer
                            ? hold(CEffectItem::create(effects()->getBufferEffectItem(10, c.slot)))
                            : this->item(c.group, c.slot);
    ASSERT_NE(item, nullptr);
    Owner owner;
    item->setEventCallBack(&owner);
    item->setRider(c.rider);
    // Buffer items hang on the role's body and need no positions. Skill items are placed in the
    // world, so both positions are set before loading.
    if (buffer) {
      item->toLoadBuffer();
      local->addEffectNode(item);
    } else {
      item->setStartPos({1000, 1000});
      item->setDestPos({1000, 1000});
      item->toLoad(true);
    }
    CSoundMgr::getHinstance()->endRound();
    // Drops the sounds played so far, so the comparison below also fails when a sound plays twice.
    sounds->played();
    if (c.op == Target) item->playSkillTarget();
    if (c.op == Start) item->playSkillStart(c.speed);
    if (c.op == BufferStart) item->playBufferStart(true);
    if (c.op == BufferLoop) item->playBuffer();
    EXPECT_EQ(framesUntil([&] { return shown(item); }, kDt), c.showFrame);
    EXPECT_EQ(sounds->played(), c.sound ? std::vector<int>{c.sound} : std::vector<int>{});
    EXPECT_EQ(item->getLocalZOrder(), c.z);
    EXPECT_EQ(item->getArmature()->getPosition(), c.offset);
    // The limit of 40 frames is 2.5 s. The loop never ends in that time, so the result is negative
    // and matches ends = false.
    const int end = framesUntil([&] { return item->isFree(); }, kDt, 40);
    EXPECT_EQ(end >= 0, c.ends);
    EXPECT_EQ(owner.ended.size(), c.ends ? 1u : 0u) << "the owner is told of a played-once end";
    // The owner lives on this pass's stack. It is unhooked before the item is stopped, so no item
    // can call it after it is gone.
    item->setEventCallBack(nullptr);
    item->stopEffect(true);
    frame(0);
  }
}

TEST_F(EffectItems, AnimationsFaceTheirDirectionOrFallBack) {
  struct Case {
    const char* group;
    engine::Vec2 toward;
    int dir;
    // Directions count from 0 and the picture names from 1, so direction 3 shows 600100004001.
    // When the wanted direction has no pictures, the one numbered 1 is shown.
    int64_t shows;  // the sequence shown; 0 for none
    // The fire animations are still running after the single frame checked here. With nothing to
    // show the owner is told at once, and a single picture is through after one frame.
    bool ownerTold;
  } cases[] = {
      {"fire", {-1, -1}, 3, 600100004001, false},
      {"fire", {1, -1}, kMissingDirection, 600100001001, false},
      {"still", {-1, -1}, 3, 0, true},
      // No digit to change: the name as it stands, one picture played through.
      {"short", {-1, -1}, 3, kShortName, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dir);
    CEffectItem* hit = item(c.group, SK_ELEMENT);
    ASSERT_NE(hit, nullptr);
    Owner owner;
    hit->setEventCallBack(&owner);
    hit->setStartPos({1000, 1000});
    hit->setDestPos(engine::Vec2(1000, 1000) + c.toward * 100);
    hit->toLoad(true);
    hit->playSkillTarget();
    EXPECT_EQ(hit->getEffectDir(), c.dir);
    // The case without pictures must end within the play call, so no frame is run for it.
    if (c.shows) {
      frame(kDt);
      EXPECT_EQ(frameOf(hit, c.shows), 0);
    } else {
      EXPECT_TRUE(hit->isFree()) << "ended at once";
    }
    EXPECT_EQ(owner.ended.size(), c.ownerTold ? 1u : 0u);
    hit->setEventCallBack(nullptr);
    hit->stopEffect(true);
  }
}

// Rows with a speed of 0 to 9 fly at 1000 px/s.
TEST_F(EffectItems, AProjectileFlies600PixelsIn600Milliseconds) {
  startWorld();
  Player* target = setUp(roles->newPlayer(), 7, {1600, 1000});
  struct Case {
    const char* group;  // "fire" homes on its role, so it has one
    int speedbullet;
  } cases[] = {{"bolt", 5}, {"fire", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    CEffectItem* bolt = item(c.group, SK_BULLET);
    ASSERT_NE(bolt, nullptr);
    // The expected speed rests on these row values, so a changed fixture stops the test here.
    ASSERT_EQ(bolt->getItemInfo()->speedbullet, c.speedbullet);
    // A row that follows its role needs the role before the projectile is loaded and played.
    if (bolt->isFollwRole()) bolt->addRoleEffect(target);
    bolt->setStartPos({1000, 1000});
    bolt->setDestPos({1600, 1000});
    bolt->toLoad(true);
    bolt->playBullet();
    // Eight frames are 0.5 s and 500 px at 1000 px/s, so x is 1500.
    frames(8, kDt);
    EXPECT_FLOAT_EQ(bolt->getPosition().x, 1500) << "at 1000 px/s whatever its row says";
    EXPECT_FALSE(bolt->isFree());
    // Nine frames make 562.5 px, still short of the 600. The tenth passes the goal, so the arrival
    // is seen up to one frame late.
    frame(kDt);
    EXPECT_FALSE(bolt->isFree()) << "0.5625 s";
    frame(kDt);
    EXPECT_TRUE(bolt->isFree()) << "arrived after 0.625 s";
  }
}

// The engine turns clockwise, so the turn is the angle of the flight with
// its y negated: up-right is 315 degrees.
TEST_F(EffectItems, AProjectileTurnsToItsFlight) {
  CEffectItem* bolt = item("bolt", SK_BULLET);
  bolt->setStartPos({1000, 1000});
  bolt->setDestPos({1100, 1100});
  bolt->toLoad(true);
  bolt->playBullet();
  frame(kDt);
  EXPECT_FLOAT_EQ(bolt->getArmature()->getRotation(), 315);
  EXPECT_EQ(frameOf(bolt, 600300001001), 0) << "drawn in direction 1 and turned";
}

TEST_F(EffectItems, AProjectileHomesOnItsTargetUntilTheTargetDies) {
  startWorld();
  Player* target = setUp(roles->newPlayer(), 7, {2000, 1600});
  CEffectItem* bullet = item("fire", SK_BULLET);
  // This ties the projectile to the role, which then reports its moves to it; the projectile does
  // not keep the first destination.
  bullet->addRoleEffect(target);
  bullet->setStartPos({1000, 1600});
  bullet->setDestPos({2000, 1600});
  bullet->toLoad(true);
  bullet->playBullet();
  target->setPosition({2000, 1700});
  frame(kDt);
  EXPECT_EQ(bullet->getDestPos(), engine::Vec2(2000, 1700)) << "the role reported its place";
  // Death is set before the second move, so that move is no longer reported. The projectile flies
  // on to the last place it knows instead of ending in the air.
  target->setAttribute(ERA_DEAD, 1);
  target->setPosition({2000, 1900});
  ASSERT_GE(framesUntil([&] { return bullet->isFree(); }, kDt), 0);
  EXPECT_EQ(bullet->getPosition(), engine::Vec2(2000, 1700)) << "the last place reported";
}

TEST_F(EffectItems, AProjectileWithoutATargetFliesAwayAndDropsItsEndItems) {
  for (engine::Vec2 toward : {engine::Vec2(100, 0), engine::Vec2(0, 0)}) {
    CEffectItem* arrow = item("arrow", SK_BULLET);
    // The end item would be shown on arrival. This flight has no arrival, so the item has to be
    // given up with the projectile.
    arrow->addEndEffect(item("fire", SK_ELEMENT));
    arrow->setStartPos({1000, 1000});
    arrow->setDestPos(engine::Vec2(1000, 1000) + toward);
    arrow->toLoad(true);
    arrow->playBullet();
    const int end = framesUntil([&] { return arrow->isFree(); }, kDt);
    ASSERT_GE(end, 0) << "a projectile with no direction ends too";
    if (toward.x > 0) {
      // The limit must be exceeded, not reached: 24 frames make exactly 1500 px, and the 25th
      // makes 1562.5, which leaves the arrow at x = 2562.5.
      EXPECT_EQ(end, 25) << "past 1500 px at 1000 px/s";
      EXPECT_GT(arrow->getPosition().x, 2500);
    }
    EXPECT_EQ(arrow->getEndEffectCount(), 0u);
    EXPECT_TRUE(worldItems().empty()) << "the end items were not played";
  }
}

TEST_F(EffectItems, EndItemsStartOnArrivalInOrderFacingTheCaster) {
  startWorld();
  Player* target = setUp(roles->newPlayer(), 7, {1300, 1400});
  CEffectItem* bolt = item("bolt", SK_BULLET);
  CEffectItem* first = item("fire", SK_ELEMENT);
  CEffectItem* second = item("fire", SK_END);
  bolt->addRoleEffect(target);
  bolt->addEndEffect(first);
  bolt->addEndEffect(second);
  bolt->setStartPos({1000, 1000});
  bolt->setDestPos({1300, 1400});
  bolt->toLoad(true);
  bolt->playBullet();
  ASSERT_GE(framesUntil([&] { return bolt->isFree(); }, kDt), 0);
  // Discards the sounds of the flight. The end items make theirs in the next frame, and the order
  // of the two numbers shows the order of their start.
  sounds->played();
  frame(kDt);
  EXPECT_EQ(sounds->played(), (std::vector<int>{503, 506})) << "started in list order";
  for (CEffectItem* e : {first, second}) {
    EXPECT_EQ(e->getParent(), map.worldLayer());
    // The end items swap the flight's ends: they start at the point of arrival and look back to
    // where the projectile set out. From (1300, 1400) to (1000, 1000) is about 233 degrees,
    // direction 3. They also take over the projectile's role id.
    EXPECT_EQ(e->getStartPos(), engine::Vec2(1300, 1400));
    EXPECT_EQ(e->getDestPos(), engine::Vec2(1000, 1000));
    EXPECT_EQ(e->getPosition(), engine::Vec2(1300, 1400));
    EXPECT_EQ(e->getEffectDir(), 3) << "toward the caster, down-left";
    EXPECT_EQ(e->getRoleID(), 7u);
  }
}

TEST_F(EffectItems, ABodyFollowingRowNeedsItsRole) {
  startWorld();
  Player* role = setUp(roles->newPlayer(), 7, {1300, 1400});
  for (bool withRole : {true, false}) {
    CEffectItem* start = item("body", SK_START);
    Owner owner;
    start->setEventCallBack(&owner);
    // The body group's start row has synBody set, so its picture is taken from the role's body.
    // Without a role there is nothing to follow.
    start->addRoleEffect(withRole ? role : nullptr);
    start->setStartPos({1300, 1400});
    start->setDestPos({1300, 1400});
    start->toLoad(true);
    start->playSkillTarget();
    frame(kDt);
    EXPECT_EQ(shown(start), withRole) << "its frames follow the role's body";
    if (!withRole) {
      EXPECT_TRUE(start->isFree()) << "ended at once";
      // This differs from a missing animation, which does report its end: an owner cannot count on
      // a call for each item it starts.
      EXPECT_TRUE(owner.ended.empty()) << "its owner is not told";
    }
    start->setEventCallBack(nullptr);
    start->stopEffect(true);
  }
}

TEST_F(EffectItems, TheSoundPlaysOnlyUnderAVisibleParent) {
  for (bool visible : {false, true}) {
    // Hiding the layer silences the item but does not stop its animation, so shown() holds in both
    // passes.
    map.worldLayer()->setVisible(visible);
    CEffectItem* hit = item("fire", SK_ELEMENT);
    hit->setStartPos({1000, 1000});
    hit->setDestPos({1000, 1000});
    hit->toLoad(true);
    sounds->played();
    hit->playSkillTarget();
    frame(kDt);
    EXPECT_TRUE(shown(hit));
    EXPECT_EQ(sounds->played(), visible ? std::vector<int>{503} : std::vector<int>{});
  }
}

// A map change empties the world layer: projectiles, their end items and
// the items the roles keep are released within two frames, and no owner
// is told.
TEST_F(EffectItems, AMapChangeMidFlightLeavesNothingBehind) {
  LocalPlayer* local = startWorld();
  // The flight of 1700 px takes 1.7 s, so the projectile is still on its way when the layer is
  // emptied after two frames.
  Player* target = setUp(roles->newPlayer(), 7, {2700, 1600});
  Owner owner;
  CEffectSkill* fire = effects()->createEffect(kFire);
  fire->playSkillEffect(local, local->getPosition(), target, target->getPosition(), 1, true);
  // Created without the fixture's hold: a reference kept by the test would hide an item that is
  // never released.
  CEffectItem* kept = CEffectItem::create(effects()->getSkillEffectItem("fire", SK_BULLET));
  kept->setEventCallBack(&owner);
  kept->addRoleEffect(target);
  kept->setStartPos({1000, 1600});
  kept->setDestPos({2700, 1600});
  kept->toLoad(true);
  kept->playBullet();
  frames(2, kDt);
  // Without live items here the checks for empty lists at the end would pass for no reason.
  ASSERT_FALSE(worldItems().empty());
  ASSERT_GT(effects()->registeredCount(), 0u);
  map.worldLayer()->removeAllChildren();
  frames(2, kDt);
  EXPECT_EQ(effects()->registeredCount(), 0u);
  // The roles outlive the layer's items, so an entry left here would point to a released item.
  EXPECT_TRUE(target->_mapEffectRole.empty());
  EXPECT_TRUE(owner.ended.empty());
}

}  // namespace
