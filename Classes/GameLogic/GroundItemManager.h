// The items lying on the ground and the mining-slag heaps, as the server
// reports them: the live items by serial and by tile, a pool of item
// objects (10 at start, grown by 10, freed only by destroy), the reports
// buffered while the world changes map, the per-frame glow blink, view
// distance and visibility, and the equipment drops the server announces
// to everyone (GroundItemManager.cpp).
//
// The pick-up half (GroundItemManagerPick.cpp): which items the local
// player may pick up (the pickable list), which of those the settings
// want (the auto-pick list), the area pick-up queue filled ring by ring
// and worked off one request per interval, the pending requests, and the
// flight of a picked-up item into a window. The answer to a request is
// handled by the automatic-action manager, which calls back here.
//
// A flying item is in neither the live map nor the pool; the manager keeps
// it apart and frees or returns it whatever ends the flight. Main thread
// only.
#pragma once

#include <cstdint>
#include <deque>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Base/CCMapPoint.h"
#include "GameLogic/GroundItem.h"
#include "Proto/GroundItemMsg.h"

class MineSlagHeap;
struct s_net_cmd;

using UsedItemMap = std::map<int64_t, GroundItem*>;

// One announced drop, as the scripts get it.
struct sDorpInfo {
  std::string strName;  // the equipment's name, UTF-8
  std::string strMap;   // the map's name, UTF-8
  int iX = 0;           // tile column
  int iY = 0;           // map height in tiles minus tile row
};

class GroundItemManager {
 public:
  static GroundItemManager* getInstance();
  GroundItemManager(const GroundItemManager&) = delete;
  GroundItemManager& operator=(const GroundItemManager&) = delete;

  // Objects the pool grows by.
  static constexpr int kPoolStep = 10;
  // Announced drops passed to the scripts per frame.
  static constexpr size_t kDropNotices = 5;

  void init();
  void destroy();
  void switchMap();
  void releaseAllItem();
  void clearBuffer();

  GroundItem* getFromCache(int64_t serial);
  void releaseItem(int64_t serial);
  // Created empty when missing; never null.
  GroundItemBox* getGroundItemForID(int tileId);
  // The box of a tile, or null; creates nothing.
  const GroundItemBox* findGroundItemBox(const CCMapPoint& tile) const;
  void addItemToBox(GroundItem* item);
  GroundItem* searchItem(int64_t serial) const;

  void update(float dt);
  void updateShowName();
  void ShowDorpInfo();
  void AddMineSlag(const MineSlag& slag);

  // The handlers; init binds them, destroy unbinds them.
  unsigned onSynchronizeItemSize(s_net_cmd* cmd);
  unsigned onSynchronizeItem(s_net_cmd* cmd);
  unsigned onGroundItemDisappear(s_net_cmd* cmd);
  unsigned onSynchronizeWorldItem(s_net_cmd* cmd);
  unsigned onAddMineSlag(s_net_cmd* cmd);
  unsigned onDelMineSlag(s_net_cmd* cmd);
  unsigned onAllMineSlag(s_net_cmd* cmd);

  // --- Picking up ---
  void addMyItem(GroundItem* item);
  GroundItem* searchMyItem(int64_t serial) const;
  const UsedItemMap& getMyItems() const { return _mylistItems; }
  void clearMyItems();
  void UpdateMyPickItems();
  void updateGroundItemAutoPick() { UpdateMyPickItems(); }
  void addMyPickItem(GroundItem* item);
  GroundItem* searchPickItem(int64_t serial) const;
  void removeMyPickItem(int64_t serial);
  void clearMyPickItems() { _mylistPickItems.clear(); }
  bool IsAutoPickItem(const GroundItem* item) const;
  bool IsAutoPickItem(int64_t serial) const;
  bool IsToPickItem(const GroundItem* item) const;
  bool IsToPickItem(int64_t serial) const;
  GroundItem* GetFirstMyPickItem() const;
  GroundItem* GetFirstPickItem() const;
  void sndPickItem(int64_t serial, unsigned int typeId);
  void removePickItem(int64_t serial, bool success);
  void clearPickPickItemList() { _curPickItemList.clear(); }
  void updatePos();
  void PickUpCurrentLand();
  void updateLand(const CCMapPoint& centre);
  void addLandPickItem(const CCMapPoint& tile, bool bySettings);
  void setLandPickItem(unsigned char range, float seconds, unsigned char limit);
  void bingPickItemTarget(const std::string& layer, const std::string& node, float seconds);
  void playRemoveAction(GroundItem* item);

