// Only the monotonic reading decides how far the server's time has moved;
// the local clock serves only before the first synchronisation.
#include "Utils/ServerTime.h"

#include <algorithm>
#include <cstdint>

namespace {

ServerTime::MonotonicNow systemMonotonic() {
  return [] { return std::chrono::steady_clock::now(); };
}

ServerTime::LocalNow systemLocal() {
  return [] { return GetCurrentDWORDTime(); };
}

}  // namespace

ServerTime* ServerTime::getInstance() {
  static ServerTime instance;
  return &instance;
}

// An empty function is replaced here, so both members can be called later without a check.
ServerTime::ServerTime(MonotonicNow monotonic, LocalNow local)
    : m_monotonic_now(monotonic ? std::move(monotonic) : systemMonotonic()),
      m_local_now(local ? std::move(local) : systemLocal()) {}

// The server's time and the monotonic reading belong together and are replaced as a pair; each
// message starts the elapsed time afresh.
void ServerTime::synchronism_time(tagDWORDTime server_time) {
  m_server_time = server_time;
  m_synchronized_at = m_monotonic_now();
  m_synchronized = true;
}

tagDWORDTime ServerTime::cal_current_server_dword_time() const {
  if (!m_synchronized) return m_local_now();
  // The cast cuts to whole seconds: 2.9 s adds 2. Measuring from the synchronisation each time
  // keeps the dropped fractions from adding up.
  auto elapsed =
      std::chrono::duration_cast<std::chrono::seconds>(m_monotonic_now() - m_synchronized_at);
  if (elapsed.count() <= 0) return m_server_time;
  // Capped so that the cast to 32 bits cannot wrap round to a small number.
  int64_t seconds = std::min<int64_t>(elapsed.count(), UINT32_MAX);
  return IncreaseTime(m_server_time, static_cast<uint32_t>(seconds));
}

// The year field counts from 2000, so 24 is returned as 2024.
int ServerTime::get_current_year() const {
  return 2000 + static_cast<int>(cal_current_server_dword_time().year);
}

// This getter and those below read the clock anew on each call. For fields that must belong to one
// moment, take a single cal_current_server_dword_time.
int ServerTime::get_current_month() const { return cal_current_server_dword_time().month; }

int ServerTime::get_current_day() const { return cal_current_server_dword_time().day; }

int ServerTime::get_current_hour() const { return cal_current_server_dword_time().hour; }

int ServerTime::get_current_minute() const { return cal_current_server_dword_time().min; }

int ServerTime::get_current_second() const { return cal_current_server_dword_time().sec; }

int ServerTime::get_current_week_day() const {
  return WhichWeekday(cal_current_server_dword_time());
}

int ServerTime::get_week_day(tagDWORDTime time) const { return WhichWeekday(time); }
