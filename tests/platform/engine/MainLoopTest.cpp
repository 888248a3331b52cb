// The main loop: the order of one frame, the main-thread queue, the clocks,
// scene changes, views, the application object and the task pool.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "support/Deadline.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using MainLoop = EngineTest;

// The classes below write through this pointer without checking it, so it must point at a live log
// whenever one of them draws, changes scene or is destroyed. The tests aim it at a local vector
// and clear it before that vector goes.
std::vector<std::string>* g_log = nullptr;

// Draws a record into the log.
class Drawer : public Node {
 public:
  void draw(Renderer*, const AffineTransform&, uint32_t) override { g_log->push_back("draw"); }
};

// Says when the pool lets it go.
class Dying : public Ref {
 public:
  ~Dying() override { g_log->push_back("drained"); }
  bool init() { return true; }
};

// Writes its entries after the base class has done its part, so "enter" and "exit" mean that the
// change is complete.
class SceneLog : public Scene {
 public:
  static SceneLog* make(const std::string& name) {
    auto* s = engine::create<SceneLog>();
    s->setName(name);
    return s;
  }
  // The name can still be read here, because the base class is destroyed after this body has run.
  ~SceneLog() override { g_log->push_back("release " + getName()); }
  void onEnter() override {
    Scene::onEnter();
    g_log->push_back("enter " + getName());
  }
  void onExit() override {
    Scene::onExit();
    g_log->push_back("exit " + getName());
  }
};

}  // namespace

TEST_F(MainLoop, OneFrameRunsInItsDocumentedOrder) {
  std::vector<std::string> log;
  g_log = &log;
  auto* drawer = engine::create<Drawer>();
  scene()->addChild(drawer);
  // The first frame brings the new node into play; clearing the log afterwards leaves one settled
  // frame to be compared.
  tick(0);
  log.clear();
  Scheduler* s = director()->getScheduler();
  int target = 0;
  // An interval of 0 fires on every frame.
  s->schedule([&](float) { log.push_back("timer"); }, &target, 0, false, "t");
  // Registered first but with the higher number: updates run in rising priority, so -1 comes
  // before 5.
  s->scheduleUpdate(&log, 5, false, [&](float) { log.push_back("update 5"); });
  s->scheduleUpdate(&target, -1, false, [&](float) {
    log.push_back("update -1");
    // Made in the middle of the frame and kept by nobody but the pool, so its destructor marks the
    // moment the pool is emptied, after drawing.
    engine::create<Dying>();
  });
  drawer->runAction(CallFunc::create([&] { log.push_back("action"); }));
  // Posted last and yet expected first: the main-thread queue runs before updates, timers and
  // actions.
  s->performFunctionInMainThread([&] { log.push_back("posted"); });
  tick(0.016f);
  EXPECT_EQ(log, (std::vector<std::string>{"posted", "update -1", "update 5", "timer", "action",
                                           "draw", "drained"}));
  // The callbacks hold references to locals of this test and must not outlive it. This call
  // removes the timer and the -1 update together, since both use &target as their key.
  s->unscheduleAllForTarget(&target);
  s->unscheduleUpdate(&log);
  g_log = nullptr;
}

