// The open list is a doubly linked list sorted by ascending f; among equal
// f the node linked last comes first. The head has no tail while it is
// alone. Every node belongs to exactly one of the two node maps.
#include "ReferenceAStarPathFinder.h"

#include <cstdlib>

namespace {

// Searches a grid from start to goal. Each round of findEx takes the cheapest open node with
// openMapMin, moves it from the opened to the closed map, and turns the neighbours from
// roundMapPoint into new or cheaper open nodes through addOpenSteps and updateOpenSteps. initMap
// has to come first, since without a grid each goal is refused. Nodes outlive findEx because the
// returned path points at them; clearFree releases them on the next search, on initMap or on
// destruction. The order of the directions here matters too: it decides which of several equal
// costs is linked last and so expanded first.
constexpr int g_nDir[8][2] = {{0, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}};

}  // namespace

ReferenceAStarPathFinder::~ReferenceAStarPathFinder() { clearFree(); }

void ReferenceAStarPathFinder::initMap(int width, int height,
                                       const std::function<bool(int x, int y)>& isBlocked) {
  clearFree();
  _mapWidth = width > 0 ? width : 0;
  _mapHeight = height > 0 ? height : 0;
  _map.assign(static_cast<size_t>(_mapWidth) * _mapHeight, 0);
  for (int y = 0; y < _mapHeight; ++y) {
    for (int x = 0; x < _mapWidth; ++x) {
      if (isBlocked(x, y)) _map[tileId(x, y)] = 1;
    }
  }
}

void ReferenceAStarPathFinder::setTmpBlock(int x, int y) {
  if (inGrid(x, y)) _tmpBlock[tileId(x, y)] = 1;
}

void ReferenceAStarPathFinder::clearTmpBlock() { _tmpBlock.clear(); }

bool ReferenceAStarPathFinder::isWalkable(const MapPoint& point) const {
  return inGrid(point.x, point.y) && !_map.empty() && _map[tileId(point.x, point.y)] == 0;
}

bool ReferenceAStarPathFinder::findEx(const MapPoint& start, const MapPoint& end,
                                      std::vector<MapPoint*>& path, bool useTmpBlock) {
  path.clear();
  // Checked before clearFree, so a refused goal leaves the nodes of an earlier path alive. The
  // start is not checked: it may be blocked or off the grid.
  if (!isWalkable(end)) return false;
  clearFree();
  if (start.x == end.x && start.y == end.y) return false;
  addOpenSteps(new MapPoint(start.x, start.y));

  std::vector<MapPoint*> around;
  while (!_openedMapSteps.empty()) {
    MapPoint* current = openMapMin();
    if (!current) break;
    _openedMapSteps.erase(tileId(current->x, current->y));
    _closedMapSteps[tileId(current->x, current->y)] = current;
    roundMapPoint(current, around, useTmpBlock);
    for (MapPoint* candidate : around) {
      const bool straight = candidate->x == current->x || candidate->y == current->y;
      const int g = current->g + (straight ? 10 : 14);
      // Ten per tile along each axis overrates diagonals: from (1, 1) to (2, 2) h is 20, though
      // the step costs 14. The path found need not be the cheapest.
      const int h = 10 * (std::abs(end.x - candidate->x) + std::abs(end.y - candidate->y));
      MapPoint* node = findOpenPoint(candidate->x, candidate->y);
      if (node) {
        // h depends only on the tile, so this really compares g; on a tie the earlier parent
        // stays.
        if (g + h < node->f) {
          node->g = g;
          node->h = h;
          node->f = g + h;
          node->_parent = current;
          updateOpenSteps(node);
        }
      } else {
        // The candidate is a slot of _arrayDirMap that the next roundMapPoint overwrites, so the
        // open list needs a node of its own.
        node = new MapPoint(candidate->x, candidate->y);
        node->g = g;
        node->h = h;
        node->f = g + h;
        node->_parent = current;
        addOpenSteps(node);
      }
      if (node->x == end.x && node->y == end.y) {
        for (MapPoint* step = node; step; step = step->_parent) path.insert(path.begin(), step);
        return true;
      }
    }
  }
  return false;
}

