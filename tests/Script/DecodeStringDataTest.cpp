// The layout value reader on the texts scripts hand to the screens.
#include <gtest/gtest.h>

#include <string>

#include "Script/DecodeStringData.h"

namespace {

// One row: the text to parse, the reads to make in order, and what they should give.
struct Reading {
  const char* text;
  const char* kinds;  // i int, n number, t text, c colour, p point
  const char* expected;
};

// What each kind wrote, as one text; "-" for a target left as it was.
std::string readAll(const Reading& reading) {
  DecodeStringData reader;
  // init gives false for an empty text, and then nothing is read.
  if (!reader.init(reading.text)) return "no values";
  std::string out;
  for (const char* kind = reading.kinds; *kind; ++kind) {
    if (!out.empty()) out += " ";
    switch (*kind) {
      case 'i': {
        // Starts at -1, so a read past the last value is visible as an untouched -1 and differs
        // from a parsed 0.
        int value = -1;
        reader.setValue(value);
        out += std::to_string(value);
        break;
      }
      case 'n': {
        float value = -1;
        reader.setValue(value);
        out += std::to_string(value);
        break;
      }
      case 't': {
        std::string value = "-";
        reader.setValue(value);
        out += "'" + value + "'";
        break;
      }
      case 'c': {
        // Three different start values show which components a short or malformed colour left
        // alone.
        engine::Color3B value{7, 8, 9};
        reader.setValue(value);
        out +=
            std::to_string(value.r) + "|" + std::to_string(value.g) + "|" + std::to_string(value.b);
        break;
      }
      case 'p': {
        engine::Vec2 value{-1, -1};
        reader.setValue(value);
        out += std::to_string(static_cast<int>(value.x)) + "," +
               std::to_string(static_cast<int>(value.y));
        break;
      }
    }
  }
  // "done" means the reads used up every value, "more" that some remain.
  return out + (reader.check() ? " done" : " more");
}

TEST(DecodeStringData, ReadsEachKindAsTheScreensDo) {
  // An empty value between commas counts and reads as 0, but a trailing comma adds none. Integers
  // clamp to the int range, while colour parts wrap to a byte: 300 - 256 = 44, and -1 gives 255. A
  // colour needs its opening bracket, and "(10|20)" leaves blue at 9. A point takes two values, so
  // "5,6,7" still has one left.
  const Reading cases[] = {
      {"a,,b", "tit", "'a' 0 'b' done"},
      {"a,b,", "ttt", "'a' 'b' '-' done"},
      {"", "i", "no values"},
      {" 12ab", "i", "12 done"},
      {"abc", "i", "0 done"},
      {"-7", "i", "-7 done"},
      {"99999999999999", "i", "2147483647 done"},
      {"-99999999999999", "i", "-2147483648 done"},
      {"1.5e1", "n", "15.000000 done"},
      {"x", "n", "0.000000 done"},
      {"5", "p", "5,-1 done"},
      {"5,6,7", "p", "5,6 more"},
      {"(1|2|3)", "c", "1|2|3 done"},
      {"(10|20)", "c", "10|20|9 done"},
      {"(300|-1|256)", "c", "44|255|0 done"},
      {"1|2|3", "c", "7|8|9 done"},
      {"(1;2;3)", "c", "1|8|9 done"},
      {"( 4| 5|6)", "c", "4|5|6 done"},
      {"t,1", "tiii", "'t' 1 -1 -1 done"},
      {" a , b", "tt", "' a ' ' b' done"},
  };
  for (const Reading& reading : cases)
    EXPECT_EQ(readAll(reading), reading.expected) << reading.text;
}

TEST(DecodeStringData, AnEmptyTextKeepsTheEarlierValuesAndPosition) {
  DecodeStringData reader;
  ASSERT_TRUE(reader.init("1,2,3"));
  int first = 0;
  reader.setValue(first);
  // A refused init must change nothing: the position stays after the "1", so the next read gives
  // 2.
  EXPECT_FALSE(reader.init(""));
  int second = 0;
  reader.setValue(second);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2) << "the earlier text goes on";
  EXPECT_EQ(reader.getStr(), "3");
  // getStr above also moved past the value it returned, so nothing is left.
  EXPECT_TRUE(reader.check());
  EXPECT_TRUE(reader.init("9"));
  EXPECT_EQ(reader.getStr(), "9") << "a new text restarts at its first value";
}

}  // namespace
