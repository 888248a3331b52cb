/*
 * Checks the hot update's static helpers on literal strings, with no manager instance, server or
 * files. The version cases compare dotted numbers in both directions, and the split test pins how
 * empty tokens vanish. The list tests turn XML text into a map of key to digest, then show which
 * keys isSafeKey turns away. Together they fix the input rules that the socket tests of the same
 * manager build on.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Utils/UpdateManager.h"
#include "platform/android/Log.h"

namespace {

TEST(UpdateVersions, ComparesDottedVersionsPartByPart) {
  struct Case {
    const char* first;
    const char* second;
    int expected;
  };
  const Case cases[] = {
      {"1.2", "1.10", -1},  // 2 against 10, not text order
      {"2", "1.9.9", 1},
      {"1.0", "1.0.0", 0},
      {"", "0.0.1", -1},
      {"", "", 0},
      {"1..2", "1.2", 0},                                     // empty parts dropped
      {"3a", "3", 0},                                         // the digits at the start count
      {"a.1", "0.1", 0},                                      // no digits: 0
      {" -1", "0", -1},                                       // leading space, a sign
      {"1.1.1.1.1.1.1.1.1.1.2", "1.1.1.1.1.1.1.1.1.1.1", 0},  // past the tenth ignored
      {"1.1.1.1.1.1.1.1.1.2", "1.1.1.1.1.1.1.1.1.1", 1},
      {"99999999999", "2147483647", 0},  // bounded to int
      {"-99999999999", "-2147483648", 0},
      {"99999999999", "2147483646", 1},
  };
  for (const Case& c : cases) {
    // The result is -1, 0 or 1: for "1.2" against "1.10" the first parts tie, then 2 < 10 gives
    // -1.
    EXPECT_EQ(UpdateManager::checkVersionString(c.first, c.second), c.expected)
        << '"' << c.first << "\" against \"" << c.second << '"';
    // Swapping the arguments must flip the sign, and a tie stays 0.
    EXPECT_EQ(UpdateManager::checkVersionString(c.second, c.first), -c.expected)
        << '"' << c.second << "\" against \"" << c.first << '"';
  }
}

TEST(UpdateVersions, SplitDropsEmptyTokensAtAnySeparator) {
  using V = std::vector<std::string>;
  // Each character of the second argument separates on its own, so ",," and the leading ".." yield
  // no empty strings.
  EXPECT_EQ(UpdateManager::SplitString("..a.b,,c.", ".,"), (V{"a", "b", "c"}));
  EXPECT_EQ(UpdateManager::SplitString("", "."), V{});
  EXPECT_EQ(UpdateManager::SplitString("abc", "."), V{"abc"});
}

TEST(UpdateList, ReadsEveryChildOfTheRootWhateverItsName) {
  std::map<std::string, std::string> list;
  ASSERT_TRUE(UpdateManager::readUpdateText(list,
                                            "<list><data key=\"a.zip\" md5=\"AA\"/>"
                                            "<x md5=\"bb\" key=\"dir/b.zip\"><inner/></x></list>"));
  EXPECT_EQ(list, (std::map<std::string, std::string>{{"a.zip", "AA"}, {"dir/b.zip", "bb"}}));
}

TEST(UpdateList, SkipsAnEntryLackingKeyOrDigestWithOneLine) {
  android::LogCapture log;
  std::map<std::string, std::string> list;
  // An incomplete entry does not fail the read: the first lacks md5, the second lacks key, and
  // c.zip still gets in.
  ASSERT_TRUE(UpdateManager::readUpdateText(
      list,
      "<root><data key=\"a.zip\"/><data md5=\"11\"/><data key=\"c.zip\" md5=\"cc\"/></root>"));
  EXPECT_EQ(list, (std::map<std::string, std::string>{{"c.zip", "cc"}}));
  EXPECT_EQ(log.count("without key or md5 skipped"), 2u);
}

TEST(UpdateList, NotXmlFailsAndNoRootReadsAsEmpty) {
  std::map<std::string, std::string> list;
  // The data element is complete but the root is never closed, so the key "a" must not be left in
  // the list checked below.
  EXPECT_FALSE(UpdateManager::readUpdateText(list, "<root><data key=\"a\" md5=\"b\">"));
  EXPECT_FALSE(UpdateManager::readUpdateText(list, "{\"json\": 1}"));
  EXPECT_TRUE(UpdateManager::readUpdateText(list, ""));
  EXPECT_TRUE(list.empty());
}

TEST(UpdateList, KeysThatCouldLeaveTheStorageRootOrHitATaskNameAreRefused) {
  const char* refused[] = {
      "",
      "/etc/passwd",
      "../x",
      "a/../../x",
      "a/..",
      "a\\..\\x",
      "a\\b.zip",
      "./a.zip",
      "a/./b.zip",
      "a//b.zip",
      "a/",
      "version.xml",
      "serverlist.xml",
      "update.xml",
      "PRIVATE.MD5",
      "PRIVATE.zip",
      "temp/a.zip",
      ".",
  };
  for (const char* key : refused) EXPECT_FALSE(UpdateManager::isSafeKey(key)) << key;
  // Near misses that must pass: dots inside a name, a folder that merely begins with "temp", and a
  // reserved name below a folder.
  const char* accepted[] = {"a.zip",       "dir/b.zip",      "a..b.zip",
                            "tempo/a.zip", "dir/update.xml", "名字 1.zip"};
  for (const char* key : accepted) EXPECT_TRUE(UpdateManager::isSafeKey(key)) << key;
}

}  // namespace
