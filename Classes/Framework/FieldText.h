// Texts bound for fixed fields of outgoing messages. A text that does not
// fit is refused with one log line rather than cut: a cut account name or
// password digest would be a different one.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>

#include "platform/android/Log.h"

namespace field_text {

// True when the text and its ending zero fit a field of `field` bytes.
inline bool fits(const char* tag, const std::string& text, size_t field, const char* what) {
  if (text.size() < field) return true;
  android::log_print(android::LogPriority::Error, tag,
                     "refused %s of %zu bytes: its field holds %zu", what, text.size(), field - 1);
  return false;
}

// Copies a text into the field, zero-ended; cut at the field's end when it
// was not checked with fits().
template <size_t N>
void copy(char (&field)[N], const std::string& text) {
  const size_t n = text.size() < N ? text.size() : N - 1;
  std::memcpy(field, text.data(), n);
  field[n] = '\0';
}

}  // namespace field_text
