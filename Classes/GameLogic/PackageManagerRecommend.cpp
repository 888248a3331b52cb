// The better-equipment recommendation, as far as the inventory's answers
// call it: each call noted; nothing is recommended yet.
#include <string>

#include "Base/NeighbourCalls.h"
#include "GameLogic/PackageManager.h"

void PackageManager::AddNewEquipInfo(int64_t serial) {
  noteNeighbourCall("PackageManager::AddNewEquipInfo " + std::to_string(serial));
}

bool PackageManager::DelBestEquipRecommend(int64_t serial) {
  noteNeighbourCall("PackageManager::DelBestEquipRecommend " + std::to_string(serial));
  for (auto it = m_mapBestEquipRecommend.begin(); it != m_mapBestEquipRecommend.end(); ++it)
    if (it->second == serial) {
      m_mapBestEquipRecommend.erase(it);
      return true;
    }
  return false;
}