void ReferenceAStarPathFinder::addOpenSteps(MapPoint* node) {
  _openedMapSteps[tileId(node->x, node->y)] = node;
  node->_front = nullptr;
  node->_back = nullptr;
  MapPoint* head = _openMapPoint;
  if (!head) {
    _openMapPoint = node;
  } else if (node->f <= head->f) {
    insertPop(head, node);
    if (!_openMapPointEnd) _openMapPointEnd = head;
    _openMapPoint = node;
  } else if (!_openMapPointEnd) {
    insertBack(head, node);
    _openMapPointEnd = node;
  } else if (node->f > _openMapPointEnd->f) {
    insertBack(_openMapPointEnd, node);
    _openMapPointEnd = node;
  } else if (node->f == _openMapPointEnd->f) {
    askFrontMin(_openMapPointEnd, node);
  } else {
    // Stops at the tail at the latest, whose f is greater here. Halting at the first f not below
    // the node's puts the node ahead of its equals.
    MapPoint* pos = head;
    while (pos->f < node->f) pos = pos->_back;
    insertPop(pos, node);
  }
}

MapPoint* ReferenceAStarPathFinder::openMapMin() {
  MapPoint* head = _openMapPoint;
  if (!head) return nullptr;
  MapPoint* next = head->_back;
  if (next) next->_front = nullptr;
  _openMapPoint = next;
  if (!next || next == _openMapPointEnd) _openMapPointEnd = nullptr;
  head->_back = nullptr;
  return head;
}

void ReferenceAStarPathFinder::updateOpenSteps(MapPoint* node) {
  // findEx lowers f before this call, so the head still sorts first and can stay.
  if (node == _openMapPoint) return;
  unlinkOpen(node);
  addOpenSteps(node);
}

void ReferenceAStarPathFinder::unlinkOpen(MapPoint* node) {
  if (node == _openMapPointEnd) {
    _openMapPointEnd = node->_front == _openMapPoint ? nullptr : node->_front;
  }
  if (node->_front) node->_front->_back = node->_back;
  if (node->_back) node->_back->_front = node->_front;
  node->_front = nullptr;
  node->_back = nullptr;
}

void ReferenceAStarPathFinder::roundMapPoint(const MapPoint* parent, std::vector<MapPoint*>& out,
                                             bool useTmpBlock) {
  out.clear();
  for (int d = 0; d < 8; ++d) {
    MapPoint& candidate = _arrayDirMap[d];
    candidate.x = parent->x + g_nDir[d][0];
    candidate.y = parent->y + g_nDir[d][1];
    // Must come before the id is used, as an id off the grid can name another tile: with 10
    // columns (10, 0) gives 10, the id of (0, 1).
    if (!inGrid(candidate.x, candidate.y)) continue;
    const int id = tileId(candidate.x, candidate.y);
    if (useTmpBlock && _tmpBlock.contains(id)) continue;
    if (_map[id] != 0 || _closedMapSteps.contains(id)) continue;
    out.push_back(&candidate);
  }
}

MapPoint* ReferenceAStarPathFinder::findOpenPoint(int x, int y) const {
  auto found = _openedMapSteps.find(tileId(x, y));
  return found == _openedMapSteps.end() ? nullptr : found->second;
}

void ReferenceAStarPathFinder::clearFree() {
  for (auto& [id, node] : _openedMapSteps) node->release();
  for (auto& [id, node] : _closedMapSteps) node->release();
  _openedMapSteps.clear();
  _closedMapSteps.clear();
  _openMapPoint = nullptr;
  _openMapPointEnd = nullptr;
}

void ReferenceAStarPathFinder::insertBack(MapPoint* pos, MapPoint* cur) {
  cur->_front = pos;
  cur->_back = pos->_back;
  if (pos->_back) pos->_back->_front = cur;
  pos->_back = cur;
}

void ReferenceAStarPathFinder::insertPop(MapPoint* pos, MapPoint* cur) {
  cur->_back = pos;
  cur->_front = pos->_front;
  if (pos->_front) pos->_front->_back = cur;
  pos->_front = cur;
}

// Walks from the tail towards the head past each f not below cur's and links cur behind the node
// it stops at: with 34, 40, 40 a new 40 goes right after the 34. The caller must have ruled out an
// f at or below the head's, or the walk would run off the front.
void ReferenceAStarPathFinder::askFrontMin(MapPoint* from, MapPoint* cur) {
  MapPoint* pos = from;
  while (pos->f >= cur->f) pos = pos->_front;
  insertBack(pos, cur);
}
