// Path and tap helpers; no state beyond the time of the previous tap.
#include "Tools/Tools.h"

#include <cstdint>
#include <optional>

#include "Base/ClientClock.h"

namespace Tools {

bool IsDoubleClick() {
  static std::optional<int64_t> previous;
  const int64_t now = clientClockMillis();
  const bool twice = previous && now - *previous >= 51 && now - *previous <= 999;
  previous = now;
  return twice;
}

std::string basename(const std::string& path) {
  size_t cut = path.find_last_of("/\\");
  return cut == std::string::npos ? path : path.substr(0, cut);
}

}  // namespace Tools
