// Small text helpers: printf-style formatting into a string, and Base64
// decoding (standard alphabet, padding optional, line breaks and spaces
// skipped).
#pragma once

#include <cstdarg>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class StringUtils {
 public:
  static std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
  static std::string vformat(const char* fmt, va_list ap);
  // False (and `out` left empty) when the text holds a character outside
  // the alphabet or data after the padding.
  static bool base64Decode(std::string_view text, std::vector<unsigned char>& out);

  StringUtils() = delete;
};

}  // namespace engine
