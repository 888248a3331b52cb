// The Android log stand-in: captured lines, long lines, nested captures,
// GAME_ASSERT, and lines from many threads.
#include <gtest/gtest.h>

#include <thread>

#include "platform/android/Log.h"

using android::LogCapture;
using android::LogPriority;

// Each test opens a LogCapture, logs through log_print, log_write or GAME_ASSERT, and then checks
// the copies it took. The capture has to exist before the logging starts, since it takes lines
// only while it lives; lines(), contains() and count() then read them back.
TEST(Log, CaptureKeepsLinesInOrderWithTagAndPriority) {
  LogCapture cap;
  android::log_print(LogPriority::Info, "net", "connect %s:%d", "127.0.0.1", 7000);
  android::log_write(LogPriority::Error, "db", "open failed");
  auto lines = cap.lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "connect 127.0.0.1:7000");
  EXPECT_EQ(lines[0].tag, "net");
  EXPECT_EQ(lines[1].prio, LogPriority::Error);
}

TEST(Log, LongLinesAreKeptWhole) {
  LogCapture cap;
  // 5000 characters and the "!" make 5001, so a formatter with a smaller fixed buffer would fail
  // here.
  std::string big(5000, 'x');
  android::log_print(LogPriority::Debug, "t", "%s!", big.c_str());
  ASSERT_EQ(cap.lines().size(), 1u);
  EXPECT_EQ(cap.lines()[0].text.size(), 5001u);
}

TEST(Log, NestedCaptureTakesLinesUntilItEnds) {
  LogCapture outer;
  {
    // The inner capture ends with this block, and only then does the outer one receive lines
    // again.
    LogCapture inner;
    android::log_write(LogPriority::Info, "t", "inner");
    EXPECT_TRUE(inner.contains("inner"));
  }
  android::log_write(LogPriority::Info, "t", "outer");
  EXPECT_FALSE(outer.contains("inner"));
  EXPECT_EQ(outer.count("outer"), 1u);
}

TEST(Log, AssertionLogsFileFunctionLineAndGoesOn) {
  LogCapture cap;
  bool reached = false;
  // The condition is false on purpose: it yields an Error line with the place, then the message
  // alone.
  GAME_ASSERT(1 + 1 == 3, "arithmetic");
  reached = true;
  EXPECT_TRUE(reached);
  auto lines = cap.lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].prio, LogPriority::Error);
  EXPECT_NE(lines[0].text.find("LogTest.cpp function:"), std::string::npos);
  EXPECT_NE(lines[0].text.find(" line:"), std::string::npos);
  EXPECT_EQ(lines[1].text, "arithmetic");
}

TEST(Log, LinesFromManyThreadsAreAllKept) {
  LogCapture cap;
  std::vector<std::thread> ts;
  for (int t = 0; t < 4; ++t)
    ts.emplace_back([] {
      for (int i = 0; i < 100; ++i) android::log_write(LogPriority::Info, "t", "line");
    });
  // Joining first means all 4 x 100 lines are written before they are counted.
  for (auto& t : ts) t.join();
  EXPECT_EQ(cap.count("line"), 400u);
}
