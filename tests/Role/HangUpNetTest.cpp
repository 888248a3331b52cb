// The automatic battle over frames of the local player's run step, with
// the neighbours scripted: the protective casts and their switches, the
// pause on the client clock, the held target and when it is attacked, the
// loot step over a scripted pick list, the heals, and the player's death.
// The skills are learned from rows the test enters, taught by the test
// server; the casts are the effects that reach the effect groups.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Base/NeighbourCalls.h"
#include "GameLogic/AutoGameSetMgr.h"
#include "GameLogic/GroundItem.h"
#include "GameLogic/GroundItemManager.h"
#include "GameLogic/PackageManager.h"
#include "GameLogic/SkillManager.h"
#include "Role/LocalPlayerStates.h"
#include "Role/Monster.h"
#include "platform/android/Log.h"
#include "support/ItemCatalogue.h"
#include "support/PlayerTest.h"
#include "support/TaughtSkills.h"

namespace {

// These settings live in a singleton and outlast a test, so reset() puts each of them back to 0. A
// test that turns on another switch needs it added here, or the value leaks into the tests after
// it.
constexpr EAutoGameFnc kSwitches[] = {EAutoGame_AutoSkill_GuardianShield,
                                      EAutoGame_AutoSkill_HuDun,
                                      EAutoGame_AutoSkill_SpectralArmor,
                                      EAutoGame_AutoSkill_HolyArmor,
                                      EAutoGame_ZhiLiao_Percent,
                                      EAutoGame_ZhiLiao_BattlePet_Percent,
                                      EAutoGame_AutokillData};

// The grid with free tiles round the player, as the map answers.
class RoomyGrid : public testplayer::GridMap {
 public:
  using GridMap::GridMap;
  // The tile is both input and result. Neighbours are tried in direction order from OD_UP and the
  // first free one replaces it; when none is free it keeps its value and the answer is false.
  bool getRoundFree(CCMapPoint& tile) const override {
    for (int dir = OD_UP; dir < OD_Num; ++dir) {
      const CCMapPoint next = Role::MapForDir(tile, dir);
      if (!isBlock(next._X, next._Y, false)) {
        tile = next;
        return true;
      }
    }
    return false;
  }
};

// Each test puts its own monsters, items, skills and settings in place, then runs the player's
// step through frame() or calls ToHangUp and the single steps directly. Results are read from the
// player's fields, the selected role, the recorded effects and the sent messages.
class HangUpNetTest : public testplayer::PlayerTest {
 protected:
  // The order matters: reset() forgets the skill book and takes the bag's slots away, so
  // enterBook() and bag() have to follow it.
  void SetUp() override {
    PlayerTest::SetUp();
    setPlayerMap(&roomy);
    reset();
    world.clock = 10000;
    local->setAttribute(ERA_ROLETYPE, 1);  // a warrior unless a test says
    testskills::enterBook();
    bag(0, 100);  // room to pick up unless a test says
  }
  // The lists and the skill manager are emptied while the player and the map from the base class
  // still exist.
  void TearDown() override {
    reset();
    skills()->destroy();
    PlayerTest::TearDown();
  }
  // Clears what the singletons keep between tests or between the cases of one test. The bag is
  // left with no slot, so a case that should pick something up must call bag() again. The player's
  // class, aims and act are not touched here.
  void reset() {
    testskills::forgetBook();
    effects.plays.clear();
    for (EAutoGameFnc fn : kSwitches) AutoGameSetMgr::getInstance()->SetAutoGameFunEvent(fn, 0);
    testitems::forgetPickUpTypes();
    GroundItemManager* g = GroundItemManager::getInstance();
    // Both lists hold bare pointers to items the fixture owns, so they must be empty before
    // m_items is destroyed.
    g->m_pickItems.clear();
    g->m_myItems.clear();
    g->m_nearestPick = 0;
    g->m_pickRefreshes = 0;
    PackageManager::getInstance()->_pocket.clear();
    PackageManager::getInstance()->_conSize[EICT_Bag] = 0;
  }
  static SkillManager* skills() { return SkillManager::getInstance(); }
  // A bag of one slot, taken when `blank` is -1, and the weight the local
  // player may still carry.
  void bag(int blank, int weight) {
    PackageManager* items = PackageManager::getInstance();
    items->_pocket.clear();
    items->_conSize[EICT_Bag] = 1;
    // Just the sign of blank counts: -1 puts one stone in the single slot, while 0 leaves it free.
    if (blank < 0) {
      tagStallGoodsInfo stone{.n64_Serial = 77, .typeID = 901};
      stone.iContainerType = EICT_Bag;
      items->addNewItem(stone);
    }
    // The carried total is set to 0, so the limit in ERA_Loading is also the weight that is left.
    if (local) {
      local->setAttribute(ERA_Loading, weight);
      local->setAttribute(ERA_Bag_Total, 0);
    }
  }
  static void setting(EAutoGameFnc fn, int value) {
    AutoGameSetMgr::getInstance()->SetAutoGameFunEvent(fn, value);
  }
  // A skill of the type, cast by hand (no toggle); `cdMs` its cooldown.
  void learn(int type, int level = 1, int cdMs = 0) {
    // The row's id is the type times 100 plus the level: type 30012 at level 1 becomes skill
    // 3001201, the number the tests expect in the casts.
    ASSERT_TRUE(
        testskills::teach(link, testskills::ready(testskills::row(type * 100 + level), 0, cdMs)));
  }
  const std::vector<testskills::Play>& casts() const { return effects.plays; }
  // The monster starts with 100 HP and no maximum set here, so a test about percentages has to set
  // both values itself.
  Monster* monster(uint32_t id, const CCMapPoint& where) {
    Monster* m = setUp(roles->newMonster(), id, at(where._X, where._Y));
    m->setAttribute(ERA_HP, 100);
    return m;
  }
  // Holds the monster as the battle's target, as the search leaves it.
  void hold(const Monster& m) {
    // The aim keeps the place next to the id, so the battle can go on towards a target that is no
    // longer in view. _ptSearchAim has to hold the same point.
    local->_AimSearchInfo = {};
    local->_AimSearchInfo.ulID = m._id;
    local->_AimSearchInfo.x = m.getPosition().x;
    local->_AimSearchInfo.y = m.getPosition().y;
    local->_ptSearchAim = m.getPosition();
  }
  // Puts the item on the ground and in both lists: m_pickItems, the ones marked for pick-up, and
  // m_myItems, the player's own. Tests empty one list and leave the other to tell the two
  // conditions apart. A serial used twice would replace the first entry in the map but stand twice
  // in the own list.
  GroundItem* listed(int64_t serial, unsigned typeId, const CCMapPoint& where) {
    auto item = std::make_unique<GroundItem>();
    item->_nSerialID = serial;
    item->init(typeId);
    item->addToMap(at(where._X, where._Y), false);
    GroundItem* raw = item.get();
    m_items.push_back(std::move(item));
    GroundItemManager::getInstance()->m_pickItems[serial] = raw;
    GroundItemManager::getInstance()->m_myItems.push_back(raw);
    return raw;
  }
  int refreshes() const { return GroundItemManager::getInstance()->m_pickRefreshes; }

