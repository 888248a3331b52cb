// The two notice boards, frame by frame through tick (the marquee's own
// 0.02 s schedule) and the owner's UpdateShow (the rising board). Texts are
// plain, so each line is told by its width, which the label metric's rule
// gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ZrExtend/CLuaNode.h"
#include "ZrExtend/HorizontalMsgBoardUI.h"
#include "ZrExtend/MultiText.h"
#include "ZrExtend/VerticalMsgBoardUI.h"
#include "ZrExtend/ZrNodeBase.h"
#include "platform/engine/label/TextMetric.h"
#include "platform/engine/ui/Layout.h"
#include "support/EngineFixture.h"

using engine::Vec2;
using Type = HorizontalMsgBoardUI::eMsgType;

namespace {

// At this size each letter is 12 wide: 25 letters make 300, and the 3 and 5 letters used below
// make 36 and 60.
constexpr float kFontSize = 24;

// A plain text of n letters and its width by the metric's rule.
std::string letters(int n) { return std::string(static_cast<size_t>(n), 'x'); }
float widthOf(const std::string& text) {
  return static_cast<float>(
      engine::TextMetric::width(std::u32string(text.begin(), text.end()), kFontSize));
}

class Boards : public EngineTest {
 protected:
  HorizontalMsgBoardUI* marquee(int width = 900) {
    HorizontalMsgBoardUI* board = HorizontalMsgBoardUI::create(width, 40, "");
    scene()->addChild(board);
    return board;
  }
  VerticalMsgBoardUI* ticker(int band, int lines) {
    VerticalMsgBoardUI* board = VerticalMsgBoardUI::create(band, lines);
    scene()->addChild(board);
    return board;
  }
  // Ticks of 0.02 s until the marquee has nothing on show; -1 past the limit.
  static int ticksUntilIdle(const HorizontalMsgBoardUI* board, int limit = 100000) {
    // The tick that empties the board is counted too, and there is at least one tick. The limit
    // keeps a board that stays busy from hanging the run; its -1 matches no expected count.
    for (int n = 1; n <= limit; ++n) {
      tick(0.02f);
      if (!board->isPlaying()) return n;
    }
    return -1;
  }
  static std::vector<float> shownWidths(const VerticalMsgBoardUI* board) {
    std::vector<float> out;
    for (const MultiText* line : board->getZoetropeTexts())
      out.push_back(line->isVisible() ? line->GetTruthLenth() : 0);
    return out;
  }
};

}  // namespace

TEST_F(Boards, TheMarqueeIsAClippedStripWithItsLineAtTheRightEdge) {
  // An odd width shows the rounding: half of 301 puts the strip at -150, not -150.5.
  HorizontalMsgBoardUI* board = marquee(301);
  EXPECT_EQ(board->GetNodeType(), NT_MsgBoard_H);
  EXPECT_EQ(board->getBackground()->getTag(), 0);
  EXPECT_FALSE(board->getBackground()->isVisible()) << "no picture given";
  engine::ui::Layout* strip = board->getPanel();
  EXPECT_EQ(strip->getContentSize(), engine::Size(301, 40));
  EXPECT_EQ(strip->getPosition(), Vec2(-150, -20)) << "integer halves";
  EXPECT_EQ(strip->getLocalZOrder(), 1);
  EXPECT_TRUE(strip->isClippingEnabled());
  EXPECT_FALSE(strip->isTouchEnabled());
  EXPECT_EQ(board->getBoardInfo()->getParent(), strip);
  EXPECT_EQ(board->getBoardInfo()->getPosition(), Vec2(301, 40));
}

