// The containers, their queries and the scratch records.
#include "Base/StringHelpers.h"
#include "GameLogic/PackageManager.h"

PackageManager::ItemMap* PackageManager::getItemMap(EItemConType con) {
  switch (con) {
    case EICT_Bag:
    case EICT_MailItem:
      return &_pocket;
    case EICT_Task:
      return &_Task;
    case EICT_RoleWare:
      return &_storage;
    case EICT_Equip:
      return &_equipment;
    case EICT_Horse:
      return &_MyHorse;
    case EICT_HorseEquip:
      return &_HorseBag;
    case EICT_EquipEx:
      return &_EX_equipment;
    default:
      return nullptr;
  }
}

tagStallGoodsInfo* PackageManager::getItem(ItemMap& map, int16_t slot) {
  const auto found = map.find(slot);
  return found == map.end() ? nullptr : &found->second;
}

tagStallGoodsInfo* PackageManager::getItem(EItemConType con, int16_t slot) {
  ItemMap* map = getItemMap(con);
  return map ? getItem(*map, slot) : nullptr;
}

tagStallGoodsInfo* PackageManager::getItem(ItemMap& map, int64_t serial) {
  for (auto& [slot, item] : map)
    if (item.n64_Serial == serial) return &item;
  return nullptr;
}

tagStallGoodsInfo* PackageManager::getItem(EItemConType con, int64_t serial) {
  ItemMap* map = getItemMap(con);
  return map ? getItem(*map, serial) : nullptr;
}

tagStallGoodsInfo* PackageManager::getItem(int64_t serial) {
  for (ItemMap* map : {&_pocket, &_equipment, &_EX_equipment, &_storage})
    if (tagStallGoodsInfo* item = getItem(*map, serial)) return item;
  return nullptr;
}

int PackageManager::getItemPos(ItemMap&, int64_t) { return -1; }
tagStallGoodsInfo* PackageManager::getItem(ItemMap&, unsigned) { return nullptr; }
tagStallGoodsInfo* PackageManager::getItem(EItemConType, unsigned) { return nullptr; }
tagStallGoodsInfo* PackageManager::getItem(EItemConType, unsigned, bool) { return nullptr; }
tagStallGoodsInfo* PackageManager::getItem(ItemMap&, unsigned, bool) { return nullptr; }
void PackageManager::getKindItemMap(EItemConType, unsigned, ItemMap&) {}
int PackageManager::getItemNumber(EItemConType, unsigned) { return 0; }
int PackageManager::getItemNumber(ItemMap&, unsigned) { return 0; }
int PackageManager::getBindItemNumBer(ItemMap&, unsigned, bool) { return 0; }
void PackageManager::GetBagItemID(std::vector<int64_t>& out, int, int) { out.clear(); }
int PackageManager::getBlankCount(EItemConType) { return 0; }
int PackageManager::getBlankSpace(EItemConType) { return -1; }

void PackageManager::addNewItem(tagStallGoodsInfo& record) {
  if (ItemMap* map = getItemMap(static_cast<EItemConType>(record.iContainerType)))
    addNewItem(*map, record);
}

void PackageManager::addNewItem(ItemMap& map, tagStallGoodsInfo& record) {
  if (record.n64_Serial != 0) map[record.byIndex] = record;
}

bool PackageManager::removeItem(ItemMap& map, int16_t slot) { return map.erase(slot) > 0; }
void PackageManager::removeItem(ItemMap&, int64_t) {}
void PackageManager::destoryCon(EItemConType) {}

tagStallGoodsInfo* PackageManager::getTempItem(int64_t serial) {
  tempGoodsInfo*& holder = mapTempGoodsInfo[serial];
  if (holder)
    holder->retain();
  else
    holder = new tempGoodsInfo();
  return &holder->data;
}

tagStallGoodsInfo* PackageManager::getTempItem(const std::string& code) {
  return getTempItem(tempItemKey(code));
}

int64_t PackageManager::tempItemKey(const std::string& code) {
  const size_t bar = code.find('|');
  return bar == std::string::npos ? 0 : leadingDecimal(std::string_view(code).substr(0, bar));
}

void PackageManager::freeTempItem(int64_t serial) {
  const auto found = mapTempGoodsInfo.find(serial);
  if (found == mapTempGoodsInfo.end()) return;
  tempGoodsInfo* holder = found->second;
  if (holder->getReferenceCount() <= 1) mapTempGoodsInfo.erase(found);
  holder->release();
}

int PackageManager::tempItemRefs(int64_t serial) const {
  const auto found = mapTempGoodsInfo.find(serial);
  return found == mapTempGoodsInfo.end() ? 0 : static_cast<int>(found->second->getReferenceCount());
}

const ItemTypeData& PackageManager::getItemTypeData(unsigned typeId) const {
  const ItemTypeData* item = getPackateForTypeid(typeId);
  return item ? *item : INVALID_TYPE_DATA;
}

const ItemTypeData* PackageManager::getPackateForTypeid(unsigned typeId) const {
  const auto found = _itemData.find(typeId);
  return found == _itemData.end() ? nullptr : found->second;
}

const ItemTypeData* PackageManager::getPackateForKey(const std::string& key) const {
  const auto found = _ItemDataEx.find(key);
  return found == _ItemDataEx.end() ? nullptr : found->second;
}

const EquipTypeData& PackageManager::getEquipTypeData(unsigned typeId) const {
  static const EquipTypeData none;
  const auto found = _equipData.find(typeId);
  return found == _equipData.end() ? none : found->second;
}

bool PackageManager::isValidItem(unsigned typeId) const {
  return getItemTypeData(typeId).type != PIT_INVALID;
}

bool PackageManager::isGatherItem(int) const { return false; }
int64_t PackageManager::ResidueWeightInPackage() const { return 0; }
int64_t PackageManager::CalcItemWeight(const tagStallGoodsInfo*) const { return 0; }
void PackageManager::SetItemOrder(int64_t key, uint8_t order) { _mapItemOrder[key] = order; }
int PackageManager::getPutdownItemNum(unsigned) const { return 0; }
void PackageManager::clearPutdownItemNum(unsigned) {}
