// Target search, touch picking and tile helpers: plain scans of the roles
// in view in id order. The searches run every frame of the automatic
// battle, so the nearest-target scans allocate nothing.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "Proto/RoleManagerMsg.h"
#include "Role/LocalPlayer.h"
#include "Role/Player.h"
#include "Role/PlayerMapSource.h"
#include "Role/Role.h"
#include "Role/RoleManager.h"
#include "Role/RoleSources.h"
#include "platform/android/Log.h"

namespace {

// Picks roles out of _remoteRole for targeting, touch and path tests. The findNearestRole forms
// fill a NearestRules and share the scan in nearestOf, with canAttack as the last test.
// findNextRole instead steps through a list it keeps between calls, and getNearPlayerCount fills
// the lists that the two index getters read, so it must run before them. Distances come in three
// measures: pixels for the nearest searches and clicks, tile steps for cycling, and squares of
// tiles for the area counts.
constexpr uint32_t kNobody = 0xFFFFFFFF;
constexpr uint32_t kNoGuild = 0xFFFFFFFF;
constexpr int kCycleTiles = 12;
constexpr double kFarAway = 1000000.0;

// Two fixed creature types, the fire wall among them, are never a target.
bool isFixedCreature(uint32_t typeId) { return typeId == 2103015 || typeId == 2103019; }

bool named(const Role* role) { return role->getName()[0] != 0; }

double squareDistance(const engine::Vec2& a, const engine::Vec2& b) {
  // Widening to double before the subtraction keeps large coordinates from losing digits in float
  // arithmetic.
  const double dx = static_cast<double>(a.x) - b.x;
  const double dy = static_cast<double>(a.y) - b.y;
  return dx * dx + dy * dy;
}

double pixelDistance(const engine::Vec2& a, const engine::Vec2& b) {
  return std::sqrt(squareDistance(a, b));
}

int tileSteps(const CCMapPoint& a, const CCMapPoint& b) {
  // Steps along both axes are added: from (2,3) to (5,1) is 3 + 2 = 5, so a diagonal neighbour is
  // 2 away.
  return std::abs(a._X - b._X) + std::abs(a._Y - b._Y);
}

bool withinSquare(const CCMapPoint& a, const CCMapPoint& b, int range) {
  // The larger axis decides, and the edge is included: (2,3) and (5,1) are within range 3 here
  // although they are 5 steps apart.
  return std::abs(a._X - b._X) <= range && std::abs(a._Y - b._Y) <= range;
}

// The tests of the nearest-target searches that differ between the forms.
struct NearestRules {
  // The defaults describe a search for monsters that skips hidden roles; each search changes only
  // the fields it needs.
  bool anyKind = false;
  eCreatureType kind = CT_MONSTER;
  bool visibleOnly = false;
  bool skipHidden = true;  // kind bit 128
  bool firstHurt = false;
  bool byType = false;
  uint32_t typeId = 0;
  bool byCentre = false;
  engine::Vec2 centre;
  uint32_t radius = 0;
};

NearestRules withCentre(NearestRules rules, const engine::Vec2& centre, uint32_t radius,
                        bool firstHurt) {
  // Visibility is required in every centred search, even when the circle itself is off.
  rules.visibleOnly = true;
  rules.firstHurt = firstHurt;
  // A radius of 0 or a negative centre coordinate turns the circle off, and the search then has no
  // distance limit of its own.
  rules.byCentre = radius != 0 && centre.x >= 0 && centre.y >= 0;
  rules.centre = centre;
  rules.radius = radius;
  return rules;
}

}  // namespace

bool RoleManager::canAttack(Role* role, bool selectPet) {
  // The null test below still answers false where the assertion does not stop the program.
  GAME_ASSERT(role, "canAttack without a role");
  if (!role) return false;
  if (role->isNPC() || !named(role) || !role->CanSelect() || role->isKindMod(4)) return false;
  if (role->_creatureType == CT_Gather) return false;
  // Only dead players are refused here; nearestOf tests death for the other kinds itself.
  if (role->IsPlayer() && role->isDead()) return false;
  if (!selectPet && isPet(role->_typeID)) return false;
  return true;
}

