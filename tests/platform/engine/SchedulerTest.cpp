// The scheduler: priorities, intervals across uneven frames, rescheduling,
// once-only callbacks, changes during a tick and pausing with the target.
#include <gtest/gtest.h>

#include "support/EngineFixture.h"

using namespace engine;

namespace {

using Schedules = EngineTest;

// The director's own scheduler, the one that tick() drives.
Scheduler* sched() { return Director::getInstance()->getScheduler(); }

}  // namespace

TEST_F(Schedules, UpdatesRunByPriorityAndEqualPrioritiesInSchedulingOrder) {
  std::vector<std::string> order;
  // The integers are never read; their addresses serve as four distinct targets.
  int pump = 0, world = 0, early = 0, late = 0;
  sched()->scheduleUpdate(&pump, 0, false, [&](float) { order.push_back("pump"); });
  sched()->scheduleUpdate(&late, 10, false, [&](float) { order.push_back("late"); });
  sched()->scheduleUpdate(&world, 0, false, [&](float) { order.push_back("world"); });
  sched()->scheduleUpdate(&early, -5, false, [&](float) { order.push_back("early"); });
  tick(0.016f);
  EXPECT_EQ(order, (std::vector<std::string>{"early", "pump", "world", "late"}));
  // Scheduling again at another priority moves the entry; no second one.
  order.clear();
  // From priority 0 to 20, pump moves behind late, which has 10.
  sched()->scheduleUpdate(&pump, 20, false, [&](float) { order.push_back("pump"); });
  tick(0.016f);
  EXPECT_EQ(order, (std::vector<std::string>{"early", "world", "late", "pump"}));
}

TEST_F(Schedules, UpdateGetsTheFramesDt) {
  float got = 0;
  Node* n = Node::create();
  struct Updater : Node {
    float* out;
    void update(float dt) override { *out = dt; }
  };
  auto* u = new Updater;
  // Must be set before the first tick, since update writes through it.
  u->out = &got;
  // Hands the reference from new to the pool; the parent's keeps the node alive after the frame.
  u->autorelease();
  scene()->addChild(n);
  n->addChild(u);
  u->scheduleUpdate();
  tick(0.25f);
  EXPECT_FLOAT_EQ(got, 0.25f);
}

// Cumulative times 0.03, 0.08, 0.33, 0.34, 0.50 with an interval of 0.1.
TEST_F(Schedules, IntervalCallbacksFireOncePerWholeIntervalAcrossUnevenFrames) {
  int fired = 0;
  Node* n = Node::create();
  scene()->addChild(n);
  n->schedule([&](float) { ++fired; }, 0.1f, "poll");
  // One long frame makes up for all the intervals it covers: the step to 0.33 passes 0.1, 0.2 and
  // 0.3 and fires three times. The step to 0.34 passes none, and the one to 0.50 passes 0.4 and
  // lands on 0.5.
  struct Frame {
    float dt;
    int total;
  } frames[] = {{0.03f, 0}, {0.05f, 0}, {0.25f, 3}, {0.01f, 3}, {0.16f, 5}};
  for (const auto& f : frames) {
    tick(f.dt);
    EXPECT_EQ(fired, f.total) << f.dt;
  }
}

TEST_F(Schedules, AOneSecondTimerAtSixtyFramesFiresOnTheSixtiethFrame) {
  int fired = 0;
  Node* n = Node::create();
  scene()->addChild(n);
  n->schedule([&](float) { ++fired; }, 1.0f, "count");
  // Fifty-nine frames reach about 0.983 seconds.
  ticks(59, 1.0f / 60);
  EXPECT_EQ(fired, 0);
  // The sum of sixty rounded floats need not be exactly 1, yet the timer has to fire on this frame
  // and not on the next.
  tick(1.0f / 60);
  EXPECT_EQ(fired, 1);
  ticks(600, 1.0f / 60);
  EXPECT_EQ(fired, 11);
}

TEST_F(Schedules, ReschedulingRestartsTheTimerWithoutASecondEntry) {
  int fired = 0;
  Node* n = Node::create();
  scene()->addChild(n);
  auto cb = [&](float) { ++fired; };
  n->schedule(cb, 1.0f, "count");
  tick(0.7f);
  // The same key replaces the timer and drops the 0.7 seconds gathered. The old one would have
  // fired in the next tick, at 1.2; the new one stands at 0.5 there.
  n->schedule(cb, 1.0f, "count");
  tick(0.5f);
  EXPECT_EQ(fired, 0);
  tick(0.5f);
  EXPECT_EQ(fired, 1);
  tick(1.0f);
  EXPECT_EQ(fired, 2);  // one entry: one run per second
}

TEST_F(Schedules, OnceCallbacksRunOnceAfterTheirDelayAndCanBeCancelledByKey) {
  int clicks = 0, doubles = 0;
  Node* n = Node::create();
  scene()->addChild(n);
  n->scheduleOnce([&](float) { ++clicks; }, 0.2f, "CLICK_ONCE");
  n->scheduleOnce([&](float) { ++doubles; }, 0.2f, "other");
  tick(0.1f);
  // Cancelled halfway through its delay, so it never runs.
  n->unschedule("other");
  tick(0.1f);
  EXPECT_EQ(clicks, 1);
  // The entry is gone after its run, without a call to unschedule.
  EXPECT_FALSE(n->isScheduled("CLICK_ONCE"));
  ticks(5, 0.1f);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(doubles, 0);
  n->scheduleOnce([&](float) { ++clicks; }, 0, "now");
  tick(0.016f);
  EXPECT_EQ(clicks, 2);  // no delay: the next frame
}

