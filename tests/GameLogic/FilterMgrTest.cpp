// The name filter: both legality forms, the banned-word test, the chat
// masker and its length, the name and content checks, each as one table
// of cases; and the loader over a "NameBan" table the data builder made.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GameLogic/FilterMgr.h"
#include "platform/engine/FileUtils.h"
#include "support/TableFiles.h"
#include "support/TempFolder.h"

namespace {

// One instance serves all the tests, including its member word list. Tests that expect that list
// to be empty depend on the loader test clearing it afterwards.
FilterMgr* filter() { return FilterMgr::getInstance(); }

const std::vector<std::string> kGm = {"gm"};
const std::vector<std::string> kEmptyWord = {""};
const std::vector<std::string> kAbc = {"abc"};

TEST(FilterMgrTest, TheUtf8FormJudgesBytesAndLength) {
  struct Case {
    std::string name;
    int maxLen;
    int result;
  };
  // Length is counted in bytes: the two Chinese characters take 6 of the 12, and 13 letters are
  // one too many. The literal with \x01 is split because a hex escape takes every hex digit that
  // follows, so an adjoining b would become part of the number. A limit of -1 stays negative, and
  // 2 > -1 makes the name too long.
  const Case cases[] = {
      {"", 12, -353},
      {"张三", 12, 0},  // every byte from 0x80 up passes
      {"Li Si", 12, -354},
      {"Li_Si", 12, -354},
      {"a\tb", 12, -354},
      {"a\nb", 12, -354},
      {"a\rb", 12, -354},
      {"a~b", 12, -354},
      {"a\x01"
       "b",
       12, 0},  // other control bytes pass
      {"abcdefghijklm", 12, -352},
      {"abcdefghijkl", 12, 0},
      {"Abc123", 12, 0},
      {"ab", -1, -352},  // a signed comparison
  };
  for (const Case& c : cases)
    EXPECT_EQ(filter()->IsNameLegal(c.name, c.maxLen, 1), c.result) << c.name;
}

TEST(FilterMgrTest, TheUtf16FormJudgesUnitsAndLength) {
  struct Case {
    std::u16string name;
    int maxLen;
    int result;
  };
  // Here the limit counts UTF-16 units, so the two Chinese characters use 2 of 6, where the byte
  // form counts 6. The literals are split after their hex escapes for the same reason as above.
  const Case cases[] = {
      {u"", 6, -353},
      {u"张三", 6, 0},
      {u"a\xFF0C"
       u"b",
       6, -354},  // the full-width comma
      {u"a\x00B7"
       u"b",
       6, 0},  // the middle dot
      {u"a\x3000"
       u"b",
       6, -354},              // the ideographic space
      {u"a\x2026", 6, -354},  // general punctuation
      {u"a\xFF5E", 6, -354},
      {u"a\xFF21", 6, 0},  // a full-width letter
      {u"abcdefg", 6, -352},
      {u"abcdef", 6, 0},
      {u"a b", 6, -354},
  };
  // The cast reads char16_t text as WCHAR, which works only while WCHAR is 16 bits wide.
  for (const Case& c : cases)
    EXPECT_EQ(filter()->IsNameLegal(reinterpret_cast<const WCHAR*>(c.name.c_str()), c.maxLen, 1),
              c.result);
  // The cast chooses the wide overload for a bare null, which is answered like an empty name.
  EXPECT_EQ(filter()->IsNameLegal(static_cast<const WCHAR*>(nullptr), 6, 1), -353);
}

TEST(FilterMgrTest, BannedWordsAreFoundWithoutCase) {
  struct Case {
    const std::vector<std::string>* list;
    std::string name;
    int result;
  };
  // A word matches anywhere in the name once case is ignored: "aGmb" contains "gm", while "Gold"
  // does not. A null list bans nothing.
  const Case cases[] = {
      {nullptr, "GM12", 0},    {&kGm, "GM12", -351}, {&kGm, "aGmb", -351},
      {&kGm, "g", 0},          {&kGm, "Gold", 0},    {&kEmptyWord, "anything", -351},
      {&kEmptyWord, "", -351}, {&kAbc, "ab", 0},  // a word longer than the name is skipped
  };
  for (const Case& c : cases)
    EXPECT_EQ(filter()->IsNameInNameFilterFile(c.name, c.list), c.result) << c.name;
  // The calls below pass no list and so use the member one; their zeros mean something only while
  // it is empty.
  ASSERT_TRUE(filter()->m_vec_name_filter.empty()) << "nothing loads the list";
  for (const char* name : {"GM12", "", "admin"})
    EXPECT_EQ(filter()->IsNameInNameFilterFile(name), 0) << name;
}

TEST(FilterMgrTest, NameAndContentChecksTestLegalityFirst) {
  struct Case {
    std::string text;
    int maxLen;
    int name;
    int content;
  };
  // The order of the checks shows in "a gm": as a name it fails on the space with -354 before the
  // word is looked for, while as content the space is allowed and the banned word gives -351.
  const Case cases[] = {
      {"", 10, -353, -353},     {"toolongname", 10, -352, -352},
      {"a gm", 10, -354, -351}, {"xgmx", 10, -351, -351},
      {"fine", 10, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(filter()->CheckName(c.text, c.maxLen, 1, &kGm), c.name) << c.text;
    EXPECT_EQ(filter()->CheckContent(c.text, c.maxLen, 1, &kGm), c.content) << c.text;
  }
  EXPECT_EQ(filter()->is_a_valid_name("xgmx", 10, 1), 0) << "the member list is empty";
  EXPECT_EQ(filter()->IsContentLegal("a b, c", 10, 1), 0) << "free text takes any character";
}

TEST(FilterMgrTest, TheMaskerStarsWordsAndGivesTheCaseBack) {
  struct Case {
    const std::vector<std::string>* list;
    std::string text;
    bool mask;
    int result;
    std::string after;
  };
  const std::vector<std::string> cjk = {"坏"};
  // Matching works on a lower-cased text, and the original case is put back outside the starred
  // parts: "xABCyabc" becomes "x***y***". With masking off, a hit returns -354 instead. Stars
  // count bytes, so one Chinese character of three bytes becomes three stars.
  const Case cases[] = {
      {&kAbc, "xABCyabc", true, 0, "x***y***"},
      {&kAbc, "XyZ", true, 0, "XyZ"},
      {&kAbc, "xABCy", false, -354, "xabcy"},  // the text stays lower-cased
      {&kAbc, "XyZ", false, 0, "XyZ"},
      {&kEmptyWord, "Hello", true, 0, "Hello"},
      {&kEmptyWord, "Hello", false, -354, "hello"},
      {&cjk, "A坏B", true, 0, "A***B"},
      {&kAbc, "", true, -355, ""},
      {nullptr, "Hi", true, 0, "Hi"},
  };
  for (const Case& c : cases) {
    // The filter edits its argument in place, so each case works on a copy and then checks what
    // was left in it.
    std::string text = c.text;
    EXPECT_EQ(filter()->WordsFilterForChat(text, c.list, c.mask), c.result) << c.text;
    EXPECT_EQ(text, c.after) << c.text;
  }
}

TEST(FilterMgrTest, TheChatFilterBoundsTheLength) {
  struct Case {
    std::string text;
    int maxLen;
    int result;
  };
  // The limit is compared as unsigned, so -1 turns into the largest value and "hi" passes, the
  // opposite of the name check, where -1 refuses it. Six bytes against a limit of 5 give -356.
  const Case cases[] = {
      {"", 5, -355}, {"hello", 5, 0}, {"hello!", 5, -356}, {"hi", -1, 0}};  // unsigned
  for (const Case& c : cases) {
    std::string text = c.text;
    EXPECT_EQ(filter()->words_filter(text, c.maxLen, true), c.result) << c.text;
  }
}

TEST(FilterMgrTest, TheLoaderAppendsEveryNameOfTheTable) {
  TempFolder folder("name-ban");
  testdb::DataKeyScope key;
  std::filesystem::create_directories(folder.file("DB"));
  testdb::buildTableOnce(folder.file("DB/NameBan.db"), "NameBan",
                         "ID:INTEGER,Name:TEXT\n1,GM\n2,管理\n");
  engine::FileUtils* files = engine::FileUtils::getInstance();
  const std::vector<std::string> paths = files->getSearchPaths();
  // The temporary folder becomes the only search path, so no other table of that name can be
  // picked up. The old paths return right after loading, before any expectation.
  files->setSearchPaths({folder.path()});
  filter()->LoadFilterInfoFromDB();
  files->setSearchPaths(paths);
  EXPECT_EQ(filter()->m_vec_name_filter, (std::vector<std::string>{"GM", "管理"}));
  EXPECT_EQ(filter()->IsNameInNameFilterFile("xgm1"), -351);
  EXPECT_EQ(filter()->IsNameInNameFilterFile("大管理员"), -351);
  // The list belongs to the shared instance, and the banned-word test requires it to be empty if
  // it runs later, as it may in a shuffled or repeated run.
  filter()->m_vec_name_filter.clear();
}

}  // namespace
