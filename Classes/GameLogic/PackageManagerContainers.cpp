// The containers, their queries and the scratch records.
#include "Base/StringHelpers.h"
#include "GameLogic/ItemRules.h"
#include "GameLogic/ManagerSources.h"
#include "GameLogic/PackageManager.h"

// The mail id is an alias of the bag, so a change made through either shows in both. Callers must
// test for null, the answer for any id without a container.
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

// The pointer leads into the map's node: it survives insertions and removals of other slots, but
// not the removal of this one.
tagStallGoodsInfo* PackageManager::getItem(ItemMap& map, int16_t slot) {
  const auto found = map.find(slot);
  return found == map.end() ? nullptr : &found->second;
}

tagStallGoodsInfo* PackageManager::getItem(EItemConType con, int16_t slot) {
  ItemMap* map = getItemMap(con);
  return map ? getItem(*map, slot) : nullptr;
}

// The map is keyed by slot, so a serial needs a walk over the records. The argument's type alone
// chooses between slot, serial and type id among these overloads; a plain int is ambiguous and
// must be cast.
tagStallGoodsInfo* PackageManager::getItem(ItemMap& map, int64_t serial) {
  for (auto& [slot, item] : map)
    if (item.n64_Serial == serial) return &item;
  return nullptr;
}

tagStallGoodsInfo* PackageManager::getItem(EItemConType con, int64_t serial) {
  ItemMap* map = getItemMap(con);
  return map ? getItem(*map, serial) : nullptr;
}

// The task bag and the two mount containers are not searched, so a serial that lies only there
// gives null.
tagStallGoodsInfo* PackageManager::getItem(int64_t serial) {
  for (ItemMap* map : {&_pocket, &_equipment, &_EX_equipment, &_storage})
    if (tagStallGoodsInfo* item = getItem(*map, serial)) return item;
  return nullptr;
}

int PackageManager::getItemPos(ItemMap& map, int64_t serial) {
  const tagStallGoodsInfo* item = getItem(map, serial);
  return item ? item->byIndex : -1;
}

namespace {

// The first stack of the type with the strictly smallest count, in slot
// order; with a bind state, only stacks of that state.
tagStallGoodsInfo* smallestStack(PackageManager::ItemMap& map, unsigned typeId, const bool* bind) {
  tagStallGoodsInfo* best = nullptr;
  for (auto& [slot, item] : map) {
    // A null bind pointer switches the bind filter off, which a plain bool could not express.
    if (item.typeID != typeId || (bind && item.m_bBind != *bind)) continue;
    // The strict comparison keeps the earlier slot on a tie: counts 8, 3 and 3 in slots 2, 5 and 9
    // give slot 5.
    if (!best || item.goodsNum < best->goodsNum) best = &item;
  }
  return best;
}

}  // namespace

tagStallGoodsInfo* PackageManager::getItem(ItemMap& map, unsigned typeId) {
  return smallestStack(map, typeId, nullptr);
}

tagStallGoodsInfo* PackageManager::getItem(EItemConType con, unsigned typeId) {
  ItemMap* map = getItemMap(con);
  return map ? getItem(*map, typeId) : nullptr;
}

// The bind state is a preference here: asked for a bound stack when only unbound ones exist, it
// returns an unbound one. A caller that must not mix them has to check m_bBind or use the map
// form, which does not fall back.
tagStallGoodsInfo* PackageManager::getItem(EItemConType con, unsigned typeId, bool bind) {
  ItemMap* map = getItemMap(con);
  if (!map) return nullptr;
  if (tagStallGoodsInfo* item = smallestStack(*map, typeId, &bind)) return item;
  return smallestStack(*map, typeId, nullptr);
}

tagStallGoodsInfo* PackageManager::getItem(ItemMap& map, unsigned typeId, bool bind) {
  return smallestStack(map, typeId, &bind);
}

// Copies the records, so changes to the result do not reach the bag. The target is not cleared,
// and emplace leaves a slot it already holds untouched. The mail alias is refused although it
// shares the bag's map.
void PackageManager::getKindItemMap(EItemConType con, unsigned typeId, ItemMap& out) {
  if (con != EICT_Bag || typeId == 0xFFFFFFFF) return;
  for (const auto& [slot, item] : _pocket)
    if (item.typeID == typeId) out.emplace(slot, item);
}

