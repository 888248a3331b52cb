// Each converter builds its result aside and hands it over only when the
// whole input was valid.
#include "platform/engine/Utf.h"

namespace engine {
namespace {

// Surrogates are the two halves of a UTF-16 pair, never characters by themselves; the high half
// comes first.
bool is_high_surrogate(char32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool is_low_surrogate(char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// Does not check cp: callers must have ruled out surrogates and values above U+10FFFF. U+20AC
// takes the three-byte branch and gives E2 82 AC.
void append_utf8(char32_t cp, std::string& out) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

void append_utf16(char32_t cp, std::u16string& out) {
  if (cp < 0x10000) {
    out.push_back(static_cast<char16_t>(cp));
    return;
  }
  // The 20 bits left after the subtraction are split in two halves of ten. U+1F600 becomes F600,
  // whose halves 3D and 200 give D83D DE00.
  cp -= 0x10000;
  out.push_back(static_cast<char16_t>(0xD800 | (cp >> 10)));
  out.push_back(static_cast<char16_t>(0xDC00 | (cp & 0x3FF)));
}

// What a lead byte announces: how many continuation bytes follow, the
// smallest code point that needs that many, and the lead's payload bits.
struct utf8_lead {
  size_t extra;
  char32_t min;
  char32_t bits;
};

// Bytes 80 to BF are continuations, C0 and C1 could only begin overlong forms, and F5 and above
// would pass U+10FFFF, so none of them may lead.
bool read_lead(unsigned char lead, utf8_lead& out) {
  if (lead < 0x80)
    out = {0, 0, lead};
  else if (lead >= 0xC2 && lead <= 0xDF)
    out = {1, 0x80, char32_t(lead & 0x1F)};
  else if (lead >= 0xE0 && lead <= 0xEF)
    out = {2, 0x800, char32_t(lead & 0x0F)};
  else if (lead >= 0xF0 && lead <= 0xF4)
    out = {3, 0x10000, char32_t(lead & 0x07)};
  else
    return false;
  return true;
}

// Decodes one character at in[i], advancing i; false for an invalid one.
bool decode_utf8(std::string_view in, size_t& i, char32_t& cp) {
  utf8_lead lead{};
  if (!read_lead(static_cast<unsigned char>(in[i]), lead)) return false;
  // The bytes left include the lead, so there must be more of them than `extra`: a three-byte lead
  // with two bytes left is refused. Callers guarantee i < in.size(), so the subtraction cannot
  // wrap.
  if (in.size() - i <= lead.extra) return false;
  cp = lead.bits;
  for (size_t k = 1; k <= lead.extra; ++k) {
    const auto c = static_cast<unsigned char>(in[i + k]);
    if ((c & 0xC0) != 0x80) return false;
    cp = (cp << 6) | (c & 0x3F);
  }
  // The lead alone does not settle these cases: E0 80 80 decodes to 0, below its minimum of 0x800;
  // ED A0 80 gives the surrogate D800; F4 90 80 80 gives 0x110000.
  if (cp < lead.min || cp > 0x10FFFF || is_high_surrogate(cp) || is_low_surrogate(cp)) return false;
  i += lead.extra + 1;
  return true;
}

}  // namespace

bool utf16ToUtf8(std::u16string_view in, std::string& out) {
  std::string text;
  text.reserve(in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    char32_t cp = in[i];
    // A low half is legal only after a high one, and those are consumed below, so one met here is
    // alone.
    if (is_low_surrogate(cp)) return false;
    if (is_high_surrogate(cp)) {
      if (i + 1 >= in.size() || !is_low_surrogate(in[i + 1])) return false;
      // D83D DE00 gives 0x10000 + F400 + 200 = 1F600. The ++i consumes the low half; the loop's
      // own step passes the high one.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (in[++i] - 0xDC00);
    }
    append_utf8(cp, text);
  }
  out = std::move(text);
  return true;
}

bool utf8ToUtf16(std::string_view in, std::u16string& out) {
  std::u16string text;
  // Enough for any input, since a character never takes more UTF-16 units than UTF-8 bytes.
  text.reserve(in.size());
  // No step here: decode_utf8 moves i past each character, by at least one byte.
  for (size_t i = 0; i < in.size();) {
    char32_t cp;
    if (!decode_utf8(in, i, cp)) return false;
    append_utf16(cp, text);
  }
  out = std::move(text);
  return true;
}

bool utf8ToUtf32(std::string_view in, std::u32string& out) {
  std::u32string text;
  text.reserve(in.size());
  for (size_t i = 0; i < in.size();) {
    char32_t cp;
    if (!decode_utf8(in, i, cp)) return false;
    text.push_back(cp);
  }
  out = std::move(text);
  return true;
}

bool utf32ToUtf8(std::u32string_view in, std::string& out) {
  std::string text;
  text.reserve(in.size());
  for (char32_t cp : in) {
    // UTF-32 has no pairs, so even a high and a low surrogate in proper order are refused.
    if (cp > 0x10FFFF || is_high_surrogate(cp) || is_low_surrogate(cp)) return false;
    append_utf8(cp, text);
  }
  out = std::move(text);
  return true;
}

}  // namespace engine
