// The skill animations over the real effect groups: which casts play and
// which stay silent, the effect description read from the skill table row
// and cached, and the short form aimed from its caster.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Framework/World.h"
#include "GameLogic/SkillAnimManager.h"
#include "Role/Monster.h"
#include "support/EffectTest.h"
#include "support/SkillBook.h"

namespace {

using namespace testeffect;

constexpr int kAttackSound = 157;  // a weapon without an item row
constexpr int kBasic = 101;
constexpr int kTouchSkill = 5010;  // the "touch" group: a start and a hit at the point
constexpr int kSpaced = 5011;      // " touch", a copy of "touch" under that name
constexpr int kNoFile = 5012;

class SkillAnimTest : public EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    World::getInstance();  // its face plays the sound effects
    sounds.reset();
    sounds = std::make_unique<TestSoundEffects>(
        std::initializer_list<int>{501, 502, 503, 504, 505, 506, 507, kAttackSound});
    effects()->getSkillEffect(" touch", true)->_mapEffect =
        effects()->getSkillEffect("touch", false)->_mapEffect;
    for (const auto& [id, file] : std::vector<std::pair<int, const char*>>{
             {kBasic, "touch"}, {kTouchSkill, "touch"}, {kSpaced, " touch"}, {kNoFile, ""}}) {
      SkillTypeData row = testskills::row(id);
      row.strEffectName = file;
      testskills::addSkillType(row);
    }
    local = startWorld();
    const engine::Vec2 near = local->getPosition() + engine::Vec2(100, 60);
    player = armed(setUp(roles->newPlayer(), 7, near));
    monster = armed(setUp(roles->newMonster(), 8, near + engine::Vec2(-150, 0)));
    // Beyond the view: the frame hides it.
    hidden = armed(setUp(roles->newPlayer(), 9, local->getPosition() + engine::Vec2(900, 0)));
    armed(local);
    frame(0);
    ASSERT_TRUE(monster->isVisible() && player->isVisible());
    ASSERT_FALSE(hidden->isVisible());
  }
  void TearDown() override {
    roles->hideOtherEffect(false);
    testskills::forgetBook();
    EffectTest::TearDown();
  }
  template <class R>
  static R* armed(R* role) {
    tagEquipDisplay weapon{};
    weapon.dw_data_id = 1;
    weapon.byDisplayPos = PDA_Weapon;
    role->setDisplayAttr(weapon);
    return role;
  }
  static SkillAnimManager* anims() { return SkillAnimManager::getInstance(); }

  // The items a call added to the world and the sounds it started.
  struct Play {
    size_t items;
    bool attackSound;
  };
  template <class Call>
  Play play(Call call) {
    CSoundMgr::getHinstance()->endRound();
    sounds->played();
    const size_t before = worldItems().size();
    call();
    const std::vector<int> ids = sounds->played();
    return {worldItems().size() - before,
            std::find(ids.begin(), ids.end(), kAttackSound) != ids.end()};
  }
  std::vector<CEffectItem*> hitsOf(const std::string& group) const {
    std::vector<CEffectItem*> found;
    for (CEffectItem* item : worldItems())
      if (item->getItemInfo() == effects()->getSkillEffectItem(group, SK_ELEMENT))
        found.push_back(item);
    return found;
  }

  LocalPlayer* local = nullptr;
  Player* player = nullptr;
  Monster* monster = nullptr;
  Player* hidden = nullptr;
};

TEST_F(SkillAnimTest, WhoseCastsPlayAndWhichAreHeard) {
  struct Case {
    const char* what;
    uint32_t caster;
    int skill;
    bool hideRemote;
    bool plays;
    bool heard;
  };
  const uint32_t me = 1;
  const Case cases[] = {
      {"the local player's basic attack", me, kBasic, false, true, true},
      {"a player's basic attack", 7, kBasic, false, true, true},
      {"a monster's basic attack", 8, kBasic, false, true, false},
      {"a player's other skill", 7, kTouchSkill, false, true, false},
      {"a player out of view", 9, kBasic, false, false, false},
      {"a caster not in view", 77, kBasic, false, false, false},
      {"a player while remote effects are hidden", 7, kBasic, true, false, false},
      {"a monster while remote effects are hidden", 8, kTouchSkill, true, false, false},
      {"the local player while remote effects are hidden", me, kBasic, true, true, true},
      {"a skill without an effect file", 7, kNoFile, false, false, false},
      {"a skill without a row", 7, 5099, false, false, false},
  };
  ASSERT_EQ(local->_id, me);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    roles->hideOtherEffect(c.hideRemote);
    const Play got =
        play([&] { anims()->useAnims(c.skill, c.caster, 7, 10, 20, false, 1.0f, true); });
    EXPECT_EQ(got.items != 0, c.plays);
    EXPECT_EQ(got.attackSound, c.heard);
  }
}

