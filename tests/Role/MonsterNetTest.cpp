// Monsters as the test server's creature states make them, over a real
// connection, from the creature rows 2001 to 2008 of the table: their
// actors, layers, head bars, names, door frames, appear timers, owner
// names and sounds.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "Act/CActorRole.h"
#include "GameLogic/SkillManager.h"
#include "GameUI/RoleHeadBloodUi.h"
#include "Role/Monster.h"
#include "Role/RoleStates.h"
#include "ZrExtend/ZrLabel.h"
#include "support/CreatureNetTest.h"
#include "support/SkillBook.h"
#include "support/SoundEffects.h"

namespace {

using testserver::RemoteCreature;
using testserver::RemoteCreatures;

class MonsterNetTest : public testrole::CreatureNetTest {
 protected:
  // Delivers the ordinary appearance message and gives back the monster made from it. Callers
  // check for null before using it. Tests that need the wide or avatar messages call appear
  // themselves.
  Monster* monster(const RemoteCreature& c) {
    return appear<Monster>(RemoteCreatures::appearance(c), c.id);
  }
  // A layer that does not exist counts as not shown, so callers need no null check of their own.
  static bool shown(const engine::Node* layer) { return layer && layer->isVisible(); }
};

TEST_F(MonsterNetTest, LooksFromTheirRecords) {
  // The expected look of one creature row. wing, weapon and head say whether an actor for that
  // part exists at all, not whether it can be seen.
  struct Case {
    uint32_t type;
    std::string body;
    float scale;
    bool wing, weapon, head;
    bool headBar, selectable, rock, blocks, screenAlpha;
  };
  const Case cases[] = {
      // A one-character wing name loads nothing; two characters load.
      {2001, "m015805", 0.5f, false, true, true, true, true, false, true, false},
      // Scale 5 is below 0.1 and draws at 1.0; boss 9 is a plain monster.
      {2002, "m015806", 1.0f, true, false, false, true, true, false, true, false},
      // A rock: no parts, no head bar, not selectable.
      {2003, "m015807", 2.5f, false, false, false, false, false, true, true, false},
      // Boss 11: no head bar; 10 and above are not selectable.
      {2004, "m015808", 1.0f, false, false, false, false, false, false, true, false},
      // Kind bits 16 and 8: no parts, no head bar.
      {2006, "m015810", 1.0f, false, false, false, false, true, false, true, false},
      // Kind bits 1, 2 and 512: blocks nothing, not selectable, screen alpha.
      {2007, "m015811", 1.0f, false, false, false, true, false, false, false, true},
  };
  // The id is raised before each use, so each creature is a new one to the client and not a change
  // to an earlier monster.
  uint32_t id = 1000000100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    Monster* m = monster(creature(++id, c.type));
    ASSERT_NE(m, nullptr);
    frame(0.1f);
    // The cast gives null both for a missing actor and for one of another class, so the check
    // below covers the two cases.
    auto* body = dynamic_cast<CActorMonster*>(m->_pActorBody[Role::RO_Body]);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->_key, c.body);
    EXPECT_FLOAT_EQ(body->getScale(), c.scale);
    // The actor number is worked out from the action, the facing and the double body flag. Asking
    // the monster for its facing keeps the check independent of the direction it appeared with.
    EXPECT_EQ(body->_nActorID, CActorRole::actorId(CActorRole::ER_Stand, m->getRoleDir(), false));
    EXPECT_EQ(m->_pActorBody[Role::RO_Wing] != nullptr, c.wing);
    EXPECT_EQ(m->_pActorBody[Role::RO_Weapon] != nullptr, c.weapon);
    EXPECT_EQ(m->_pActorBody[Role::RO_Head] != nullptr, c.head);
    for (Role::emRoleBody part : {Role::RO_Wing, Role::RO_Weapon, Role::RO_Head}) {
      if (!m->_pActorBody[part]) continue;
      EXPECT_NE(dynamic_cast<CActorMonster*>(m->_pActorBody[part]), nullptr);
      EXPECT_FLOAT_EQ(m->_pActorBody[part]->getScale(), c.scale);
      // Layers and actors share one index: the actor of a part must hang on the layer with the
      // same number, or showing and hiding that layer would not affect it.
      EXPECT_EQ(m->_pActorBody[part]->getParent(), m->_pSpriteBody[part]);
    }
    EXPECT_EQ(m->getHeadBloodUi()->isVisible(), c.headBar);
    EXPECT_EQ(m->CanSelect(), c.selectable);
    EXPECT_EQ(m->isRock(), c.rock);
    EXPECT_EQ(m->isBlock(), c.blocks);
    EXPECT_EQ(body->_bSceenAlpha, c.screenAlpha);
    EXPECT_TRUE(m->isVisible());
  }
}

