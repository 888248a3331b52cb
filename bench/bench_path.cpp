// Path searches per second of the two finders beside Boost Graph's
// astar_search on the same grid and tile pairs in the same run: 8
// neighbours, steps 10 straight and 14 diagonal, the octile estimate. Two
// grids: 512 x 512 with 30 % of its tiles blocked (seeded), and a builder
// map: a 256 x 256 terrain of houses, walls with gates and a river with
// bridges, written as the data builder's map source, built into encrypted
// table files and loaded by the map node on the loader threads, whose
// terrain's own finders are searched. Each iteration is one search of the
// finder and then the same search by Boost; "<finder>_over_boost" is the
// finder's time over Boost's, and "cost_over_boost" the finder's summed
// path cost over Boost's (optimal) one, since neither finder always finds
// a cheapest path. Boost is a benchmark baseline only; the product never
// links it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/astar_search.hpp>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "AI/AStarPathFinder.h"
#include "Base/ClientCfg.h"
#include "Base/DataKey.h"
#include "Beside.h"
#include "BuildSettings.h"
#include "GameLogic/ZrAnimationCache.h"
#include "Map/CCTMXTiledMapFast.h"
#include "Map/MapManager.h"
#include "Map/MapTileInfoMgr.h"
#include "Map/ZMPAreaZone.h"
#include "databuilder/DataBuilder.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/director/Director.h"

namespace {

constexpr int kPairs = 48;

using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS, boost::no_property,
                                    boost::property<boost::edge_weight_t, int>>;
using Vertex = boost::graph_traits<Graph>::vertex_descriptor;

struct Pair {
  int sx, sy, ex, ey;
};

// A grid, its Boost graph and tile pairs that lie in one connected region.
class Grid {
 public:
  Grid(int width, int height, std::vector<char> blockedTiles, std::mt19937& random)
      : m_width(width),
        m_height(height),
        m_blocked(std::move(blockedTiles)),
        m_graph(static_cast<size_t>(width) * height),
        m_predecessor(static_cast<size_t>(width) * height),
        m_distance(static_cast<size_t>(width) * height) {
    for (int y = 0; y < m_height; ++y) {
      for (int x = 0; x < m_width; ++x) {
        if (blocked(x, y)) continue;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx;
            const int ny = y + dy;
            if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= m_width || ny >= m_height ||
                blocked(nx, ny)) {
              continue;
            }
            boost::add_edge(id(x, y), id(nx, ny), dx == 0 || dy == 0 ? 10 : 14, m_graph);
          }
        }
      }
    }
    choosePairs(random);
  }

  int width() const { return m_width; }
  int height() const { return m_height; }
  bool blocked(int x, int y) const { return m_blocked[id(x, y)] != 0; }
  const std::vector<Pair>& pairs() const { return m_pairs; }

  // The cheapest cost by Boost's A*; -1 when the goal is not reached.
  int boostCost(const Pair& p) {
    const Vertex start = id(p.sx, p.sy);
    const Vertex goal = id(p.ex, p.ey);
    try {
      boost::astar_search(m_graph, start, Octile{p.ex, p.ey, m_width},
                          boost::predecessor_map(m_predecessor.data())
                              .distance_map(m_distance.data())
                              .visitor(GoalVisitor{goal}));
    } catch (const FoundGoal&) {  // Boost's way to stop at the goal
      return m_distance[goal];
    }
    return -1;
  }

 private:
  struct FoundGoal {};
  struct GoalVisitor : boost::default_astar_visitor {
    Vertex goal;
    explicit GoalVisitor(Vertex g) : goal(g) {}
    void examine_vertex(Vertex v, const Graph&) {
      if (v == goal) throw FoundGoal{};
    }
  };
  struct Octile : boost::astar_heuristic<Graph, int> {
    int ex, ey, width;
    Octile(int x, int y, int w) : ex(x), ey(y), width(w) {}
    int operator()(Vertex v) const {
      const int dx = std::abs(static_cast<int>(v % width) - ex);
      const int dy = std::abs(static_cast<int>(v / width) - ey);
      return 10 * std::max(dx, dy) + 4 * std::min(dx, dy);
    }
  };

  size_t id(int x, int y) const {
    return static_cast<size_t>(x) + static_cast<size_t>(y) * m_width;
  }

  // Pairs of free tiles in the region of the grid's centre.
  void choosePairs(std::mt19937& random) {
    const size_t tiles = static_cast<size_t>(m_width) * m_height;
    std::vector<char> region(tiles, 0);
    size_t centre = id(m_width / 2, m_height / 2);
    while (m_blocked[centre]) ++centre;
    std::deque<size_t> queue{centre};
    region[centre] = 1;
    while (!queue.empty()) {
      const size_t v = queue.front();
      queue.pop_front();
      for (auto [e, end] = boost::out_edges(v, m_graph); e != end; ++e) {
        const size_t t = boost::target(*e, m_graph);
        if (!region[t]) {
          region[t] = 1;
          queue.push_back(t);
        }
      }
    }
    std::uniform_int_distribution<size_t> tile(0, tiles - 1);
    while (static_cast<int>(m_pairs.size()) < kPairs) {
      const size_t a = tile(random);
      const size_t b = tile(random);
      if (a != b && region[a] && region[b]) {
        const int w = m_width;
        m_pairs.push_back({static_cast<int>(a % w), static_cast<int>(a / w),
                           static_cast<int>(b % w), static_cast<int>(b / w)});
      }
    }
  }

  int m_width;
  int m_height;
  std::vector<char> m_blocked;
  Graph m_graph;
  std::vector<Vertex> m_predecessor;
  std::vector<int> m_distance;
  std::vector<Pair> m_pairs;
};

