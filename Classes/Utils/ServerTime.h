// The server clock: the server's time from its last synchronisation message,
// moved on by the time that has passed on the client since. Elapsed time is
// measured on a monotonic clock, so a change of the phone's clock or of
// daylight saving does not shift the server's time.
#pragma once

#include <chrono>
#include <functional>

#include "Base/tagDWORDTime.h"

class ServerTime {
 public:
  using MonotonicNow = std::function<std::chrono::steady_clock::time_point()>;
  using LocalNow = std::function<tagDWORDTime()>;

  static ServerTime* getInstance();

  // The game's one clock is getInstance(); a test builds its own with clocks
  // it drives. Empty functions stand for the system's clocks.
  explicit ServerTime(MonotonicNow monotonic = {}, LocalNow local = {});

  void synchronism_time(tagDWORDTime server_time);
  // Before the first synchronisation, the client's own local time.
  tagDWORDTime cal_current_server_dword_time() const;

  int get_current_year() const;
  int get_current_month() const;
  int get_current_day() const;
  int get_current_hour() const;
  int get_current_minute() const;
  int get_current_second() const;
  int get_current_week_day() const;
  int get_week_day(tagDWORDTime time) const;

 private:
  tagDWORDTime m_server_time;
  bool m_synchronized = false;
  std::chrono::steady_clock::time_point m_synchronized_at;
  MonotonicNow m_monotonic_now;
  LocalNow m_local_now;
};
