#include "GameLogic/PackageManager.h"

#include "Base/NeighbourCalls.h"
#include "Base/StringHelpers.h"
#include "DB/DB_CMD.h"

int32_t PackageManager::MsgCostId = 0;
std::vector<int32_t> PackageManager::gGatherItemId;

PackageManager* PackageManager::getInstance() {
  static PackageManager instance;
  return &instance;
}

const ItemTypeData PackageManager::INVALID_TYPE_DATA;

const ItemTypeData* PackageManager::getPackateForTypeid(uint32_t typeId) const {
  const auto found = m_itemTypes.find(typeId);
  return found == m_itemTypes.end() ? nullptr : &found->second;
}

const ItemTypeData& PackageManager::getItemTypeData(unsigned typeId) const {
  const ItemTypeData* item = getPackateForTypeid(typeId);
  return item ? *item : INVALID_TYPE_DATA;
}

const EquipTypeData& PackageManager::getEquipTypeData(unsigned typeId) const {
  static const EquipTypeData none;
  const auto found = m_equipTypes.find(typeId);
  return found == m_equipTypes.end() ? none : found->second;
}

std::string PackageManager::getIconFrameName(unsigned typeId) const {
  const ItemTypeData* item = getPackateForTypeid(typeId);
  return item && !item->icon.empty() ? item->icon : "UICONST041";
}

const stuHumanOrgan& PackageManager::getHumanOrgan(int id) {
  const auto known = m_mapHumanOrgan.find(id);
  if (known != m_mapHumanOrgan.end()) return known->second;
  stuHumanOrgan& row = m_mapHumanOrgan[id];
  row.id = id;
  DB_CMD query("HumanOrgan", "SELECT * FROM HumanOrgan WHERE id = ?1", id, true);
  if (query.retrieve_row()) {
    row.view = query.get_text("View");
    row.Nview = query.get_text("NView");
    row.RideView = query.get_text("RideView");
    row.sex = query.get_integer32("Sex");
  }
  return row;
}

tagStallGoodsInfo* PackageManager::getTempItem(int64_t serial) {
  TempItem& item = m_tempItems[serial];
  if (!item.record) item.record = std::make_unique<tagStallGoodsInfo>();
  ++item.refs;
  return item.record.get();
}

tagStallGoodsInfo* PackageManager::getTempItem(const std::string& code) {
  return getTempItem(tempItemKey(code));
}

int64_t PackageManager::tempItemKey(const std::string& code) {
  const size_t bar = code.find('|');
  return bar == std::string::npos ? 0 : leadingDecimal(std::string_view(code).substr(0, bar));
}

void PackageManager::freeTempItem(int64_t serial) {
  const auto found = m_tempItems.find(serial);
  if (found == m_tempItems.end()) return;
  if (--found->second.refs <= 0) m_tempItems.erase(found);
}

int PackageManager::tempItemRefs(int64_t serial) const {
  const auto found = m_tempItems.find(serial);
  return found == m_tempItems.end() ? 0 : found->second.refs;
}

void PackageManager::TranslationGoodsDataWithTypeID(int typeId, tagStallGoodsInfo* record,
                                                    int16_t index) const {
  if (!record) return;
  *record = tagStallGoodsInfo{};
  if (typeId == 0) return;
  record->typeID = static_cast<uint32_t>(typeId);
  record->byIndex = index;
  record->goodsNum = 1;
  record->eGoodsType = getItemTypeData(static_cast<unsigned>(typeId)).type == PIT_Equip
                           ? GoodsType_Equip
                           : GoodsType_Item;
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

void PackageManager::initDB() { noteNeighbourCall("PackageManager::initDB"); }

void PackageManager::initData() { noteNeighbourCall("PackageManager::initData"); }

void PackageManager::UpdateLuaEquip() { noteNeighbourCall("PackageManager::UpdateLuaEquip"); }

void PackageManager::UpdatePlayerCapital() {
  noteNeighbourCall("PackageManager::UpdatePlayerCapital");
}

void PackageManager::DoBagChangeEvent() { noteNeighbourCall("PackageManager::DoBagChangeEvent"); }

int PackageManager::getBlankSpace(int container) const {
  auto found = m_blankSpace.find(container);
  return found == m_blankSpace.end() ? 0 : found->second;
}