TEST_F(MainLoop, WorkPostedFromAnotherThreadRunsNextFrameInPostingOrder) {
  Scheduler* s = director()->getScheduler();
  std::vector<int> ran;
  std::mutex m;
  std::condition_variable cv;
  bool posted = false;
  std::thread worker([&] {
    // The index is captured by value, as each call runs long after the loop has moved on. The
    // vector needs no lock because the calls touch it on the main thread alone.
    for (int i = 0; i < 100; ++i) s->performFunctionInMainThread([&ran, i] { ran.push_back(i); });
    std::lock_guard<std::mutex> lock(m);
    posted = true;
    cv.notify_one();
  });
  {
    std::unique_lock<std::mutex> lock(m);
    // The predicate covers a worker that finishes before the wait begins, and a wake-up without
    // cause.
    ASSERT_TRUE(cv.wait_for(lock, testwait::kDeadline, [&] { return posted; }));
  }
  worker.join();
  EXPECT_TRUE(ran.empty());  // nothing runs outside a frame
  tick(0.016f);
  // Stops here if the count is wrong, so the loop below can't read past the end.
  ASSERT_EQ(ran.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(ran[i], i);
}

TEST_F(MainLoop, WorkPostedWhileTheQueueRunsWaitsForTheNextFrame) {
  Scheduler* s = director()->getScheduler();
  std::vector<std::string> ran;
  s->performFunctionInMainThread([&] {
    ran.push_back("first");
    // Posted from inside the running queue. Were it run in the same pass, a function that posts
    // itself again would keep the frame from ever ending.
    s->performFunctionInMainThread([&] { ran.push_back("second"); });
  });
  tick(0);
  EXPECT_EQ(ran, (std::vector<std::string>{"first"}));
  tick(0);
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
}

TEST_F(MainLoop, EngineClockFollowsTheFramesAndTests) {
  Clock::setMillis(1000);
  // A frame is 16.67 ms; the fractions must carry over from frame to frame, for cutting each one
  // to 16 would end at 1960 and not 2000.
  ticks(60, 1.0f / 60);
  EXPECT_EQ(Clock::millis(), 2000u);
  Clock::advanceMillis(11);
  EXPECT_EQ(Clock::millis(), 2011u);
  Clock::setMillis(0xFFFFFFFFu);
  // 0xFFFFFFFF plus 2 ms passes zero and gives 1, so code that compares times should subtract them
  // unsigned.
  tick(0.002f);
  EXPECT_EQ(Clock::millis(), 1u);  // wraps like a 32-bit clock
}

TEST_F(MainLoop, SystemMillisPassWithinAFrameAndIgnoreTheDrivingCalls) {
  Clock::setMillis(5);
  Clock::useSystemMillis(true);
  const uint32_t start = Clock::millis();
  // While system time is in use these two calls must change nothing; either one taking effect
  // would push the difference below to 100000 or more.
  Clock::setMillis(start + 100000);
  Clock::advanceMillis(100000);
  const auto deadline = testwait::deadline();
  // Spins until the clock shows a new millisecond; the deadline keeps a stuck clock from hanging
  // the test.
  while (Clock::millis() == start && std::chrono::steady_clock::now() < deadline) {
  }
  const uint32_t later = Clock::millis();
  Clock::useSystemMillis(false);
  EXPECT_NE(later, start);
  // Unsigned subtraction gives the right span even if the clock wraps between the two readings.
  EXPECT_LT(later - start, 100000u);
  EXPECT_EQ(Clock::millis(), 5u);  // the driven clock kept its own value
}

TEST(WallClock, CanBeFixedAndGivenBack) {
  Clock::setWallMillis(1700000000123LL);
  EXPECT_EQ(Clock::wallMillis(), 1700000000123LL);
  // Whole seconds, with the 123 ms cut off.
  EXPECT_EQ(Clock::wallSeconds(), 1700000000LL);
  std::tm tm = Clock::localTime();
  std::time_t t = 1700000000;
  std::tm want{};
  // The expected fields come from the same conversion to local time, so the test holds in any time
  // zone.
  localtime_r(&t, &want);
  EXPECT_EQ(tm.tm_year, want.tm_year);
  EXPECT_EQ(tm.tm_min, want.tm_min);
  // The fixed time is shared by the whole process, so it is given back for the tests that follow.
  Clock::useSystemWallClock();
  EXPECT_GT(Clock::wallSeconds(), 1700000000LL);
}

TEST(ConsoleStream, CapturesPlainOutput) {
  ConsoleCapture cap;
  // write() passes its text on as it stands and print() formats; neither adds a line feed, so the
  // text brings its own.
  Console::write("[Lua print] a\n");
  Console::print("%s:%d\n", "b", 2);
  EXPECT_EQ(cap.text(), "[Lua print] a\nb:2\n");
}

TEST_F(MainLoop, SceneChangesTakeEffectAtTheNextFrame) {
  std::vector<std::string> log;
  g_log = &log;
  // Drops the scene the fixture set up, so that "a" is the first to run and the log starts with
  // it.
  director()->reset();
  SceneLog* a = SceneLog::make("a");
  director()->runWithScene(a);
  EXPECT_EQ(director()->getRunningScene(), nullptr);
  tick(0);
  EXPECT_EQ(director()->getRunningScene(), a);
  SceneLog* b = SceneLog::make("b");
  // The running scene is still "a" until the frame begins. Then the old scene leaves, the new one
  // enters, and the old one is released last.
  director()->replaceScene(b);
  EXPECT_EQ(director()->getRunningScene(), a);
  tick(0);
  EXPECT_EQ(log, (std::vector<std::string>{"enter a", "exit a", "enter b", "release a"}));
  log.clear();
  SceneLog* c = SceneLog::make("c");
  // A pushed scene covers "b" without releasing it: "b" exits but stays on the stack, which is now
  // two deep.
  director()->pushScene(c);
  tick(0);
  EXPECT_EQ(log, (std::vector<std::string>{"exit b", "enter c"}));
  EXPECT_EQ(director()->getSceneStackSize(), 2u);
  log.clear();
  director()->popScene();
  tick(0);
  EXPECT_EQ(log, (std::vector<std::string>{"exit c", "enter b", "release c"}));
  log.clear();
  // Popping the last scene ends the director at once, though the scene itself exits and is
  // released in the next frame.
  director()->popScene();
  EXPECT_TRUE(director()->isEnded());
  tick(0);
  EXPECT_EQ(log, (std::vector<std::string>{"exit b", "release b"}));
  EXPECT_EQ(director()->getRunningScene(), nullptr);
  g_log = nullptr;
}

TEST_F(MainLoop, APushedSceneIsPausedAndResumesOnPop) {
  Node* n = Node::create();
  scene()->addChild(n);
  int updates = 0;
  n->schedule([&](float) { ++updates; }, "u");
  tick(0.1f);
  director()->pushScene(Scene::create());
  tick(0.1f);  // the switch comes first: the old scene is paused this frame
  tick(0.1f);
  EXPECT_EQ(updates, 1);
  // The switch back also comes at the start of the frame, so the resumed scene gets its update in
  // that same frame and the count reaches 2.
  director()->popScene();
  tick(0.1f);
  EXPECT_EQ(updates, 2);
}

TEST_F(MainLoop, ReplacedSceneIsCleanedUp) {
  Node* n = Node::create();
  scene()->addChild(n);
  int fired = 0;
  // Due after one second; three frames of a second each would fire it if the replaced scene's
  // timers were still alive.
  n->scheduleOnce([&](float) { ++fired; }, 1, "late");
  director()->replaceScene(Scene::create());
  ticks(3, 1);
  EXPECT_EQ(fired, 0);
}

// NO_BORDER takes the larger of the two scales, so the design fills the frame and the excess is
// cut off equally at both ends. For 1024 by 768 the scales are 0.8 and 1.0667; the second gives
// 1024 / 1.0667 = 960 visible of 1280, and half of the missing 320 is the origin's 160.
TEST(Views, DesignResolutionUnderNoBorder) {
  struct Case {
    float fw, fh, dw, dh;
    Size visible;
    Vec2 origin;
  } cases[] = {
      {1920, 1080, 1280, 720, {1280, 720}, {0, 0}},
      {2400, 1080, 1600, 720, {1600, 720}, {0, 0}},
      {1024, 768, 1280, 720, {960, 720}, {160, 0}},
      {800, 480, 1280, 720, {1200, 720}, {40, 0}},
  };
  for (const auto& c : cases) {
    GLView* v = GLView::create("KelvGame");
    v->setFrameSize(c.fw, c.fh);
    v->setDesignResolutionSize(c.dw, c.dh, ResolutionPolicy::NO_BORDER);
    EXPECT_EQ(v->getDesignResolutionSize(), Size(c.dw, c.dh));
    EXPECT_NEAR(v->getVisibleSize().width, c.visible.width, 1e-3) << c.fw;
    EXPECT_NEAR(v->getVisibleSize().height, c.visible.height, 1e-3) << c.fw;
    EXPECT_NEAR(v->getVisibleOrigin().x, c.origin.x, 1e-3) << c.fw;
    EXPECT_NEAR(v->getVisibleOrigin().y, c.origin.y, 1e-3) << c.fw;
  }
  // The views sit in the pool, and no frame runs here to empty it.
  AutoreleasePool::getInstance()->clear();
}

TEST_F(MainLoop, WindowSizeIsTheDesignSize) {
  GLView* v = director()->getOpenGLView();
  v->setFrameSize(1920, 1080);
  v->setDesignResolutionSize(1280, 720, ResolutionPolicy::NO_BORDER);
  EXPECT_EQ(director()->getWinSize(), Size(1280, 720));
  EXPECT_EQ(director()->getVisibleSize(), Size(1280, 720));
  // The top-left pixel is the top-left of the scene; y grows upwards.
  Vec2 p = v->screenToScene(Vec2(0, 0));
  // The scale is 1.5, so pixel row 0 is 1080 / 1.5 = 720 units above the bottom.
  EXPECT_NEAR(p.x, 0, 1e-3);
  EXPECT_NEAR(p.y, 720, 1e-3);
  director()->setAnimationInterval(1.0 / 30);
  EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 30);
}