bool RoleManager::canAttack(uint32_t id, bool selectPet) {
  Role* role = findRole(id, false, true);
  if (!role) return false;
  // The stall test exists only in this form, so code that calls the pointer form must make it
  // itself, as autoSelectCanAttackRole does.
  if (role->IsPlayer() && role->getAttribute(ERA_Stall) != 0) return false;
  return canAttack(role, selectPet);
}

bool RoleManager::isPet(uint32_t typeId) {
  // Two closed ranges of nine type ids each, both ends included.
  return (typeId >= 2211003 && typeId <= 2211011) || (typeId >= 2203019 && typeId <= 2203027);
}

void RoleManager::autoSelectCanAttackRole() {
  Role* target = findRole(_currentSelected, false, true);
  // A pet the user has selected is kept, because true is passed here, while the replacement search
  // below never offers a pet.
  if (target && !(target->IsPlayer() && target->getAttribute(ERA_Stall) != 0) &&
      canAttack(target, true))
    return;
  if (Role* nearest = findNearestRole()) setSelectedRole(nearest->_id);
}

namespace {

// The nearest role passing the rules, the smaller id on a tie.
template <class CanAttack>
Role* nearestOf(const RoleManager::RoleMap& roles, LocalPlayer* local, const NearestRules& rules,
                CanAttack canAttack) {
  if (!local) return nullptr;
  const engine::Vec2 from = local->getPosition();
  const double radius = rules.radius;
  Role* best = nullptr;
  // Squares are compared to save the root. The start value also caps the search: a role 1000000
  // pixels away or farther is not found.
  double bestSquare = kFarAway * kFarAway;
  // Every test is a plain predicate, so a role no nearer than the best so
  // far is passed before the costlier ones.
  for (const auto& [id, role] : roles) {
    const engine::Vec2 at = role->getPosition();
    const double square = squareDistance(from, at);
    // The strict comparison keeps the earlier role on a tie, which in id order is the smaller id.
    if (!(square < bestSquare)) continue;
    if (!rules.anyKind && role->_creatureType != rules.kind) continue;
    if (rules.byType && role->_typeID != rules.typeId) continue;
    if (rules.skipHidden && role->isKindMod(128)) continue;
    // Monsters that have an owner are passed over, as are the fixed types; other kinds are not
    // tested for an owner.
    if (role->_creatureType == CT_MONSTER &&
        (role->getOwnerID() != 0 || isFixedCreature(role->_typeID)))
      continue;
    if (rules.firstHurt) {
      const uint32_t first = role->GetFirstHurtId();
      // Passes a role nobody has hit yet, one the local player hit first, or one whose first
      // attacker is its own owner. An unowned role has owner 0, so a first-hurt id of 0 passes as
      // well.
      if (first != kNobody && first != local->_id && first != role->getOwnerID()) continue;
    }
    // The circle only filters; the ranking still goes by distance from the local player. The
    // radius is a double, so its square cannot overflow: 70000 squared is 4900000000, more than 32
    // bits hold.
    if (rules.byCentre && squareDistance(rules.centre, at) > radius * radius) continue;
    if (role->isDead() || (rules.visibleOnly && !role->isVisible()) || !canAttack(role)) continue;
    bestSquare = square;
    best = role;
  }
  return best;
}

}  // namespace

Role* RoleManager::findNearestRole() {
  NearestRules rules;
  rules.anyKind = true;
  return nearestOf(_remoteRole, getLocalPlayer(), rules,
                   [this](Role* r) { return canAttack(r, false); });
}

Role* RoleManager::findNearestRole(eCreatureType typeCreature) {
  // A search for CT_Gather finds nothing, since canAttack refuses that kind.
  NearestRules rules;
  rules.kind = typeCreature;
  return nearestOf(_remoteRole, getLocalPlayer(), rules,
                   [this](Role* r) { return canAttack(r, false); });
}

Role* RoleManager::findNearestRole(eCreatureType typeCreature, const engine::Vec2& ptCenter,
                                   uint32_t lenByCenter, bool bHaveFirstHurt) {
  NearestRules rules;
  rules.kind = typeCreature;
  return nearestOf(_remoteRole, getLocalPlayer(),
                   withCentre(rules, ptCenter, lenByCenter, bHaveFirstHurt),
                   [this](Role* r) { return canAttack(r, false); });
}

