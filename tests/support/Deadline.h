// The one clock of a test: how long a wait for another thread, a server or
// a process may take before the test gives up. It is only there to end a
// stuck wait; far beyond what a busy machine needs, and well inside the
// test's own time-out, so a stuck wait still says where it stuck.
#pragma once

#include <chrono>

namespace testwait {

inline constexpr std::chrono::seconds kDeadline{150};

// The steady clock's point at which a wait begun now gives up.
inline std::chrono::steady_clock::time_point deadline() {
  return std::chrono::steady_clock::now() + kDeadline;
}

}  // namespace testwait