int PackageManager::getItemNumber(EItemConType con, unsigned typeId) {
  ItemMap* map = getItemMap(con);
  return map ? getItemNumber(*map, typeId) : 0;
}

int PackageManager::getItemNumber(ItemMap& map, unsigned typeId) {
  int count = 0;
  for (const auto& [slot, item] : map)
    if (item.typeID == typeId) count += item.goodsNum;
  return count;
}

int PackageManager::getBindItemNumBer(ItemMap& map, unsigned typeId, bool bind) {
  int count = 0;
  for (const auto& [slot, item] : map)
    if (item.typeID == typeId && item.m_bBind == bind) count += item.goodsNum;
  return count;
}

void PackageManager::GetBagItemID(std::vector<int64_t>& out, int kind, int bind) {
  // Emptied before the kind is checked, so an unknown kind yields an empty list and not the
  // caller's old one.
  out.clear();
  if (kind < 0 || kind > 2) return;
  for (const auto& [slot, item] : _pocket) {
    if (item.n64_Serial < 1 || item.m_bTrade) continue;
    if (kind == 1 && item.eGoodsType != GoodsType_Item) continue;
    if (kind == 2 && item.eGoodsType != GoodsType_Equip) continue;
    // Only 0 and 1 filter; any other value, such as 2, passes both bind states.
    if ((bind == 0 && item.m_bBind) || (bind == 1 && !item.m_bBind)) continue;
    out.push_back(item.n64_Serial);
  }
}

namespace {

// The capacity entry of a container id: the bag's for its mail alias.
int capacityIndex(EItemConType con) { return con == EICT_MailItem ? EICT_Bag : con; }

}  // namespace

int PackageManager::getBlankCount(EItemConType con) {
  ItemMap* map = getItemMap(con);
  if (!map) return 0;
  // Not clamped: 42 records with a stated capacity of 40 give -2, so callers should test for a
  // positive result.
  return _conSize[capacityIndex(con)] - static_cast<int>(map->size());
}

int PackageManager::getBlankSpace(EItemConType con) {
  ItemMap* map = getItemMap(con);
  if (!map) return -1;
  const int capacity = _conSize[capacityIndex(con)];
  // Tries the slots upwards from 0: with 0, 1 and 3 taken and a capacity of 5 the answer is 2. A
  // record at or beyond the capacity is never looked at.
  for (int slot = 0; slot < capacity; ++slot)
    if (map->find(static_cast<int16_t>(slot)) == map->end()) return slot;
  return -1;
}

// The record names its own container; one with an id that has no map is dropped silently.
void PackageManager::addNewItem(tagStallGoodsInfo& record) {
  if (ItemMap* map = getItemMap(static_cast<EItemConType>(record.iContainerType)))
    addNewItem(*map, record);
}

// Assigned into the slot's node: a record replaced in place keeps its
// address, so the slots showing it stay valid.
void PackageManager::addNewItem(ItemMap& map, tagStallGoodsInfo& record) {
  // Tested before the map is indexed, since indexing would already create an empty record in the
  // slot.
  if (record.n64_Serial == 0) return;
  tagStallGoodsInfo& stored = map[record.byIndex];
  // The caller may pass the very record stored here, in which case there is nothing to copy.
  if (&stored != &record) stored = record;
}

// Every slot widget showing a record forgets it before it goes.
bool PackageManager::removeItem(ItemMap& map, int16_t slot) {
  const auto found = map.find(slot);
  if (found == map.end()) return false;
  managerWidgets().forgetRecord(&found->second);
  map.erase(found);
  return true;
}

void PackageManager::removeItem(ItemMap& map, int64_t serial) {
  for (auto it = map.begin(); it != map.end(); ++it) {
    if (it->second.n64_Serial != serial) continue;
    managerWidgets().forgetRecord(&it->second);
    map.erase(it);
    // Leaves at once because the erase has invalidated the iterator the loop would advance. Only
    // the first match goes.
    return;
  }
}

