// The search is first in, first out over the open tiles (not ordered by f):
// a tile reached again more cheaply while still open is re-parented in
// place. Step costs are 10 straight and 14 diagonal; the estimate (kept
// from the first touch) is the Euclidean distance in tiles. Temporary
// blocks are marked by 0-based tile index in one byte per tile, so every
// tile, (0, 0) and (1, 0) included, can be blocked.
#include "Map/MapTileInfoMgr.h"

#include <atomic>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <deque>

#include "Map/MapTileSearchPathMgr.h"

namespace {

// The iType of a blocked tile, compared with the bytes Search fills from the temporary blocks.
constexpr unsigned char kBlocked = 2;

// Takes the next id without a lock, so records made on two threads at once get different ids. A
// failed exchange reloads current, and next is worked out again from it. INT_MAX is followed by 1,
// so 0 is left for a record emptied by clearInfo.
int nextCompareId() {
  std::atomic<int>& index = ComparePathInfo::index;
  int current = index.load();
  int next;
  do {
    next = current == INT_MAX ? 1 : current + 1;
  } while (!index.compare_exchange_weak(current, next));
  return next;
}

// Peeks rather than gets, so storing a request never creates the manager or its thread; with no
// manager the request simply stays in its slot.
void wakeSearchThread() {
  if (MapTileSearchPathMgr* manager = MapTileSearchPathMgr::peekInstance()) {
    manager->doTaskNotify();
  }
}

}  // namespace

double ManhattanH(int x1, int y1, int x2, int y2) { return std::abs(x1 - x2) + std::abs(y1 - y2); }

double EuclideanH(int x1, int y1, int x2, int y2) {
  const double dx = x1 - x2;
  const double dy = y1 - y2;
  return std::sqrt(dx * dx + dy * dy);
}

std::atomic<int> ComparePathInfo::index{0};

ComparePathInfo::ComparePathInfo() : id(nextCompareId()) {}

// Leaves result -1 with every coordinate 0, a state ThreadCompareTilePath passes over as no
// request.
void ComparePathInfo::clearInfo() {
  id = 0;
  iDo = 0;
  iResult = -1;
  ulBeginID = ulEndID1 = ulEndID2 = 0;
  iBeginX = iBeginY = iEndX1 = iEndY1 = iEndX2 = iEndY2 = 0;
  mapBlockTileInfo.clear();
  listTileInfoPath1.clear();
  listTileInfoPath2.clear();
}

// One search's state: its block bytes, its end and the nodes it touched.
struct MapTileInfoMgr::Search {
  struct Node {
    TileInfo tile;
    bool bReachAble = true;
    int weight = 1;
    bool bOpened = false;
    bool bClosed = false;
    double iF = 0;
    double iG = 0;
    double iH = 0;
    Node* pNodeParent = nullptr;
  };

  // Keys outside the grid are dropped because they would index past blockBytes. Each byte takes
  // the entry's own iType, so an entry of a type other than 2 does not block.
  Search(const MapTileInfoMgr& graph, const TileBlockMap& blocks, int endIndex)
      : graph(graph),
        blockBytes(graph.tileCount(), 0),
        nodes(graph.tileCount(), nullptr),
        endIndex(endIndex) {
    for (const auto& [key, tile] : blocks) {
      if (key >= 0 && key < graph.tileCount())
        blockBytes[key] = static_cast<unsigned char>(tile.iType);
    }
  }

  int index(int x, int y) const { return x + y * graph.m_iTileMaxX; }

  // The tile joins the neighbours unless it is off the grid, or it is not
  // the end and is blocked, a begin tile or temporarily blocked.
  bool addNeighbors(std::vector<int>& out, int x, int y) const {
    if (!graph.inGrid(x, y)) return false;
    const int i = index(x, y);
    const int type = graph.m_pTileMap[i].iType;
    if (i != endIndex && (type == 1 || type == 2 || blockBytes[i] == kBlocked)) return false;
    out.push_back(i);
    return true;
  }

