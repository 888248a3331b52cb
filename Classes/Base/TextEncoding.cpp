// iconv wrappers. The output room is three times the input: GBK takes one
// or two bytes per character and UTF-8 at most three for any of them (the
// single byte 0x80 is the euro sign, three bytes of UTF-8), and UTF-8 never
// grows as GBK. One zero byte past the room ends the text.
#include "Base/TextEncoding.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "Base/utf_text.h"

namespace {

constexpr int kNameRoom = 256;

std::string convert(const char* from, const char* to, const std::string& text) {
  if (text.empty()) return {};
  std::vector<char> room(text.size() * 3 + 1, 0);
  if (code_convert(from, to, text.data(), text.size(), room.data(), room.size() - 1) != 0)
    return {};
  return std::string(room.data());  // up to the first zero byte
}

}  // namespace

int code_convert(const char* from, const char* to, const char* input, size_t inputLength,
                 char* output, size_t outputRoom) {
  std::memset(output, 0, outputRoom);
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return -1;
  char* in = const_cast<char*>(input);
  char* out = output;
  size_t inLeft = inputLength;
  size_t outLeft = outputRoom;
  size_t done = iconv(cd, &in, &inLeft, &out, &outLeft);
  iconv_close(cd);
  return done == static_cast<size_t>(-1) ? -1 : 0;
}

std::string GBKToUTF8(const std::string& text) { return convert("GBK", "UTF-8", text); }

std::string UTF8ToGBK(const std::string& text) { return convert("UTF-8", "GBK", text); }

std::string GBKToUTF8Replacing(std::string_view text) {
  static constexpr char kReplacement[] = "\xEF\xBF\xBD";
  std::string out;
  if (text.empty()) return out;
  iconv_t cd = iconv_open("UTF-8", "GBK");
  if (cd == reinterpret_cast<iconv_t>(-1)) return out;
  // Room for the whole text at its widest: no E2BIG below.
  std::vector<char> room(text.size() * 3 + 1);
  char* in = const_cast<char*>(text.data());
  size_t inLeft = text.size();
  while (inLeft > 0) {
    char* at = room.data();
    size_t outLeft = room.size();
    const size_t done = iconv(cd, &in, &inLeft, &at, &outLeft);
    out.append(room.data(), static_cast<size_t>(at - room.data()));
    if (done != static_cast<size_t>(-1)) break;
    out += kReplacement;
    if (errno == EINVAL) break;  // a character cut at the end
    ++in;
    --inLeft;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  iconv_close(cd);
  return out;
}

std::string convertName(std::u16string_view name) {
  char room[kNameRoom] = {};
  Utf16ToUtf8(name, room, kNameRoom);
  return std::string(room);
}
