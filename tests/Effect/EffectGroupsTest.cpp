// Skill groups and buffer effects on real roles: what a cast shows where,
// the phases of a buffer through its items' ends, and the roles' own
// charge and teleport effects on the real groups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameLogic/MessageDispatcher.h"
#include "support/EffectTest.h"

namespace {

using namespace testeffect;

// A power of two, so frame times add up without rounding and a phase changes on the same frame in
// each run.
constexpr float kDt = 1.0f / 16;

// Two roles stand ready for each test: the local player as caster and a second player with id 7 as
// target.
class EffectGroups : public EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    local = startWorld();
    // The offset (300, 400) puts the target 500 px away, so a projectile needs several frames and
    // its hit can be told apart from the cast.
    target = setUp(roles->newPlayer(), 7, local->getPosition() + engine::Vec2(300, 400));
  }
  // The world's items whose row is the group's slot.
  std::vector<CEffectItem*> itemsOf(const std::string& group, int slot) const {
    // Rows are compared by address, which works because the table hands out the same row object
    // for the same group and slot. The pointers found are not retained, so use them before further
    // frames can release the items.
    std::vector<CEffectItem*> found;
    for (CEffectItem* item : worldItems())
      if (item->getItemInfo() == effects()->getSkillEffectItem(group, slot)) found.push_back(item);
    return found;
  }
  // A buffer effect filed with the role, as its buffer list files it.
  CEffectSkillBuffer* file(Role* role, int bufferId) {
    // The extra reference stands for the one the role's map owns. The role gives it up when it
    // drops the buffer, so a test that files a buffer must not release it again.
    CEffectSkillBuffer* buffer = effects()->createEffectBuffer(bufferId);
    buffer->retain();
    role->_mapBufferEffectID[bufferId] = buffer;
    return buffer;
  }
  std::vector<engine::Node*> body(Role* role) const { return role->getNode()->getChildren(); }
  static bool on(Role* role, CEffectItem* item) { return item->getParent() == role->getNode(); }

  LocalPlayer* local = nullptr;
  Player* target = nullptr;
};

// The cast creates the starts and the projectile in the call itself. The hit is shown only when
// the projectile ends, so it is looked for twice: absent after the cast, present after the flight.
TEST_F(EffectGroups, ACastShowsItsStartsThenItsHitWhereTheProjectileArrives) {
  CEffectSkill* fire = effects()->createEffect(kFire);
  fire->playSkillEffect(local, local->getPosition(), target, target->getPosition(), 1, true);
  EXPECT_EQ(itemsOf("fire", SK_START).size(), 1u);
  EXPECT_EQ(itemsOf("fire", SK_START_ADD).size(), 1u);
  ASSERT_EQ(itemsOf("fire", SK_BULLET).size(), 1u);
  EXPECT_TRUE(itemsOf("fire", SK_ELEMENT).empty()) << "the hit waits for the arrival";
  CEffectItem* bullet = itemsOf("fire", SK_BULLET)[0];
  // The projectile carries the id of the role it flies to, not the caster's.
  EXPECT_EQ(bullet->getRoleID(), 7u);
  EXPECT_EQ(fire->getSlot(SK_START), nullptr) << "a cast keeps nothing";
  // framesUntil gives the number of frames run, or a negative number if the condition never came
  // true. The ASSERT therefore guards the index into the list on the next line.
  ASSERT_GE(framesUntil([&] { return !itemsOf("fire", SK_ELEMENT).empty(); }, kDt), 0);
  CEffectItem* hit = itemsOf("fire", SK_ELEMENT)[0];
  EXPECT_EQ(hit->getPosition(), target->getPosition());
  // The hit runs backwards, from the target to the caster. That vector is (-300, -400), an angle
  // of about 233 degrees, which lies in the sector from 200 to 250 and gives direction 3.
  EXPECT_EQ(hit->getDestPos(), local->getPosition());
  EXPECT_EQ(hit->getEffectDir(), 3) << "facing back toward the caster";
}

