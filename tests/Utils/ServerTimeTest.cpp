/*
 * Checks a server clock that runs on two injected time sources, a monotonic one and a wall clock,
 * both plain fixture members that a test moves by assignment, so no test sleeps. Before a
 * synchronisation the wall clock is served; after one, the given server time plus the monotonic
 * time elapsed since. Tests therefore synchronise first, then move a clock, then read. The last
 * test leaves the fixture aside and reads the process-wide instance on the system clocks.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "Utils/ServerTime.h"

namespace {

using std::chrono::hours;
using std::chrono::milliseconds;
using std::chrono::seconds;
using std::chrono::steady_clock;

// The year is stored as an offset from 2000, so 2024 goes in as 24.
tagDWORDTime at(int year, int month, int day, int hour = 0, int min = 0, int sec = 0) {
  return tagDWORDTime(year - 2000, month, day, hour, min, sec);
}

// A monotonic clock and a wall clock that the test moves by hand.
class ServerTimeTest : public ::testing::Test {
 protected:
  ServerTime& clock() { return m_clock; }

  steady_clock::time_point m_mono = steady_clock::time_point(hours(1000));
  tagDWORDTime m_local = at(2024, 6, 1, 12, 0, 0);
  // The lambdas read the members at each call, so an assignment in a test shows at the next read.
  // Declared last, so both time values are initialised before the clock can ask for them.
  ServerTime m_clock{[this] { return m_mono; }, [this] { return m_local; }};
};

}  // namespace

TEST_F(ServerTimeTest, BeforeSynchronisationServesTheLocalTime) {
  EXPECT_EQ(uint32_t(clock().cal_current_server_dword_time()), uint32_t(m_local));
  m_local = at(2024, 6, 1, 12, 0, 9);
  EXPECT_EQ(uint32_t(clock().cal_current_server_dword_time()), uint32_t(m_local));
}

TEST_F(ServerTimeTest, ServerTimeMovesWithTheMonotonicClock) {
  clock().synchronism_time(at(2024, 12, 31, 23, 59, 0));
  EXPECT_EQ(uint32_t(clock().cal_current_server_dword_time()),
            uint32_t(at(2024, 12, 31, 23, 59, 0)));
  // 59.999 s after 23:59:00 still reads 23:59:59: fractions are dropped, not rounded. One more
  // millisecond carries through minute, hour, day, month and year.
  m_mono += milliseconds(59999);
  EXPECT_EQ(uint32_t(clock().cal_current_server_dword_time()),
            uint32_t(at(2024, 12, 31, 23, 59, 59)));
  m_mono += milliseconds(1);
  EXPECT_EQ(uint32_t(clock().cal_current_server_dword_time()), uint32_t(at(2025, 1, 1)));
}

TEST_F(ServerTimeTest, ChangingThePhoneClockDoesNotShiftIt) {
  clock().synchronism_time(at(2024, 3, 31, 1, 30, 0));
  m_mono += seconds(90);
  m_local = at(2024, 3, 31, 3, 31, 30);  // daylight saving jumped an hour ahead
  EXPECT_EQ(uint32_t(clock().cal_current_server_dword_time()),
            uint32_t(at(2024, 3, 31, 1, 31, 30)));
  m_local = at(2023, 1, 1);  // the user set the clock back a year
  EXPECT_EQ(uint32_t(clock().cal_current_server_dword_time()),
            uint32_t(at(2024, 3, 31, 1, 31, 30)));
}

TEST_F(ServerTimeTest, EachSynchronisationStartsAgain) {
  clock().synchronism_time(at(2024, 1, 1));
  // These 500 seconds belong to the first synchronisation and must not be added to the second;
  // only the 5 seconds after it count.
  m_mono += seconds(500);
  clock().synchronism_time(at(2030, 7, 4, 10));
  m_mono += seconds(5);
  EXPECT_EQ(uint32_t(clock().cal_current_server_dword_time()), uint32_t(at(2030, 7, 4, 10, 0, 5)));
}

TEST_F(ServerTimeTest, FieldGettersReadTheCurrentServerTime) {
  clock().synchronism_time(at(2024, 2, 29, 23, 59, 58));
  // Three seconds from 23:59:58 on a leap day give 00:00:01 on 1 March 2024, a Friday, hence week
  // day 5. 1 January 2024 was a Monday, hence 1.
  m_mono += seconds(3);
  EXPECT_EQ(clock().get_current_year(), 2024);
  EXPECT_EQ(clock().get_current_month(), 3);
  EXPECT_EQ(clock().get_current_day(), 1);
  EXPECT_EQ(clock().get_current_hour(), 0);
  EXPECT_EQ(clock().get_current_minute(), 0);
  EXPECT_EQ(clock().get_current_second(), 1);
  EXPECT_EQ(clock().get_current_week_day(), 5);
  EXPECT_EQ(clock().get_week_day(at(2024, 1, 1)), 1);
}

TEST(ServerTime, TheGameClockStartsOnTheSystemClocks) {
  ServerTime* game = ServerTime::getInstance();
  EXPECT_EQ(game, ServerTime::getInstance());
  // The reading is bracketed instead of compared for equality, since a second may roll over
  // between the calls.
  tagDWORDTime before = GetCurrentDWORDTime();
  tagDWORDTime now = game->cal_current_server_dword_time();
  tagDWORDTime after = GetCurrentDWORDTime();
  EXPECT_LE(uint32_t(before), uint32_t(now));
  EXPECT_LE(uint32_t(now), uint32_t(after));
}