  // Replaces the contents of out with the tiles one step from (x, y), the straight ones first. The
  // search queue keeps this order, so it also settles which of two equally cheap parents a tile
  // gets.
  void getNeighborsScreen(std::vector<int>& out, int x, int y, DiagonalMovement mode) const {
    out.clear();
    const bool up = addNeighbors(out, x, y - 1);
    const bool right = addNeighbors(out, x + 1, y);
    const bool down = addNeighbors(out, x, y + 1);
    const bool left = addNeighbors(out, x - 1, y);
    // A corner is judged by the two straight tiles beside it; one off the grid counts as an
    // obstacle, the end tile does not. With left blocked and up free, the upper-left tile is tried
    // under IfAtMostOneObstacle but not under OnlyWhenNoObstacles. Always tries it even between
    // two blocked tiles.
    auto diagonal = [&](bool a, bool b, int dx, int dy) {
      const bool tried = mode == DiagonalMovement::Always ||
                         (mode == DiagonalMovement::OnlyWhenNoObstacles && a && b) ||
                         (mode == DiagonalMovement::IfAtMostOneObstacle && (a || b));
      if (tried) addNeighbors(out, x + dx, y + dy);
    };
    diagonal(left, up, -1, -1);
    diagonal(up, right, 1, -1);
    diagonal(right, down, 1, 1);
    diagonal(down, left, -1, 1);
  }

  // Makes a node on first touch only. The pool is a deque because emplace_back leaves its earlier
  // elements in place, and both nodes and pNodeParent hold raw pointers to them.
  Node* node(int i) {
    if (!nodes[i]) {
      pool.emplace_back();
      pool.back().tile = graph.m_pTileMap[i];
      nodes[i] = &pool.back();
    }
    return nodes[i];
  }

  const MapTileInfoMgr& graph;
  std::vector<unsigned char> blockBytes;
  std::vector<Node*> nodes;
  std::deque<Node> pool;
  int endIndex;
};

// If either size is zero or negative, both become 0 and inGrid refuses every tile. On a map 10
// wide, tile (3, 2) has index 3 + 2 * 10 = 23 and id 24.
void MapTileInfoMgr::setTileMap(int width, int height) {
  m_iTileMaxX = width > 0 && height > 0 ? width : 0;
  m_iTileMaxY = width > 0 && height > 0 ? height : 0;
  m_pTileMap.assign(tileCount(), TileInfo{});
  for (int y = 0; y < m_iTileMaxY; ++y) {
    for (int x = 0; x < m_iTileMaxX; ++x) {
      m_pTileMap[x + y * m_iTileMaxX] = TileInfo{x + y * m_iTileMaxX + 1, x, y, 0};
    }
  }
}

void MapTileInfoMgr::setTileMap(int width, int height,
                                const std::function<bool(int x, int y)>& isBlocked) {
  setTileMap(width, height);
  for (TileInfo& tile : m_pTileMap) {
    if (isBlocked(tile.iX, tile.iY)) tile.iType = 2;
  }
}

void MapTileInfoMgr::setTileType(int x, int y, int type) { setTileType(getTileInfo(x, y), type); }

void MapTileInfoMgr::setTileType(int id, int type) { setTileType(getTileInfo(id), type); }

void MapTileInfoMgr::setTileType(TileInfo* tile, int type) {
  if (!tile) return;
  // With the end recorded at id 24, giving type 5 to tile 30 sets tile 24 back to 0 and records
  // 30. Setting the recorded tile again resets nothing.
  auto record = [&](int& recorded) {
    if (recorded != 0 && recorded != tile->iID) {
      if (TileInfo* old = getTileInfo(recorded)) old->iType = 0;
    }
    recorded = tile->iID;
  };
  if (type == 5) record(m_iEndID);
  if (type == 1) record(m_iBeginID);
  if (type == 0 && tile->iID == m_iBeginID) m_iBeginID = 0;
  if (type == 0 && tile->iID == m_iEndID) m_iEndID = 0;
  tile->iType = type;
}

// Ids start at 1, so id 0 gives null. The pointer holds only until setTileMap rebuilds the array.
TileInfo* MapTileInfoMgr::getTileInfo(int id) {
  return id >= 1 && id <= tileCount() ? &m_pTileMap[id - 1] : nullptr;
}

TileInfo* MapTileInfoMgr::getTileInfo(int x, int y) {
  return inGrid(x, y) ? &m_pTileMap[x + y * m_iTileMaxX] : nullptr;
}

// An unknown id gives 0, the same as a free tile; getTileInfo tells the two apart by returning
// null.
int MapTileInfoMgr::getTileType(int id) const {
  return id >= 1 && id <= tileCount() ? m_pTileMap[id - 1].iType : 0;
}

int MapTileInfoMgr::getTileType(int x, int y) const {
  return inGrid(x, y) ? m_pTileMap[x + y * m_iTileMaxX].iType : 0;
}

int MapTileInfoMgr::getTileID(int x, int y) const {
  return inGrid(x, y) ? m_pTileMap[x + y * m_iTileMaxX].iID : 0;
}