TEST_F(MonsterNetTest, TheRecordNamesAndPlacesTheMonster) {
  Monster* m = monster(creature(1000000100, 2001));
  ASSERT_NE(m, nullptr);
  frame(0.1f);
  EXPECT_EQ(m->getNameUtf8(), "Cave\nBat") << "a backslash and n break the line";
  EXPECT_EQ(m->getNameColor(), engine::Color3B(200, 100, 50));
  EXPECT_EQ(m->getKeyNameUTF8(), "bat");
  EXPECT_EQ(m->getSkeleton(), "bat_bones");
  EXPECT_EQ(m->getIconminimap(), "mini_bat");
  // The rectangle is relative to the monster's own position: from 20 left to 20 right of it, and
  // from its foot up to 80. The touch test further down relies on the same numbers.
  EXPECT_EQ(m->_rcBound[0], engine::Rect(-20, 0, 40, 80));
  // Not every part has a layer, so the empty places are passed over; the ones that exist are all
  // raised by the same 10.
  for (const engine::Node* layer : m->_pSpriteBody) {
    if (layer) {
      EXPECT_FLOAT_EQ(layer->getPositionY(), 10);
    }
  }
  EXPECT_EQ(m->GetBoss(), 0);
  EXPECT_EQ(m->getStateMachine()->CurrentState(), RoleStateStand::getInstance());
}

TEST_F(MonsterNetTest, TheSingleBodySwitchSparesBossNineAndKindBit32) {
  // The switch lives in shared settings and is set before the monsters appear. One update then
  // decides between the full and the simple body.
  AutoGameSetMgr::getInstance()->SetAutoGameFunEvent(EAutoGame_SingleMonster, 1);
  Monster* plain = monster(creature(1000000101, 2001));
  Monster* boss = monster(creature(1000000102, 2002));
  Monster* ghost = monster(creature(1000000103, 2007));
  ASSERT_TRUE(plain && boss && ghost);
  frame(0.1f);
  EXPECT_FALSE(shown(plain->_pSpriteBody[Role::RO_Body]));
  EXPECT_TRUE(shown(plain->_pSpriteBody[Role::RO_BodySimple]));
  for (Monster* full : {boss, ghost}) {
    EXPECT_TRUE(shown(full->_pSpriteBody[Role::RO_Body]));
    EXPECT_FALSE(shown(full->_pSpriteBody[Role::RO_BodySimple]));
  }
  // Turning the switch off takes effect at the next update on a monster that already exists, and
  // it also leaves the shared settings as later tests expect them.
  AutoGameSetMgr::getInstance()->SetAutoGameFunEvent(EAutoGame_SingleMonster, 0);
  frame(0.1f);
  EXPECT_TRUE(shown(plain->_pSpriteBody[Role::RO_Body]));
}