  // What the tests and the host read.
  const UsedItemMap& usedItems() const { return _usedItems; }
  const UsedItemMap& pickItems() const { return _mylistPickItems; }
  size_t poolSize() const { return _items.size(); }
  size_t flyingCount() const { return _flying.size(); }
  // Objects made and not yet freed, pooled, live and flying together.
  size_t objectCount() const { return _made; }
  const std::map<int64_t, MineSlagHeap*>& mineSlags() const { return _mapMineSlag; }
  const std::deque<int64_t>& landPickQueue() const { return m_queLandPickItem; }
  const std::map<int64_t, uint64_t>& pendingPicks() const { return _curPickItemList; }
  size_t bufferedCount() const { return _mapBufferSwitch.size(); }
  size_t boxCount() const { return _mapGroundItemBox.size(); }
  size_t bufferedSlagCount() const { return m_vecMineSlagInfo.size(); }
  const std::vector<sDorpInfo>& dropInfos() const { return m_vecDorpInfo; }
  float flushTime() const { return _fFlushTime; }
  bool bound() const { return _bound; }
  // The pick-up settings the scripts give.
  uint8_t pickRange() const { return _iPickRange; }
  float pickInterval() const { return _fPickIntervalTime; }
  uint8_t pickCountLimit() const { return _pickCountLimit; }
  const std::string& removeTargetLayer() const { return _removeTargetLayer; }
  const std::string& removeTargetNode() const { return _removeTargetNode; }
  float removeTime() const { return _removeTime; }

 private:
  GroundItemManager();
  ~GroundItemManager();

  void growPool();
  GroundItem* newItem();
  void freeItem(GroundItem* item);
  void backToPool(GroundItem* item);
  // Steps 2 to 7 of a report: false when it went elsewhere or was dropped.
  bool placeReport(const NET_SIS_synchronize_item& report);
  void placeItem(const NET_SIS_synchronize_item& report, bool isNew);
  void placeSlag(const MineSlag& slag);
  void removeSlag(int64_t id);
  void removeAllSlags();
  int tileIdOf(const CCMapPoint& tile) const;
  bool onMap(const CCMapPoint& tile) const;
  void bindHandlers(bool bind);
  void landFlight(GroundItem* item);
  void stepAreaPick(float dt);

  std::list<GroundItem*> _items;  // the pool
  UsedItemMap _usedItems;
  UsedItemMap _mylistItems;
  UsedItemMap _mylistPickItems;
  std::map<int, GroundItemBox> _mapGroundItemBox;
  uint32_t _myID = 0;
  std::map<int64_t, NET_SIS_synchronize_item> _mapBufferSwitch;
  std::vector<sDorpInfo> m_vecDorpInfo;
  bool _bAnimalFlush = false;
  float _fFlushTime = 0;
  std::map<int64_t, MineSlagHeap*> _mapMineSlag;  // each node retained
  std::vector<MineSlag> m_vecMineSlagInfo;
  uint8_t _iPickRange = 0;
  float _fPickIntervalTime = 1.0f;
  float _fLastPickTime = 0;
  uint8_t _pickCountLimit = 200;
  std::deque<int64_t> m_queLandPickItem;
  bool _bNeedUpdatePickList = false;
  std::map<int64_t, uint64_t> _curPickItemList;  // serial to type id
  std::string _removeTargetLayer;
  std::string _removeTargetNode;
  float _removeTime = 0;
  std::set<GroundItem*> _flying;
  size_t _made = 0;
  bool _bound = false;
};
