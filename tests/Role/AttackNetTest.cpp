// The local player's attacks over a real connection, monsters and NPCs in
// view as the test server shows them: the approach and its attacks with
// the bytes the server receives, the thrust, the own tile, the attack on a
// point, the charge, the animation sequence through the engine's ticks,
// the end of an approach whose enemy the server kills, the mage's shield,
// the taoist's poison and the run to a tapped aim. The skills are learned
// from rows the test enters, taught by the test server; the class rules of
// the skill book choose among them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Base/NeighbourCalls.h"
#include "Effect/CEffectManager.h"
#include "Framework/World.h"
#include "GameLogic/AutoGameSetMgr.h"
#include "GameLogic/PackageManager.h"
#include "GameLogic/ShopMgr.h"
#include "GameLogic/SkillManager.h"
#include "GameLogic/TeamMgr.h"
#include "Role/RoleStates.h"
#include "support/PlayerTest.h"
#include "support/RolesInView.h"
#include "support/TaughtSkills.h"

namespace {

using testplayer::face;
using testplayer::Message;
using testserver::Bytes;
using Names = std::vector<std::string>;

constexpr uint32_t kMonster = 1000000201;
constexpr float kAttackTime = 0.5f;  // as the tuning table gives it; 0.4833 s at speed 1000
// The mage's bolt, a skill the mage's rule chooses whenever it is ready.
constexpr int kBolt = 1020101;
constexpr int kMage = 2, kWarrior = 1;

class AttackNetTest : public testplayer::PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    testview::buildCreatureTable(data());
    testskills::forgetBook();
    World::getInstance()->open();
    ASSERT_TRUE(link.sync());
    clearScripts();
    Role::gRoleAttackTime = kAttackTime;
    Role::gRoleMagicTime = kAttackTime;
    Role::gRoleAttackEndTime = 0;
    Role::gRolePreAttackTime = 0;
    local->setAttribute(ERA_Speed_Y, 1000);
    local->setDirection({0, 1});
    testskills::runSkillClock();
    forget();
    clearNeighbourCalls();
  }
  void TearDown() override {
    testskills::stopSkillClock();
    World::getInstance()->close(false);
    clearScripts();
    testskills::forgetBook();
    Role::gRoleAttackTime = 0;
    Role::gRoleMagicTime = 0;
    Role::gRoleAttackEndTime = 0;
    Role::gRolePreAttackTime = 0;
    PlayerTest::TearDown();
  }
  static void clearScripts() {
    SkillManager* s = skills();
    s->setHangUp(false, 0);
    for (EAutoGameFnc fn : {EAutoGame_ThrustSkill, EAutoGame_SordSkill, EAutoGame_AutoSkill_HuDun,
                            EAutoGame_AutoSkill_DualPoison})
      AutoGameSetMgr::getInstance()->SetAutoGameFunEvent(fn, 0);
    TeamMgr::getInstance()->m_mapTeamBuffData.clear();
    PackageManager::getInstance()->_pocket.clear();
  }
  static SkillManager* skills() { return SkillManager::getInstance(); }

  // The player's class, read by the book as at the world's entry.
  void becomes(int roleClass) {
    local->setAttribute(ERA_ROLETYPE, roleClass);
    local->setAttribute(ERA_SEX, 1);
    testskills::enterBook();
  }
  void warrior() { becomes(kWarrior); }
  // A mage who knows the bolt.
  void boltMage() {
    becomes(kMage);
    ASSERT_TRUE(testskills::teach(link, testskills::ready(testskills::toggle(kBolt))));
  }
  Role* monster(int x, int y, uint32_t id = kMonster) {
    return testview::place(link, id, testview::kBat, at(x, y));
  }
  // The enemy chosen as the attack command chooses it.
  void engage(uint32_t id) {
    roles->setSelectedRole(id);
    local->attackTo(id);
    local->setEnterAttackState();
  }
  static Bytes skill(uint32_t target, int id, uint32_t serial, const engine::Vec2& from,
                     const engine::Vec2& to, int16_t flight = 0) {
    return Message("NET_SIC_skill")
        .u32(3017)
        .pos(from)
        .u32(target)
        .u32(static_cast<uint32_t>(id))
        .u32(serial)
        .pos(to)
        .i16(flight)
        .bytes();
  }
  static bool isMove(const std::string& name) {
    return name == "NET_SIC_mouse_walk" || name == "NET_SIC_mouse_run";
  }
};

