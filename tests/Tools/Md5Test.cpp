// MD5 digests checked against md5sum of the same bytes.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "Tools/c_md5_creator.h"
#include "support/Command.h"
#include "support/TempFolder.h"

namespace {

// The digest md5sum gives for these bytes.
std::string md5sumOf(const std::string& bytes) {
  // The folder and its file are gone once the function returns, after md5sum has read the bytes.
  TempFolder folder;
  writeFile(folder.file("in"), bytes);
  return runCommand("md5sum '" + folder.file("in") + "'").substr(0, 32);
}

// The digest is given twice: 16 raw bytes go into the caller's array and the hex text is returned.
std::string bufferDigest(const std::string& bytes, unsigned char* digest) {
  c_md5_creator md5;
  return md5.make(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
}

// The seed fixes the bytes, so a failing size fails again with the same input.
std::string randomBytes(size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::string s(n, '\0');
  for (auto& c : s) c = static_cast<char>(rng());
  return s;
}

}  // namespace

TEST(Md5, BufferDigestsMatchMd5sum) {
  // Sizes around the padding boundaries (55, 56, 64) and over several blocks.
  for (size_t size : {0, 1, 3, 55, 56, 57, 63, 64, 65, 119, 120, 128, 1000, 100000}) {
    std::string bytes = randomBytes(size, unsigned(size));
    unsigned char digest[16];
    std::string text = bufferDigest(bytes, digest);
    EXPECT_EQ(text, md5sumOf(bytes)) << size;
    // The raw bytes, turned to hex by the test's own helper, must spell the returned text.
    EXPECT_EQ(toHex(std::string(reinterpret_cast<char*>(digest), 16)), text);
  }
}

TEST(Md5, EmptyTextIsTheDigestOfTheEmptyMessage) {
  c_md5_creator md5;
  unsigned char digest[16];
  EXPECT_EQ(md5.make("", digest), md5sumOf(""));
  EXPECT_EQ(md5.make("", digest), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(Md5, TextStopsAtItsZeroByteAndTheBufferDoesNot) {
  // The 13 bytes are "salt", a zero byte and "password". The text overload digests the first 4,
  // the buffer overload all 13.
  const std::string bytes("salt\0password", 13);
  c_md5_creator md5;
  unsigned char digest[16];
  EXPECT_EQ(md5.make(bytes.c_str(), digest), md5sumOf("salt"));
  EXPECT_EQ(bufferDigest(bytes, digest), md5sumOf(bytes));
  // Shows that the zero byte matters: were these digests equal, the two checks above could not
  // tell the overloads apart.
  EXPECT_NE(md5sumOf("salt"), md5sumOf(bytes));
}

// The second digest must start from a fresh state; anything left over from the first "abc" would
// change it.
TEST(Md5, OneObjectMakesIndependentDigests) {
  c_md5_creator md5;
  unsigned char digest[16];
  std::string first = md5.make("abc", digest);
  std::string second = md5.make("abc", digest);
  EXPECT_EQ(first, second);
  EXPECT_EQ(first, "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(md5.make("message digest", digest), md5sumOf("message digest"));
}
