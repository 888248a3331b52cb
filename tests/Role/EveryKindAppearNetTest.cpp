// Roles of every kind coming into view and leaving it, 10,000 times, over a
// real connection: each cycle the test server sends the state of a
// player, a monster with an owner, a monster drawn as a player, an NPC and
// a gatherable object, and then their removal. Each pool never holds more
// than the one object that was in view, every object given back is reset
// and off the map with its root node held only by itself, holding no
// effect group, effect item, tint, body actor or queued action, and the
// leak check at exit finds nothing.
#include <gtest/gtest.h>

#include <vector>

#include "Act/CActorRole.h"
#include "GameUI/RoleHeadBloodUi.h"
#include "Role/Gather.h"
#include "Role/Monster.h"
#include "Role/NPC.h"
#include "support/CreatureNetTest.h"
#include "testserver/RemoteRoles.h"

namespace {

using Access = RoleManagerTestAccess;
using testserver::Bytes;
using testserver::RemoteCreature;
using testserver::RemoteCreatures;
using testserver::RemoteRoles;

constexpr int kCycles = 10000;

class EveryKindAppearNetTest : public testrole::CreatureNetTest {
 protected:
  static void expectReset(Role* role) {
    expectPooled(role);
    EXPECT_EQ(role->getStateMachine(), nullptr);
    EXPECT_TRUE(role->_mapBufferEffectID.empty());
    EXPECT_TRUE(role->_mapEffectRole.empty());
    EXPECT_FALSE(role->_bRoleOpacity);
    EXPECT_FALSE(role->_bAvatarDisplay);
    EXPECT_EQ(role->_nKindMod, 0);
    EXPECT_FALSE(role->_isAniLoaded);
    EXPECT_FALSE(role->isVisible());
  }

  template <class Pool>
  static void expectPool(const Pool& pool) {
    EXPECT_LE(pool.size(), 2u) << "no more built than were in view";
    for (Role* role : pool) expectReset(role);
  }
};

TEST_F(EveryKindAppearNetTest, TenThousandCyclesOfEveryKind) {
  testserver::RemoteLook look;
  look.name = "Shadow";
  for (int cycle = 0; cycle < kCycles; ++cycle) {
    const uint32_t base = 1000000100 + static_cast<uint32_t>(cycle) * 8;
    const uint32_t player = 100 + static_cast<uint32_t>(cycle);
    RemoteCreature pet = creature(base, 2001);
    pet.owner = kLocalId;
    pet.hp = 40;
    const std::vector<Bytes> news = {
        RemoteRoles::appearance({player, at.x, at.y, 0, -1}),
        RemoteCreatures::appearance(pet),
        RemoteCreatures::avatar(creature(base + 1, 2002), look),
        RemoteCreatures::appearanceEx(creature(base + 2, 2501, RemoteCreature::Npc)),
        RemoteCreatures::appearance(creature(base + 3, 2502, RemoteCreature::Gather)),
    };
    const std::vector<uint32_t> ids = {player, base, base + 1, base + 2, base + 3};
    ASSERT_TRUE(link.deliver({testserver::concat(news)})) << cycle;
    for (uint32_t id : ids) ASSERT_NE(roles->findRoleOny(id), nullptr) << cycle << " " << id;
    frame(0.1f);
    ASSERT_TRUE(roles->findRoleOny(base)->isVisible()) << cycle;
    ASSERT_TRUE(link.deliver({RemoteRoles::removal(ids)})) << cycle;
    ASSERT_TRUE(roles->getRoleMap().empty()) << cycle;
    frame(0.1f);
    expectPool(Access::playerPool(roles));
    expectPool(Access::monsterPool(roles));
    expectPool(Access::npcPool(roles));
    expectPool(Access::gatherPool(roles));
    if (HasFailure()) break;
  }
  EXPECT_EQ(Access::playerPool(roles).size(), 1u);
  EXPECT_EQ(Access::monsterPool(roles).size(), 2u);
  EXPECT_EQ(Access::npcPool(roles).size(), 1u);
  EXPECT_EQ(Access::gatherPool(roles).size(), 1u);
}

}  // namespace