// The group exists under the spaced name, so only the file name's rule
// keeps it from playing; the basic attack's sound comes before that rule.
TEST_F(SkillAnimTest, AFileNameStartingWithASpacePlaysNothing) {
  ASSERT_NE(effects()->getSkillEffectItem(" touch", SK_ELEMENT), nullptr);
  EXPECT_EQ(play([&] { anims()->useAnims(kSpaced, 7, 8, 10, 20, false, 1.0f, true); }).items, 0u);
  EXPECT_NE(play([&] { anims()->useAnims(kTouchSkill, 7, 8, 10, 20, false, 1.0f, true); }).items,
            0u);
  SkillTypeData row = testskills::row(kBasic);
  row.strEffectName = " touch";
  testskills::addSkillType(row);
  anims()->_skillInfoMap.erase(kBasic);
  const Play basic = play([&] { anims()->useAnims(kBasic, 7, 8, 10, 20, false, 1.0f, true); });
  EXPECT_EQ(basic.items, 0u);
  EXPECT_TRUE(basic.attackSound);
  anims()->_skillInfoMap.erase(kBasic);
}

TEST_F(SkillAnimTest, TheFullFormPlaysTheHitAtTheGivenPoint) {
  anims()->useAnims(kTouchSkill, 7, 8, 10, 20, false, 1.0f, true);
  ASSERT_EQ(hitsOf("touch").size(), 1u);
  EXPECT_EQ(hitsOf("touch")[0]->getPosition(), engine::Vec2(10, 20));
  EXPECT_EQ(hitsOf("touch")[0]->getRoleID(), 8u);
}

// The short form aims at the caster's own position; a caster out of view
// has the local player's, but without a caster to show nothing plays.
TEST_F(SkillAnimTest, TheShortFormAimsFromTheCaster) {
  anims()->useAnims(kTouchSkill, 7, 8, false, 1.0f);
  ASSERT_EQ(hitsOf("touch").size(), 1u);
  EXPECT_EQ(hitsOf("touch")[0]->getPosition(), player->getPosition());
  EXPECT_EQ(play([&] { anims()->useAnims(kTouchSkill, 77, 8, false, 1.0f); }).items, 0u);
  roles->hideOtherEffect(true);
  EXPECT_EQ(play([&] { anims()->useAnims(kTouchSkill, 7, 8, false, 1.0f); }).items, 0u);
  EXPECT_NE(play([&] { anims()->useAnims(kTouchSkill, local->_id, 8, false, 1.0f); }).items, 0u);
}

TEST_F(SkillAnimTest, TheDescriptionComesFromTheRowAndIsKeptOnceFound) {
  struct Case {
    const char* shake;
    int wait;
    int time;
  };
  const Case cases[] = {
      {"{5,7}", 5, 7},  {"{5}", 5, 0},   {"{}", 0, 0},      {"{9", 0, 0},      {"", 0, 0},
      {"x{5,7}", 0, 0}, {"{a,7}", 0, 0}, {"{12,x}", 12, 0}, {"{-3,4}", -3, 4},
  };
  int id = 6000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shake);
    SkillTypeData row = testskills::row(++id);
    row.strEffectName = "touch";
    row.strRideEffectFile = "touch_ride";
    row.iEffectType = SEP_OTHERLOOP;
    row.iModelType = 3;
    row.strMusicEffect = "hit.ogg";
    row.strShake = c.shake;
    testskills::addSkillType(row);
    const SkillEffectInfo info = anims()->getSkillInfoFromDB(static_cast<unsigned>(id));
    EXPECT_EQ(info.nShakeWait, c.wait);
    EXPECT_EQ(info.nShakeTime, c.time);
    EXPECT_EQ(info.animFile, "touch");
    EXPECT_EQ(info.animRideFile, "touch_ride");
    EXPECT_EQ(info.effectPos, SEP_OTHERLOOP);
    EXPECT_EQ(info.effectModel, 3);
    EXPECT_EQ(info.musicEffectName, "hit.ogg");
  }

  // Found once: a later change of the row is not read again.
  SkillTypeData changed = testskills::row(6001);
  changed.strEffectName = "fire";
  testskills::addSkillType(changed);
  EXPECT_EQ(anims()->getSkillInfoFromDB(6001).animFile, "touch");

  // Without a row: the empty description, and nothing kept.
  const SkillEffectInfo none = anims()->getSkillInfoFromDB(6100);
  EXPECT_TRUE(none.animFile.empty() && none.musicEffectName.empty());
  EXPECT_EQ(none.nShakeWait + none.nShakeTime + none.effectModel, 0);
  EXPECT_FALSE(anims()->_skillInfoMap.contains(6100));
  SkillTypeData later = testskills::row(6100);
  later.strEffectName = "bolt";
  testskills::addSkillType(later);
  EXPECT_EQ(anims()->getSkillInfoFromDB(6100).animFile, "bolt");
}

}  // namespace