TEST_F(MonsterNetTest, DoorFramesFollowTheShareOfHitPoints) {
  struct Case {
    int64_t maxHp, hp;
    int frame;
  };
  // The frame falls with the share of hit points left: 80 of 100 still gives 0, 79 gives 1 and 19
  // gives 4. Below zero it stays at 5 however far it goes, above the maximum it is -1, and a
  // maximum of 0 gives 0 instead of a division. The rows of 2000000000 need wide arithmetic, as a
  // hundred times that value does not fit in 32 bits; 390000000 is 19.5 percent, hence 4.
  const Case cases[] = {
      {100, 100, 0},
      {100, 50, 2},
      {100, 80, 0},
      {100, 79, 1},
      {100, 19, 4},
      {0, 50, 0},
      {100, 120, -1},
      {100, -20, 5},
      {100, -60, 5},
      {2000000000, 2000000000, 0},
      {2000000000, 1000000000, 2},
      {2000000000, 390000000, 4},
  };
  uint32_t id = 1000000200;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.hp) + " of " + std::to_string(c.maxHp));
    RemoteCreature door = creature(++id, 2005);
    door.maxHp = c.maxHp;
    door.hp = c.hp;
    // The same door is sent in both forms of the appearance message, which must agree. The second
    // one takes a fresh id so that it is built anew.
    for (bool wide : {false, true}) {
      if (wide) door.id = ++id;
      Monster* m = appear<Monster>(
          wide ? RemoteCreatures::appearanceEx(door) : RemoteCreatures::appearance(door), door.id);
      ASSERT_NE(m, nullptr);
      ASSERT_NE(m->_pActorBody[Role::RO_Body], nullptr);
      EXPECT_EQ(m->_pActorBody[Role::RO_Body]->_nLockStand, c.frame) << wide;
    }
  }
  // A plain monster keeps no frame whatever its hit points.
  RemoteCreature plain = creature(++id, 2001);
  // Ten hit points would give a door one of its last frames; here the value must stay at -1, which
  // means no frame is held.
  plain.hp = 10;
  Monster* m = monster(plain);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->_pActorBody[Role::RO_Body]->_nLockStand, -1);
}

TEST_F(MonsterNetTest, ADoorFollowsItsHitPointsAsTheyChange) {
  RemoteCreature door = creature(1000000300, 2005);
  Monster* m = monster(door);
  ASSERT_NE(m, nullptr);
  CActorRole* body = m->_pActorBody[Role::RO_Body];
  // No update runs between the change and the check, so setting the attribute must move the frame
  // by itself. The last pair goes back up to 100, showing that the door can also be mended.
  for (auto [hp, frame] : {std::pair{50, 2}, {10, 4}, {100, 0}}) {
    m->setAttribute(ERA_HP, hp);
    EXPECT_EQ(body->_nLockStand, frame) << hp;
  }
}

TEST_F(MonsterNetTest, SummonedCreaturesAppearAfterTheirTimers) {
  struct Case {
    uint32_t type;
    int hiddenFrames;       // of 0.25 s with the body hidden
    bool updatesMeanwhile;  // the rest of the update runs
  };
  // Hidden is checked before each frame, and one more frame follows the loop. The first type is
  // thus hidden at 0, 0.25 and 0.5 s and must show by 1 s; the second is hidden at the start and
  // must show by 0.5 s.
  const Case cases[] = {{2103019, 3, false}, {2203000, 1, true}, {2211050, 3, true}};
  uint32_t id = 1000000400;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    RemoteCreature pet = creature(++id, c.type);
    // This mark is what starts the appear timer; a creature that merely comes into view does not
    // carry it.
    pet.newCreate = true;
    Monster* m = monster(pet);
    ASSERT_NE(m, nullptr);
    engine::Node* body = m->_pSpriteBody[Role::RO_Body];
    for (int i = 0; i < c.hiddenFrames; ++i) {
      EXPECT_FALSE(body->isVisible()) << i;
      frame(0.25f);
    }
    // A monster has no state until its update has run in full, so a missing state here shows that
    // the timer held back the whole update and not just the drawing of the body.
    EXPECT_EQ(m->getStateMachine()->CurrentState() != nullptr, c.updatesMeanwhile);
    frame(0.25f);
    EXPECT_TRUE(body->isVisible());
    frame(0.25f);
    EXPECT_NE(m->getStateMachine()->CurrentState(), nullptr);
  }
  // Without the new-creation mark no timer runs.
  Monster* m = monster(creature(++id, 2203001));
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->_fPetAppear, 0);
}

