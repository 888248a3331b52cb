// Path searches per second of the two finders on a 512 x 512 grid with 30 %
// of its tiles blocked (seeded), beside Boost Graph's astar_search on the
// same grid and tile pairs in the same run: 8 neighbours, steps 10 straight
// and 14 diagonal, the octile estimate. Each iteration is one search of the
// finder and then the same search by Boost; "<finder>_over_boost" is the
// finder's time over Boost's, and "cost_over_boost" the finder's summed path
// cost over Boost's (optimal) one, since neither finder always finds a
// cheapest path. Boost is a benchmark baseline only; the product never
// links it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/astar_search.hpp>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <random>
#include <utility>
#include <vector>

#include "AI/AStarPathFinder.h"
#include "Beside.h"
#include "Map/MapTileInfoMgr.h"

namespace {

constexpr int kSide = 512;
constexpr int kBlockedPercent = 30;
constexpr int kPairs = 48;

using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS, boost::no_property,
                                    boost::property<boost::edge_weight_t, int>>;
using Vertex = boost::graph_traits<Graph>::vertex_descriptor;

struct Pair {
  int sx, sy, ex, ey;
};

// The grid, its Boost graph and tile pairs that lie in one connected
// region, built once per process.
class Fixture {
 public:
  static Fixture& get() {
    static Fixture fixture;
    return fixture;
  }

  bool blocked(int x, int y) const { return m_blocked[x + y * kSide] != 0; }
  const std::vector<Pair>& pairs() const { return m_pairs; }

  // The cheapest cost by Boost's A*; -1 when the goal is not reached.
  int boostCost(const Pair& p) {
    const Vertex start = p.sx + p.sy * kSide;
    const Vertex goal = p.ex + p.ey * kSide;
    try {
      boost::astar_search(m_graph, start, Octile{p.ex, p.ey},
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
    int ex, ey;
    Octile(int x, int y) : ex(x), ey(y) {}
    int operator()(Vertex v) const {
      const int dx = std::abs(static_cast<int>(v % kSide) - ex);
      const int dy = std::abs(static_cast<int>(v / kSide) - ey);
      return 10 * std::max(dx, dy) + 4 * std::min(dx, dy);
    }
  };

  Fixture()
      : m_blocked(kSide * kSide),
        m_graph(kSide * kSide),
        m_predecessor(kSide * kSide),
        m_distance(kSide * kSide) {
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> percent(0, 99);
    for (auto& b : m_blocked) b = percent(random) < kBlockedPercent;
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        if (blocked(x, y)) continue;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx;
            const int ny = y + dy;
            if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= kSide || ny >= kSide ||
                blocked(nx, ny)) {
              continue;
            }
            boost::add_edge(x + y * kSide, nx + ny * kSide, dx == 0 || dy == 0 ? 10 : 14, m_graph);
          }
        }
      }
    }
    choosePairs(random);
  }

  // Pairs of free tiles in the region of the grid's centre.
  void choosePairs(std::mt19937& random) {
    std::vector<char> region(kSide * kSide, 0);
    int centre = kSide / 2 + kSide / 2 * kSide;
    while (m_blocked[centre]) ++centre;
    std::deque<int> queue{centre};
    region[centre] = 1;
    while (!queue.empty()) {
      const int v = queue.front();
      queue.pop_front();
      for (auto [e, end] = boost::out_edges(v, m_graph); e != end; ++e) {
        const int t = static_cast<int>(boost::target(*e, m_graph));
        if (!region[t]) {
          region[t] = 1;
          queue.push_back(t);
        }
      }
    }
    std::uniform_int_distribution<int> tile(0, kSide * kSide - 1);
    while (static_cast<int>(m_pairs.size()) < kPairs) {
      const int a = tile(random);
      const int b = tile(random);
      if (a != b && region[a] && region[b]) {
        m_pairs.push_back({a % kSide, a / kSide, b % kSide, b / kSide});
      }
    }
  }

  std::vector<char> m_blocked;
  Graph m_graph;
  std::vector<Vertex> m_predecessor;
  std::vector<int> m_distance;
  std::vector<Pair> m_pairs;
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

// Runs the finder beside Boost over the pairs in turn and reports the
// finder's summed cost over Boost's for the pairs.
template <class Search>
void runFinder(benchmark::State& state, const char* ratio, Search search) {
  Fixture& fixture = Fixture::get();
  const auto& pairs = fixture.pairs();
  long long ownCost = 0;
  long long boostCost = 0;
  for (const Pair& p : pairs) {
    const int own = pathCost(search(p));
    const int best = fixture.boostCost(p);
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
      [&] { return fixture.boostCost(pairs[next++ % pairs.size()]) > 0; });
  state.SetItemsProcessed(state.iterations());
  state.counters["cost_over_boost"] = static_cast<double>(ownCost) / boostCost;
}

void BM_AStarPathFinder(benchmark::State& state) {
  Fixture& fixture = Fixture::get();
  AStarPathFinder finder;
  finder.initMap(kSide, kSide, [&](int x, int y) { return fixture.blocked(x, y); });
  runFinder(state, "astar_over_boost", [&](const Pair& p) { return aStarPath(finder, p); });
}
BENCHMARK(BM_AStarPathFinder)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_MapTileInfoMgr(benchmark::State& state) {
  Fixture& fixture = Fixture::get();
  MapTileInfoMgr graph;
  graph.setTileMap(kSide, kSide, [&](int x, int y) { return fixture.blocked(x, y); });
  runFinder(state, "tilegraph_over_boost", [&](const Pair& p) { return tileGraphPath(graph, p); });
}
BENCHMARK(BM_MapTileInfoMgr)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
