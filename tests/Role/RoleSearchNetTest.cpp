// The role manager's target searches, touch picking and tile helpers over
// roles the test server places: monsters, pets and fire walls (avatars,
// named by their look), NPCs, gatherable objects and players, set one tile
// grid around the local player standing at (50, 50). Tile helpers read a
// roles' map face with blocked tiles and a player's map face with
// free-run tiles.
#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <set>
#include <string>
#include <vector>

#include "Role/Monster.h"
#include "Role/PlayerMapSource.h"
#include "support/CreatureNetTest.h"
#include "support/PlayerTest.h"
#include "testserver/Fields.h"
#include "testserver/RemoteRoles.h"

namespace {

using testserver::Bytes;
using testserver::RemoteCreature;
using testserver::RemoteCreatures;
using testserver::RemotePlayer;
using testserver::RemoteRoles;

// Places roles through server messages and then asks the role manager who can be attacked, picked,
// cycled to or bumped into. A Spot describes one role; place turns a list of them into appearance
// messages, delivers these together and runs a frame, and clear removes the roles again so that
// table cases do not see each other. Distances are given in tiles around the local player, who
// stands in the middle of tile (50, 50). The last two tests swap in map faces of their own, and
// these must be detached before the objects go away.
constexpr uint32_t kNobody = 0xFFFFFFFF;
// Creature rows of the table: a plain monster, one left out of nearest
// searches (kind bit 128), one that cannot be attacked (kind bit 4); a
// rock, a ghost that is not selectable and blocks nothing, an NPC, an ore.
constexpr uint32_t kBoar = 3600;
constexpr uint32_t kShy = 3601;
constexpr uint32_t kWard = 3602;
constexpr uint32_t kRock = 2003;
constexpr uint32_t kGhost = 2007;
constexpr uint32_t kSmith = 2501;
constexpr uint32_t kOre = 3000;
// An id without a table row. The monster still appears, but it has no name and cannot be attacked.
constexpr uint32_t kNoRow = 3699;

// A role to place: dx, dy in tiles from the local player's point.
struct Spot {
  uint32_t id = 0;
  // The default makes a Spot with only an id and a place a plain, attackable monster.
  uint32_t type = kBoar;
  float dx = 0;
  float dy = 0;
  RemoteCreature::Kind kind = RemoteCreature::Monster;
  // Decides which message place sends. For a player only the id, place, dead, guild and stall
  // fields are used; type, kind, avatar, owner and firstHurt are ignored.
  bool player = false;
  bool dead = false;
  bool avatar = false;  // named by a player's look: the fixed types have no row
  // Nonzero marks a summoned monster, which the target searches pass over whoever the owner is.
  uint32_t owner = 0;
  uint32_t firstHurt = 0;  // sent after the appearance when set
  // Sent for players only, as is stall below.
  uint32_t guild = kNobody;
  bool stall = false;
};

Spot mob(uint32_t id, float dx, float dy, uint32_t type = kBoar) {
  Spot s;
  s.id = id;
  s.type = type;
  s.dx = dx;
  s.dy = dy;
  return s;
}
// The type still matters for an avatar: pets and fire walls are recognised by their type number,
// and the look only supplies the name.
Spot named(uint32_t id, float dx, float dy, uint32_t type) {
  Spot s = mob(id, dx, dy, type);
  s.avatar = true;
  return s;
}
Spot player(uint32_t id, float dx, float dy) {
  Spot s = mob(id, dx, dy, 0);
  s.player = true;
  return s;
}
// Takes the Spot by value and returns the changed copy, so a case table can alter one field inside
// its initialiser.
template <class F>
Spot with(Spot s, F change) {
  change(s);
  return s;
}

// The roles' map with blocked tiles.
class BlockedMap : public RoleMapSource {
 public:
  // Keeps a reference only, so the wrapped map must outlive this object.
  explicit BlockedMap(RoleMapSource& map) : m_map(map) {}
  engine::Size getTileSize() const override { return m_map.getTileSize(); }
  CCMapPoint getTitleForMap(const engine::Vec2& p) const override {
    return m_map.getTitleForMap(p);
  }
  float getZOrderAtPoint(const engine::Vec2& p) const override { return m_map.getZOrderAtPoint(p); }
  bool isAlpha(const engine::Vec2& p) const override { return m_map.isAlpha(p); }
  // The one question answered here; everything else is passed on, so tile sizes and depths stay
  // those of the real map.
  bool isBlockOnly(const CCMapPoint& tile) const override { return blocked.contains(tile); }
  void addWorldChild(engine::Node* n, int d, int t) override { m_map.addWorldChild(n, d, t); }
  void addBloodChild(engine::Node* n, int d, int t) override { m_map.addBloodChild(n, d, t); }

  // Read at each query, so a test can change it between calls without setting the map again.
  std::set<CCMapPoint> blocked;

