// Packed dates: the bit layout at the field limits, and the calendar
// arithmetic checked against the standard library's civil calendar.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <ctime>
#include <random>

#include "Base/tagDWORDTime.h"
#include "platform/engine/base/Clock.h"

namespace {

// A full year, for readable cases.
tagDWORDTime at(int year, int month, int day, int hour = 0, int min = 0, int sec = 0) {
  // The year field counts from 2000 in six bits, so only 2000 to 2063 can be given; 2064 would
  // wrap to 2000.
  return tagDWORDTime(year - 2000, month, day, hour, min, sec);
}

using namespace std::chrono;

// An independent reference: the standard library's civil calendar.
int64_t referenceSeconds(tagDWORDTime t) {
  // std::chrono::day needs its full name here, because the variable day is already in scope inside
  // its own initializer and hides the type.
  sys_days day = year_month_day{year{2000 + int(t.year)}, month{t.month}, std::chrono::day{t.day}};
  // Seconds since 1970 with no time zone or leap seconds. The 64-bit count lets callers subtract
  // in either order and see a negative result.
  return day.time_since_epoch().count() * 86400LL + t.hour * 3600LL + t.min * 60LL + t.sec;
}

// Gives a valid date from 2000 to 2059, with the day limited by the real length of its month, so
// 29 February appears in leap years only. The compiler chooses the order in which the arguments of
// at draw from rng, so one seed may give different dates on different compilers.
tagDWORDTime randomTime(std::mt19937& rng) {
  int y = 2000 + int(rng() % 60);
  int m = 1 + int(rng() % 12);
  unsigned last = unsigned(year_month_day_last{year{y}, month_day_last{month(m)}}.day());
  return at(y, m, 1 + int(rng() % last), int(rng() % 24), int(rng() % 60), int(rng() % 60));
}

}  // namespace

TEST(DWORDTime, FieldsSitAtTheirBits) {
  // From the lowest bit up: six bits of seconds, six of minutes, five of hours, five of days, four
  // of months and six of years, 32 in all. A 1 in a single field shows where that field starts.
  struct Case {
    tagDWORDTime t;
    uint32_t word;
  } cases[] = {
      {tagDWORDTime(0, 0, 0, 0, 0, 1), 1u},
      {tagDWORDTime(0, 0, 0, 0, 1, 0), 1u << 6},
      {tagDWORDTime(0, 0, 0, 1, 0, 0), 1u << 12},
      {tagDWORDTime(0, 0, 1, 0, 0, 0), 1u << 17},
      {tagDWORDTime(0, 1, 0, 0, 0, 0), 1u << 22},
      {tagDWORDTime(1, 0, 0, 0, 0, 0), 1u << 26},
      {at(2063, 12, 31, 23, 59, 59),
       63u << 26 | 12u << 22 | 31u << 17 | 23u << 12 | 59u << 6 | 59u},
      {tagDWORDTime(63, 15, 31, 31, 63, 63), 0xFFFFFFFFu},
      // Each field is masked to its width.
      {tagDWORDTime(64, 16, 32, 32, 64, 64), 0u},
  };
  for (const auto& c : cases) EXPECT_EQ(uint32_t(c.t), c.word);
}

TEST(DWORDTime, WordUnpacksIntoFieldsAndBack) {
  // With all bits set each field reads its largest value. Month 15 and second 63 come back as they
  // are, so unpacking does not check for a real date.
  tagDWORDTime t(0xFFFFFFFFu);
  EXPECT_EQ(t.sec, 63u);
  EXPECT_EQ(t.min, 63u);
  EXPECT_EQ(t.hour, 31u);
  EXPECT_EQ(t.day, 31u);
  EXPECT_EQ(t.month, 15u);
  EXPECT_EQ(t.year, 63u);
  tagDWORDTime d = at(2024, 2, 29, 13, 45, 7);
  // The inner cast turns d into a plain word, so this goes through the constructor that unpacks a
  // word and not through a copy.
  EXPECT_EQ(uint32_t(tagDWORDTime(uint32_t(d))), uint32_t(d));
  EXPECT_EQ(tagDWORDTime().operator uint32_t(), 0u);
}

TEST(DWORDTime, LaterTimesHaveLargerWords) {
  std::mt19937 rng(7);
  for (int i = 0; i < 2000; ++i) {
    tagDWORDTime a = randomTime(rng), b = randomTime(rng);
    // The year sits in the top bits and the seconds in the lowest, so comparing words as integers
    // compares times. Equal times give false on both sides.
    EXPECT_EQ(referenceSeconds(a) < referenceSeconds(b), uint32_t(a) < uint32_t(b));
  }
}

