// The host's trace of what the roles show: each role's look once its body
// actor has its package key, the buffs that come on the player and end,
// and the roles its fights name; and the steps of its plan as the options
// give them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Act/CActorRole.h"
#include "HostJob.h"
#include "Role/Gather.h"
#include "Role/Monster.h"
#include "Role/NPC.h"
#include "support/RoleTest.h"

namespace {

// Adds nothing to RoleTest. The cases that create roles use it to get that class's set-up, while
// the buff, cool-down and plan cases work on plain values and so are written with TEST and no
// fixture.
class HostTrace : public testrole::RoleTest {};

// The body actor, held by the role's node as a loaded look holds it.
void giveBody(Role& role, const std::string& key) {
  // The same actor class serves every kind of role here, players included: the kind word in the
  // expected line follows the role's class, not the actor's.
  CActorRole* body = CActorMonster::create();
  ASSERT_NE(body, nullptr);
  role.getNode()->addChild(body);
  role._pActorBody[Role::RO_Body] = body;
  // The key is written by hand, so the line can name a package without one being loaded.
  body->_key = key;
}

// An empty line means there is nothing to tell. That is so without a body actor, with a body whose
// key is empty, and for a player that has no name yet, even with a key. A gatherable without a
// name is still told, by its id alone, and the local player is told by name without an id.
TEST_F(HostTrace, ALookIsNamedOnceItsBodyHasAKey) {
  const struct {
    std::unique_ptr<Role> role;
    const char* name;
    const char* key;  // none: no body actor
    const char* line;
  } cases[] = {
      {std::make_unique<Monster>(), "灰狼", "m01", "monster 7001 灰狼: body package m01"},
      {std::make_unique<NPC>(), "老村长", "n01", "NPC 7001 老村长: body package n01"},
      {std::make_unique<Gather>(), "", "g01", "gatherable 7001: body package g01"},
      {std::make_unique<Player>(), "Lin", "body_m1", "player 7001 Lin: body package body_m1"},
      {std::make_unique<Player>(), "", "body_m1", ""},
      {std::make_unique<LocalPlayer>(), "Host", "body_w1", "the role Host: body package body_w1"},
      {std::make_unique<Monster>(), "灰狼", "", ""},
      {std::make_unique<Monster>(), "灰狼", nullptr, ""},
  };
  // By reference, since a unique_ptr cannot be copied. The case is const but the role it points to
  // is not, so the loop can still fill it in.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    c.role->_id = 7001;
    c.role->initBloodUi();  // the name shown is the head bar's
    c.role->setName(c.name);
    // A null key leaves the role without a body actor, while "" gives it a body that has no key;
    // both paths must end in the empty line.
    if (c.key) giveBody(*c.role, c.key);
    EXPECT_EQ(hostLookLine(*c.role), c.line);
  }
}

// What counts is whether an id is present, not how many times. New buffs are told first, in the
// order of the later list, then the ended ones in the order of the earlier list: {2002, 1001} to
// {3003} tells 3003 on, then 2002 and 1001 ended.
TEST(HostTraceBuffs, ABuffIsToldAsItComesAndAsItEnds) {
  // Knows 1001 only, so 2002 and 3003 show that a buff without a name is told by its id, with no
  // gap left for the name.
  const auto name = [](int id) { return id == 1001 ? std::string("疾风") : std::string(); };
  const struct {
    std::vector<int> before;
    std::vector<int> after;
    std::vector<std::string> lines;
  } cases[] = {
      {{}, {1001}, {"buff 1001 疾风 on the player"}},
      {{1001}, {}, {"buff 1001 疾风 ended on the player"}},
      {{1001}, {1001, 1001}, {}},  // a second of the same: it was on already
      {{1001, 1001}, {1001}, {}},  // one of two ended: it is still on
      {{1001}, {2002, 1001}, {"buff 2002 on the player"}},
      {{2002, 1001},
       {3003},
       {"buff 3003 on the player", "buff 2002 ended on the player",
        "buff 1001 疾风 ended on the player"}},
  };
  for (const auto& c : cases) EXPECT_EQ(hostBuffLines(c.before, c.after, name), c.lines);
}

TEST(HostTraceCooldowns, ACastWithoutATargetSaysSo) {
  // The time is passed in milliseconds and told in seconds with one decimal: 1500 becomes 1.5 s.
  EXPECT_EQ(hostCooldownLine("Crushing Blow", "森林狼", 1500),
            "Crushing Blow on 森林狼: ready again in 1.5 s");
  // An empty target name selects the "with no target" wording.
  EXPECT_EQ(hostCooldownLine("Basic Attack", "", 800),
            "Basic Attack with no target: ready again in 0.8 s");
}

