// The open list keeps one intrusive list per f (the nodes' _front and _back
// links), each with the node linked last at its front. Popping the front of
// the cheapest list takes the node a single list sorted by ascending f, the
// node linked last first among equal f, would give: the order the paths
// depend on. Linking, re-linking and popping cost the same however long the
// list is. A node whose f went down is re-linked at the front of its new f.
#include "AI/AStarPathFinder.h"

#include <algorithm>
#include <cstdlib>

#include "platform/android/Log.h"
#include "platform/engine/FileUtils.h"

namespace {

// Neighbour offsets in generation order.
constexpr int g_nDir[8][2] = {{0, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}};

constexpr size_t kNodesPerBlock = 4096;

}  // namespace

void AStarPathFinder::initMap(int width, int height) {
  clearFree();
  _mapWidth = width > 0 ? width : 0;
  _mapHeight = height > 0 ? height : 0;
  _map.assign(tiles(), 0);
  std::vector<TileMark>().swap(_marks);
  refreshTmpTiles();
}

void AStarPathFinder::initMap(int width, int height,
                              const std::function<bool(int x, int y)>& isBlocked) {
  initMap(width, height);
  for (int y = 0; y < _mapHeight; ++y) {
    for (int x = 0; x < _mapWidth; ++x) {
      if (isBlocked(x, y)) _map[tileId(x, y)] = 1;
    }
  }
}

void AStarPathFinder::setBlock(int x, int y) {
  if (inGrid(x, y) && !_map.empty()) _map[tileId(x, y)] = 1;
}

void AStarPathFinder::clearMap() {
  _map.clear();
  std::vector<TileMark>().swap(_marks);
  clearFree();
}

void AStarPathFinder::setTmpBlock(int x, int y) {
  if (!inGrid(x, y)) return;
  _tmpBlock[tileId(x, y)] = 1;
  _tmpTile[tileId(x, y)] = 1;
}

void AStarPathFinder::clearTmpBlock() {
  for (const auto& [id, on] : _tmpBlock) {
    if (static_cast<size_t>(id) < _tmpTile.size()) _tmpTile[id] = 0;
  }
  _tmpBlock.clear();
}

bool AStarPathFinder::isTmpBlock(int x, int y) const {
  return inGrid(x, y) && _tmpTile[tileId(x, y)] != 0;
}

// The blocks are kept by tile id, so a new grid size makes them name other
// tiles, or none.
void AStarPathFinder::refreshTmpTiles() {
  _tmpTile.assign(tiles(), 0);
  for (const auto& [id, on] : _tmpBlock) {
    if (id >= 0 && static_cast<size_t>(id) < _tmpTile.size()) _tmpTile[id] = 1;
  }
}

bool AStarPathFinder::isWalkable(const MapPoint& point) const {
  return inGrid(point.x, point.y) && !_map.empty() && _map[tileId(point.x, point.y)] == 0;
}

bool AStarPathFinder::findEx(const MapPoint& start, const MapPoint& end,
                             std::vector<MapPoint*>& path, bool useTmpBlock) {
  path.clear();
  if (!isWalkable(end)) {
    android::log_print(android::LogPriority::Warn, "AStar", "end point is not walkable");
    return false;
  }
  beginSearch();
  if (start.x == end.x && start.y == end.y) return false;
  // The start is searched from wherever it is; off the grid its id may
  // still name a tile, which it then holds as any node would.
  MapPoint* first = newNode(start.x, start.y);
  const long long startId = start.x + static_cast<long long>(start.y) * _mapWidth;
  const bool startHasTile = startId >= 0 && startId < static_cast<long long>(tiles());
  if (startHasTile) _marks[startId] = TileMark{_search, false, first};
  addOpenSteps(first);

  while (_openCount > 0) {
    MapPoint* current = openMapMin();
    const long long id = current->x + static_cast<long long>(current->y) * _mapWidth;
    if (current != first || startHasTile) _marks[id].closed = true;
    MapPoint* reached = nullptr;
    expand(current, end, useTmpBlock, reached);
    if (reached) {
      for (MapPoint* step = reached; step; step = step->_parent) path.push_back(step);
      std::reverse(path.begin(), path.end());
      return true;
    }
  }
  return false;
}