TEST_F(MonsterNetTest, TheLocalPlayersNewSummonsShakeTheMap) {
  // The two skills get different shakes so that the recorded numbers tell which row was read: 3
  // and 4 for type 2203005, 5 and 6 for type 2211005.
  for (const auto& [skill, x, y] : {std::tuple{1030301, 3, 4}, std::tuple{1030501, 5, 6}}) {
    SkillTypeData row = testskills::row(skill);
    row._shakeX = x;
    row._shakeY = y;
    testskills::addSkillType(row);
  }
  // A reference to the manager's live table, so erasing through it takes the record away from the
  // code under test as well.
  auto& rows = SkillManager::getInstance()->m_mapSkillTypeData;
  struct Case {
    uint32_t type;
    uint32_t owner;
    std::vector<std::vector<int>> shakes;
  };
  const Case cases[] = {
      {2203005, kLocalId, {{0, 0, 3, 4}}},
      {2211005, kLocalId, {{0, 0, 5, 6}}},
      {2203006, 7, {}},         // another's
      {2103019, kLocalId, {}},  // a skeleton does not shake
  };
  uint32_t id = 1000001300;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    RemoteCreature pet = creature(++id, c.type);
    pet.owner = c.owner;
    pet.newCreate = true;
    // Emptied for each row, since the map adds up its shakes. The shake comes with the appearance
    // itself: no frame is run before the comparison.
    map.shakes.clear();
    ASSERT_NE(monster(pet), nullptr);
    EXPECT_EQ(map.shakes, c.shakes);
  }
  // Takes away the first skill's record while the pet, its owner and the new-creation mark stay
  // right, so the missing record is the one reason left for no shake.
  rows.erase(1030301);
  // Without its skill's record nothing shakes.
  RemoteCreature pet = creature(++id, 2203007);
  pet.owner = kLocalId;
  pet.newCreate = true;
  map.shakes.clear();
  ASSERT_NE(monster(pet), nullptr);
  EXPECT_TRUE(map.shakes.empty());
  rows.erase(1030501);
}

TEST_F(MonsterNetTest, APetShowsItsOwnersNameOnceItArrives) {
  LocalPlayer* owner = roles->getLocalPlayer();
  RemoteCreature pet = creature(1000000500, 2001);
  Monster* m = monster(pet);
  ASSERT_NE(m, nullptr);
  frame(0.1f);
  EXPECT_EQ(m->getNameUtf8(), "Cave\nBat") << "nobody's";
  // The owner's id and the owner's name arrive in separate messages. Until the second one is
  // there, the pet keeps its plain name, and the update after it adds the owner in brackets.
  ASSERT_TRUE(link.deliver({RemoteCreatures::owner(pet.id, kLocalId)}));
  // Links the owner to the pet as well, so that the death below can be seen to undo both sides:
  // the owner's summon and the pet's owner id.
  owner->setPetBySummon(pet.id);
  frames(2, 0.1f);
  EXPECT_EQ(m->getOwnerID(), kLocalId);
  EXPECT_EQ(m->getNameUtf8(), "Cave\nBat") << "the owner's name is not known yet";
  ASSERT_TRUE(link.deliver({RemoteCreatures::roleName(kLocalId, "Hero")}));
  frame(0.1f);
  EXPECT_EQ(m->getNameUtf8(), "Cave\nBat(Hero)");

  m->doDead();
  EXPECT_EQ(owner->getPetBySummon(), 0u);
  EXPECT_EQ(m->getOwnerID(), 0u);
  EXPECT_EQ(m->getNameUtf8(), "Cave\nBat");
  // One more update, because it is the update that puts the owner's name on; it must not bring it
  // back after the death.
  frame(0.1f);
  EXPECT_EQ(m->getNameUtf8(), "Cave\nBat") << "a dead pet is nobody's";

  // A pet that arrives with its owner named shows the name from its first
  // update.
  RemoteCreature other = creature(1000000501, 2002);
  // The owner's name is already known from the message delivered above, so the first update can
  // complete the name at once.
  other.owner = kLocalId;
  Monster* named = monster(other);
  ASSERT_NE(named, nullptr);
  frame(0.1f);
  EXPECT_EQ(named->getNameUtf8(), "King(Hero)");
}