Role* RoleManager::findNearestRoleByTypeID(eCreatureType typeCreature, uint32_t typeID) {
  NearestRules rules;
  rules.kind = typeCreature;
  // Searches by type id also accept roles with kind bit 128, which the searches by kind skip.
  rules.skipHidden = false;
  rules.byType = true;
  rules.typeId = typeID;
  return nearestOf(_remoteRole, getLocalPlayer(), rules,
                   [this](Role* r) { return canAttack(r, false); });
}

Role* RoleManager::findNearestRoleByTypeID(eCreatureType typeCreature, uint32_t typeID,
                                           const engine::Vec2& ptCenter, uint32_t lenByCenter,
                                           bool bHaveFirstHurt) {
  NearestRules rules;
  rules.kind = typeCreature;
  rules.skipHidden = false;
  rules.byType = true;
  rules.typeId = typeID;
  return nearestOf(_remoteRole, getLocalPlayer(),
                   withCentre(rules, ptCenter, lenByCenter, bHaveFirstHurt),
                   [this](Role* r) { return canAttack(r, false); });
}

// Candidates are ordered by tile distance, then id, and every one is kept:
// a key that packed both into 32 bits lost roles and misordered large ids.
Role* RoleManager::findNextRole(eCreatureType typeCreature) {
  LocalPlayer* local = getLocalPlayer();
  if (!local) return nullptr;
  const uint32_t guild = local->_guildID;
  const int64_t pkMode = local->getAttribute(ERA_PK_MODE);
  const CCMapPoint here = local->getMapTitlePoint();
  // The list is rebuilt only when the kind or the player's tile changes; otherwise the next call
  // goes on from _nextIndex, which makes repeated calls cycle through the targets.
  if (typeCreature != _nextKind || here != _nextTile) {
    _nextKind = typeCreature;
    _nextTile = here;
    _nextIndex = 0;
    _nextList.clear();
    std::vector<std::pair<int, uint32_t>> found;
    for (const auto& [id, role] : _remoteRole) {
      if (role->isDead() || !role->CanSelect() || role->isKindMod(128)) continue;
      if (role->_creatureType != typeCreature || isPet(role->_typeID)) continue;
      if (typeCreature == CT_MONSTER) {
        // Monsters are judged by owner and type. The guild and alliance tests below apply to the
        // other kinds, and only when the local player has a guild.
        if (role->getOwnerID() != 0 || isFixedCreature(role->_typeID)) continue;
      } else if (pkMode == ERolePK_Guild && guild != kNoGuild) {
        if (role->_guildID == guild) continue;
      } else if (pkMode == ERolePK_Alliance && guild != kNoGuild) {
        if (isAlliaGuild(getAlliaWarValue(guild, role->_guildID))) continue;
      }
      const int steps = tileSteps(here, role->getMapTitlePoint());
      // Twelve steps are still in range, thirteen are not.
      if (steps > kCycleTiles) continue;
      found.emplace_back(steps, id);
    }
    // Pairs sort by steps, then id: (3,9), (1,20), (3,4) become 20, 4, 9.
    std::sort(found.begin(), found.end());
    _nextList.reserve(found.size());
    for (const auto& entry : found) _nextList.push_back(entry.second);
  }
  if (_nextList.empty()) return nullptr;
  Role* choice = nullptr;
  // One full round at most, so the loop ends even if nothing fits. With ids 7, 9, 12 and the index
  // at 2, the choice is 12, and the next call wraps to 7.
  for (size_t step = 0; step < _nextList.size() && !choice; ++step) {
    if (_nextIndex >= _nextList.size()) _nextIndex = 0;
    const uint32_t id = _nextList[_nextIndex++];
    Role* role = findRoleOny(id);
    // The list holds ids, not pointers, so a role that has left or died since the list was built
    // is noticed here. If the selected role is the only one left, the answer is null and the
    // selection stays.
    if (role && id != _currentSelected && !role->isDead()) choice = role;
  }
  if (choice) setSelectedRole(choice->_id);
  return choice;
}

