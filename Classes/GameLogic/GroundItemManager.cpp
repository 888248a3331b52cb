#include "GameLogic/GroundItemManager.h"

#include "GameLogic/MineSlagHeap.h"

GroundItemManager* GroundItemManager::getInstance() {
  static GroundItemManager instance;
  return &instance;
}

GroundItemManager::GroundItemManager() { m_vecDorpInfo.reserve(256); }
GroundItemManager::~GroundItemManager() = default;

void GroundItemManager::init() {}
void GroundItemManager::destroy() {}
void GroundItemManager::switchMap() {}
void GroundItemManager::releaseAllItem() {}
void GroundItemManager::clearBuffer() {}
GroundItem* GroundItemManager::getFromCache(int64_t serial) { return nullptr; }
void GroundItemManager::releaseItem(int64_t serial) {}
GroundItemBox* GroundItemManager::getGroundItemForID(int tileId) { return &_mapGroundItemBox[tileId]; }
const GroundItemBox* GroundItemManager::findGroundItemBox(const CCMapPoint& tile) const { return nullptr; }
void GroundItemManager::addItemToBox(GroundItem* item) {}
GroundItem* GroundItemManager::searchItem(int64_t serial) const { return nullptr; }
void GroundItemManager::update(float dt) {}
void GroundItemManager::updateShowName() {}
void GroundItemManager::ShowDorpInfo() {}
void GroundItemManager::AddMineSlag(const MineSlag& slag) {}
unsigned GroundItemManager::onSynchronizeItemSize(const s_net_cmd* cmd) { return 0; }
unsigned GroundItemManager::onSynchronizeItem(const s_net_cmd* cmd) { return 0; }
unsigned GroundItemManager::onGroundItemDisappear(const s_net_cmd* cmd) { return 0; }
unsigned GroundItemManager::onSynchronizeWorldItem(const s_net_cmd* cmd) { return 0; }
unsigned GroundItemManager::onAddMineSlag(const s_net_cmd* cmd) { return 0; }
unsigned GroundItemManager::onDelMineSlag(const s_net_cmd* cmd) { return 0; }
unsigned GroundItemManager::onAllMineSlag(const s_net_cmd* cmd) { return 0; }
void GroundItemManager::addMyItem(GroundItem* item) {}
GroundItem* GroundItemManager::searchMyItem(int64_t serial) const { return nullptr; }
void GroundItemManager::clearMyItems() {}
void GroundItemManager::UpdateMyPickItems() {}
void GroundItemManager::addMyPickItem(GroundItem* item) {}
GroundItem* GroundItemManager::searchPickItem(int64_t serial) const { return nullptr; }
void GroundItemManager::removeMyPickItem(int64_t serial) {}
bool GroundItemManager::IsAutoPickItem(const GroundItem* item) const { return false; }
bool GroundItemManager::IsAutoPickItem(int64_t serial) const { return false; }
bool GroundItemManager::IsToPickItem(const GroundItem* item) const { return false; }
bool GroundItemManager::IsToPickItem(int64_t serial) const { return false; }
GroundItem* GroundItemManager::GetFirstMyPickItem() const { return nullptr; }
GroundItem* GroundItemManager::GetFirstPickItem() const { return nullptr; }
void GroundItemManager::sndPickItem(int64_t serial, unsigned int typeId) {}
void GroundItemManager::removePickItem(int64_t serial, bool success) {}
void GroundItemManager::updatePos() {}
void GroundItemManager::PickUpCurrentLand() {}
void GroundItemManager::updateLand(const CCMapPoint& centre) {}
void GroundItemManager::addLandPickItem(const CCMapPoint& tile, bool bySettings) {}
void GroundItemManager::setLandPickItem(unsigned char range, float seconds, unsigned char limit) {}
void GroundItemManager::bingPickItemTarget(const std::string& layer, const std::string& node, float seconds) {}
void GroundItemManager::playRemoveAction(GroundItem* item) {}
void GroundItemManager::growPool() {}
GroundItem* GroundItemManager::newItem() { return nullptr; }
void GroundItemManager::freeItem(GroundItem* item) {}
void GroundItemManager::backToPool(GroundItem* item) {}
bool GroundItemManager::placeReport(const NET_SIS_synchronize_item& report) { return false; }
void GroundItemManager::placeItem(const NET_SIS_synchronize_item& report, bool isNew) {}
void GroundItemManager::placeSlag(const MineSlag& slag) {}
void GroundItemManager::removeSlag(int64_t id) {}
int GroundItemManager::tileIdOf(const CCMapPoint& tile) const { return 0; }
bool GroundItemManager::onMap(const CCMapPoint& tile) const { return false; }
void GroundItemManager::bindHandlers(bool bind) {}
void GroundItemManager::landFlight(GroundItem* item) {}
void GroundItemManager::stepAreaPick(float dt) {}