// An unknown id leaves x and y untouched, so the caller has to set them beforehand.
void MapTileInfoMgr::getTileXY(int id, int& x, int& y) const {
  if (id < 1 || id > tileCount()) return;
  x = m_pTileMap[id - 1].iX;
  y = m_pTileMap[id - 1].iY;
}

bool MapTileInfoMgr::isWalkableAt(int x, int y) const {
  return inGrid(x, y) && isWalkableAt(&m_pTileMap[x + y * m_iTileMaxX]);
}

// The end tile (5) is walkable, the begin tile (1) is not. Temporary blocks play no part here, as
// they belong to a single request.
bool MapTileInfoMgr::isWalkableAt(const TileInfo* tile) const {
  return tile && tile->iType != 1 && tile->iType != 2;
}

TilePath MapTileInfoMgr::AStarSearch(const TileBlockMap& blocks, int bx, int by, int ex,
                                     int ey) const {
  TilePath result;
  // Both ends index the tile array directly below, so they must be on the grid from here on.
  if ((bx == ex && by == ey) || m_pTileMap.empty() || !inGrid(bx, by) || !inGrid(ex, ey)) {
    return result;
  }
  Search search(*this, blocks, ex + ey * m_iTileMaxX);
  // The begin tile is not tested for blocks, so a search can start on a blocked tile. Its null
  // parent ends the walk back along the path.
  Search::Node begin;
  begin.tile = m_pTileMap[bx + by * m_iTileMaxX];
  const int endId = search.endIndex + 1;

  std::deque<Search::Node*> open{&begin};
  begin.bOpened = true;
  std::vector<int> around;
  while (!open.empty()) {
    Search::Node* current = open.front();
    open.pop_front();
    current->bClosed = true;
    // The end is accepted when it leaves the queue, not when first reached, so a cheaper parent
    // found while it waits still counts. The parents lead backwards, hence push_front.
    if (current->tile.iID == endId) {
      for (Search::Node* step = current; step; step = step->pNodeParent) {
        result.push_front(step->tile);
      }
      break;
    }
    search.getNeighborsScreen(around, current->tile.iX, current->tile.iY, m_enDiagonalMove);
    for (int i : around) {
      Search::Node* next = search.node(i);
      if (next->bClosed) continue;
      const bool straight = next->tile.iX == current->tile.iX || next->tile.iY == current->tile.iY;
      const int g = static_cast<int>(current->iG + (straight ? 10 : 14));
      // A tile opened at 28 by two diagonals and reached again at 24 by a diagonal and a straight
      // step takes the new parent; a second offer of 24 changes nothing.
      if (next->bOpened && next->iG <= g) continue;
      next->iG = g;
      // Here 0 means not yet worked out. Only the end tile has a true distance of 0, and working
      // it out again gives the same value.
      if (next->iH == 0) next->iH = EuclideanH(next->tile.iX, next->tile.iY, ex, ey);
      next->iF = next->iG + next->iH;
      next->pNodeParent = current;
      // A re-parented tile is still waiting in the queue and must not be queued twice.
      if (!next->bOpened) {
        next->bOpened = true;
        open.push_back(next);
      }
    }
  }
  return result;
}

TilePath MapTileInfoMgr::SearchTilePath(const TileBlockMap& blocks, int bx, int by, int ex,
                                        int ey) const {
  return AStarSearch(blocks, bx, by, ex, ey);
}

// Compares the number of tiles, not the step costs: 4 tiles against 6 gives 1, no path against 6
// gives 2. The result is never -1, which the comparison slot reads as pending.
int MapTileInfoMgr::CompareTilePath(const TileBlockMap& blocks, int bx, int by, int ex1, int ey1,
                                    int ex2, int ey2, ComparePathInfo* out) const {
  TilePath first = AStarSearch(blocks, bx, by, ex1, ey1);
  TilePath second = AStarSearch(blocks, bx, by, ex2, ey2);
  // The sizes must be read before the lists are moved into out.
  const size_t a = first.size();
  const size_t b = second.size();
  if (out) {
    out->listTileInfoPath1 = std::move(first);
    out->listTileInfoPath2 = std::move(second);
  }
  if (a == 0 && b == 0) return -2;
  if (a == 0) return 2;
  if (b == 0) return 1;
  return a < b ? 1 : b < a ? 2 : 0;
}

// The grid test has to come before the key is formed: on a map 10 wide, (-1, 1) would turn into
// key 9, which is tile (9, 0).
void MapTileInfoMgr::addBlock(TileBlockMap& blocks, int x, int y) const {
  if (inGrid(x, y)) addBlockKey(blocks, x + y * m_iTileMaxX);
}