// 512 x 512 tiles, 30 % of them blocked.
Grid& randomGrid() {
  static Grid* grid = [] {
    constexpr int kSide = 512;
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> percent(0, 99);
    std::vector<char> blocked(static_cast<size_t>(kSide) * kSide);
    for (auto& b : blocked) b = percent(random) < 30;
    return new Grid(kSide, kSide, std::move(blocked), random);
  }();
  return *grid;
}

// The builder map's terrain as grid text, the first line its top row:
// houses (blocked blocks) on a street grid, a town wall with four gates and
// a river of alpha water, blocked but for its bridges.
std::string townGrid(int side, std::mt19937& random) {
  std::vector<std::string> rows(side, std::string(side, '.'));
  auto set = [&](int x, int y, char c) {
    if (x >= 0 && y >= 0 && x < side && y < side) rows[side - 1 - y][x] = c;
  };
  std::uniform_int_distribution<int> size(3, 9);
  for (int by = 2; by + 12 < side; by += 14) {
    for (int bx = 2; bx + 12 < side; bx += 14) {
      const int w = size(random);
      const int h = size(random);
      for (int y = by; y < by + h; ++y) {
        for (int x = bx; x < bx + w; ++x) set(x, y, '#');
      }
    }
  }
  const int wall = side / 8;
  for (int i = wall; i < side - wall; ++i) {
    const bool gate = std::abs(i - side / 2) < 2;
    for (int edge : {wall, side - 1 - wall}) {
      if (!gate) {
        set(i, edge, '#');
        set(edge, i, '#');
      }
    }
  }
  for (int x = 0; x < side; ++x) {
    const int river = side / 3 + static_cast<int>(6 * std::sin(x / 9.0));
    const bool bridge = x % 40 < 3;
    for (int y = river; y < river + 4; ++y) set(x, y, bridge ? '2' : '3');
  }
  std::string text;
  for (const std::string& row : rows) text += row + "\n";
  return text;
}

// The map node of the builder map, loaded by the loader threads from table
// files the data builder made; its terrain's zone holds the finders.
class BuilderMap {
 public:
  static constexpr int kSide = 256;

  BuilderMap() {
    namespace fs = std::filesystem;
    char pattern[] = "/tmp/bench_map_XXXXXX";
    if (!mkdtemp(pattern)) std::abort();
    m_root = pattern;
    fs::create_directories(m_root + "/data/DB");
    fs::create_directories(m_root + "/writable/DB");
    fs::create_directories(m_root + "/source/town");
    std::mt19937 random(20240612);
    write("/source/town/grid.txt", townGrid(kSide, random));
    write("/source/town/data.plist",
          "<plist version=\"1.0\"><dict><key>HideMonster</key><string>0</string></dict></plist>");
    write("/source/basemap.csv",
          "mapid,TitleWidth:INTEGER,TitleHeight:INTEGER,scale:REAL,md5\ntown,48,32,1,bench\n");
    const std::string key = build_settings::kDataKey;
    build(m_root + "/writable/DB/mapBaseXML.db", [&](databuilder::DataBuilder& b) {
      return b.addMapSource("basemap", m_root + "/source/basemap.csv");
    });
    build(m_root + "/data/DB/Mapinfo.db", [](databuilder::DataBuilder& b) {
      return b.addCsv("Mapinfo", "id:INTEGER,mapid,mapcopy\n1,town01,town\n");
    });
    build(m_root + "/data/DB/mapXML.db",
          [](databuilder::DataBuilder& b) { return b.addCsv("basemap", "mapid,data:BLOB\n"); });
    setSqliteKey(key);
    // The settings store keeps the folder it is first made in, which must
    // outlive this one.
    ClientCfg::getInstance();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setSearchPaths({m_root + "/data/"});
    files->setWritablePath(m_root + "/writable/");
    MapManager::getInstance()->loadBaseMap();
    MapManager::getInstance()->loadCustomMap();
    ZrAnimationCache::getInstance()->init();
    m_map = CCTMXTiledMapFast::create("town01");
    if (!m_map) std::abort();
    m_map->retain();
    m_map->doWork();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (m_map->getLoadStatus() == 1 && std::chrono::steady_clock::now() < deadline) {
      engine::Director::getInstance()->tick(0);
      std::this_thread::yield();
    }
    if (m_map->getLoadStatus() != 99 || !m_map->getZone()->hasGrid()) std::abort();
    const ZMPAreaZone* zone = m_map->getZone();
    std::vector<char> blocked(static_cast<size_t>(kSide) * kSide);
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) blocked[x + y * kSide] = zone->mapIndex(x, y)->bBlock;
    }
    m_grid = new Grid(kSide, kSide, std::move(blocked), random);
    // The terrain stays in memory; its files are done with.
    files->setSearchPaths({});
    std::error_code ignored;
    fs::remove_all(m_root, ignored);
  }

  static BuilderMap& get() {
    static BuilderMap* map = new BuilderMap();
    return *map;
  }
  Grid& grid() { return *m_grid; }
  AStarPathFinder& aStar() { return *m_map->getAStarFinder(); }
  const MapTileInfoMgr& tileGraph() { return *m_map->getMapTileInfoMgr(); }

 private:
  void write(const std::string& relative, const std::string& text) {
    engine::FileUtils::getInstance()->writeStringToFile(text, m_root + relative);
  }
  template <class Add>
  static void build(const std::string& path, Add add) {
    databuilder::DataBuilder builder;
    if (!add(builder) || !builder.write(path, build_settings::kDataKey)) {
      std::fprintf(stderr, "bench_path: %s\n", builder.error().c_str());
      std::abort();
    }
  }

  std::string m_root;
  CCTMXTiledMapFast* m_map = nullptr;
  Grid* m_grid = nullptr;
};

