// The driven clock keeps microseconds in 64 bits, so that frames of 1/60 s
// add up without drift; millis() is its low 32 bits of milliseconds.
#include "platform/engine/base/Clock.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>

namespace engine {
namespace {

std::atomic<uint64_t> g_micros{0};
std::atomic<bool> g_systemMillis{false};

uint64_t systemMicros() {
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}
// Marks the wall clock as not fixed, so one atomic holds both the mode and the time and the two
// cannot disagree.
constexpr int64_t kSystemWall = std::numeric_limits<int64_t>::min();
std::atomic<int64_t> g_fixedWallMillis{kSystemWall};

}  // namespace

uint32_t Clock::millis() {
  uint64_t micros = g_systemMillis.load() ? systemMicros() : g_micros.load();
  // The cast wraps after about 49.7 days; unsigned subtraction of two readings stays right across
  // one wrap.
  return static_cast<uint32_t>(micros / 1000);
}

void Clock::useSystemMillis(bool on) { g_systemMillis.store(on); }

void Clock::advanceSeconds(double seconds) {
  // Written as a negated test so that NaN is refused along with zero and negative steps.
  if (!(seconds > 0) || g_systemMillis.load()) return;
  // Rounded to the nearest microsecond: 1/60 s adds 16667.
  g_micros.fetch_add(static_cast<uint64_t>(std::llround(seconds * 1e6)));
}

void Clock::advanceMillis(uint32_t ms) {
  if (!g_systemMillis.load()) g_micros.fetch_add(uint64_t(ms) * 1000);
}

// May move the clock backwards, and drops any part of a millisecond gathered so far.
void Clock::setMillis(uint32_t ms) {
  if (!g_systemMillis.load()) g_micros.store(uint64_t(ms) * 1000);
}

int64_t Clock::wallMillis() {
  // Read once, so a switch on another thread between the test and the return cannot let the marker
  // out as a time.
  int64_t fixed = g_fixedWallMillis.load();
  if (fixed != kSystemWall) return fixed;
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t Clock::wallSeconds() {
  int64_t ms = wallMillis();
  // Rounds down on both sides of 1970: -1 ms gives -1 and -1001 ms gives -2, where plain division
  // would give 0 and -1.
  return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

void Clock::setWallMillis(int64_t msSince1970) {
  // A request for the marker value itself moves up by 1 ms, so the clock is still fixed.
  g_fixedWallMillis.store(msSince1970 == kSystemWall ? kSystemWall + 1 : msSince1970);
}

void Clock::useSystemWallClock() { g_fixedWallMillis.store(kSystemWall); }

std::tm Clock::localTime() {
  std::time_t t = static_cast<std::time_t>(wallSeconds());
  std::tm out{};
  // Fills the caller's own struct, unlike localtime(), whose shared result another thread could
  // overwrite.
  localtime_r(&t, &out);
  return out;
}

}  // namespace engine
