// The "CCZp" cipher and the page key rule: the XXTEA key stream against
// known answers of the published cipher, the words the decoder XORs, and
// FormatBit's digits.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "Texture/PvrKey.h"
#include "Texture/ZPKFormat.h"

namespace {

struct StreamCase {
  const char* key;
  // Stream words 0, 1, 2, 3, 511, 512, 513 and 1023 as an independent
  // implementation of XXTEA (1024 zero words, 6 rounds) gives them.
  std::array<uint32_t, 8> words;
};

const StreamCase kStreams[] = {
    {"00000000000000000000000000000000",
     {0x95F77AF0, 0x8DA3B9DC, 0x6599D073, 0xFC723C39, 0xEF3544FD, 0x3170AE6A, 0x7084C8A2,
      0xA6821A2F}},
    {"0123456789ABCDEFFEDCBA9876543210",
     {0x811D0045, 0x9811662B, 0xF7604246, 0x618FF121, 0xCC31B136, 0x0F75CF71, 0x1F448386,
      0xFF83F759}},
    {"ffffffffffffffffffffffffffffffff",
     {0x9FBB5D0B, 0x47FEC5BC, 0xBE4AAE33, 0x88650211, 0xA2F5B2C7, 0x3BF8E094, 0xF03B0912,
      0x1F648A2E}},
};

TEST(PvrKey, StreamMatchesThePublishedCipher) {
  constexpr size_t kAt[] = {0, 1, 2, 3, 511, 512, 513, 1023};
  for (const StreamCase& c : kStreams) {
    PvrKey key;
    key.setKey(c.key);
    const auto& stream = key.stream();
    for (size_t i = 0; i < 8; ++i)
      EXPECT_EQ(stream[kAt[i]], c.words[i]) << c.key << " word " << kAt[i];
  }
}

TEST(PvrKey, ReadsFourHexNumbersAndRebuildsTheStreamOnANewKey) {
  PvrKey key;
  key.setKey("0123456789ABCDEFFEDCBA9876543210");
  EXPECT_EQ(key.parts(), (std::array<uint32_t, 4>{0x01234567, 0x89ABCDEF, 0xFEDCBA98, 0x76543210}));
  uint32_t before = key.stream()[0];
  key.setKey("00000000");
  EXPECT_EQ(key.parts(), (std::array<uint32_t, 4>{0, 0, 0, 0})) << "missing parts are 0";
  EXPECT_NE(key.stream()[0], before);
  EXPECT_EQ(key.stream()[0], kStreams[0].words[0]);
}

// 600 zero words decoded: each XORed word becomes its stream word.
TEST(PvrKey, DecodesTheFirst512WordsThenEvery64th) {
  PvrKey key;
  key.setKey(kStreams[1].key);
  std::vector<unsigned char> bytes(600 * 4 + 3, 0);
  key.ccDecodeEncodedPvr(bytes.data() + 3, 600);  // any alignment
  const auto& stream = key.stream();
  auto word = [&](size_t i) {
    const unsigned char* p = bytes.data() + 3 + 4 * i;
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
  };
  for (size_t i = 0; i < 512; ++i) ASSERT_EQ(word(i), stream[i]) << i;
  EXPECT_EQ(word(512), stream[512]);
  EXPECT_EQ(word(576), stream[513]);
  for (size_t i = 513; i < 600; ++i) {
    if (i != 576) {
      ASSERT_EQ(word(i), 0u) << i;
    }
  }
  EXPECT_EQ(bytes[0] | bytes[1] | bytes[2], 0) << "nothing before the words";
}

TEST(PvrKey, StreamIndexWrapsAfter1024XoredWords) {
  PvrKey key;
  key.setKey(kStreams[2].key);
  // 512 + 512 * 64 words XOR exactly 1024 stream words; the next is word 0.
  size_t count = 512 + 513 * 64;
  std::vector<unsigned char> bytes(count * 4, 0);
  key.ccDecodeEncodedPvr(bytes.data(), count);
  size_t last = 512 + 512 * 64;
  const unsigned char* p = bytes.data() + 4 * last;
  EXPECT_EQ(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24,
            key.stream()[0]);
}

TEST(PvrKey, DecodingTwiceGivesThePlainWordsBack) {
  PvrKey key;
  key.setKey(kStreams[1].key);
  std::vector<unsigned char> plain(4000);
  for (size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<unsigned char>(i * 31);
  std::vector<unsigned char> bytes = plain;
  key.ccDecodeEncodedPvr(bytes.data(), bytes.size() / 4);
  EXPECT_NE(bytes, plain);
  key.ccDecodeEncodedPvr(bytes.data(), bytes.size() / 4);
  EXPECT_EQ(bytes, plain);
}

TEST(FormatBit, GivesTheUpperCaseMd5DigitsOfTheText) {
  // RFC 1321's digest of "abc".
  EXPECT_EQ(FormatBit("abc", 32), "900150983CD24FB0D6963F7D28E17F72");
  EXPECT_EQ(FormatBit("abc", 8), "90015098");
  EXPECT_EQ(FormatBit("abc", 40), "900150983CD24FB0D6963F7D28E17F72");
  EXPECT_EQ(FormatBit("", 32), "D41D8CD98F00B204E9800998ECF8427E");
}

TEST(FormatBit, PackageKeyIsTheNumberThenTheMd5ValueInHex) {
  EXPECT_EQ(packageKeyText(1001, 0x1A2B), FormatBit("10011A2B", 32));
  EXPECT_EQ(packageKeyText(7, -1), FormatBit("7FFFFFFFFFFFFFFFF", 32));
}

}  // namespace
