// Both path finders on one table of grids and tile pairs, each answer held
// against a breadth-first search (reachability) and a Dijkstra search (the
// cheapest cost, steps 10 straight and 14 diagonal) written here over the
// same moves: a path is found exactly when the end is reachable, every step
// is a legal move onto an admitted tile, and its cost is never below the
// optimum, and equal to it on a grid without blocks. Neither finder always
// finds a cheapest path on blocked grids.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <deque>
#include <functional>
#include <queue>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "AI/AStarPathFinder.h"
#include "Map/MapTileInfoMgr.h"

namespace {

using Tile = std::pair<int, int>;

// Text rows keep each case readable as a picture. The width comes from the first row, so a grid
// needs at least one row and rows of equal length.
struct Grid {
  std::string name;
  std::vector<std::string> rows;  // rows[y][x]; '#' blocked, 't' temporarily blocked
  int width() const { return static_cast<int>(rows[0].size()); }
  int height() const { return static_cast<int>(rows.size()); }
  bool in(int x, int y) const { return x >= 0 && y >= 0 && x < width() && y < height(); }
  // Neither this nor tmp() checks bounds, so in() has to come first, as it does in the admits
  // functions below.
  bool blocked(int x, int y) const { return rows[y][x] == '#'; }
  bool tmp(int x, int y) const { return rows[y][x] == 't'; }
  // Only '.' counts as open, so a 't' tile makes a grid not open even in runs that ignore
  // temporary blocks.
  bool open() const {
    for (const auto& row : rows) {
      if (row.find_first_not_of('.') != std::string::npos) return false;
    }
    return true;
  }
};

// The moves one finder may make: which tiles a step may enter, and which
// diagonals are allowed given the two straight tiles beside them.
struct Moves {
  // Must reject tiles outside the grid itself: checkPath passes a finder's tiles here without a
  // bounds check.
  std::function<bool(int x, int y)> admits;
  // The flags are true when the side tile is admitted, not when it is blocked.
  std::function<bool(bool sideA, bool sideB)> diagonal;
};

// The tile being left is never tested, so a search may stand on a blocked start. Staying in place
// is no step.
bool isLegalStep(const Moves& moves, Tile from, Tile to) {
  const int dx = to.first - from.first;
  const int dy = to.second - from.second;
  if (std::abs(dx) > 1 || std::abs(dy) > 1 || (dx == 0 && dy == 0)) return false;
  if (!moves.admits(to.first, to.second)) return false;
  if (dx == 0 || dy == 0) return true;
  // The side tiles share one coordinate with each end: from (2,2) to (3,1) they are (3,2) and
  // (2,1).
  return moves.diagonal(moves.admits(from.first + dx, from.second),
                        moves.admits(from.first, from.second + dy));
}

// Dijkstra over the moves; INT_MAX when the end cannot be reached. With
// unit costs it is the breadth-first search.
int cheapest(const Grid& grid, const Moves& moves, Tile start, Tile end, bool unitCost) {
  // One cost per tile at x + y * width; INT_MAX marks a tile not reached yet.
  std::vector<int> best(static_cast<size_t>(grid.width()) * grid.height(), INT_MAX);
  using Entry = std::pair<int, Tile>;
  // std::greater puts the lowest cost on top; the default order would hand out the dearest entry
  // first and break the early return below.
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
  best[start.first + start.second * grid.width()] = 0;
  queue.push({0, start});
  while (!queue.empty()) {
    auto [cost, tile] = queue.top();
    queue.pop();
    // Returning when the end is taken out, not when it is first put in, is what makes the cost the
    // lowest: a cheaper way may still turn up while it waits in the queue.
    if (tile == end) return cost;
    // A tile is queued again whenever a cheaper way to it is found. Its older entry stays in the
    // queue and is dropped here.
    if (cost > best[tile.first + tile.second * grid.width()]) continue;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const Tile next{tile.first + dx, tile.second + dy};
        // The range test protects the index into best; isLegalStep drops the case where dx and dy
        // are both 0.
        if (!grid.in(next.first, next.second) || !isLegalStep(moves, tile, next)) continue;
        const int step = unitCost ? 1 : (dx == 0 || dy == 0 ? 10 : 14);
        // A reference, so the assignment below updates the table before the new entry is queued.
        int& known = best[next.first + next.second * grid.width()];
        if (cost + step < known) {
          known = cost + step;
          queue.push({known, next});
        }
      }
    }
  }
  return INT_MAX;
}

