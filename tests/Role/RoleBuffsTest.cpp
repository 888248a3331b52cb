// What a role shows beyond its body: the effect groups of its buffs over
// the real effect tables, the flags and the tint its buff list chooses
// (rows of the real buff table), the effect items that follow it, the
// head bar's guild label and speech, the charge and push-back moves, the
// drops it holds back, the touch test and the per-frame work.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Act/CActorRole.h"
#include "Base/NeighbourCalls.h"
#include "GameLogic/AutoGameSetMgr.h"
#include "GameLogic/GroundItemManager.h"
#include "GameLogic/MessageDispatcher.h"
#include "GameLogic/NameMgr2.h"
#include "GameLogic/TeamMgr.h"
#include "GameUI/RoleHeadBloodUi.h"
#include "Role/LocalPlayerStates.h"
#include "Role/Monster.h"
#include "Role/RoleStates.h"
#include "Script/CppLua.h"
#include "Social/GuildMgr.h"
#include "ZrExtend/ZrLabel.h"
#include "platform/android/Log.h"
#include "support/EffectTest.h"
#include "support/GroundItems.h"
#include "support/ItemCatalogue.h"

namespace {

using namespace testeffect;

// Twenty frames make one second of game time. The frame counts expected further down (19 to 21 for
// one second, 20 to 24 for four quarter-second moves) rest on this step, so changing it means
// working them out again.
constexpr float kDt = 1.0f / 20;

// Rows of the buff table (tests/Effect/fixtures/Buffer.csv).
enum Row {
  kRed = 1100,   // {255,0,0}, group 1, priority 5
  kBlue = 1101,  // {0,0,255}, group 1, priority 5
  kGrey = 1102,
  kTranslucent = 1103,
  kWhite = 1104,          // {255,255,255}, group 9
  // Its priority 0 is below red's 5, yet it wins over red, which shows that the group is compared
  // before the priority.
  kGreen = 1105,          // group 2, priority 0
  kTwoNumbers = 1106,     // {0,128}
  // Only the low eight bits of each number count: 300 - 256 = 44, -5 + 256 = 251 and 256 - 256 =
  // 0, hence the expected tint {44, 251, 0}.
  kPastAByte = 1107,      // {300,-5,256}
  kLowPriority = 1108,    // {10,20,30}, group 1, priority 4
  kNoNumbers = 1109,      // "red"
  kHidden = 1110,         // bit 0x1
  kNotSelectable = 1111,  // bit 0x8
  kDoubleBody = 1112,     // bit 0x10
  // 0x2, 0x4, 0x20, 0x40, 0x80, 0x100 and 0x200 together; the bits 0x1, 0x8 and 0x10 have rows of
  // their own above.
  kOtherBits = 1113,      // 0x3e6
};

// Gives each test a world with the local player standing in it and one remote player, `target`, on
// whom most checks are made. The buff lists live in TeamMgr and not in the role, so a test first
// changes the list and then calls the role's method that reads it.
class RoleBuffs : public EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    map.buffers = [](int id) { return MapManager::getInstance()->getBufferForDB(id); };
    local = startWorld();
    local->initFsm();
    local->loadAnimate(0);
    local->setAttribute(ERA_HP, 100);
    // Id 7 comes back in several tests: as the key of the speech store, in the script's answer, in
    // the groups' role id and in freeRole.
    target = setUp(roles->newPlayer(), 7, local->getPosition() + engine::Vec2(300, 200));
    // The lambda reads `map` through the fixture, so the tiles can only be built once the world
    // has started and must go before the base class takes it down.
    tiles.emplace([this](const engine::Vec2& p) { return map.getTitleForMap(p); },
                  CCMapPoint(100, 100));
    testitems::offerForPickUp(kLootType);
    frame(0);  // the first update: standing
  }
  // The managers are singletons and outlive the fixture. Whatever a test left in them is taken out
  // here, or the next test would start with old buff lists, ground items or pick-up types.
  void TearDown() override {
    TeamMgr::getInstance()->m_mapTeamBuffData.clear();
    GroundItemManager::getInstance()->destroy();
    AutoGameSetMgr::getInstance()->SetAutoGameFunEvent(EAutoGame_FlashItem, 0);
    testitems::forgetPickUpTypes();
    tiles.reset();
    GuildMgr::getInstance()->_CastleOwnerGuildInfo.dwData[0] = 0xFFFFFFFF;
    EffectTest::TearDown();
  }

  // The role's buff list, as the team manager keeps it: each buff with
  // `left` seconds.
  static void list(const Role* role, const std::vector<int>& ids, int64_t left = 30) {
    // Replaces the whole list and does not tell the role. Called with no ids it still leaves an
    // entry, and an empty list is not the same as none: with an empty list the tint goes back to
    // white, without an entry the role keeps the tint it has.
    std::vector<BufferData>& buffs = TeamMgr::getInstance()->m_mapTeamBuffData[role->_id];
    buffs.clear();
    for (int id : ids) buffs.push_back({id, left, left, 0, nullptr});
  }
  // An item of a type taken up where the local player will stand, and the
  // area pick-up queue emptied: a pick-up of his tile queues it.
  static void lootAt(const engine::Vec2& where) {
    GroundItemManager* grounds = GroundItemManager::getInstance();
    // The loop over the charges calls this once per case with the same serial, so the item of the
    // case before has to go first.
    grounds->releaseItem(kLoot);
    testground::place(kLoot, kLootType, where);
    // Starting from an empty queue, a queued item found later can only come from the move under
    // test.
    grounds->updateLand(CCMapPoint(-1, -1));
  }
  // Tells whether anything is queued, 0 or 1, and not how many items.
  static int pickUps() { return GroundItemManager::getInstance()->landPickQueue().empty() ? 0 : 1; }
  static constexpr int64_t kLoot = 61;
  static constexpr unsigned kLootType = 3002;
  static CActorRole* body(const Role* role) { return role->_pActorBody[Role::RO_Body]; }
  // The group's items on the role's root node.
  static bool onRole(const Role* role, const CEffectSkillBuffer* buffer, int slot) {
    // A slot without an item counts as not on the role, so callers need no null check of their
    // own.
    return buffer->getItem(slot) && buffer->getItem(slot)->getParent() == role->getNode();
  }
  CEffectSkillBuffer* group(int id) const {
    // Looks the id up with find, because operator[] would file a null entry for an unknown id and
    // upset the checks on the map's size.
    auto found = target->_mapBufferEffectID.find(id);
    return found == target->_mapBufferEffectID.end() ? nullptr : found->second;
  }
  // A probe on the group, so that its end shows.
  static void watch(CEffectSkillBuffer* buffer, int* deaths) {
    // The buffer owns the probe as a child, so the probe dies with it and the counter goes up. The
    // counter must outlive the buffer, which is why the tests run a frame for the release before
    // they end.
    buffer->addChild(Probe::create(deaths));
  }

  LocalPlayer* local = nullptr;
  Player* target = nullptr;
  // Optional, so that SetUp can build it after the map and TearDown can drop it ahead of the base
  // class.
  std::optional<testground::GroundTiles> tiles;
};

