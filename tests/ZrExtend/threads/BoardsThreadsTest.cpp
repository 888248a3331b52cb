// The two notice boards playing lines with pictures while the marquee's
// background and the pictures decode on the real loader threads: the
// boards run their whole course and every picture shows in the end.
// Run under the tsan preset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameLogic/ZrAnimationCache.h"
#include "Texture/CZPKDataMgr.h"
#include "ZrExtend/CLuaNode.h"
#include "ZrExtend/HorizontalMsgBoardUI.h"
#include "ZrExtend/MultiText.h"
#include "ZrExtend/VerticalMsgBoardUI.h"
#include "support/Eventually.h"
#include "support/LoaderThreadsTest.h"

namespace {

constexpr float kTick = 0.02f;
constexpr int kPackages = 2;

// Package p holds the marquee's background and a picture for the lines.
int64_t backgroundOf(int p) { return 730000001000 + 1000000LL * p; }
int64_t pictureOf(int p) { return backgroundOf(p) + 1; }

class BoardThreads : public testzpk::LoaderThreadsTest {
 protected:
  void addPackages() override {
    for (int p = 0; p < kPackages; ++p)
      site->add(testzpk::package(73, 7300 + p,
                                 {testzpk::pageWith(0, 32, 8, {backgroundOf(p), pictureOf(p)})}),
                alternating(p));
  }
  static std::string line(int p, int n) {
    return "notice " + std::to_string(n) + " <Image=" + std::to_string(pictureOf(p)) + ">";
  }
};

TEST_F(BoardThreads, BothBoardsRunTheirCourseWhileTheirPicturesArrive) {
  std::vector<HorizontalMsgBoardUI*> marquees;
  for (int p = 0; p < kPackages; ++p) {
    HorizontalMsgBoardUI* board =
        HorizontalMsgBoardUI::create(200, 40, std::to_string(backgroundOf(p)));
    scene()->addChild(board);
    for (int n = 0; n < 3; ++n) board->runMsg(line(p, n), n);
    marquees.push_back(board);
  }
  VerticalMsgBoardUI* rising = VerticalMsgBoardUI::create(100, 3);
  scene()->addChild(rising);
  for (int n = 0; n < 4; ++n) rising->AddShowString(line(n % kPackages, n));

  int frames = 0;
  ASSERT_TRUE(tickUntil([&] {
    CZPKDataMgr::hInstance()->update(kTick);
    tick(kTick);
    rising->UpdateShow(kTick * 20);
    ++frames;
    for (const HorizontalMsgBoardUI* board : marquees)
      if (board->isPlaying()) return false;
    return !rising->isShow() && painted();
  })) << "the boards did not play out";
  EXPECT_GT(frames, 3 * 200) << "each marquee line crossed its strip";
  for (const HorizontalMsgBoardUI* board : marquees)
    EXPECT_FALSE(board->isVisible()) << "hidden once every queue is empty";
  // The backgrounds and the last lines' pictures arrive in the end, the
  // boards hidden or not.
  ASSERT_TRUE(tickUntil([&] {
    CZPKDataMgr::hInstance()->update(kTick);
    tick(kTick);
    for (const HorizontalMsgBoardUI* board : marquees)
      if (!picturesShown(board)) return false;
    for (const MultiText* text : rising->getZoetropeTexts())
      if (!picturesShown(text)) return false;
    return painted();
  })) << "a background or a line's picture did not arrive";
  for (const HorizontalMsgBoardUI* board : marquees)
    EXPECT_NE(board->getBackground()->getSpriteFrame(), nullptr);
  EXPECT_GT(queues.downloads.load(), 0) << "one package came from the content server";
}

}  // namespace
