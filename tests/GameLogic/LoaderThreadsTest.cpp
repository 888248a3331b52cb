// The loader threads of the animation cache with test jobs that wait on
// gates the test opens: how many run at once, which queue goes first, that
// no wake-up is lost, paint stages on the main thread in posting order, and
// the end for good. Every wait is on a condition with a generous deadline.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "GameLogic/ZrAnimationCache.h"
#include "Texture/CDownloader.h"
#include "Texture/CZipMemory.h"
#include "Texture/DownloadSettings.h"
#include "platform/android/Log.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/director/Director.h"
#include "support/TempFolder.h"
#include "testserver/HttpServer.h"

namespace {

// Bounds each wait on the board, on a gate and for the server's first request. A passing test does
// not come near it. It is there so that a job that fails to start or finish ends the test instead
// of hanging it.
constexpr auto kDeadline = std::chrono::seconds(30);

// What the jobs tell the test: which started, which finished, which
// painted, on which thread.
class Board {
 public:
  // The list is one of the board's own vectors, passed by reference and changed only under the
  // lock. Each note wakes the waiters, so that waitFor evaluates its predicate again.
  void note(std::vector<std::string>& list, const std::string& name) {
    std::lock_guard<std::mutex> lock(m_mutex);
    list.push_back(name);
    m_cv.notify_all();
  }
  // The predicate runs with m_mutex held, so it must read the vectors directly. Calling started()
  // or hasStarted() inside it would lock the same non-recursive mutex twice. The result is false
  // if the predicate still fails at the deadline.
  template <class Pred>
  bool waitFor(Pred pred) {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_cv.wait_for(lock, kDeadline, pred);
  }
  // Returns a copy, so the caller can search it while jobs go on adding names.
  std::vector<std::string> started() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_started;
  }
  bool hasStarted(const std::string& name) {
    auto list = started();
    return std::find(list.begin(), list.end(), name) != list.end();
  }

  std::mutex m_mutex;
  std::condition_variable m_cv;
  std::vector<std::string> m_started;
  std::vector<std::string> m_finished;
  std::vector<std::string> m_painted;
  // Filled together with m_painted, one entry for each paint.
  std::vector<std::thread::id> m_paintThreads;
};

// A latch that opens once and stays open: a pass() that comes after open() returns at once, so it
// does not matter which thread gets there first.
class Gate {
 public:
  void open() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_open = true;
    m_cv.notify_all();
  }
  void pass() {
    std::unique_lock<std::mutex> lock(m_mutex);
    // The result of the wait is ignored: a job whose gate stays closed goes on after the deadline,
    // so a join on its thread can still end.
    m_cv.wait_for(lock, kDeadline, [&] { return m_open; });
  }

 private:
  std::mutex m_mutex;
  std::condition_variable m_cv;
  bool m_open = false;
};

// A job whose work and download stages wait at its gate.
class GatedJob : public CThreadInstance {
 public:
  GatedJob(Board& board, std::string name) : m_board(board), m_name(std::move(name)) {}
  bool doThreadWork() override { return run(); }
  bool doThreadDownLoad() override { return run(); }
  // Does not wait at the gate, because it runs on the thread that would have to open it. Both
  // lists grow under one lock, which keeps their entries paired.
  bool doThreadPaint() override {
    std::lock_guard<std::mutex> lock(m_board.m_mutex);
    m_board.m_painted.push_back(m_name);
    m_board.m_paintThreads.push_back(std::this_thread::get_id());
    return true;
  }
  Gate gate;

 private:
  // The start is noted before the gate and the finish after it, so a name that is in m_started but
  // not in m_finished is a job still occupying its thread.
  bool run() {
    m_board.note(m_board.m_started, m_name);
    gate.pass();
    m_board.note(m_board.m_finished, m_name);
    return true;
  }
  Board& m_board;
  std::string m_name;
};

class LoaderThreads : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::getInstance()->reset();
    m_cache = new ZrAnimationCache;
    ASSERT_TRUE(m_cache->init());
  }
  void TearDown() override {
    // The gates open before the end, because SetThreadEnd waits for running jobs and a closed gate
    // would hold it until the deadline. Tests that have already ended the threads call
    // SetThreadEnd a second time here.
    for (auto& [name, job] : m_jobs) job->gate.open();
    m_cache->SetThreadEnd();
    m_cache->release();
    engine::Director::getInstance()->reset();
  }

  // Makes the job on first use and gives back the same one afterwards, so job("b").gate is the
  // gate of the job that decode("b") queued. The unique_ptr keeps its address fixed while the
  // cache holds the bare pointer.
  GatedJob& job(const std::string& name) {
    auto& slot = m_jobs[name];
    if (!slot) slot = std::make_unique<GatedJob>(m_board, name);
    return *slot;
  }
  bool waitStarted(size_t count) {
    return m_board.waitFor([&] { return m_board.m_started.size() >= count; });
  }
  bool waitStarted(const std::string& name) {
    return m_board.waitFor([&] {
      return std::find(m_board.m_started.begin(), m_board.m_started.end(), name) !=
             m_board.m_started.end();
    });
  }
  void decode(const std::string& name) { m_cache->addThreadInstance(name, &job(name)); }
  void download(const std::string& name, bool first) {
    m_cache->addThreadDownLoadZPK(name, &job(name), first);
  }

  // Declared before m_jobs and so destroyed after it, since the jobs keep a reference to the
  // board.
  Board m_board;
  std::map<std::string, std::unique_ptr<GatedJob>> m_jobs;  // outlive the cache's threads
  ZrAnimationCache* m_cache = nullptr;
};