TEST_F(Schedules, RepeatAndDelayCountRuns) {
  int runs = 0;
  Node* n = Node::create();
  scene()->addChild(n);
  // Interval 0.5, two repeats after the first run, and a delay of 1: runs fall at 1.0, 1.5 and 2.0
  // seconds.
  n->schedule([&](float) { ++runs; }, 0.5f, 2, 1.0f, "r");
  // Longer than the interval, but the delay comes first.
  tick(0.9f);
  EXPECT_EQ(runs, 0);
  tick(0.1f);
  EXPECT_EQ(runs, 1);  // after the delay
  // One tick covers both remaining runs.
  tick(1.0f);
  EXPECT_EQ(runs, 3);  // then every interval, two more
  tick(5.0f);
  EXPECT_EQ(runs, 3);
}

TEST_F(Schedules, CallbacksMayUnscheduleThemselvesAndOthersDuringATick) {
  std::vector<std::string> ran;
  int a = 0, b = 0, c = 0;
  sched()->schedule(
      [&](float) {
        ran.push_back("a");
        // Removes the entry whose callback is running, and then c, whose turn in this same tick
        // has not come yet; c must not run any more.
        sched()->unschedule("a", &a);
        sched()->unschedule("c", &c);
      },
      &a, 0, false, "a");
  sched()->schedule(
      [&](float) {
        ran.push_back("b");
        // b runs in every tick, so without this check it would schedule "new" again each time. An
        // entry added during a tick waits for the next one.
        if (!sched()->isScheduled("new", &b))
          sched()->schedule([&](float) { ran.push_back("new"); }, &b, 0, false, "new");
      },
      &b, 0, false, "b");
  sched()->schedule([&](float) { ran.push_back("c"); }, &c, 0, false, "c");
  tick(0.1f);
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
  ran.clear();
  tick(0.1f);
  EXPECT_EQ(ran, (std::vector<std::string>{"b", "new"}));
  // The remaining callbacks refer to this test's locals, so they must not outlast it.
  sched()->unscheduleAllForTarget(&b);
}

TEST_F(Schedules, ACallbackReschedulingItselfStartsAgainFromThatMoment) {
  int runs = 0;
  Node* n = Node::create();
  scene()->addChild(n);
  // A std::function, because the callback has to name itself in order to schedule itself again.
  std::function<void(float)> cb = [&](float) {
    ++runs;
    n->schedule(cb, 1.0f, "tick");
  };
  n->schedule(cb, 1.0f, "tick");
  // 2.5 seconds would hold two intervals, but the first run replaces the timer and the remaining
  // 1.5 are dropped. The second run needs a full new second, 0.9 + 0.1.
  tick(2.5f);  // fires once, then restarts with no time credited
  EXPECT_EQ(runs, 1);
  tick(0.9f);
  EXPECT_EQ(runs, 1);
  tick(0.1f);
  EXPECT_EQ(runs, 2);
}

TEST_F(Schedules, SchedulesPauseWithTheirTarget) {
  int runs = 0;
  Node* n = Node::create();  // not in the tree: its schedules wait
  // With no parent, the node would die when the tick drains the pool.
  n->retain();
  n->schedule([&](float) { ++runs; }, "u");
  tick(0.1f);
  EXPECT_EQ(runs, 0);
  // Entering the running scene lets the waiting schedule go on, without a call to resume.
  scene()->addChild(n);
  tick(0.1f);
  EXPECT_EQ(runs, 1);
  n->pause();
  tick(0.1f);
  EXPECT_EQ(runs, 1);
  n->resume();
  tick(0.1f);
  EXPECT_EQ(runs, 2);
  n->release();
}

TEST_F(Schedules, TargetsNeedNotBeNodes) {
  struct Pump {
    int frames = 0;
    void update(float) { ++frames; }
  } pump;
  // Given no callback, the scheduler calls the target's own update, which needs no base class.
  sched()->scheduleUpdate(&pump, 0, false);
  ticks(3, 0.016f);
  EXPECT_EQ(pump.frames, 3);
  EXPECT_TRUE(sched()->isUpdateScheduled(&pump));
  sched()->pauseTarget(&pump);
  tick(0.016f);
  EXPECT_TRUE(sched()->isTargetPaused(&pump));
  EXPECT_EQ(pump.frames, 3);
  // The scheduler knows pump by its address, so the entry has to go before the local does.
  sched()->unscheduleUpdate(&pump);
  EXPECT_FALSE(sched()->isUpdateScheduled(&pump));
}

TEST_F(Schedules, DestroyedNodesLeaveNoSchedules) {
  int runs = 0;
  {
    Node* n = Node::create();
    scene()->addChild(n);
    n->schedule([&](float) { ++runs; }, "u");
    n->scheduleUpdate();
    // Takes away the scene's reference, so the pool's is the last and the node dies at the end of
    // the next tick.
    n->removeFromParentAndCleanup(false);  // no cleanup: the destructor still unschedules
  }
  tick(0.1f);
  // The node is gone by now; an entry left behind would run on a dead target here.
  tick(0.1f);
  EXPECT_EQ(runs, 0);
}
