// The effect tables as the data builder wrote them from fixtures/, the
// bullet queries over the scripted skill table, the direction functions
// and the registry of live items.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "support/EffectTest.h"

namespace {

using testeffect::EffectTest;
using namespace testeffect;

using EffectTables = EffectTest;

TEST_F(EffectTables, EveryColumnOfBothTablesIsRead) {
  // The start row has a distinct value in most columns, so two columns read in the wrong order
  // would show up.
  const stuSkillEffectItem* start = effects()->getSkillEffectItem("fire", SK_START);
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->_strID, "fire");
  EXPECT_EQ(start->key, SK_START);
  EXPECT_EQ(start->name, kDirectional);
  EXPECT_EQ(start->wait, 300);
  EXPECT_EQ(start->offX, 3);
  EXPECT_EQ(start->offY, 4);
  EXPECT_EQ(start->zorder, 2);
  EXPECT_EQ(start->speedbullet, 0);
  EXPECT_EQ(start->follow, 0);
  EXPECT_EQ(start->offsetRiderX, 7);
  EXPECT_EQ(start->offsetRiderY, 8);
  EXPECT_EQ(start->blendfun, 1);
  EXPECT_EQ(start->sound, 501);
  EXPECT_EQ(start->nSkillEffectKind, 0);
  EXPECT_EQ(start->scale, 100) << "a stored 0 reads as 100";
  EXPECT_EQ(effects()->getSkillEffectItem("fire", SK_START_ADD)->scale, 50);
  EXPECT_EQ(effects()->getSkillEffectItem("body", SK_START)->synBody, 1);
  EXPECT_EQ(effects()->getSkillEffectItem("fire", SK_BULLET)->follow, 1);

  // Both tables fill the same row type. Buffer rows are found by their number and leave the string
  // id empty, while skill rows are found by the string.
  const stuSkillEffectItem* phase = effects()->getBufferEffectItem(10, SK_BUFFER_START);
  ASSERT_NE(phase, nullptr);
  EXPECT_EQ(phase->id, 10);
  EXPECT_TRUE(phase->_strID.empty());
  EXPECT_EQ(phase->name, "600200001001");
  EXPECT_EQ(phase->offX, 1);
  EXPECT_EQ(phase->offY, 2);
  EXPECT_EQ(phase->zorder, 5);
  EXPECT_EQ(phase->sound, 507);
  // This column tells the tables apart: 0 in the skill rows above, 1 in the buffer rows.
  EXPECT_EQ(phase->nSkillEffectKind, 1);
  EXPECT_EQ(phase->synBody, 0);
  EXPECT_EQ(phase->scale, 100);
  EXPECT_EQ(effects()->getBufferEffectItem(10, SK_BUFFER_START_ADD)->scale, 200);
}

TEST_F(EffectTables, LookupsOfMissingGroupsAndSlots) {
  EXPECT_EQ(effects()->getSkillEffectItem("fire", 3)->name, kDirectional)
      << "a repeated id and key: the row read last";
  // A missing group and a missing slot in an existing group both give null, so callers need a
  // single check.
  EXPECT_EQ(effects()->getSkillEffectItem("nothing", SK_START), nullptr);
  EXPECT_EQ(effects()->getSkillEffectItem("touch", SK_BULLET), nullptr);
  EXPECT_EQ(effects()->getBufferEffectItem(11, SK_BUFFER_START), nullptr);
  EXPECT_EQ(effects()->getBufferEffectItem(99, SK_BUFFER), nullptr);
  EXPECT_EQ(effects()->getSkillEffect("nothing", false), nullptr);
  // The flag asks for a missing group to be created. The new empty group stays in the table, which
  // is why the later lookup without the flag finds the same object.
  stuSkillEffect* made = effects()->getSkillEffect("nothing", true);
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->_mapEffect.empty());
  EXPECT_EQ(effects()->getSkillEffect("nothing", false), made);
}

TEST_F(EffectTables, BulletSpeedAndFlightTime) {
  struct Case {
    int skill;
    int speed;
  } cases[] = {{kFire, 0},  {kBolt, 1000}, {kArrow, 1000}, {kFast, 2000},
               {kSlow, 10}, {kTouch, 0},   {kNoGroup, 0},  {777, 0}};
  for (const Case& c : cases) {
    // A small row value such as the 5 of bolt reads as 1000, while 10 is already taken as it
    // stands. Skills with no speed to report, among them unknown ids, give 0.
    EXPECT_EQ(effects()->getBulletSpeed(c.skill, false), c.speed) << c.skill;
    EXPECT_EQ(effects()->getBulletSpeed(c.skill, true), c.speed) << "riding is not read";
  }
  const engine::Vec2 from(100, 100);
  EXPECT_EQ(effects()->getBulletTimeMove(kBolt, false, from + engine::Vec2(300, 400), from), 450)
      << "500 px at 1000 px/s, times 900";
  // 333 px at 2000 px/s, times 900, is 149.85; the fraction is cut off, not rounded.
  EXPECT_EQ(effects()->getBulletTimeMove(kFast, false, from + engine::Vec2(0, 333), from), 149);
  // With a speed of 0 the time is 0 as well, so the distance is never divided by it.
  EXPECT_EQ(effects()->getBulletTimeMove(kFire, false, from + engine::Vec2(500, 0), from), 0);
}

