/*
 * Reads decimal numbers with strtoll, which stops at the 64-bit limits, then clamps to int, so an
 * overlong number ends at a limit instead of wrapping.
 */
#include "ZrExtend/MarkupNumbers.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

// One number at `start`; false when none is there. `end` is where it stops.
bool readNumber(const char* start, long long* value, const char** end) {
  char* stop = nullptr;
  *value = std::strtoll(start, &stop, 10);
  *end = stop;
  // strtoll returns 0 both for "0" and for no number; only an unmoved stop tells them apart.
  return stop != start;
}

int clampInt(long long value) {
  return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

}  // namespace

int64_t markupInt64(const std::string& text) { return std::strtoll(text.c_str(), nullptr, 10); }

int markupInt(const std::string& text) { return clampInt(markupInt64(text)); }

int truncated(double value) {
  // NaN is the one value unequal to itself; clamp would let it through to an undefined cast.
  if (value != value) return 0;
  return static_cast<int>(
      std::clamp(value, static_cast<double>(-INT_MAX), static_cast<double>(INT_MAX)));
}

bool markupNumber(const std::string& text, int* out) {
  long long value = 0;
  const char* end = nullptr;
  // On failure out stays untouched, so a caller's default survives.
  if (!readNumber(text.c_str(), &value, &end)) return false;
  *out = clampInt(value);
  return true;
}

std::array<int, 3> markupTriple(const std::string& text) {
  std::array<int, 3> out{};
  const char* at = text.c_str();
  for (int i = 0; i < 3; ++i) {
    long long value = 0;
    // "12,34" gives {12, 34, 0}: the terminating zero is no comma, so the loop ends there.
    if (i > 0 && *at++ != ',') break;
    if (!readNumber(at, &value, &at)) break;
    out[i] = clampInt(value);
  }
  return out;
}

int playerFontSize(int asked) { return std::clamp(asked, kPlayerFontMin, kPlayerFontMax); }

int playerPictureSide(int asked) { return std::clamp(asked, 0, kPlayerPictureMax); }
