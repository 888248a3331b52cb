// The world's word filter over keyword files made by the data builder's
// keyword maker in a resource folder of the test's own: what the lists
// file and how a text is filtered, cut and corrupt files, the characters
// of a text, and the lists read on a real loader thread while the main
// thread polls and filters.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "Framework/World.h"
#include "GameLogic/ZrAnimationCache.h"
#include "databuilder/KeyWords.h"
#include "platform/engine/FileUtils.h"
#include "support/CaseNames.h"
#include "support/Deadline.h"
#include "support/FreshWorld.h"
#include "support/KeyWordLists.h"
#include "support/LoaderThreads.h"
#include "support/TempFolder.h"

namespace {

using databuilder::packKeyWordText;

// The keyword files of a case, as their bytes; nothing for a missing one.
struct Lists {
  std::optional<std::string> main;
  std::optional<std::string> custom;
};

// Runs each test on a world of its own that has read no list yet, with the temporary folder as the
// one search path, so the two file names can resolve nowhere else. A world reads its lists one
// time, so a shared one would carry the first test's keywords into the next.
class WordFilter : public ::testing::Test {
 protected:
  void SetUp() override {
    // The search paths belong to a process-wide object, so they are saved before they are replaced
    // and TearDown puts them back; otherwise later tests would look for their files in this test's
    // folder.
    m_paths = files()->getSearchPaths();
    files()->setSearchPaths({m_folder.path()});
    m_world = WorldTestAccess::renew();
  }
  void TearDown() override { files()->setSearchPaths(m_paths); }

  static engine::FileUtils* files() { return engine::FileUtils::getInstance(); }

  // Writes the files that are given and leaves the others alone: a missing one is not deleted, so
  // a second call in one test can add or replace a file but cannot take one away.
  void lay(const Lists& lists) {
    if (lists.main) m_folder.write("gamekey.dat", *lists.main);
    if (lists.custom) m_folder.write("gamekey_custom.dat", *lists.custom);
  }
  // The loader job's work, on the test's thread.
  World* read(const Lists& lists) {
    lay(lists);
    EXPECT_TRUE(m_world->doThreadWork());
    EXPECT_TRUE(m_world->isReadKeyWords());
    return m_world;
  }

