// Random role names from "namelist.txt" fixtures in each line-end form:
// the lists, the lines that are skipped, a missing or empty file, and the
// draws, which follow srand and rand of the wall clock's seed.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Framework/RandomName.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/base/Clock.h"
#include "support/TempFolder.h"

namespace {

// RandomName is a singleton that reads its lists from the search paths, so it is destroyed before
// and after each test. Otherwise one test's lists would carry over into the next.
class RandomNames : public ::testing::Test {
 protected:
  void SetUp() override {
    m_paths = files()->getSearchPaths();
    // The search paths are replaced, not extended, so that no other namelist.txt can be found when
    // a test writes none.
    files()->setSearchPaths({folder.path()});
    RandomName::destroyInstance();
  }
  void TearDown() override {
    RandomName::destroyInstance();
    files()->setSearchPaths(m_paths);
    engine::Clock::useSystemWallClock();
  }
  static engine::FileUtils* files() { return engine::FileUtils::getInstance(); }
  // A fresh generator over this file.
  RandomName* over(const std::string& text) {
    // The file must be in place before getInstance builds the new generator from it. The pointer
    // from an earlier call is dead once this one has destroyed the old instance.
    folder.write("namelist.txt", text);
    RandomName::destroyInstance();
    return RandomName::getInstance();
  }

  TempFolder folder{"names"};

 private:
  std::vector<std::string> m_paths;
};

TEST_F(RandomNames, EveryLineEndGivesTheSameLists) {
  const std::pair<const char*, std::string> files[] = {
      {"CR LF", "李\t逍遥\t灵儿\r\n王\t子轩\t语嫣\r\n"},
      {"LF", "李\t逍遥\t灵儿\n王\t子轩\t语嫣"},
      {"CR", "李\t逍遥\t灵儿\r王\t子轩\t语嫣\r"},
      {"blank lines and mixed ends", "\r\n\n李\t逍遥\t灵儿\n\r\n\r王\t子轩\t语嫣\r\n\r\n"},
  };
  for (const auto& [label, text] : files) {
    const RandomName* names = over(text);
    EXPECT_EQ(names->surnames(), (StrVector{"李", "王"})) << label;
    EXPECT_EQ(names->maleNames(), (StrVector{"逍遥", "子轩"})) << label;
    EXPECT_EQ(names->femaleNames(), (StrVector{"灵儿", "语嫣"})) << label;
  }
}

TEST_F(RandomNames, OnlyLinesOfThreeNonEmptyFieldsCount) {
  const RandomName* names = over(
      "a\t\tc\n"      // an empty middle field: two pieces
      "d\te\tf\t\n"   // a trailing tab: still three
      "g\th\n"        // two
      "i\tj\tk\tl\n"  // four
      "\tm\tn\to\n"   // a leading tab: three non-empty pieces
      "p\tq\tr\n");
  EXPECT_EQ(names->surnames(), (StrVector{"d", "m", "p"}));
  EXPECT_EQ(names->maleNames(), (StrVector{"e", "n", "q"}));
  EXPECT_EQ(names->femaleNames(), (StrVector{"f", "o", "r"}));
}

TEST_F(RandomNames, AMissingOrEmptyFileProposesNothing) {
  // Nothing has been written to the folder yet, so this is the missing file. With no names to draw
  // from, the result is an empty string rather than an index taken modulo zero.
  RandomName* missing = RandomName::getInstance();
  EXPECT_TRUE(missing->surnames().empty());
  EXPECT_EQ(missing->GetName(true), "");
  RandomName* empty = over("");
  EXPECT_TRUE(empty->maleNames().empty());
  EXPECT_EQ(empty->GetName(false), "");
  EXPECT_EQ(GetRandom({}), "");
}

TEST_F(RandomNames, DrawsFollowTheWallClocksSeed) {
  const int64_t now = 1700000000123;
  // The clock is fixed before the generator exists and stays fixed through the draws, so the seed
  // is known.
  engine::Clock::setWallMillis(now);
  const StrVector first = {"A", "B", "C", "D", "E"};
  const StrVector male = {"m1", "m2", "m3"};
  const StrVector female = {"f1", "f2", "f3", "f4"};
  std::string text;
  // The shorter lists wrap round: the fourth line is D, m1, f4 and the fifth E, m2, f1.
  for (size_t i = 0; i < 5; ++i)
    text += first[i] + "\t" + male[i % 3] + "\t" + female[i % 4] + "\n";
  RandomName* names = over(text);
  std::vector<std::string> drawn;
  for (bool sex : {true, false, true, false, false}) drawn.push_back(names->GetName(sex));
  // The seed is the low 32 bits of the milliseconds, here 3487918203. The generator's draws are
  // finished by now, because srand and rand share one state and mixing the two runs would spoil
  // both.
  std::srand(static_cast<unsigned>(static_cast<uint32_t>(now)));
  // The generator keeps repeats, so its male list has five entries, m1 m2 m3 m1 m2. The remainder
  // must be taken by that size and not by the three distinct names.
  const StrVector men = names->maleNames();
  const StrVector women = names->femaleNames();
  std::vector<std::string> expected;
  // NOLINTBEGIN(cert-msc50-cpp): the same draws as the name lists make
  for (bool sex : {true, false, true, false, false}) {
    // Two statements fix the order of the two rand calls, which a single expression would leave
    // open.
    const std::string& surname = first[static_cast<size_t>(std::rand()) % first.size()];
    const StrVector& given = sex ? men : women;
    expected.push_back(surname + given[static_cast<size_t>(std::rand()) % given.size()]);
  }
  // NOLINTEND(cert-msc50-cpp)
  EXPECT_EQ(drawn, expected) << "the surname first, then the given name";
}

TEST_F(RandomNames, MaleAndFemaleGivenNamesNeverMix) {
  RandomName* names = over("S\tM1\tF1\nT\tM2\tF2\nU\tM3\tF3\n");
  for (int i = 0; i < 50; ++i) {
    const std::string man = names->GetName(true);
    const std::string woman = names->GetName(false);
    ASSERT_EQ(man.size(), 3u);
    EXPECT_EQ(man[1], 'M') << man;
    EXPECT_EQ(woman[1], 'F') << woman;
  }
}

TEST_F(RandomNames, SplitKeepsOnlyNonEmptyPieces) {
  // The separators are a set of characters, not one string: a lone line feed also splits here.
  EXPECT_EQ(splitString("\n\nab\r\n\ncd\n", "\r\n"), (StrVector{"ab", "cd"}));
  EXPECT_EQ(splitString("ab", "\t"), (StrVector{"ab"}));
  EXPECT_EQ(splitString("", "\t"), StrVector{});
  EXPECT_EQ(splitString("\t\t", "\t"), StrVector{});
}

}  // namespace