// A search uses only the key and the type 2, so id and position keep their empty values. Adding a
// key twice leaves one entry.
void MapTileInfoMgr::addBlockKey(TileBlockMap& blocks, int key) const {
  if (key >= 0 && key < tileCount()) blocks[key] = TileInfo{0, -1, -1, 2};
}

// Result 0 means pending, but with all coordinates 0 the thread takes the slot as empty and does
// not search.
void MapTileInfoMgr::clearThreadSearchTilePath() {
  std::lock_guard lock(m_mutexSearch);
  m_searchPathInfo.iDo = 0;
  m_searchPathInfo.iResult = 0;
  m_searchPathInfo.iBeginX = m_searchPathInfo.iBeginY = 0;
  m_searchPathInfo.iEndX = m_searchPathInfo.iEndY = 0;
  m_searchPathInfo.mapBlockTileInfo.clear();
  m_searchPathInfo.listPath.clear();
}

void MapTileInfoMgr::clearSearchBlockTile() {
  std::lock_guard lock(m_mutexSearch);
  m_searchPathInfo.mapBlockTileInfo.clear();
}

// Adds to the blocks already stored; clearSearchBlockTile is what removes them.
void MapTileInfoMgr::setSearchBlockTile(const std::vector<TileInfo>& tiles) {
  std::lock_guard lock(m_mutexSearch);
  for (const TileInfo& tile : tiles) addBlock(m_searchPathInfo.mapBlockTileInfo, tile.iX, tile.iY);
}

void MapTileInfoMgr::setSearchBlockTile(int key) {
  std::lock_guard lock(m_mutexSearch);
  addBlockKey(m_searchPathInfo.mapBlockTileInfo, key);
}

void MapTileInfoMgr::setSearchBlockTile(int x, int y) {
  std::lock_guard lock(m_mutexSearch);
  addBlock(m_searchPathInfo.mapBlockTileInfo, x, y);
}

TileBlockMap MapTileInfoMgr::getSearchBlockTile() {
  std::lock_guard lock(m_mutexSearch);
  return m_searchPathInfo.mapBlockTileInfo;
}

// Comes last, after clearThreadSearchTilePath and the block calls: the thread may start once the
// coordinates are in, and iResult is not reset here, so an old answer would keep the new request
// from being searched.
void MapTileInfoMgr::setSearchTileInfo(int bx, int by, int ex, int ey) {
  std::lock_guard lock(m_mutexSearch);
  m_searchPathInfo.iBeginX = bx;
  m_searchPathInfo.iBeginY = by;
  m_searchPathInfo.iEndX = ex;
  m_searchPathInfo.iEndY = ey;
  wakeSearchThread();
}

bool MapTileInfoMgr::isSearch(int bx, int by, int ex, int ey) {
  std::lock_guard lock(m_mutexSearch);
  const SearchPathInfo& s = m_searchPathInfo;
  return s.iBeginX == bx && s.iBeginY == by && s.iEndX == ex && s.iEndY == ey;
}

// An empty slot counts as ended too, so the caller needs iResult to tell it from an answer.
bool MapTileInfoMgr::isInThreadSearchEnd() {
  std::lock_guard lock(m_mutexSearch);
  const SearchPathInfo& s = m_searchPathInfo;
  const bool none = s.iBeginX == 0 && s.iBeginY == 0 && s.iEndX == 0 && s.iEndY == 0;
  return none || s.iResult != 0;
}

// The copy is taken under the lock, so result and path belong together. The slot keeps its answer
// until it is cleared.
SearchPathInfo MapTileInfoMgr::getThreadSearchTilePath() {
  std::lock_guard lock(m_mutexSearch);
  return m_searchPathInfo;
}

void MapTileInfoMgr::clearThreadCompareTilePath() {
  std::lock_guard lock(m_mutexCompare);
  m_comparePathInfo.clearInfo();
}

void MapTileInfoMgr::clearCompareBlockTile() {
  std::lock_guard lock(m_mutexCompare);
  m_comparePathInfo.mapBlockTileInfo.clear();
}

void MapTileInfoMgr::setCompareBlockTile(const std::vector<TileInfo>& tiles) {
  std::lock_guard lock(m_mutexCompare);
  for (const TileInfo& tile : tiles) addBlock(m_comparePathInfo.mapBlockTileInfo, tile.iX, tile.iY);
}

