// The thread polls every 10 ms while the current graph holds a request
// (answered or not) and otherwise sleeps until woken: by a stored request,
// a map change that finds its graph, a graph registered for the current
// map, or the end of the thread.
#include "Map/MapTileSearchPathMgr.h"

#include <chrono>

#include "Map/MapTileInfoMgr.h"

namespace {

// A function-local static is built on first use, so the mutex is ready even for a call during
// static initialisation.
std::mutex& instanceMutex() {
  static std::mutex mutex;
  return mutex;
}

}  // namespace

std::atomic<MapTileSearchPathMgr*> MapTileSearchPathMgr::m_pObject{nullptr};

// The first load spares later calls the mutex; the second, under it, stops two first callers from
// each creating a manager. The pointer is stored only once the thread runs.
MapTileSearchPathMgr* MapTileSearchPathMgr::getInstance() {
  if (MapTileSearchPathMgr* existing = m_pObject.load()) return existing;
  std::lock_guard guard(instanceMutex());
  if (!m_pObject.load()) {
    auto* manager = new MapTileSearchPathMgr();
    manager->openSearchThread();
    m_pObject.store(manager);
  }
  return m_pObject.load();
}

MapTileSearchPathMgr* MapTileSearchPathMgr::peekInstance() { return m_pObject.load(); }

// The pointer is cleared before the delete, so peekInstance gives null while the destructor waits
// for the thread.
void MapTileSearchPathMgr::destroyInstance() {
  std::lock_guard guard(instanceMutex());
  MapTileSearchPathMgr* manager = m_pObject.exchange(nullptr);
  delete manager;
}

// The thread must be joined before the registry is emptied, since it uses both. The graphs
// themselves are not deleted.
MapTileSearchPathMgr::~MapTileSearchPathMgr() {
  closeSearchThread();
  std::lock_guard lock(m_mutexTileInfo);
  m_strCurrentMapID.clear();
  m_pCurrentMap = nullptr;
  m_mapMapTileInfoMgr.clear();
}

// A thread still running (or ended by SetRunThread(false)) is ended and
// joined first, so there is never more than one.
void MapTileSearchPathMgr::openSearchThread() {
  closeSearchThread();
  {
    std::lock_guard lock(m_mutexTileInfo);
    // Set before the thread starts, because doSearchThread returns at once when the flag is false.
    m_bThread.store(true);
  }
  m_pTSearch = std::thread(&MapTileSearchPathMgr::doSearchThread, this);
}

// The mutex is released before the join: the thread needs it to finish its pass, and holding it
// here would deadlock.
void MapTileSearchPathMgr::closeSearchThread() {
  {
    std::lock_guard lock(m_mutexTileInfo);
    m_bThread.store(false);
    doTaskNotify();
  }
  if (m_pTSearch.joinable()) m_pTSearch.join();
}

// Passing true does not restart a thread that has ended; that takes openSearchThread.
void MapTileSearchPathMgr::SetRunThread(bool run) {
  std::lock_guard lock(m_mutexTileInfo);
  m_bThread.store(run);
  if (!run) doTaskNotify();
}

// The graph's map id must be set beforehand, as it becomes the key.
void MapTileSearchPathMgr::addMapTileInfo(MapTileInfoMgr* graph) {
  if (!graph) return;
  std::lock_guard lock(m_mutexTileInfo);
  m_mapMapTileInfoMgr[graph->getMapID()] = graph;
  if (!m_strCurrentMapID.empty() && graph->getMapID() == m_strCurrentMapID) {
    m_pCurrentMap = graph;
    doTaskNotify();
  }
}

// Waits for a running search, so once it returns the thread no longer uses the graph through this
// id.
void MapTileSearchPathMgr::removeMapTileInfo(const std::string& mapId) {
  std::lock_guard lock(m_mutexTileInfo);
  if (mapId == m_strCurrentMapID) {
    m_strCurrentMapID.clear();
    m_pCurrentMap = nullptr;
  }
  m_mapMapTileInfoMgr.erase(mapId);
}

MapTileInfoMgr* MapTileSearchPathMgr::getMapTileInfo(const std::string& mapId) {
  std::lock_guard lock(m_mutexTileInfo);
  auto found = m_mapMapTileInfoMgr.find(mapId);
  return found == m_mapMapTileInfoMgr.end() ? nullptr : found->second;
}

// The id is kept even when no graph is found, so addMapTileInfo can make the graph current later.
void MapTileSearchPathMgr::setCurrentMap(const std::string& mapId) {
  std::lock_guard lock(m_mutexTileInfo);
  m_strCurrentMapID = mapId;
  auto found = mapId.empty() ? m_mapMapTileInfoMgr.end() : m_mapMapTileInfoMgr.find(mapId);
  m_pCurrentMap = found == m_mapMapTileInfoMgr.end() ? nullptr : found->second;
  if (m_pCurrentMap) doTaskNotify();
}

void MapTileSearchPathMgr::removeCurrentMap() {
  std::lock_guard lock(m_mutexTileInfo);
  m_strCurrentMapID.clear();
  m_pCurrentMap = nullptr;
}

void MapTileSearchPathMgr::doTaskNotify() {
  {
    std::lock_guard wake(m_mutexWake);
    ++m_nWakeCount;
  }
  m_cdtVar.notify_one();
}

unsigned MapTileSearchPathMgr::wakeCount() {
  std::lock_guard wake(m_mutexWake);
  return m_nWakeCount;
}

// Testing for a changed count covers spurious wake-ups and the wrap of the unsigned counter to 0.
void MapTileSearchPathMgr::waitForWake(unsigned seen) {
  std::unique_lock wake(m_mutexWake);
  m_cdtVar.wait(wake, [&] { return m_nWakeCount != seen; });
}

bool MapTileSearchPathMgr::searchPass(unsigned& wakeSeen) {
  std::lock_guard lock(m_mutexTileInfo);
  wakeSeen = wakeCount();
  if (m_pCurrentMap) {
    // Both calls are made before the results are combined; a direct || would skip the comparison
    // whenever a search is stored.
    const bool searched = m_pCurrentMap->ThreadSearchTilePath();
    const bool compared = m_pCurrentMap->ThreadCompareTilePath();
    return searched || compared;
  }
  if (!m_strCurrentMapID.empty()) {
    auto found = m_mapMapTileInfoMgr.find(m_strCurrentMapID);
    if (found != m_mapMapTileInfoMgr.end()) m_pCurrentMap = found->second;
    return m_pCurrentMap != nullptr;
  }
  return false;
}

void MapTileSearchPathMgr::doSearchThread(void* object) {
  auto* manager = static_cast<MapTileSearchPathMgr*>(object);
  if (!manager || !manager->IsRunThread()) return;
  for (;;) {
    unsigned wakeSeen = 0;
    // The flag is checked again after the pass: if it was cleared before the count was read, that
    // wake-up is already counted and waiting would not end.
    if (!manager->searchPass(wakeSeen) && manager->IsRunThread()) manager->waitForWake(wakeSeen);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!manager->IsRunThread()) return;
  }
}