int RoleManager::getNearPlayerCount() {
  // Both lists are emptied first, so without a local player the getters below find nothing rather
  // than an earlier result.
  _vecNearPlayerList.clear();
  _vecNearPlayerIds.clear();
  LocalPlayer* local = getLocalPlayer();
  if (!local) return 0;
  const CCMapPoint here = local->getMapTitlePoint();
  std::vector<std::pair<int, Role*>> found;
  for (const auto& [id, role] : _remoteRole) {
    if (role->isDead() || role->_creatureType != CT_PLAYER) continue;
    const int steps = tileSteps(here, role->getMapTitlePoint());
    if (steps <= kCycleTiles) found.emplace_back(steps, role);
  }
  // The role map's order is the id order: a stable sort by distance keeps it.
  std::stable_sort(found.begin(), found.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& entry : found) {
    _vecNearPlayerList.push_back(entry.second);
    _vecNearPlayerIds.push_back(entry.second->_id);
  }
  return static_cast<int>(_vecNearPlayerList.size());
}

uint32_t RoleManager::getNearPlayerIdByIndex(int index) const {
  // Zero stands for an index outside the list, negative ones included.
  if (index < 0 || static_cast<size_t>(index) >= _vecNearPlayerIds.size()) return 0;
  return _vecNearPlayerIds[static_cast<size_t>(index)];
}

Role* RoleManager::getNearPlayerByIndex(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= _vecNearPlayerList.size()) return nullptr;
  // The pointers are those of the last getNearPlayerCount and are not refreshed here, so count
  // first and read straight after.
  return _vecNearPlayerList[static_cast<size_t>(index)];
}

void RoleManager::getNearRoleList(std::vector<NearData>& list, int iDistance,
                                  eCreatureType typeCreature) {
  LocalPlayer* local = getLocalPlayer();
  // The list is left as it was when there is no local player. Otherwise new entries are added to
  // what it holds, and the whole list is sorted.
  if (!local) return;
  const CCMapPoint here = local->getMapTitlePoint();
  for (const auto& [id, role] : _remoteRole) {
    if (role->isDead() || role->_creatureType != typeCreature || role->getOwnerID() != 0) continue;
    if (!role->CanSelect() || isFixedCreature(role->_typeID)) continue;
    const CCMapPoint tile = role->getMapTitlePoint();
    if (!withinSquare(here, tile, iDistance)) continue;
    NearData entry;
    // The larger axis is the distance, matching withinSquare: 3 across and 5 down gives 5.
    entry.dis = std::max(std::abs(tile._X - here._X), std::abs(tile._Y - here._Y));
    entry.id = id;
    entry.name = role->getNameUtf8();
    list.push_back(std::move(entry));
  }
  std::stable_sort(list.begin(), list.end(),
                   [](const NearData& a, const NearData& b) { return a.dis < b.dis; });
}

int RoleManager::getNearMonsterCount(Role* pRole, int iNear) {
  if (!pRole) return 0;
  const CCMapPoint centre = pRole->getMapTitlePoint();
  int count = 0;
  for (const auto& [id, role] : _remoteRole) {
    // The role at the centre is left out of its own count.
    if (role == pRole || role->isDead() || role->_creatureType != CT_MONSTER) continue;
    if (role->getOwnerID() != 0 || !role->CanSelect() || role->isStoneLive()) continue;
    if (isFixedCreature(role->_typeID)) continue;
    if (withinSquare(centre, role->getMapTitlePoint(), iNear)) ++count;
  }
  return count;
}

int RoleManager::haveSkillMonster(const CCMapPoint& mpt, int nTypeID, int iNear) {
  int count = 0;
  for (const auto& [id, role] : _remoteRole) {
    if (role->isDead() || role->_creatureType != CT_MONSTER) continue;
    // Unlike getNearMonsterCount, this count takes monsters that have an owner or cannot be
    // selected; only kind, death, type and range matter.
    if (role->_typeID != static_cast<uint32_t>(nTypeID)) continue;
    if (withinSquare(mpt, role->getMapTitlePoint(), iNear)) ++count;
  }
  return count;
}

int RoleManager::haveSkillMonster(Role* role, int nTypeID, int iNear) {
  if (!role) return 0;
  return haveSkillMonster(role->getMapTitlePoint(), nTypeID, iNear);
}

int RoleManager::haveSkillMonster(const engine::Vec2& point, int nTypeID, int iNear) {
  // The point is turned into a tile first, so the range is in tiles here too.
  return haveSkillMonster(roleMap().getTitleForMap(point), nTypeID, iNear);
}

