// GBKToUTF8 and UTF8ToGBK on arbitrary bytes. Whatever they give must be
// what iconv itself gives with room to spare (up to the first zero byte),
// and GBKToUTF8's result must be UTF-8.
#include <string>
#include <vector>

#include "Base/TextEncoding.h"
#include "FuzzSupport.h"
#include "platform/engine/Utf.h"

namespace {

// The conversion with four bytes of room per input byte; empty on failure.
std::string roomy(const char* from, const char* to, const std::string& text) {
  if (text.empty()) return {};
  std::vector<char> room(text.size() * 4 + 4);
  if (code_convert(from, to, text.data(), text.size(), room.data(), room.size()) != 0) return {};
  return std::string(room.data());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  const std::string utf8 = GBKToUTF8(text);
  FUZZ_CHECK(utf8 == roomy("GBK", "UTF-8", text));
  std::u16string units;
  FUZZ_CHECK(engine::utf8ToUtf16(utf8, units));

  FUZZ_CHECK(UTF8ToGBK(text) == roomy("UTF-8", "GBK", text));
  fuzz::quietLog().endInput();
  return 0;
}