// No body actor is given here: unlike the look line, the name does not wait for one. A nameless
// monster keeps its kind and id, with no trailing space.
TEST_F(HostTrace, AFightNamesTheRoleByItsKindIdAndName) {
  const struct {
    std::unique_ptr<Role> role;
    const char* name;
    const char* line;
  } cases[] = {
      {std::make_unique<Monster>(), "灰狼", "monster 8002 灰狼"},
      {std::make_unique<Monster>(), "", "monster 8002"},
      {std::make_unique<NPC>(), "老村长", "NPC 8002 老村长"},
      {std::make_unique<Player>(), "Lin", "player 8002 Lin"},
      {std::make_unique<LocalPlayer>(), "Host", "the role Host"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    c.role->_id = 8002;
    c.role->initBloodUi();
    c.role->setName(c.name);
    EXPECT_EQ(hostRoleName(*c.role), c.line);
  }
}

TEST(HostPlan, EachStepFormReadsAndOthersAreRefused) {
  const struct {
    const char* text;
    HostWalk::Kind kind;
    unsigned map;
    CCMapPoint tile;
    uint32_t monster;
    // Holds the number of a hud step as well as that of a battle: "11:hud:3" reads as kills 3.
    int kills;
  } cases[] = {
      {"10:12,5", HostWalk::Walk, 10, CCMapPoint(12, 5), 0, 0},
      {"11:monster:8002", HostWalk::Fight, 11, CCMapPoint(), 8002, 0},
      {"11:battle:2", HostWalk::Battle, 11, CCMapPoint(), 0, 2},
      {"11:trigger:20,10", HostWalk::Trigger, 11, CCMapPoint(20, 10), 0, 0},
      {"11:items", HostWalk::Items, 11, CCMapPoint(), 0, 0},
      {"11:potions", HostWalk::Potions, 11, CCMapPoint(), 0, 0},
      {"11:stall", HostWalk::Stall, 11, CCMapPoint(), 0, 0},
      {"11:trade", HostWalk::Trade, 11, CCMapPoint(), 0, 0},
      {"10:market", HostWalk::Market, 10, CCMapPoint(), 0, 0},
      {"11:reward", HostWalk::Reward, 11, CCMapPoint(), 0, 0},
      {"10:titles", HostWalk::Titles, 10, CCMapPoint(), 0, 0},
      {"11:shop", HostWalk::Shop, 11, CCMapPoint(), 0, 0},
      {"11:team", HostWalk::Team, 11, CCMapPoint(), 0, 0},
      {"10:guild", HostWalk::Guild, 10, CCMapPoint(), 0, 0},
      {"10:npclist", HostWalk::NpcList, 10, CCMapPoint(), 0, 0},
      {"11:hud:3", HostWalk::Hud, 11, CCMapPoint(), 0, 3},
      {"11:autoplay", HostWalk::AutoPlay, 11, CCMapPoint(), 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // A new step for each text, so nothing carries over from the case before and the fields a form
    // does not use are compared with their untouched values.
    HostWalk step;
    ASSERT_TRUE(hostPlanStep(c.text, step));
    EXPECT_EQ(step.kind, c.kind);
    EXPECT_EQ(step.map, c.map);
    EXPECT_EQ(step.tile, c.tile);
    EXPECT_EQ(step.monster, c.monster);
    EXPECT_EQ(step.kills, c.kills);
  }
  // Refused are map 0 or no map, a tile with a missing, extra, negative or non-numeric part, an id
  // or count below 1, a trailing space, an argument on a form that takes none, and words that only
  // resemble a known one.
  for (const char* text :
       {"0:1,2", "10:x", "10:-1,2", "10:1,2,3", "11:monster:0", "11:monster:-5", "11:battle:0",
        "11:battle:1 ", "11:trigger:20", "11:fight:8002", "11:items:1", "0:items", "11:stalls",
        "11:potions:1", "11:trad", ":market", "11:shops", "11:teams", "10:guilds"}) {
    HostWalk step;
    EXPECT_FALSE(hostPlanStep(text, step)) << text;
  }
  // A hud step needs a number of at least 1, and autoplay takes no argument.
  for (const char* text : {"11:hud", "11:hud:0", "0:hud:3", "11:autoplay:1", "0:autoplay"}) {
    HostWalk step;
    EXPECT_FALSE(hostPlanStep(text, step)) << text;
  }
}

}  // namespace
