// GBK and UTF-8 both ways through glibc's iconv, with invalid input, and
// UTF-16 protocol names to UTF-8.
#include <gtest/gtest.h>

#include "Base/TextEncoding.h"

namespace {

// "中文：" and "a" in both encodings.
const std::string kGBK =
    "\xD6\xD0\xCE\xC4\xA3\xBA"
    "a";
const std::string kUTF8 =
    "\xE4\xB8\xAD\xE6\x96\x87\xEF\xBC\x9A"
    "a";

TEST(TextEncoding, GBKToUTF8) {
  const std::pair<std::string, std::string> cases[] = {
      {kGBK, kUTF8},
      {"plain ascii", "plain ascii"},
      {"", ""},
      {"\xD6", ""},                   // cut in the middle of a character
      {"ok\x80\xFF", ""},             // not GBK
      {std::string("a\0b", 3), "a"},  // up to the first zero byte
  };
  for (const auto& [gbk, utf8] : cases) EXPECT_EQ(GBKToUTF8(gbk), utf8);
}

TEST(TextEncoding, UTF8ToGBK) {
  const std::pair<std::string, std::string> cases[] = {
      {kUTF8, kGBK},
      {"plain ascii", "plain ascii"},
      {"", ""},
      {"\xE4\xB8", ""},          // cut sequence
      {"\xFF\xFE", ""},          // not UTF-8
      {"\xF0\x9F\x98\x80", ""},  // no GBK form
  };
  for (const auto& [utf8, gbk] : cases) EXPECT_EQ(UTF8ToGBK(utf8), gbk);
}

TEST(TextEncoding, RoundTrip) { EXPECT_EQ(UTF8ToGBK(GBKToUTF8(kGBK)), kGBK); }

TEST(TextEncoding, CodeConvert) {
  char room[16];
  EXPECT_EQ(code_convert("GBK", "UTF-8", kGBK.data(), kGBK.size(), room, sizeof room), 0);
  EXPECT_EQ(std::string(room), kUTF8);
  EXPECT_EQ(code_convert("GBK", "UTF-8", kGBK.data(), kGBK.size(), room, 4), -1) << "no room";
  EXPECT_EQ(code_convert("NO-SUCH-CHARSET", "UTF-8", "a", 1, room, sizeof room), -1);
  EXPECT_EQ(room[0], 0) << "the room is cleared";
}

TEST(TextEncoding, ConvertName) {
  EXPECT_EQ(convertName(u"Ann"), "Ann");
  EXPECT_EQ(convertName(u"\u5F20\u4E09"), "\xE5\xBC\xA0\xE4\xB8\x89");
  EXPECT_EQ(convertName(std::u16string_view(u"ab\0cd", 5)), "ab") << "ends at the zero unit";
  EXPECT_EQ(convertName(u""), "");
  // 100 three-byte characters: 300 bytes of UTF-8 in a room of 256.
  std::string cut = convertName(std::u16string(100, u'\u5F20'));
  EXPECT_EQ(cut.size(), 255u);
  EXPECT_EQ(cut.substr(0, 3), "\xE5\xBC\xA0");
  // 200 two-byte characters: cut between characters, never inside one.
  EXPECT_EQ(convertName(std::u16string(200, u'\u00E9')).size(), 254u);
  EXPECT_EQ(convertName(std::u16string(1, u'\xD800')), "") << "a lone surrogate";
}

}  // namespace