 private:
  RoleMapSource& m_map;
};

// The player's map face with free-run tiles.
class FreeRunGrid : public testplayer::GridMap {
 public:
  using GridMap::GridMap;
  // Tiles in this set are passable whoever stands on them; RolesStandingInTheWay puts a monster on
  // one to show it.
  bool isFreeRun(const CCMapPoint& tile) const override { return freeRun.contains(tile); }
  std::set<CCMapPoint> freeRun;
};

class RoleSearchNetTest : public testrole::CreatureNetTest {
 protected:
  void SetUp() override {
    CreatureNetTest::SetUp();
    // Comes after the base SetUp, which provides the local player. It moves the player from the
    // tile's corner to its centre, the point from which Spots are measured.
    me()->setPosition(point(0, 0));
  }
  void TearDown() override {
    // RolesStandingInTheWay sets a map that lives in the test body and is already destroyed when
    // TearDown runs. The pointer has to be dropped before the base class takes the roles down.
    setPlayerMap(nullptr);
    CreatureNetTest::TearDown();
  }

  // The centre of the tile dx, dy from (50, 50).
  engine::Vec2 point(float dx, float dy) const {
    // Half a tile is 24 by 16 pixels, so point(3, 0) lies 168 pixels right of at and 16 above it,
    // the centre of tile (53, 50).
    return {at.x + 24 + dx * 48, at.y + 16 + dy * 32};
  }
  LocalPlayer* me() const { return roles->getLocalPlayer(); }

