// Formatting measures first, then writes, so texts of any length fit.
#include "platform/engine/base/StringUtils.h"

#include <cstdarg>
#include <cstdio>

namespace engine {
namespace {

// Provides formatted text and Base64 decoding without keeping state between calls. The variadic
// format forwards to vformat, which does the work on a va_list. The decoder maps each character to
// six bits here, with -1 marking one outside the alphabet, and regroups the bits into bytes.
int base64_value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

std::string StringUtils::format(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  std::string text = vformat(fmt, ap);
  va_end(ap);
  return text;
}

std::string StringUtils::vformat(const char* fmt, va_list ap) {
  va_list copy;
  // Measuring consumes a va_list, so it works on a copy and leaves the original for the writing
  // pass.
  va_copy(copy, ap);
  int n = std::vsnprintf(nullptr, 0, fmt, copy);
  va_end(copy);
  std::string text;
  if (n > 0) {
    // One extra byte holds the terminator that vsnprintf writes; the second resize cuts it off.
    text.resize(static_cast<size_t>(n) + 1);
    std::vsnprintf(text.data(), text.size(), fmt, ap);
    text.resize(static_cast<size_t>(n));
  }
  return text;
}

bool StringUtils::base64Decode(std::string_view text, std::vector<unsigned char>& out) {
  out.clear();
  unsigned int bits = 0;
  int count = 0;
  bool padded = false;
  for (char c : text) {
    if (c == '\n' || c == '\r' || c == ' ' || c == '\t') continue;
    if (c == '=') {
      padded = true;
      continue;
    }
    int v = base64_value(c);
    if (v < 0 || padded) {
      out.clear();
      return false;
    }
    bits = (bits << 6) | static_cast<unsigned int>(v);
    count += 6;
    // A byte leaves as soon as eight bits are waiting: "QQ==" gives 16 and 16, bits 1040, count
    // 12, so 1040 >> 4 is 65 and the four spare bits are dropped.
    if (count >= 8) {
      count -= 8;
      out.push_back(static_cast<unsigned char>((bits >> count) & 0xff));
    }
  }
  return true;
}

}  // namespace engine