// A failed ASSERT leaves only this function, so the calling test goes on with its next pair. start
// and end must differ, as pairsFor ensures, because an empty path is read as "not reachable".
void checkPath(const Grid& grid, const Moves& moves, Tile start, Tile end,
               const std::vector<Tile>& path, const std::string& what) {
  const bool reachable = cheapest(grid, moves, start, end, true) != INT_MAX;
  ASSERT_EQ(!path.empty(), reachable) << what;
  if (path.empty()) return;
  EXPECT_EQ(path.front(), start) << what;
  EXPECT_EQ(path.back(), end) << what;
  int cost = 0;
  for (size_t i = 1; i < path.size(); ++i) {
    // An illegal step ends the check, since its cost could not be compared with the optimum.
    ASSERT_TRUE(isLegalStep(moves, path[i - 1], path[i]))
        << what << " step " << i << " onto " << path[i].first << "," << path[i].second;
    const bool straight =
        path[i - 1].first == path[i].first || path[i - 1].second == path[i].second;
    cost += straight ? 10 : 14;
  }
  // On the open 12 by 9 grid, (0,0) to (11,8) takes 8 diagonal and 3 straight steps, 8 * 14 + 3 *
  // 10 = 142. Without diagonals it is 19 straight steps, 190.
  const int optimum = cheapest(grid, moves, start, end, false);
  EXPECT_GE(cost, optimum) << what;
  if (grid.open()) {
    EXPECT_EQ(cost, optimum) << what;
  }
}

// The fixed seed repeats the grid from run to run, though the standard leaves the distribution's
// algorithm to the library, so another standard library may draw a different one.
Grid randomGrid(const std::string& name, int width, int height, unsigned seed, int blockedPct,
                int tmpPct) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> percent(0, 99);
  Grid grid{name, std::vector<std::string>(height, std::string(width, '.'))};
  for (auto& row : grid.rows) {
    for (char& c : row) {
      const int p = percent(random);
      // One draw decides each tile. With 25 and 6 percent, 0 to 24 gives '#', 25 to 30 gives 't'
      // and 31 to 99 gives '.'.
      c = p < blockedPct ? '#' : p < blockedPct + tmpPct ? 't' : '.';
    }
  }
  return grid;
}

std::vector<Grid> grids() {
  // In "islands" no two of the four open areas touch, not even by a corner, so paths between its
  // outer corners must come back empty.
  std::vector<Grid> all = {
      {"open",
       {"............", "............", "............", "............", "............",
        "............", "............", "............", "............"}},
      {"wall with a gap",
       {"....#.....", "....#.....", "....#.....", "..........", "....#.....", "....#....."}},
      {"corner cuts", {".#...", "#.#..", ".#.#.", "..#..", "....."}},
      {"spiral",
       {
           "#########.",
           "........#.",
           ".######.#.",
           ".#....#.#.",
           ".#.##.#.#.",
           ".#..#...#.",
           ".####.###.",
           "..........",
       }},
      {"islands", {"...#...", "...#...", "####...", "...####", "...#..."}},
      {"temporary blocks", {"..t...", ".tt.#.", "....#.", "ttt...", "......"}},
  };
  all.push_back(randomGrid("random 1", 24, 18, 7, 30, 0));
  all.push_back(randomGrid("random 2", 31, 13, 99, 25, 6));
  all.push_back(randomGrid("random 3", 17, 17, 12345, 35, 4));
  return all;
}

// Yields 20 ordered pairs of the corners and the centre, so each is tried in both directions, plus
// up to 40 random ones. Blocked tiles are not filtered out; that is left to the tests.
std::vector<std::pair<Tile, Tile>> pairsFor(const Grid& grid) {
  std::vector<std::pair<Tile, Tile>> pairs;
  const int w = grid.width();
  const int h = grid.height();
  const std::array<Tile, 5> corners = {Tile{0, 0}, Tile{w - 1, h - 1}, Tile{w - 1, 0},
                                       Tile{0, h - 1}, Tile{w / 2, h / 2}};
  for (Tile a : corners) {
    for (Tile b : corners) {
      if (a != b) pairs.emplace_back(a, b);
    }
  }
  // The seed depends on the size alone, so each mode and flag meets the same pairs on a given
  // grid.
  std::mt19937 random(w * 131 + h);
  for (int i = 0; i < 40; ++i) {
    // Braces fix the order of the two draws, x before y.
    Tile a{static_cast<int>(random() % w), static_cast<int>(random() % h)};
    Tile b{static_cast<int>(random() % w), static_cast<int>(random() % h)};
    if (a != b) pairs.emplace_back(a, b);
  }
  return pairs;
}

