// Item use, as far as the inventory's answers call it: each call noted;
// no text is shown and no cooldown started yet.
#include <string>

#include "Base/NeighbourCalls.h"
#include "GameLogic/PackageManager.h"

void PackageManager::showErrorInfoByUseItem(unsigned code) {
  noteNeighbourCall("PackageManager::showErrorInfoByUseItem " + std::to_string(code));
}

void PackageManager::showSpecialInfoByUseItem(unsigned typeId, unsigned roleId) {
  noteNeighbourCall("PackageManager::showSpecialInfoByUseItem " + std::to_string(typeId) + " " +
                    std::to_string(roleId));
}

void PackageManager::UpdateUseItemData(int64_t serial) {
  noteNeighbourCall("PackageManager::UpdateUseItemData " + std::to_string(serial));
}
