// The chosen server's custom folder. The first test expects the singletons
// as a fresh process has them (ctest runs each test in its own process).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "GameLogic/CMgrResource.h"
#include "GameLogic/ZrAnimationCache.h"
#include "platform/engine/FileUtils.h"

namespace {

// These tests check how choosing a server id or a sub path moves the folder from which custom
// resources are read. chooseServer passes a valid id to ZrAnimationCache and derives from it the
// custom folder, its database folder and the numeric id, whereas setCustom takes a path below the
// writable folder directly. Both managers are singletons that keep the last accepted choice, so
// tests that compare folders make a choice of their own first. Refused input must leave that
// choice as it was.
std::string writable() { return engine::FileUtils::getInstance()->getWritablePath(); }

TEST(CMgrResource, NameUnchangedBeforeAnyChoice) {
  // With no custom folder the name comes back untouched, its backslash included.
  EXPECT_EQ(CMgrResource::getInstance()->getCustomPath("DB\\String.db"), "DB\\String.db");
  EXPECT_EQ(CMgrResource::getInstance()->getCustomPath(), "");
  CMgrResource::getInstance()->init();  // no server id yet: nothing changes
  EXPECT_EQ(CMgrResource::getInstance()->getCustomDBPath(), "");
  EXPECT_EQ(CMgrResource::getInstance()->getCustomID(), 0);
}

TEST(CMgrResource, EmptySubPathMakesTheWritableFolderTheCustomFolder) {
  // An empty sub path is accepted, unlike an empty server id, which is refused further down.
  ASSERT_TRUE(CMgrResource::getInstance()->setCustom(""));
  EXPECT_EQ(CMgrResource::getInstance()->getCustomPath("a.db"), writable() + "a.db");
}

TEST(CMgrResource, ChoosingAServerSetsFolderIdAndDatabaseFolder) {
  ASSERT_TRUE(CMgrResource::getInstance()->chooseServer("12"));
  // The folder must exist on disk, not merely be named.
  EXPECT_TRUE(std::filesystem::is_directory(writable() + "Custom/12/"));
  EXPECT_EQ(ZrAnimationCache::getInstance()->getServerID(), "12");
  EXPECT_EQ(CMgrResource::getInstance()->getCustomPath(), writable() + "Custom/12/");
  EXPECT_EQ(CMgrResource::getInstance()->getCustomDBPath(), writable() + "Custom/12/DB/");
  EXPECT_EQ(CMgrResource::getInstance()->getCustomID(), 12);
  EXPECT_EQ(CMgrResource::getInstance()->getCustomPath("x.zpk"), writable() + "Custom/12/x.zpk");
}

// "12abc" read as 12 before; a folder is now only made from digits.
std::vector<std::string> customFolders() {
  std::vector<std::string> names;
  // The iterator throws when the Custom folder does not exist, so a server must have been chosen
  // before this is called.
  for (const auto& entry : std::filesystem::directory_iterator(writable() + "Custom")) {
    names.push_back(entry.path().filename().string());
  }
  // Directory order is unspecified, so the names are sorted to make two listings comparable.
  std::sort(names.begin(), names.end());
  return names;
}

TEST(CMgrResource, BadServerIdsChangeNothing) {
  // A valid choice comes first, so there is a state that the refused ids could damage.
  ASSERT_TRUE(CMgrResource::getInstance()->chooseServer("7"));
  std::vector<std::string> before = customFolders();
  // Zero is refused however many digits it has, and ten digits are one more than the longest id
  // accepted.
  const char* refused[] = {"",   "0",   "000",  "abc", "12abc",      " 12", "-5",
                           "+5", "1/2", "../1", "..",  "1234567890", "12\n"};
  for (const char* id : refused) {
    EXPECT_FALSE(ZrAnimationCache::isValidServerID(id)) << id;
    EXPECT_FALSE(CMgrResource::getInstance()->chooseServer(id)) << id;
    // The cache is also tried directly. It must keep 7, because init() takes the id from it and
    // would otherwise move the folder.
    ZrAnimationCache::getInstance()->setServerID(id);
    CMgrResource::getInstance()->init();
  }
  EXPECT_EQ(ZrAnimationCache::getInstance()->getServerID(), "7");
  EXPECT_EQ(CMgrResource::getInstance()->getCustomID(), 7);
  EXPECT_EQ(CMgrResource::getInstance()->getCustomPath(), writable() + "Custom/7/");
  EXPECT_EQ(customFolders(), before);
}

TEST(CMgrResource, AcceptedServerIds) {
  // Leading zeros are allowed as long as the number is not 0. Nine digits at most keep the value
  // below 2147483647, so it fits an int.
  for (const char* id : {"1", "12", "007", "999999999"}) {
    EXPECT_TRUE(ZrAnimationCache::isValidServerID(id)) << id;
  }
  ASSERT_TRUE(CMgrResource::getInstance()->chooseServer("999999999"));
  EXPECT_EQ(CMgrResource::getInstance()->getCustomID(), 999999999);
}

TEST(CMgrResource, SubPathsThatLeaveTheWritableFolderAreRefused) {
  ASSERT_TRUE(CMgrResource::getInstance()->setCustom("Custom/5/"));
  // Backslashes count as separators here too, and a/.. is refused although it would lead only to
  // the writable folder itself.
  for (const char* sub : {"../x/", "/etc/", "Custom/../../x/", "..\\x\\", "a/.."}) {
    EXPECT_FALSE(CMgrResource::getInstance()->setCustom(sub)) << sub;
  }
  EXPECT_EQ(CMgrResource::getInstance()->getCustomPath(), writable() + "Custom/5/");
}

TEST(CMgrResource, ALaterChoiceOverwritesTheEarlierOne) {
  ASSERT_TRUE(CMgrResource::getInstance()->chooseServer("3"));
  ASSERT_TRUE(CMgrResource::getInstance()->chooseServer("4"));
  EXPECT_EQ(CMgrResource::getInstance()->getCustomDBPath(), writable() + "Custom/4/DB/");
  EXPECT_EQ(CMgrResource::getInstance()->getCustomID(), 4);
  EXPECT_EQ(ZrAnimationCache::getInstance()->getServerID(), "4");
}

TEST(CMgrResource, PackageMd5Bookkeeping) {
  CMgrResource* resources = CMgrResource::getInstance();
  EXPECT_TRUE(resources->chekZPK("100001", "")) << "an unknown name is recorded empty";
  // The question itself records the unknown name with an empty sum, which is why the same name
  // matches the empty string on the next line.
  EXPECT_FALSE(resources->chekZPK("100002", "abc"));
  EXPECT_TRUE(resources->chekZPK("100002", ""));
  EXPECT_TRUE(resources->saveZPK("100002", "abc"));
  EXPECT_TRUE(resources->chekZPK("100002", "abc"));
  // Sums are compared as text, so a difference in case is a mismatch.
  EXPECT_FALSE(resources->chekZPK("100002", "ABC"));
}

}  // namespace