// Unit vector at an angle counted counter-clockwise from the right, with y pointing up.
engine::Vec2 at(float degrees) {
  const float r = degrees * std::numbers::pi_v<float> / 180;
  return {std::cos(r), std::sin(r)};
}

// Either side of every bound: a vector at a bound itself is no exact
// float angle.
TEST_F(EffectTables, DirectionsAtEverySectorBound) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The bounds lie at 20, 70, 110, 160, 200, 250, 290 and 340 degrees, so the four straight
  // directions span 40 degrees and the four diagonals 50. Numbering starts at 0 for up and runs
  // counter-clockwise, which makes right 6. A zero or NaN vector counts as pointing right.
  struct Case {
    engine::Vec2 dir;
    int expected;
  } cases[] = {
      {{0, 0}, 6},     {{nan, 1}, 6},   {{1, 0}, 6},     {at(19.9f), 6},  {at(20.1f), 7},
      {{1, 1}, 7},     {at(69.9f), 7},  {at(70.1f), 0},  {{0, 1}, 0},     {at(109.9f), 0},
      {at(110.1f), 1}, {{-1, 1}, 1},    {at(159.9f), 1}, {at(160.1f), 2}, {{-1, 0}, 2},
      {at(199.9f), 2}, {at(200.1f), 3}, {at(249.9f), 3}, {at(250.1f), 4}, {{0, -1}, 4},
      {at(289.9f), 4}, {at(290.1f), 5}, {at(339.9f), 5}, {at(340.1f), 6},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CEffectManager::getEffectDir(c.dir), c.expected) << c.dir.x << ", " << c.dir.y;
  EXPECT_EQ(CEffectManager::getEffectAngel({nan, 0}), 0);
  // Angles stay in the range from 0 upwards: straight down is 270, not -90.
  EXPECT_FLOAT_EQ(CEffectManager::getEffectRotate({0, -1}), 270);
  EXPECT_FLOAT_EQ(CEffectManager::getEffectRotate({-1, 0}), 180);
}

TEST_F(EffectTables, OneGroupPerSkillAndANewBufferEffectPerCall) {
  // A group is shared by all casts of its skill, so the second call returns the first object. A
  // buffer effect holds the phase of one role's buffer and therefore cannot be shared.
  CEffectSkill* group = effects()->createEffect(kFire);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(effects()->createEffect(kFire), group);
  EXPECT_EQ(group->getSkillID(), kFire);
  CEffectSkillBuffer* one = effects()->createEffectBuffer(kAllPhases);
  CEffectSkillBuffer* two = effects()->createEffectBuffer(kAllPhases);
  ASSERT_NE(one, nullptr);
  EXPECT_NE(one, two);
  EXPECT_EQ(one->getEffectCount(), 5);
}

// An item ended and attached again before the manager's frame (as groups
// restart theirs) stays registered; one left without a parent goes.
TEST_F(EffectTables, TheRegistryKeepsReattachedItemsAndReleasesTheOthers) {
  CEffectItem* kept = item("touch", SK_ELEMENT);
  // Created directly, without the fixture's hold, so that no reference of the test keeps it alive
  // and its release can be observed.
  CEffectItem* ended = CEffectItem::create(effects()->getSkillEffectItem("touch", SK_ELEMENT));
  ASSERT_NE(kept, nullptr);
  ASSERT_NE(ended, nullptr);
  EXPECT_NE(kept->getEffectID(), ended->getEffectID());
  EXPECT_EQ(item("nothing", SK_ELEMENT), nullptr) << "no row, no item";
  EXPECT_EQ(item("touch", SK_BULLET), nullptr);
  for (CEffectItem* i : {kept, ended}) {
    i->setStartPos({100, 100});
    i->setDestPos({100, 100});
    i->toLoad(true);
  }
  // Read now, because the item is released before the id is needed.
  const unsigned endedId = ended->getEffectID();
  int deaths = 0;
  ended->addChild(Probe::create(&deaths));
  frame(0);
  kept->stopEffect(true);
  ended->stopEffect(true);
  // The item gets its parent back before the manager's next update, and that parent is what
  // decides whether it stays.
  effectMap.addWorldChild(kept, 14, 0);
  // Stopping takes an item out of the registry at once, and attaching it does not put it back; the
  // update below does.
  EXPECT_FALSE(effects()->isRegistered(kept->getEffectID()));
  // Called directly instead of running a whole frame, so that both the new registration and the
  // release are shown to happen in this step.
  effects()->update(0);
  EXPECT_TRUE(effects()->isRegistered(kept->getEffectID()));
  EXPECT_FALSE(effects()->isRegistered(endedId));
  EXPECT_EQ(deaths, 1) << "the ended item was released";
  EXPECT_EQ(kept->getParent(), map.worldLayer());
}

}  // namespace