template <class Tiles>
int pathCost(const Tiles& tiles) {
  int cost = 0;
  for (size_t i = 1; i < tiles.size(); ++i) {
    const bool straight =
        tiles[i - 1].first == tiles[i].first || tiles[i - 1].second == tiles[i].second;
    cost += straight ? 10 : 14;
  }
  return cost;
}

using Tiles = std::vector<std::pair<int, int>>;

Tiles aStarPath(AStarPathFinder& finder, const Pair& p) {
  std::vector<MapPoint*> path;
  finder.findEx(MapPoint(p.sx, p.sy), MapPoint(p.ex, p.ey), path, true);
  Tiles tiles;
  for (const MapPoint* step : path) tiles.emplace_back(step->x, step->y);
  return tiles;
}

Tiles tileGraphPath(const MapTileInfoMgr& graph, const Pair& p) {
  Tiles tiles;
  for (const TileInfo& tile : graph.AStarSearch({}, p.sx, p.sy, p.ex, p.ey)) {
    tiles.emplace_back(tile.iX, tile.iY);
  }
  return tiles;
}

// Runs the finder beside Boost over the grid's pairs in turn and reports the
// finder's summed cost over Boost's for the pairs.
template <class Search>
void runFinder(benchmark::State& state, Grid& grid, const char* ratio, Search search) {
  const auto& pairs = grid.pairs();
  long long ownCost = 0;
  long long boostCost = 0;
  for (const Pair& p : pairs) {
    const int own = pathCost(search(p));
    const int best = grid.boostCost(p);
    if (own == 0 || best <= 0) {
      state.SkipWithError("a pair without a path");
      return;
    }
    ownCost += own;
    boostCost += best;
  }
  size_t next = 0;
  bench::runBeside(
      state, ratio, [&] { return !search(pairs[next % pairs.size()]).empty(); },
      [&] { return grid.boostCost(pairs[next++ % pairs.size()]) > 0; });
  state.SetItemsProcessed(state.iterations());
  state.counters["cost_over_boost"] = static_cast<double>(ownCost) / boostCost;
}

void BM_AStarPathFinder(benchmark::State& state) {
  Grid& grid = randomGrid();
  AStarPathFinder finder;
  finder.initMap(grid.width(), grid.height(), [&](int x, int y) { return grid.blocked(x, y); });
  runFinder(state, grid, "astar_over_boost", [&](const Pair& p) { return aStarPath(finder, p); });
}
BENCHMARK(BM_AStarPathFinder)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_MapTileInfoMgr(benchmark::State& state) {
  Grid& grid = randomGrid();
  MapTileInfoMgr graph;
  graph.setTileMap(grid.width(), grid.height(), [&](int x, int y) { return grid.blocked(x, y); });
  runFinder(state, grid, "tilegraph_over_boost",
            [&](const Pair& p) { return tileGraphPath(graph, p); });
}
BENCHMARK(BM_MapTileInfoMgr)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_BuilderMapAStarPathFinder(benchmark::State& state) {
  BuilderMap& map = BuilderMap::get();
  runFinder(state, map.grid(), "astar_over_boost",
            [&](const Pair& p) { return aStarPath(map.aStar(), p); });
}
BENCHMARK(BM_BuilderMapAStarPathFinder)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_BuilderMapTileInfoMgr(benchmark::State& state) {
  BuilderMap& map = BuilderMap::get();
  runFinder(state, map.grid(), "tilegraph_over_boost",
            [&](const Pair& p) { return tileGraphPath(map.tileGraph(), p); });
}
BENCHMARK(BM_BuilderMapTileInfoMgr)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
