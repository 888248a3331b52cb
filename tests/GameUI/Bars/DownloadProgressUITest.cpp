// The download strip reading the real progress record, written here as the
// download threads write it; time is driven with tick(dt) in steps that add
// up exactly.
#include "DownloadStripTest.h"

namespace {

using teststrip::StripTest;

constexpr float kStep = 0.125f;

TEST_F(StripTest, ShowsTheLatestReportAndHidesInTheFirstFramePastHalfASecond) {
  EXPECT_FALSE(strip->isVisible()) << "hidden until a report";
  EXPECT_EQ(strip->getPosition(), engine::Vec2(480, 250));
  for (int p : {10, 40, 90}) {
    DownloaderMsg::getInstance()->setProgress(p, 5000);
    tick(kStep);
    EXPECT_TRUE(strip->isVisible());
    EXPECT_FLOAT_EQ(percent(), static_cast<float>(p));
    EXPECT_EQ(text(), "地图 " + std::to_string(p) + "% %n");
  }
  ticks(4, kStep);
  EXPECT_TRUE(strip->isVisible()) << "half a second is not past it";
  tick(kStep);
  EXPECT_FALSE(strip->isVisible());
  EXPECT_EQ(text(), "地图 90% %n");
}

TEST_F(StripTest, SwitchedOffItStaysHiddenThroughReports) {
  strip->setShow(false);
  for (int p : {20, 60}) {
    DownloaderMsg::getInstance()->setProgress(p, 5000);
    tick(kStep);
    EXPECT_FALSE(strip->isVisible());
  }
  EXPECT_EQ(text(), "");
  strip->setShow(true);
  EXPECT_TRUE(strip->isVisible()) << "shown at once";
  tick(kStep);
  EXPECT_EQ(text(), "地图 60% %n") << "the record kept the last report while the strip was off";
  ticks(5, kStep);
  EXPECT_FALSE(strip->isVisible()) << "and hidden again without reports";
}

TEST_F(StripTest, TheTextNamesTheKindAndNoValueBecomesAFormat) {
  const struct {
    int kind;
    int percent;
    const char* text;
  } cases[] = {
      {0, 40, "地图 40% %n"},
      {1, 0, "NPC 0% %n"},
      {8, 100, "其他 100% %n"},
      {9, 55, "%s %d%% %n 55% %n"},  // kind 9 is named by the format's own row
      {-1, 5, " 5% %n"},             // a text the table lacks is empty
  };
  for (const auto& c : cases)
    EXPECT_EQ(DownloadProgressUI::getResTypeStr(c.kind, c.percent), c.text) << c.kind;
}

}  // namespace
