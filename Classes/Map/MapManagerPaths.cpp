// The path jobs: the single A* request and the landmark routes, searched
// by the manager's job on the decode loader threads, and the tile-graph
// searches, direct on the main thread or through the path-search thread.
// Before each search the roles standing in the way become its blocks.
//
// The job: both findPathThread and DoMapLandMark queue it, so two decode
// threads may run it at once; `_searchMutex` lets one search at a time.
// The main thread never touches a finder: the request carries the blocks,
// and the job sets them on the finder right before its search, so they
// stay as they are for the search. A request replaced while it is searched
// keeps the newer one pending; the older result is dropped.
//
// Landmark jobs: the list owns them. The job being filled is searched once
// a run of the job finds it free (the oldest free one first); a job that
// ClearMapLandMark or an opening abandons leaves the list at once when it
// is still free, else once its search is done. A finished job is freed
// right after its callback, on the main thread. Lock order: `_mutex`, the
// list's lock, a job's mutex.
#include <algorithm>
#include <cstdint>

#include "AI/AStarPathFinder.h"
#include "Base/c_thread.h"
#include "GameLogic/ZrAnimationCache.h"
#include "Map/CCTMXTiledMapFast.h"
#include "Map/MapManager.h"
#include "Map/MapTileInfoMgr.h"
#include "Map/ZMPAreaZone.h"
#include "Role/RoleManager.h"
#include "ZrExtend/CLuaNode.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/director/Scheduler.h"

namespace {

constexpr const char* kJobName = "_findPathThread_";

using LandMarkList = c_safe_list<std::unique_ptr<stuEventLandMark>>;

std::vector<CCMapPoint> pathTiles(const std::vector<MapPoint*>& path) {
  std::vector<CCMapPoint> tiles;
  tiles.reserve(path.size());
  for (const MapPoint* point : path) tiles.emplace_back(point->x, point->y);
  return tiles;
}

std::vector<CCMapPoint> pathTiles(const TilePath& path) {
  std::vector<CCMapPoint> tiles;
  for (const TileInfo& tile : path) tiles.emplace_back(tile.iX, tile.iY);
  return tiles;
}

// The roles a search walks: those in view but the local player, alive and
// active.
template <class Visit>
void eachStandingRole(Visit visit) {
  RoleManager* roles = RoleManager::getInstance();
  const LocalPlayer* player = roles->getLocalPlayer();
  for (const auto& [id, role] : roles->getRoleMap()) {
    if (!role || role == player || role->isDead() || !role->getRoleActive()) continue;
    visit(*role);
  }
}

}  // namespace

void MapManager::setCross(int people, int monster) {
  _nCrossPeople = people;
  _nCrossMonster = monster;
}

// Unless both rules let roles pass: rocks, and players and monsters the
// rules do not let pass outside free-run areas, block their tiles (not the
// goal's, when given).
std::vector<CCMapPoint> MapManager::directBlocks(const CCMapPoint* goal) const {
  std::vector<CCMapPoint> tiles;
  if (!_map || (_nCrossPeople && _nCrossMonster)) return tiles;
  eachStandingRole([&](const Role& role) {
    const CCMapPoint tile = role.getRoleRealMapPoint();
    if (!role.isRock()) {
      if (role.IsPlayer() && _nCrossPeople) return;
      if (role.IsMonster() && _nCrossMonster) return;
      if ((role.IsPlayer() || role.IsMonster()) && _map->isFreeRun(tile)) return;
    }
    if (!role.isBlock() || (goal && tile == *goal)) return;
    tiles.push_back(tile);
  });
  return tiles;
}

// NPCs and rocks always; other roles that block unless a free-run area or
// a passing rule lets them be passed.
std::vector<TileInfo> MapManager::threadBlocks() const {
  std::vector<TileInfo> tiles;
  if (!_map) return tiles;
  eachStandingRole([&](const Role& role) {
    const CCMapPoint tile = role.getRoleRealMapPoint();
    if (!role.isNPC() && !role.isRock()) {
      if (_map->isFreeRun(tile) || (role.IsPlayer() && _nCrossPeople) ||
          (role.IsMonster() && _nCrossMonster) || !role.isBlock()) {
        return;
      }
    }
    tiles.push_back({0, tile._X, tile._Y, 0});
  });
  return tiles;
}