void MapTileInfoMgr::setCompareBlockTile(int key) {
  std::lock_guard lock(m_mutexCompare);
  addBlockKey(m_comparePathInfo.mapBlockTileInfo, key);
}

void MapTileInfoMgr::setCompareBlockTile(int x, int y) {
  std::lock_guard lock(m_mutexCompare);
  addBlock(m_comparePathInfo.mapBlockTileInfo, x, y);
}

TileBlockMap MapTileInfoMgr::getCompareBlockTile() {
  std::lock_guard lock(m_mutexCompare);
  return m_comparePathInfo.mapBlockTileInfo;
}

// Leaves iResult alone, so clearThreadCompareTilePath has to come first, as with the search slot.
void MapTileInfoMgr::setCompareTileInfo(int bx, int by, int ex1, int ey1, int ex2, int ey2,
                                        unsigned long ulBeginID, unsigned long ulEndID1,
                                        unsigned long ulEndID2) {
  std::lock_guard lock(m_mutexCompare);
  ComparePathInfo& c = m_comparePathInfo;
  c.iBeginX = bx;
  c.iBeginY = by;
  c.iEndX1 = ex1;
  c.iEndY1 = ey1;
  c.iEndX2 = ex2;
  c.iEndY2 = ey2;
  c.ulBeginID = ulBeginID;
  c.ulEndID1 = ulEndID1;
  c.ulEndID2 = ulEndID2;
  wakeSearchThread();
}

// Three matching ids are enough even when the tiles have changed; the tiles decide only when an id
// differs.
bool MapTileInfoMgr::isCompare(int bx, int by, int ex1, int ey1, int ex2, int ey2,
                               unsigned long ulBeginID, unsigned long ulEndID1,
                               unsigned long ulEndID2) {
  std::lock_guard lock(m_mutexCompare);
  const ComparePathInfo& c = m_comparePathInfo;
  if (c.ulBeginID == ulBeginID && c.ulEndID1 == ulEndID1 && c.ulEndID2 == ulEndID2) return true;
  return c.iBeginX == bx && c.iBeginY == by && c.iEndX1 == ex1 && c.iEndY1 == ey1 &&
         c.iEndX2 == ex2 && c.iEndY2 == ey2;
}

// Unlike the search slot, an emptied comparison slot reads as not ended, because clearInfo sets
// -1.
bool MapTileInfoMgr::isInThreadCompareEnd() {
  std::lock_guard lock(m_mutexCompare);
  return m_comparePathInfo.iResult != -1;
}

ComparePathInfo MapTileInfoMgr::getThreadCompareTilePath() {
  std::lock_guard lock(m_mutexCompare);
  return m_comparePathInfo;
}

bool MapTileInfoMgr::ThreadSearchTilePath() {
  std::unique_lock lock(m_mutexSearch);
  SearchPathInfo copy = m_searchPathInfo;
  lock.unlock();
  if (copy.iBeginX == 0 && copy.iBeginY == 0 && copy.iEndX == 0 && copy.iEndY == 0) return false;
  if (copy.iResult == 0) {
    onThreadSearchCopied();
    copy.listPath =
        AStarSearch(copy.mapBlockTileInfo, copy.iBeginX, copy.iBeginY, copy.iEndX, copy.iEndY);
    // Without the -1 an unreachable end would stay pending and be searched again on each pass.
    copy.iResult = copy.listPath.empty() ? -1 : 1;
    lock.lock();
    // The whole record is replaced under one lock, so a reader never sees a path without its
    // result.
    m_searchPathInfo = std::move(copy);
  }
  return true;
}

bool MapTileInfoMgr::ThreadCompareTilePath() {
  // A copy, not a new record: it keeps the stored request's id.
  std::unique_lock lock(m_mutexCompare);
  ComparePathInfo copy = m_comparePathInfo;
  lock.unlock();
  const ComparePathInfo& c = copy;
  if (c.iBeginX == 0 && c.iBeginY == 0 && c.iEndX1 == 0 && c.iEndY1 == 0 && c.iEndX2 == 0 &&
      c.iEndY2 == 0) {
    return false;
  }
  if (copy.iResult == -1) {
    // The copy serves as both input and output: only its two path lists are written, after both
    // searches, so the blocks being read stay intact.
    copy.iResult = CompareTilePath(copy.mapBlockTileInfo, copy.iBeginX, copy.iBeginY, copy.iEndX1,
                                   copy.iEndY1, copy.iEndX2, copy.iEndY2, &copy);
    lock.lock();
    m_comparePathInfo = std::move(copy);
  }
  return true;
}
