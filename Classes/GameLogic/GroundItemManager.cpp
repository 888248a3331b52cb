/*
 * Carries server reports about ground items and slag heaps into objects on the map. A report is
 * checked, then either buffered while the world changes map or placed at once; switchMap later
 * places what was buffered. Placing takes an object from the pool, puts it on the map, files it
 * under its serial and its tile, and offers it to the pick-up lists. Releasing undoes this and
 * sends the object to the pool or into flight. The frame update then drives blinking, view
 * distance and visibility of the live items.
 */
#include "GameLogic/GroundItemManager.h"

#include <cmath>
#include <cstring>
#include <ctime>
#include <iterator>
#include <utility>

#include "Base/ItemDefine.h"
#include "Base/TextEncoding.h"
#include "GameLogic/AutoGameSetMgr.h"
#include "GameLogic/ItemRules.h"
#include "GameLogic/ManagerSources.h"
#include "GameLogic/MineSlagHeap.h"
#include "GameLogic/PackageManager.h"
#include "Socket/c_tcp_client.h"
#include "Socket/net_view.h"
#include "platform/android/Log.h"
#include "platform/engine/nodes/Node.h"

namespace {

using Handler = unsigned (GroundItemManager::*)(s_net_cmd*);

struct Binding {
  const char* name;
  Handler handler;
};

// Binding and unbinding walk this same table, so a handler added here is also removed again.
const Binding kBindings[] = {
    {"NET_SIS_synchronize_item_batch", &GroundItemManager::onSynchronizeItemSize},
    {"NET_SIS_synchronize_item", &GroundItemManager::onSynchronizeItem},
    {"NET_SIS_role_ground_item_disappear", &GroundItemManager::onGroundItemDisappear},
    {"NET_SIS_broadcast_drop_item", &GroundItemManager::onSynchronizeWorldItem},
    {"NET_SIS_AddMineSlag", &GroundItemManager::onAddMineSlag},
    {"NET_SIS_DelMineSlag", &GroundItemManager::onDelMineSlag},
    {"NET_SIS_SendAllMineSlag", &GroundItemManager::onAllMineSlag},
};

constexpr float kBlinkSeconds = 2.0f;
constexpr const char* kItemName = "NET_SIS_synchronize_item";

// A node placed at a position that is not finite, or a tile or z-order
// truncated from one beyond the int range, would be undefined: such a
// report is dropped with one line. No map comes near the bound.
constexpr float kFarthestPixel = 1 << 30;

// The bound is 1073741824, half the int range, which leaves room for the casts to int. The finite
// test comes first and rejects NaN and infinity.
bool onMapScale(float v) { return std::isfinite(v) && std::fabs(v) < kFarthestPixel; }

bool finitePoint(float x, float y, const char* what) {
  if (onMapScale(x) && onMapScale(y)) return true;
  android::log_print(android::LogPriority::Warn, "GroundItemManager",
                     "%s: a position that is not finite or far off any map, dropped", what);
  return false;
}

}  // namespace

GroundItemManager* GroundItemManager::getInstance() {
  static GroundItemManager instance;
  return &instance;
}

GroundItemManager::GroundItemManager() { m_vecDorpInfo.reserve(256); }

// The process may end with the world open: the objects go with it.
GroundItemManager::~GroundItemManager() {
  // An object is live, pooled or flying, never two of these at once, so each is released exactly
  // once.
  for (auto& [serial, item] : _usedItems) freeItem(item);
  for (GroundItem* item : _items) freeItem(item);
  for (GroundItem* item : _flying) freeItem(item);
  for (auto& [id, heap] : _mapMineSlag) heap->node()->release();
}

void GroundItemManager::bindHandlers(bool bind) {
  // A second call with the same value does nothing, so repeated calls of init do not register the
  // handlers twice.
  if (bind == _bound) return;
  c_tcp_client& client = c_tcp_client::getSingleton();
  for (const Binding& b : kBindings) {
    if (bind)
      client.register_net_cmd(b.name, this, b.handler);
    else
      client.unregister_net_cmd(b.name, this, b.handler);
  }
  _bound = bind;
}

GroundItem* GroundItemManager::newItem() {
  ++_made;
  return new GroundItem();
}