TEST(DWORDTime, LeapYears) {
  // These are full years, not offsets from 2000. 1900 and 2100 are divisible by 100 but not by
  // 400, so they are common years, while 2000 and 2400 are leap years.
  struct Case {
    int year;
    bool leap;
  } cases[] = {{2000, true},  {2023, false}, {2024, true},  {2100, false},
               {1900, false}, {2400, true},  {2063, false}, {2060, true}};
  for (const auto& c : cases) EXPECT_EQ(IsLeapYear(c.year), c.leap) << c.year;
}

TEST(DWORDTime, TimeDifferences) {
  // The two functions differ only when src is later than dest: CalcTimeDiff gives 0 and
  // CalcTimeDiff2 gives 0xFFFFFFFF. The last row spans the whole range, 23376 days of 86400
  // seconds less one second, which still fits in 32 bits.
  struct Case {
    tagDWORDTime dest, src;
    uint32_t diff, diff2;
  } cases[] = {
      {at(2024, 3, 1), at(2024, 2, 28), 172800, 172800},
      {at(2025, 1, 1), at(2024, 12, 31, 23, 59, 59), 1, 1},
      {at(2024, 1, 1, 0, 0, 0), at(2024, 1, 1, 0, 0, 1), 0, 0xFFFFFFFFu},
      {at(2030, 6, 15, 8), at(2030, 6, 15, 8), 0, 0},
      {at(2001, 1, 1), at(2000, 1, 1), 366 * 86400u, 366 * 86400u},
      {at(2063, 12, 31, 23, 59, 59), at(2000, 1, 1), 2019686399u, 2019686399u},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CalcTimeDiff(c.dest, c.src), c.diff);
    EXPECT_EQ(CalcTimeDiff2(c.dest, c.src), c.diff2);
  }
}

TEST(DWORDTime, DifferencesAgreeWithTheCivilCalendar) {
  std::mt19937 rng(11);
  for (int i = 0; i < 2000; ++i) {
    tagDWORDTime a = randomTime(rng), b = randomTime(rng);
    int64_t want = referenceSeconds(a) - referenceSeconds(b);
    EXPECT_EQ(CalcTimeDiff(a, b), want > 0 ? uint32_t(want) : 0u);
    EXPECT_EQ(CalcTimeDiff2(a, b), want >= 0 ? uint32_t(want) : 0xFFFFFFFFu);
  }
}

