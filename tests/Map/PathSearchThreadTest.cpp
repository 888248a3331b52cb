// The path-search thread with real graphs, stored requests and the real
// thread: answers in a later pass, adoption of a graph registered after the
// map change, removal of the current map, closing a waiting thread, a
// request stored while the thread searches (held in the graph's seam), and
// many requests in a row, none lost to a missed wake-up.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "Map/MapTileInfoMgr.h"
#include "Map/MapTileSearchPathMgr.h"
#include "Map/TerrainPathFinders.h"
#include "support/Deadline.h"

namespace {

bool waitFor(const std::function<bool()>& done) {
  const auto deadline = testwait::deadline();
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::yield();
  }
  return true;
}

bool openGrid(int, int) { return false; }

// A search request as the map manager stores one.
void requestSearch(MapTileInfoMgr& graph, int bx, int by, int ex, int ey) {
  graph.clearThreadSearchTilePath();
  graph.setSearchBlockTile(std::vector<TileInfo>{});
  graph.setSearchTileInfo(bx, by, ex, ey);
}

bool answered(MapTileInfoMgr& graph, int bx, int by, int ex, int ey) {
  return graph.isSearch(bx, by, ex, ey) && graph.isInThreadSearchEnd();
}

class PathSearchThreadTest : public ::testing::Test {
 protected:
  void SetUp() override { m_manager = MapTileSearchPathMgr::getInstance(); }
  void TearDown() override {
    destroyTerrainPathFinders(m_a);
    destroyTerrainPathFinders(m_b);
    MapTileSearchPathMgr::destroyInstance();
  }

  MapTileSearchPathMgr* m_manager = nullptr;
  TerrainPathFinders m_a;
  TerrainPathFinders m_b;
};

TEST_F(PathSearchThreadTest, AnswersInALaterPass) {
  m_a = buildTerrainPathFinders("t01", 8, 6, [](int x, int y) { return x == 4 && y < 5; });
  EXPECT_EQ(m_manager->getMapTileInfo("t01"), m_a.tileGraph);
  m_manager->setCurrentMap("t01");
  requestSearch(*m_a.tileGraph, 0, 0, 7, 0);
  ASSERT_TRUE(waitFor([&] { return answered(*m_a.tileGraph, 0, 0, 7, 0); }));
  const SearchPathInfo answer = m_a.tileGraph->getThreadSearchTilePath();
  EXPECT_EQ(answer.iResult, 1);
  EXPECT_EQ(answer.listPath, m_a.tileGraph->AStarSearch({}, 0, 0, 7, 0));

  m_a.tileGraph->clearThreadCompareTilePath();
  m_a.tileGraph->setCompareTileInfo(0, 0, 7, 0, 1, 0, 5, 6, 7);
  ASSERT_TRUE(waitFor([&] { return m_a.tileGraph->isInThreadCompareEnd(); }));
  EXPECT_EQ(m_a.tileGraph->getThreadCompareTilePath().iResult, 2);
}

TEST_F(PathSearchThreadTest, GraphRegisteredAfterTheMapChangeIsAdopted) {
  m_manager->setCurrentMap("late");
  EXPECT_EQ(m_manager->getMapTileInfo("late"), nullptr);
  m_a = buildTerrainPathFinders("late", 5, 5, openGrid);
  requestSearch(*m_a.tileGraph, 0, 0, 4, 4);
  ASSERT_TRUE(waitFor([&] { return answered(*m_a.tileGraph, 0, 0, 4, 4); }));
  EXPECT_EQ(m_a.tileGraph->getThreadSearchTilePath().iResult, 1);
}

// Requests of a graph that is not current stay pending; another map's
// answer shows that the thread made its passes meanwhile.
TEST_F(PathSearchThreadTest, RemovedCurrentMapIsNoLongerAnswered) {
  m_a = buildTerrainPathFinders("t01", 5, 5, openGrid);
  m_b = buildTerrainPathFinders("t02", 5, 5, openGrid);
  m_manager->setCurrentMap("t01");
  requestSearch(*m_a.tileGraph, 0, 0, 4, 0);
  ASSERT_TRUE(waitFor([&] { return answered(*m_a.tileGraph, 0, 0, 4, 0); }));

  m_manager->removeMapTileInfo("t01");
  EXPECT_EQ(m_manager->getMapTileInfo("t01"), nullptr);
  requestSearch(*m_a.tileGraph, 0, 0, 4, 4);
  requestSearch(*m_b.tileGraph, 0, 0, 0, 4);
  m_manager->setCurrentMap("t02");
  ASSERT_TRUE(waitFor([&] { return answered(*m_b.tileGraph, 0, 0, 0, 4); }));
  requestSearch(*m_b.tileGraph, 0, 0, 4, 4);
  ASSERT_TRUE(waitFor([&] { return answered(*m_b.tileGraph, 0, 0, 4, 4); }));
  EXPECT_FALSE(m_a.tileGraph->isInThreadSearchEnd());

  m_manager->removeCurrentMap();
  requestSearch(*m_b.tileGraph, 1, 1, 3, 3);
  m_manager->setCurrentMap("t02");
  ASSERT_TRUE(waitFor([&] { return answered(*m_b.tileGraph, 1, 1, 3, 3); }));
}

