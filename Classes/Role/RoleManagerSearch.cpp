// Target search, touch picking and tile helpers. Not built yet: every
// search answers none, and autoSelectCanAttackRole is noted and keeps
// the selection.
#include "Base/NeighbourCalls.h"
#include "Role/Role.h"
#include "Role/RoleManager.h"

bool RoleManager::canAttack(Role*, bool) { return false; }
bool RoleManager::canAttack(uint32_t, bool) { return false; }
bool RoleManager::isPet(uint32_t typeId) {
  return (typeId >= 2211003 && typeId <= 2211011) || (typeId >= 2203019 && typeId <= 2203027);
}
void RoleManager::autoSelectCanAttackRole() {
  noteNeighbourCall("RoleManager::autoSelectCanAttackRole");
}
Role* RoleManager::findNearestRole() { return nullptr; }
Role* RoleManager::findNearestRole(eCreatureType) { return nullptr; }
Role* RoleManager::findNearestRole(eCreatureType, const engine::Vec2&, uint32_t, bool) {
  return nullptr;
}
Role* RoleManager::findNearestRoleByTypeID(eCreatureType, uint32_t) { return nullptr; }
Role* RoleManager::findNearestRoleByTypeID(eCreatureType, uint32_t, const engine::Vec2&, uint32_t,
                                           bool) {
  return nullptr;
}
Role* RoleManager::findNextRole(eCreatureType) { return nullptr; }
int RoleManager::getNearPlayerCount() { return 0; }
Role* RoleManager::getNearPlayerByIndex(int) const { return nullptr; }
void RoleManager::getNearRoleList(std::vector<NearData>&, int, eCreatureType) {}
int RoleManager::getNearMonsterCount(Role*, int) { return 0; }
int RoleManager::haveSkillMonster(const CCMapPoint&, int, int) { return 0; }
int RoleManager::haveSkillMonster(Role*, int, int) { return 0; }
int RoleManager::haveSkillMonster(const engine::Vec2&, int, int) { return 0; }
uint32_t RoleManager::clickRole(const engine::Vec2&, bool, bool, bool) { return 0; }
uint32_t RoleManager::clickRoleForMapEx(const CCMapPoint&, bool, bool) { return 0; }
uint32_t RoleManager::pickRole(const engine::Vec2&, ePickRoleType, bool) { return 4294967295u; }
int RoleManager::getPickType(Role*) const { return PRT_Default; }
uint32_t RoleManager::PointRoleForMap(const CCMapPoint&, bool) const { return 0; }
uint32_t RoleManager::PointRoleForMap(const CCMapPoint&, int&) const { return 0; }
uint32_t RoleManager::isRoleStand(const CCMapPoint&, int, int) const { return 0; }
bool RoleManager::IsRoundMptBlock(const CCMapPoint&) const { return false; }
void RoleManager::RoundMpt(const CCMapPoint&, int, std::list<CCMapPoint>*, bool) const {}
CCMapPoint RoleManager::GetMiniRunMpt(const CCMapPoint&, const CCMapPoint&) const {
  return {-1, -1};
}