TEST_F(LoaderThreads, TwoDecodeJobsRunAtOnceAndAThirdWhenOneEnds) {
  decode("a");
  decode("b");
  decode("c");
  ASSERT_TRUE(waitStarted(2));
  auto started = m_board.started();
  // Compared as a set, because the two threads may note their starts in either order.
  EXPECT_EQ(std::set<std::string>(started.begin(), started.end()),
            (std::set<std::string>{"a", "b"}))
      << "first in, first out";
  // The gates of "a" and "b" are still closed, so only a third decode thread could have started
  // "c".
  EXPECT_FALSE(m_board.hasStarted("c")) << "both decode threads are busy";
  job("b").gate.open();
  ASSERT_TRUE(waitStarted("c"));
}

TEST_F(LoaderThreads, AJobAddedWhileBothDecodeThreadsAreBusyRunsWithoutAnotherWakeUp) {
  decode("a");
  decode("b");
  ASSERT_TRUE(waitStarted(2));
  decode("late");  // its signal finds no thread waiting
  job("a").gate.open();
  ASSERT_TRUE(waitStarted("late")) << "the freed thread looks at the queue before it sleeps";
}

TEST_F(LoaderThreads, NoJobOfTheSecondDownloadQueueStartsWhileTheFirstHoldsOne) {
  for (int i = 0; i < ZrAnimationCache::kDownloadThreads; ++i)
    download("busy" + std::to_string(i), true);
  // Every download thread must be occupied before the next two jobs are queued, or an idle one
  // would take "chunk" at once.
  ASSERT_TRUE(waitStarted(size_t(ZrAnimationCache::kDownloadThreads)));
  // Queued ahead of "package", so arrival order alone would start it first.
  download("chunk", false);
  download("package", true);
  // Frees exactly one thread. It takes "package" and is held again at that job's gate, which
  // leaves none for "chunk".
  job("busy0").gate.open();
  ASSERT_TRUE(waitStarted("package"));
  EXPECT_FALSE(m_board.hasStarted("chunk")) << "the other three threads are still busy";
  job("package").gate.open();
  ASSERT_TRUE(waitStarted("chunk"));
}

