// The locks and the requests that move, split, equip, drop and sort items.
#include "GameLogic/PackageManager.h"

void PackageManager::lockItem(EItemConType, int16_t, bool) {}
void PackageManager::lockItem(EItemConType, int64_t, bool) {}
void PackageManager::lockItem(EItemConType, bool) {}
void PackageManager::LockItemEx(tagStallGoodsInfo*, EItemConType, bool) {}
void PackageManager::unLockItem(EItemConType, int16_t, bool) {}
void PackageManager::unLockItem(EItemConType, int64_t, bool) {}
void PackageManager::unLockItem(EItemConType, bool) {}
void PackageManager::unLockItemEx(tagStallGoodsInfo*, EItemConType, bool) {}
void PackageManager::LockAllItem(EItemConType, bool) {}
bool PackageManager::hasLockItem(EItemConType) { return false; }
void PackageManager::SetItemTrade(int64_t, bool) {}
void PackageManager::changeItemPosition(EItemConType, int16_t, int16_t, int) {}
void PackageManager::changeItemPosition(EItemConType, EItemConType, int16_t, int16_t, int) {}
bool PackageManager::changEquip(int64_t) { return false; }
void PackageManager::roleGetEquip(tagStallGoodsInfo*, int) {}
bool PackageManager::canAutoEquip(unsigned) { return true; }
void PackageManager::equipRide(int64_t) {}
void PackageManager::unEquipRide(int64_t) {}
void PackageManager::putDownBagItem(int64_t) {}
void PackageManager::putDownBagItem(int16_t, EItemConType) {}
void PackageManager::reorderPackage(EItemConType) {}
