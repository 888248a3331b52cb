// The grid A* against the first finder (ReferenceAStarPathFinder), tile by
// tile: its stop at the first generated goal and its order among equal
// costs make its paths what scripts and the automatic run rely on, so the
// same searches must give the very same paths, or the same failure.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "AI/AStarPathFinder.h"
#include "ReferenceAStarPathFinder.h"

namespace {

using Tiles = std::vector<std::pair<int, int>>;

// rows[y][x]: '#' blocked, 't' a temporary block.
struct Grid {
  std::string name;
  std::vector<std::string> rows;
  int width() const { return static_cast<int>(rows[0].size()); }
  int height() const { return static_cast<int>(rows.size()); }
};

Grid filled(const std::string& name, int width, int height) {
  return {name, std::vector<std::string>(height, std::string(width, '.'))};
}

Grid randomGrid(const std::string& name, int side, unsigned seed, int blockedPct, int tmpPct) {
  Grid grid = filled(name, side, side);
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> percent(0, 99);
  for (auto& row : grid.rows) {
    for (char& c : row) {
      const int p = percent(random);
      c = p < blockedPct ? '#' : p < blockedPct + tmpPct ? 't' : '.';
    }
  }
  return grid;
}

// Walls every fourth column, each with one gap at a seeded height.
Grid corridors(int side, unsigned seed) {
  Grid grid = filled("corridors", side, side);
  std::mt19937 random(seed);
  for (int x = 3; x < side; x += 4) {
    const int gap = static_cast<int>(random() % side);
    for (int y = 0; y < side; ++y) {
      if (y != gap) grid.rows[y][x] = '#';
    }
  }
  return grid;
}

// A maze carved from a full grid by a seeded depth-first walk over the odd
// tiles, with a few temporary blocks in its passages.
Grid maze(int side, unsigned seed) {
  Grid grid = filled("maze", side, side);
  for (auto& row : grid.rows) row.assign(side, '#');
  std::mt19937 random(seed);
  std::vector<std::pair<int, int>> stack{{1, 1}};
  grid.rows[1][1] = '.';
  while (!stack.empty()) {
    auto [x, y] = stack.back();
    std::vector<std::pair<int, int>> next;
    for (auto [dx, dy] : {std::pair{2, 0}, {-2, 0}, {0, 2}, {0, -2}}) {
      const int nx = x + dx;
      const int ny = y + dy;
      if (nx > 0 && ny > 0 && nx < side - 1 && ny < side - 1 && grid.rows[ny][nx] == '#') {
        next.emplace_back(nx, ny);
      }
    }
    if (next.empty()) {
      stack.pop_back();
      continue;
    }
    auto [nx, ny] = next[random() % next.size()];
    grid.rows[(y + ny) / 2][(x + nx) / 2] = '.';
    grid.rows[ny][nx] = '.';
    stack.emplace_back(nx, ny);
  }
  for (int i = 0; i < side; ++i) {
    const int x = static_cast<int>(random() % side);
    const int y = static_cast<int>(random() % side);
    if (grid.rows[y][x] == '.') grid.rows[y][x] = 't';
  }
  return grid;
}

std::vector<Grid> grids() {
  std::vector<Grid> all = {
      {"wall with a gap",
       {"....#.....", "....#.....", "....#.....", "..........", "....#.....", "....#....."}},
      {"corner cuts", {".#...", "#.#..", ".#.#.", "..#..", "....."}},
      {"spiral",
       {"#########.", "........#.", ".######.#.", ".#....#.#.", ".#.##.#.#.", ".#..#...#.",
        ".####.###.", ".........."}},
      {"islands", {"...#...", "...#...", "####...", "...####", "...#..."}},
      {"temporary blocks", {"..t...", ".tt.#.", "....#.", "ttt...", "......"}},
  };
  for (unsigned seed : {1u, 2u}) {
    all.push_back(randomGrid("open", 40, seed, 0, 0));
    all.push_back(randomGrid("15 %", 40, seed, 15, 3));
    all.push_back(randomGrid("30 %", 40, seed, 30, 5));
    all.push_back(corridors(41, seed));
    all.push_back(maze(41, seed));
  }
  all.push_back(randomGrid("30 % large", 128, 7, 30, 2));
  return all;
}

template <class Finder>
void fill(Finder& finder, const Grid& grid) {
  finder.initMap(grid.width(), grid.height(), [&](int x, int y) { return grid.rows[y][x] == '#'; });
  for (int y = 0; y < grid.height(); ++y) {
    for (int x = 0; x < grid.width(); ++x) {
      if (grid.rows[y][x] == 't') finder.setTmpBlock(x, y);
    }
  }
}

template <class Finder>
std::pair<bool, Tiles> search(Finder& finder, std::pair<int, int> start, std::pair<int, int> end,
                              bool useTmp) {
  std::vector<MapPoint*> path;
  const bool found = finder.findEx(MapPoint(start.first, start.second),
                                   MapPoint(end.first, end.second), path, useTmp);
  Tiles tiles;
  for (const MapPoint* step : path) tiles.emplace_back(step->x, step->y);
  return {found, tiles};
}

// Every corner and the centre to each other, then seeded pairs anywhere,
// blocked tiles and starts just off the grid among them.
std::vector<std::pair<std::pair<int, int>, std::pair<int, int>>> pairsFor(const Grid& grid,
                                                                          int randomPairs) {
  const int w = grid.width();
  const int h = grid.height();
  const std::pair<int, int> corners[] = {
      {0, 0}, {w - 1, h - 1}, {w - 1, 0}, {0, h - 1}, {w / 2, h / 2}};
  std::vector<std::pair<std::pair<int, int>, std::pair<int, int>>> pairs;
  for (auto a : corners) {
    for (auto b : corners) pairs.emplace_back(a, b);
  }
  pairs.push_back({{-1, 1}, {w - 1, h - 1}});
  pairs.push_back({{w, 0}, {0, h - 1}});
  std::mt19937 random(w * 131 + h);
  for (int i = 0; i < randomPairs; ++i) {
    pairs.push_back({{static_cast<int>(random() % w), static_cast<int>(random() % h)},
                     {static_cast<int>(random() % w), static_cast<int>(random() % h)}});
  }
  return pairs;
}

TEST(AStarReferenceTest, EveryPathIsTheReferencePath) {
  size_t found = 0;
  size_t searched = 0;
  for (const Grid& grid : grids()) {
    AStarPathFinder finder;
    ReferenceAStarPathFinder reference;
    fill(finder, grid);
    fill(reference, grid);
    for (auto [start, end] : pairsFor(grid, 60)) {
      for (bool useTmp : {true, false}) {
        const auto [ok, tiles] = search(finder, start, end, useTmp);
        const auto [refOk, refTiles] = search(reference, start, end, useTmp);
        ++searched;
        found += ok;
        ASSERT_EQ(ok, refOk) << grid.name << " " << start.first << "," << start.second << " -> "
                             << end.first << "," << end.second << (useTmp ? " tmp" : "");
        ASSERT_EQ(tiles, refTiles)
            << grid.name << " " << start.first << "," << start.second << " -> " << end.first << ","
            << end.second << (useTmp ? " tmp" : "");
      }
    }
  }
  // The table must exercise real searches, not only refusals.
  EXPECT_GT(found, searched / 3);
}

// One finder over many searches, temporary blocks switched between them and
// the grid made again at another size: nothing of an earlier search or grid
// leaks into a later path.
TEST(AStarReferenceTest, ReusedFinderKeepsGivingTheReferencePaths) {
  AStarPathFinder finder;
  for (int round = 0; round < 3; ++round) {
    const Grid grid = randomGrid("reused", 30 + 7 * round, 40 + round, 25, 0);
    ReferenceAStarPathFinder reference;
    fill(finder, grid);
    fill(reference, grid);
    std::mt19937 random(round);
    for (const auto& [start, end] : pairsFor(grid, 40)) {
      const int tx = static_cast<int>(random() % grid.width());
      const int ty = static_cast<int>(random() % grid.height());
      finder.setTmpBlock(tx, ty);
      reference.setTmpBlock(tx, ty);
      if (random() % 5 == 0) {
        finder.clearTmpBlock();
        reference.clearTmpBlock();
      }
      const auto [ok, tiles] = search(finder, start, end, true);
      const auto [refOk, refTiles] = search(reference, start, end, true);
      ASSERT_EQ(ok, refOk) << round;
      ASSERT_EQ(tiles, refTiles) << round << ": " << start.first << "," << start.second << " -> "
                                 << end.first << "," << end.second;
    }
    finder.clearTmpBlock();
  }
}

}  // namespace
