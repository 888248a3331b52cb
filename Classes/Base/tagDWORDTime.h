// A local wall-clock date and time packed into one 32-bit word, as it travels
// in messages and lives in item and mail records: second in the lowest six
// bits, then minute, hour, day, month and the year since 2000. Later times in
// range have larger words, so words compare as times do.
#pragma once

#include <cstddef>
#include <cstdint>

struct tagDWORDTime {
  uint32_t sec : 6 = 0;
  uint32_t min : 6 = 0;
  uint32_t hour : 5 = 0;
  uint32_t day : 5 = 0;
  uint32_t month : 4 = 0;
  uint32_t year : 6 = 0;  // years since 2000

  tagDWORDTime() = default;
  explicit tagDWORDTime(uint32_t dw);
  // Each field is masked to its width.
  tagDWORDTime(uint32_t yearField, uint32_t month, uint32_t day, uint32_t hour, uint32_t min,
               uint32_t sec);

  operator uint32_t() const;
};
static_assert(sizeof(tagDWORDTime) == 4);

// The local calendar of the engine's wall clock.
tagDWORDTime GetCurrentDWORDTime();
bool IsLeapYear(int year);
// Seconds from src to dest; 0 when dest is not later.
uint32_t CalcTimeDiff(tagDWORDTime dest, tagDWORDTime src);
// As CalcTimeDiff, but all bits set when dest is earlier than src.
uint32_t CalcTimeDiff2(tagDWORDTime dest, tagDWORDTime src);
tagDWORDTime IncreaseTime(tagDWORDTime time, uint32_t seconds);
tagDWORDTime DecreaseTime(tagDWORDTime time, uint32_t seconds);
// 0 for Sunday to 6 for Saturday.
int WhichWeekday(tagDWORDTime time);
// Midnight of the following day.
tagDWORDTime AddDay(tagDWORDTime time);
// "20yy-mm-dd hh:mm:ss"; false (nothing written) when size is below 20.
bool DwordTime2DataTime(char* buffer, size_t size, tagDWORDTime time);
// Reads the layout DwordTime2DataTime writes; any length but 19 is refused
// and leaves time zero.
bool DataTime2DwordTime(tagDWORDTime& time, const char* text, size_t length);