// Generates the neighbours of the node in order, linking new ones and
// re-linking cheaper ones; stops at the first that is the goal.
void AStarPathFinder::expand(MapPoint* current, const MapPoint& end, bool useTmpBlock,
                             MapPoint*& reached) {
  for (int d = 0; d < 8; ++d) {
    const int x = current->x + g_nDir[d][0];
    const int y = current->y + g_nDir[d][1];
    if (!inGrid(x, y)) continue;
    const int id = tileId(x, y);
    if ((useTmpBlock && _tmpTile[id]) || _map[id] != 0) continue;
    TileMark& mark = _marks[id];
    const bool known = mark.search == _search;
    if (known && mark.closed) continue;
    const int g = current->g + (g_nDir[d][0] == 0 || g_nDir[d][1] == 0 ? 10 : 14);
    const int h = 10 * (std::abs(end.x - x) + std::abs(end.y - y));
    MapPoint* node = known ? mark.node : nullptr;
    if (node) {
      if (g + h < node->f) {
        const int oldF = node->f;
        node->g = g;
        node->h = h;
        node->f = g + h;
        node->_parent = current;
        updateOpenSteps(node, oldF);
      }
    } else {
      node = newNode(x, y);
      node->g = g;
      node->h = h;
      node->f = g + h;
      node->_parent = current;
      mark = TileMark{_search, false, node};
      addOpenSteps(node);
    }
    if (x == end.x && y == end.y) {
      reached = node;
      return;
    }
  }
}

bool AStarPathFinder::log(const std::string& path) const {
  std::string text;
  text.reserve(_map.size() + _mapHeight);
  for (int y = 0; y < _mapHeight && !_map.empty(); ++y) {
    for (int x = 0; x < _mapWidth; ++x) text += static_cast<char>('0' + _map[tileId(x, y)]);
    text += '\n';
  }
  return engine::FileUtils::getInstance()->writeStringToFile(text, path);
}

// The nodes of the last search are forgotten, not freed; its marks fall
// out of date with the new number. A grid's marks are made by its first
// search, so a finder that never searches costs only its grid.
void AStarPathFinder::beginSearch() {
  if (_marks.size() != _map.size()) {
    _marks.assign(_map.size(), TileMark{});
    _search = 0;
  }
  if (++_search == 0) {
    for (TileMark& mark : _marks) mark.search = 0;
    _search = 1;
  }
  _nodesUsed = 0;
  if (_openCount > 0) {
    std::fill(_openByF.begin() + _openMin, _openByF.begin() + _openMax + 1, nullptr);
  }
  _openCount = 0;
  _openMin = 0;
  _openMax = 0;
}

MapPoint* AStarPathFinder::newNode(int x, int y) {
  if (_nodesUsed == _nodeBlocks.size() * kNodesPerBlock) {
    _nodeBlocks.push_back(std::make_unique<MapPoint[]>(kNodesPerBlock));
  }
  MapPoint* node = &_nodeBlocks[_nodesUsed / kNodesPerBlock][_nodesUsed % kNodesPerBlock];
  ++_nodesUsed;
  node->_parent = node->_front = node->_back = nullptr;
  node->x = x;
  node->y = y;
  node->g = node->h = node->f = 0;
  return node;
}

void AStarPathFinder::addOpenSteps(MapPoint* node) {
  const auto f = static_cast<size_t>(node->f);
  if (f >= _openByF.size()) _openByF.resize(std::max(f + 1, _openByF.size() * 2), nullptr);
  MapPoint*& front = _openByF[f];
  node->_front = nullptr;
  node->_back = front;
  if (front) front->_front = node;
  front = node;
  if (_openCount == 0 || node->f < _openMin) _openMin = node->f;
  if (_openCount == 0 || node->f > _openMax) _openMax = node->f;
  ++_openCount;
}

MapPoint* AStarPathFinder::openMapMin() {
  while (!_openByF[_openMin]) ++_openMin;
  MapPoint* node = _openByF[_openMin];
  unlinkOpen(node, node->f);
  return node;
}

void AStarPathFinder::updateOpenSteps(MapPoint* node, int oldF) {
  unlinkOpen(node, oldF);
  addOpenSteps(node);
}

void AStarPathFinder::unlinkOpen(MapPoint* node, int f) {
  if (node->_front) {
    node->_front->_back = node->_back;
  } else {
    _openByF[f] = node->_back;
  }
  if (node->_back) node->_back->_front = node->_front;
  node->_front = nullptr;
  node->_back = nullptr;
  --_openCount;
}

void AStarPathFinder::clearFree() {
  beginSearch();
  _nodeBlocks.clear();
}
