// Both converters go through the engine's strict converters, then cut the
// result to the destination between whole characters.
#include "Base/utf_text.h"

#include <cstring>
#include <string>

#include "platform/android/Log.h"
#include "platform/engine/Utf.h"

namespace {

bool is_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The longest prefix of at most max bytes that ends between characters.
size_t utf8_cut(const std::string& text, size_t max) {
  if (text.size() <= max) return text.size();
  size_t n = max;
  while (n > 0 && is_continuation(text[n])) --n;
  return n;
}

// The longest prefix of at most max units that does not split a pair.
size_t utf16_cut(const std::u16string& text, size_t max) {
  if (text.size() <= max) return text.size();
  if (max > 0 && text[max - 1] >= 0xD800 && text[max - 1] <= 0xDBFF) return max - 1;
  return max;
}

}  // namespace

size_t _utf_length(const WCHAR* text) {
  size_t n = 0;
  if (text)
    while (text[n]) ++n;
  return n;
}

int Utf16ToUtf8(const WCHAR* src, char* dest, int len, int /*srclen*/) {
  return Utf16ToUtf8(std::u16string_view(src, _utf_length(src)), dest, len);
}

int Utf16ToUtf8(std::u16string_view src, char* dest, int len) {
  if (!dest || len <= 0) return 0;
  src = src.substr(0, src.find(u'\0'));
  std::string text;
  if (!engine::utf16ToUtf8(src, text)) {
    android::log_write(android::LogPriority::Warn, "text", "Utf16ToUtf8: not valid UTF-16");
    return 0;
  }
  const size_t n = utf8_cut(text, static_cast<size_t>(len) - 1);
  std::memcpy(dest, text.data(), n);
  dest[n] = '\0';
  return 0;
}

int Utf8ToUtf16(const char* src, WCHAR* dest, int len, int /*srclen*/) {
  if (!dest || len <= 0) return 0;
  std::u16string text;
  if (!engine::utf8ToUtf16(src ? std::string_view(src) : std::string_view(), text)) {
    android::log_write(android::LogPriority::Warn, "text", "Utf8ToUtf16: not valid UTF-8");
    return 0;
  }
  const size_t room = static_cast<size_t>(len) / sizeof(WCHAR);
  const size_t n = utf16_cut(text, room);
  std::memcpy(dest, text.data(), n * sizeof(WCHAR));
  if (n < room) dest[n] = u'\0';
  return 0;
}
