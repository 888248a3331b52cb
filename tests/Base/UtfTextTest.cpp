// The message text converters: lengths, copies bounded by the destination,
// and invalid text that leaves the destination unchanged.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Base/utf_text.h"
#include "platform/android/Log.h"

TEST(UtfText, LengthCountsUnitsBeforeTheZero) {
  EXPECT_EQ(_utf_length(u""), 0u);
  EXPECT_EQ(_utf_length(u"ab\u738B"), 3u);
  EXPECT_EQ(_utf_length(nullptr), 0u);
}

TEST(UtfText, Utf16ToUtf8BoundsTheCopyByTheDestination) {
  const struct {
    std::u16string src;
    int len;
    std::string expected;
  } cases[] = {
      {std::u16string(31, u'x'), 32, std::string(31, 'x')},
      {std::u16string(32, u'x'), 32, std::string(31, 'x')},
      {u"\u738B\u4E00", 64, "\xE7\x8E\x8B\xE4\xB8\x80"},
      // Cut between characters: 2 + 3 bytes do not fit in 4, 2 do.
      {u"\u00E9\u738B", 5, "\xC3\xA9"},
      {u"a\U0001F600", 5, "a"},
      {u"a\U0001F600", 6, "a\xF0\x9F\x98\x80"},
  };
  for (const auto& c : cases) {
    char dest[64];
    std::memset(dest, '#', sizeof dest);
    EXPECT_EQ(Utf16ToUtf8(c.src.c_str(), dest, c.len, 0), 0);
    EXPECT_EQ(std::string(dest), c.expected) << c.len;
  }
}

TEST(UtfText, Utf16ToUtf8OfABoundedFieldStopsAtItsEnd) {
  const char16_t field[4] = {u'a', u'b', u'c', u'd'};  // filled: no terminator inside
  char dest[16];
  Utf16ToUtf8(std::u16string_view(field, 4), dest, sizeof dest);
  EXPECT_STREQ(dest, "abcd");
  const char16_t shorter[4] = {u'a', 0, u'z', u'z'};
  Utf16ToUtf8(std::u16string_view(shorter, 4), dest, sizeof dest);
  EXPECT_STREQ(dest, "a");
}

TEST(UtfText, InvalidTextLeavesTheDestinationUnchanged) {
  android::LogCapture cap;
  char dest[8] = "before";
  const char16_t lone[] = {u'a', 0xD800, u'b', 0};
  Utf16ToUtf8(lone, dest, sizeof dest, 0);
  EXPECT_STREQ(dest, "before");
  char16_t field[4] = {u'k', u'e', u'e', u'p'};
  Utf8ToUtf16("\xC0\x80", field, sizeof field, 0);
  EXPECT_EQ(std::u16string(field, 4), u"keep");
  EXPECT_EQ(cap.count("not valid"), 2u);
}

TEST(UtfText, Utf8ToUtf16TerminatesOnlyWhenRoomRemains) {
  const struct {
    const char* src;
    int len;
    std::u16string expected;  // the whole field afterwards
  } cases[] = {
      {"", 8, std::u16string(4, u'\0')},
      {"ab", 8, std::u16string(u"ab\0\0", 4)},
      {"abcd", 8, u"abcd"},
      {"abcdef", 8, u"abcd"},
      {"\xE7\x8E\x8B", 8, std::u16string(u"\u738B\0\0\0", 4)},
      // A pair that would be split keeps the field free of half of it.
      {"abc\xF0\x9F\x98\x80", 8, std::u16string(u"abc\0", 4)},
      {"ab\xF0\x9F\x98\x80", 8, u"ab\U0001F600"},
  };
  for (const auto& c : cases) {
    char16_t field[4] = {0, 0, 0, 0};
    EXPECT_EQ(Utf8ToUtf16(c.src, field, c.len, 0), 0);
    EXPECT_EQ(std::u16string(field, 4), c.expected) << c.src;
  }
}