// One finder serves all searches on a grid, so anything left over from an earlier search would
// show up as a wrong answer in a later one.
TEST(PathCrossCheckTest, GridAStar) {
  for (const Grid& grid : grids()) {
    AStarPathFinder finder;
    // Temporary blocks are not reported here; they are marked afterwards and count only when a
    // search asks for them.
    finder.initMap(grid.width(), grid.height(), [&](int x, int y) { return grid.blocked(x, y); });
    for (int y = 0; y < grid.height(); ++y) {
      for (int x = 0; x < grid.width(); ++x) {
        if (grid.tmp(x, y)) finder.setTmpBlock(x, y);
      }
    }
    for (bool useTmp : {true, false}) {
      // This finder may pass diagonally even between two blocked tiles, so the diagonal rule
      // ignores both sides.
      const Moves moves{[&](int x, int y) {
                          return grid.in(x, y) && !grid.blocked(x, y) &&
                                 !(useTmp && grid.tmp(x, y));
                        },
                        [](bool, bool) { return true; }};
      for (auto [start, end] : pairsFor(grid)) {
        // Only blocked starts are skipped. A blocked end stays in: admits refuses it, so the
        // finder must return no path.
        if (grid.blocked(start.first, start.second) ||
            (useTmp && grid.tmp(start.first, start.second))) {
          continue;
        }
        std::vector<MapPoint*> found;
        finder.findEx(MapPoint(start.first, start.second), MapPoint(end.first, end.second), found,
                      useTmp);
        std::vector<Tile> path;
        for (const MapPoint* step : found) path.emplace_back(step->x, step->y);
        checkPath(grid, moves, start, end, path,
                  grid.name + (useTmp ? " tmp " : " ") + std::to_string(start.first) + "," +
                      std::to_string(start.second) + " -> " + std::to_string(end.first) + "," +
                      std::to_string(end.second));
      }
    }
  }
}

TEST(PathCrossCheckTest, TileGraphInEveryMode) {
  using M = DiagonalMovement;
  // Each rule takes the two side tiles as admitted flags. With one side blocked,
  // IfAtMostOneObstacle still allows the step and OnlyWhenNoObstacles refuses it.
  const std::pair<M, std::function<bool(bool, bool)>> modes[] = {
      {M::Always, [](bool, bool) { return true; }},
      {M::IfAtMostOneObstacle, [](bool a, bool b) { return a || b; }},
      {M::OnlyWhenNoObstacles, [](bool a, bool b) { return a && b; }},
      {M::Never, [](bool, bool) { return false; }},
  };
  for (const Grid& grid : grids()) {
    MapTileInfoMgr graph;
    graph.setTileMap(grid.width(), grid.height(), [&](int x, int y) { return grid.blocked(x, y); });
    for (int y = 0; y < grid.height(); ++y) {
      for (int x = 0; x < grid.width(); ++x) {
        if (grid.tmp(x, y)) graph.setSearchBlockTile(x, y);
      }
    }
    // Taken after all the marks are set, then handed to each search explicitly.
    const TileBlockMap blocks = graph.getSearchBlockTile();
    for (const auto& [mode, diagonal] : modes) {
      graph.setDiagonalMovement(mode);
      // Blocked starts are not skipped here, unlike in GridAStar.
      for (auto [start, end] : pairsFor(grid)) {
        // The end is admitted whatever it is; the begin is where the search stands.
        const Moves moves{[&, end = end](int x, int y) {
                            // An admitted end also counts as a free side tile for a diagonal step
                            // past it, even when it is blocked.
                            return grid.in(x, y) &&
                                   (Tile{x, y} == end || (!grid.blocked(x, y) && !grid.tmp(x, y)));
                          },
                          diagonal};
        std::vector<Tile> path;
        for (const TileInfo& tile :
             graph.AStarSearch(blocks, start.first, start.second, end.first, end.second)) {
          path.emplace_back(tile.iX, tile.iY);
        }
        checkPath(grid, moves, start, end, path,
                  grid.name + " mode " + std::to_string(static_cast<int>(mode)) + " " +
                      std::to_string(start.first) + "," + std::to_string(start.second) + " -> " +
                      std::to_string(end.first) + "," + std::to_string(end.second));
      }
    }
  }
}

}  // namespace
