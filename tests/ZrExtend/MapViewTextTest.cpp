// The map views' two texts: a caption's "{x,y}" offset, read through a
// checked conversion, and a tile shown with its row counted from the top.
#include <gtest/gtest.h>

#include "ZrExtend/MapViewSources.h"

namespace {

TEST(MapViewText, CaptionOffsetsReadAsAScanWould) {
  struct Case {
    const char* text;
    engine::Vec2 offset;
  } cases[] = {
      {"{3,4}", {3, 4}},
      {"{-12, 7}", {-12, 7}},
      {"{ +5,-6}", {5, -6}},
      {"{9", {9, 0}},
      {"{9,x}", {9, 0}},
      {"", {0, 0}},
      {"3,4", {0, 0}},
      {"{x,4}", {0, 0}},
      {"{99999999999,4}", {0, 0}},  // beyond int: unreadable, not undefined
      {"{2147483647,-2147483648}", {2147483647.0f, -2147483648.0f}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(mapViewOffset(c.text), c.offset) << c.text;
  }
}

TEST(MapViewText, TilesShowTheRowFromTheTop) {
  EXPECT_EQ(mapViewTileText(CCMapPoint(10, 20), 300, ","), "10,280");
  EXPECT_EQ(mapViewTileText(CCMapPoint(6, 2), 20, ", "), "6, 18");
  EXPECT_EQ(mapViewTileText(CCMapPoint(0, 0), 0, ","), "0,0");
  EXPECT_EQ(mapViewTileText(CCMapPoint(1, 5), 2.5f, ","), "1,-2");
}

}  // namespace
