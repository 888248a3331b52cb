/*
 * Defines the static values and the lifetime of the one manager, which is built on the first
 * getInstance call and at its end releases each scratch record once.
 */
#include "GameLogic/PackageManager.h"

int32_t PackageManager::MsgCostId = 0;
std::vector<int32_t> PackageManager::gGatherItemId;

const ItemTypeData PackageManager::INVALID_TYPE_DATA;

PackageManager* PackageManager::getInstance() {
  static PackageManager instance;
  return &instance;
}

PackageManager::PackageManager() {
  m_vecEquipLevelUpData.reserve(32);
  m_vecEquipSculptureData.reserve(8);
}

PackageManager::~PackageManager() {
  for (auto& [serial, holder] : mapTempGoodsInfo) holder->release();
  mapTempGoodsInfo.clear();
}
