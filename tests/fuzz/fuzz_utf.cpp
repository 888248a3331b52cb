// The UTF-16/UTF-8 converters: the engine's strict pair must agree with each
// other both ways, and the message-field converters of Base must stay within
// the destination they are given, write only whole characters and end the
// text where they promise to.
//
// Input: [len u8][text]. The text is read as UTF-8 and as UTF-16 units;
// len is the destination's size in bytes.
#include <cstring>
#include <memory>
#include <string>

#include "Base/TextEncoding.h"
#include "Base/utf_text.h"
#include "FuzzSupport.h"
#include "platform/engine/Utf.h"

namespace {

bool validUtf8(std::string_view text) {
  std::u16string units;
  return engine::utf8ToUtf16(text, units);
}

void engineBothWays(std::string_view bytes, std::u16string_view units) {
  std::u16string wide;
  std::string narrow;
  if (engine::utf8ToUtf16(bytes, wide)) {
    FUZZ_CHECK(engine::utf16ToUtf8(wide, narrow));
    FUZZ_CHECK(narrow == bytes);
  }
  if (engine::utf16ToUtf8(units, narrow)) {
    FUZZ_CHECK(engine::utf8ToUtf16(narrow, wide));
    FUZZ_CHECK(wide == units);
  }
}

void toUtf8(std::u16string_view units, int len) {
  auto dest = std::make_unique<char[]>(static_cast<size_t>(len));
  std::memset(dest.get(), 'x', static_cast<size_t>(len));
  Utf16ToUtf8(units, dest.get(), len);
  const size_t n = strnlen(dest.get(), static_cast<size_t>(len));
  if (dest[0] == 'x' && n == static_cast<size_t>(len)) return;  // refused: left as it was
  FUZZ_CHECK(n < static_cast<size_t>(len));
  FUZZ_CHECK(validUtf8(std::string_view(dest.get(), n)));
  FUZZ_CHECK(convertName(units).size() <= 255);
}

void toUtf16(const std::string& text, int len) {
  const size_t room = static_cast<size_t>(len) / sizeof(WCHAR);
  auto dest = std::make_unique<WCHAR[]>(room + 1);  // one unit past the room, to see it kept
  for (size_t i = 0; i <= room; ++i) dest[i] = u'x';
  Utf8ToUtf16(text.c_str(), dest.get(), len, 0);
  FUZZ_CHECK(dest[room] == u'x');
  size_t n = 0;
  while (n < room && dest[n] != u'\0' && dest[n] != u'x') ++n;
  std::string back;
  FUZZ_CHECK(engine::utf16ToUtf8(std::u16string_view(dest.get(), n), back));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int len = data[0] + 1;
  const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  std::u16string units(bytes.size() / 2, u'\0');
  std::memcpy(units.data(), bytes.data(), units.size() * sizeof(WCHAR));

  engineBothWays(bytes, units);
  toUtf8(units, len);
  toUtf16(bytes, len);
  fuzz::quietLog().endInput();
  return 0;
}