  // Places the roles as the server shows them, then a frame for the view.
  void place(const std::vector<Spot>& spots) {
    // The messages are gathered in order and delivered as one block, so all roles of a case arrive
    // together. The function returns void because the fatal ASSERT macros need that.
    std::vector<Bytes> news;
    for (const Spot& s : spots) {
      const engine::Vec2 p = point(s.dx, s.dy);
      if (s.player) {
        RemotePlayer r;
        r.id = s.id;
        r.x = p.x;
        // The map's y travels as z in the messages; creatures below do the same.
        r.z = p.y;
        r.dead = s.dead;
        r.guild = s.guild;
        r.stall = s.stall;
        news.push_back(RemoteRoles::appearance(r));
        // A player's name comes in a message of its own, which must follow the appearance.
        news.push_back(RemoteCreatures::roleName(s.id, "P" + std::to_string(s.id)));
        continue;
      }
      RemoteCreature c = creature(s.id, s.type, s.kind);
      c.x = p.x;
      c.z = p.y;
      c.dead = s.dead;
      c.owner = s.owner;
      if (s.avatar) {
        testserver::RemoteLook look;
        look.name = "Named";
        news.push_back(RemoteCreatures::avatar(c, look));
      } else {
        news.push_back(RemoteCreatures::appearance(c));
      }
      // Sent after the appearance, since the role it names has to exist by then. A value of 0
      // means that no such message is sent, which differs from sending kNobody.
      if (s.firstHurt != 0) news.push_back(firstHurt(s.id, s.firstHurt));
    }
    ASSERT_TRUE(link.deliver({testserver::concat(news)}));
    // Checks that each role really arrived; without this, a search that finds nothing could pass
    // for the wrong reason.
    for (const Spot& s : spots) ASSERT_NE(roles->findRoleOny(s.id), nullptr) << s.id;
    frame(0.1f);
  }
  void clear() {
    // The ids are copied first because delivering the removal changes the map being walked.
    std::vector<uint32_t> ids;
    for (const auto& [id, role] : roles->getRoleMap()) ids.push_back(id);
    if (!ids.empty()) {
      ASSERT_TRUE(link.deliver({RemoteRoles::removal(ids)}));
    }
    // Drops the selection as well, because findNextRole passes over the selected role and a
    // leftover would shift the next case.
    roles->setSelectedRole(0);
  }
  static Bytes firstHurt(uint32_t id, uint32_t by) {
    // The body is 8 bytes: the id of the role that was hit at offset 0 and the id of the one who
    // hit it first at offset 4.
    testserver::Fields body(8, testserver::Fields::FromBody);
    body.put(0, id).put(4, by);
    return body.message("NET_SIS_remote_creature_first_hurt");
  }
  // Turns no role into 0, so that a failed search can be compared as an id.
  static uint32_t idOf(const Role* role) { return role ? role->_id : 0; }
};

TEST_F(RoleSearchNetTest, WhoMayBeAttacked) {
  struct Case {
    const char* name;
    Spot spot;
    bool withoutPets, withPets;
  };
  // The pet types form two inclusive ranges of nine, 2211003 to 2211011 and 2203019 to 2203027,
  // and the types just outside them are tried too. A dead monster still counts as attackable here
  // while a dead player does not, so a search for living targets has to check for death itself.
  const Case cases[] = {
      {"a monster", mob(1000000101, 1, 0), true, true},
      {"a dead monster", with(mob(1000000102, 1, 0), [](Spot& s) { s.dead = true; }), true, true},
      {"an NPC", with(mob(1000000103, 1, 0, kSmith), [](Spot& s) { s.kind = RemoteCreature::Npc; }),
       false, false},
      {"a monster without a name", mob(1000000104, 1, 0, kNoRow), false, false},
      {"a monster that is not selectable", mob(1000000105, 1, 0, kGhost), false, false},
      {"kind bit 4", mob(1000000106, 1, 0, kWard), false, false},
      {"a gatherable object",
       with(mob(1000000107, 1, 0, kOre), [](Spot& s) { s.kind = RemoteCreature::Gather; }), false,
       false},
      {"a player", player(201, 1, 0), true, true},
      {"a dead player", with(player(202, 1, 0), [](Spot& s) { s.dead = true; }), false, false},
      {"the first pet type", named(1000000108, 1, 0, 2211003), false, true},
      {"the last of the first pets", named(1000000109, 1, 0, 2211011), false, true},
      {"after the first pets", named(1000000110, 1, 0, 2211012), true, true},
      {"the first of the second pets", named(1000000111, 1, 0, 2203019), false, true},
      {"the last pet type", named(1000000112, 1, 0, 2203027), false, true},
      {"before the second pets", named(1000000113, 1, 0, 2203018), true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One role at a time, so that neither form of canAttack can be answered by a neighbour.
    place({c.spot});
    Role* role = roles->findRoleOny(c.spot.id);
    EXPECT_EQ(roles->canAttack(role, false), c.withoutPets);
    EXPECT_EQ(roles->canAttack(role, true), c.withPets);
    EXPECT_EQ(roles->canAttack(c.spot.id, true), c.withPets) << "by id";
    clear();
  }
  EXPECT_FALSE(roles->canAttack(nullptr, true));
  EXPECT_FALSE(roles->canAttack(12345u, true)) << "nobody of that id";

  // A player in a stall is attacked by no id; a kept target stays selected.
  place({with(player(203, 3, 0), [](Spot& s) { s.stall = true; }), mob(1000000120, 1, 0)});
  EXPECT_FALSE(roles->canAttack(203u, true));
  // Selecting is allowed even though the player cannot be attacked; autoSelectCanAttackRole is
  // what replaces such a target.
  roles->setSelectedRole(203);
  roles->autoSelectCanAttackRole();
  EXPECT_EQ(roles->getSelectedRole(), 1000000120u) << "the stall gives way to the nearest";
  // The newcomer is 32 pixels away against 48 for the selected monster, so keeping the target is a
  // choice and not a matter of distance.
  place({mob(1000000121, 0, 1)});
  roles->autoSelectCanAttackRole();
  EXPECT_EQ(roles->getSelectedRole(), 1000000120u) << "an attackable target is kept";
}

TEST_F(RoleSearchNetTest, NearestTargets) {
  using Query = std::function<Role*(RoleManager*)>;
  // Without a kind the search also returns players, as the case with player 204 shows.
  const Query any = [](RoleManager* r) { return r->findNearestRole(); };
  const Query monsters = [](RoleManager* r) { return r->findNearestRole(CT_MONSTER); };
  // The last argument turns on the first-hit rule: a monster first hit by another player is
  // skipped, one first hit by me or by nobody is not. The radius of 1000 is wider than the view,
  // so a monster twenty tiles or 960 pixels away is dropped by the view test and not by the
  // radius.
  const Query battle = [this](RoleManager* r) {
    return r->findNearestRole(CT_MONSTER, point(0, 0), 1000, true);
  };
  const Query noHurtRule = [this](RoleManager* r) {
    return r->findNearestRole(CT_MONSTER, point(0, 0), 1000, false);
  };
  // A search by type is an explicit request, so the kind bit that hides a monster from the general
  // search does not apply.
  const Query byType = [](RoleManager* r) { return r->findNearestRoleByTypeID(CT_MONSTER, kShy); };
  struct Case {
    const char* name;
    std::vector<Spot> spots;
    Query query;
    uint32_t expected;
  };
  // The ids rise in this order, which the tie cases need: they list b before a, yet a must win.
  const uint32_t a = 1000000300, b = 1000000301, far = 1000000302;
  // The inner function captures who by value, since the outer call has returned by the time it
  // runs.
  const auto hurtBy = [](uint32_t who) { return [who](Spot& s) { s.firstHurt = who; }; };
  const Case cases[] = {
      {"a tie goes to the smaller id", {mob(b, 2, 0), mob(a, -2, 0), mob(far, 4, 0)}, monsters, a},
      {"the same tie with any kind", {mob(b, 0, 2), mob(a, 0, -2)}, any, a},
      {"a summoned monster is no target",
       {with(mob(a, 1, 0), [](Spot& s) { s.owner = kLocalId; }), mob(far, 4, 0)},
       monsters,
       far},
      {"fire walls are no target",
       {named(a, 1, 0, 2103015), named(b, 1, 1, 2103019), mob(far, 4, 0)},
       monsters,
       far},
      {"the dead are no target",
       {with(mob(a, 1, 0), [](Spot& s) { s.dead = true; }), mob(far, 4, 0)},
       battle,
       far},
      {"kind bit 128 is left out", {mob(a, 1, 0, kShy), mob(far, 4, 0)}, any, far},
      {"but not by type id", {mob(a, 1, 0, kShy), mob(far, 4, 0)}, byType, a},
      {"a pet is no target", {named(a, 1, 0, 2211005), mob(far, 4, 0)}, any, far},
      {"another's first hit", {with(mob(a, 1, 0), hurtBy(77)), mob(far, 4, 0)}, battle, far},
      {"the first hit not asked for",
       {with(mob(a, 1, 0), hurtBy(77)), mob(far, 4, 0)},
       noHurtRule,
       a},
      {"my first hit", {with(mob(a, 1, 0), hurtBy(kLocalId)), mob(far, 4, 0)}, battle, a},
      {"nobody's first hit", {with(mob(a, 1, 0), hurtBy(kNobody)), mob(far, 4, 0)}, battle, a},
      {"any kind: a player", {player(204, 1, 0), mob(far, 4, 0)}, any, 204},
      {"kind: monsters only", {player(204, 1, 0), mob(far, 4, 0)}, monsters, far},
      {"no NPC",
       {with(mob(a, 1, 0, kSmith), [](Spot& s) { s.kind = RemoteCreature::Npc; })},
       any,
       0},
      // 1000 pixels from a centre four tiles right: 1000 + 192 left is out.
      {"the centre's radius",
       {mob(a, -2, 0), mob(far, 4, 0)},
       [this](RoleManager* r) { return r->findNearestRole(CT_MONSTER, point(4, 0), 50, true); },
       far},
      {"a centre with a negative coordinate is no rule",
       {mob(a, -2, 0), mob(far, 4, 0)},
       [this](RoleManager* r) {
         // With x at -1 the centre is ignored and so is the radius of 50. The monster two tiles
         // from the local player then wins over the one at four, which stands at the point the
         // centre was meant to name.
         return r->findNearestRole(CT_MONSTER, {-1, point(4, 0).y}, 50, true);
       },
       a},
      {"radius 0 is no rule",
       {mob(a, -2, 0), mob(far, 4, 0)},
       [this](RoleManager* r) { return r->findNearestRole(CT_MONSTER, point(4, 0), 0, true); },
       a},
      // Twenty tiles right is out of view: only the centre form asks.
      {"out of view, without a centre", {mob(a, 20, 0)}, monsters, a},
      {"out of view, with a centre", {mob(a, 20, 0)}, battle, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    place(c.spots);
    // The expected value 0 stands for no target, as idOf maps a null role to it.
    EXPECT_EQ(idOf(c.query(roles)), c.expected);
    clear();
  }
}

TEST_F(RoleSearchNetTest, TheTargetButtonCyclesNearestFirst) {
  const uint32_t m1 = 1000000401, m2 = 1000000402, m3 = 1000000403;
  // Placed farthest first, so the order of the presses cannot come from the order of arrival.
  place({mob(m3, -3, 0), mob(m2, 0, 2), mob(m1, 1, 0)});
  roles->setSelectedRole(m1);
  std::vector<uint32_t> presses;
  // Each press also selects what it returns, so the next press continues from there. After three
  // presses the cycle is back at m1.
  for (int i = 0; i < 3; ++i) presses.push_back(idOf(roles->findNextRole(CT_MONSTER)));
  EXPECT_EQ(presses, (std::vector<uint32_t>{m2, m3, m1})) << "the current target passed over";
  EXPECT_EQ(roles->getSelectedRole(), m1);

  // A step rebuilds: m1 at 2, m3 at 2, m2 at 3; m1 is selected.
  me()->setPosition(point(-1, 0));
  // m1 and m3 tie at two tiles and m1 comes first by its smaller id, but it is the selected one,
  // so m3 follows. Distance here is the sum of both axes: m2 is one tile across and two up, which
  // makes 3.
  EXPECT_EQ(idOf(roles->findNextRole(CT_MONSTER)), m3);
  // Between rebuilds an arrival is not cycled to and a leaver is passed.
  place({mob(1000000404, -1, 1)});
  ASSERT_TRUE(link.deliver({RemoteRoles::removal({m2})}));
  // The list still holds the removed m2 after m3. It is skipped because the role no longer exists,
  // and the cycle wraps to m1.
  EXPECT_EQ(idOf(roles->findNextRole(CT_MONSTER)), m1);
  EXPECT_EQ(idOf(roles->findNextRole(CT_MONSTER)), m3);
  clear();

  // Twelve tiles enter the list, thirteen do not; owners, pets, fire walls
  // and the dead never.
  me()->setPosition(point(0, 0));
  // By the sum of both axes (7, 5) is 12 and (7, 6) is 13, so only the first enters. The monster
  // with kind bit 128 at the end is left out too, although it stands close.
  place({mob(1000000410, 7, 5), mob(1000000411, 7, 6),
         with(mob(1000000412, 1, 0), [](Spot& s) { s.owner = 9; }),
         named(1000000413, 1, 0, 2211003), named(1000000414, 0, 1, 2103015),
         with(mob(1000000415, 0, 1), [](Spot& s) { s.dead = true; }), mob(1000000416, 1, 1, kShy)});
  EXPECT_EQ(idOf(roles->findNextRole(CT_MONSTER)), 1000000410u);
  // With nothing else to move to, the press returns null but must not clear the selection.
  EXPECT_EQ(roles->findNextRole(CT_MONSTER), nullptr) << "the only entry is the target";
  EXPECT_EQ(roles->getSelectedRole(), 1000000410u);
  EXPECT_EQ(roles->findNextRole(CT_PLAYER), nullptr) << "no players";
  clear();
}

TEST_F(RoleSearchNetTest, PlayersOfMyGuildOrAllianceAreNotCycled) {
  const uint32_t mine = 301, allied = 302, other = 303;
  // The three stand at one, two and three tiles, so a player wrongly let into the cycle shifts the
  // sequence of those behind him.
  place({with(player(mine, 1, 0), [](Spot& s) { s.guild = 7; }),
         with(player(allied, 2, 0), [](Spot& s) { s.guild = 9; }),
         with(player(other, 3, 0), [](Spot& s) { s.guild = 11; })});
  // Makes guilds 7 and 9 allies, while guild 11 stays outside.
  roles->AddAlliaGuild(7, 9, 0, 100);
  struct Case {
    const char* name;
    uint32_t guild;
    int pkMode;
    std::vector<uint32_t> cycle;
  };
  // The modes filter separately: guild mode drops only the player of guild 7, alliance mode only
  // the one of guild 9. Without a guild of my own nobody is dropped, even though kNobody is itself
  // a guild value.
  const Case cases[] = {
      {"guild mode", 7, 1, {allied, other}},
      {"guild mode without a guild", kNobody, 1, {mine, allied, other}},
      {"alliance mode", 7, 7, {mine, other}},
      {"alliance mode without a guild", kNobody, 7, {mine, allied, other}},
      {"peace", 7, 0, {mine, allied, other}},
  };
  int tile = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    me()->_guildID = c.guild;
    me()->setAttribute(ERA_PK_MODE, c.pkMode);
    // The list is rebuilt when the local player changes tile, so the row alternates between 1 and
    // 0. A new mode alone would be checked against the old list. The move adds the same distance
    // to all three players and leaves their order alone.
    me()->setPosition(point(0, static_cast<float>(++tile % 2)));  // a rebuild
    // With nobody selected, the first press returns the nearest player instead of passing over
    // one.
    roles->setSelectedRole(0);
    std::vector<uint32_t> seen;
    for (size_t i = 0; i < c.cycle.size(); ++i)
      seen.push_back(idOf(roles->findNextRole(CT_PLAYER)));
    EXPECT_EQ(seen, c.cycle);
  }
}

// Ids 70000 at one tile and 4464 at two once shared a key of id plus
// distance times 65536; large ids were not ordered by distance.
TEST_F(RoleSearchNetTest, LargeIdsAreOrderedByDistanceAndNoneIsLost) {
  struct Case {
    const char* name;
    std::vector<Spot> spots;
    std::vector<uint32_t> order;
  };
  // In the first case 70000 + 1 * 65536 and 4464 + 2 * 65536 are both 135536, so a list keyed that
  // way would keep only one of the two players. The other cases mix small and large ids to show
  // that distance decides first and the id only on a tie.
  const Case cases[] = {
      {"a shared key", {player(70000, 1, 0), player(4464, 2, 0)}, {70000, 4464}},
      {"large ids",
       {player(1000000, 3, 0), player(900000000, 0, 1), player(5000, 1, 1)},
       {900000000, 5000, 1000000}},
      {"a tie by id",
       {player(70001, 0, 2), player(70000, 2, 0), player(2, 1, 0)},
       {2, 70000, 70001}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    place(c.spots);
    std::vector<uint32_t> listed;
    // The count is taken first and the indexes then run from 0 to n - 1, nearest first. Both -1
    // and n give null below.
    const int n = roles->getNearPlayerCount();
    for (int i = 0; i < n; ++i) listed.push_back(idOf(roles->getNearPlayerByIndex(i)));
    roles->findNextRole(CT_MONSTER);  // another kind: the players' list is rebuilt
    std::vector<uint32_t> cycled;
    // The number of presses equals the number listed, so exactly one round is recorded, and a lost
    // player would show as a repeated id.
    for (size_t i = 0; i < listed.size(); ++i)
      cycled.push_back(idOf(roles->findNextRole(CT_PLAYER)));
    EXPECT_EQ(listed, c.order);
    EXPECT_EQ(cycled, c.order);
    EXPECT_EQ(roles->getNearPlayerByIndex(-1), nullptr);
    EXPECT_EQ(roles->getNearPlayerByIndex(n), nullptr);
    clear();
  }
}

TEST_F(RoleSearchNetTest, NearLists) {
  const uint32_t a = 1000000501, b = 1000000502, c = 1000000503, d = 1000000504;
  // The player and four of the monsters, namely the owned one, the fire wall, the dead one and the
  // ghost, stand one tile away, as near as a, yet none of them may appear in the list.
  place({mob(b, 2, -1), mob(a, 1, 1), mob(c, 3, 0),
         with(mob(d, 1, 0), [](Spot& s) { s.owner = 9; }), named(1000000505, 0, 1, 2103019),
         with(mob(1000000506, 0, -1), [](Spot& s) { s.dead = true; }),
         mob(1000000507, -1, 0, kGhost), player(401, 1, 0)});
  std::vector<RoleManager::NearData> list;
  roles->getNearRoleList(list, 2, CT_MONSTER);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].id, a);
  // These distances use the longer axis or a rounded length and not the sum that orders the cycle:
  // a at (1, 1) is 1 away here, not 2.
  EXPECT_EQ(list[0].dis, 1);
  EXPECT_EQ(list[1].id, b);
  EXPECT_EQ(list[1].dis, 2);
  EXPECT_EQ(list[1].name, "Boar");

  // Round a: b at (1, 2) away, c at (2, 1), the player, owned and dead
  // ones not counted, nor a itself.
  Role* ra = roles->findRoleOny(a);
  EXPECT_EQ(roles->getNearMonsterCount(ra, 1), 0);
  // Range 2 takes in both b and c, whose longer axis from a is 2, and range 1 neither of them. The
  // ghost is (2, 1) away from a and is not counted.
  EXPECT_EQ(roles->getNearMonsterCount(ra, 2), 2);
  EXPECT_EQ(roles->getNearMonsterCount(nullptr, 2), 0);
  // The count by type has looser rules: a, b, c and the owned d make 4. The dead one is of the
  // same type and within range but stays out.
  EXPECT_EQ(roles->haveSkillMonster(ra, kBoar, 2), 4) << "a itself and the owned one count";
  // Range 0 asks for the very tile, where only c stands.
  EXPECT_EQ(roles->haveSkillMonster(point(3, 0), kBoar, 0), 1);
  // The ghost, left out of the counts above, is found when its type is asked for.
  EXPECT_EQ(roles->haveSkillMonster(CCMapPoint{50, 50}, kGhost, 1), 1);
  // The cast names the overload that takes a role, since there are also forms for a pixel point
  // and for a tile.
  EXPECT_EQ(roles->haveSkillMonster(static_cast<Role*>(nullptr), kBoar, 9), 0);
}

TEST_F(RoleSearchNetTest, TouchPicking) {
  const uint32_t npc = 1000000601, mon = 1000000602, corpse = 1000000603, me1 = kLocalId;
  // Three tiles hold two roles each, NPC with monster, corpse with living monster, player with
  // stall, so each pick has to choose by a rule.
  place({with(mob(npc, 3, 0, kSmith), [](Spot& s) { s.kind = RemoteCreature::Npc; }),
         mob(mon, 3, 0), with(mob(corpse, -3, 0), [](Spot& s) { s.dead = true; }),
         mob(1000000604, -3, 0), player(501, 0, 5),
         with(player(502, 0, 5), [](Spot& s) { s.stall = true; })});
  frames(3, 0.1f);
  struct Case {
    const char* name;
    // Stored as a function so that it runs in the loop below, after the NPC has been moved, and
    // not while the table is built.
    std::function<uint32_t()> pick;
    // A miss has two forms: pickRole answers kNobody, while clickRole and clickRoleForMapEx answer
    // 0. A caller must test for the one that belongs to the call it made.
    uint32_t expected;
  };
  const Case cases[] = {
      {"an NPC over a monster",
       [&] { return roles->pickRole(point(3, 0), RoleManager::PRT_Default, false); }, npc},
      {"the monster asked for",
       [&] { return roles->pickRole(point(3, 0), RoleManager::PRT_Monster, false); }, mon},
      {"a kind not there keeps nobody",
       [&] { return roles->pickRole(point(3, 0), RoleManager::PRT_Gather, false); }, kNobody},
      {"a stall over a player",
       [&] { return roles->pickRole(point(0, 5), RoleManager::PRT_End, false); }, 502},
      {"only me", [&] { return roles->pickRole(point(0, 0), RoleManager::PRT_Default, false); },
       me1},
      {"nothing", [&] { return roles->pickRole(point(0, -5), RoleManager::PRT_Default, false); },
       kNobody},
      {"a corpse when the dead may be picked",
       [&] { return roles->pickRole(point(-3, 0), RoleManager::PRT_Default, true); }, corpse},
      {"a click skips the NPC", [&] { return roles->clickRole(point(3, 0), true, false, false); },
       mon},
      {"a click may take the NPC, the nearer to the point",
       [&] {
         // The touch lies exactly on the moved NPC and one pixel from the monster, so once NPCs
         // are allowed the nearer one wins.
         return roles->clickRole(point(3, 0) + engine::Vec2{0, -1}, true, true, false);
       },
       npc},
      {"alt picks the corpse", [&] { return roles->clickRole(point(-3, 0), false, false, true); },
       corpse},
      {"without alt the living",
       [&] { return roles->clickRole(point(-3, 0), false, false, false); }, 1000000604},
      {"me when asked", [&] { return roles->clickRole(point(0, 0), true, true, false); }, me1},
      {"not me unless asked", [&] { return roles->clickRole(point(0, 0), false, true, false); }, 0},
      {"a tile skips the NPC",
       [&] {
         // The first flag asks whether the local player counts and the second whether the NPC may
         // be taken, as the cases for both tiles show.
         return roles->clickRoleForMapEx({53, 50}, false, false);
       },
       mon},
      {"a tile's front role",
       [&] {
         return roles->clickRoleForMapEx({53, 50}, false, true);
       },
       npc},
      {"a tile's living",
       [&] {
         return roles->clickRoleForMapEx({47, 50}, false, false);
       },
       1000000604},
      {"my tile",
       [&] {
         return roles->clickRoleForMapEx({50, 50}, true, false);
       },
       me1},
      {"my tile unasked",
       [&] {
         return roles->clickRoleForMapEx({50, 50}, false, false);
       },
       0},
      {"the first on a tile",
       [&] {
         // The literal false cannot bind to the integer reference of the form that reports a kind,
         // so this is the other overload.
         return roles->PointRoleForMap({47, 50}, false);
       },
       1000000604},
  };
  // The NPC stands one pixel higher than the monster on their tile.
  roles->findRoleOny(npc)->setPosition(point(3, 0) + engine::Vec2{0, -1});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.pick(), c.expected);
  }
  int kind = -1;
  EXPECT_EQ(roles->PointRoleForMap({53, 50}, kind), npc);
  EXPECT_EQ(kind, CT_NPC);
  // Reset so that the next check can tell an untouched value from the CT_NPC written before.
  kind = -1;
  EXPECT_EQ(roles->PointRoleForMap({10, 10}, kind), 0u);
  EXPECT_EQ(kind, -1) << "unchanged";
  EXPECT_EQ(roles->getPickType(roles->findRoleOny(502)), RoleManager::PRT_Stall);
}

