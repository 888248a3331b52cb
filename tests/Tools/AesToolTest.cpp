// The script cipher: AES-256-ECB over whole blocks checked against
// openssl enc, the untouched tail, and the key rules.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "BuildSettings.h"
#include "Tools/AesTool.h"
#include "platform/android/Log.h"
#include "support/Command.h"
#include "support/TempFolder.h"

namespace {

// The 32 key bytes a key text stands for, as openssl's -K wants them.
std::string keyHex(const std::string& keyText) {
  std::string key = keyText.substr(0, 32);
  key.resize(32, '\0');
  return toHex(key);
}

// openssl enc -aes-256-ecb -nopad over whole blocks.
std::string opensslCipher(const std::string& blocks, const std::string& keyText, bool decrypt) {
  TempFolder folder;
  writeFile(folder.file("in"), blocks);
  runCommand(std::string("openssl enc -aes-256-ecb -nopad ") + (decrypt ? "-d " : "") + "-K " +
             keyHex(keyText) + " -in '" + folder.file("in") + "' -out '" + folder.file("out") +
             "'");
  return readFile(folder.file("out"));
}

std::string randomBytes(size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::string s(n, '\0');
  for (auto& c : s) c = static_cast<char>(rng());
  return s;
}

std::string encrypted(std::string bytes) {
  AesTool::EncryptBuff(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size());
  return bytes;
}

std::string decrypted(std::string bytes) {
  AesTool::DecryptBuff(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size());
  return bytes;
}

const std::string kKey = build_settings::kDataKey;

// The key is process-wide; the first test can only run before any other set it.
bool g_keyWasSet = false;

bool setKey(const char* key) {
  g_keyWasSet = true;
  return AesTool::InitAesKey(key);
}

}  // namespace

TEST(AesTool, WithoutAKeyBuffersStayAsTheyAreAndItIsLogged) {
  if (g_keyWasSet) GTEST_SKIP() << "a key was set earlier in this process";
  android::LogCapture log;
  std::string plain = randomBytes(48, 1);
  EXPECT_EQ(encrypted(plain), plain);
  EXPECT_EQ(decrypted(plain), plain);
  EXPECT_EQ(log.count("before a key was set"), 2u);
}

TEST(AesTool, WholeBlocksMatchOpensslAndTheTailStays) {
  ASSERT_TRUE(setKey(kKey.c_str()));
  for (size_t size : {16, 17, 31, 33, 64, 1000, 4099}) {
    std::string plain = randomBytes(size, unsigned(size));
    size_t whole = size / 16 * 16;
    std::string cipher = encrypted(plain);
    EXPECT_EQ(cipher.substr(0, whole), opensslCipher(plain.substr(0, whole), kKey, false)) << size;
    EXPECT_EQ(cipher.substr(whole), plain.substr(whole)) << size;
    std::string theirs = opensslCipher(plain.substr(0, whole), kKey, false) + plain.substr(whole);
    EXPECT_EQ(decrypted(theirs), plain) << size;
  }
}

TEST(AesTool, ShortBuffersAndNullAreLeftAlone) {
  ASSERT_TRUE(setKey(kKey.c_str()));
  std::string fifteen = randomBytes(15, 3);
  EXPECT_EQ(encrypted(fifteen), fifteen);
  EXPECT_EQ(decrypted(fifteen), fifteen);
  AesTool::EncryptBuff(nullptr, 64);
  AesTool::DecryptBuff(nullptr, 64);
}

TEST(AesTool, EncryptThenDecryptRestoresEverySize) {
  ASSERT_TRUE(setKey(kKey.c_str()));
  for (size_t size = 0; size <= 100; ++size) {
    std::string plain = randomBytes(size, unsigned(size) + 100);
    std::string cipher = encrypted(plain);
    if (size >= 16) {
      EXPECT_NE(cipher, plain) << size;
    }
    EXPECT_EQ(cipher.size(), size);
    EXPECT_EQ(decrypted(cipher), plain) << size;
  }
}

TEST(AesTool, KeyTextsOf64BytesOrMoreAreRefusedAndTheOldKeyStays) {
  ASSERT_TRUE(setKey(kKey.c_str()));
  std::string plain = randomBytes(32, 9);
  std::string before = encrypted(plain);
  EXPECT_FALSE(setKey(std::string(64, 'k').c_str()));
  EXPECT_FALSE(setKey(std::string(200, 'k').c_str()));
  EXPECT_FALSE(setKey(nullptr));
  EXPECT_EQ(encrypted(plain), before);
}

TEST(AesTool, OnlyTheFirst32BytesOfAKeyTextCount) {
  std::string longKey = randomBytes(63, 4);
  for (auto& c : longKey)
    if (c == '\0') c = 'x';
  ASSERT_TRUE(setKey(longKey.c_str()));
  std::string plain = randomBytes(48, 5);
  std::string cipher = encrypted(plain);
  EXPECT_EQ(cipher, opensslCipher(plain, longKey, false));
  ASSERT_TRUE(setKey(longKey.substr(0, 32).c_str()));
  EXPECT_EQ(encrypted(plain), cipher);
}

TEST(AesTool, ShortKeysArePaddedWithZeros) {
  for (const std::string& key : {std::string(), kKey}) {
    ASSERT_TRUE(setKey(key.c_str()));
    std::string plain = randomBytes(32, 6);
    EXPECT_EQ(encrypted(plain), opensslCipher(plain, key, false)) << key.size();
  }
}