TEST_F(RoleBuffs, TheTintFollowsTheBuffsColours) {
  struct Case {
    const char* label;
    std::vector<int> buffs;
    engine::Color3B tint;
    bool grey = false;
    bool translucent = false;
    // The winning buff's remaining seconds, 30 from list(). It is 0 where no buff was chosen, as
    // with a text that reads white, since white never wins.
    float time = 30;
  } cases[] = {
      {"a tie goes to the later buff", {kRed, kBlue}, {0, 0, 255}},
      {"the other way round", {kBlue, kRed}, {255, 0, 0}},
      {"a higher group wins whatever its place", {kGreen, kRed}, {0, 255, 0}},
      {"a lower priority loses", {kRed, kLowPriority}, {255, 0, 0}},
      {"grey keeps the tint white", {kGrey}, {255, 255, 255}, true},
      {"translucent", {kRed, kTranslucent}, {255, 255, 255}, false, true},
      {"white never wins", {kRed, kWhite}, {255, 0, 0}},
      {"missing numbers are 255", {kTwoNumbers}, {0, 128, 255}},
      {"each number cut to a byte", {kPastAByte}, {44, 251, 0}},
      {"a text without numbers reads white", {kNoNumbers}, {255, 255, 255}, false, false, 0},
      {"no colour at all", {kAllPhases, kHidden}, {255, 255, 255}, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Both flags start out set, so a case that expects them clear proves that updateRolleColor
    // resets them and does not merely leave them alone.
    target->setRoleGray(true);
    target->setRoleOpacity(true);
    list(target, c.buffs);
    target->updateRolleColor();
    EXPECT_EQ(body(target)->getColor(), c.tint);
    EXPECT_EQ(body(target)->_bGray, c.grey);
    EXPECT_EQ(target->_bRoleOpacity, c.translucent);
    EXPECT_EQ(target->_roleColorTime, c.time);
  }
  // Removes the entry itself, where list() with no ids would leave an empty one and turn the tint
  // white.
  TeamMgr::getInstance()->m_mapTeamBuffData.clear();
  target->setRoleColor(0x102030);
  target->updateRolleColor();
  EXPECT_EQ(body(target)->getColor(), engine::Color3B(0x10, 0x20, 0x30))
      << "a role without a buff list keeps its tint";
}

// The tint lasts while its buff's time runs, then is chosen again.
TEST_F(RoleBuffs, TheTintIsChosenAgainWhenItsTimeRunsOut) {
  // One second left: onLoadEnd chooses red and takes that second as the time the tint lasts.
  list(target, {kRed}, 1);
  target->onLoadEnd();
  EXPECT_EQ(body(target)->getColor(), engine::Color3B(255, 0, 0));
  // The red buff is gone from the list at once, but the role only looks again when the second is
  // over, so the tint stays red until then.
  list(target, {});
  const int n =
      framesUntil([&] { return body(target)->getColor() == engine::Color3B::WHITE; }, kDt);
  // One second at 1/20 s is 20 frames; one frame either way is allowed.
  EXPECT_GE(n, 19);
  EXPECT_LE(n, 21) << "one second of frames";
}

TEST_F(RoleBuffs, BuffBitsSetTheFlags) {
  struct Case {
    std::vector<int> buffs;
    uint32_t bits;
  } cases[] = {
      {{kHidden}, 0x1},
      {{kNotSelectable}, 0x8},
      {{kHidden, kNotSelectable}, 0x9},
      {{kOtherBits}, 0x3e6},
      {{}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bits);
    list(target, c.buffs);
    // No buff in the lists has id 0. The flags come from the whole list, with the bits of its
    // buffs joined (0x1 and 0x8 give 0x9), and not from the id passed in.
    target->onBufferEnter(0);
    // Visibility is settled in the per-frame work, so a frame has to run before the node is asked.
    frame(kDt);
    EXPECT_EQ(target->_uRoleBuffer1, c.bits);
    EXPECT_EQ(target->getNode()->isVisible(), (c.bits & 0x1) == 0) << "the view test";
    EXPECT_EQ(target->CanSelect(), (c.bits & 0x8) == 0);
    // Either of the two lowest bits is enough: the hidden row sets 0x1 and the row of other bits
    // sets 0x2.
    EXPECT_EQ(target->isHideAddBlood(), (c.bits & 0x3) != 0);
    EXPECT_EQ(target->_bHideName, (c.bits & 0x4) != 0);
    EXPECT_EQ(target->isBorn(), (c.bits & 0x20) != 0);
    EXPECT_EQ(target->isStoneLive(), (c.bits & 0x40) != 0);
    EXPECT_EQ(target->_bWalkOnly, (c.bits & 0x80) != 0);
    EXPECT_EQ(target->isRunCrossPlayer(), (c.bits & 0x100) != 0);
    EXPECT_EQ(target->isRunCrossMonster(), (c.bits & 0x200) != 0);
  }
  TeamMgr::getInstance()->m_mapTeamBuffData.clear();
  target->onBufferExit(0);
  EXPECT_EQ(target->_uRoleBuffer1, 0u) << "no list: everything clear";
}

TEST_F(RoleBuffs, TheSecondLifeBitSwitchesTheDoubleBody) {
  list(target, {kDoubleBody});
  target->onBufferEnter(kDoubleBody);
  EXPECT_TRUE(target->_bSecondLife);
  EXPECT_TRUE(body(target)->isDoubleBody());
  // The list is changed before onBufferExit, which reads it again. It still holds a buff here,
  // only none with the second-life bit, and that alone switches the double body off.
  list(target, {kRed});
  target->onBufferExit(kDoubleBody);
  EXPECT_FALSE(target->_bSecondLife);
  EXPECT_FALSE(body(target)->isDoubleBody());
}

TEST_F(RoleBuffs, AGroupIsFiledOnceAndReplayedOnlyWhenAskedOnce) {
  target->addBufferID(kAllPhases, false);
  CEffectSkillBuffer* buffer = group(kAllPhases);
  ASSERT_NE(buffer, nullptr);
  EXPECT_EQ(buffer->getParent(), target->getNode());
  EXPECT_EQ(buffer->getLocalZOrder(), 11);
  // The frame lets the temporary reference from the creation go; after it only the role's map and
  // the parent node hold the group.
  frame(0);
  EXPECT_EQ(buffer->getReferenceCount(), 2u) << "the role's and the root node's";
  ASSERT_GE(framesUntil([&] { return buffer->getStatus() == CEffectSkillBuffer::BS_LOOP; }, kDt),
            0);
  target->addBufferID(kAllPhases, false);
  EXPECT_EQ(group(kAllPhases), buffer);
  EXPECT_EQ(buffer->getStatus(), CEffectSkillBuffer::BS_LOOP) << "left playing";
  EXPECT_EQ(buffer->getReferenceCount(), 2u);
  // With the second argument true, a group already filed is started again in place: same object,
  // back from its loop to its start phase.
  target->addBufferID(kAllPhases, true);
  EXPECT_EQ(group(kAllPhases), buffer);
  EXPECT_EQ(buffer->getStatus(), CEffectSkillBuffer::BS_START) << "played again";
  EXPECT_TRUE(onRole(target, buffer, SK_BUFFER_START));

  // Neither id adds an entry, so the size stays 1 with kAllPhases alone.
  target->addBufferID(kEndAndBeat, false);
  target->addBufferID(4242, false);
  EXPECT_EQ(target->_mapBufferEffectID.size(), 1u) << "groups without items are not filed";
}

// Sets three endings side by side: kAllPhases is removed through its end phase, kLoopOnly is
// removed at once, and kNoEnd, added to play once, is never removed by hand.
TEST_F(RoleBuffs, GroupsEndThroughTheirEndPhaseOrAtOnce) {
  int ended = 0;
  int cleared = 0;
  int once = 0;
  target->addBufferID(kAllPhases, false);
  target->addBufferID(kLoopOnly, false);
  target->addBufferID(kNoEnd, true);
  watch(group(kAllPhases), &ended);
  watch(group(kLoopOnly), &cleared);
  watch(group(kNoEnd), &once);
  CEffectSkillBuffer* all = group(kAllPhases);
  // The removal should meet the group in its loop, and the wait also gives the played-once group
  // time to run.
  ASSERT_GE(framesUntil([&] { return all->getStatus() == CEffectSkillBuffer::BS_LOOP; }, kDt), 0);

  target->removeBufferID(kAllPhases, false);
  EXPECT_TRUE(all->isEndStatus());
  EXPECT_TRUE(onRole(target, all, SK_BUFFER_END));
  target->removeBufferID(kLoopOnly, true);
  EXPECT_EQ(group(kLoopOnly), nullptr) << "cleared at once";
  // Removing the group takes it out of the map; the object itself is gone after the next frame.
  frame(0);
  EXPECT_EQ(cleared, 1);
  // No game time has passed since kAllPhases entered its end phase, so being in that phase is
  // enough for updateBuffer to drop the group; its end effect need not have run out.
  target->updateBuffer();
  EXPECT_TRUE(target->_mapBufferEffectID.empty()) << "the ended and the played-once groups";
  frame(0);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(once, 1);
}

TEST_F(RoleBuffs, UpdateResumesTheGroupsThatPlayOn) {
  target->addBufferID(kAllPhases, false);
  CEffectSkillBuffer* buffer = group(kAllPhases);
  // The group was only just added and no frame has run, so updateBuffer moves it from its start
  // straight to its loop.
  target->updateBuffer();
  EXPECT_EQ(buffer->getStatus(), CEffectSkillBuffer::BS_LOOP);
  EXPECT_TRUE(onRole(target, buffer, SK_BUFFER));
  target->onAttackedPlay();
  EXPECT_EQ(buffer->getStatus(), CEffectSkillBuffer::BS_BEAT);
}

TEST_F(RoleBuffs, AShieldResumesOrStartsInItsLoop) {
  // No group is filed yet, so one is made, and it begins in the loop without passing through its
  // start phase.
  target->continueMagicShield(kAllPhases);
  CEffectSkillBuffer* shield = group(kAllPhases);
  ASSERT_NE(shield, nullptr);
  EXPECT_EQ(shield->getStatus(), CEffectSkillBuffer::BS_LOOP);
  EXPECT_EQ(shield->getParent(), target->getNode());
  EXPECT_FALSE(shield->getEffectOnce());
  // Takes the shield out of its loop, so that the second call has something to resume. It must
  // find the same object and must not make a second one.
  shield->PlayBeat();
  target->continueMagicShield(kAllPhases);
  EXPECT_EQ(group(kAllPhases), shield);
  EXPECT_EQ(shield->getStatus(), CEffectSkillBuffer::BS_LOOP);
  target->continueMagicShield(kEndAndBeat);
  EXPECT_EQ(target->_mapBufferEffectID.size(), 1u);
}

TEST_F(RoleBuffs, AnotherRoleTakesTheGroupsOver) {
  Player* other = setUp(roles->newPlayer(), 8, local->getPosition() + engine::Vec2(-300, 0));
  int replaced = 0;
  int moved = 0;
  target->addBufferID(kLoopOnly, false);
  target->addBufferID(kAllPhases, false);
  // Both roles now hold a kLoopOnly group, so the takeover has to settle a clash of ids.
  other->addBufferID(kLoopOnly, false);
  watch(group(kLoopOnly), &replaced);
  // operator[] is fine here, as the line above but one has just filed this id.
  CEffectSkillBuffer* theirs = other->_mapBufferEffectID[kLoopOnly];
  watch(theirs, &moved);
  target->switchBuffer(other);
  frame(0);
  EXPECT_TRUE(other->_mapBufferEffectID.empty());
  EXPECT_EQ(group(kLoopOnly), theirs);
  EXPECT_EQ(replaced, 1) << "the group it replaced was given up";
  EXPECT_EQ(theirs->getParent(), target->getNode());
  EXPECT_EQ(theirs->getLocalZOrder(), 11);
  // The group carries its role's id, which must change from 8 to 7 with the move.
  EXPECT_EQ(theirs->getRoleID(), 7u);
  EXPECT_TRUE(onRole(target, theirs, SK_BUFFER));
  // The same two holders as for a group the role added itself: the takeover neither keeps an extra
  // reference nor loses one.
  EXPECT_EQ(theirs->getReferenceCount(), 2u);
  // After this `target` is back in the pool, so the test only reads its counter from here on.
  roles->freeRole(7);
  frame(0);
  EXPECT_EQ(moved, 1) << "the pool's reset gave every group up";
}

// Every way the items leave the map gives up the reference each entry held;
// without it LeakSanitizer reports the items at the end of the run.
TEST_F(RoleBuffs, ItemsGoWithTheirReferences) {
  struct Case {
    const char* label;
    void (*drop)(Role*);
  } cases[] = {
      {"all removed", [](Role* role) { role->removeAllEffect(); }},
      {"the role died",
       [](Role* role) {
         role->setAttribute(ERA_DEAD, 1);
         role->updateEffectPos();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    int deaths = 0;
    std::vector<CEffectItem*> items;
    for (const char* group : {"fire", "touch"}) {
      CEffectItem* item = CEffectItem::create(effects()->getSkillEffectItem(group, SK_START));
      ASSERT_NE(item, nullptr);
      item->addChild(Probe::create(&deaths));
      // The items hang on the map's layer and not on the role, so letting go of them in the role's
      // map leaves them their parent's reference until the loop below takes them off.
      map.worldLayer()->addChild(item);
      target->addEffect(item);
      items.push_back(item);
    }
    frame(0);
    c.drop(target);
    EXPECT_TRUE(target->_mapEffectRole.empty());
    for (CEffectItem* item : items) item->removeFromParent();
    frame(0);
    // Both probes die only if the role gave up its reference to each item; one still held would
    // keep its item alive and the count below 2.
    EXPECT_EQ(deaths, 2);
    // The next case uses the same role and needs it alive.
    target->setAttribute(ERA_DEAD, 0);
  }
}

TEST_F(RoleBuffs, ALivingRoleGivesUpTheItemsThatLeftTheirParent) {
  CEffectItem* kept = item("fire", SK_START);
  CEffectItem* free = item("touch", SK_START);
  map.worldLayer()->addChild(kept);
  frame(0);
  // The counts are compared with their values before addEffect, so the test does not depend on how
  // many references the helper and the layer hold.
  const unsigned keptBefore = kept->getReferenceCount();
  const unsigned freeBefore = free->getReferenceCount();
  target->addEffect(kept);
  target->addEffect(free);
  // An ordinary frame does the sweep: `free` has no parent and is dropped, `kept` hangs on the
  // layer and stays.
  frame(kDt);
  EXPECT_EQ(target->_mapEffectRole.size(), 1u);
  EXPECT_EQ(free->getReferenceCount(), freeBefore) << "given up";
  EXPECT_EQ(kept->getReferenceCount(), keptBefore + 1);
  kept->removeFromParent();
}

TEST_F(RoleBuffs, TheGuildLabel) {
  RoleHeadBloodUi* bar = target->getHeadBloodUi();
  bar->setGuildName("old");
  bar->setGuildPosName("elder");
  clearNeighbourCalls();
  std::string unknown;
  // Checks the premise that guild 555 has no known name, without which the next check would mean
  // nothing.
  EXPECT_FALSE(NameMgr2::getInstance()->queryGuildName(555, unknown));
  target->setGuild(555);
  EXPECT_EQ(target->_guildID, 555u);
  EXPECT_EQ(bar->getGuildName(), "old") << "a name not known yet changes nothing";
  // This id stands for no guild: unlike an unknown guild, it empties both the name and the
  // position at once.
  target->setGuild(0xFFFFFFFF);
  EXPECT_EQ(target->_guildID, 0xFFFFFFFFu);
  EXPECT_EQ(bar->getGuildName(), "");
  EXPECT_EQ(bar->getGuildPosName(), "");
}

TEST_F(RoleBuffs, LabelsReachTheHeadBar) {
  RoleHeadBloodUi* bar = target->getHeadBloodUi();
  target->setName("Ann");
  target->setLabelName(2, "second");
  target->setGuildPosName("chief");
  // Red is the high byte: 0x01, 0x02, 0x03 read as {1, 2, 3}.
  target->setNameColor(0x010203);
  target->setNameOpacity(100);
  ASSERT_NE(bar->getLabel(2), nullptr);
  EXPECT_EQ(bar->getLabel(2)->getString(), "second");
  EXPECT_EQ(bar->getGuildPosName(), "chief");
  EXPECT_EQ(bar->getNameColor(), engine::Color3B(1, 2, 3));
  target->clearLabelName();
  EXPECT_EQ(bar->getLabel(2), nullptr);
  target->ShowTalkPaoPao("hello");
  ASSERT_NE(bar->getTalkInfo(), nullptr);
}

TEST_F(RoleBuffs, SpeechKeptOutOfViewShowsOnceAsABubble) {
  RoleHeadBloodUi* bar = target->getHeadBloodUi();
  // Puts the speech straight into the role manager's store under the target's id, as if it had
  // been said while the role was out of view.
  RoleManagerTestAccess::sayStore(roles)[7] = "hi there";
  target->reloadSayReocod();
  EXPECT_FALSE(bar->getSayNode()->getChildren().empty()) << "no script showed it";
  EXPECT_FALSE(RoleManagerTestAccess::sayStore(roles).contains(7));
  // Empties the bubble first, so that a second showing of the stored text could not be mistaken
  // for the first.
  bar->addSay("");
  target->reloadSayReocod();
  EXPECT_TRUE(bar->getSayNode()->getChildren().empty()) << "taken once";
}

// The script shows the speech itself when its function answers 1.
TEST_F(RoleBuffs, TheScriptMayShowTheSpeechItself) {
  // The global `said` keeps the arguments, so the test can see which role id and text reached the
  // script.
  run("function OnSay(node, id, text) said = id .. ':' .. text return 1 end");
  CppLua::getInstance()->RegisterLua("MSG_LUA_ROLESAY", "OnSay");
  RoleHeadBloodUi* bar = target->getHeadBloodUi();
  target->addSay("hello");
  EXPECT_EQ(eval("said"), "7:hello");
  EXPECT_TRUE(bar->getSayNode()->getChildren().empty());
  // The registration sits in a shared singleton; left in place it would answer for the speech of
  // later tests.
  CppLua::getInstance()->DeleteLua("MSG_LUA_ROLESAY");
}

// Charges and push-backs take 0.25 s per point and end in the stand state
// of the role's kind; a pushed local player then picks up what lies there.
TEST_F(RoleBuffs, ChargesOfThreeQueuedPointsMakeFourMovesAndEndStanding) {
  struct Case {
    const char* label;
    bool localPlayer;
    eMessage message;
    State<Role>* stand;
    bool pickUp;
  } cases[] = {
      {"a remote charge", false, M_ASSAULT, RoleStateStand::getInstance(), false},
      {"the local player's charge", true, M_ASSAULT, LocalPlayerStateStand::getInstance(), false},
      {"a remote push-back", false, M_REPEL, RoleStateStand::getInstance(), false},
      {"the local player pushed back", true, M_REPEL, LocalPlayerStateStand::getInstance(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Role* role = c.localPlayer ? static_cast<Role*>(local) : target;
    clearNeighbourCalls();
    std::vector<engine::Vec2> points;
    // Four points 48 apart in a row: the first starts the move and the other three wait in the
    // queue while it runs.
    for (int i = 1; i <= 4; ++i) points.push_back(role->getPosition() + engine::Vec2(48.f * i, 0));
    // For a remote role the item lies under the local player instead, so a pick-up wrongly made
    // for another role's push-back would show.
    lootAt(c.localPlayer ? points.back() : local->getPosition());
    for (engine::Vec2& to : points)
      MessageDispatcher::Instance()->DispatchMsg(-1, nullptr, role, c.message, &to);
    // The first destination is already set by the dispatch; the others are noted as they change,
    // so a skipped, repeated or swapped point would show in the comparison.
    std::vector<engine::Vec2> moves{role->getMoveDst()};
    const int n = framesUntil(
        [&] {
          if (moves.back() != role->getMoveDst()) moves.push_back(role->getMoveDst());
          return role->getStateMachine()->CurrentState() == c.stand;
        },
        kDt);
    // Four moves of 0.25 s are one second, or 20 frames; the upper bound leaves up to four more,
    // one for each move.
    EXPECT_GE(n, 20);
    EXPECT_LE(n, 24) << "four moves of 0.25 s";
    EXPECT_EQ(moves, points);
    EXPECT_EQ(role->getPosition(), points.back());
    EXPECT_TRUE(role->_vecCollidePoint.empty() && role->_vecBeCollidePoint.empty());
    EXPECT_EQ(role->m_pEffectCollide, nullptr);
    EXPECT_EQ(pickUps(), c.pickUp ? 1 : 0);
  }
}

TEST_F(RoleBuffs, APushBackThatKillsPicksNothingUp) {
  // The item lies just where the push ends, as in the case that does pick up, so only this flag
  // makes the difference.
  local->setDeadByCollide(true);
  engine::Vec2 to = local->getPosition() + engine::Vec2(48, 0);
  lootAt(to);
  clearNeighbourCalls();
  MessageDispatcher::Instance()->DispatchMsg(-1, nullptr, local, M_REPEL, &to);
  ASSERT_GE(framesUntil([&] { return !local->isMoving(); }, kDt), 0);
  EXPECT_EQ(pickUps(), 0);
  local->setDeadByCollide(false);
}

// The pool has an object for every drop.
TEST_F(RoleBuffs, HeldDropsArePlacedWhenTheRoleShowsItsDeath) {
  GroundItemManager* grounds = GroundItemManager::getInstance();
  AutoGameSetMgr::getInstance()->SetAutoGameFunEvent(EAutoGame_FlashItem, 1);
  NET_SIS_synchronize_item drop{};
  drop.n64_serial = 41;
  // The local player's id, which is why both drops count among his items further down.
  drop.dwOwnerID = 1;
  drop.dwTeamID = 9;
  drop.dw_data_id = 3001;
  drop.n_num = 5;
  // The first and third numbers become the map position (480, 320); the middle one has no part in
  // it.
  drop.vPos[0] = 480;
  drop.vPos[1] = 7;
  drop.vPos[2] = 320;
  drop.byQuality = 3;
  drop.bCreate = 1;
  target->addGroundItem(drop);
  // The same struct is changed and handed over again. Both serials are looked up later, so the
  // role has to keep each drop by value.
  drop.n64_serial = 42;
  drop.bCreate = 0;
  target->addGroundItem(drop);
  EXPECT_TRUE(grounds->usedItems().empty()) << "held back";
  android::LogCapture log;
  target->doGroundItem();
  EXPECT_EQ(log.count("doGroundItem"), 0u);
  ASSERT_EQ(grounds->usedItems().size(), 2u);
  const GroundItem* placed = grounds->searchItem(41);
  EXPECT_EQ(grounds->getMyItems(), grounds->usedItems()) << "the local player's, id 1";
  EXPECT_TRUE(placed->_addRecord && placed->_pParent) << "on the map, in its tile's box";
  EXPECT_EQ(placed->iconHolder()->getNumberOfRunningActions(), 1u) << "a fresh drop jumps";
  EXPECT_EQ(grounds->searchItem(42)->iconHolder()->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(placed->getPosition(), engine::Vec2(480, 320));
  EXPECT_EQ(placed->_typeId, 3001u);
  EXPECT_EQ(placed->_num, 5);
  EXPECT_EQ(placed->_byQuality, 3);
  EXPECT_EQ(placed->_ownerId, 1u);
  EXPECT_EQ(placed->_teamId, 9u);
  // The first call emptied the held list, so a second one has nothing to place.
  target->doGroundItem();
  EXPECT_EQ(grounds->usedItems().size(), 2u) << "each drop placed once";
  // Both drops have the same position and so share one tile's box.
  EXPECT_EQ(placed->_pParent->size(), 2u);
}

// A body whose pixels are all solid, so the pixel test shows where the
// point arrived.
class SolidActor : public CActorRole {
 public:
  static SolidActor* create() { return engine::create<SolidActor>(); }
  bool isTouchTest(const engine::Vec2& point) override {
    asked.push_back(point);
    return true;
  }
  // The points as the pixel test received them, one entry per call, so a test can check both how
  // often it was asked and in which coordinates.
  std::vector<engine::Vec2> asked;
};

TEST_F(RoleBuffs, TheTouchTest) {
  const engine::Vec2 foot = target->getPosition();
  engine::Rect bounds[8];
  // One rectangle for all eight facings, so the direction the role looks in does not matter.
  // Measured from the foot it spans -30 to 30 across and 40 to 120 up: (-29, 110) is inside, (31,
  // 60) is one too far right and (0, 121) one too high.
  for (engine::Rect& r : bounds) r = engine::Rect(-30, 40, 60, 80);
  struct Case {
    const char* label;
    engine::Vec2 offset;
    bool touched;
  } cases[] = {
      {"the foot", {0, 0}, true},           {"half a tile above it", {0, 16}, true},
      {"the tile's edges", {24, 48}, true}, {"half a tile below", {-24, -16}, true},
      {"below that", {0, -17}, false},      {"in the rectangle", {-29, 110}, true},
      {"right of it", {31, 60}, false},     {"above it", {0, 121}, false},
  };
  target->setRoleBound(bounds);
  // The qualified call asks for Role's own test, whatever a derived class may put in its place.
  for (const Case& c : cases)
    EXPECT_EQ(target->Role::isTouched(foot + c.offset), c.touched) << c.label;

  target->setVisiable(false);
  EXPECT_FALSE(target->Role::isTouched(foot)) << "hidden";
  target->setVisiable(true);

  // Without a rectangle the body's pixels decide for points off the tile. The point 60 above the
  // foot is past the tile's upper edge at 48, so the tile cannot answer for it.
  target->resetRoleBound();
  EXPECT_FALSE(target->Role::isTouched(foot + engine::Vec2(0, 60)))
      << "the stand-in body has no pixels";
  SolidActor* solid = SolidActor::create();
  // The old body leaves its parent and the pointer is replaced before anything else uses the role,
  // so it never works with a body that is gone.
  target->_pActorBody[Role::RO_Body]->removeFromParent();
  target->_pSpriteBody[Role::RO_Body]->addChild(solid);
  target->_pActorBody[Role::RO_Body] = solid;
  EXPECT_TRUE(target->Role::isTouched(foot + engine::Vec2(0, 60)));
  ASSERT_EQ(solid->asked.size(), 1u);
  // The pixel test must be given the point in the body's own coordinates, not in the map's.
  EXPECT_EQ(solid->asked[0], solid->convertToNodeSpace(foot + engine::Vec2(0, 60)));
}

TEST_F(RoleBuffs, TheMouseLayerFollowsTheFacingsRectangle) {
  engine::Rect bounds[8];
  // Each facing gets a different rectangle, for example (-30, 0, 20, 43) for facing 3, so a match
  // shows that the right one was taken.
  for (int i = 0; i < 8; ++i) bounds[i] = engine::Rect(-10.f * i, 0, 20, 40.f + i);
  target->setRoleBound(bounds);
  auto* layer = engine::LayerColor::create();
  target->getNode()->addChild(layer);
  target->_pMouseLayer = layer;
  frame(kDt);
  const auto dir = static_cast<int>(target->getRoleDir());
  EXPECT_EQ(layer->getPosition(), bounds[dir].origin);
  EXPECT_EQ(layer->getContentSize(), bounds[dir].size);
}

TEST_F(RoleBuffs, HeadBarsShowWithTheirRole) {
  Monster* monster = setUp(roles->newMonster(), 1000000100, target->getPosition());
  struct Case {
    const char* label;
    Role* role;
    bool dead;
    // Goes into _nKindMod; the value 8 is bit 3, which hides the bar of a living monster.
    int kind;
    bool shown;
  } cases[] = {
      {"a player", target, false, 0, true},     {"a dead player", target, true, 0, true},
      {"a monster", monster, false, 0, true},   {"a dead monster", monster, true, 0, false},
      {"kind bit 3", monster, false, 8, false},
  };
  for (const Case& c : cases) {
    c.role->setAttribute(ERA_DEAD, c.dead ? 1 : 0);
    c.role->_nKindMod = c.kind;
    // The node is shown by hand and checked again after the frame, so a hidden bar is the bar's
    // own doing and not that of a hidden role.
    c.role->getNode()->setVisible(true);
    frame(kDt);
    EXPECT_TRUE(c.role->getNode()->isVisible());
    EXPECT_EQ(c.role->getHeadBloodUi()->isVisible(), c.shown) << c.label;
    // The bar sits 9 below the top of the role's bounding box, measured from the role's position,
    // and is placed there even while it is hidden.
    const engine::Vec2 at = c.role->getPosition();
    EXPECT_EQ(c.role->getHeadBloodUi()->getPosition(),
              engine::Vec2(at.x, at.y + c.role->_boundBox.getMaxY() - 9));
  }
}

TEST_F(RoleBuffs, TheRemainsShowWhereTheRoleLies) {
  // With no picture name set the call does nothing, so the single entry counted below comes from
  // the second call.
  target->doSkeleton();
  EXPECT_TRUE(map.skeletons.empty()) << "no remains picture";
  target->_strSkeleton = "bones";
  target->doSkeleton();
  ASSERT_EQ(map.skeletons.size(), 1u);
  EXPECT_EQ(map.skeletons[0].first, target->getPosition());
  EXPECT_EQ(map.skeletons[0].second, "bones");
}

}  // namespace