// The touch group has no SK_BULLET row, so there is no arrival to wait for. No frame runs between
// the cast and the checks.
TEST_F(EffectGroups, AHitWithoutAProjectileShowsAtOnceAtTheTarget) {
  const engine::Vec2 point = target->getPosition();
  effects()->createEffect(kTouch)->playSkillEffect(local, local->getPosition(), target, point, 1,
                                                   true);
  ASSERT_EQ(itemsOf("touch", SK_ELEMENT).size(), 1u);
  EXPECT_EQ(itemsOf("touch", SK_ELEMENT)[0]->getPosition(), point);
  EXPECT_EQ(itemsOf("touch", SK_START).size(), 1u);
}

TEST_F(EffectGroups, ARemoteCastOutsideTheViewShowsNothingOrASilentStart) {
  // 900 px to the side is outside the view, while the target is inside it: the caster's place
  // decides here.
  Player* far = setUp(roles->newPlayer(), 8, local->getPosition() + engine::Vec2(900, 0));
  CEffectSkill* fire = effects()->createEffect(kFire);
  fire->playSkillEffect(far, far->getPosition(), target, target->getPosition(), 1, true);
  EXPECT_TRUE(worldItems().empty());
  fire->playSkillEffect(local, local->getPosition(), target, target->getPosition(), 1, false);
  EXPECT_TRUE(worldItems().empty()) << "not a cast on a target";
  // Reading the played sounds also empties the list, so the check further down sees only what the
  // silent start adds.
  CSoundMgr::getHinstance()->endRound();
  sounds->played();
  EXPECT_TRUE(
      fire->playSkillEffectStart(far, far->getPosition(), nullptr, local->getPosition(), 1, true));
  EXPECT_EQ(worldItems().size(), 2u);
  // The start row has a delay and a sound of its own. Checking for silence before the animation
  // shows would pass for a start that is merely still waiting.
  ASSERT_GE(framesUntil([&] { return shown(fire->getSlot(SK_START)); }, kDt), 0);
  EXPECT_TRUE(sounds->played().empty());
  // A skill without a group still gets an effect object, so callers learn from the return value
  // that nothing was shown.
  EXPECT_FALSE(effects()->createEffect(kNoGroup)->playSkillEffectStart(
      local, local->getPosition(), nullptr, local->getPosition(), 1, true));
}

// One group serves every caster: a stop ends what the last cast kept.
TEST_F(EffectGroups, TwoCastersShareTheGroupAndAStopEndsTheLastOnesStarts) {
  CEffectSkill* fire = effects()->createEffect(kFire);
  fire->playSkillEffectStart(local, local->getPosition(), nullptr, target->getPosition(), 1, true);
  // The slot is overwritten by the next cast, so the first caster's item has to be read before the
  // second cast.
  CEffectItem* first = fire->getSlot(SK_START);
  // After the second cast the group no longer refers to this item. The test's own reference keeps
  // the pointer valid for the checks after the stop.
  first->retain();
  fire->playSkillEffectStart(target, target->getPosition(), nullptr, local->getPosition(), 1, true);
  CEffectItem* second = fire->getSlot(SK_START);
  EXPECT_NE(first, second);
  fire->stopEffect();
  EXPECT_TRUE(second->isFree());
  EXPECT_FALSE(first->isFree()) << "the first caster's start plays on";
  // The group answers only for the items it still keeps: it is free although the first caster's
  // start is playing.
  EXPECT_TRUE(fire->isFree());
  first->release();
}

TEST_F(EffectGroups, AStopAfterTheKeptItemsEndedReadsNoFreedItem) {
  CEffectSkill* fire = effects()->createEffect(kFire);
  fire->playSkillEffectStart(local, local->getPosition(), nullptr, target->getPosition(), 1, true);
  // Nobody calls stop here: the group becomes free because its kept items play to their end.
  ASSERT_GE(framesUntil([&] { return fire->isFree(); }, kDt), 0);
  // Ended items are released in the manager's frame, not at the moment they end. These frames let
  // that happen, so the stop below would meet freed memory if the group still held its old
  // pointers.
  frames(2, kDt);
  EXPECT_TRUE(fire->isFree());
  fire->stopEffect();
  EXPECT_EQ(fire->getSlot(SK_START), nullptr);
}

