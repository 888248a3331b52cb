// The tile graph: the exact paths of its first-in first-out search in each
// neighbour mode, comparisons, temporary blocks (every tile can be one),
// tile types, and the request slots as the main thread uses them.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "Map/MapTileInfoMgr.h"

namespace {

using Tiles = std::vector<std::pair<int, int>>;

// Keeps only the coordinates, so expected paths need not state ids and types.
Tiles tilesOf(const TilePath& path) {
  Tiles tiles;
  for (const TileInfo& tile : path) tiles.emplace_back(tile.iX, tile.iY);
  return tiles;
}

// The grid has to be laid out before types are set, because setting a type off the grid does
// nothing. Type 2 makes a tile unwalkable.
void buildGraph(MapTileInfoMgr& graph, int width, int height, const Tiles& blocks) {
  graph.setTileMap(width, height);
  for (auto [x, y] : blocks) graph.setTileType(x, y, 2);
}

TEST(MapTileInfoMgrTest, FourModes) {
  using M = DiagonalMovement;
  // The step from (0, 0) to (1, 1) has (1, 0) and (0, 1) at its sides. Always ignores them,
  // IfAtMostOneObstacle needs one free, OnlyWhenNoObstacles needs both, and Never takes no
  // diagonal. Where two routes are equally short the expected one depends on the order neighbours
  // are visited: the open grid under Never goes by (1, 0), not (0, 1). Changing that order breaks
  // these rows.
  const struct {
    const char* name;
    Tiles blocks;
    std::pair<int, int> end;
    M mode;
    Tiles path;
  } cases[] = {
      {"open", {}, {1, 1}, M::Always, {{0, 0}, {1, 1}}},
      {"open", {}, {1, 1}, M::OnlyWhenNoObstacles, {{0, 0}, {1, 1}}},
      {"open", {}, {1, 1}, M::IfAtMostOneObstacle, {{0, 0}, {1, 1}}},
      {"open", {}, {1, 1}, M::Never, {{0, 0}, {1, 0}, {1, 1}}},
      {"one side blocked", {{1, 0}}, {1, 1}, M::Always, {{0, 0}, {1, 1}}},
      {"one side blocked", {{1, 0}}, {1, 1}, M::IfAtMostOneObstacle, {{0, 0}, {1, 1}}},
      {"one side blocked", {{1, 0}}, {1, 1}, M::OnlyWhenNoObstacles, {{0, 0}, {0, 1}, {1, 1}}},
      {"one side blocked", {{1, 0}}, {1, 1}, M::Never, {{0, 0}, {0, 1}, {1, 1}}},
      {"both sides blocked", {{1, 0}, {0, 1}}, {1, 1}, M::Always, {{0, 0}, {1, 1}}},
      {"both sides blocked", {{1, 0}, {0, 1}}, {1, 1}, M::IfAtMostOneObstacle, {}},
      {"both sides blocked", {{1, 0}, {0, 1}}, {1, 1}, M::OnlyWhenNoObstacles, {}},
      {"both sides blocked", {{1, 0}, {0, 1}}, {1, 1}, M::Never, {}},
      {"round the centre", {{1, 1}}, {2, 2}, M::Never, {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}},
      {"round the centre", {{1, 1}}, {2, 2}, M::Always, {{0, 0}, {1, 0}, {2, 1}, {2, 2}}},
  };
  for (const auto& c : cases) {
    // A new graph for each row keeps one row's blocks and mode out of the next. An empty expected
    // path means no route.
    MapTileInfoMgr graph;
    buildGraph(graph, 3, 3, c.blocks);
    graph.setDiagonalMovement(c.mode);
    EXPECT_EQ(tilesOf(graph.AStarSearch({}, 0, 0, c.end.first, c.end.second)), c.path)
        << c.name << " mode " << static_cast<int>(c.mode);
  }
}

TEST(MapTileInfoMgrTest, PathEndsAndEmptyResults) {
  MapTileInfoMgr graph;
  buildGraph(graph, 3, 3, {{2, 2}});
  const TilePath toBlocked = graph.AStarSearch({}, 0, 0, 2, 2);
  ASSERT_EQ(tilesOf(toBlocked), (Tiles{{0, 0}, {1, 1}, {2, 2}})) << "a blocked end is admitted";
  EXPECT_EQ(toBlocked.back().iType, 2);
  // Ids count from 1, row by row: x + y * width + 1, here 9.
  EXPECT_EQ(toBlocked.back().iID, 2 + 2 * 3 + 1);
  // Standing on the goal gives the same empty path as having no route, so callers must tell the
  // two apart themselves.
  EXPECT_TRUE(graph.AStarSearch({}, 1, 1, 1, 1).empty()) << "to itself";
  EXPECT_TRUE(graph.AStarSearch({}, 0, 0, 3, 0).empty()) << "end off the grid";
  EXPECT_TRUE(graph.AStarSearch({}, -1, 0, 1, 0).empty()) << "begin off the grid";
  MapTileInfoMgr empty;
  EXPECT_TRUE(empty.AStarSearch({}, 0, 0, 1, 0).empty()) << "no tiles";
}

// Block entries are keyed by the 0-based tile index; keys 0 and 1, tiles
// (0, 0) and (1, 0), block like any other.
TEST(MapTileInfoMgrTest, EveryTileCanBeTemporarilyBlocked) {
  MapTileInfoMgr graph;
  buildGraph(graph, 2, 2, {{1, 1}});
  graph.setDiagonalMovement(DiagonalMovement::Never);
  // With (1, 1) blocked and no diagonals, (0, 0) is the only link between the two ends, so
  // blocking it must remove the route.
  ASSERT_EQ(tilesOf(graph.AStarSearch({}, 1, 0, 0, 1)), (Tiles{{1, 0}, {0, 0}, {0, 1}}));
  // Block keys start at 0 while tile ids start at 1, so key 0 is the tile with id 1.
  graph.setSearchBlockTile(0);
  EXPECT_TRUE(graph.AStarSearch(graph.getSearchBlockTile(), 1, 0, 0, 1).empty());

  MapTileInfoMgr row;
  buildGraph(row, 3, 1, {});
  // The two-argument form takes x and y and stores x + y * width, here 1 + 0 * 3 = 1.
  row.setSearchBlockTile(1, 0);
  EXPECT_EQ(row.getSearchBlockTile().count(1), 1u);
  EXPECT_TRUE(row.AStarSearch(row.getSearchBlockTile(), 0, 0, 2, 0).empty());
  EXPECT_EQ(tilesOf(row.AStarSearch(row.getSearchBlockTile(), 2, 0, 1, 0)), (Tiles{{2, 0}, {1, 0}}))
      << "a blocked end is still admitted";
}

TEST(MapTileInfoMgrTest, BlockSettersKeepToTheGrid) {
  MapTileInfoMgr graph;
  buildGraph(graph, 3, 2, {});
  graph.setSearchBlockTile(-1);
  graph.setSearchBlockTile(6);      // one past the last tile
  graph.setSearchBlockTile(-1, 1);  // would alias (2, 0)
  graph.setSearchBlockTile(3, 0);   // would alias (0, 1)
  // The key comes from the coordinates, not from the ids, which are 0 here. x = 5 is off a grid 3
  // wide and is dropped; (2, 1) becomes 2 + 1 * 3 = 5.
  graph.setSearchBlockTile(std::vector<TileInfo>{{0, 5, 0, 0}, {0, 2, 1, 0}});
  const TileBlockMap blocks = graph.getSearchBlockTile();
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_EQ(blocks.begin()->first, 5);
  EXPECT_EQ(blocks.begin()->second.iType, 2);
  // The stored tile does not carry its position, so which tile is blocked can be read only from
  // the key.
  EXPECT_EQ(blocks.begin()->second.iX, -1);
  graph.clearSearchBlockTile();
  EXPECT_TRUE(graph.getSearchBlockTile().empty());

  graph.setCompareBlockTile(0, 0);
  graph.setCompareBlockTile(5);
  graph.setCompareBlockTile(std::vector<TileInfo>{{0, 1, 0, 0}, {0, 9, 9, 0}});
  // Keys 0, 5 and 1 are kept, and (9, 9) is dropped as off the grid.
  EXPECT_EQ(graph.getCompareBlockTile().size(), 3u);
  EXPECT_TRUE(graph.getSearchBlockTile().empty()) << "the slots keep their own blocks";
  graph.clearCompareBlockTile();
  EXPECT_TRUE(graph.getCompareBlockTile().empty());
}

TEST(MapTileInfoMgrTest, CompareResults) {
  MapTileInfoMgr graph;
  buildGraph(graph, 3, 3, {});
  MapTileInfoMgr walled;
  // The whole middle column is blocked, so column 0 and column 2 cannot reach each other even
  // diagonally.
  buildGraph(walled, 3, 3, {{1, 0}, {1, 1}, {1, 2}});
  const struct {
    MapTileInfoMgr* graph;
    std::pair<int, int> end1;
    std::pair<int, int> end2;
    int result;
  } cases[] = {
      {&graph, {2, 2}, {1, 0}, 2},    // the second is nearer
      {&graph, {1, 0}, {2, 2}, 1},    // the first is nearer
      {&graph, {2, 0}, {0, 2}, 0},    // equally long
      {&walled, {2, 0}, {0, 2}, 2},   // only the second reachable
      {&walled, {0, 2}, {2, 2}, 1},   // only the first
      {&walled, {2, 0}, {2, 2}, -2},  // neither
  };
  for (const auto& c : cases) {
    ComparePathInfo out;
    const int result = c.graph->CompareTilePath({}, 0, 0, c.end1.first, c.end1.second, c.end2.first,
                                                c.end2.second, &out);
    EXPECT_EQ(result, c.result) << c.end1.first << "," << c.end1.second;
    // Both paths are filled in whatever the result, and an unreachable end leaves its path empty.
    EXPECT_EQ(out.listTileInfoPath1, c.graph->AStarSearch({}, 0, 0, c.end1.first, c.end1.second));
    EXPECT_EQ(out.listTileInfoPath2, c.graph->AStarSearch({}, 0, 0, c.end2.first, c.end2.second));
    // The output is optional: with null the result stays the same.
    EXPECT_EQ(c.graph->CompareTilePath({}, 0, 0, c.end1.first, c.end1.second, c.end2.first,
                                       c.end2.second, nullptr),
              c.result);
  }
}

TEST(MapTileInfoMgrTest, TileTypesAndLookups) {
  MapTileInfoMgr graph;
  graph.setTileMap(4, 3);
  EXPECT_EQ(graph.getTileID(3, 2), 12);
  // x = 4 is off the grid and gives 0. Computed without a range check it would be 5, the id of (0,
  // 1).
  EXPECT_EQ(graph.getTileID(4, 0), 0);
  // Id 6 is index 5; on a width of 4 that is column 5 % 4 = 1 and row 5 / 4 = 1.
  const TileInfo* tile = graph.getTileInfo(6);
  ASSERT_NE(tile, nullptr);
  EXPECT_EQ(tile->iX, 1);
  EXPECT_EQ(tile->iY, 1);
  EXPECT_EQ(graph.getTileInfo(0), nullptr);
  EXPECT_EQ(graph.getTileInfo(13), nullptr);
  int x = 7;
  int y = 7;
  graph.getTileXY(99, x, y);
  EXPECT_EQ(x, 7) << "unknown ids leave the output";
  graph.getTileXY(12, x, y);
  EXPECT_EQ(std::make_pair(x, y), std::make_pair(3, 2));

  graph.setTileType(1, 1, 5);
  EXPECT_TRUE(graph.haveTileEnd());
  EXPECT_EQ(graph.getTileEnd(), 6);
  // The two-argument form takes a tile id, and 7 is (2, 1). The graph holds one end at a time, so
  // tile 6 falls back to type 0.
  graph.setTileType(7, 5);  // a new end returns the old one to free
  EXPECT_EQ(graph.getTileType(6), 0);
  EXPECT_EQ(graph.getTileType(2, 1), 5);
  graph.setTileType(0, 0, 1);
  EXPECT_EQ(graph.getTileBegin(), 1);
  EXPECT_FALSE(graph.isWalkableAt(0, 0)) << "a begin tile is not walkable";
  // Freeing the begin tile also makes the graph forget that it has a begin.
  graph.setTileType(graph.getTileInfo(1), 0);
  EXPECT_FALSE(graph.haveTileBegin());
  EXPECT_TRUE(graph.isWalkableAt(0, 0));
  graph.setTileType(9, 9, 2);  // off the grid: nothing
  graph.setTileType(3, 0, 2);
  EXPECT_FALSE(graph.isWalkableAt(3, 0));
  EXPECT_FALSE(graph.isWalkableAt(-1, 0));

  // Searches keep their begin and end to themselves.
  EXPECT_FALSE(graph.AStarSearch({}, 0, 0, 3, 2).empty());
  // The search ran from (0, 0) to (3, 2), yet the stored end is still tile 7 and no begin was
  // recorded.
  EXPECT_EQ(graph.getTileEnd(), 7);
  EXPECT_FALSE(graph.haveTileBegin());
}

TEST(MapTileInfoMgrTest, SearchSlotAsTheMainThreadUsesIt) {
  MapTileInfoMgr graph;
  buildGraph(graph, 4, 4, {});
  EXPECT_TRUE(graph.isInThreadSearchEnd()) << "an empty slot counts as done";
  EXPECT_FALSE(graph.ThreadSearchTilePath()) << "no request";

  // The order of a request: clear the slot, set the blocks, set the coordinates, then run the
  // search.
  graph.clearThreadSearchTilePath();
  graph.setSearchBlockTile(1, 1);
  graph.setSearchTileInfo(0, 0, 3, 3);
  EXPECT_TRUE(graph.isSearch(0, 0, 3, 3));
  EXPECT_FALSE(graph.isSearch(0, 0, 3, 2));
  EXPECT_FALSE(graph.isInThreadSearchEnd());
  EXPECT_TRUE(graph.ThreadSearchTilePath());
  ASSERT_TRUE(graph.isInThreadSearchEnd());
  const SearchPathInfo answer = graph.getThreadSearchTilePath();
  EXPECT_EQ(answer.iResult, 1);
  // The answer carries the blocks it was searched with, so the same search can be repeated from
  // it.
  EXPECT_EQ(answer.listPath, graph.AStarSearch(answer.mapBlockTileInfo, 0, 0, 3, 3));
  // Without the block the shortest route is the straight diagonal through (1, 1), so this shows
  // that the block took effect.
  for (const TileInfo& tile : answer.listPath) EXPECT_FALSE(tile.iX == 1 && tile.iY == 1);
  EXPECT_TRUE(graph.ThreadSearchTilePath()) << "an answered request is still a request";

  graph.clearThreadSearchTilePath();
  graph.setSearchTileInfo(2, 2, 2, 2);
  // True means that there was a request to run, not that a path was found; iResult tells that,
  // with 1 for found and -1 for not.
  EXPECT_TRUE(graph.ThreadSearchTilePath());
  EXPECT_EQ(graph.getThreadSearchTilePath().iResult, -1) << "to itself is not found";

  graph.clearThreadSearchTilePath();
  graph.setSearchTileInfo(0, 0, 0, 0);
  // A slot with all coordinates 0 looks the same as an empty one, so this request is never run and
  // the slot counts as done.
  EXPECT_FALSE(graph.ThreadSearchTilePath()) << "(0, 0) to (0, 0) is no request";
  EXPECT_TRUE(graph.isInThreadSearchEnd());
}

TEST(MapTileInfoMgrTest, CompareSlotAsTheMainThreadUsesIt) {
  MapTileInfoMgr graph;
  buildGraph(graph, 4, 4, {});
  graph.clearThreadCompareTilePath();
  // A cleared compare slot is not done although it holds no request, so waiting for it before
  // coordinates are set would not end.
  EXPECT_FALSE(graph.isInThreadCompareEnd());
  EXPECT_FALSE(graph.ThreadCompareTilePath()) << "no coordinates, no request";
  graph.setCompareBlockTile(1, 0);
  // The begin tile comes first, then the two ends, then an id for each of the three in the same
  // order.
  graph.setCompareTileInfo(0, 0, 3, 0, 0, 2, 11, 21, 22);
  // Either the three ids or the six coordinates are enough for a match. The last check changes one
  // of each, so neither set agrees.
  EXPECT_TRUE(graph.isCompare(9, 9, 9, 9, 9, 9, 11, 21, 22)) << "same ids";
  EXPECT_TRUE(graph.isCompare(0, 0, 3, 0, 0, 2, 1, 2, 3)) << "same tiles";
  EXPECT_FALSE(graph.isCompare(0, 0, 3, 0, 0, 3, 11, 21, 23));
  EXPECT_TRUE(graph.ThreadCompareTilePath());
  ASSERT_TRUE(graph.isInThreadCompareEnd());
  const ComparePathInfo answer = graph.getThreadCompareTilePath();
  // The first end is three columns away, so its path has at least 4 tiles. The second needs only 3
  // and wins.
  EXPECT_EQ(answer.iResult, 2);
  EXPECT_EQ(answer.listTileInfoPath2.size(), 3u);
  EXPECT_EQ(answer.ulEndID2, 22u);

  graph.clearThreadCompareTilePath();
  const ComparePathInfo cleared = graph.getThreadCompareTilePath();
  // Clearing sets the id to 0, which no newly made record has, since those are numbered from 1
  // upwards.
  EXPECT_EQ(cleared.id, 0);
  EXPECT_EQ(cleared.iResult, -1);
  EXPECT_TRUE(cleared.mapBlockTileInfo.empty());
  EXPECT_TRUE(cleared.listTileInfoPath1.empty());
}

TEST(MapTileInfoMgrTest, CompareRecordsAreNumbered) {
  ComparePathInfo first;
  ComparePathInfo second;
  // Other tests make records too, so the first number is not fixed and only the differences are
  // compared.
  EXPECT_GT(first.id, 0);
  EXPECT_EQ(second.id, first.id + 1);
  ComparePathInfo copy = second;
  EXPECT_EQ(copy.id, second.id) << "a copy is the same record";
  // This is the third record made, yet its number directly follows the second: the copy used none
  // up.
  EXPECT_EQ(ComparePathInfo().id, second.id + 1);
}

TEST(MapTileInfoMgrTest, Distances) {
  // The differences are 3 and 4: their sum is 7, and the straight line is the root of 9 + 16,
  // which is 5.
  EXPECT_EQ(ManhattanH(1, 2, 4, -2), 7.0);
  EXPECT_EQ(EuclideanH(1, 2, 4, -2), 5.0);
  MapTileInfoMgr graph;
  // Sides of 3 and 4 give 5, so the graph measures in a straight line; the Manhattan distance
  // would be 7.
  EXPECT_EQ(graph.Heuristic(0, 0, 3, 4), 5.0);
}

}  // namespace