void GroundItemManager::freeItem(GroundItem* item) {
  // _made counts objects between newItem and here; moves between the pool, the live map and a
  // flight leave it unchanged.
  --_made;
  item->release();
}

void GroundItemManager::growPool() {
  for (int i = 0; i < kPoolStep; ++i) _items.push_back(newItem());
}

void GroundItemManager::backToPool(GroundItem* item) {
  // Stripped before it is pooled, so whoever takes it next finds it without a parent, as addToMap
  // asserts.
  item->removeFromMap();
  _items.push_back(item);
}

void GroundItemManager::init() {
  PackageManager::getInstance()->clearPutdownItemNum(0);
  growPool();
  // This frees the boxes themselves, so no live item may still point into one; destroy and
  // releaseAllItem both clear those pointers.
  _mapGroundItemBox.clear();
  m_vecDorpInfo.clear();
  removeAllSlags();
  bindHandlers(true);
}

void GroundItemManager::destroy() {
  bindHandlers(false);
  m_vecDorpInfo.clear();
  // All boxes are emptied at once, so the loop below only nulls each item's box pointer instead of
  // searching its box.
  for (auto& [tile, box] : _mapGroundItemBox) box.clear();
  for (auto& [serial, item] : _usedItems) {
    item->_pParent = nullptr;
    item->setCloseRecord(false);
    item->removeFromMap();
    freeItem(item);
  }
  _usedItems.clear();
  _mylistPickItems.clear();
  _mylistItems.clear();
  for (GroundItem* item : _items) freeItem(item);
  _items.clear();
  // A flight cut short by the world's close ends here.
  for (GroundItem* item : std::exchange(_flying, {})) {
    item->rootNode()->stopAllActions();
    item->removeFromMap();
    freeItem(item);
  }
  removeAllSlags();
  _myID = 0;
}

// Unlike destroy, this keeps the objects for reuse and leaves the handlers, flights, slag heaps
// and buffered reports as they are.
void GroundItemManager::releaseAllItem() {
  for (auto& [serial, item] : _usedItems) {
    item->removeFromParentVec();
    item->removeFromMap();
    _items.push_back(item);
    item->setCloseRecord(false);
  }
  _usedItems.clear();
  _mylistItems.clear();
  _mylistPickItems.clear();
  _myID = 0;
}

void GroundItemManager::clearBuffer() { _mapBufferSwitch.clear(); }

GroundItem* GroundItemManager::getFromCache(int64_t serial) {
  // A serial that is already live keeps its object, taken off the map and out of its box so that
  // the caller can place it afresh without a duplicate.
  if (auto live = _usedItems.find(serial); live != _usedItems.end()) {
    GroundItem* item = live->second;
    item->_nSerialID = serial;
    item->removeFromMap();
    item->removeFromParentVec();
    return item;
  }
  // After growing, the pool holds ten objects, so front is valid. Objects are taken from the front
  // and returned at the back.
  if (_items.empty()) growPool();
  GroundItem* item = _items.front();
  _items.pop_front();
  _usedItems[serial] = item;
  item->_nSerialID = serial;
  return item;
}

void GroundItemManager::releaseItem(int64_t serial) {
  _mylistItems.erase(serial);
  _mylistPickItems.erase(serial);
  // An item flies only if a target layer is named and a pick-up request for its serial is pending;
  // otherwise it just disappears.
  const bool fly = !_removeTargetLayer.empty() && _curPickItemList.contains(serial);
  auto live = _usedItems.find(serial);
  if (live == _usedItems.end()) return;
  GroundItem* item = live->second;
  // Leaves its box and the live map before either ending, so no tile or serial lookup can find an
  // item that is flying or pooled.
  item->removeFromParentVec();
  _usedItems.erase(live);
  item->setCloseRecord(false);
  if (fly)
    playRemoveAction(item);
  else
    backToPool(item);
}

int GroundItemManager::tileIdOf(const CCMapPoint& tile) const {
  // Row by row: on a map 200 tiles wide, column 5 of row 3 gives 5 + 3 * 200 = 605.
  return tile._X + tile._Y * managerMap().mapTiles()._X;
}