TEST_F(PathSearchThreadTest, CloseWakesTheWaitingThreadAndOpenStartsAgain) {
  m_a = buildTerrainPathFinders("t01", 4, 4, openGrid);
  m_manager->setCurrentMap("t01");
  requestSearch(*m_a.tileGraph, 0, 0, 3, 3);
  ASSERT_TRUE(waitFor([&] { return answered(*m_a.tileGraph, 0, 0, 3, 3); }));
  m_a.tileGraph->clearThreadSearchTilePath();  // empty slots: the thread goes to wait
  EXPECT_TRUE(m_manager->IsRunThread());
  m_manager->closeSearchThread();
  EXPECT_FALSE(m_manager->IsRunThread());

  m_manager->openSearchThread();
  EXPECT_TRUE(m_manager->IsRunThread());
  requestSearch(*m_a.tileGraph, 3, 3, 0, 0);
  ASSERT_TRUE(waitFor([&] { return answered(*m_a.tileGraph, 3, 3, 0, 0); }));

  m_manager->SetRunThread(false);
  m_manager->closeSearchThread();
  EXPECT_FALSE(m_manager->IsRunThread());
}

// A graph whose thread-side search can be held between taking its copy of
// the slot and writing the answer back.
class HeldGraph : public MapTileInfoMgr {
 public:
  void holdNext() {
    std::lock_guard lock(m_mutex);
    m_hold = true;
  }
  bool waitHeld() {
    std::unique_lock lock(m_mutex);
    return m_cv.wait_for(lock, testwait::kDeadline, [&] { return m_held; });
  }
  void release() {
    std::lock_guard lock(m_mutex);
    m_hold = false;
    m_cv.notify_all();
  }

 protected:
  void onThreadSearchCopied() override {
    std::unique_lock lock(m_mutex);
    if (!m_hold) return;
    m_held = true;
    m_cv.notify_all();
    m_cv.wait(lock, [&] { return !m_hold; });
  }

 private:
  std::mutex m_mutex;
  std::condition_variable m_cv;
  bool m_hold = false;
  bool m_held = false;
};

// The thread writes its whole copy back, so a request stored during the
// search is overwritten by the older one with its answer; the requester
// sees the slot is not its own and asks again.
TEST_F(PathSearchThreadTest, RequestStoredMidSearchIsAskedAgainAndAnswered) {
  HeldGraph graph;
  graph.setMapID("held");
  graph.setTileMap(6, 6);
  graph.holdNext();
  m_manager->addMapTileInfo(&graph);
  m_manager->setCurrentMap("held");
  requestSearch(graph, 0, 0, 5, 0);
  ASSERT_TRUE(graph.waitHeld());
  requestSearch(graph, 0, 0, 0, 5);
  graph.release();

  ASSERT_TRUE(waitFor([&] { return graph.isInThreadSearchEnd(); }));
  EXPECT_FALSE(graph.isSearch(0, 0, 0, 5)) << "the newer request was overwritten";
  ASSERT_TRUE(graph.isSearch(0, 0, 5, 0));
  EXPECT_EQ(graph.getThreadSearchTilePath().listPath.back().iX, 5);

  requestSearch(graph, 0, 0, 0, 5);
  ASSERT_TRUE(waitFor([&] { return answered(graph, 0, 0, 0, 5); }));
  const SearchPathInfo answer = graph.getThreadSearchTilePath();
  EXPECT_EQ(answer.iResult, 1);
  EXPECT_EQ(answer.listPath, graph.AStarSearch({}, 0, 0, 0, 5));
  m_manager->removeMapTileInfo("held");
}

// Each request is collected and its slot emptied before the next, as the
// map manager does, so the thread goes back to waiting every time: a lost
// wake-up would leave a request unanswered.
TEST_F(PathSearchThreadTest, ManyRequestsNoneLost) {
  m_a = buildTerrainPathFinders("t01", 16, 16, [](int x, int y) { return x == 8 && y != 15; });
  m_manager->setCurrentMap("t01");
  MapTileInfoMgr& graph = *m_a.tileGraph;
  for (int i = 0; i < 120; ++i) {
    const int ex = 9 + i % 7;
    const int ey = i % 13;
    if (i % 2 == 0) {
      requestSearch(graph, 1, 1, ex, ey);
      ASSERT_TRUE(waitFor([&] { return answered(graph, 1, 1, ex, ey); })) << "request " << i;
      const SearchPathInfo answer = graph.getThreadSearchTilePath();
      EXPECT_EQ(answer.listPath, graph.AStarSearch({}, 1, 1, ex, ey)) << "request " << i;
      graph.clearThreadSearchTilePath();
    } else {
      graph.clearCompareBlockTile();
      graph.clearThreadCompareTilePath();
      graph.setCompareTileInfo(1, 1, ex, ey, 2, 2, i, i + 1, i + 2);
      ASSERT_TRUE(waitFor([&] { return graph.isInThreadCompareEnd(); })) << "request " << i;
      const ComparePathInfo answer = graph.getThreadCompareTilePath();
      EXPECT_EQ(answer.ulBeginID, static_cast<unsigned long>(i));
      EXPECT_EQ(answer.iResult, 2) << "request " << i;
      graph.clearThreadCompareTilePath();
    }
  }
}

// At exit the zones outlive the manager: tearing their finders down must
// not create the manager (and its thread) again.
TEST_F(PathSearchThreadTest, FindersDestroyedAfterTheManagerDoNotStartIt) {
  m_a = buildTerrainPathFinders("t01", 4, 4, openGrid);
  MapTileSearchPathMgr::destroyInstance();
  EXPECT_EQ(MapTileSearchPathMgr::peekInstance(), nullptr);
  m_a.tileGraph->clearThreadSearchTilePath();
  m_a.tileGraph->setSearchTileInfo(0, 0, 1, 1);  // no thread to wake
  destroyTerrainPathFinders(m_a);
  EXPECT_EQ(m_a.tileGraph, nullptr);
  EXPECT_EQ(MapTileSearchPathMgr::peekInstance(), nullptr);
}

}  // namespace