TEST_F(AttackNetTest, AnEnemyNextToThePlayerIsAttackedWithoutAMove) {
  struct Case {
    CCMapPoint tile;
    engine::Vec2 facing;
  } cases[] = {{{11, 11}, {1, 1}}, {{9, 9}, {-1, -1}}, {{10, 9}, {0, -1}}};
  boltMage();
  forget();
  uint32_t id = kMonster;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.tile._X) + "," + std::to_string(c.tile._Y));
    Role* bat = monster(c.tile._X, c.tile._Y, ++id);
    ASSERT_NE(bat, nullptr);
    engage(id);
    frame(0);
    const auto got = sent();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], face(kId, c.facing));
    EXPECT_EQ(got[1], skill(id, kBolt, 0, at(10, 10), at(c.tile._X, c.tile._Y)));
    EXPECT_EQ(local->_eRoleAct, RA_ATTACK);
    frames(12, 0.1f);
    const Names all = names();
    EXPECT_TRUE(std::none_of(all.begin(), all.end(), isMove));
    EXPECT_GE(std::count(all.begin(), all.end(), "NET_SIC_skill"), 2) << "again once it stands";
    EXPECT_EQ(tile(), CCMapPoint(10, 10));
    local->setExitAttackState();
    frames(6, 0.1f);
    forget();
  }
}

TEST_F(AttackNetTest, AWarriorThrustsTwoTilesAwayOnlyWithTheSettingOn) {
  constexpr int kThrust = 1010301;
  warrior();
  ASSERT_TRUE(testskills::teach(link, testskills::ready(testskills::toggle(kThrust))));
  Role* bat = monster(12, 10);
  ASSERT_NE(bat, nullptr);

  AutoGameSetMgr::getInstance()->SetAutoGameFunEvent(EAutoGame_ThrustSkill, 1);
  engage(kMonster);
  frame(0);
  EXPECT_EQ(sent(), (std::vector<Bytes>{skill(0, kThrust, 0, at(10, 10), at(12, 10))}));
  EXPECT_EQ(local->getDirection(), engine::Vec2(1000, 0)) << "in thousandths";
  local->setExitAttackState();
  frames(8, 0.1f);
  forget();

  AutoGameSetMgr::getInstance()->SetAutoGameFunEvent(EAutoGame_ThrustSkill, 0);
  engage(kMonster);
  for (int i = 0; i < 20 && local->_eRoleAct != RA_ATTACK; ++i) frame(0.1f);
  const auto got = sent();
  ASSERT_GE(got.size(), 2u);
  EXPECT_EQ(got.front(), testplayer::walk(at(10, 10), at(11, 10))) << "a step closer first";
  EXPECT_EQ(got.back(), skill(kMonster, 101, 0, at(11, 10), at(12, 10)))
      << "next to it the thrust has no second tile: the plain hit";
}

// Without a free neighbour to step to (the grid answers none), the enemy on
// the player's own tile is attacked from there, facing as before.
TEST_F(AttackNetTest, AnEnemyOnTheOwnTileWithNowhereToStepIsAttackedInPlace) {
  boltMage();
  ASSERT_NE(monster(10, 10), nullptr);
  forget();
  engage(kMonster);
  frame(0);
  EXPECT_EQ(sent(), (std::vector<Bytes>{skill(kMonster, kBolt, 0, at(10, 10), at(10, 10))}))
      << "no face change towards a point of no direction";
  EXPECT_EQ(local->getDirection(), engine::Vec2(0, 1000));
}