bool GroundItemManager::onMap(const CCMapPoint& tile) const {
  const CCMapPoint size = managerMap().mapTiles();
  return tile._X >= 0 && tile._Y >= 0 && tile._X < size._X && tile._Y < size._Y;
}

GroundItemBox* GroundItemManager::getGroundItemForID(int tileId) {
  // std::map keeps its elements in place, so the address can be stored in an item's _pParent while
  // further boxes are added.
  return &_mapGroundItemBox[tileId];
}

const GroundItemBox* GroundItemManager::findGroundItemBox(const CCMapPoint& tile) const {
  // Without this check a tile off the map would share the number of a real one: at width 200,
  // column 205 of row 2 also gives 605.
  if (!onMap(tile)) return nullptr;
  const auto found = _mapGroundItemBox.find(tileIdOf(tile));
  return found == _mapGroundItemBox.end() ? nullptr : &found->second;
}

void GroundItemManager::addItemToBox(GroundItem* item) {
  // The tile is read from the root's position, so the item must already have been placed by
  // addToMap.
  GroundItemBox* box = getGroundItemForID(tileIdOf(item->tile()));
  box->push_back(item);
  item->_pParent = box;
}

GroundItem* GroundItemManager::searchItem(int64_t serial) const {
  const auto found = _usedItems.find(serial);
  return found == _usedItems.end() ? nullptr : found->second;
}

void GroundItemManager::placeItem(const NET_SIS_synchronize_item& report, bool isNew) {
  GroundItem* item = getFromCache(report.n64_serial);
  if (!item) {
    GAME_ASSERT(false, "no ground item object for a report");
    return;
  }
  // The type has to be set before addToMap, which uses it for the drop sound, the name setting and
  // the beam.
  item->init(report.dw_data_id);
  item->addToMap(engine::Vec2(report.vPos[0], report.vPos[2]), isNew);
  item->_num = report.n_num;
  item->_byQuality = report.byQuality;
  item->_ownerId = report.dwOwnerID;
  item->_teamId = report.dwTeamID;
  // Owner, team, count and quality are filled in before the item is filed and handed to addMyItem,
  // which receives a complete item.
  addItemToBox(item);
  addMyItem(item);
}

bool GroundItemManager::placeReport(const NET_SIS_synchronize_item& report) {
  // The checks run in a fixed order: message id, position, a drop held back by the roles, a map
  // change, and last a serial already live. The position test precedes buffering because switchMap
  // places buffered reports without testing them again.
  if (report.id != message_id_crc(kItemName)) return false;
  if (!finitePoint(report.vPos[0], report.vPos[2], kItemName)) return false;
  if (managerRoles().holdDrop(report.dwPutDownUnitID, report)) return false;
  // A copy: a batch's packed record may hold its serial off its alignment.
  const int64_t serial = report.n64_serial;
  if (managerWorld().isGotoNewMap()) {
    // A second report for the same serial during the change overwrites the first, so the latest
    // one is placed.
    _mapBufferSwitch[serial] = report;
    return false;
  }
  if (_usedItems.contains(serial)) return false;
  placeItem(report, report.bCreate != 0);
  return true;
}

unsigned GroundItemManager::onSynchronizeItem(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_synchronize_item>(cmd, kItemName);
  if (!m) return 0;
  NET_SIS_synchronize_item report;
  std::memcpy(&report, m, sizeof report);
  placeReport(report);
  UpdateMyPickItems();
  return 0;
}

unsigned GroundItemManager::onSynchronizeItemSize(s_net_cmd* cmd) {
  auto v =
      net_view_tail(cmd, "NET_SIS_synchronize_item_batch", &NET_SIS_synchronize_item_batch::count,
                    &NET_SIS_synchronize_item_batch::items, net_overrun::clamp);
  if (!v) return 0;
  const size_t before = _mylistPickItems.size();
  // Each record is copied out of the packet, and the pick list is rebuilt once after the loop, not
  // for every record.
  for (NET_SIS_synchronize_item report : v) placeReport(report);
  UpdateMyPickItems();
  // The area around the player is queued again only when the auto-pick list changed in size and
  // there is a local player.
  if (_mylistPickItems.size() != before) {
    if (const auto player = managerRoles().localPlayer()) updateLand(player->tile);
  }
  return 0;
}