AStarPathFinder* MapManager::getAstarFinding(const std::string& name, bool) const {
  auto found = _mapAstar.find(name);
  return found == _mapAstar.end() ? nullptr : found->second.get();
}

// The single A* request ------------------------------------------------------

MapManager::stuFinderAStar* MapManager::findPathThread(const CCMapPoint& start,
                                                       const CCMapPoint& end, bool restart) {
  std::lock_guard<std::mutex> lock(_mutex);
  stuFinderAStar& request = _AStarFinder;
  if (!restart && !_bReloadAStar) {
    if (request._nFinderAStarStatus == 1) return nullptr;
    if (request._nFinderAStarStatus == 2 && request.mapPosStart == start &&
        request.mapPosEnd == end) {
      return &request;
    }
  }
  _bReloadAStar = false;
  request._nFinderAStarStatus = 0;
  request.mapPosStart = CCMapPoint(-100, -100);
  AStarPathFinder* finder = _map ? _map->getAStarFinder() : nullptr;
  if (!finder) return nullptr;
  request.tmpBlocks = directBlocks(&end);
  request.pStarFinding = finder;
  request.mapPosStart = start;
  request.mapPosEnd = end;
  request._nFinderAStarStatus = 1;
  ++request.request;
  ZrAnimationCache::getInstance()->addThreadInstance(kJobName, this);
  return nullptr;
}

bool MapManager::doThreadWork() {
  std::lock_guard<std::mutex> search(_searchMutex);
  runLandMarkJob();
  runSingleRequest();
  return true;
}

void MapManager::runSingleRequest() {
  AStarPathFinder* finder = nullptr;
  CCMapPoint start;
  CCMapPoint end;
  std::vector<CCMapPoint> blocks;
  unsigned request = 0;
  {
    std::lock_guard<std::mutex> lock(_mutex);
    if (_AStarFinder._nFinderAStarStatus != 1) return;
    finder = _AStarFinder.pStarFinding;
    start = _AStarFinder.mapPosStart;
    end = _AStarFinder.mapPosEnd;
    blocks = _AStarFinder.tmpBlocks;
    request = _AStarFinder.request;
  }
  std::vector<CCMapPoint> path;
  if (finder) {
    finder->clearTmpBlock();
    for (const CCMapPoint& tile : blocks) finder->setTmpBlock(tile._X, tile._Y);
    std::vector<MapPoint*> found;
    if (finder->findEx(MapPoint(start._X, start._Y), MapPoint(end._X, end._Y), found, true)) {
      path = pathTiles(found);
    }
  }
  std::lock_guard<std::mutex> lock(_mutex);
  if (_AStarFinder.request != request || _AStarFinder._nFinderAStarStatus != 1) return;
  _AStarFinder._mapFinder.assign(path.begin(), path.end());
  _AStarFinder._nFinderAStarStatus = 2;
}

// Landmark routes -------------------------------------------------------------

void MapManager::runLandMarkJob() {
  stuEventLandMark* job = nullptr;
  bool any = false;
  {
    std::lock_guard<LandMarkList> list(_vecLandMark);
    any = !_vecLandMark.empty();
    for (const auto& entry : _vecLandMark) {
      std::lock_guard<std::mutex> lock(entry->_mutex);
      if (entry->_nStatus == LMS_FREE) {
        entry->_nStatus = LMS_WORKING;
        job = entry.get();
        break;
      }
    }
  }
  if (job) {
    // Working: nothing frees the job until it is done.
    std::lock_guard<std::mutex> lock(job->_mutex);
    for (stuEventLandMark::MapEvent& route : job->vecWork) {
      std::vector<MapPoint*> found;
      if (job->_pStarFinding &&
          job->_pStarFinding->findEx(MapPoint(route.dst._X, route.dst._Y),
                                     MapPoint(route.res._X, route.res._Y), found, true)) {
        const std::vector<CCMapPoint> tiles = pathTiles(found);
        route.out.insert(route.out.end(), tiles.begin(), tiles.end());
      }
    }
    job->_nStatus = LMS_WORKEND;
  }
  if (any) {
    engine::Director::getInstance()->getScheduler()->performFunctionInMainThread(
        [this] { doThreadSafeLandMakeEvent(); });
  }
}

