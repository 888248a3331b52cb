// The path-search thread and the registry of every loaded terrain's tile
// graph by map id. The thread answers the requests stored in the current
// map's graph (Map/MapTileInfoMgr.h); the graphs belong to their terrain's
// cached data, never to this registry.
//
// Lock order: m_mutexTileInfo, then a graph's slot mutex, then m_mutexWake.
// The thread holds m_mutexTileInfo through a whole search, so a map change
// waits for a running search; a request takes only its slot mutex and the
// wake mutex, and never waits for a search.
//
// Wake-ups are counted under m_mutexWake. The thread reads the count before
// it looks at the slots and sleeps only while the count is unchanged, so a
// request stored between its look and its wait still wakes it.
#pragma once

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>

class MapTileInfoMgr;

class MapTileSearchPathMgr {
 public:
  // The first call creates the instance and starts its thread.
  static MapTileSearchPathMgr* getInstance();
  // The instance when it exists; never creates one (for teardown at exit).
  static MapTileSearchPathMgr* peekInstance();
  // Stops the thread, forgets every graph and the instance.
  static void destroyInstance();

  void openSearchThread();
  // Clears the run flag, wakes the thread and waits for it to end.
  void closeSearchThread();
  void SetRunThread(bool run);
  bool IsRunThread() const { return m_bThread.load(); }

  // Registers under the graph's map id (replacing one of the same id); null
  // is ignored. A graph of the current map id becomes current at once.
  void addMapTileInfo(MapTileInfoMgr* graph);
  // Forgets the graph; the current map is cleared first when it is that one.
  void removeMapTileInfo(const std::string& mapId);
  MapTileInfoMgr* getMapTileInfo(const std::string& mapId);

  // The map the player is on; its graph is looked up now or once registered.
  void setCurrentMap(const std::string& mapId);
  void removeCurrentMap();

  // Wakes the thread; a graph calls it whenever a request is stored.
  void doTaskNotify();

  MapTileSearchPathMgr(const MapTileSearchPathMgr&) = delete;
  MapTileSearchPathMgr& operator=(const MapTileSearchPathMgr&) = delete;

 private:
  MapTileSearchPathMgr() = default;
  ~MapTileSearchPathMgr();

  static void doSearchThread(void* object);
  // One pass; false when the thread should sleep until the next wake-up.
  bool searchPass(unsigned& wakeSeen);
  unsigned wakeCount();
  void waitForWake(unsigned seen);

  static std::atomic<MapTileSearchPathMgr*> m_pObject;

  std::string m_strCurrentMapID;
  MapTileInfoMgr* m_pCurrentMap = nullptr;
  std::map<std::string, MapTileInfoMgr*> m_mapMapTileInfoMgr;
  std::mutex m_mutexTileInfo;
  std::condition_variable m_cdtVar;
  std::mutex m_mutexWake;
  unsigned m_nWakeCount = 0;  // guarded by m_mutexWake
  std::atomic<bool> m_bThread{false};
  std::thread m_pTSearch;
};
