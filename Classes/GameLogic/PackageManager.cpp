#include "GameLogic/PackageManager.h"

#include "Base/NeighbourCalls.h"
#include "DB/DB_CMD.h"

int32_t PackageManager::MsgCostId = 0;
std::vector<int32_t> PackageManager::gGatherItemId;

PackageManager* PackageManager::getInstance() {
  static PackageManager instance;
  return &instance;
}

const ItemTypeData* PackageManager::getPackateForTypeid(uint32_t) const { return nullptr; }

tagStallGoodsInfo* PackageManager::getItem(const ItemMap* map, int64_t serial) {
  if (!map) return nullptr;
  for (const auto& [slot, item] : *map)
    if (item && item->n64_Serial == serial) return item;
  return nullptr;
}

void PackageManager::destroy() { noteNeighbourCall("PackageManager::destroy"); }

std::string PackageManager::getMSG(int code) {
  const auto known = m_roleErrors.find(code);
  if (known != m_roleErrors.end()) return known->second;
  std::string text;
  DB_CMD query("RoleError", "SELECT msg FROM RoleError WHERE id = ?1", code, true);
  if (query.retrieve_row()) text = query.get_text("msg");
  m_roleErrors[code] = text;
  return text;
}

void PackageManager::init() { noteNeighbourCall("PackageManager::init"); }

void PackageManager::initData() { noteNeighbourCall("PackageManager::initData"); }

void PackageManager::UpdatePlayerCapital() {
  noteNeighbourCall("PackageManager::UpdatePlayerCapital");
}

void PackageManager::DoBagChangeEvent() { noteNeighbourCall("PackageManager::DoBagChangeEvent"); }
