// Inputs the fuzz targets (tests/fuzz) found faults with, reduced, kept as
// ordinary cases so the faults stay fixed in every build.
#include <gtest/gtest.h>

#include <string>

#include "Base/TextEncoding.h"

namespace {

const std::string kEuro = "\xE2\x82\xAC";  // GBK's single byte 0x80 as UTF-8

// One GBK byte that becomes three bytes of UTF-8: two of them once filled
// the room exactly, leaving no end to the text, and more did not fit.
TEST(FuzzRegression, GbkEuroSignsConvertWhole) {
  const std::pair<std::string, std::string> cases[] = {
      {"\x80", kEuro},
      {"\x80\x80", kEuro + kEuro},
      {std::string(8, '\x80'), std::string() + kEuro + kEuro + kEuro + kEuro + kEuro + kEuro +
                                   kEuro + kEuro},
      {"a\x80" "b", "a" + kEuro + "b"},
  };
  for (const auto& [gbk, utf8] : cases) EXPECT_EQ(GBKToUTF8(gbk), utf8);
}

}  // namespace