unsigned GroundItemManager::onGroundItemDisappear(s_net_cmd* cmd) {
  auto v = net_view_tail(cmd, "NET_SIS_role_ground_item_disappear",
                         &NET_SIS_role_ground_item_disappear::serial);
  for (int64_t serial : v) {
    // A report still waiting for the new map must not bring the item back.
    _mapBufferSwitch.erase(serial);
    // A serial that is not live is harmless here: it is only erased from the pick-up lists.
    releaseItem(serial);
  }
  return 0;
}

unsigned GroundItemManager::onSynchronizeWorldItem(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_broadcast_drop_item>(cmd, "NET_SIS_broadcast_drop_item");
  if (!m) return 0;
  const uint32_t type = m->dw_data_id;
  const float x = m->x;
  const float y = m->y;
  // Only equipment is announced; other types, and maps without facts below, are dropped silently.
  if (!isBeEquipItem(type)) return 0;
  if (!finitePoint(x, y, "NET_SIS_broadcast_drop_item")) return 0;
  ManagerMap& map = managerMap();
  const std::optional<MapFacts> facts = map.mapFacts(m->map_id);
  if (!facts) return 0;
  const CCMapPoint tile = map.getTitleForMap(engine::Vec2(x, y));
  // The row is counted from the opposite edge: on a map 300 tiles high, row 120 is stored as 180.
  m_vecDorpInfo.push_back({PackageManager::getInstance()->getEquipTypeData(type).name, facts->name,
                           tile._X, facts->height - tile._Y});
  return 0;
}

void GroundItemManager::ShowDorpInfo() {
  if (m_vecDorpInfo.empty()) return;
  // Only the newest five are passed on: with 8 waiting, first is 3 and entries 3 to 7 are shown.
  // The older ones are discarded by the clear below. The comparison also keeps the unsigned
  // subtraction from wrapping.
  const size_t first =
      m_vecDorpInfo.size() > kDropNotices ? m_vecDorpInfo.size() - kDropNotices : 0;
  ManagerScriptHost& host = managerScriptHost();
  for (size_t i = first; i < m_vecDorpInfo.size(); ++i) {
    const sDorpInfo& drop = m_vecDorpInfo[i];
    host.callFunction("MainMenu.ShowItemDrop", {UTF8ToGBK(drop.strName), UTF8ToGBK(drop.strMap),
                                                int32_t{drop.iX}, int32_t{drop.iY}});
  }
  m_vecDorpInfo.clear();
}

void GroundItemManager::placeSlag(const MineSlag& slag) {
  // A copy: the packed record's id may lie off its alignment.
  const int64_t id = slag.ID;
  // A heap already known only gets its new count; its position is not touched.
  if (auto known = _mapMineSlag.find(id); known != _mapMineSlag.end()) {
    known->second->setCount(static_cast<short>(slag.nCount));
    return;
  }
  MineSlagHeap* heap = managerMap().createMineSlag(static_cast<short>(slag.nCount));
  if (!heap) return;
  heap->setSeriallID(id);
  heap->addToMap(engine::Vec2(slag.vtPos[0], slag.vtPos[2]));
  // This reference lets the map of heaps keep the pointer even if the node leaves its parent; each
  // way out of that map releases it once.
  heap->node()->retain();
  _mapMineSlag[id] = heap;
}

void GroundItemManager::AddMineSlag(const MineSlag& slag) {
  if (!finitePoint(slag.vtPos[0], slag.vtPos[2], "MineSlag")) return;
  if (managerWorld().isGotoNewMap()) {
    // Kept until switchMap, since a heap placed now would stand in the world being left.
    m_vecMineSlagInfo.push_back(slag);
    return;
  }
  placeSlag(slag);
}

unsigned GroundItemManager::onAddMineSlag(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_AddMineSlag>(cmd, "NET_SIS_AddMineSlag");
  if (!m) return 0;
  MineSlag slag{};
  std::memcpy(slag.vtPos, m->vtPos, sizeof slag.vtPos);
  slag.dwTime = static_cast<uint32_t>(std::time(nullptr));
  slag.ID = m->ID;
  slag.nCount = m->nCount;
  AddMineSlag(slag);
  return 0;
}

