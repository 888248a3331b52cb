// The secure credential store: secrets put, read and erased by account,
// kept in a file of their own once one is named, and recorded without
// the secrets.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/android/SecureStore.h"
#include "support/TempFolder.h"

namespace {

using android::SecureStore;

// Runs the credential store through put, read and erase, with and without a file behind it. The
// store is one instance shared by the whole process, so it is reset before and after each test and
// no secret, file name or record carries over. Files go into a temporary folder of the fixture,
// and fileText reads them back byte for byte.
class SecureStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { store().reset(); }
  void TearDown() override { store().reset(); }
  static SecureStore& store() { return SecureStore::instance(); }
  static std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  TempFolder folder{"securestore"};
};

TEST_F(SecureStoreTest, ASecretIsPutReadAndErasedByAccount) {
  // An unknown account reads as nullopt, which stays distinct from the empty secret stored below.
  EXPECT_EQ(store().read("vq1234567"), std::nullopt);
  EXPECT_TRUE(store().put("vq1234567", "pass=word\n2"));
  EXPECT_TRUE(store().put("other", ""));
  EXPECT_EQ(store().read("vq1234567"), "pass=word\n2");
  EXPECT_EQ(store().read("other"), "") << "an empty secret is a secret";
  EXPECT_TRUE(store().put("vq1234567", "new"));
  EXPECT_EQ(store().read("vq1234567"), "new");
  EXPECT_TRUE(store().erase("vq1234567"));
  EXPECT_FALSE(store().erase("vq1234567"));
  EXPECT_EQ(store().read("vq1234567"), std::nullopt);
  // In the file a tab ends the account and a newline ends the entry, so an account holding either
  // could not be read back.
  for (const char* account : {"", "a\tb", "a\nb", "a\rb"})
    EXPECT_FALSE(store().put(account, "x")) << account;
}

TEST_F(SecureStoreTest, TheRecordNamesAccountsAndOutcomesNeverSecrets) {
  store().put("user", "hunter2");
  store().read("user");
  // A read that finds nothing is recorded too, with done false.
  store().read("nobody");
  store().erase("user");
  const auto calls = store().calls();
  ASSERT_EQ(calls.size(), 4u);
  const std::pair<const char*, bool> expected[] = {
      {"put", true}, {"read", true}, {"read", false}, {"erase", true}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(calls[i].operation, expected[i].first) << i;
    EXPECT_EQ(calls[i].done, expected[i].second) << i;
    EXPECT_EQ(calls[i].account.find("hunter2"), std::string::npos);
  }
  EXPECT_EQ(calls[2].account, "nobody");
}

TEST_F(SecureStoreTest, AFileKeepsTheSecretsOwnerOnlyAndOutlivesTheStore) {
  const std::string path = folder.file("credentials");
  ASSERT_TRUE(store().useFile(path));
  ASSERT_TRUE(store().put("user", "hunter2"));
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // The mask keeps just the permission bits; 0600 is read and write for the owner.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // Each byte becomes two hex digits: "h" is 68, "u" is 75, and so on to "2", which is 32.
  EXPECT_EQ(fileText(path), "user\t68756e74657232\n") << "one line per account, the secret in hex";
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

  // Reset empties the store but leaves the file, so the secret returns once useFile names the same
  // path again.
  store().reset();
  EXPECT_EQ(store().read("user"), std::nullopt);
  ASSERT_TRUE(store().useFile(path));
  EXPECT_EQ(store().read("user"), "hunter2");
  EXPECT_TRUE(store().erase("user"));
  EXPECT_EQ(fileText(path), "");
}

TEST_F(SecureStoreTest, AFailedWriteKeepsTheSecretsAsTheyWere) {
  // Naming a file in a folder that does not exist succeeds; the failure shows at the first put,
  // which must then leave nothing in memory either.
  ASSERT_TRUE(store().useFile(folder.file("missing/credentials")));
  EXPECT_FALSE(store().put("user", "x"));
  EXPECT_EQ(store().read("user"), std::nullopt);
  EXPECT_FALSE(store().calls().front().done);
}

}  // namespace