TEST_F(RoleSearchNetTest, RolesStandingInTheWay) {
  FreeRunGrid grid(map);
  // The tile three above the local player, where the monster onFree is placed below.
  grid.freeRun.insert({50, 53});
  setPlayerMap(&grid);
  const uint32_t rock = 1000000701, beast = 1000000702, ghost = 1000000703, onFree = 1000000704;
  place({mob(rock, 1, 0, kRock), mob(beast, 2, 0), mob(ghost, 3, 0, kGhost), mob(onFree, 0, 3),
         player(601, 4, 0), with(mob(1000000705, 5, 0), [](Spot& s) { s.dead = true; })});
  struct Case {
    const char* name;
    CCMapPoint tile;
    // A value of 1 lets the mover pass through people or monsters. The rock blocks even when both
    // are 1, while an ordinary monster or player blocks only when its own flag is 0.
    int people, monsters;
    // The id of the role in the way, or 0 when the tile can be entered.
    uint32_t expected;
  };
  const Case cases[] = {
      {"a rock though both may pass", {51, 50}, 1, 1, rock},
      {"a monster", {52, 50}, 1, 0, beast},
      {"a monster that may be passed", {52, 50}, 0, 1, 0},
      {"a ghost blocks nothing", {53, 50}, 0, 0, 0},
      {"a free-run tile", {50, 53}, 0, 0, 0},
      {"a player", {54, 50}, 0, 1, 601},
      {"a player that may be passed", {54, 50}, 1, 0, 0},
      {"the dead", {55, 50}, 0, 0, 0},
      {"an empty tile", {56, 50}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(roles->isRoleStand(c.tile, c.people, c.monsters), c.expected);
  }
  // Zero takes the local player's own crossing.
  me()->_bRunCrossMonster = true;
  // The beast that blocked this tile with the flags at 0 and 0 no longer does, because 0 falls
  // back to the local player's setting. The rock still blocks, so that setting does not outrank
  // it.
  EXPECT_EQ(roles->isRoleStand({52, 50}, 0, 0), 0u);
  EXPECT_EQ(roles->isRoleStand({51, 50}, 0, 0), rock);
}

TEST_F(RoleSearchNetTest, FreeTilesRoundAMonster) {
  BlockedMap blocked(map);
  // The map lives in this test body, so the original has to be set back at the end.
  setRoleMap(&blocked);
  const CCMapPoint m{20, 20};
  // RoundMpt fills the list with the tiles exactly index steps from m, row by row from the lowest
  // y and by rising x. That order matters later, because it settles ties.
  auto ring = [&](int index, bool withBlocked) {
    std::list<CCMapPoint> tiles;
    roles->RoundMpt(m, index, &tiles, withBlocked);
    return std::vector<CCMapPoint>(tiles.begin(), tiles.end());
  };
  EXPECT_EQ(ring(0, false), std::vector<CCMapPoint>{m});
  EXPECT_EQ(ring(1, false),
            (std::vector<CCMapPoint>{
                {19, 19}, {20, 19}, {21, 19}, {19, 20}, {21, 20}, {19, 21}, {20, 21}, {21, 21}}));
  // Ring n has 8 * n tiles, so the fifth has 40. Five is the last ring supported, and the next one
  // gives an empty list.
  EXPECT_EQ(ring(5, false).size(), 40u);
  EXPECT_TRUE(ring(6, false).empty());
  // A null list must be tolerated; there is no result to check, only that the call returns.
  roles->RoundMpt(m, 1, nullptr, false);

  // Seven blocked neighbours, each left free in turn, then all eight.
  const std::vector<CCMapPoint> around = ring(1, true);
  for (const CCMapPoint& open : around) {
    // Starts afresh each round with the monster's own tile blocked, then adds the seven neighbours
    // that are not open.
    blocked.blocked = {m};
    for (const CCMapPoint& t : around)
      if (t != open) blocked.blocked.insert(t);
    SCOPED_TRACE(testing::Message() << open._X << "," << open._Y);
    EXPECT_FALSE(roles->IsRoundMptBlock(m));
    // The mover comes from (25, 25) each time, so an open tile on the far side must be chosen as
    // well: ring 1 is used as long as it has any free tile, however far round that is.
    EXPECT_EQ(roles->GetMiniRunMpt({25, 25}, m), open) << "the only free neighbour";
  }
  // The monster's own tile is free now, yet the result is still blocked, because only the eight
  // neighbours count.
  blocked.blocked = {around.begin(), around.end()};
  EXPECT_TRUE(roles->IsRoundMptBlock(m));
  EXPECT_EQ(ring(1, false), std::vector<CCMapPoint>{});
  EXPECT_EQ(ring(1, true).size(), 8u) << "blocked tiles kept when asked";

  struct Case {
    const char* name;
    CCMapPoint from;
    CCMapPoint expected;
  };
  // Ring 1 is full, so the search moves on to ring 2, which spans 18 to 22 on both axes, and takes
  // the tile nearest to the mover. From (20, 20) the middles of all four sides are two tiles away,
  // and (20, 18) comes first because the ring starts at the lowest row.
  const Case cases[] = {
      {"ring 2 from the right", {25, 20}, {22, 20}},
      {"ring 2 from below-left", {15, 24}, {18, 22}},
      {"a tie goes to the first in ring order", {20, 20}, {20, 18}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(roles->GetMiniRunMpt(c.from, m), c.expected);
  }
  blocked.blocked.clear();
  // With nothing blocked ring 1 is used again. The corner (19, 19) comes earlier in the ring but
  // is farther away, so (20, 19) wins as the first of the four at distance 1.
  EXPECT_EQ(roles->GetMiniRunMpt({20, 20}, m), (CCMapPoint{20, 19}));
  // Blocks the square of 11 by 11 tiles round m, which is m and all five rings. The search then
  // gives up with (-1, -1), which a caller must check before using it as a tile.
  for (int y = 15; y <= 25; ++y)
    for (int x = 15; x <= 25; ++x) blocked.blocked.insert({x, y});
  EXPECT_EQ(roles->GetMiniRunMpt({25, 20}, m), (CCMapPoint{-1, -1})) << "five rings blocked";
  // Puts the fixture's map back before the local one is destroyed.
  setRoleMap(&map);
}

}  // namespace
