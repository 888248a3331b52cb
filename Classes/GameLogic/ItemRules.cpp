// The class and sex rules of items and equipment. Class names and the
// all-classes text are texts of the text table, compared with the class
// text of the equipment prototype.
#include "GameLogic/ItemRules.h"

#include "GameLogic/ManagerSources.h"
#include "GameLogic/PackageManager.h"
#include "GameLogic/StringMgr.h"

namespace {

constexpr int kClassNameText = 10075;  // 10075-10077 for the classes 1-3
constexpr int kAnyClassText = 10078;
constexpr int kQualityText = 11070;  // 11070-11076 for the qualities -1 to 5

// Class 2 gives text 10075 + 2 - 1 = 10076. A class outside 1-3 gives an empty name, which matches
// no equipment because equipmentAllows refuses an empty profession first.
std::string className(int64_t roleClass) {
  if (roleClass < 1 || roleClass > 3) return {};
  return StringMgr::getInstance()->getString(kClassNameText + static_cast<int>(roleClass) - 1);
}

bool isMaleRoleType(int roleType) { return roleType == 0 || roleType == 2 || roleType == 4; }

// Each sex is barred only by the other's code, so a bySex of 2 passes for role types 0 and 1
// alike.
bool sexAllows(int roleType, int bySex) {
  return isMaleRoleType(roleType) ? bySex != 0 : bySex != 1;
}

bool equipmentAllows(unsigned typeId, const LocalPlayerFacts& player) {
  const EquipTypeData& equip = PackageManager::getInstance()->getEquipTypeData(typeId);
  if (equip.name.empty() || equip.profession.empty()) return false;
  bool classFits = equip.profession == className(player.roleClass) ||
                   equip.profession == StringMgr::getInstance()->getString(kAnyClassText);
  return classFits && sexAllows(player.roleType, equip.bySex);
}

}  // namespace

bool isBeEquipItem(unsigned typeId) {
  return PackageManager::getInstance()->getItemTypeData(typeId).type == PIT_Equip;
}

bool EnableClassItem(unsigned typeId) {
  if (typeId == 0) return false;
  std::optional<LocalPlayerFacts> player = managerRoles().localPlayer();
  if (!player) return false;
  const ItemTypeData& item = PackageManager::getInstance()->getItemTypeData(typeId);
  // Equipment is judged by its own prototype's profession and sex; the item row's iClass counts
  // only for the other kinds.
  if (item.type == PIT_Equip) return equipmentAllows(typeId, *player);
  return !item.name.empty() && (item.iClass < 1 || item.iClass == player->roleClass);
}

std::string converQualityToString(int quality) {
  if (quality < -1 || quality > 5) return {};
  // The + 1 shifts the range to start at zero: quality -1 reads text 11070 and quality 5 reads
  // 11076.
  return StringMgr::getInstance()->getString(kQualityText + quality + 1);
}

int getConsolidateAtt(int value, int level) {
  const PackageManager* items = PackageManager::getInstance();
  if (level <= 0 || level >= items->GetLevelDataCount()) return 0;
  // A value of 250 with an increase of 150 gives 37500 / 1000.0 = 37.5, returned as 37.
  return static_cast<int>(value * items->GetLevelDataIncrease(level - 1) / 1000.0);
}
