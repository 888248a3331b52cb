// The text helpers, one table of cases per family.
#include <gtest/gtest.h>

#include "Base/StringHelpers.h"

namespace {

struct TextCase {
  std::string input;
  std::string expected;
};

// Only spaces are trimmed. A tab stays, and also stops the trimming: " a\t " loses its last space
// but keeps the tab.
TEST(StringHelpers, Trim) {
  const TextCase left[] = {{"  a b ", "a b "}, {"    ", ""}, {"", ""}, {"\tx", "\tx"}};
  // Taken by value because the function changes its argument and the table is const.
  for (auto c : left) {
    trim_left(c.input);
    EXPECT_EQ(c.input, c.expected);
  }
  const TextCase both[] = {{"  a b  ", "a b"}, {"   ", ""}, {"a", "a"}, {" a\t ", "a\t"}};
  for (auto c : both) {
    trim_left_right(c.input);
    EXPECT_EQ(c.input, c.expected);
  }
}

// Text between < and > is removed together with the brackets. An unclosed < is left alone, and so
// is a text whose first > comes before its first <.
TEST(StringHelpers, TrimRemoveXml) {
  const TextCase cases[] = {
      {"<b>word</b>", "word"}, {"<color=ff0000>red</color> text", "red text"},
      {"no tags", "no tags"},  {"open < only", "open < only"},
      {"a>b<c>d", "a>b<c>d"},  // the first ">" stands before the first "<"
      {"<a><b>x", "x"},        {"<>", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(trim_remove_xml(c.input), c.expected) << c.input;
}

// The name ends at a colon, a space or the byte pair A3 BA, whichever comes first: "Name hello:x"
// gives "Name". A text that starts with a colon is returned whole rather than as an empty name.
TEST(StringHelpers, TrimLeftMain) {
  const TextCase cases[] = {
      {"Name:hello", "Name"},        {"Name hello:x", "Name"},
      {"Name\xA3\xBAhello", "Name"}, {":starts with colon", ":starts with colon"},
      {"nothing", "nothing"},        {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(trim_left_main(c.input), c.expected) << c.input;
}

// The marker is found as a whole; a text without it comes back unchanged
// (a finder that matched any byte of the marker emptied such texts).
TEST(StringHelpers, ReplaceStrFillsTheFirstMarker) {
  struct Case {
    const char* text;
    const char* marker;
    const char* value;
    const char* expected;
  };
  // Only the first marker is filled, so a text with several needs one call for each. An empty
  // marker leaves the text as it is.
  const Case cases[] = {
      {"Got ** from **", "**", "gold", "Got gold from **"},
      {"** joined", "**", "Ann", "Ann joined"},
      {"no marker here", "**", "x", "no marker here"},
      {"a * b ** c", "**", "X", "a * b X c"},
      {"level ***!", "***", "10", "level 10!"},
      {"", "**", "x", ""},
      {"text", "", "x", "text"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(replaceStr(c.text, c.marker, c.value), c.expected) << c.text;
  }
}

// The search goes on behind the inserted text. Starting over from the beginning would never end
// for "a" to "aa", and would turn "yxyx" further into "yyxx". An empty replacement leaves the text
// unchanged.
TEST(StringHelpers, ReplaceStrInPlace) {
  struct Case {
    std::string text;
    const char* from;
    const char* to;
    const char* expected;
  };
  Case cases[] = {
      {"aaa", "a", "aa", "aaaaaa"},                           // no endless growth
      {"a-b-c", "-", "+", "a+b+c"}, {"abc", "b", "", "abc"},  // cannot delete
      {"abc", "", "x", "abc"},      {"", "a", "b", ""},      {"xyxy", "xy", "yx", "yxyx"},
  };
  for (auto& c : cases) {
    replace_str(c.text, c.from, c.to);
    EXPECT_EQ(c.text, c.expected);
  }
}

// The separator is matched as a whole, so "::" does not cut at a single colon. Empty fields are
// kept, except for the one after a final separator: "a,b," gives two fields and "," gives one
// empty field.
TEST(StringHelpers, SplitString) {
  struct Case {
    const char* text;
    const char* separator;
    std::vector<std::string> fields;
  };
  const Case cases[] = {
      {"a,b,c", ",", {"a", "b", "c"}},
      {"a,,b", ",", {"a", "", "b"}},
      {",a", ",", {"", "a"}},
      {"a,b,", ",", {"a", "b"}},
      {"a::b:c", "::", {"a", "b:c"}},
      {"", ",", {}},
      {"abc", "", {"abc"}},
      {",", ",", {""}},
  };
  // Shared by the cases on purpose: each call must replace the old contents, not add to them.
  std::vector<std::string> out{"stale"};
  for (const auto& c : cases) {
    SplitString(c.text, out, c.separator);
    EXPECT_EQ(out, c.fields) << c.text;
  }
}

// A percentage is stored with an offset of 100000 away from zero, in hundredths: 100550 is (100550
// - 100000) / 100 = 5, with the rest cut off. Exactly 100000 is not yet a percentage.
// ValuePctTrans does not check this itself: for a plain 5 it gives (5 + 100000) / 100 = 1000, so
// callers should ask IsValuePct first.
TEST(StringHelpers, PercentageEncoding) {
  struct Case {
    int value;
    bool pct;
    int whole;
  };
  const Case cases[] = {
      {100550, true, 5},
      {-100550, true, -5},
      {100000, false, 2000},
      {-100000, false, 0},
      {5, false, 1000},
      {101000, true, 10},
      {100099, true, 0},
      {INT32_MAX, true, 21473836},
      {INT32_MIN, true, -21473836},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsValuePct(c.value), c.pct) << c.value;
    EXPECT_EQ(ValuePctTrans(c.value), c.whole) << c.value;
  }
  struct NumCase {
    int first;
    int second;
    const char* expected;
  };
  // A second number of -1 means that there is no range. The first number decides the form of both:
  // 5 is plain, so 101000 is printed as it is and not as 10%.
  const NumCase nums[] = {
      {100550, -1, "5%"},   {5, 9, "5-9"},           {100500, 101000, "5%-10%"},
      {7, -1, "7"},         {5, 101000, "5-101000"},  // only the first decides
      {-100550, -1, "-5%"},
  };
  for (const auto& n : nums) {
    std::string out = "stale";
    GetNumString(out, n.first, n.second);
    EXPECT_EQ(out, n.expected);
  }
}

// The ids have 15 digits and need 64-bit arithmetic. If the sum would pass the largest int64_t,
// the name comes back unchanged.
TEST(StringHelpers, PictureIds) {
  EXPECT_EQ(getZPKImageName("200100010065026", 2), "200100010065028");
  EXPECT_EQ(getZPKImageName("200100010065026", 0), "200100010065026");
  EXPECT_EQ(getZPKImageName("200100010065026", -26), "200100010065000");
  EXPECT_EQ(getZPKImageName("9223372036854775807", 1), "9223372036854775807");
  EXPECT_EQ(GetHeadFilePath(0), "200100010065026");
  EXPECT_EQ(GetHeadFilePath(5), "200100010065026");
}

// Only a whole component of ".." is refused, so "..a" and "b.." pass, and so is a separator at the
// start. The separators are a set: a backslash is an ordinary character unless it is listed, which
// is why "a\\..\\b" appears with both results.
TEST(StringHelpers, StaysBelow) {
  const struct {
    const char* path;
    const char* separators;
    bool below;
  } cases[] = {
      {"a/b.lua", "/", true},     {"", "/", true},
      {"..a/b..", "/", true},     {"a//b", "/", true},
      {"/a", "/", false},         {"../a", "/", false},
      {"a/../b", "/", false},     {"a/..", "/", false},
      {"..", "/", false},         {"a\\..\\b", "/", true},
      {"a\\..\\b", "/\\", false}, {"\\a", "/\\", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(staysBelow(c.path, c.separators), c.below) << c.path << " " << c.separators;
}

// Stricter than staysBelow: slashes and backslashes are refused anywhere, and so are two dots in a
// row, even inside a name such as "a..b". Single dots and the empty name are accepted.
TEST(StringHelpers, PlainNames) {
  const struct {
    const char* name;
    bool plain;
  } cases[] = {
      {"Bag", true},    {"", true},    {"Bag.main", true}, {".Bag", true},    {"Script/Bag", false},
      {"\\Bag", false}, {"..", false}, {"a..b", false},    {"../Bag", false}, {"/Bag", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isPlainName(c.name), c.plain) << c.name;
}

}  // namespace