void MapManager::AddMapLandMark(const CCMapPoint& from, const CCMapPoint& to,
                                const std::string& picture, int interval) {
  const int height = _map ? _map->getMapTMXSize()._Y : 0;
  const CCMapPoint start = _map ? CCMapPoint(from._X, height - from._Y) : from;
  const CCMapPoint end = _map ? CCMapPoint(to._X, height - to._Y) : to;
  std::lock_guard<std::mutex> lock(_mutex);
  if (_pEventLandMark) {
    std::lock_guard<std::mutex> job(_pEventLandMark->_mutex);
    _pEventLandMark->add(picture, start, end);
    return;
  }
  // Filled before the list shows it to the job.
  auto job = std::make_unique<stuEventLandMark>();
  job->_pStarFinding = _map ? _map->getAStarFinder() : nullptr;
  job->add(picture, start, end);
  job->_nInterval = interval;
  job->_fun = [this](stuEventLandMark* done) { placeLandMarks(done); };
  _pEventLandMark = job.get();
  std::lock_guard<LandMarkList> list(_vecLandMark);
  _vecLandMark.push_back(std::move(job));
}

void MapManager::DoMapLandMark() {
  std::lock_guard<std::mutex> lock(_mutex);
  if (_pEventLandMark) ZrAnimationCache::getInstance()->addThreadInstance(kJobName, this);
}

void MapManager::ClearMapLandMark() {
  std::lock_guard<std::mutex> lock(_mutex);
  dropAbandonedLandMark();
  for (CLuaNode* mark : _pNodeLandMark) mark->removeFromParent();
  _pNodeLandMark.clear();
}

// Under `_mutex`. A job the search has taken stays until it is done.
void MapManager::dropAbandonedLandMark() {
  stuEventLandMark* abandoned = _pEventLandMark;
  _pEventLandMark = nullptr;
  if (!abandoned) return;
  std::lock_guard<LandMarkList> list(_vecLandMark);
  for (auto it = _vecLandMark.begin(); it != _vecLandMark.end(); ++it) {
    if (it->get() != abandoned) continue;
    bool free = false;
    {
      std::lock_guard<std::mutex> job(abandoned->_mutex);
      free = abandoned->_nStatus == LMS_FREE;
    }
    if (free) _vecLandMark.erase(it);
    return;
  }
}

void MapManager::doThreadSafeLandMakeEvent() {
  std::vector<std::unique_ptr<stuEventLandMark>> done;
  {
    std::lock_guard<LandMarkList> list(_vecLandMark);
    for (auto it = _vecLandMark.begin(); it != _vecLandMark.end();) {
      bool finished = false;
      {
        std::lock_guard<std::mutex> job((*it)->_mutex);
        finished = (*it)->_nStatus == LMS_WORKEND;
      }
      if (finished) {
        done.push_back(std::move(*it));
        it = _vecLandMark.erase(it);
      } else {
        ++it;
      }
    }
  }
  for (const auto& job : done) {
    if (job->_fun) job->_fun(job.get());
  }
}

// Only for the job still being filled; a mark every `_nInterval` distinct
// path tiles, counted across the routes.
void MapManager::placeLandMarks(stuEventLandMark* job) {
  std::lock_guard<std::mutex> lock(_mutex);
  if (job != _pEventLandMark) return;
  _pEventLandMark = nullptr;
  if (!_map || !_pNodeEffect) return;
  int counter = 0;
  CCMapPoint last(0, 0);
  for (const stuEventLandMark::MapEvent& route : job->vecWork) {
    for (const CCMapPoint& tile : route.out) {
      if (tile == last) continue;
      last = tile;
      if (counter == 0) {
        if (CLuaNode* mark = CLuaNode::create()) {
          mark->loadZPK(route.zpkname, 0, 0.0f, 0);
          _pNodeLandMark.push_back(mark);
          _pNodeEffect->addChild(mark);
          mark->setPosition(_map->MapToWorldPoint(tile, true));
        }
      }
      counter = counter + 1 == job->_nInterval ? 0 : counter + 1;
    }
  }
}