TEST_F(Boards, ALine300PointsWideTakes1201TicksOnA900PointStrip) {
  HorizontalMsgBoardUI* board = marquee();
  const std::string text = letters(25);
  ASSERT_EQ(widthOf(text), 300);
  board->runMsg(text, Type::MT_Sys3);
  EXPECT_TRUE(board->isVisible());
  EXPECT_EQ(board->getCurMovePosX(), 900);
  const int y = board->getCurMovePosY();
  EXPECT_EQ(y, static_cast<int>((board->getBoardInfo()->getContentSize().height + 40) / 2));
  tick(0.02f);
  EXPECT_EQ(board->getBoardInfo()->getPosition(), Vec2(899, static_cast<float>(y)));
  // At one point a tick (50 a second times 0.02) the line needs 900 + 300 = 1,200 ticks to bring
  // its right end to the edge at 0, and one more to pass it. The first tick was spent above.
  EXPECT_EQ(ticksUntilIdle(board), 1200) << "1,201 ticks in all";
  EXPECT_FALSE(board->isVisible()) << "every queue empty";
  board->runMsg(letters(1), Type::MT_Sys1);
  tick(1.0f);
  EXPECT_EQ(board->getCurMovePosX(), 850) << "50 points a second whatever the frame";
}

TEST_F(Boards, AHigherPriorityCutsInAndTheMessageCutOffIsNotShownAgain) {
  struct Case {
    const char* what;
    Type onShow;
    Type arrives;
    bool cutsIn;
  };
  // MT_Sys1 ranks above MT_Sys2, and that above MT_Sys3. Only a strictly higher rank cuts in; an
  // equal one waits.
  const Case cases[] = {
      {"first into third", Type::MT_Sys3, Type::MT_Sys1, true},
      {"first into second", Type::MT_Sys2, Type::MT_Sys1, true},
      {"second into third", Type::MT_Sys3, Type::MT_Sys2, true},
      {"third waits for first", Type::MT_Sys1, Type::MT_Sys3, false},
      {"second waits for second", Type::MT_Sys2, Type::MT_Sys2, false},
      {"second waits for first", Type::MT_Sys1, Type::MT_Sys2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HorizontalMsgBoardUI* board = marquee();
    board->runMsg(letters(3), c.onShow);
    ticks(100, 0.02f);
    board->runMsg(letters(5), c.arrives);
    const Type second = c.cutsIn ? c.arrives : c.onShow;
    EXPECT_EQ(board->getCurChannel(), second);
    EXPECT_EQ(board->getBoardInfo()->GetTruthLenth(), widthOf(letters(c.cutsIn ? 5 : 3)));
    // The 100 ticks moved the first line from 900 to 800. A message that cuts in starts anew at
    // 900; one that waits leaves the line where it was.
    EXPECT_EQ(board->getCurMovePosX(), c.cutsIn ? 900 : 800);
    if (!c.cutsIn) {
      int n = 0;
      while (board->getBoardInfo()->GetTruthLenth() == widthOf(letters(3)) && n < 10000) {
        tick(0.02f);
        ++n;
      }
      EXPECT_EQ(n, 800 + 36 + 1) << "the waiting one follows once the first has left";
      EXPECT_EQ(board->getCurChannel(), c.arrives);
    }
    // Both branches get here with the 5-letter line just set at 900: either it cut in, or it
    // started in the very tick the first line left. Had the line cut off been queued again, its
    // own 937 ticks would come on top of these 961.
    EXPECT_EQ(ticksUntilIdle(board), 900 + 60 + 1) << "the one cut off is not shown again";
    EXPECT_FALSE(board->isPlaying());
    EXPECT_FALSE(board->isVisible());
    board->removeFromParent();
  }
}

TEST_F(Boards, TheRisingBoardIsAScreenWideBandOfHiddenCentredLines) {
  VerticalMsgBoardUI* board = ticker(101, 3);
  EXPECT_EQ(board->GetNodeType(), NT_MsgBoard_V);
  EXPECT_EQ(board->getContentSize(), engine::Size(960, 101));
  EXPECT_EQ(board->getCustomSize(), engine::Size(960, 101));
  EXPECT_EQ(board->getPanel()->getPosition(), Vec2(-480, -50));
  EXPECT_TRUE(board->getPanel()->isClippingEnabled());
  ASSERT_EQ(board->getZoetropeTexts().size(), 3u);
  for (const MultiText* line : board->getZoetropeTexts()) {
    EXPECT_FALSE(line->isVisible());
    EXPECT_EQ(line->getParent(), board->getPanel());
    EXPECT_EQ(line->getLocalZOrder(), 10);
  }
  board->UpdateShow(1);
  EXPECT_FALSE(board->isShow()) << "nothing to show: idle";
}

// Two messages in one frame, frames of 0.25 s: the first launches at once,
// the second once more than a second of worked frames has passed (the
// fifth frame of all is skipped), 30 below the first, which is still under
// the band.
TEST_F(Boards, TheSecondLaunchesASecondLaterThirtyBelowTheFirst) {
  VerticalMsgBoardUI* board = ticker(100, 3);
  board->AddShowString(letters(2));
  board->AddShowString(letters(4));
  const std::vector<MultiText*>& lines = board->getZoetropeTexts();
  std::vector<std::vector<float>> widths;
  // Frames 1 to 4, 6 and 7 do work. After frame 6 the first line has been up for exactly 1.0 s,
  // which is not yet more than a second; frame 7 makes it 1.25 and launches the second.
  for (int frame = 0; frame < 7; ++frame) {
    board->UpdateShow(0.25f);
    widths.push_back(shownWidths(board));
  }
  const float a = widthOf(letters(2));
  const float b = widthOf(letters(4));
  EXPECT_EQ(widths,
            (std::vector<std::vector<float>>{
                {a, 0, 0}, {a, 0, 0}, {a, 0, 0}, {a, 0, 0}, {a, 0, 0}, {a, 0, 0}, {a, b, 0}}));
  // A line starts 30 under the band and rises one point each worked frame, so six of them take the
  // first from -30 to -24. The second started at -55, 30 below the first's -25, and has made one
  // step.
  EXPECT_EQ(lines[0]->getPosition(), Vec2(480, -24));
  EXPECT_EQ(lines[1]->getPosition(), Vec2(480, -54));
}

// Frames of 1.5 s: each worked frame may launch. With three slots
// in view the fourth waits until the first has risen out of the band.
TEST_F(Boards, AFourthMessageWaitsUntilALineHasRisenOut) {
  VerticalMsgBoardUI* board = ticker(100, 3);
  for (int n = 1; n <= 4; ++n) board->AddShowString(letters(n));
  const std::vector<MultiText*>& lines = board->getZoetropeTexts();
  int frames = 0;
  bool firstOut = false;
  while (board->getWaiting() > 0 && frames < 1000) {
    firstOut = frames > 3 && !lines[0]->isVisible();
    if (frames >= 3 && !firstOut) EXPECT_EQ(board->getWaiting(), 1u) << frames;
    board->UpdateShow(1.5f);
    ++frames;
  }
  EXPECT_TRUE(firstOut) << "the fourth launched only after the first had risen out";
  EXPECT_EQ(lines[0]->GetTruthLenth(), widthOf(letters(4)));
  EXPECT_EQ(lines[0]->getPosition(), Vec2(480, -29)) << "the third is above 0 by then";
  // Of 202 frames 40 are skipped, leaving 162. After worked frame 161 the first line stands at -30
  // + 161 = 131, more than 30 above the top of the 100-high band; the next worked frame launches
  // into its slot.
  EXPECT_EQ(frames, 202) << "worked frame 162, every fifth frame skipped";
  while (board->isShow() && frames < 2000) {
    board->UpdateShow(1.5f);
    ++frames;
  }
  EXPECT_FALSE(board->isShow()) << "idle once every line has risen out";
  board->AddShowString(letters(1));
  // No time passes, so the launch owes nothing to the one-second wait. Of two calls in a row at
  // most one can be the skipped fifth frame.
  board->UpdateShow(0);
  board->UpdateShow(0);
  EXPECT_TRUE(lines[0]->isVisible()) << "after idling the next message launches at once";
}