uint32_t RoleManager::clickRole(const engine::Vec2& pickPoint, bool bIncludeMe, bool bNPC,
                                bool bAltDown) {
  Role* best = nullptr;
  double bestDistance = 0;
  for (const auto& [id, role] : _remoteRole) {
    if (!role->getRoleActive() || (role->isNPC() && !bNPC) || !role->CanSelect()) continue;
    // With bAltDown only dead roles can be hit, without it only living ones.
    if (role->isDead() != bAltDown || !named(role) || !role->isTouched(pickPoint)) continue;
    const double distance = pixelDistance(pickPoint, role->getPosition());
    if (!best || distance < bestDistance) {
      best = role;
      bestDistance = distance;
    }
  }
  // Any remote role under the finger wins over the local player, who is tried only when none was
  // hit. Zero means no role.
  if (best) return best->_id;
  LocalPlayer* local = getLocalPlayer();
  if (bIncludeMe && local && !local->isDead() && local->isTouched(pickPoint)) return local->_id;
  return 0;
}

uint32_t RoleManager::clickRoleForMapEx(const CCMapPoint& pickPoint, bool bIncludeMe, bool bNPC) {
  Role* best = nullptr;
  for (const auto& [id, role] : _remoteRole) {
    if (!role->getRoleActive() || (role->isNPC() && !bNPC) || role->isDead()) continue;
    if (!named(role) || role->getMapPosForMap() != pickPoint) continue;
    // Of several roles on the tile the one with the smallest y wins; equal heights keep the
    // smaller id.
    if (!best || role->getPosition().y < best->getPosition().y) best = role;
  }
  if (best) return best->_id;
  LocalPlayer* local = getLocalPlayer();
  if (bIncludeMe && local && !local->isDead() && local->getMapPosForMap() == pickPoint)
    return local->_id;
  return 0;
}

uint32_t RoleManager::pickRole(const engine::Vec2& pickPoint, ePickRoleType prt, bool selectDeath) {
  LocalPlayer* local = getLocalPlayer();
  uint32_t answer = kNobody;
  // The local player is only the fallback: a role or proxy accepted below replaces this answer.
  // Nothing hit gives kNobody, not the 0 of the click functions.
  if (local && !local->isDead() && local->isTouched(pickPoint)) answer = local->_id;
  // PRT_Default and PRT_End both ask for the lowest pick type under the point; another value asks
  // for the first role of exactly that type.
  const bool lowest = prt == PRT_Default || prt == PRT_End;
  GAME_ASSERT(prt <= PRT_End, "pickRole with an unknown pick type");
  Role* best = nullptr;
  int bestType = PRT_End;
  auto consider = [&](Role* role) {
    const int type = getPickType(role);
    GAME_ASSERT(type != PRT_Default, "pickRole met a role of no pick type");
    if (lowest) {
      // The first candidate is taken whatever its type, and a later one must have a strictly lower
      // type. Remote roles are offered before proxies, so they win ties.
      if (!best || type < bestType) {
        best = role;
        bestType = type;
      }
    } else if (!best && type == prt) {
      best = role;
    }
  };
  for (const auto& [id, role] : _remoteRole) {
    if (!role->CanSelect() || (role->isDead() && !selectDeath) || !named(role)) continue;
    if (role->isTouched(pickPoint)) consider(role);
  }
  for (const auto& [id, proxy] : _roleProxyMap)
    if (!proxy->isDead() && proxy->isTouched(pickPoint)) consider(proxy);
  return best ? best->_id : answer;
}

int RoleManager::getPickType(Role* role) const {
  switch (role->_creatureType) {
    case CT_NPC:
      return PRT_Npc;
    case CT_PLAYER: {
      const auto* player = dynamic_cast<const Player*>(role);
      // A player at a stall has a pick type of its own, so stalls can be asked for separately.
      return player && player->isStallState() ? PRT_Stall : PRT_Player;
    }
    case CT_MONSTER:
      return PRT_Monster;
    case CT_Gather:
      return PRT_Gather;
    case CT_Proxy:
      return PRT_Proxy;
  }
  // A creature type outside the cases ends here, and pickRole asserts on it.
  return PRT_Default;
}

