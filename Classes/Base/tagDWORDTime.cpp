// Calendar arithmetic on packed times. Every operation goes through a count of
// seconds since 1 January 2000 00:00:00 held in 64 bits, so sums never wrap
// and a month or day outside its range can never index past a table.
#include "Base/tagDWORDTime.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "platform/engine/base/Clock.h"

namespace {

constexpr int64_t kSecondsPerDay = 86400;
constexpr int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

int yearLength(int year) { return IsLeapYear(year) ? 366 : 365; }

int monthLength(int year, int month) {
  return month == 2 && IsLeapYear(year) ? 29 : kMonthDays[month - 1];
}

// Months outside 1..12 are read as the nearest month; no caller makes them.
int clampMonth(uint32_t month) {
  if (month < 1) return 1;
  if (month > 12) return 12;
  return static_cast<int>(month);
}

int64_t daysBeforeMonth(int year, int month) {
  int64_t days = 0;
  for (int m = 1; m < month; ++m) days += monthLength(year, m);
  return days;
}

int64_t secondsIntoYear(tagDWORDTime t) {
  int year = 2000 + static_cast<int>(t.year);
  int64_t days = daysBeforeMonth(year, clampMonth(t.month)) + static_cast<int64_t>(t.day) - 1;
  return days * kSecondsPerDay + int64_t{t.hour} * 3600 + int64_t{t.min} * 60 + t.sec;
}

int64_t secondsSince2000(tagDWORDTime t) {
  int64_t days = 0;
  for (int y = 2000; y < 2000 + static_cast<int>(t.year); ++y) days += yearLength(y);
  return days * kSecondsPerDay + secondsIntoYear(t);
}

// Times before 2000 stand at its first second; past 2063 the year wraps as
// the six-bit field does.
tagDWORDTime fromSecondsSince2000(int64_t total) {
  if (total < 0) total = 0;
  int64_t days = total / kSecondsPerDay;
  int64_t rest = total % kSecondsPerDay;
  int year = 2000;
  while (days >= yearLength(year)) days -= yearLength(year++);
  int month = 1;
  while (days >= monthLength(year, month)) days -= monthLength(year, month++);
  return tagDWORDTime(static_cast<uint32_t>(year - 2000), month, static_cast<uint32_t>(days + 1),
                      static_cast<uint32_t>(rest / 3600), static_cast<uint32_t>(rest / 60 % 60),
                      static_cast<uint32_t>(rest % 60));
}

uint32_t readField(const char* text) { return static_cast<uint32_t>(std::atoi(text)); }

}  // namespace

tagDWORDTime::tagDWORDTime(uint32_t dw) { std::memcpy(this, &dw, sizeof dw); }

tagDWORDTime::tagDWORDTime(uint32_t yearField, uint32_t month_, uint32_t day_, uint32_t hour_,
                           uint32_t min_, uint32_t sec_)
    : sec(sec_ & 0x3F),
      min(min_ & 0x3F),
      hour(hour_ & 0x1F),
      day(day_ & 0x1F),
      month(month_ & 0xF),
      year(yearField & 0x3F) {}

tagDWORDTime::operator uint32_t() const {
  uint32_t dw;
  std::memcpy(&dw, this, sizeof dw);
  return dw;
}

tagDWORDTime GetCurrentDWORDTime() {
  std::tm local = engine::Clock::localTime();
  return tagDWORDTime(static_cast<uint32_t>((local.tm_year + 1900) % 100), local.tm_mon + 1,
                      local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

uint32_t CalcTimeDiff(tagDWORDTime dest, tagDWORDTime src) {
  if (uint32_t(dest) == uint32_t(src)) return 0;
  int64_t diff = secondsSince2000(dest) - secondsSince2000(src);
  return diff > 0 ? static_cast<uint32_t>(diff) : 0;
}

uint32_t CalcTimeDiff2(tagDWORDTime dest, tagDWORDTime src) {
  if (uint32_t(dest) == uint32_t(src)) return 0;
  int64_t diff = secondsSince2000(dest) - secondsSince2000(src);
  return diff >= 0 ? static_cast<uint32_t>(diff) : 0xFFFFFFFFu;
}

tagDWORDTime IncreaseTime(tagDWORDTime time, uint32_t seconds) {
  return fromSecondsSince2000(secondsSince2000(time) + seconds);
}

tagDWORDTime DecreaseTime(tagDWORDTime time, uint32_t seconds) {
  return fromSecondsSince2000(secondsSince2000(time) - seconds);
}

int WhichWeekday(tagDWORDTime time) {
  // 1 January 2000 was a Saturday.
  return static_cast<int>((secondsSince2000(time) / kSecondsPerDay + 6) % 7);
}

tagDWORDTime AddDay(tagDWORDTime time) {
  uint32_t year = time.year;
  uint32_t month = time.month;
  uint32_t day = time.day + 1;
  int length = monthLength(2000 + static_cast<int>(year), clampMonth(month));
  if (day > static_cast<uint32_t>(length)) {
    day = 1;
    if (++month > 12) {
      month = 1;
      ++year;
    }
  }
  return tagDWORDTime(year, month, day, 0, 0, 0);
}

bool DwordTime2DataTime(char* buffer, size_t size, tagDWORDTime time) {
  if (!buffer || size < 20) return false;
  std::snprintf(buffer, size, "20%02u-%02u-%02u %02u:%02u:%02u", unsigned(time.year),
                unsigned(time.month), unsigned(time.day), unsigned(time.hour), unsigned(time.min),
                unsigned(time.sec));
  return true;
}

bool DataTime2DwordTime(tagDWORDTime& time, const char* text, size_t length) {
  time = tagDWORDTime();
  if (!text || length != 19) return false;
  char copy[20];
  std::memcpy(copy, text, 19);
  copy[19] = '\0';
  for (int cut : {4, 7, 10, 13, 16}) copy[cut] = '\0';
  time = tagDWORDTime(readField(copy + 2), readField(copy + 5), readField(copy + 8),
                      readField(copy + 11), readField(copy + 14), readField(copy + 17));
  return true;
}
