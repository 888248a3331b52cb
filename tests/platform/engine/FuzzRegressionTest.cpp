// Inputs the fuzz targets (tests/fuzz) found faults with, reduced, kept as
// ordinary cases so the faults stay fixed in every build.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "platform/engine/Plist.h"

namespace {

// A real read from a plist once became an integer by a cast that is
// undefined for not-a-number and for values out of range.
TEST(FuzzRegression, RealsOutOfIntegerRangeReadAtTheNearestEnd) {
  const char* text =
      "<plist><dict><key>nan</key><real>nan</real><key>big</key><real>1e300</real>"
      "<key>small</key><real>-1e300</real><key>edge</key><real>-9223372036854775808</real>"
      "<key>plain</key><real>-2.9</real></dict></plist>";
  engine::ValueMap map = engine::Plist::parseDictionary(text, std::strlen(text), nullptr);
  EXPECT_EQ(map["nan"].asInt64(), 0);
  EXPECT_EQ(map["big"].asInt64(), LLONG_MAX);
  EXPECT_EQ(map["small"].asInt64(), LLONG_MIN);
  EXPECT_EQ(map["edge"].asInt64(), LLONG_MIN);
  EXPECT_EQ(map["plain"].asInt64(), -2);
}

}  // namespace
