// Inputs the fuzz targets (tests/fuzz) found faults with, reduced, kept as
// ordinary cases so the faults stay fixed in every build.
#include <gtest/gtest.h>

#include <string>

#include "Base/TextEncoding.h"

namespace {

const std::string kEuro = "\xE2\x82\xAC";  // GBK's single byte 0x80 as UTF-8

std::string euros(int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += kEuro;
  return out;
}

// One GBK byte that becomes three bytes of UTF-8: two of them once filled
// the room exactly, leaving no end to the text, and more did not fit.
TEST(FuzzRegression, GbkEuroSignsConvertWhole) {
  const std::pair<std::string, std::string> cases[] = {
      {"\x80", euros(1)},
      {"\x80\x80", euros(2)},
      {std::string(8, '\x80'), euros(8)},
      {"a\x80\x80z", std::string("a").append(euros(2)).append("z")},
  };
  for (const auto& [gbk, utf8] : cases) EXPECT_EQ(GBKToUTF8(gbk), utf8);
}

}  // namespace