TEST_F(MonsterNetTest, SoundsPlayFromAMonsterInView) {
  // Records the listed sounds. Asking for what was played also empties the record, so each check
  // sees just what came since the one before.
  TestSoundEffects effects{501, 502, 503, 504, 505, 506, 507, 300, 301};
  Monster* m = monster(creature(1000000600, 2001));
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(effects.played(), std::vector<int>{502}) << "it stands";
  frame(0.1f);
  EXPECT_EQ(effects.played(), std::vector<int>{501}) << "it is found";
  m->playAttackAni(0);
  EXPECT_EQ(effects.played(), std::vector<int>{503});
  frame(0.6f);  // back to standing, within ten seconds of the last stand sound
  m->playAttackedAni();
  EXPECT_EQ(effects.played(), std::vector<int>{504});
  frame(0.4f);
  // By now 0.1, 0.6 and 0.4 s have passed, 1.1 s since the first stand sound, so this one is
  // silent. The nine seconds that follow make 10.1 and let it sound again.
  m->playStandAni();
  EXPECT_EQ(effects.played(), std::vector<int>{});
  frames(9, 1.0f);
  m->playStandAni();
  EXPECT_EQ(effects.played(), std::vector<int>{502}) << "ten seconds on";

  // Out of view the timer starts again at 0: the next stand in view sounds.
  m->playStandAni();
  EXPECT_EQ(effects.played(), std::vector<int>{});
  LocalPlayer* local = roles->getLocalPlayer();
  // The player is moved and not the monster, since it is the player's place that decides what is
  // in view.
  local->setPosition(at + engine::Vec2(2000, 0));
  frame(0.1f);
  EXPECT_FALSE(m->isVisible());
  m->playAttackAni(0);
  EXPECT_EQ(effects.played(), std::vector<int>{}) << "nothing is heard out of view";
  local->setPosition(at);
  frame(0.1f);
  // The last stand sound is about 0.2 s old, far less than ten seconds, so hearing it again proves
  // that leaving the view reset the timer.
  m->playStandAni();
  EXPECT_EQ(effects.played(), std::vector<int>{502});

  m->doDead();
  EXPECT_EQ(effects.played(), std::vector<int>{505});
  EXPECT_EQ(m->_eRoleAct, RA_DEATH);

  RemoteCreature changed = creature(1000000601, 2008);
  changed.transformed = true;
  Monster* t = monster(changed);
  ASSERT_NE(t, nullptr);
  // Throws away the sounds of the appearance, so that the death sound stands alone in the check.
  effects.played();
  t->doDead();
  EXPECT_EQ(effects.played(), std::vector<int>{301}) << "the transformed creature's sound";
}

