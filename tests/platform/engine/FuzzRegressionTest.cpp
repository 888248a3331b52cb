// Inputs the fuzz targets (tests/fuzz) found faults with, reduced, kept as
// ordinary cases so the faults stay fixed in every build.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "platform/android/Log.h"
#include "platform/engine/Plist.h"
#include "platform/engine/textures/pvrtcdec.h"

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

// A PVRTC level whose height was not a multiple of 4 was decoded over too
// few rows of blocks, and its last rows were read past the decoder's own
// buffers.
TEST(FuzzRegression, PvrtcSizesRoundUpToWholeBlocks) {
  std::vector<unsigned char> blocks(size_t{4} * 5 * 8, 0xa5);
  std::unique_ptr<unsigned char[]> out;
  size_t len = 0;
  android::LogCapture log;
  EXPECT_FALSE(pvrtcdec::decode(blocks.data(), blocks.size(), 16, 17, false, out, len));
  EXPECT_TRUE(log.contains("not a power of two"));
  EXPECT_TRUE(pvrtcdec::decode(blocks.data(), blocks.size(), 16, 14, false, out, len));
  EXPECT_EQ(len, 16u * 14u * 4u);
}

}  // namespace