// The skill each case's player knows: none, a ready bolt, the mage's
// shield (a buff), a bolt short of mana.
TEST_F(AttackNetTest, AnAttackOnAPointSendsThePlainHitOrTheChosenSkill) {
  constexpr int kShield = 1020301;
  const engine::Vec2 tapped = at(11, 10) + engine::Vec2(5, 3);
  SkillTypeData costly = testskills::ready(testskills::toggle(kBolt));
  costly.iMP = 50;
  struct Case {
    const char* what;
    std::optional<SkillTypeData> known;
    std::function<void(LocalPlayer*)> attack;
    Bytes want;
  } cases[] = {
      {"no skill learned: the plain hit, serial 1, at the tapped point", std::nullopt,
       [&](LocalPlayer* p) { p->AttackToPoint(tapped); }, skill(0, 101, 1, at(10, 10), tapped)},
      {"a usable skill at the centre of the tile in front",
       testskills::ready(testskills::toggle(kBolt)),
       [&](LocalPlayer* p) { p->AttackToPoint(tapped); },
       skill(0, kBolt, 0, at(10, 10), at(11, 10))},
      {"a buffed skill as well", testskills::ready(testskills::toggle(kShield)),
       [&](LocalPlayer* p) { p->AttackToPoint(tapped); },
       skill(0, kShield, 0, at(10, 10), at(11, 10))},
      {"the attack in front of a player facing up, the skill short of mana", costly,
       [](LocalPlayer* p) { p->doShiftAttack(); }, skill(0, 101, 1, at(10, 10), at(10, 11))},
  };
  becomes(kMage);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    skills()->destroy();
    testskills::enterBook();
    if (c.known) {
      ASSERT_TRUE(testskills::teach(link, *c.known));
    }
    forget();
    local->setDirection({0, 1});
    c.attack(local);
    EXPECT_EQ(sent(), (std::vector<Bytes>{c.want}));
    EXPECT_EQ(local->_nRoleIDThrust, 0u);
    EXPECT_EQ(local->_eRoleAct, RA_ATTACK);
    frames(8, 0.1f);
    forget();
  }
}

// The attack in front hits an attackable role standing there, the plain
// hit at its tile's centre (a player of no class knows only that); a role
// that may not be attacked leaves the tile to the attack on a point.
TEST_F(AttackNetTest, TheAttackInFrontHitsTheRoleStandingThere) {
  ASSERT_NE(monster(10, 11), nullptr);
  local->setDirection({0, 1});
  EXPECT_TRUE(local->doShiftAttack());
  std::vector<Bytes> skills;
  for (const Bytes& m : sent())
    if (testserver::id_of(m) == message_id_crc("NET_SIC_skill")) skills.push_back(m);
  EXPECT_EQ(skills, (std::vector<Bytes>{skill(kMonster, 101, 0, at(10, 10), at(10, 11))}));
}

// The warrior's rule takes the charge only towards the facing, with an
// enemy next to the player.
TEST_F(AttackNetTest, AChargeSkillWaitsBeforeTheChargeAndAimsAlongTheFacing) {
  warrior();
  SkillTypeData charge = testskills::ready(testskills::toggle(1010701));
  charge._warriorType = ESWT_Charge;
  ASSERT_TRUE(testskills::teach(link, charge));
  ASSERT_NE(monster(11, 10), nullptr);
  local->setDirection({1, 0});
  forget();
  engage(kMonster);
  frame(0);
  EXPECT_EQ(state(), RoleStateBeforeCollide::getInstance());
  EXPECT_EQ(sent(), (std::vector<Bytes>{face(kId, {1, 0}),
                                        skill(kMonster, 1010701, 0, at(10, 10), {1000, 0})}))
      << "the facing it had when the charge was chosen";
  EXPECT_NE(local->_eRoleAct, RA_ATTACK) << "the charge plays no attack";
}

// The flight time of a projectile: distance / speed * 900, as the server
// reads it; one too long for its 16 bits goes as the longest.
TEST_F(AttackNetTest, AProjectileSkillTellsTheServerItsFlightTime) {
  const std::string table = data().file("DB/skilleffect.db");
  if (!std::filesystem::exists(table)) {
    databuilder::DataBuilder tables;
    ASSERT_TRUE(tables.addCsv("skilleffect",
                              "id,key:INTEGER,name,wait:INTEGER,offX:INTEGER,offY:INTEGER,"
                              "zorder:INTEGER,speedbullet:INTEGER,follow:INTEGER,"
                              "offsetRiderX:INTEGER,offsetRiderY:INTEGER,blendfun:INTEGER,"
                              "sound:INTEGER,synBody:INTEGER,scale:INTEGER\n"
                              "arrow,2,600300001001,0,0,0,0,500,0,0,0,0,0,0,0\n"
                              "snail,2,600300001001,0,0,0,0,10,0,0,0,0,0,0,0\n") &&
                tables.write(table, build_settings::kDataKey))
        << tables.error();
  }
  CEffectManager::getInsatance()->readDB();
  struct Case {
    const char* effect;
    int skill;
    CCMapPoint tile;
    int16_t flight;
  } cases[] = {{"arrow", 1030101, {12, 10}, 172},     // 96 px at 500 px/s
               {"snail", 1030102, {18, 10}, 32767}};  // 384 px at 10 px/s: 34560
  uint32_t id = kMonster;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.effect);
    SkillTypeData type = testskills::row(c.skill);
    type.strEffectName = c.effect;
    testskills::addSkillType(type);
    Role* bat = monster(c.tile._X, c.tile._Y, ++id);
    ASSERT_NE(bat, nullptr);
    local->MagicAttackToRole(bat, c.skill);
    EXPECT_EQ(sent(),
              (std::vector<Bytes>{face(kId, {1, 0}), skill(id, c.skill, 0, at(10, 10),
                                                           at(c.tile._X, c.tile._Y), c.flight)}));
    frames(8, 0.1f);
    forget();
  }
}

