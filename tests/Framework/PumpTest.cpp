// The per-frame pump: the client clock, the heartbeat by client time and
// stage, the exit request, and what runs in a frame.
#include <gtest/gtest.h>

#include "Sound/CSoundMgr.h"
#include "Texture/CZPKDataMgr.h"
#include "support/ShellTest.h"

namespace {

class Pump : public ShellTest {
 protected:
  // The heartbeats the game server had received once everything sent so
  // far has arrived.
  int heartbeats() {
    EXPECT_TRUE(settle(servers.game()));
    return servers.heartbeats();
  }
  void framesOf(float dt, int n) {
    for (int i = 0; i < n; ++i) director()->tick(dt);
  }
};

TEST_F(Pump, HeartbeatsByClientTimeInTheWorldOnly) {
  connectTo(servers.game(), ST_NONE);
  pump->_currentScene = ST_SELECTROLESCENE;
  framesOf(1.0f, 30);
  EXPECT_EQ(heartbeats(), 0) << "outside the world";
  pump->_currentScene = ST_WORLDSCENE;
  struct Step {
    int seconds;
    int expected;
  };
  const Step steps[] = {{0, 1}, {9, 1}, {1, 1}, {1, 2}, {10, 2}, {1, 3}};
  const int64_t start = pump->getTime();
  int waited = 0;
  for (const Step& s : steps) {
    framesOf(1.0f, s.seconds);
    waited += s.seconds;
    EXPECT_EQ(heartbeats(), s.expected) << waited << " s into the world, clock " << start;
  }
}

TEST_F(Pump, HeartbeatIsABareMessageOfItsName) {
  connectTo(servers.game(), ST_NONE);
  pump->_currentScene = ST_WORLDSCENE;
  framesOf(11.0f, 1);
  ASSERT_TRUE(settle(servers.game()));
  auto conn = servers.game().wait_connection(0);
  const auto received = conn->received();
  ASSERT_GE(received.size(), 1u);
  EXPECT_EQ(received[0], testserver::message("NET_SIC_get_delay"));
}

// The clock is summed exactly and truncated to whole milliseconds: a float
// sum would round frames to 2 ms steps past 2^24 ms (16 777 216) and to 16
// ms steps past 2^27 (134 217 728), where 5 ms frames no longer move it.
TEST_F(Pump, ClientClockStaysExactPastFloatPrecision) {
  struct Frame {
    float dt;
    int64_t clock;  // after the frame
  };
  const Frame frames[] = {
      {16777.0f, 16777000},   {0.017f, 16777017},  {1.0f, 16778017},    {0.017f, 16778034},
      {117440.0f, 134218034}, {0.005f, 134218038}, {0.017f, 134218055},
  };
  for (const Frame& f : frames) {
    framesOf(f.dt, 1);
    EXPECT_EQ(pump->getTime(), f.clock) << "after a frame of " << f.dt << " s";
    EXPECT_EQ(getCurSysTime(), static_cast<uint32_t>(f.clock));
  }
}

TEST_F(Pump, ClockStandsStillWhileWaitingToReconnect) {
  enterWorld();
  framesOf(1.0f, 2);
  const int64_t before = pump->getTime();
  dropGame();
  framesOf(0.5f, 5);
  EXPECT_EQ(pump->getTime(), before);
  android::JavaSide::instance().setText("GetSignalStrength", "0|3|");
  framesOf(0.5f, 1);
  framesOf(1.0f, 1);
  EXPECT_EQ(pump->getTime(), before + 1000) << "it goes on from where it stood";
}

TEST_F(Pump, ExitEndsTheProcessInTheNextFrame) {
  for (bool argument : {false, true}) {
    android::clearRecordedProcessExit();
    exitGame(argument);
    EXPECT_FALSE(android::recordedProcessExit().has_value());
    director()->tick(0);
    EXPECT_EQ(android::recordedProcessExit(), 0) << argument;
    EXPECT_FALSE(director()->getScheduler()->isUpdateScheduled(pump));
    pump->init();
  }
}

TEST_F(Pump, ExitWaitsForTheEndOfTheReconnectWait) {
  enterWorld();
  dropGame();
  exitGame(true);
  framesOf(0.5f, 5);
  EXPECT_FALSE(android::recordedProcessExit().has_value());
  framesOf(0.5f, 1);
  EXPECT_FALSE(android::recordedProcessExit().has_value()) << "the frame of the attempt";
  director()->tick(0);
  EXPECT_EQ(android::recordedProcessExit(), 0);
}

// A package let go, as the package release list sees it.
class LetGoPackage : public ZPKReleasable {
 public:
  int getZPKIndex() const override { return -1; }  // no package has it
  bool isTexture2DUsed() override { return false; }
  void releaseTextrue2D() override { ++releases; }
  int releases = 0;
};

TEST_F(Pump, AFrameClosesTheSoundAndPackageRounds) {
  unsigned char* counts = CSoundMgr::getHinstance()->_cbCount;
  counts[7] = 2;
  director()->tick(0.016f);
  EXPECT_EQ(counts[7], 0);
  LetGoPackage package;
  CZPKDataMgr::hInstance()->freeZPKData(&package);
  framesOf(1.0f, 10);
  EXPECT_EQ(package.releases, 0);
  framesOf(1.0f, 1);
  EXPECT_EQ(package.releases, 1) << "the release list ticks with the frames";
  enterWorld();
  dropGame();
  counts[7] = 2;
  director()->tick(0.5f);
  EXPECT_EQ(counts[7], 2) << "not while waiting to reconnect";
}

TEST_F(Pump, RunsBeforeTheScenesOwnUpdates) {
  struct SceneProbe : engine::Node {
    ClientUpdate* pump = nullptr;
    int64_t seen = -1;
    void update(float) override { seen = pump->getTime(); }
  };
  auto* probe = engine::create<SceneProbe>();
  probe->pump = pump;
  director()->getRunningScene()->addChild(probe);
  probe->scheduleUpdate();
  director()->tick(0.5f);
  EXPECT_EQ(probe->seen, pump->getTime()) << "the pump advanced the clock first";
}

}  // namespace