TEST_F(MonsterNetTest, ActionsDuringDeath) {
  Monster* m = monster(creature(1000000700, 2001));
  ASSERT_NE(m, nullptr);
  frame(0.1f);
  m->doDead();
  CActorRole* body = m->_pActorBody[Role::RO_Body];
  const int death = CActorRole::actorId(CActorRole::ER_Death, m->getRoleDir(), false);
  EXPECT_EQ(body->_nActorID, death);
  EXPECT_TRUE(m->isDead());
  // While dead, a request for any of these animations must leave both the action and the drawn
  // actor alone. Late messages about a creature's movement could otherwise make a corpse walk.
  for (auto play : {&Monster::playRunAni, &Monster::playWalkAni, &Monster::playMagicAni,
                    &Monster::playAttackedAni}) {
    (m->*play)();
    EXPECT_EQ(m->_eRoleAct, RA_DEATH);
  }
  m->playAttackAni(0);
  EXPECT_EQ(m->_eRoleAct, RA_DEATH);
  EXPECT_EQ(body->_nActorID, death);
  // Standing is the exception that does replace the death action. The monster still counts as
  // dead, which is why its bar must stay hidden after the next update.
  m->playStandAni();
  EXPECT_EQ(m->_eRoleAct, RA_STAND);
  frame(0.1f);
  EXPECT_FALSE(m->getHeadBloodUi()->isVisible()) << "a dead monster's bar stays hidden";
}

TEST_F(MonsterNetTest, TransformationSwitchesTheDoubleBody) {
  Monster* m = monster(creature(1000000800, 2001));
  ASSERT_NE(m, nullptr);
  frame(0.1f);
  m->setRoleState(ES_Special, true);
  EXPECT_EQ(m->_eRoleAct, RA_TRANSBODY);
  EXPECT_NE(m->getAttribute(ERA_TransBody), 0);
  // These are the parts that row 2001 draws; its wing loads nothing, so asking for that actor here
  // would follow a null pointer.
  for (Role::emRoleBody part : {Role::RO_Body, Role::RO_Weapon, Role::RO_Head})
    EXPECT_TRUE(m->_pActorBody[part]->isDoubleBody()) << part;
  CActorRole* body = m->_pActorBody[Role::RO_Body];
  // The flag is still false in the number although the body is already marked double: the change
  // is drawn from the single body's set. A second later the standing actor is taken with the flag
  // true.
  EXPECT_EQ(body->_nActorID, CActorRole::actorId(CActorRole::ER_Trans, m->getRoleDir(), false))
      << "the change plays before the double body takes over";
  frame(1.0f);
  EXPECT_EQ(m->_eRoleAct, RA_STAND) << "it stands after a second";
  EXPECT_EQ(body->_nActorID, CActorRole::actorId(CActorRole::ER_Stand, m->getRoleDir(), true));
  // Going back needs no update: the body is single again as soon as the state is cleared.
  m->setRoleState(ES_Special, false);
  EXPECT_FALSE(m->_pActorBody[Role::RO_Body]->isDoubleBody());
}

TEST_F(MonsterNetTest, SpecialTypes) {
  EXPECT_TRUE(Monster::MonsterCannotHit(10000058));
  // Neighbouring values fix the edge of the range: 2203027 is covered, 2203028 is not. The same is
  // done below with 2203099 and 2203100.
  EXPECT_TRUE(Monster::MonsterCannotHit(2203027));
  EXPECT_FALSE(Monster::MonsterCannotHit(2203028));
  EXPECT_FALSE(Monster::MonsterCannotHit(2211000));
  EXPECT_TRUE(Monster::isNoteDeadBodyForType(2211000));
  EXPECT_TRUE(Monster::isNoteDeadBodyForType(2203099));
  EXPECT_FALSE(Monster::isNoteDeadBodyForType(2203100));

  Monster* plain = monster(creature(1000000900, 2001));
  Monster* pet = monster(creature(1000000901, 2203005));
  ASSERT_TRUE(plain && pet);
  // The plain monster follows the switch, while the pet's type gives the same answer for both
  // values.
  for (bool corpses : {false, true}) {
    Role::gMonsterDeathBody = corpses;
    EXPECT_EQ(plain->isNotDeadBody(), !corpses);
    EXPECT_TRUE(pet->isNotDeadBody());
  }
  // The switch is a static member, so it is put back for the tests that follow.
  Role::gMonsterDeathBody = false;
}