// The attack's stages, as the engine's ticks run them: (action, pre-attack
// status) in the order they follow one another.
TEST_F(AttackNetTest, TheAttackIsFollowedByItsEndAndPreAttackPosesThenStands) {
  using Stage = std::pair<eRoleAct, int>;
  struct Case {
    const char* what;
    float end, pre;
    bool hangUp;
    std::vector<Stage> stages;
  } cases[] = {
      {"an attack end of 0.01 s stands at once",
       0.01f,
       0.2f,
       false,
       {{RA_ATTACK, 0}, {RA_STAND, 0}}},
      {"the attack end, then stand",
       0.2f,
       0.01f,
       false,
       {{RA_ATTACK, 0}, {RA_PERATTACK, 1}, {RA_STAND, 1}}},
      {"the attack end, the pre-attack, then stand",
       0.2f,
       0.2f,
       false,
       {{RA_ATTACK, 0}, {RA_PERATTACK, 1}, {RA_PERATTACK, 2}, {RA_STAND, 2}}},
      {"no pre-attack in automatic battle",
       0.2f,
       0.2f,
       true,
       {{RA_ATTACK, 0}, {RA_PERATTACK, 1}, {RA_STAND, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Role::gRoleAttackEndTime = c.end;
    Role::gRolePreAttackTime = c.pre;
    skills()->setHangUp(c.hangUp, 0);
    // A paused battle decides nothing: only the poses are seen.
    local->SetAutoWaitTime(c.hangUp ? 1000000 : 0);
    local->playAttackAni(0);
    std::vector<Stage> seen{{local->_eRoleAct, local->_nPreAttackStatus}};
    for (int i = 0; i < 40; ++i) {
      frame(0.05f);
      const Stage now{local->_eRoleAct, local->_nPreAttackStatus};
      if (now != seen.back()) seen.push_back(now);
    }
    EXPECT_EQ(seen, c.stages);
  }
}

TEST_F(AttackNetTest, TheAttackCommandChainsAttacksInFrontUntilReset) {
  Role::gRoleAttackEndTime = 0.01f;
  local->setDirection({1, 0});
  local->doAttack();
  auto attacks = [this] {
    const Names all = names();
    return std::count(all.begin(), all.end(), "NET_SIC_skill");
  };
  for (int i = 0; i < 100 && attacks() < 3; ++i) frame(0.05f);
  ASSERT_EQ(attacks(), 3) << "three attacks came";
  local->resetAttact();
  frames(30, 0.05f);
  const auto got = sent();
  EXPECT_EQ(got.size(), 3u) << "none after the reset";
  for (const Bytes& m : got) EXPECT_EQ(m, skill(0, 101, 1, at(10, 10), at(11, 10)));
  EXPECT_EQ(local->_eRoleAct, RA_STAND);
}

TEST_F(AttackNetTest, TheApproachEndsWhenTheServerKillsTheEnemy) {
  boltMage();
  ASSERT_NE(monster(14, 10), nullptr);
  forget();
  engage(kMonster);
  for (int i = 0; i < 20 && !local->isMoving(); ++i) frame(0.1f);
  ASSERT_TRUE(local->isMoving()) << "on its way";
  ASSERT_TRUE(link.deliver({testview::death(kMonster, kId)}));
  frames(30, 0.1f);
  EXPECT_FALSE(local->_attackState);
  EXPECT_EQ(local->_pEnemyRoleID, 0u);
  const Names all = names();
  EXPECT_EQ(std::count(all.begin(), all.end(), "NET_SIC_skill"), 0);
  EXPECT_EQ(tile(), CCMapPoint(12, 10)) << "the step under way ends, no other follows";
}

// The mage's shield, kept up by the run step while the player stands; a
// shield buff of the same hundred holds it back, and so does its cooldown
// as the server starts it.
TEST_F(AttackNetTest, TheMageShieldIsCastUnlessItsBuffIsOn) {
  constexpr int kShield = 1020301;
  struct Case {
    const char* what;
    bool on;
    std::vector<int> buffs;
    uint32_t coolingMs;
    bool cast;
  } cases[] = {
      {"cast", true, {}, 0, true},
      {"its buff's hundred holds it", true, {1020399}, 0, false},
      {"the next hundred does not", true, {1020400}, 0, true},
      {"in cooldown", true, {}, 1000, false},
      {"the setting off", false, {}, 0, false},
  };
  SkillTypeData type = testskills::ready(testskills::row(kShield));
  type._skillkind = 1;
  type.stiffTime = 500;
  type.strShake = "{1,1}";
  ASSERT_TRUE(testskills::teach(link, type));
  testskills::EffectPlays effects;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AutoGameSetMgr::getInstance()->SetAutoGameFunEvent(EAutoGame_AutoSkill_HuDun, c.on ? 1 : 0);
    if (c.coolingMs) {
      ASSERT_TRUE(link.deliver({testskills::cooldown(kShield, c.coolingMs)}));
    }
    forget();
    effects.plays.clear();
    local->_buffersId = c.buffs;
    local->setDirection({0, 1});
    local->_fStiffTime = 0;
    frame(0);
    if (c.cast) {
      EXPECT_EQ(sent(), (std::vector<Bytes>{skill(0, kShield, 0, at(10, 10), at(10, 11))}));
      EXPECT_FLOAT_EQ(local->_fStiffTime, 0.5f);
      EXPECT_EQ(local->_eRoleAct, RA_MAGIC);
      ASSERT_EQ(effects.plays.size(), 1u);
      EXPECT_EQ(effects.plays[0].skillId, kShield);
      EXPECT_EQ(effects.plays[0].casterId, kId);
      EXPECT_EQ(effects.plays[0].targetId, kId);
      EXPECT_EQ(effects.plays[0].to, at(10, 11));
    } else {
      EXPECT_TRUE(sent().empty());
      EXPECT_TRUE(effects.plays.empty());
    }
    local->_fStiffTime = 0;
    AutoGameSetMgr::getInstance()->SetAutoGameFunEvent(EAutoGame_AutoSkill_HuDun, 0);
    frames(30, 0.1f);
    forget();
  }
}

// The poison is handed to the skill use as the skill waiting to be fired.
TEST_F(AttackNetTest, TheTaoistPoisonWaitsForTheTargetsMissingPoison) {
  ASSERT_NE(monster(12, 10), nullptr);
  roles->setSelectedRole(kMonster);
  struct Case {
    const char* what;
    std::vector<int> onTarget;
    bool costsItems;
    bool needItem;
    int lastResult;
    bool waits;
  } cases[] = {
      {"neither poison on the target", {}, false, true, 0, true},
      {"one poison on: the other", {1030201}, false, true, 0, true},
      {"both on", {1030201, 1040205}, false, true, 0, false},
      {"no poison item where one is needed", {}, true, true, 0, false},
      {"no poison item where none is needed", {}, true, false, 0, true},
      {"the last result forbids it", {}, false, true, -1, false},
  };
  constexpr int kPoison = 1030201;
  ASSERT_TRUE(testskills::teach(link, testskills::ready(testskills::row(kPoison))));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AutoGameSetMgr::getInstance()->SetAutoGameFunEvent(EAutoGame_AutoSkill_DualPoison, 1);
    SkillTypeData type = testskills::ready(testskills::row(kPoison));
    if (c.costsItems) type._mapCostItemId = {{4100, 1}};
    testskills::addSkillType(type);
    // The last case's cast and the common cooldown behind.
    for (int i = 0; i < 20 && (skills()->isDuringCommonCd() || skills()->IsSkillInCD(kPoison)); ++i)
      frame(0.1f);
    ASSERT_FALSE(skills()->IsSkillInCD(kPoison));
    auto& buffs = TeamMgr::getInstance()->m_mapTeamBuffData[kMonster];
    buffs.clear();
    for (int b : c.onTarget) buffs.push_back({b, 0, 0, 0, nullptr});
    local->SetShiDuResult(c.lastResult);
    local->_nUseSkillID = 0;
    local->m_autoWaitTime = 0;
    local->setRoleAct(RA_STAND);
    EXPECT_EQ(local->DoHangUpTaoistPoison(c.needItem), c.waits ? 1 : -1);
    EXPECT_EQ(local->m_autoWaitTime, c.waits ? 1000u : 0u) << "the battle's pause";
    EXPECT_EQ(local->_nUseSkillID, 0) << "fired or never queued";
  }
  const auto sentNames = names();
  EXPECT_EQ(std::count(sentNames.begin(), sentNames.end(), "NET_SIC_skill"), 3)
      << "one cast for each case that waits";
  AutoGameSetMgr::getInstance()->SetAutoGameFunEvent(EAutoGame_AutoSkill_DualPoison, 0);
  local->_nUseSkillID = 0;
  EXPECT_EQ(local->DoHangUpTaoistPoison(false), -1) << "the setting off";
  EXPECT_EQ(local->_nUseSkillID, 0);
}

TEST_F(AttackNetTest, ARunToATappedNpcOpensItsShopUnlessATaskLedThere) {
  const uint32_t npc = 1000000301;
  ASSERT_NE(
      testview::place(link, npc, testview::kSmith, at(13, 10), testserver::RemoteCreature::Npc),
      nullptr);
  roles->setSelectedRole(npc);
  struct Case {
    const char* what;
    unsigned task;
    bool talks;
  } cases[] = {{"tapped", 0, true}, {"a task's aim", 9, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShopMgr::getInstance()->_n64CurTalkNpcID = -1;
    if (c.task)
      local->clickAim(at(13, 10), c.task);
    else
      local->clickAim(at(13, 10), false);
    for (int i = 0; i < 40 && local->getClickAim() != engine::Vec2(-1, -1); ++i) frame(0.1f);
    EXPECT_TRUE(local->getMapTitlePoint().isNear({13, 10}));
    EXPECT_FALSE(local->_bClickAim);
    EXPECT_EQ(ShopMgr::getInstance()->_n64CurTalkNpcID, c.talks ? int64_t{npc} : -1)
        << "the shop's requests go to the NPC talked to";
    EXPECT_EQ(local->_nAutoTaskID, 0);
  }
  local->clickAim(at(30, 30), 4u);
  local->CancelClickAim();
  EXPECT_FALSE(local->_bClickAim);
  EXPECT_EQ(local->_nAutoTaskID, 0);
}

TEST_F(AttackNetTest, ARunToATappedMonsterWithAutoAttackSwitchesTheBattleOn) {
  ASSERT_NE(monster(12, 10), nullptr);
  roles->setSelectedRole(kMonster);
  local->clickAim(at(12, 10), true);
  for (int i = 0; i < 40 && local->_bClickAim; ++i) frame(0.1f);
  EXPECT_EQ(tile(), CCMapPoint(11, 10)) << "next to it";
  EXPECT_TRUE(skills()->getHangUp());
  EXPECT_FALSE(local->_bAutoAttack);
}

// The automatic battle over three monsters, the nearest of them hit first
// by another player: the other two are approached and hit in turn, each
// until the server (here the test) tells of its death after two hits.
TEST_F(AttackNetTest, TheAutomaticBattleKillsInTurnTheMonstersNobodyElseHit) {
  warrior();  // who knows no skill: the plain hit
  const uint32_t taken = kMonster + 1, nearer = kMonster + 2, farther = kMonster + 3;
  ASSERT_NE(monster(11, 10, taken), nullptr);
  ASSERT_NE(monster(13, 10, nearer), nullptr);
  ASSERT_NE(monster(10, 16, farther), nullptr);
  ASSERT_TRUE(
      link.deliver({Message("NET_SIS_remote_creature_first_hurt").u32(taken).u32(9001).bytes()}));
  forget();
  skills()->setHangUp(true, 0);
  std::map<uint32_t, int> hits;
  std::vector<uint32_t> killed;
  for (int i = 0; i < 400 && killed.size() < 2; ++i) {
    frame(0.05f);
    for (const auto& r : recorded()) {
      if (r.name != "NET_SIC_skill") continue;
      uint32_t target = 0;
      std::memcpy(&target, r.bytes.data() + 24, 4);
      if (++hits[target] == 2) {
        ASSERT_TRUE(link.deliver({testview::death(target, kId)}));
        killed.push_back(target);
      }
    }
    moves.clear();
  }
  EXPECT_EQ(killed, (std::vector<uint32_t>{nearer, farther}));
  EXPECT_EQ(hits.count(taken), 0u) << "hit first by another player";
  skills()->setHangUp(false, 0);
}

}  // namespace