// The tile graph ------------------------------------------------------------

std::vector<CCMapPoint> MapManager::SearchTilePath(const CCMapPoint& start, const CCMapPoint& end) {
  MapTileInfoMgr* graph = _map ? _map->getMapTileInfoMgr() : nullptr;
  if (!graph) return {};
  graph->clearSearchBlockTile();
  for (const CCMapPoint& tile : directBlocks(nullptr)) graph->setSearchBlockTile(tile._X, tile._Y);
  return pathTiles(
      graph->SearchTilePath(graph->getSearchBlockTile(), start._X, start._Y, end._X, end._Y));
}

int MapManager::CompareTilePath(const CCMapPoint& start, const CCMapPoint& end1,
                                const CCMapPoint& end2) {
  MapTileInfoMgr* graph = _map ? _map->getMapTileInfoMgr() : nullptr;
  if (!graph) return 0;
  graph->clearCompareBlockTile();
  for (const CCMapPoint& tile : directBlocks(nullptr)) graph->setCompareBlockTile(tile._X, tile._Y);
  return graph->CompareTilePath(graph->getCompareBlockTile(), start._X, start._Y, end1._X, end1._Y,
                                end2._X, end2._Y, nullptr);
}

SearchPathInfo MapManager::ThreadSearchTilePath(const CCMapPoint& start, const CCMapPoint& end) {
  MapTileInfoMgr* graph = _map ? _map->getMapTileInfoMgr() : nullptr;
  if (!graph) return {};
  if (graph->isSearch(start._X, start._Y, end._X, end._Y)) {
    if (!graph->isInThreadSearchEnd()) return {};
    SearchPathInfo answer = graph->getThreadSearchTilePath();
    graph->clearThreadSearchTilePath();
    return answer;
  }
  graph->clearThreadSearchTilePath();
  graph->setSearchBlockTile(threadBlocks());
  graph->setSearchTileInfo(start._X, start._Y, end._X, end._Y);
  return {};
}

ComparePathInfo MapManager::ThreadCompareTilePath(const CCMapPoint& start, const CCMapPoint& end1,
                                                  const CCMapPoint& end2, unsigned long beginID,
                                                  unsigned long endID1, unsigned long endID2) {
  ComparePathInfo fresh;
  MapTileInfoMgr* graph = _map ? _map->getMapTileInfoMgr() : nullptr;
  if (!graph) return fresh;
  if (graph->isCompare(start._X, start._Y, end1._X, end1._Y, end2._X, end2._Y, beginID, endID1,
                       endID2)) {
    return graph->isInThreadCompareEnd() ? graph->getThreadCompareTilePath() : fresh;
  }
  graph->clearCompareBlockTile();
  graph->clearThreadCompareTilePath();
  graph->setCompareBlockTile(threadBlocks());
  graph->setCompareTileInfo(start._X, start._Y, end1._X, end1._Y, end2._X, end2._Y, beginID, endID1,
                            endID2);
  return fresh;
}

// The graph rebuild -----------------------------------------------------------

// The terrain's grid gives the blocks, as nothing fills its block table.
void MapManager::newGraph() {
  if (!_map) return;
  std::unique_ptr<AStarPathFinder>& finder = _mapAstar[_mapName];
  const int width = static_cast<int>(_map->getMapSize().width);
  const int height = static_cast<int>(_map->getMapSize().height);
  if (!finder) {
    finder = std::make_unique<AStarPathFinder>();
    finder->initMap(width, height);
  }
  const ZMPAreaZone* zone = _map->getZone();
  if (_map->isReadZMP() && zone) {
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const stuMapObject* tile = zone->mapIndex(x, y);
        if (tile && tile->bBlock) finder->setBlock(x, y);
      }
    }
  }
  _bLockAstar = false;
}

void* MapManager::_decode_multithread_func(c_thread* thread) {
  auto* manager = static_cast<MapManager*>(thread->lock_user_data());
  if (manager) thread->unlock_user_data();
  if (manager) manager->newGraph();
  return reinterpret_cast<void*>(static_cast<uintptr_t>(0xDEAD));
}