void GroundItemManager::removeAllSlags() {
  for (auto& [id, heap] : _mapMineSlag) {
    // Removed from the parent while the manager's reference still holds the node, then released.
    heap->node()->removeFromParent();
    heap->node()->release();
  }
  _mapMineSlag.clear();
}

void GroundItemManager::removeSlag(int64_t id) {
  const auto known = _mapMineSlag.find(id);
  if (known == _mapMineSlag.end()) return;
  known->second->node()->removeFromParent();
  known->second->node()->release();
  _mapMineSlag.erase(known);
}

unsigned GroundItemManager::onDelMineSlag(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_DelMineSlag>(cmd, "NET_SIS_DelMineSlag");
  if (!m) return 0;
  const int64_t id = m->ID;
  removeSlag(id);
  // A heap deleted during the change must not be placed by it.
  std::erase_if(m_vecMineSlagInfo, [id](const MineSlag& s) { return s.ID == id; });
  return 0;
}

unsigned GroundItemManager::onAllMineSlag(s_net_cmd* cmd) {
  auto v = net_view_tail(cmd, "NET_SIS_SendAllMineSlag", &NET_SIS_SendAllMineSlag::nSize,
                         &NET_SIS_SendAllMineSlag::slags, net_overrun::clamp);
  if (!v) return 0;
  // The full list replaces whatever was buffered, so heaps from an earlier list are not placed
  // after the change.
  m_vecMineSlagInfo.clear();
  for (const MineSlag& slag : v) AddMineSlag(slag);
  return 0;
}

void GroundItemManager::switchMap() {
  // Goes straight to placeItem, as the checks were made on arrival. Passing false means no drop
  // sound and no hop for items that were already lying there.
  for (auto& [serial, report] : _mapBufferSwitch) placeItem(report, false);
  UpdateMyPickItems();
  _mapBufferSwitch.clear();
  // The buffer is emptied before the loop starts, and placeSlag is called directly so that nothing
  // is buffered again.
  for (const MineSlag& slag : std::exchange(m_vecMineSlagInfo, {})) placeSlag(slag);
}

void GroundItemManager::updateShowName() {
  for (auto& [tile, box] : _mapGroundItemBox)
    for (GroundItem* item : box) item->ShowName();
}

void GroundItemManager::update(float dt) {
  const bool flash = AutoGameSetMgr::getInstance()->GetAutoGameFunEvent(EAutoGame_FlashItem) != 0;
  const bool target = flash ? !_bAnimalFlush : false;
  _fFlushTime += dt;
  // The remainder is dropped at each flip: with frames of 0.5 seconds the sum 2.0 is not yet above
  // the limit, and the flip comes at 2.5. Switching the flash off also waits for this moment, as
  // target is then false.
  if (_fFlushTime > kBlinkSeconds) {
    _fFlushTime = 0;
    _bAnimalFlush = target;
  }
  const std::optional<LocalPlayerFacts> player = managerRoles().localPlayer();
  // Without a local player the view falls back to a default tile and point, and the items are
  // still processed.
  const CCMapPoint viewTile = player ? player->tile : CCMapPoint();
  const engine::Vec2 viewPoint = player ? player->position : engine::Vec2();
  ManagerRoles& roles = managerRoles();
  for (auto& [serial, item] : _usedItems) {
    item->doLookLocal(viewTile);
    item->showSunShine(_bAnimalFlush);
    const bool outside = roles.isOutsideView(item->getPosition(), viewPoint);
    // setVisible is called only on a change, because showing an item runs ShowName and its
    // settings lookups again.
    if (outside && item->isVisible())
      item->setVisible(false);
    else if (!outside && !item->isVisible())
      item->setVisible(true);
  }
  // A flight whose window closed or left the scene stops without landing.
  for (GroundItem* item : std::set<GroundItem*>(_flying)) {
    // The loop walks a copy of the set, so landing an item may change _flying without breaking the
    // iteration.
    engine::Node* root = item->rootNode();
    if (!root->isRunning() || root->getNumberOfRunningActions() == 0) landFlight(item);
  }
  stepAreaPick(dt);
}