TEST(DWORDTime, IncreaseAndDecrease) {
  // Each row is run both ways, adding to from and subtracting from later. Thirty days after noon
  // on 31 January 2024 is noon on 1 March, since that February has 29 days.
  struct Case {
    tagDWORDTime from;
    uint32_t seconds;
    tagDWORDTime later;
  } cases[] = {
      {at(2024, 12, 31, 23, 59, 59), 1, at(2025, 1, 1)},
      {at(2023, 2, 28), 86400, at(2023, 3, 1)},
      {at(2024, 2, 28), 86400, at(2024, 2, 29)},
      {at(2024, 1, 31, 12), 86400 * 30, at(2024, 3, 1, 12)},
      {at(2000, 1, 1), 0, at(2000, 1, 1)},
      {at(2000, 1, 1), 2019686399u, at(2063, 12, 31, 23, 59, 59)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(uint32_t(IncreaseTime(c.from, c.seconds)), uint32_t(c.later));
    EXPECT_EQ(uint32_t(DecreaseTime(c.later, c.seconds)), uint32_t(c.from));
  }
}

TEST(DWORDTime, ShiftsAgreeWithTheCivilCalendar) {
  std::mt19937 rng(13);
  for (int i = 0; i < 2000; ++i) {
    tagDWORDTime a = randomTime(rng), b = randomTime(rng);
    // The earlier time must be in a, or the negative gap would turn into a huge unsigned number of
    // seconds.
    if (referenceSeconds(a) > referenceSeconds(b)) std::swap(a, b);
    uint32_t gap = uint32_t(referenceSeconds(b) - referenceSeconds(a));
    EXPECT_EQ(uint32_t(IncreaseTime(a, gap)), uint32_t(b));
    EXPECT_EQ(uint32_t(DecreaseTime(b, gap)), uint32_t(a));
  }
}

TEST(DWORDTime, DecreaseBefore2000StopsAtItsFirstSecond) {
  // Five seconds into 2000 less ten would fall in 1999, which the year field cannot hold, so the
  // result stops at the start of 2000.
  EXPECT_EQ(uint32_t(DecreaseTime(at(2000, 1, 1, 0, 0, 5), 10)), uint32_t(at(2000, 1, 1)));
}

TEST(DWORDTime, Weekdays) {
  // Sunday is 0 and Saturday 6, the same numbering as c_encoding below. The time of day has no
  // effect: the last second of 29 February 2024 is still a Thursday, 4.
  struct Case {
    tagDWORDTime t;
    int weekday;
  } cases[] = {{at(2000, 1, 1), 6},
               {at(2024, 1, 1), 1},
               {at(2024, 3, 1), 5},
               {at(2024, 2, 29, 23, 59, 59), 4},
               {at(2063, 12, 31), 1}};
  for (const auto& c : cases) EXPECT_EQ(WhichWeekday(c.t), c.weekday);
  std::mt19937 rng(17);
  for (int i = 0; i < 1000; ++i) {
    tagDWORDTime t = randomTime(rng);
    sys_days day =
        year_month_day{year{2000 + int(t.year)}, month{t.month}, std::chrono::day{t.day}};
    EXPECT_EQ(WhichWeekday(t), int(weekday(day).c_encoding()));
  }
}

TEST(DWORDTime, NextDayAtMidnight) {
  // The time of day is dropped, not carried over: 10:20:30 on 28 February 2023 becomes midnight on
  // 1 March.
  struct Case {
    tagDWORDTime t, next;
  } cases[] = {
      {at(2023, 2, 28, 10, 20, 30), at(2023, 3, 1)},
      {at(2024, 2, 28, 23, 59, 59), at(2024, 2, 29)},
      {at(2024, 2, 29), at(2024, 3, 1)},
      {at(2024, 4, 30), at(2024, 5, 1)},
      {at(2024, 5, 30), at(2024, 5, 31)},
      {at(2024, 5, 31), at(2024, 6, 1)},
      {at(2024, 12, 31, 5), at(2025, 1, 1)},
  };
  for (const auto& c : cases) EXPECT_EQ(uint32_t(AddDay(c.t)), uint32_t(c.next));
}

TEST(DWORDTime, TextNeedsRoomForNineteenCharactersAndTheZero) {
  char buffer[32];
  // The filler shows whether the refused call wrote to the start of the buffer before it checked
  // the size.
  std::memset(buffer, 'x', sizeof buffer);
  EXPECT_FALSE(DwordTime2DataTime(buffer, 19, at(2024, 3, 9, 7, 5, 3)));
  EXPECT_EQ(buffer[0], 'x');
  ASSERT_TRUE(DwordTime2DataTime(buffer, 20, at(2024, 3, 9, 7, 5, 3)));
  EXPECT_STREQ(buffer, "2024-03-09 07:05:03");
}

TEST(DWORDTime, TextReadsBackToTheSameTime) {
  struct Case {
    tagDWORDTime t;
  } cases[] = {{at(2000, 1, 1)}, {at(2063, 12, 31, 23, 59, 59)}, {at(2024, 2, 29, 12, 0, 1)}};
  for (const auto& c : cases) {
    char text[20];
    ASSERT_TRUE(DwordTime2DataTime(text, sizeof text, c.t));
    // A nonzero start value means the expected word can only come from reading the text. The
    // length passed next, 19, leaves out the closing zero.
    tagDWORDTime back(0x12345678u);
    ASSERT_TRUE(DataTime2DwordTime(back, text, 19));
    EXPECT_EQ(uint32_t(back), uint32_t(c.t)) << text;
  }
}

TEST(DWORDTime, TextOfAnotherLengthIsRefusedAndLeavesZero) {
  // These have 18, 20 and 0 characters. A refused text also clears the old value of t, so callers
  // cannot keep a previous time by ignoring the result.
  for (const char* text : {"2024-03-09 07:05:0", "2024-03-09 07:05:033", ""}) {
    tagDWORDTime t(0x12345678u);
    EXPECT_FALSE(DataTime2DwordTime(t, text, std::strlen(text)));
    EXPECT_EQ(uint32_t(t), 0u);
  }
}

TEST(DWORDTime, CurrentTimeIsTheLocalCalendarOfTheEngineClock) {
  const int64_t seconds = 1709294405;  // early March 2024
  // The extra 250 ms must be cut off, as the packed time holds whole seconds.
  engine::Clock::setWallMillis(seconds * 1000 + 250);
  tagDWORDTime now = GetCurrentDWORDTime();
  // Restored before the checks, so the fixed time does not reach later tests in the same process.
  engine::Clock::useSystemWallClock();
  std::time_t t = seconds;
  std::tm tm{};
  localtime_r(&t, &tm);
  // tm_year counts from 1900 and tm_mon from 0, so March 2024 arrives as 124 and 2 and becomes 24
  // and 3. Using localtime_r for the expected value keeps the test independent of the machine's
  // time zone.
  EXPECT_EQ(uint32_t(now), uint32_t(tagDWORDTime((tm.tm_year + 1900) % 100, tm.tm_mon + 1,
                                                 tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec)));
}