TEST_F(EffectGroups, FallDownAndCriticalEffectsAtTheirPoint) {
  const engine::Vec2 point(1234, 1500);
  effects()->createEffect(kFire)->playEffectFallDown(target, point);
  ASSERT_EQ(itemsOf("fire", SK_FALLDOWN).size(), 1u);
  EXPECT_EQ(itemsOf("fire", SK_FALLDOWN)[0]->getPosition(), point);
  EXPECT_TRUE(effects()->createEffect(kFire)->playEffectCrit(target, point));
  ASSERT_EQ(itemsOf("fire", SK_HCT_CRIT).size(), 1u);
  EXPECT_EQ(itemsOf("fire", SK_HCT_CRIT)[0]->getLocalZOrder(), static_cast<int>(kMapTop) + 6);
  // The touch group shows no critical effect, and the return value is how the caller finds out.
  EXPECT_FALSE(effects()->createEffect(kTouch)->playEffectCrit(target, point));
}

// The roles' own effects reach the real groups: a charge keeps its start
// on the caster until the charge ends; a teleport shows the fall-down.
TEST_F(EffectGroups, TheRolesChargeAndTeleportEffects) {
  frame(0);  // the first update: standing
  engine::Vec2 to = target->getPosition() + engine::Vec2(96, 0);
  // The message carries a pointer to a local variable, and it is handled inside this call: the
  // charge effect is checked next without a frame in between.
  MessageDispatcher::Instance()->DispatchMsg(-1, nullptr, target, M_ASSAULT, &to);
  ASSERT_NE(target->m_pEffectCollide, nullptr);
  CEffectItem* start = target->m_pEffectCollide->getSlot(SK_START);
  ASSERT_NE(start, nullptr);
  // The start hangs in the world layer, not on the role's node as a buffer's items do.
  EXPECT_EQ(start->getParent(), map.worldLayer());
  target->m_pEffectCollide->stopEffect();
  EXPECT_TRUE(target->m_pEffectCollide->isFree());

  // The second argument names the skill whose group supplies the fall-down. The position is read
  // after the teleport, so the item must stand where the role arrived.
  target->RoleTransport(target->getPosition() + engine::Vec2(48, 0), kFire);
  ASSERT_EQ(itemsOf("fire", SK_FALLDOWN).size(), 1u);
  EXPECT_EQ(itemsOf("fire", SK_FALLDOWN)[0]->getPosition(), target->getPosition());
}

// --- Buffer effects ---

