/*
 * Turns brace texts into numbers, and those into touch rectangles and a name colour.
 * scanBracedInts walks the text with one position, which scanInt moves on only after a whole
 * number has been accepted. The readers preset their values first, because a scan that stops early
 * leaves the rest untouched.
 */
#include "Role/CreatureText.h"

#include <limits>
#include <vector>

#include "Base/StringHelpers.h"

namespace {

bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// One scanf "%d" at `at`: white space, a sign, then at least one digit; a
// value beyond 32 bits fails.
bool scanInt(std::string_view text, size_t& at, int32_t& value) {
  size_t i = at;
  while (i < text.size() && isSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const size_t digits = i;
  int64_t magnitude = 0;
  constexpr int64_t kLimit = static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    magnitude = magnitude * 10 + (text[i++] - '0');
    // Checking after each digit keeps a long run of digits from overflowing: the largest value
    // reached is 2147483648 * 10 + 9, which fits 64 bits.
    if (magnitude > kLimit) return false;
  }
  if (i == digits) return false;
  // The loop lets 2147483648 through only because -2147483648 is valid; without the minus it fails
  // here.
  if (!negative && magnitude == kLimit) return false;
  value = static_cast<int32_t>(negative ? -magnitude : magnitude);
  at = i;
  return true;
}

}  // namespace

int scanBracedInts(std::string_view text, int32_t* values, int count) {
  size_t at = 0;
  if (at >= text.size() || text[at] != '{') return 0;
  ++at;
  for (int k = 0; k < count; ++k) {
    if (k > 0) {
      if (at >= text.size() || text[at] != ',') return k;
      ++at;
    }
    if (!scanInt(text, at, values[k])) return k;
  }
  // Text after the last number does not change the count, as with scanf.
  return count;
}

void readBoundRects(const std::string& bound, engine::Rect (&rects)[8]) {
  for (engine::Rect& r : rects) r = engine::Rect(0, 0, 0, 0);
  if (bound.size() <= 5) return;
  std::vector<std::string> pieces;
  SplitString(bound, pieces, "|");
  // Kept across pieces on purpose: "{10,20,30,50}|{70" gives a second rectangle of (70, 20, 30,
  // 50).
  int32_t v[4] = {0, 0, 0, 0};
  int filled = 0;
  for (const std::string& piece : pieces) {
    if (filled == 8) break;
    scanBracedInts(piece, v, 4);
    if (v[0] == 0 && v[1] == 0 && v[2] == 0 && v[3] == 0) break;
    const int32_t width = v[2] <= 9 ? 60 : v[2];
    const int32_t height = v[3] <= 9 ? 40 : v[3];
    rects[filled++] = engine::Rect(static_cast<float>(v[0]), static_cast<float>(v[1]),
                                   static_cast<float>(width), static_cast<float>(height));
  }
  for (int i = filled; i < 8; ++i) rects[i] = rects[0];
}

engine::Color3B readNameColor(const std::string& text) {
  if (text.size() < 5) return engine::Color3B::WHITE;
  int32_t rgb[3] = {0, 0, 0};
  scanBracedInts(text, rgb, 3);
  return {static_cast<uint8_t>(rgb[0]), static_cast<uint8_t>(rgb[1]), static_cast<uint8_t>(rgb[2])};
}
