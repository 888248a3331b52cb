// The pick-up half of the ground-item manager.
#include <cmath>
#include <limits>

#include "Base/message_id.h"
#include "GameLogic/AutoGameSetMgr.h"
#include "GameLogic/GroundItemManager.h"
#include "GameLogic/ManagerSources.h"
#include "GameLogic/PackageManager.h"
#include "GameLogic/TeamMgr.h"
#include "Socket/c_tcp_client.h"
#include "platform/engine/actions/ActionEase.h"
#include "platform/engine/actions/InstantActions.h"
#include "platform/engine/actions/IntervalActions.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/nodes/Node.h"

namespace {

constexpr uint32_t kNobody = 0xFFFFFFFF;
constexpr float kFarthestPick = 10000;
constexpr float kFlightHeight = 100;

bool acceptedBySettings(uint32_t typeId) {
  AutoGameSetMgr* settings = AutoGameSetMgr::getInstance();
  // With the pick-all event at 1 each type passes, and the per-type setting is not asked.
  return settings->GetAutoGameFunEvent(EAutoGame_AutoPickAllItem) == 1 ||
         settings->IsAutoItemTakeUp(typeId);
}

// Within half the window of each other on both axes.
bool inHalfWindow(const engine::Vec2& a, const engine::Vec2& b) {
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  return std::fabs(a.x - b.x) < window.width / 2 && std::fabs(a.y - b.y) < window.height / 2;
}

float distance(const engine::Vec2& a, const engine::Vec2& b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

// Keeps the item if it has no owner, or belongs to the local player or the player's team. Without
// a local player the last _myID is still compared, but no team can match.
void GroundItemManager::addMyItem(GroundItem* item) {
  const std::optional<uint32_t> me = managerRoles().localPlayerId();
  if (me) _myID = *me;
  const uint32_t team = me ? TeamMgr::getInstance()->m_TeamID : kNobody;
  // Without the kNobody test, an unset team would equal an item whose _teamId is also kNobody, and
  // another role's item would count as mine.
  const bool mine = item->_ownerId == kNobody || item->_ownerId == _myID ||
                    (team != kNobody && team == item->_teamId);
  if (mine) _mylistItems[item->_nSerialID] = item;
}

GroundItem* GroundItemManager::searchMyItem(int64_t serial) const {
  const auto found = _mylistItems.find(serial);
  return found == _mylistItems.end() ? nullptr : found->second;
}

void GroundItemManager::clearMyItems() {
  _mylistItems.clear();
  _myID = 0;
}

// Rebuilds the pick list so that changed settings reach items already known. The filter is applied
// here because addMyPickItem does not look at the settings.
void GroundItemManager::UpdateMyPickItems() {
  if (_mylistItems.empty()) return;
  _mylistPickItems.clear();
  for (auto& [serial, item] : _mylistItems)
    if (acceptedBySettings(item->_typeId)) addMyPickItem(item);
}

// A type with a nonzero put-down count is left out; sndPickItem clears that count for the type it
// asks for. The flag makes stepAreaPick rebuild the land queue, as the new item may lie in range.
void GroundItemManager::addMyPickItem(GroundItem* item) {
  if (PackageManager::getInstance()->getPutdownItemNum(item->_typeId) != 0) return;
  _mylistPickItems[item->_nSerialID] = item;
  _bNeedUpdatePickList = true;
}

GroundItem* GroundItemManager::searchPickItem(int64_t serial) const {
  const auto found = _mylistPickItems.find(serial);
  return found == _mylistPickItems.end() ? nullptr : found->second;
}

void GroundItemManager::removeMyPickItem(int64_t serial) { _mylistPickItems.erase(serial); }

bool GroundItemManager::IsAutoPickItem(const GroundItem* item) const {
  return item && acceptedBySettings(item->_typeId);
}

// A serial that is not in the pick list gives null, which the pointer overload answers with false.
bool GroundItemManager::IsAutoPickItem(int64_t serial) const {
  return IsAutoPickItem(searchPickItem(serial));
}

bool GroundItemManager::IsToPickItem(const GroundItem* item) const {
  if (!item) return false;
  const std::optional<LocalPlayerFacts> player = managerRoles().localPlayer();
  return player && inHalfWindow(item->getPosition(), player->position);
}

bool GroundItemManager::IsToPickItem(int64_t serial) const {
  return IsToPickItem(searchPickItem(serial));
}

GroundItem* GroundItemManager::GetFirstMyPickItem() const {
  if (_mylistPickItems.empty()) return nullptr;
  const std::optional<LocalPlayerFacts> player = managerRoles().localPlayer();
  if (!player) return nullptr;
  GroundItem* nearest = nullptr;
  float best = 0;
  for (const auto& [serial, item] : _mylistPickItems) {
    if (!inHalfWindow(item->getPosition(), player->position)) continue;
    const float d = distance(item->getPosition(), player->position);
    // The null test lets the first candidate in whatever its distance, since best starts at 0. At
    // equal distance the earlier item stays.
    if (!nearest || d < best) {
      nearest = item;
      best = d;
    }
  }
  return nearest;
}

// Unlike GetFirstMyPickItem, this searches the boxes of all tiles, whoever owns the item, and asks
// only the per-type setting. Starting best at kFarthestPick makes it the limit: an item at 9999
// can be chosen, one at exactly 10000 cannot.
GroundItem* GroundItemManager::GetFirstPickItem() const {
  const std::optional<LocalPlayerFacts> player = managerRoles().localPlayer();
  if (!player) return nullptr;
  AutoGameSetMgr* settings = AutoGameSetMgr::getInstance();
  GroundItem* nearest = nullptr;
  float best = kFarthestPick;
  for (const auto& [tile, box] : _mapGroundItemBox) {
    for (GroundItem* item : box) {
      if (!settings->IsAutoItemTakeUp(item->_typeId)) continue;
      const float d = distance(item->getPosition(), player->position);
      if (d < best) {
        nearest = item;
        best = d;
      }
    }
  }
  return nearest;
}

// The serial stays in _curPickItemList until removePickItem takes it out, and further calls for it
// do nothing meanwhile, so callers may repeat a request without sending it twice.
void GroundItemManager::sndPickItem(int64_t serial, unsigned int typeId) {
  if (_curPickItemList.contains(serial)) return;
  _curPickItemList[serial] = typeId;
  PackageManager::getInstance()->clearPutdownItemNum(typeId);
  auto msg = net_cmd_of<NET_SIC_role_pickup_item>("NET_SIC_role_pickup_item");
  msg.n64_serial = serial;
  c_tcp_client::getSingleton().send_net_cmd(&msg, NP_CRITICAL, false);
}

// The entry goes on failure as well, or the item could not be asked for again. The sound comes
// before the erase because it reads the type id from the entry.
void GroundItemManager::removePickItem(int64_t serial, bool success) {
  const auto pending = _curPickItemList.find(serial);
  if (pending == _curPickItemList.end()) return;
  if (success)
    PackageManager::getInstance()->playSoundEffect(static_cast<int>(pending->second),
                                                   PackageManager::Pick);
  _curPickItemList.erase(pending);
}

void GroundItemManager::updatePos() {
  if (!managerRoles().isStandStatus()) return;
  const std::optional<LocalPlayerFacts> player = managerRoles().localPlayer();
  if (!player) return;
  const GroundItemBox* box = findGroundItemBox(player->tile);
  if (!box || box->empty()) return;
  const GroundItem* first = box->front();
  sndPickItem(first->_nSerialID, first->_typeId);
}

void GroundItemManager::PickUpCurrentLand() {
  if (const std::optional<LocalPlayerFacts> player = managerRoles().localPlayer())
    updateLand(player->tile);
}

void GroundItemManager::updateLand(const CCMapPoint& centre) {
  _bNeedUpdatePickList = false;
  // Counts the interval as already elapsed, so the next step with a positive dt passes the timing
  // test and the first item need not wait.
  _fLastPickTime = _fPickIntervalTime;
  m_queLandPickItem.clear();
  const int cx = centre._X;
  const int cy = centre._Y;
  for (int r = 0; r <= _iPickRange; ++r) {
    addLandPickItem(CCMapPoint(cx - r, cy + r), true);
    if (_iPickRange == 0) break;
    // The four loops walk the rest of the ring, and their bounds skip corners already taken.
    // Around (10, 10) with r 1, after (9, 11): (10, 11), (11, 11), (11, 10), (11, 9), (10, 9), (9,
    // 9), (9, 10). At r 0 all four are empty, which leaves the centre alone.
    for (int x = cx - r + 1; x <= cx + r; ++x) addLandPickItem(CCMapPoint(x, cy + r), false);
    for (int y = cy + r - 1; y >= cy - r; --y) addLandPickItem(CCMapPoint(cx + r, y), false);
    for (int x = cx + r - 1; x >= cx - r; --x) addLandPickItem(CCMapPoint(x, cy - r), false);
    for (int y = cy - r + 1; y <= cy + r - 1; ++y) addLandPickItem(CCMapPoint(cx - r, y), false);
  }
}

// A ring near the map's edge reaches tiles off the map, whose ids would
// name tiles on the other side: those are skipped, and no box is made.
void GroundItemManager::addLandPickItem(const CCMapPoint& tile, bool bySettings) {
  // The limit is tested before a tile, not per item: with 4 queued and a limit of 5, a box with 3
  // wanted items brings the queue to 7.
  if (m_queLandPickItem.size() >= _pickCountLimit) return;
  const GroundItemBox* box = findGroundItemBox(tile);
  if (!box) return;
  for (const GroundItem* item : *box) {
    const bool wanted = bySettings ? acceptedBySettings(item->_typeId)
                                   : _mylistPickItems.contains(item->_nSerialID);
    if (wanted) m_queLandPickItem.push_back(item->_nSerialID);
  }
}

void GroundItemManager::stepAreaPick(float dt) {
  // Without a local player the flag stays set, so the rebuild is tried again on the next step.
  if (_bNeedUpdatePickList) PickUpCurrentLand();
  if (!managerRoles().localPlayer() || managerRoles().localPlayerDead()) return;
  if (m_queLandPickItem.empty()) return;
  if (PackageManager::getInstance()->getBlankCount(EICT_Bag) < 1) return;
  _fLastPickTime += dt;
  if (!(_fLastPickTime > _fPickIntervalTime)) return;
  _fLastPickTime = 0;
  while (!m_queLandPickItem.empty()) {
    const int64_t serial = m_queLandPickItem.front();
    m_queLandPickItem.pop_front();
    // The queue holds serials, not pointers, as an item may be gone by its turn. Serials no longer
    // found are skipped at once; the first one found uses up this interval.
    if (const GroundItem* item = searchItem(serial)) {
      sndPickItem(serial, item->_typeId);
      return;
    }
  }
}

void GroundItemManager::setLandPickItem(unsigned char range, float seconds, unsigned char limit) {
  _iPickRange = range;
  _fPickIntervalTime = seconds;
  // A limit of 0 keeps the former one.
  if (limit != 0) _pickCountLimit = limit;
}

void GroundItemManager::bingPickItemTarget(const std::string& layer, const std::string& node,
                                           float seconds) {
  _removeTargetLayer = layer;
  _removeTargetNode = node;
  _removeTime = seconds;
}

void GroundItemManager::landFlight(GroundItem* item) {
  // An item no longer in _flying is left untouched: the pointer serves only as a key until this
  // test has passed.
  if (_flying.erase(item) == 0) return;
  item->removeFromMap();
  _items.push_back(item);
}

void GroundItemManager::playRemoveAction(GroundItem* item) {
  ManagerScriptHost& host = managerScriptHost();
  engine::Node* window = host.GetUsedLayer(_removeTargetLayer);
  engine::Node* target = host.GetNode(_removeTargetLayer, _removeTargetNode);
  if (!window || !target) {
    backToPool(item);
    return;
  }
  item->setVisible(false);
  engine::Node* root = item->rootNode();
  root->setVisible(true);
  // Worked out while root still has its old parent, because getPosition is relative to that
  // parent.
  const engine::Vec2 onScreen = root->getParent()
                                    ? root->getParent()->convertToWorldSpace(root->getPosition())
                                    : root->getPosition();
  // Nodes are reference counted: the extra retain keeps root alive between leaving its parent and
  // joining the window.
  root->retain();
  root->removeFromParent();
  window->addChild(root);
  root->release();
  root->setPosition(window->convertToNodeSpace(onScreen));
  const engine::Size size = target->getContentSize();
  const engine::Vec2 origin = window->convertToNodeSpace(target->convertToWorldSpace({0, 0}));
  // The middle of the target: an origin of (300, 50) and a size of 40 by 20 give (320, 60).
  const engine::Vec2 destination = origin + engine::Vec2(size.width / 2, size.height / 2);
  _flying.insert(item);
  root->stopAllActions();
  root->runAction(
      engine::Sequence::create(engine::EaseSineOut::create(engine::JumpTo::create(
                                   _removeTime, destination, kFlightHeight, 1)),
                               engine::CallFunc::create([this, item] { landFlight(item); })));
}