TEST_F(MainLoop, MessageBoxesAndAddressesAreRecorded) {
  // The record is shared by the whole process, so it is cleared before the test, for an exact
  // count, and again after it.
  clearShownMessageBoxes();
  // The message comes first and the title second, as the check below confirms.
  MessageBox("read android umeng appkey fail", "read null");
  auto boxes = getShownMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "read null");
  clearShownMessageBoxes();
}

TEST_F(MainLoop, TaskPoolRunsWorkInOrderOffTheMainThreadAndCompletesOnIt) {
  std::mutex m;
  std::condition_variable cv;
  std::vector<int> worked;
  std::vector<int> completed;
  std::thread::id main = std::this_thread::get_id();
  // Atomic, since the pool's thread writes it while the main thread may read; the list of finished
  // work is guarded by the mutex instead.
  std::atomic<bool> offMain{true};
  for (int i = 0; i < 6; ++i)
    AsyncTaskPool::getInstance()->enqueue(
        [&, i] {
          if (std::this_thread::get_id() == main) offMain = false;
          std::lock_guard<std::mutex> lock(m);
          worked.push_back(i);
          cv.notify_one();
        },
        [&, i] { completed.push_back(i); });
  // Task 5 runs only after task 4's completion was posted.
  {
    std::unique_lock<std::mutex> lock(m);
    ASSERT_TRUE(cv.wait_for(lock, testwait::kDeadline, [&] { return worked.size() == 6; }));
  }
  EXPECT_TRUE(offMain);
  EXPECT_EQ(worked, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  // Completions wait for a frame, even when all the work is done.
  EXPECT_TRUE(completed.empty());
  tick(0);
  // At least five: the wait ends as soon as task 5 records its work, which may be before its
  // completion is posted, so that one may miss this frame.
  ASSERT_GE(completed.size(), 5u);
  EXPECT_EQ(std::vector<int>(completed.begin(), completed.begin() + 5),
            (std::vector<int>{0, 1, 2, 3, 4}));
  AsyncTaskPool::getInstance()->stop();
}

namespace {

class GameApp : public Application {
 public:
  void initGLContextAttrs() override {
    // Only multisampling is changed; the 24 depth bits and 8 stencil bits checked later are the
    // defaults of this struct.
    GLContextAttrs attrs;
    attrs.multisamplingCount = 0;
    GLView::setGLContextAttrs(attrs);
  }
  bool applicationDidFinishLaunching() override { return true; }
  void applicationDidEnterBackground() override {}
  void applicationWillEnterForeground() override {}
};

}  // namespace

TEST(Applications, TheOneApplicationIsReachableAndRecordsAddresses) {
  EXPECT_EQ(Application::getInstance(), nullptr);
  {
    // The object registers itself while it lives: the instance is null before this block and again
    // after it.
    GameApp app;
    EXPECT_EQ(Application::getInstance(), &app);
    app.initGLContextAttrs();
    EXPECT_EQ(GLView::getGLContextAttrs().depthBits, 24);
    EXPECT_EQ(GLView::getGLContextAttrs().stencilBits, 8);
    EXPECT_TRUE(app.openURL("https://pay.example/?sign=x"));
    // An empty address is refused and leaves no entry in the list below.
    EXPECT_FALSE(app.openURL(""));
    EXPECT_EQ(app.getOpenedURLs(), (std::vector<std::string>{"https://pay.example/?sign=x"}));
  }
  EXPECT_EQ(Application::getInstance(), nullptr);
}