  TempFolder m_folder{"word-filter"};
  std::vector<std::string> m_paths;
  World* m_world = nullptr;
};

// The main list as its text (packed here), the custom list as its bytes.
struct FilterCase {
  const char* name;
  std::optional<std::string> mainText;
  std::optional<std::string> custom;
  std::string text;
  std::string filtered;
  // What FilterText returns. It is also true for a text that is not empty while no list is loaded,
  // although the text then stays as it was, so it has to be stated apart from the filtered text.
  bool changed;
  // Keywords of both lists together: "0|ab" with the custom "x,y" makes 1 + 2 = 3, the first piece
  // of the main list not counting.
  size_t keyWords;
};

void PrintTo(const FilterCase& c, std::ostream* out) { *out << c.name; }

const std::nullopt_t kNone = std::nullopt;

class WordFilterCases : public WordFilter, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(WordFilterCases, FiltersAsTheListsSay) {
  const FilterCase& c = GetParam();
  World* world =
      read({c.mainText ? std::optional(packKeyWordText(*c.mainText)) : std::nullopt, c.custom});
  EXPECT_EQ(world->getKeyWordCount(), c.keyWords);
  std::string text = c.text;
  EXPECT_EQ(world->FilterText(text), c.changed);
  EXPECT_EQ(text, c.filtered);
}

// Entries sharing a first character are tried in the order they were filed: with ab before abc,
// "xabcx" loses ab and keeps c, giving "x*cx"; with abc first it gives "x*x". The string with a
// NUL needs its length of 8, as the plain constructor would stop at the NUL. The literal of
// continuation bytes is split before "ab" because a hex escape would otherwise swallow the a and
// the b as further digits.
INSTANTIATE_TEST_SUITE_P(
    Lists, WordFilterCases,
    ::testing::Values(
        FilterCase{"a shorter keyword filed first spoils a longer one", "0|ab|abc", kNone, "xabcx",
                   "x*cx", true, 2},
        FilterCase{"a longer keyword filed first is replaced whole", "0|abc|ab", kNone, "xabcx",
                   "x*x", true, 2},
        FilterCase{"a text holding no key character", "0|ab|abc", kNone, "hello", "hello", false,
                   2},
        FilterCase{"an empty text", "0|ab", kNone, "", "", false, 1},
        FilterCase{"the first piece is no keyword", "cd|ab", kNone, "cd ab", "cd *", true, 1},
        FilterCase{"adjacent separators add no keyword", "0||ab||cd|", kNone, "ab cd", "* *", true,
                   2},
        FilterCase{"every occurrence becomes one star", "0|坏蛋", kNone, "坏蛋a坏蛋坏蛋", "*a**",
                   true, 1},
        FilterCase{"key characters but no whole keyword", "0|abc|外挂", kNone, "cba 挂外 bca",
                   "cba 挂外 bca", false, 2},
        FilterCase{"a keyword holding spaces", "0|bad word", kNone, "a bad word!", "a *!", true, 1},
        FilterCase{"the list ends at its first NUL", std::string("0|ab\0|cd", 8), kNone, "ab cd",
                   "* cd", true, 1},
        FilterCase{"a text opening with continuation bytes", "0|ab", kNone,
                   "\x80\xBF"
                   "ab",
                   "\x80\xBF*", true, 1},
        FilterCase{"no gamekey.dat: every text is changed and left as it is", kNone, kNone, "hello",
                   "hello", true, 0},
        FilterCase{"no gamekey.dat: an empty text", kNone, kNone, "", "", false, 0},
        FilterCase{"no gamekey.dat: the custom list is not read", kNone, "x", "xyz", "xyz", true,
                   0},
        FilterCase{"a list of its first piece only is no list", "0", kNone, "abc", "abc", true, 0},
        FilterCase{"one-character custom entries", "0|ab", "x,y", "xyz ab", "**z *", true, 3},
        FilterCase{"longer custom entries filed under their first character", "0", "卖号,金币出售",
                   "我要卖号，金币出售", "我要*，*", true, 2},
        FilterCase{"custom entries: the first piece is one, empty ones are skipped", "0",
                   ",,ab,,cd,", "ab cd", "* *", true, 2},
        FilterCase{"custom entries come after the main list's under a shared key", "0|ab", "abc",
                   "abc", "*c", true, 2}),
    PrintedCaseName());

// A good file, then changed at an offset or cut; the custom list beside it
// is read whenever the main file exists.
struct BadFileCase {
  const char* name;
  std::string (*make)(const std::string& good);
  std::string filtered;  // of "xab cd"
  size_t keyWords;
};

void PrintTo(const BadFileCase& c, std::ostream* out) { *out << c.name; }

// Overwrites the first four bytes with the length, lowest byte first: 300 is 0x12C and becomes 2C
// 01 00 00. The file must have at least four bytes.
std::string withLength(const std::string& file, uint32_t length) {
  std::string out = file;
  for (int i = 0; i < 4; ++i) out[i] = static_cast<char>((length >> (8 * i)) & 0xFF);
  return out;
}

uint32_t statedLength(const std::string& file) {
  uint32_t length = 0;
  // Reads back what withLength writes. The step through uint8_t keeps a byte above 0x7F from being
  // sign-extended where char is signed: C8 must add 200, not 0xFFFFFFC8.
  for (int i = 0; i < 4; ++i)
    length |= static_cast<uint32_t>(static_cast<uint8_t>(file[i])) << (8 * i);
  return length;
}

class WordFilterBadFiles : public WordFilter, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(WordFilterBadFiles, KeepWhatCanBeRead) {
  const BadFileCase& c = GetParam();
  // The custom keyword x is the control: it must be found in every case, which shows that a
  // damaged main file does not stop the custom list from being read.
  World* world = read({c.make(packKeyWordText("0|ab|cd")), "x"});
  EXPECT_EQ(world->getKeyWordCount(), c.keyWords);
  std::string text = "xab cd";
  EXPECT_TRUE(world->FilterText(text));
  EXPECT_EQ(text, c.filtered);
}

// From "xab cd", a main list that was read gives "** *" with ab, cd and x as three keywords; one
// that was not gives "*ab cd" with x alone. The length 65 << 20 is 0x04100000, stored as 00 00 10
// 04, so as text that file ends before its first character. The plain text does not inflate
// either, but read as it stands it splits into head, ab and cd.
INSTANTIATE_TEST_SUITE_P(
    Files, WordFilterBadFiles,
    ::testing::Values(
        BadFileCase{"the file as made", [](const std::string& good) { return good; }, "** *", 3},
        BadFileCase{
            "the length lying up",
            [](const std::string& good) { return withLength(good, statedLength(good) + 100); },
            "** *", 3},
        // What does not inflate is read as the file's bytes, which end at
        // the NUL of the small length.
        BadFileCase{
            "the length lying down",
            [](const std::string& good) { return withLength(good, statedLength(good) - 3); },
            "*ab cd", 1},
        BadFileCase{"a length above the unzip cap",
                    [](const std::string& good) { return withLength(good, 65u << 20); }, "*ab cd",
                    1},
        BadFileCase{"the zlib stream cut",
                    [](const std::string& good) { return good.substr(0, good.size() - 5); },
                    "*ab cd", 1},
        BadFileCase{"a byte of the stream changed",
                    [](const std::string& good) {
                      std::string bad = good;
                      bad[8] = static_cast<char>(bad[8] ^ 0x55);
                      return bad;
                    },
                    "*ab cd", 1},
        BadFileCase{"the length alone", [](const std::string& good) { return good.substr(0, 4); },
                    "*ab cd", 1},
        BadFileCase{"an empty file", [](const std::string&) { return std::string(); }, "*ab cd", 1},
        BadFileCase{"a plain text, not compressed",
                    [](const std::string&) { return std::string("head|ab|cd"); }, "** *", 3}),
    PrintedCaseName());

struct CharactersCase {
  const char* name;
  const char* text;
  std::vector<std::string> characters;
};

void PrintTo(const CharactersCase& c, std::ostream* out) { *out << c.name; }

class ChangeToWordCases : public ::testing::TestWithParam<CharactersCase> {};

// Under AddressSanitizer, a read outside the text fails the case.
TEST_P(ChangeToWordCases, CutsTheTextIntoCharacters) {
  const CharactersCase& c = GetParam();
  // The output starts filled, so the cases that expect nothing, the empty and the null text, also
  // prove that old content is cleared.
  std::vector<std::string> characters = {"left over"};
  World::ChangeToWord(c.text, characters);
  EXPECT_EQ(characters, c.characters);
}

// A lead byte takes the continuation bytes that follow it, up to the end of the text: E5 A4 is two
// bytes of a three-byte character and stays one piece. Continuation bytes after an ASCII character
// join it, while at the very start, with nothing to join, each stands alone.
INSTANTIATE_TEST_SUITE_P(
    Characters, ChangeToWordCases,
    ::testing::Values(CharactersCase{"nothing", "", {}}, CharactersCase{"no text", nullptr, {}},
                      CharactersCase{"ASCII and Chinese", "a外b", {"a", "外", "b"}},
                      CharactersCase{"four bytes", "\xF0\x9F\x98\x80x", {"\xF0\x9F\x98\x80", "x"}},
                      CharactersCase{"continuation bytes at the start stand alone",
                                     "\x80\xBF"
                                     "a",
                                     {"\x80", "\xBF", "a"}},
                      CharactersCase{"a lead byte cut by the end", "a\xE5\xA4", {"a", "\xE5\xA4"}},
                      CharactersCase{"a lead byte alone at the end", "\xE5", {"\xE5"}},
                      CharactersCase{"continuation bytes join the character before them",
                                     "a\x80\x80"
                                     "b",
                                     {"a\x80\x80", "b"}}),
    PrintedCaseName());

TEST_F(WordFilter, ReadsTheListsOncePerProcess) {
  World* world = read({packKeyWordText("0|ab"), "x"});
  // The second pair would give three keywords, cd, ef and y; the count stays at 2, from ab and x,
  // and just those two are starred below.
  lay({packKeyWordText("0|cd|ef"), "y"});
  world->ReadKeyWords();
  EXPECT_EQ(world->getKeyWordCount(), 2u);
  std::string text = "ab cd x y";
  EXPECT_TRUE(world->FilterText(text));
  EXPECT_EQ(text, "* cd * y");
}

// Each list refuses its own separator, | in the main one and the comma in the custom one, since a
// keyword holding it would be read back as two. The main list refuses a NUL too, because reading
// stops there.
TEST_F(WordFilter, TheMakerRefusesWhatWouldCutAKeyword) {
  std::string file, error;
  EXPECT_FALSE(databuilder::makeKeyWordFile({"ok", "a|b"}, file, error));
  EXPECT_NE(error.find("a|b"), std::string::npos) << error;
  EXPECT_FALSE(databuilder::makeKeyWordFile({std::string("a\0b", 3)}, file, error));
  EXPECT_FALSE(databuilder::makeCustomKeyWordFile({"a,b"}, file, error));
  EXPECT_NE(error.find("a,b"), std::string::npos) << error;
}

// The sample tree's lists, made as scripts/sample-tree makes them: every
// line one keyword.
TEST_F(WordFilter, TheSampleListsFilterEveryLine) {
  const std::string folder = std::string(build_settings::kSourceDir) + "/data/sample/keywords/";
  const auto main = databuilder::readKeyWordList(readFile(folder + "gamekey.txt"));
  const auto custom = databuilder::readKeyWordList(readFile(folder + "gamekey_custom.txt"));
  ASSERT_FALSE(main.empty());
  ASSERT_FALSE(custom.empty());
  std::string mainFile, customFile, error;
  ASSERT_TRUE(databuilder::makeKeyWordFile(main, mainFile, error)) << error;
  ASSERT_TRUE(databuilder::makeCustomKeyWordFile(custom, customFile, error)) << error;
  World* world = read({mainFile, customFile});
  EXPECT_EQ(world->getKeyWordCount(), main.size() + custom.size());
  std::vector<std::string> all = main;
  all.insert(all.end(), custom.begin(), custom.end());
  for (const std::string& word : all) {
    // The brackets show that the keyword went whole and nothing beside it did. A word filed behind
    // one of its own beginnings, as abc behind ab, would leave a rest and fail here, so the order
    // of the sample lists matters.
    std::string text = "[" + word + "]";
    EXPECT_TRUE(world->FilterText(text)) << word;
    EXPECT_EQ(text, "[*]") << word;
  }
}

// Waits, within the generous deadline, until no loader job is queued or
// running, so that no job holds the world a later test renews.
bool loaderIdle() {
  const auto deadline = testwait::deadline();
  while (!ZrAnimationCache::getInstance()->queuesEmpty())
    if (std::chrono::steady_clock::now() > deadline) return false;
  return true;
}

// The main thread filters while a loader thread reads 20,000 keywords:
// each answer is the one with no list or the one with the whole list,
// never one of a part. ThreadSanitizer checks the hand-over.
TEST_F(WordFilter, ReadsOnALoaderThreadWhileTheMainThreadFilters) {
  const std::vector<std::string> words = keywordlists::keyWords(20000, 7);
  std::string file, error;
  ASSERT_TRUE(databuilder::makeKeyWordFile(words, file, error)) << error;
  lay({file, "x"});
  ZrAnimationCache::getInstance()->init();
  const std::string line = "a" + words.back() + "b";
  m_world->doReadKeyWords();
  std::set<std::string> answers;
  const auto deadline = testwait::deadline();
  while (!m_world->isReadKeyWords()) {
    std::string text = line;
    // True in both states: without a list a text that is not empty counts as changed, and with the
    // list the last word is found.
    ASSERT_TRUE(m_world->FilterText(text));
    answers.insert(text);
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the list never came";
  }
  EXPECT_EQ(m_world->getKeyWordCount(), words.size() + 1);
  // The full answer is taken from the filter and not written as "a*b", since a shorter keyword
  // inside the last word could match first.
  std::string whole = line;
  EXPECT_TRUE(m_world->FilterText(whole));
  EXPECT_EQ(whole.front(), 'a');
  EXPECT_EQ(whole.back(), 'b');
  EXPECT_NE(whole.find('*'), std::string::npos) << whole;
  for (const std::string& answer : answers)
    EXPECT_TRUE(answer == line || answer == whole) << answer;
  EXPECT_TRUE(loaderIdle());
}

// A second queueing reads nothing, even where the first found no list.
TEST_F(WordFilter, QueuesTheReadingOnce) {
  ZrAnimationCache::getInstance()->init();
  m_world->doReadKeyWords();
  ASSERT_TRUE(loaderIdle());
  ASSERT_TRUE(m_world->isReadKeyWords());
  // The file appears after the first reading found none, so a count of 0 below means that the
  // second call read nothing.
  lay({packKeyWordText("0|ab"), kNone});
  m_world->doReadKeyWords();
  ASSERT_TRUE(loaderIdle());
  EXPECT_EQ(m_world->getKeyWordCount(), 0u);
  std::string text = "ab";
  EXPECT_TRUE(m_world->FilterText(text));
  EXPECT_EQ(text, "ab");
}

}  // namespace
