// NPCs as the test server's creature states make them, over a real
// connection, from the creature rows 2501 and 2502 of the table: their
// actors and containers, names, head bars, walks and a second load.
#include <gtest/gtest.h>

#include <string>

#include "Act/CActorRole.h"
#include "GameUI/RoleHeadBloodUi.h"
#include "Role/NPC.h"
#include "Role/RoleStates.h"
#include "support/CreatureNetTest.h"

namespace {

using testserver::RemoteCreature;
using testserver::RemoteCreatures;

// Each test makes its NPCs under ids of its own, starting from 2000000100, 200, 300 and 400 in the
// last digits.
class NPCNetTest : public testrole::CreatureNetTest {
 protected:
  // Builds the creature record for the type, delivers its appearance and hands back the role under
  // that id. The tests assert that the result is not null before they use it.
  NPC* npc(uint32_t id, uint32_t type) {
    return appear<NPC>(RemoteCreatures::appearance(creature(id, type, RemoteCreature::Npc)), id);
  }
};

TEST_F(NPCNetTest, PartsFromTheRecord) {
  struct Case {
    uint32_t type;
    // The key expected on the body's actor. Empty still expects an actor, because c_str() is not
    // null even then; the pointers below say "no actor" with null.
    std::string body;
    float scale;
    const char* wing;  // null: no actor
    const char* weapon;
    const char* head;
    float height;
  };
  const Case cases[] = {
      // An empty wing and a one-character weapon make no actors.
      {2501, "n000101", 0.5f, nullptr, nullptr, "hd", 12},
      // Scale 5 draws at 1.0; a one-character head makes none.
      {2502, "n000102", 1.0f, "wi", nullptr, nullptr, 0},
      // A type without a row: the body actor all the same, with no package.
      {2999, "", 1.0f, nullptr, nullptr, nullptr, 0},
  };
  // Wing and head share container 4; the weapon has container 1.
  const std::pair<Role::emRoleBody, int> containers[] = {
      {Role::RO_Body, 0}, {Role::RO_Wing, 4}, {Role::RO_Weapon, 1}, {Role::RO_Head, 4}};
  // Raised before use, so the three cases take 2000000101 to 2000000103, and no case has to remove
  // its NPC for the next.
  uint32_t id = 2000000100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    NPC* n = npc(++id, c.type);
    ASSERT_NE(n, nullptr);
    frame(0.1f);
    const char* files[] = {c.body.c_str(), c.wing, c.weapon, c.head};
    for (int i = 0; i < 4; ++i) {
      auto [slot, container] = containers[i];
      CActorRole* actor = n->_pActorBody[slot];
      // Either both are null or neither is. For 2501 the null wing expects an empty slot, and the
      // loop then moves on, as there is no actor to read.
      ASSERT_EQ(actor != nullptr, files[i] != nullptr) << slot;
      if (!actor) continue;
      EXPECT_NE(dynamic_cast<CActorNPC*>(actor), nullptr);
      EXPECT_EQ(actor->_key, files[i]);
      EXPECT_FLOAT_EQ(actor->getScale(), c.scale);
      EXPECT_EQ(actor->getParent(), n->_pSpriteBody[container]);
      EXPECT_FLOAT_EQ(actor->getParent()->getPositionY(), c.height);
    }
    EXPECT_EQ(n->_pSpriteBody[2]->getChildrenCount(), 0u);
    EXPECT_EQ(n->getHeadBloodUi()->getKind(), 3);
    EXPECT_EQ(n->getStateMachine()->CurrentState(), RoleStateStand::getInstance());
    EXPECT_TRUE(n->isVisible());
  }
}

TEST_F(NPCNetTest, TheNameBreaksIntoLinesAndStands) {
  NPC* n = npc(2000000200, 2501);
  ASSERT_NE(n, nullptr);
  frame(0.1f);
  EXPECT_EQ(n->getNameUtf8(), "Old\nSmith");
  EXPECT_EQ(n->getNameColor(), engine::Color3B(0, 255, 0));
  EXPECT_EQ(n->getKeyNameUTF8(), "smith");
  EXPECT_EQ(n->getIconminimap(), "mini_smith");
  EXPECT_EQ(n->_rcBound[3], engine::Rect(-30, 0, 60, 90));
  EXPECT_TRUE(n->_bLoading);
  CActorRole* body = n->_pActorBody[Role::RO_Body];
  // The id is built from the action and the NPC's own facing, so the check holds whichever way it
  // happens to look.
  EXPECT_EQ(body->_nActorID, CActorRole::actorId(CActorRole::ER_Stand, n->getRoleDir(), false));
  EXPECT_EQ(roles->findNPCForKeyNameUTF8("smith"), n);

  // This type has no wing or weapon actor, so the light has to pass over empty slots on its way to
  // the body and the head.
  n->onMouseTest(true);
  EXPECT_TRUE(body->_bLight);
  EXPECT_TRUE(n->_pActorBody[Role::RO_Head]->_bLight);
  n->onMouseTest(false);
  EXPECT_FALSE(body->_bLight);
}

TEST_F(NPCNetTest, ASecondLoadRefreshesTheKeysOnly) {
  NPC* n = npc(2000000300, 2501);
  ASSERT_NE(n, nullptr);
  frame(0.1f);
  ASSERT_TRUE(n->isVisible());
  // Row 2502 has another body and a wing, so what was read again can be told from what was left:
  // the key name becomes "seer", while the body key, the empty wing slot and the name stay those
  // of 2501.
  n->loadAnimate(2502);
  EXPECT_EQ(n->getKeyNameUTF8(), "seer");
  EXPECT_EQ(n->_pActorBody[Role::RO_Body]->_key, "n000101") << "the parts stay";
  EXPECT_EQ(n->_pActorBody[Role::RO_Wing], nullptr);
  EXPECT_EQ(n->getNameUtf8(), "Old\nSmith");
  EXPECT_FALSE(n->isVisible()) << "hidden until the view test";
  frame(0.1f);
  EXPECT_TRUE(n->isVisible());
}

TEST_F(NPCNetTest, WalksAndRuns) {
  NPC* n = npc(2000000400, 2501);
  ASSERT_NE(n, nullptr);
  frame(0.1f);
  CActorRole* body = n->_pActorBody[Role::RO_Body];
  // The body plays the run animation, but the role's action and the length of the animation are
  // those of the walk.
  n->playRunAni();
  EXPECT_EQ(n->_eRoleAct, RA_WALK) << "a run shows as a walk";
  EXPECT_EQ(body->_nActorID, CActorRole::actorId(CActorRole::ER_Run, n->getRoleDir(), false));
  EXPECT_FLOAT_EQ(body->_fTimeEnd, n->getRoleTime(Role::RM_Walk));
  n->playWalkAni();
  EXPECT_EQ(body->_nActorID, CActorRole::actorId(CActorRole::ER_Walk, n->getRoleDir(), false));

  // This sets the action alone. playStandAni then puts the body on the stand without ending the
  // death, so a walk that got through would show as ER_Walk in the last check.
  n->setRoleAct(RA_DEATH);
  n->playStandAni();
  n->playWalkAni();
  EXPECT_EQ(n->_eRoleAct, RA_DEATH) << "a dead NPC does not start walking";
  EXPECT_EQ(body->_nActorID, CActorRole::actorId(CActorRole::ER_Stand, n->getRoleDir(), false));
}

}  // namespace