// Only the records go; the container's capacity in _conSize stays.
void PackageManager::destoryCon(EItemConType con) {
  ItemMap* map = getItemMap(con);
  if (!map) return;
  for (const auto& [slot, item] : *map) managerWidgets().forgetRecord(&item);
  map->clear();
}

// Each call takes one hold on the record, so each needs its own freeTempItem. A new record comes
// with default data, which the caller fills in.
tagStallGoodsInfo* PackageManager::getTempItem(int64_t serial) {
  // A reference to the map's own pointer, so that a new holder is stored in the map by the
  // assignment below.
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
  // "1234|5" gives 1234, while "1234" without a bar gives 0. All codes without a bar therefore
  // share the scratch record of key 0.
  return bar == std::string::npos ? 0 : leadingDecimal(std::string_view(code).substr(0, bar));
}

void PackageManager::freeTempItem(int64_t serial) {
  const auto found = mapTempGoodsInfo.find(serial);
  if (found == mapTempGoodsInfo.end()) return;
  tempGoodsInfo* holder = found->second;
  // On the last hold the entry leaves the map before the release, so the map never keeps a pointer
  // to a freed record. The holder was copied out because the erase ends the iterator.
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

// An entry of -1 matches every type, wherever it stands in the list; an empty list matches none.
bool PackageManager::isGatherItem(int typeId) const {
  for (int32_t id : gGatherItemId)
    if (id == typeId || id == -1) return true;
  return false;
}

namespace {

// Role attributes of the local player read here.
constexpr int kLoadLimit = 84;     // ERA_Loading
constexpr int kBagWeight = 10026;  // ERA_Bag_Total
constexpr int64_t kNotEquipment = 10000000000LL;

}  // namespace

// Without a known load limit the answer is 0, and a missing bag weight counts as 0. The result may
// be negative: a limit of 100 with 120 carried gives -20.
int64_t PackageManager::ResidueWeightInPackage() const {
  ManagerRoles& roles = managerRoles();
  const std::optional<int64_t> limit = roles.localAttribute(kLoadLimit);
  if (!limit) return 0;
  return *limit - roles.localAttribute(kBagWeight).value_or(0);
}

// Builds a sort key from a group number times 1000 plus the slot, so equal types stay in slot
// order for slots below 1000. An explicit order of 3 in slot 7 gives 3007. Without one, type 5000
// in slot 7 gives 5000007 as equipment and 10005000007 otherwise. The offset keeps equipment below
// other items while equipment type ids stay under 10000000. The product is widened to 64 bits
// first because a large type id would overflow 32.
int64_t PackageManager::CalcItemWeight(const tagStallGoodsInfo* item) const {
  if (!item) return 0;
  const auto order = _mapItemOrder.find(item->typeID);
  if (order != _mapItemOrder.end()) return int64_t{order->second} * 1000 + item->byIndex;
  int64_t weight = int64_t{item->typeID} * 1000 + item->byIndex;
  if (!isBeEquipItem(item->typeID)) weight += kNotEquipment;
  return weight;
}

void PackageManager::SetItemOrder(int64_t key, uint8_t order) { _mapItemOrder[key] = order; }

int PackageManager::getPutdownItemNum(unsigned typeId) const {
  const auto found = _mapPutdownItem.find(typeId);
  return found == _mapPutdownItem.end() ? 0 : found->second;
}

// A pick-up asked for a type counts one of its drops off, so that its
// ground items come back to the pick-up list once every drop is taken.
void PackageManager::clearPutdownItemNum(unsigned typeId) {
  if (typeId == 0) {
    _mapPutdownItem.clear();
    return;
  }
  const auto found = _mapPutdownItem.find(typeId);
  if (found == _mapPutdownItem.end()) return;
  // A count of 3 drops to 2, but a count of 1 removes the entry, which then reads as 0.
  // Decrementing a stored 0 would wrap the 8-bit count to 255.
  if (found->second <= 1)
    _mapPutdownItem.erase(found);
  else
    --found->second;
}