TEST_F(EffectGroups, ItemsBuiltByTheEndRowRule) {
  // The five items of kAllPhases are the start, its addition, the loop, the beat and the end. An
  // unknown id such as 4242 gives an effect with no items, not null, so the loop can call it
  // directly.
  struct Case {
    int buffer;
    int count;
  } cases[] = {{kAllPhases, 5},     {kLoopOnly, 1}, {kEndAndBeat, 0},
               {kBeatAndSecond, 2}, {kNoEnd, 3},    {4242, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(effects()->createEffectBuffer(c.buffer)->getEffectCount(), c.count) << c.buffer;
}

TEST_F(EffectGroups, ABufferStepsThroughItsPhases) {
  int deaths = 0;
  CEffectSkillBuffer* buffer = file(target, kAllPhases);
  // The probe is a child of the buffer and dies with it, so the counter turns 1 exactly when the
  // last reference to the buffer is gone.
  buffer->addChild(Probe::create(&deaths));
  ASSERT_TRUE(buffer->playEffect(target));
  EXPECT_EQ(buffer->getStatus(), CEffectSkillBuffer::BS_START);
  EXPECT_TRUE(on(target, buffer->getItem(SK_BUFFER_START)));
  EXPECT_TRUE(on(target, buffer->getItem(SK_BUFFER_START_ADD)));
  EXPECT_EQ(buffer->getItem(SK_BUFFER_START)->getLocalZOrder(), 5) << "its row's z-order alone";
  // No call moves the buffer on: the end of its start item does, and the loop then replaces that
  // item on the role.
  ASSERT_GE(framesUntil([&] { return buffer->getStatus() == CEffectSkillBuffer::BS_LOOP; }, kDt),
            0);
  EXPECT_TRUE(on(target, buffer->getItem(SK_BUFFER)));
  EXPECT_FALSE(on(target, buffer->getItem(SK_BUFFER_START)));
  buffer->PlayBeat();
  EXPECT_EQ(buffer->getStatus(), CEffectSkillBuffer::BS_BEAT);
  EXPECT_TRUE(on(target, buffer->getItem(SK_BUFFER_BEAT)));
  EXPECT_FALSE(on(target, buffer->getItem(SK_BUFFER)));
  // The beat took the loop item off the role. A second request during the beat is ignored, and the
  // end of the beat item brings the loop back.
  buffer->PlayBeat();
  EXPECT_EQ(buffer->getStatus(), CEffectSkillBuffer::BS_BEAT) << "no beat during the beat";
  ASSERT_GE(framesUntil([&] { return buffer->getStatus() == CEffectSkillBuffer::BS_LOOP; }, kDt),
            0);
  EXPECT_TRUE(on(target, buffer->getItem(SK_BUFFER)));
  EXPECT_TRUE(buffer->PlayEndEffect());
  EXPECT_TRUE(buffer->isEndStatus());
  EXPECT_TRUE(on(target, buffer->getItem(SK_BUFFER_END)));
  // The end item's end makes the role drop the buffer and release it. From here on the pointer may
  // be dead, so only the role's map is read.
  ASSERT_GE(framesUntil([&] { return deaths == 1; }, kDt), 0) << "the role dropped it";
  EXPECT_TRUE(target->_mapBufferEffectID.empty());
}

TEST_F(EffectGroups, BuffersWithoutSomePhases) {
  struct Case {
    const char* label;
    int buffer;
    bool once;
    int afterStart;  // status once the start is through; -1: the buffer ended
  } cases[] = {
      {"a loop only starts in the loop", kLoopOnly, false, CEffectSkillBuffer::BS_LOOP},
      {"a start without a loop ends with the start", kStartOnly, false, -1},
      {"no end row", kNoEnd, false, CEffectSkillBuffer::BS_LOOP},
      {"beats suppressed", kNoEnd, true, CEffectSkillBuffer::BS_LOOP},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    int deaths = 0;
    CEffectSkillBuffer* buffer = file(target, c.buffer);
    buffer->addChild(Probe::create(&deaths));
    buffer->SetEffectOnce(c.once);
    ASSERT_TRUE(buffer->playEffect(target));
    // This looks at the role's map and never at the buffer, because a dropped buffer may already
    // be freed.
    auto dropped = [&] { return !target->_mapBufferEffectID.contains(c.buffer); };
    // A buffer with only a start is gone once that start ends, so its status must not be asked
    // for; the other cases wait for the loop.
    ASSERT_GE(framesUntil(
                  [&] {
                    return c.afterStart < 0 ? dropped()
                                            : buffer->getStatus() == CEffectSkillBuffer::BS_LOOP;
                  },
                  kDt),
              0);
    if (c.afterStart >= 0) {
      buffer->PlayBeat();
      // Only kNoEnd with beats allowed changes to the beat. kLoopOnly has no beat to play, and
      // SetEffectOnce(true) holds the beat back in the last case.
      EXPECT_EQ(buffer->getStatus(), c.buffer == kNoEnd && !c.once ? CEffectSkillBuffer::BS_BEAT
                                                                   : CEffectSkillBuffer::BS_LOOP);
      EXPECT_TRUE(buffer->PlayEndEffect());
      EXPECT_TRUE(dropped()) << "no end row: it ends at once";
    }
    // The release completes within a frame, so one of zero length is run before counting. It must
    // happen inside the loop body, since the probe writes to this pass's local counter.
    frame(0);
    EXPECT_EQ(deaths, 1) << "the role gave its reference up";
  }
}

// The role ends a buffer through its end phase, or drops it at once.
TEST_F(EffectGroups, TheRoleEndsItsBufferThroughTheEndPhaseOrAtOnce) {
  struct Case {
    const char* label;
    int buffer;
    bool clear;
    bool endPhase;  // the end item shows on the role before the buffer goes
  } cases[] = {
      {"the end phase plays", kAllPhases, false, true},
      {"no end row: dropped at once", kNoEnd, false, false},
      {"cleared: dropped at once", kAllPhases, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    int deaths = 0;
    CEffectSkillBuffer* buffer = file(target, c.buffer);
    buffer->addChild(Probe::create(&deaths));
    ASSERT_TRUE(buffer->playEffect(target));
    ASSERT_GE(framesUntil([&] { return buffer->getStatus() == CEffectSkillBuffer::BS_LOOP; }, kDt),
              0);
    // Without the clear flag the role asks for the end phase first and keeps the buffer filed
    // until it is over. With no end row, or with the flag set, the entry is gone when the call
    // returns.
    target->removeBufferID(c.buffer, c.clear);
    const bool filed = target->_mapBufferEffectID.contains(c.buffer);
    EXPECT_EQ(filed, c.endPhase);
    // The buffer is touched only while the role still holds it; in the other two cases the role
    // has already given up its reference.
    if (c.endPhase) {
      EXPECT_TRUE(buffer->isEndStatus());
      EXPECT_TRUE(on(target, buffer->getItem(SK_BUFFER_END)));
      EXPECT_FALSE(on(target, buffer->getItem(SK_BUFFER)));
    }
    ASSERT_GE(framesUntil([&] { return deaths == 1; }, kDt), 0) << "released in the end";
    EXPECT_TRUE(target->_mapBufferEffectID.empty());
  }
}

TEST_F(EffectGroups, ABufferMovesToAnotherRole) {
  Player* other = setUp(roles->newPlayer(), 8, local->getPosition() + engine::Vec2(-300, 0));
  CEffectSkillBuffer* buffer = file(target, kLoopOnly);
  ASSERT_TRUE(buffer->playEffect(target));
  buffer->switchRole(other);
  EXPECT_TRUE(on(other, buffer->getItem(SK_BUFFER)));
  EXPECT_EQ(buffer->getRoleID(), 8u);
  // Changing the parent takes the item off the first role for a moment, and the manager releases
  // items it finds without a parent. After two frames the item must still be registered.
  frames(2, kDt);
  EXPECT_TRUE(effects()->isRegistered(buffer->getItem(SK_BUFFER)->getEffectID()));
  EXPECT_TRUE(buffer->continuePlayEffect(other));
  EXPECT_TRUE(on(other, buffer->getItem(SK_BUFFER)));
}

// The buffer's role left view and its object came back from the pool
// under another id, with a buffer of the same id: ending the first buffer
// finds no role and leaves the new one alone.
TEST_F(EffectGroups, ABufferWhoseRoleWasPooledEndsWithoutTouchingIt) {
  CEffectSkillBuffer* buffer = effects()->createEffectBuffer(kLoopOnly);
  // This buffer is filed with no role, so the test holds the reference and releases it at the end.
  buffer->retain();
  ASSERT_TRUE(buffer->playEffect(target));
  roles->freeRole(7);
  Player* again = setUp(roles->newPlayer(), 9, local->getPosition());
  // The test proves something only if the pool returns the same object: a buffer that remembered
  // its role by pointer would then reach the new role.
  ASSERT_EQ(again, target) << "the pooled object";
  CEffectSkillBuffer* theirs = file(again, kLoopOnly);
  ASSERT_TRUE(theirs->playEffect(again));
  // With no end row this ends at once and would drop map entry kLoopOnly from its role, the very
  // key under which the new role filed its own buffer. The lookup by id 7 finds nobody.
  buffer->PlayEndEffect();
  EXPECT_EQ(again->_mapBufferEffectID.size(), 1u);
  EXPECT_TRUE(on(again, theirs->getItem(SK_BUFFER)));
  EXPECT_TRUE(buffer->isFree());
  buffer->release();
}

}  // namespace