uint32_t RoleManager::PointRoleForMap(const CCMapPoint& pickPoint, bool) const {
  int kind = 0;
  // The int variable selects the overload with the reference parameter; a bool here would make the
  // function call itself.
  return PointRoleForMap(pickPoint, kind);
}

uint32_t RoleManager::PointRoleForMap(const CCMapPoint& tile, int& kind) const {
  for (const auto& [id, role] : _remoteRole) {
    if (!role->getRoleActive() || !role->CanSelect() || role->isDead() || !named(role)) continue;
    if (role->getMapTitlePoint() != tile) continue;
    // Written only on a hit, so the caller must set a starting value. The smallest id on the tile
    // wins.
    kind = role->_creatureType;
    return id;
  }
  return 0;
}

uint32_t RoleManager::isRoleStand(const CCMapPoint& tile, int crossPlayers,
                                  int crossMonsters) const {
  // The map asks for every tile it tests; most of its tests find no role.
  if (_remoteRole.empty()) return 0;
  if (const LocalPlayer* local = getLocalPlayer()) {
    // Zero means "use the local player's own setting", so a caller cannot force blocking with it;
    // any other value lets the path cross.
    if (crossPlayers == 0) crossPlayers = local->isRunCrossPlayer() ? 1 : 0;
    if (crossMonsters == 0) crossMonsters = local->isRunCrossMonster() ? 1 : 0;
  }
  for (const auto& [id, role] : _remoteRole) {
    if (!role->getRoleActive() || role->isDead() || !named(role)) continue;
    const bool player = role->IsPlayer();
    const bool monster = role->IsMonster();
    // A rock ignores both crossing settings and goes on to the block tests.
    if (!role->isRock()) {
      if (player && crossPlayers != 0) continue;
      if (monster && crossMonsters != 0) continue;
    }
    // This looks at the tile the role stands on, not the one asked about.
    if ((player || monster) && playerMap().isFreeRun(role->getRoleRealMapPoint())) continue;
    if (!role->isBlock()) continue;
    if (role->isRoleBlock(tile)) return id;
  }
  return 0;
}

bool RoleManager::IsRoundMptBlock(const CCMapPoint& mpt) const {
  // True only when all eight neighbours are blocked; the middle tile is not tested, and one open
  // neighbour ends the scan.
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if ((dx != 0 || dy != 0) && !roleMap().isBlockOnly({mpt._X + dx, mpt._Y + dy})) return false;
  return true;
}

void RoleManager::RoundMpt(const CCMapPoint& mpt, int index, std::list<CCMapPoint>* plistMpt,
                           bool bBlock) const {
  if (!plistMpt) return;
  for (int dy = -5; dy <= 5; ++dy) {
    for (int dx = -5; dx <= 5; ++dx) {
      // Keeps the square ring whose larger offset equals index: 0 is the tile itself, 1 gives 8
      // tiles, 2 gives 16. The loops reach 5, so a larger index adds nothing.
      if (std::max(std::abs(dx), std::abs(dy)) != index) continue;
      const CCMapPoint tile{mpt._X + dx, mpt._Y + dy};
      if (!bBlock && roleMap().isBlockOnly(tile)) continue;
      plistMpt->push_back(tile);
    }
  }
}

CCMapPoint RoleManager::GetMiniRunMpt(const CCMapPoint& mptRole,
                                      const CCMapPoint& mptMonster) const {
  std::list<CCMapPoint> ring;
  // Rings grow outward and stop at the first with an open tile, so a tile farther from the monster
  // is never weighed, even if nearer to the role.
  for (int index = 1; index <= 5 && ring.empty(); ++index)
    RoundMpt(mptMonster, index, &ring, false);
  CCMapPoint best{-1, -1};
  double bestDistance = kFarAway;
  for (const CCMapPoint& tile : ring) {
    const double dx = tile._X - mptRole._X;
    const double dy = tile._Y - mptRole._Y;
    const double distance = std::sqrt(dx * dx + dy * dy);
    // For a role at (4,10) and a monster at (10,10) with open ground, (9,10) wins at distance 5
    // over (9,9) at about 5.1. The result stays (-1,-1) when all five rings are blocked.
    if (distance < bestDistance) {
      bestDistance = distance;
      best = tile;
    }
  }
  return best;
}
