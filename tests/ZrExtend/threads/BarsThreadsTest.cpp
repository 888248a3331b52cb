// Progress bars and a picture number whose pictures download and decode on
// the real loader threads while the main thread sets their values and
// draws them. Run under the tsan preset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameLogic/ZrAnimationCache.h"
#include "ZrExtend/CZPKData.h"
#include "ZrExtend/CZPKDataElement.h"
#include "ZrExtend/LuaProgressFrameUI.h"
#include "ZrExtend/ZrPicNumber.h"
#include "ZrExtend/ZrProgressTimer.h"
#include "support/Eventually.h"
#include "support/LoaderThreadsTest.h"

namespace {

constexpr int kPackages = 4;

// Package p holds a bar picture and fifteen digits from 71p0000001000.
int64_t baseOf(int p) { return 710000001000 + 1000000LL * p; }

class BarThreads : public testzpk::LoaderThreadsTest {
 protected:
  void addPackages() override {
    for (int p = 0; p < kPackages; ++p) {
      std::vector<int64_t> names;
      for (int i = 0; i < 16; ++i) names.push_back(baseOf(p) + i);
      site->add(testzpk::package(71, 7100 + p, {testzpk::pageWith(0, 64, 8, names)}),
                alternating(p));
    }
  }
};

TEST_F(BarThreads, BarsAndDigitsShowTheirValuesOnceTheirPicturesArrive) {
  std::vector<LuaProgressNormalUI*> bars;
  std::vector<ZrPicNumber*> numbers;
  for (int p = 0; p < kPackages; ++p) {
    const std::string bar = std::to_string(baseOf(p) + 15);
    bars.push_back(LuaProgressNormalUI::create(bar, "", 40, 8, 1));
    numbers.push_back(ZrPicNumber::create(std::to_string(baseOf(p))));
    scene()->addChild(bars.back());
    scene()->addChild(numbers.back());
  }
  for (int step = 0; step < 60; ++step) {
    for (int p = 0; p < kPackages; ++p) {
      bars[p]->SetProgressPercent(step + p, 100);
      numbers[p]->setNumber(step * 10 + p);
    }
    tick(0.016f);
  }
  ASSERT_TRUE(tickUntil([&] {
    if (!painted()) return false;
    for (LuaProgressNormalUI* bar : bars)
      if (bar->getBar()->isPending()) return false;
    return true;
  })) << "the pictures did not all arrive";
  for (int p = 0; p < kPackages; ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(bars[p]->GetProgressPercent(), 59 + p);
    EXPECT_FLOAT_EQ(bars[p]->getBar()->getScaleX(), 40.0f / 6) << "over the untrimmed width";
    EXPECT_EQ(numbers[p]->getNumber(), std::to_string(590 + p));
    EXPECT_EQ(numbers[p]->getPicNode()->getChildren().size(), 3u);
  }
  EXPECT_GT(queues.downloads.load(), 0);
}

}  // namespace
