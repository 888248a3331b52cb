#include "GameLogic/PackageManager.h"

#include <cstdlib>

#include "Base/NeighbourCalls.h"
#include "DB/DB_CMD.h"

int32_t PackageManager::MsgCostId = 0;
std::vector<int32_t> PackageManager::gGatherItemId;

PackageManager* PackageManager::getInstance() {
  static PackageManager instance;
  return &instance;
}

const ItemTypeData* PackageManager::getPackateForTypeid(uint32_t typeId) const {
  const auto known = m_itemTypes.find(typeId);
  return known == m_itemTypes.end() ? nullptr : &known->second;
}

const ItemTypeData& PackageManager::getItemTypeData(unsigned typeId) const {
  const ItemTypeData* prototype = getPackateForTypeid(typeId);
  return prototype ? *prototype : ItemTypeData::INVALID_TYPE_DATA;
}

void PackageManager::AddItemTypeData(const ItemTypeData& prototype) {
  m_itemTypes[static_cast<unsigned>(prototype._typeid)] = prototype;
}

tagStallGoodsInfo* PackageManager::getTempItem(int64_t serial) {
  tempGoodsInfo*& holder = m_tempItems[serial];
  if (holder)
    holder->retain();
  else
    holder = new tempGoodsInfo();
  return &holder->data;
}

tagStallGoodsInfo* PackageManager::getTempItem(const std::string& code) {
  const size_t bar = code.find('|');
  return getTempItem(
      bar == std::string::npos ? 0 : std::strtoll(code.substr(0, bar).c_str(), nullptr, 10));
}

void PackageManager::freeTempItem(int64_t serial) {
  const auto held = m_tempItems.find(serial);
  if (held == m_tempItems.end()) return;
  tempGoodsInfo* holder = held->second;
  if (holder->getReferenceCount() == 1) m_tempItems.erase(held);
  holder->release();
}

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