TEST_F(LoaderThreads, PaintStagesRunOnTheMainThreadInALaterTickInPostingOrder) {
  // A work stage posts three paint stages from its decode thread.
  struct Poster : CThreadInstance {
    ZrAnimationCache* cache;
    std::vector<CThreadInstance*> paints;
    // Opened after the last post, so once the test has passed it all three paints are queued.
    Gate done;
    bool doThreadWork() override {
      for (CThreadInstance* paint : paints) cache->addThreadPaintInstance(paint);
      done.open();
      return true;
    }
  } poster;
  poster.cache = m_cache;
  poster.paints = {&job("p1"), &job("p2"), &job("p3")};
  m_cache->addThreadInstance("poster", &poster);
  poster.done.pass();
  // Read without the lock: paints run inside a tick on this same thread, and none has happened
  // since the posts.
  EXPECT_TRUE(m_board.m_painted.empty());
  engine::Director::getInstance()->tick(0);
  std::lock_guard<std::mutex> lock(m_board.m_mutex);
  EXPECT_EQ(m_board.m_painted, (std::vector<std::string>{"p1", "p2", "p3"}));
  for (std::thread::id id : m_board.m_paintThreads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(LoaderThreads, AfterTheEndAddedJobsNeverRunAndPostedPaintsStillDo) {
  // Posted before the end and not ticked until after it, so this paint has to outlast the threads.
  m_cache->addThreadPaintInstance(&job("paint"));
  decode("running");
  ASSERT_TRUE(waitStarted("running"));
  // Whenever the gate opens, the end returns only after the job finished.
  std::thread opener([&] { job("running").gate.open(); });
  EXPECT_TRUE(m_cache->SetThreadEnd());
  // Joined before the next decode(), because both threads go through job() and m_jobs has no lock.
  opener.join();
  EXPECT_EQ(m_board.m_finished, (std::vector<std::string>{"running"}));
  decode("after");
  download("afterDownload", true);
  EXPECT_TRUE(m_cache->init()) << "the threads do not start again";
  engine::Director::getInstance()->tick(0);
  EXPECT_EQ(m_board.m_painted, (std::vector<std::string>{"paint"}));
  EXPECT_FALSE(m_board.hasStarted("after"));
  EXPECT_FALSE(m_board.hasStarted("afterDownload"));
}

// A download stage that fetches one address into one file.
class DownloadJob : public CThreadInstance {
 public:
  DownloadJob(Board& board, std::string url, std::string path)
      : m_board(board), m_url(std::move(url)), m_path(std::move(path)) {}
  bool doThreadDownLoad() override {
    m_board.note(m_board.m_started, "download");
    downloaded = CDownloader().DownFile(m_url.c_str(), m_path.c_str(), 1u << 20);
    // Noted on failure too, so m_finished tells that the stage returned and downloaded tells how.
    m_board.note(m_board.m_finished, "download");
    return downloaded;
  }
  // Starts as true, so a false seen by the test must have been stored by the download stage. It is
  // atomic because the two sides run on different threads.
  std::atomic<bool> downloaded{true};

 private:
  Board& m_board;
  std::string m_url;
  std::string m_path;
};

// A server that sends one byte every 20 ms would hold the transfer for a
// minute, and with it the end's join; the end aborts it instead.
TEST_F(LoaderThreads, TheEndAbortsADownloadUnderWay) {
  TempFolder site("site");
  TempFolder home("home");
  // 3000 bytes at 20 ms each make 60 seconds, twice the deadline.
  site.write("slow", std::string(3000, 's'));
  testserver::HttpServer http;
  ASSERT_TRUE(http.start(site.path()));
  http.reply("/slow", {200, "", testserver::HttpBody::Trickle});
  DownloadJob slow(m_board, http.url("/slow"), home.file("slow"));
  // This job lives on the test's stack and not in m_jobs, so the end below must have joined the
  // threads before it goes out of scope.
  m_cache->addThreadDownLoadZPK("slow", &slow, true);
  const auto deadline = std::chrono::steady_clock::now() + kDeadline;
  // Waits until the server has seen the request, so that the end meets a running transfer and not
  // a job still in the queue.
  while (http.requests().empty() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::yield();
  ASSERT_EQ(http.requests().size(), 1u);

  android::LogCapture log;
  EXPECT_TRUE(m_cache->SetThreadEnd());
  EXPECT_EQ(m_board.m_finished, (std::vector<std::string>{"download"}));
  EXPECT_FALSE(slow.downloaded);
  EXPECT_TRUE(log.contains("failed to get code[42]"));
  EXPECT_FALSE(std::filesystem::exists(home.file("slow")));
  EXPECT_FALSE(std::filesystem::exists(home.file("slow.tmp")));
}

TEST_F(LoaderThreads, ANullJobIsRefusedAndTheThreadsGoOn) {
  android::LogCapture log;
  m_cache->addThreadInstance("none", nullptr);
  m_cache->addThreadDownLoadZPK("none", nullptr, true);
  m_cache->addThreadPaintInstance(nullptr);
  // One line for each of the three ways to add a job.
  EXPECT_EQ(log.count("no job"), 3u);
  decode("real");
  ASSERT_TRUE(waitStarted("real"));
}

TEST(LoaderQueues, TheFirstDownloadQueueIsServedFirst) {
  ZrAnimationCache cache;  // no threads: the queues alone
  CThreadInstance chunk;
  CThreadInstance package;
  cache.addThreadDownLoadZPK("chunk", &chunk, false);
  cache.addThreadDownLoadZPK("package", &package, true);
  EXPECT_EQ(cache.getDownLoadThread(), &package);
  // Each call takes one job off: "chunk" was added first but comes second, and null follows once
  // both queues are empty.
  EXPECT_EQ(cache.getDownLoadThread(), &chunk);
  EXPECT_EQ(cache.getDownLoadThread(), nullptr);
}

// The cache runs the zip pool's idle release every frame.
TEST_F(LoaderThreads, FramesReleaseIdleZipBuffers) {
  CZipMemory* pool = CZipMemory::sharedInstance();
  {
    // Holding all four at once forces four separate buffers. They go back to the pool when the
    // block ends.
    std::vector<ZipMemoryPtr> lent;
    for (uint32_t size : {3000u, 2000u, 1000u, 500u}) lent.push_back(pool->getMemory(size));
  }
  size_t free = pool->getFreeSizes().size();
  // The pool is shared by the whole process and may already hold free buffers, so the checks
  // compare with this count and not with four.
  ASSERT_GE(free, 4u);
  engine::Director::getInstance()->tick(2.0f);
  EXPECT_EQ(pool->getFreeSizes().size(), free);
  // After 2.0 seconds of ticks nothing has gone. The next 0.01 brings the sum to 2.01, and a
  // single buffer is released, not all the idle ones together.
  engine::Director::getInstance()->tick(0.01f);
  EXPECT_EQ(pool->getFreeSizes().size(), free - 1);
}

}  // namespace