TEST_F(MonsterNetTest, AnAvatarMonsterIsDrawnAsAPlayer) {
  testserver::RemoteLook look;
  look.name = "Shadow";
  look.sex = 0;
  Monster* m =
      appear<Monster>(RemoteCreatures::avatar(creature(1000001000, 2001), look), 1000001000);
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(m->_bAvatarDisplay);
  EXPECT_EQ(m->getAttribute(ERA_SEX), 0);
  frame(0.1f);
  EXPECT_EQ(m->getNameUtf8(), "Shadow") << "its own name, not the record's";
  // The name comes from the look in the message, and the record's name field stays empty, so
  // nothing can write the creature's name over it.
  EXPECT_TRUE(m->_tagCreateInfo.creatureName.empty());

  // The same look is used again with the mount added and sent in the wide form, so riding is the
  // one thing expected to differ.
  look.riding = true;
  Monster* rider =
      appear<Monster>(RemoteCreatures::avatarEx(creature(1000001001, 2001), look), 1000001001);
  ASSERT_NE(rider, nullptr);
  EXPECT_EQ(rider->getAttribute(ERA_RideState), 1);
}

TEST_F(MonsterNetTest, TheNameShowsWhileHurtOrTouched) {
  Monster* m = monster(creature(1000001100, 2001));
  ASSERT_NE(m, nullptr);
  frame(0.1f);
  // Reads the label anew at each call. The changes below must show at once, since no frame runs
  // between them and the checks.
  const auto nameShown = [&] { return m->getHeadBloodUi()->getNameLabel()->isVisible(); };
  EXPECT_FALSE(nameShown());
  m->setAttribute(ERA_HP, 50);
  EXPECT_EQ(m->getHeadBloodUi()->getHpText(), "50/100");
  EXPECT_TRUE(nameShown()) << "hurt";
  m->setAttribute(ERA_HP, 100);
  EXPECT_FALSE(nameShown());
  m->onMouseTest(true);
  EXPECT_TRUE(nameShown());
  EXPECT_TRUE(m->_pActorBody[Role::RO_Body]->_bLight);
  m->onMouseTest(false);
  EXPECT_FALSE(nameShown());
  EXPECT_FALSE(m->_pActorBody[Role::RO_Body]->_bLight);
  // Hiding by a buff outranks being hurt: the same 50 hit points that showed the name above now
  // leave it hidden.
  m->_bHideName = true;
  m->setAttribute(ERA_HP, 50);
  EXPECT_FALSE(nameShown()) << "a buff hides it";

  // A monster that cannot be selected takes no highlight.
  Monster* rock = monster(creature(1000001101, 2003));
  ASSERT_NE(rock, nullptr);
  rock->onMouseTest(true);
  EXPECT_FALSE(rock->_pActorBody[Role::RO_Body]->_bLight);
}

// Tiles of 48 x 32: the box reaches 24 to each side, 16 below and 48
// above the foot point; row 2001's rectangles are (-20, 0) 40 x 80.
TEST_F(MonsterNetTest, TouchesByTheBoxThenTheRectangle) {
  Monster* m = monster(creature(1000001200, 2001));
  ASSERT_NE(m, nullptr);
  frame(0.1f);
  const engine::Vec2 foot = m->getPosition();
  // Points on the edge of the box count as touched, as (24, -16) and (-24, 48) show. (0, 70) and
  // (19, 79) lie above the box and are caught by the rectangle, while (22, 90), (0, -20) and (30,
  // 20) miss both.
  const std::pair<engine::Vec2, bool> cases[] = {
      {{0, 16}, true},  {{24, -16}, true}, {{-24, 48}, true}, {{0, 70}, true},
      {{19, 79}, true}, {{22, 90}, false}, {{0, -20}, false}, {{30, 20}, false},
  };
  for (auto [offset, touched] : cases)
    EXPECT_EQ(m->isTouched(foot + offset), touched) << offset.x << "," << offset.y;
  // The foot point lies inside the box, so a refusal here can come from the hidden state alone.
  m->setVisiable(false);
  EXPECT_FALSE(m->isTouched(foot));
}

}  // namespace
