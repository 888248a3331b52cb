// The answers to equipping, taking off, mounts and the equipment crafts.
#include "GameLogic/PackageManager.h"

unsigned PackageManager::onEquipItem(s_net_cmd*) { return 0; }
unsigned PackageManager::onUnEquipItem(s_net_cmd*) { return 0; }
unsigned PackageManager::onEquipStrengthen(s_net_cmd*) { return 0; }
unsigned PackageManager::onEquipAttrChange(s_net_cmd*) { return 0; }
unsigned PackageManager::onEquipIndentify(s_net_cmd*) { return 0; }
unsigned PackageManager::onEquipChisel(s_net_cmd*) { return 0; }
unsigned PackageManager::onEquipInlay(s_net_cmd*) { return 0; }
unsigned PackageManager::onEquipLevelUp(s_net_cmd*) { return 0; }
unsigned PackageManager::onNewessChanged(s_net_cmd*) { return 0; }
unsigned PackageManager::onUnBeset(s_net_cmd*) { return 0; }
unsigned PackageManager::onEquipLuckChange(s_net_cmd*) { return 0; }
unsigned PackageManager::onEquipRide(s_net_cmd*) { return 0; }
unsigned PackageManager::onUnEquipRide(s_net_cmd*) { return 0; }
