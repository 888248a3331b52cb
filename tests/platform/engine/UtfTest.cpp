// The engine's strict UTF converters, against iconv over every code point,
// and the invalid texts they refuse.
#include <gtest/gtest.h>
#include <iconv.h>

#include <string>
#include <vector>

#include "platform/engine/Utf.h"

namespace {

// Converts with glibc's iconv, the reference the converters are held to.
template <class Out>
Out iconv_convert(const char* to, const char* from, const void* data, size_t bytes) {
  iconv_t cd = iconv_open(to, from);
  std::string out(bytes * 4 + 16, '\0');
  char* in = static_cast<char*>(const_cast<void*>(data));
  char* at = out.data();
  size_t in_left = bytes, out_left = out.size();
  const size_t rc = iconv(cd, &in, &in_left, &at, &out_left);
  iconv_close(cd);
  EXPECT_NE(rc, static_cast<size_t>(-1));
  out.resize(out.size() - out_left);
  return Out(reinterpret_cast<const typename Out::value_type*>(out.data()),
             out.size() / sizeof(typename Out::value_type));
}

}  // namespace

TEST(Utf, EveryCodePointMatchesIconvBothWays) {
  std::u32string all;
  for (char32_t cp = 1; cp <= 0x10FFFF; ++cp)
    if (cp < 0xD800 || cp > 0xDFFF) all.push_back(cp);
  const auto utf8 = iconv_convert<std::string>("UTF-8", "UTF-32LE", all.data(), all.size() * 4);
  const auto utf16 =
      iconv_convert<std::u16string>("UTF-16LE", "UTF-32LE", all.data(), all.size() * 4);

  std::string out8;
  ASSERT_TRUE(engine::utf16ToUtf8(utf16, out8));
  EXPECT_TRUE(out8 == utf8);
  std::u16string out16;
  ASSERT_TRUE(engine::utf8ToUtf16(utf8, out16));
  EXPECT_TRUE(out16 == utf16);
}

TEST(Utf, InvalidUtf8IsRefusedAndLeavesTheOutput) {
  const char* cases[] = {
      "\x80",              // continuation without a lead
      "\xC0\x80",          // overlong NUL
      "\xC1\xBF",          // overlong
      "\xE0\x80\x80",      // overlong three bytes
      "\xF0\x80\x80\x80",  // overlong four bytes
      "\xED\xA0\x80",      // encoded high surrogate
      "\xED\xBF\xBF",      // encoded low surrogate
      "\xF4\x90\x80\x80",  // above U+10FFFF
      "\xF5\x80\x80\x80",  // lead byte past the range
      "\xFF",              // never a lead
      "\xE4\xB8",          // cut short
      "a\xE4\x41\x80",     // bad continuation
      "\xF0\x9F\x98",      // four-byte form cut short
  };
  for (const char* c : cases) {
    std::u16string out = u"kept";
    EXPECT_FALSE(engine::utf8ToUtf16(c, out)) << c;
    EXPECT_EQ(out, u"kept");
  }
}

TEST(Utf, LoneOrMisorderedSurrogatesAreRefused) {
  const std::u16string cases[] = {
      std::u16string(1, char16_t(0xD800)),
      std::u16string(1, char16_t(0xDFFF)),
      std::u16string({char16_t(0xDC00), char16_t(0xD800)}),
      std::u16string({u'a', char16_t(0xD83D), u'b'}),
  };
  for (const auto& c : cases) {
    std::string out = "kept";
    EXPECT_FALSE(engine::utf16ToUtf8(c, out));
    EXPECT_EQ(out, "kept");
  }
}

TEST(Utf, EmptyTextsConvertToEmpty) {
  std::string out8 = "x";
  std::u16string out16 = u"x";
  EXPECT_TRUE(engine::utf16ToUtf8(u"", out8));
  EXPECT_TRUE(engine::utf8ToUtf16("", out16));
  EXPECT_TRUE(out8.empty());
  EXPECT_TRUE(out16.empty());
}