  RoomyGrid roomy{map};
  // Owns the items for the whole test. The vector may grow, since moving a unique_ptr leaves the
  // item at its address and the bare pointers in the lists stay valid.
  std::vector<std::unique_ptr<GroundItem>> m_items;
  testskills::EffectPlays effects;
};

TEST_F(HangUpNetTest, WithHangUpOffOnlyTheBodyShieldRunsAndOnlyOutsideAStall) {
  // Shield, held target and wanted item are all ready, and setHangUp is not called. So a selected
  // role or a held item further down could only come from battle steps that ran without being
  // switched on.
  setting(EAutoGame_AutoSkill_GuardianShield, 1);
  learn(30012);
  Monster* m = monster(2000000001, {12, 10});
  hold(*m);
  listed(5, 900, {11, 10});
  testitems::offerForPickUp(900);
  local->setAttribute(ERA_Stall, 1);
  frame(0.1f);
  EXPECT_TRUE(casts().empty()) << "not in a stall";
  local->setAttribute(ERA_Stall, 0);
  frame(0.1f);
  ASSERT_EQ(casts().size(), 1u);
  EXPECT_EQ(casts()[0].skillId, 3001201);
  EXPECT_EQ(casts()[0].casterId, kId);
  EXPECT_EQ(casts()[0].targetId, kId);
  EXPECT_EQ(casts()[0].to, at(10, 10)) << "on the player";
  EXPECT_TRUE(skills()->IsSkillInCD(3001201)) << "used as a skill by hand";
  const auto sentNames = names();
  EXPECT_EQ(std::count(sentNames.begin(), sentNames.end(), "NET_SIC_skill"), 1);
  EXPECT_EQ(roles->getSelectedRole(), 0u) << "no battle";
  EXPECT_EQ(local->_AimPickInfo.ulID, 0u) << "no loot";
  EXPECT_FALSE(local->_attackState);
  // The running buff carries the skill's id, 3001201, which lies in the hundred of type 30012.
  local->addBufferId(3001201);
  frame(0.1f);
  EXPECT_EQ(casts().size(), 1u) << "kept up, not cast again";
}

TEST_F(HangUpNetTest, AShieldTypesBuffIsItsWholeHundred) {
  setting(EAutoGame_AutoSkill_GuardianShield, 1);
  learn(30012);
  struct Case {
    int buff;
    bool casts;
  };
  // The type is the buff id divided by 100 without the rest: 3001200 and 3001299 give 30012,
  // 3001300 gives 30013 and 3001199 gives 30011. The bare type 30012 gives 300, so it does not
  // count as its own buff.
  for (const Case c : {Case{3001200, false}, Case{3001299, false}, Case{3001300, true},
                       Case{3001199, true}, Case{30012, true}}) {
    // The whole list is replaced, so no buff from the case before takes part.
    local->_buffersId = {c.buff};
    EXPECT_EQ(local->DoHangUpGuardianShield(), c.casts) << c.buff;
    EXPECT_EQ(local->hasTypeBuff(30012), !c.casts) << c.buff;
  }
}

// Each protective step of the battle: its class, switch and skill, where
// it is cast, and whether it holds the battle.
TEST_F(HangUpNetTest, EachProtectiveStepCastsOnItsSwitchWhereItShould) {
  struct Case {
    const char* what;
    int roleClass;
    EAutoGameFnc setting;  // a value for it, or a slot's skill type
    int value;
    int type;
    float lift;
    bool pause;
    eRoleAct act;
  };
  // lift is how far above the player's point the effect is placed, and pause tells whether the
  // cast holds the battle. For the summon the setting's value is the skill type itself, 10303,
  // where the shields just take 1 for on.
  const Case cases[] = {
      {"body shield, any class", 1, EAutoGame_AutoSkill_GuardianShield, 1, 30012, 0, false,
       RA_ATTACK},
      {"magic shield", 2, EAutoGame_AutoSkill_HuDun, 1, 10203, 0, false, RA_ATTACK},
      {"ghost shield", 3, EAutoGame_AutoSkill_SpectralArmor, 1, 10304, 60, true, RA_ATTACK},
      {"holy battlegear", 3, EAutoGame_AutoSkill_HolyArmor, 1, 10312, 60, true, RA_ATTACK},
      {"summon from a slot", 3, EAutoGame_AutokillData, 10303, 10303, 0, true, RA_MAGIC},
  };
  // reset() does not switch the battle off or on, so the switch and its run point are set
  // separately for each case.
  skills()->setHangUp(true, 0);
  for (const Case& c : cases) {
    reset();
    // The clock's jumps leave the player standing on its aim for seconds,
    // so the last call of a case runs off to a random point: each case
    // starts standing, without an aim.
    local->ClearSearchAim();
    local->getStateMachine()->ChangeState(LocalPlayerStateStand::getInstance());
    skills()->setHangUp(true, 0);
    // The target step finds its run point under the player: no run follows
    // the cast.
    local->_autoMap.clear();
    skills()->setHangUpRunPoint(at(10, 10));
    local->setAttribute(ERA_ROLETYPE, c.roleClass);
    // The wait left by the case before would hold this one: three of the five cases end with a
    // pause.
    local->m_autoWaitTime = 0;
    local->setRoleAct(RA_STAND);
    learn(c.type, 1, 100000);  // an attack-kind row, locked once used
    // A control run. The skill is learned but its switch is still 0, so a cast here would mean the
    // setting is ignored.
    ASSERT_FALSE(local->ToHangUp(0)) << c.what << ": off to the target step";
    EXPECT_EQ(casts().size(), 0u) << c.what << ": its switch is off";
    setting(c.setting, c.value);
    world.clock += 10000;
    // Set again because the step before may have used it up: a run point next to the player is
    // dropped once it is reached.
    skills()->setHangUpRunPoint(at(10, 10));
    ASSERT_FALSE(local->ToHangUp(0)) << c.what;
    ASSERT_EQ(casts().size(), 1u) << c.what;
    EXPECT_EQ(casts()[0].skillId, c.type * 100 + 1) << c.what;
    EXPECT_EQ(casts()[0].to, at(10, 10) + engine::Vec2(0, c.lift)) << c.what;
    // IsAutoTimeOut is true when no wait is running, so it is the opposite of pause.
    EXPECT_EQ(local->IsAutoTimeOut(), !c.pause) << c.what;
    EXPECT_EQ(local->_eRoleAct, c.act) << c.what << ": the cast's own action, none for the summon";
    ASSERT_TRUE(skills()->IsSkillInCD(static_cast<unsigned>(c.type * 100 + 1))) << c.what;
    // 10000 ms is past the 2000 ms hold but well inside the cooldown of 100000 ms, so it is the
    // cooldown that prevents a second cast.
    world.clock += 10000;
    local->ToHangUp(0);
    EXPECT_EQ(casts().size(), 1u) << c.what << ": not while cooling down";
  }
  local->setRoleAct(RA_STAND);
  // The remaining checks are about who may cast. The warrior has the magic shield learned and
  // switched on, and still nothing is cast.
  reset();
  skills()->setHangUp(true, 0);
  local->setAttribute(ERA_ROLETYPE, 1);
  learn(10203);
  setting(EAutoGame_AutoSkill_HuDun, 1);
  local->ToHangUp(0);
  EXPECT_TRUE(casts().empty()) << "the magic shield is the mage's";
  local->setAttribute(ERA_ROLETYPE, 3);
  setting(EAutoGame_AutokillData, 10303);
  learn(10303);
  // The id belongs to no role in view. The stored id alone is enough to stop the summon.
  local->setPetBySummon(2000000099);
  local->ToHangUp(0);
  EXPECT_TRUE(casts().empty()) << "no second pet";
}

// A taoist's shield tried while the skill manager still holds it in its
// cooling list (the server's cooldown of 0 ms, until the book's next
// count-down) is not cast, and still holds the battle for 2000 ms of the
// client clock: the run step goes no further until then.
TEST_F(HangUpNetTest, ASkippedTaoistShieldHoldsTheBattleForTwoSecondsOfClientClock) {
  local->setAttribute(ERA_ROLETYPE, 3);
  setting(EAutoGame_AutoSkill_SpectralArmor, 1);
  learn(10304);
  // The cooldown comes as a server message, so the skill is held by the skill manager and not by
  // an earlier cast of this test.
  ASSERT_TRUE(link.deliver({testskills::cooldown(1030401, 0)}));
  Monster* m = monster(2000000001, {11, 10});
  skills()->setHangUp(true, 0);
  // With an adjacent monster selected, a run step that gets past the shields must set
  // _pEnemyRoleID. That makes the field a marker for how far the step went.
  roles->setSelectedRole(m->_id);
  frame(0.1f);
  EXPECT_TRUE(casts().empty()) << "cooling down at the skill manager";
  EXPECT_EQ(local->_pEnemyRoleID, m->_id) << "the frame of the try goes on";
  // Cleared so that a later frame which reaches the attack would set them again and be noticed.
  local->_pEnemyRoleID = 0;
  local->_attackState = false;
  // The try was made at 10000, so 11999 is the last held millisecond and the step goes on at
  // 12000. The frame's own 0.1 s plays no part in this.
  for (int64_t later : {1, 1000, 1999}) {
    world.clock = 10000 + later;
    frame(0.1f);
    EXPECT_EQ(local->_pEnemyRoleID, 0u) << later << " ms: held";
    // True means the step took this frame for itself and the caller goes no further.
    EXPECT_TRUE(local->ToHangUp(0)) << later;
  }
  world.clock = 12000;
  frame(0.1f);
  EXPECT_EQ(local->_pEnemyRoleID, m->_id) << "2000 ms: on again";
  EXPECT_TRUE(local->_attackState);
}

// The held target, followed from where the player stands on (10, 10).
TEST_F(HangUpNetTest, AHeldTargetIsAttackedWithinTenTilesAndOnlyWhenNoOtherPlayerHitItFirst) {
  // selected and held are separate results. A target too far away is held but not yet attacked,
  // and one that belongs to another player is dropped altogether.
  struct Case {
    const char* what;
    CCMapPoint where;
    uint32_t firstHurt;
    bool dead;
    bool selected;
    bool held;
  };
  // The distance is the straight line in tiles: (10, 1) is the root of 101, about 10.05, and just
  // misses the limit of 10. A first hurt id of 0xFFFFFFFF or the player's own lets the attack go
  // on, while 42 does not. A dead target is not attacked but is still held after this frame.
  const Case cases[] = {
      {"(10, 0) is 10 tiles", {20, 10}, 0xFFFFFFFF, false, true, true},
      {"(10, 1) is about 10.05: run first", {20, 11}, 0xFFFFFFFF, false, false, true},
      {"(0, -10) below", {10, 0}, 0xFFFFFFFF, false, true, true},
      {"first hit by the player", {12, 10}, kId, false, true, true},
      {"first hit by another player", {12, 10}, 42, false, false, false},
      {"dead", {12, 10}, 0xFFFFFFFF, true, false, true},
  };
  skills()->setHangUp(true, 0);
  uint32_t id = 2000000001;
  for (const Case& c : cases) {
    // Each case takes a new id, so nothing held from the case before can match it.
    Monster* m = monster(++id, c.where);
    m->SetFirstHurtId(c.firstHurt);
    if (c.dead) m->setAttribute(ERA_DEAD, 1);
    hold(*m);
    roles->setSelectedRole(0);
    local->_attackState = false;
    local->_pEnemyRoleID = 0;
    frame(0.1f);
    EXPECT_EQ(roles->getSelectedRole(), c.selected ? m->_id : 0u) << c.what;
    EXPECT_EQ(local->_pEnemyRoleID, c.selected ? m->_id : 0u) << c.what;
    EXPECT_EQ(local->_attackState, c.selected) << c.what;
    EXPECT_EQ(local->IsSearchAim(m->_id), c.held) << c.what;
    // (-1, -1) is the value of a search point that is not set.
    EXPECT_EQ(local->_ptSearchAim, c.held ? m->getPosition() : engine::Vec2(-1, -1)) << c.what;
    // Taken out so that the next case has just its own monster to find.
    roles->freeRole(m->_id);
  }
}

TEST_F(HangUpNetTest, ATargetOutOfViewIsFollowedToWhereItWasAndForgottenThere) {
  skills()->setHangUp(true, 0);
  // No role with this id is set up; only the stored place leads the player. Both that place, (11,
  // 10), and the run point, (11, 11), touch the player's tile (10, 10), so one frame uses up both.
  skills()->setHangUpRunPoint(at(11, 11));
  local->_AimSearchInfo.ulID = 2000000005;
  local->_AimSearchInfo.x = at(11, 10).x;
  local->_AimSearchInfo.y = at(11, 10).y;
  local->_ptSearchAim = at(11, 10);
  frame(0.1f);
  EXPECT_FALSE(local->IsSearchAim(2000000005)) << "next to its stored place: reached";
  EXPECT_FALSE(skills()->isSetHangUpRunPoint()) << "and the run point next to the player";
  EXPECT_EQ(roles->getSelectedRole(), 0u);
  // A blocked search point with nobody on it is forgotten.
  roomy.blocked = {{30, 30}};
  local->_ptSearchAim = at(30, 30);
  local->_AimSearchInfo.ulID = 2000000006;
  local->_AimSearchInfo.x = at(30, 30).x;
  local->_AimSearchInfo.y = at(30, 30).y;
  // This point is far from the player, so it is not dropped as reached and can take the place of
  // the blocked one.
  skills()->setHangUpRunPoint(at(40, 40));
  frame(0.1f);
  EXPECT_FALSE(local->IsSearchAim(2000000006));
  EXPECT_EQ(local->_ptSearchAim, at(40, 40)) << "the run point is the next search point";
}

TEST_F(HangUpNetTest, TheSearchAimAnswersOnlyForARealHeldId) {
  // The held id equals the asked one and the answer is still false. Where unsigned long has 64
  // bits, the cast of -1 is a different number from 0xFFFFFFFF, so both are listed; with 32 bits
  // they are the same.
  for (unsigned long id : {0ul, 0xFFFFFFFFul, static_cast<unsigned long>(-1)}) {
    local->_AimSearchInfo.ulID = id;
    EXPECT_FALSE(local->IsSearchAim(id)) << id;
  }
  local->_AimSearchInfo.ulID = 91;
  EXPECT_TRUE(local->IsSearchAim(91));
  EXPECT_FALSE(local->IsSearchAim(92));
  // Clears the id and the point together.
  local->ClearSearchAim();
  EXPECT_FALSE(local->IsSearchAim(91));
  EXPECT_EQ(local->_ptSearchAim, engine::Vec2(-1, -1));
}

TEST_F(HangUpNetTest, TheLootStepFetchesTheNearestItemOfATypeToTakeUp) {
  skills()->setHangUp(true, 0);
  testitems::offerForPickUp(900);
  // Serial 0 also means "no item held", so this item cannot be taken as an aim. The step returns
  // true without holding it or refreshing the list.
  listed(0, 900, {12, 10});
  frame(0.1f);
  EXPECT_TRUE(local->ToHangUp(0)) << "serial 0 takes the frame";
  EXPECT_EQ(local->_AimPickInfo.ulID, 0u);
  EXPECT_EQ(refreshes(), 0);
  // Just the pick-up marks are cleared, and the earlier items stay in the own list. The next step
  // can therefore find nothing but the item listed after this.
  GroundItemManager::getInstance()->m_pickItems.clear();

  // Type 901 was not offered for pick-up, unlike 900, although the item is listed and reachable.
  listed(6, 901, {12, 10});
  EXPECT_TRUE(local->ToHangUp(0));
  EXPECT_EQ(local->_AimPickInfo.ulID, 0u) << "its type is not taken up: forgotten";
  EXPECT_EQ(refreshes(), 1) << "and the list refreshed";
  GroundItemManager::getInstance()->m_pickItems.clear();

  GroundItem* under = listed(7, 900, {10, 10});
  EXPECT_TRUE(local->ToHangUp(0));
  EXPECT_EQ(local->_AimPickInfo.ulID, 7u);
  EXPECT_EQ(local->_AimPickInfo.ulTypeID, 900u);
  EXPECT_EQ(engine::Vec2(local->_AimPickInfo.x, local->_AimPickInfo.y), under->getPosition());
  EXPECT_TRUE(local->ToHangUp(0)) << "waits on it while it lies there";
  EXPECT_EQ(local->_AimPickInfo.ulID, 7u);
  // Stands for the moment the item is taken: serial 7 is still marked for pick-up but is no longer
  // among the own items, and that ends the wait.
  GroundItemManager::getInstance()->m_myItems.clear();
  EXPECT_TRUE(local->ToHangUp(0));
  EXPECT_EQ(local->_AimPickInfo.ulID, 0u) << "picked up: forgotten";
}

TEST_F(HangUpNetTest, ABlockedItemLeavesTheListAndOneMoreRefreshFollows) {
  skills()->setHangUp(true, 0);
  testitems::offerForPickUp(900);
  roomy.blocked = {{14, 10}};
  listed(8, 900, {14, 10});
  EXPECT_TRUE(local->ToHangUp(0));
  EXPECT_FALSE(GroundItemManager::getInstance()->IsAutoPickItem(8));
  EXPECT_EQ(local->_AimPickInfo.ulID, 0u);
  // The field counts down to the refresh: the blocked item sets it to 1, the next step refreshes
  // and leaves 0, the one after goes to -1 without refreshing, and there it stays. The steps after
  // the first return false, so the battle can go on meanwhile.
  EXPECT_EQ(local->_iPickEndUpdate, 1);
  EXPECT_FALSE(local->ToHangUp(0));
  EXPECT_EQ(refreshes(), 1);
  EXPECT_EQ(local->_iPickEndUpdate, 0);
  EXPECT_FALSE(local->ToHangUp(0));
  EXPECT_EQ(local->_iPickEndUpdate, -1);
  EXPECT_FALSE(local->ToHangUp(0));
  EXPECT_EQ(refreshes(), 1) << "idle again";
}

TEST_F(HangUpNetTest, NoLootWithAFullBagNoWeightLeftOrNoFreeTileAround) {
  skills()->setHangUp(true, 0);
  testitems::offerForPickUp(900);
  listed(9, 900, {12, 10});
  struct Case {
    const char* what;
    int blank, weight;
    bool walled;
  };
  // Each case breaks one condition and keeps the other two good, so a refusal has a single cause.
  for (const Case c : {Case{"no free slot", -1, 100, false}, Case{"no weight left", 0, 0, false},
                       Case{"walled in", 0, 100, true}}) {
    bag(c.blank, c.weight);
    roomy.blocked.clear();
    // Blocks the very neighbours that RoomyGrid tries, so getRoundFree answers false. The item's
    // own tile, two tiles away, stays free.
    if (c.walled)
      for (int dir = OD_UP; dir < OD_Num; ++dir) {
        const CCMapPoint next = Role::MapForDir(tile(), dir);
        roomy.blocked.insert({next._X, next._Y});
      }
    EXPECT_FALSE(local->ToHangUp(0)) << c.what;
    EXPECT_EQ(local->_AimPickInfo.ulID, 0u) << c.what;
  }
  // The same item is now taken, which shows that the refusals above came from the conditions and
  // not from the item.
  bag(0, 1);
  roomy.blocked.clear();
  EXPECT_TRUE(local->ToHangUp(0));
  EXPECT_EQ(local->_AimPickInfo.ulID, 9u) << "one slot and one weight are enough";
}

TEST_F(HangUpNetTest, TheHealsCastBelowTheSettingAndNeverForAZeroMaximum) {
  // result is whether the heal step claims the turn, and casts whether a spell went out. They
  // differ for the common cooldown: the step returns true and waits, so the battle does not go on
  // without the heal.
  struct Case {
    const char* what;
    int setting;
    int hp, maxHp;
    bool commonCd;
    bool result;
    bool casts;
  };
  // The share of HP must be below the setting: 79 of 100 is 79 and casts with 80, while 80 is not
  // below 80. A maximum of 0 is not divided by. 3000000 of 1 is a share of 300000000 percent,
  // which still counts as healthy.
  const Case cases[] = {
      {"79 % with 80", 80, 79, 100, false, true, true},
      {"80 % with 80", 80, 80, 100, false, false, false},
      {"setting off", 0, 10, 100, false, false, false},
      {"a maximum of 0 counts as whole", 80, 50, 0, false, false, false},
      {"more than the maximum", 80, 3000000, 1, false, false, false},
      {"waits for the common cooldown", 80, 10, 100, true, true, false},
  };
  Monster* pet = monster(2000000050, {12, 12});
  // Set once before the loop, because reset() leaves the player's class alone.
  local->setAttribute(ERA_ROLETYPE, 3);
  for (const Case& c : cases) {
    reset();
    learn(10308);
    if (c.commonCd) {
      // Another skill used starts the common cooldown.
      learn(10201);
      skills()->useSkill(1020101, true);
      ASSERT_TRUE(skills()->isDuringCommonCd());
    }
    // The same numbers run through the player's step and the pet's step, which read different
    // settings and heal different roles.
    for (bool forPet : {false, true}) {
      // reset() ran once for the case, so the player's cast has to be removed before the pet's is
      // counted.
      effects.plays.clear();
      Role* healed = forPet ? static_cast<Role*>(pet) : local;
      healed->setAttribute(ERA_MaxHP, c.maxHp);
      healed->setAttribute(ERA_HP, c.hp);
      setting(forPet ? EAutoGame_ZhiLiao_BattlePet_Percent : EAutoGame_ZhiLiao_Percent, c.setting);
      // The pet is known to the player just in the pet's round, so the first round cannot confuse
      // the two.
      local->setPetBySummon(forPet ? pet->_id : 0);
      const bool result =
          forPet ? local->DoHangUpTaoistZhiLiaoPet(0) : local->DoHangUpTaoistZhiLiao(0);
      EXPECT_EQ(result, c.result) << c.what << (forPet ? " (pet)" : "");
      ASSERT_EQ(casts().size(), c.casts ? 1u : 0u) << c.what;
      if (!c.casts) continue;
      EXPECT_EQ(casts()[0].skillId, 1030801);
      EXPECT_EQ(casts()[0].targetId, healed->_id) << c.what;
      EXPECT_EQ(casts()[0].to, healed->getPosition()) << c.what;
    }
  }
  // The setting is on and the skill is learned, but no role has this id. The step gives up with
  // false and does not wait for the pet to appear.
  local->setPetBySummon(2000000077);
  setting(EAutoGame_ZhiLiao_BattlePet_Percent, 80);
  EXPECT_FALSE(local->DoHangUpTaoistZhiLiaoPet(0)) << "a pet not in view";
}

TEST_F(HangUpNetTest, ThePlayersDeathSwitchesTheBattleOffAtItsNextStep) {
  Monster* m = monster(2000000001, {11, 10});
  skills()->setHangUp(true, 0);
  roles->setSelectedRole(m->_id);
  local->setAttribute(ERA_DEAD, 1);
  // An adjacent monster is selected, so a living player would fight on. The death ends the step
  // with false, switches the battle off and clears the selection, all in this one call.
  EXPECT_FALSE(local->ToHangUp(0));
  EXPECT_FALSE(skills()->getHangUp());
  EXPECT_EQ(roles->getSelectedRole(), 0u);
  EXPECT_FALSE(local->_attackState);
  local->setAttribute(ERA_DEAD, 0);
}

TEST_F(HangUpNetTest, SettingThePickItemTakesTheOwnItemAndZeroForgetsIt) {
  GroundItem* item = listed(12, 903, {13, 11});
  local->SetPickItemID(12);
  EXPECT_EQ(local->GetPickItemID(), 12);
  EXPECT_EQ(local->_AimPickInfo.ulID, 12u);
  EXPECT_EQ(local->_AimPickInfo.ulTypeID, 903u);
  EXPECT_EQ(engine::Vec2(local->_AimPickInfo.x, local->_AimPickInfo.y), item->getPosition());
  // Serial 13 is not in the own list, so there is no type or place to copy and the aim keeps the
  // values of 12.
  local->SetPickItemID(13);
  EXPECT_EQ(local->_AimPickInfo.ulID, 12u) << "not an own item: the held one stays";
  // Zero clears both places the serial is kept in: the pick id and the aim.
  local->SetPickItemID(0);
  EXPECT_EQ(local->GetPickItemID(), 0);
  EXPECT_EQ(local->_AimPickInfo.ulID, 0u);
}

TEST_F(HangUpNetTest, TheOlderMoveStepReachesByTileOrByPixelsAndLogsItsDistance) {
  struct Case {
    CCMapPoint where;
    float length;
    bool reached;
    const char* line;
  };
  // A length of 0 compares tiles, and a neighbouring tile counts as reached: (11, 11) does and
  // (12, 10) does not. Any other length here is a limit in pixels: the next tile to the right is
  // 48 away, so 48 reaches it, bound included, and 30 does not.
  const Case cases[] = {
      {{11, 11}, 0, true, nullptr},
      {{12, 10}, 0, false, "DoHangUpMove RunToPoint"},
      {{11, 10}, 48, true, "DoHangUpMove len:48.000000"},
      {{11, 10}, 30, false, "DoHangUpMove RunToPoint"},
  };
  EXPECT_FALSE(local->DoHangUpMove(nullptr, 0));
  uint32_t id = 2000000010;
  for (const Case& c : cases) {
    Monster* m = monster(++id, c.where);
    // A new capture for each case, so a line logged by an earlier case cannot satisfy this one.
    android::LogCapture log;
    EXPECT_EQ(local->DoHangUpMove(m, c.length), c.reached) << id;
    if (c.line) {
      EXPECT_TRUE(log.contains(c.line)) << c.line;
    }
    roles->freeRole(m->_id);
  }
}

// Facing a role on the player's own point has no direction: the facing
// stays and no face change goes out.
TEST_F(HangUpNetTest, TheOlderAttackStepFacesOnlyARoleAwayFromThePlayer) {
  Monster* on = monster(2000000020, {10, 10});
  const engine::Vec2 facing = local->getDirection();
  local->DoHangUpAttack(on, -1);
  EXPECT_EQ(local->getDirection(), facing);
  // Facing the role at the same point sent nothing, so the message list checked at the end starts
  // empty.
  EXPECT_TRUE(names().empty());
  Monster* right = monster(2000000021, {11, 10});
  local->DoHangUpAttack(right, -1);
  // The player keeps the direction at a length of 1000, while the message carries (1, 0).
  EXPECT_EQ(local->getDirection(), engine::Vec2(1000, 0));
  EXPECT_EQ(sent(), (std::vector<testserver::Bytes>{testplayer::face(kId, {1, 0})}));
}

// The single-item pick flow on the pick serial.
TEST_F(HangUpNetTest, TheSingleItemPickFlowKeepsOnlyListedReachableItems) {
  GroundItemManager* g = GroundItemManager::getInstance();
  // The two forms differ on an empty list: this one asks for a refresh straight away, while
  // DoHangUpRunToPickItems does so just when _iPickEndUpdate says one is due.
  EXPECT_FALSE(local->DoHangUpPickItems());
  EXPECT_EQ(refreshes(), 1) << "an empty list is refreshed at once";
  EXPECT_FALSE(local->DoHangUpRunToPickItems(0));
  EXPECT_EQ(refreshes(), 1) << "the second form spends only refreshes due";

  listed(21, 900, {10, 10});
  EXPECT_TRUE(local->DoHangUpRunToPickItems(0)) << "on the player's tile";
  EXPECT_EQ(local->GetPickItemID(), 21);
  // The item is still among the own items; losing its pick-up mark is enough for the held serial
  // to be dropped.
  g->m_pickItems.clear();
  EXPECT_FALSE(local->DoHangUpPickItems()) << "no longer marked for pick-up";
  EXPECT_EQ(local->GetPickItemID(), 0);

  roomy.blocked = {{13, 10}};
  listed(22, 900, {13, 10});
  // The item's own tile is blocked, so it is struck off the list and a refresh becomes due, as in
  // the loot step of the battle.
  EXPECT_FALSE(local->DoHangUpRunToPickItems(0));
  EXPECT_FALSE(g->IsAutoPickItem(22)) << "a blocked item leaves the list";
  EXPECT_EQ(local->GetPickItemID(), 0);
  EXPECT_EQ(local->_iPickEndUpdate, 1);

  local->SetPickItemID(23);
  EXPECT_FALSE(local->RunToPickAim(0)) << "not in the list";
  EXPECT_EQ(local->GetPickItemID(), 0);
  EXPECT_EQ(refreshes(), 2);
}

TEST_F(HangUpNetTest, TheOlderSearchRunKeepsItsPointUntilReachedOrStuck) {
  local->_ptSearchAim = at(20, 20);
  local->DoHangUpRunToSearch(false);
  EXPECT_EQ(local->_ptSearchAim, engine::Vec2(-1, -1)) << "off forgets it";

  // With no monster about, the run point is what the search falls back on.
  skills()->setHangUpRunPoint(at(30, 10));
  local->DoHangUpRunToSearch(true);
  EXPECT_EQ(local->_ptSearchAim, at(30, 10)) << "no monster: the run point, while running";

  // Starts the stuck timer by hand: the player stands here from now on. The time is kept in 32
  // bits, hence the cast of the clock.
  local->_ptStandLast = local->getPosition();
  local->_tStandLast = static_cast<uint32_t>(world.clock);
  // A new run point is offered while (30, 10) is still held, so the two checks below show exactly
  // when the step changes over.
  skills()->setHangUpRunPoint(at(31, 10));
  world.clock += 3000;
  local->DoHangUpRunToSearch(true);
  EXPECT_EQ(local->_ptSearchAim, at(30, 10)) << "3000 ms in one place is not yet stuck";
  // The limit is strict: 3000 ms keeps the old point and 3001 ms replaces it. The timer then
  // starts again from the current clock.
  world.clock += 1;
  local->DoHangUpRunToSearch(true);
  EXPECT_EQ(local->_ptSearchAim, at(31, 10)) << "stuck: a new point";
  EXPECT_EQ(local->_tStandLast, static_cast<uint32_t>(world.clock));

  skills()->setHangUpRunPoint(at(11, 10));
  // The search point is the player's own tile, so it counts as reached in this call.
  local->_ptSearchAim = at(10, 10);
  local->DoHangUpRunToSearch(true);
  EXPECT_EQ(local->_ptSearchAim, engine::Vec2(-1, -1)) << "reached";
  EXPECT_FALSE(skills()->isSetHangUpRunPoint()) << "and the run point next to it";
}

}  // namespace
