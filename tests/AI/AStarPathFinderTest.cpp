// The grid A* on small hand-made grids: the exact paths its expansion order
// gives, its failures, temporary blocks and the grid dump. Its paths on
// larger grids are checked against reference searches in
// tests/Map/PathCrossCheckTest.cpp.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "AI/AStarPathFinder.h"
#include "platform/android/Log.h"
#include "support/TempFolder.h"

namespace {

using Tiles = std::vector<std::pair<int, int>>;

Tiles tilesOf(const std::vector<MapPoint*>& path) {
  Tiles tiles;
  for (const MapPoint* step : path) tiles.emplace_back(step->x, step->y);
  return tiles;
}

// Rows from y = 0 up, separated by '|'; '#' is blocked.
void buildGrid(AStarPathFinder& finder, const std::string& rows) {
  const int width =
      static_cast<int>(rows.find('|') == std::string::npos ? rows.size() : rows.find('|'));
  const int height = static_cast<int>(rows.size() + 1) / (width + 1);
  finder.initMap(width, height, [&](int x, int y) {
    return rows[static_cast<size_t>(y) * (width + 1) + x] == '#';
  });
}

struct HandCase {
  const char* name;
  const char* grid;
  std::pair<int, int> start;
  std::pair<int, int> end;
  Tiles path;  // empty: no path
};

TEST(AStarPathFinderTest, HandCases) {
  const HandCase cases[] = {
      {"goal generated while expanding the centre",
       "...|...|...",
       {0, 0},
       {2, 2},
       {{0, 0}, {1, 1}, {2, 2}}},
      {"one expansion", "...|...|...", {0, 0}, {1, 0}, {{0, 0}, {1, 0}}},
      {"diagonal between two blocked sides", ".#.|#..|...", {0, 0}, {1, 1}, {{0, 0}, {1, 1}}},
      // (1, 0) and (1, 2) tie at f 34; (1, 0) was generated last, so it is
      // expanded first and the goal is generated from it.
      {"last generated of equal f first", "...|.#.|...", {0, 1}, {2, 1}, {{0, 1}, {1, 0}, {2, 1}}},
      {"goal walled in", "....|....|..##|..#.", {0, 0}, {3, 3}, {}},
      {"start on a block is searched from", "#..", {0, 0}, {2, 0}, {{0, 0}, {1, 0}, {2, 0}}},
  };
  for (const auto& c : cases) {
    AStarPathFinder finder;
    buildGrid(finder, c.grid);
    std::vector<MapPoint*> path;
    const bool found = finder.findEx(MapPoint(c.start.first, c.start.second),
                                     MapPoint(c.end.first, c.end.second), path, true);
    EXPECT_EQ(found, !c.path.empty()) << c.name;
    EXPECT_EQ(tilesOf(path), c.path) << c.name;
  }
}

TEST(AStarPathFinderTest, UnusableGoalsFailWithOneLogLine) {
  AStarPathFinder finder;
  finder.initMap(3, 3);
  finder.setBlock(2, 2);
  finder.setBlock(5, 5);  // off the grid: ignored
  const std::pair<int, int> goals[] = {{2, 2}, {3, 0}, {-1, 1}, {0, 3}};
  for (auto [x, y] : goals) {
    android::LogCapture log;
    std::vector<MapPoint*> path;
    EXPECT_FALSE(finder.findEx(MapPoint(0, 0), MapPoint(x, y), path, false)) << x << "," << y;
    EXPECT_TRUE(path.empty());
    EXPECT_EQ(log.count("end point is not walkable"), 1u);
  }
  android::LogCapture log;
  std::vector<MapPoint*> path;
  EXPECT_FALSE(finder.findEx(MapPoint(1, 1), MapPoint(1, 1), path, false)) << "start is the goal";
  EXPECT_TRUE(log.lines().empty());
  finder.clearMap();
  EXPECT_FALSE(finder.findEx(MapPoint(0, 0), MapPoint(1, 1), path, false)) << "no grid";
}

// A goal that is a temporary block is accepted as the goal, but no step may
// enter it while temporary blocks count.
TEST(AStarPathFinderTest, TemporaryBlocks) {
  AStarPathFinder finder;
  finder.initMap(3, 3);
  finder.setTmpBlock(2, 2);
  EXPECT_TRUE(finder.isTmpBlock(2, 2));
  std::vector<MapPoint*> path;
  EXPECT_FALSE(finder.findEx(MapPoint(0, 0), MapPoint(2, 2), path, true));
  EXPECT_TRUE(finder.findEx(MapPoint(0, 0), MapPoint(2, 2), path, false));

  // A row of temporary blocks is a wall only while they count.
  finder.clearTmpBlock();
  for (int x = 0; x < 3; ++x) finder.setTmpBlock(x, 1);
  EXPECT_FALSE(finder.findEx(MapPoint(0, 0), MapPoint(0, 2), path, true));
  EXPECT_TRUE(finder.findEx(MapPoint(0, 0), MapPoint(0, 2), path, false));
  finder.clearTmpBlock();
  EXPECT_FALSE(finder.isTmpBlock(1, 1));
  EXPECT_TRUE(finder.findEx(MapPoint(0, 0), MapPoint(0, 2), path, true));
}

// Off the grid a tile id names another tile: (-1, 1) on a 3-wide grid is id
// 2, the id of (2, 0). Such blocks are ignored, not stored under that id.
TEST(AStarPathFinderTest, TemporaryBlocksOffTheGridAreIgnored) {
  AStarPathFinder finder;
  finder.initMap(3, 2);
  const std::pair<int, int> offGrid[] = {{-1, 1}, {3, 0}, {0, 2}, {-3, 1}};
  for (auto [x, y] : offGrid) finder.setTmpBlock(x, y);
  EXPECT_FALSE(finder.isTmpBlock(2, 0));
  EXPECT_FALSE(finder.isTmpBlock(0, 1));
  EXPECT_FALSE(finder.isTmpBlock(-1, 1));
  std::vector<MapPoint*> path;
  EXPECT_TRUE(finder.findEx(MapPoint(0, 0), MapPoint(2, 0), path, true));
  EXPECT_EQ(tilesOf(path), (Tiles{{0, 0}, {1, 0}, {2, 0}}));
}

// The finder keeps no state between searches but the grid and its blocks;
// a path stays valid until the next search.
TEST(AStarPathFinderTest, RepeatedSearchesAgree) {
  AStarPathFinder finder;
  finder.initMap(6, 5, [](int x, int y) { return x == 3 && y < 4; });
  std::vector<MapPoint*> first;
  ASSERT_TRUE(finder.findEx(MapPoint(0, 0), MapPoint(5, 0), first, true));
  const Tiles firstTiles = tilesOf(first);
  std::vector<MapPoint*> other;
  ASSERT_TRUE(finder.findEx(MapPoint(5, 4), MapPoint(0, 4), other, true));
  std::vector<MapPoint*> again;
  ASSERT_TRUE(finder.findEx(MapPoint(0, 0), MapPoint(5, 0), again, true));
  EXPECT_EQ(tilesOf(again), firstTiles);
  EXPECT_EQ(firstTiles.front(), std::make_pair(0, 0));
  EXPECT_EQ(firstTiles.back(), std::make_pair(5, 0));
  for (auto [x, y] : firstTiles) EXPECT_FALSE(x == 3 && y < 4) << x << "," << y;
}

TEST(AStarPathFinderTest, LogWritesTheGridRowsFromTheBottom) {
  TempFolder folder;
  AStarPathFinder finder;
  finder.initMap(4, 3);
  finder.setBlock(0, 0);
  finder.setBlock(3, 2);
  ASSERT_TRUE(finder.log(folder.path() + "grid.txt"));
  std::ifstream in(folder.path() + "grid.txt", std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  EXPECT_EQ(content.str(), "1000\n0000\n0001\n");
}

}  // namespace
