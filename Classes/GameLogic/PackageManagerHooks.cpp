// What the inventory shows: slot and label refreshes, the equipment
// windows, the durability list, quick keys, bag events, icons and sounds.
#include "GameLogic/ManagerSources.h"
#include "GameLogic/PackageManager.h"

void PackageManager::UpdateLuaPackage() {}
void PackageManager::UpdateLuaPackageBlank() {}
void PackageManager::UpdateLuaPackageOneBox2(int16_t) {}
void PackageManager::UpdateLuaStorage() {}
void PackageManager::UpdateLuaStorageOneBox2(int16_t) {}
void PackageManager::UpdateLuaPackageOneBox1(int64_t) {}
void PackageManager::UpdateLuaEquip() {}
void PackageManager::updateUiWithConType(EItemConType, int16_t) {}
void PackageManager::UpdatePlayerCapital() {}
void PackageManager::UpdateEquipDurable() {}
void PackageManager::UpdateQuickItem(unsigned) {}
void PackageManager::SetBagChangeEvent(const std::string& name) { m_strBagChangedEvent = name; }
void PackageManager::DoBagChangeEvent() {}

std::string PackageManager::getIconFrameName(unsigned typeId) const {
  const ItemTypeData* item = getPackateForTypeid(typeId);
  return item && !item->icon.empty() ? item->icon : "UICONST041";
}

std::string PackageManager::getDropIconForID(unsigned) const { return "UICONST041"; }
std::string PackageManager::getTipIconForID(unsigned) const { return "UICONST041"; }
engine::Color3B PackageManager::GetQualityColor(int) { return {255, 255, 255}; }
void PackageManager::playSoundEffect(int, ItemSound) {}
void PackageManager::playSoundEffect(const ItemTypeData*, ItemSound) {}
bool PackageManager::HaveItemSkillDu(const std::map<int, int>&, int) { return false; }
