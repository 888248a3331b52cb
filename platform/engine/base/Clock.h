// The engine's clocks. The millisecond clock is driven, not read from the
// system: each frame adds its dt, and tests may move it by hand, so every
// timing in the system is deterministic under test. The host switches it to
// the system's monotonic clock, so that time also passes inside a frame (a
// slow script call is measured as it is on the phone); the advance and set
// calls are then ignored. It is 32 bits wide and wraps like the phone's. The wall clock (seconds
// and milliseconds since 1970, and the local calendar) is the system's unless a test fixes it.
// Every operation is safe from any thread.
#pragma once

#include <cstdint>
#include <ctime>

namespace engine {

class Clock {
 public:
  static uint32_t millis();
  static void advanceSeconds(double seconds);
  static void advanceMillis(uint32_t ms);
  static void setMillis(uint32_t ms);
  static void useSystemMillis(bool on);

  static int64_t wallSeconds();
  static int64_t wallMillis();
  // Fixes the wall clock at the given time until it is fixed again or set
  // back to the system's.
  static void setWallMillis(int64_t msSince1970);
  static void useSystemWallClock();
  // The local calendar of the wall clock.
  static std::tm localTime();

  Clock() = delete;
};

}  // namespace engine
