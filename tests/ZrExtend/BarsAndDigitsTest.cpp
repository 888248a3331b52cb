// The picture number and the progress bars over real packages and indexes
// made by the builders. The test runs the packages' queued stages by hand,
// so a bar's picture arrives exactly where a case wants it, and drives time
// with tick(dt).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameLogic/ZrAnimationCache.h"
#include "ZrExtend/CLuaNode.h"
#include "ZrExtend/CZPKData.h"
#include "ZrExtend/CZPKDataElement.h"
#include "ZrExtend/LuaProgressFrameUI.h"
#include "ZrExtend/ZrPicNumber.h"
#include "ZrExtend/ZrProgressTimer.h"
#include "ZrExtend/ZrSpriteFrame.h"
#include "platform/engine/nodes/ClippingNode.h"
#include "support/EngineFixture.h"
#include "support/PackageSite.h"

using engine::Size;
using engine::Vec2;
using testzpk::At;

namespace {

// Package 5800: fifteen digit pictures, each 10 x 6, from the base on.
constexpr int64_t kBase = 580000001000;
// Package 5801: a bar picture of 10 x 4 and a frame picture of 30 x 12;
// package 5802 holds a bar picture that is loaded only when a case says.
constexpr const char* kBar = "580100001001";
constexpr const char* kFrame = "580100002001";
constexpr const char* kLateBar = "580200001001";
// No package added below holds this name, so the index does not know it.
constexpr const char* kUnknown = "589999999001";

// The source size equals the size on the page, so the picture has no trimmed border and its
// content size is exactly w x h.
packbuilder::Frame sized(int64_t name, int16_t x, int16_t w, int16_t h) {
  packbuilder::Frame f = testpkg::frame(name, x, 0, w, h);
  f.sourceWidth = w;
  f.sourceHeight = h;
  return f;
}

// The offset is the character's distance from '+': '0' is 5 and '9' is 14.
std::string digit(int offset) { return std::to_string(kBase + offset); }

CZPKDataElement* element(const std::string& name) {
  return ZrAnimationCache::getInstance()->searchZPKDataElement(name, true);
}

// Sets up three packages through the builders and leaves their loading to queues that a test runs
// by hand. The digits and the two pictures of package 5801 are loaded before a test begins; the
// picture of package 5802 stays unloaded until a test calls runAll().
class BarsAndDigits : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    site = std::make_unique<testzpk::PackageSite>(queues);
    packbuilder::Page digits = testpkg::page(0, 256, 8);
    for (int i = 0; i < 15; ++i)
      digits.frames.push_back(sized(kBase + i, static_cast<int16_t>(i * 10), 10, 6));
    site->add(testzpk::package(58, 5800, {digits}), At::Local);
    packbuilder::Page bars = testpkg::page(0, 64, 16);
    bars.frames = {sized(580100001001, 0, 10, 4), sized(580100002001, 10, 30, 12)};
    site->add(testzpk::package(58, 5801, {bars}), At::Local);
    packbuilder::Page late = testpkg::page(0, 16, 8);
    late.frames = {sized(580200001001, 0, 8, 2)};
    site->add(testzpk::package(58, 5802, {late}), At::Local);
    site->open();
    // The fifteen digits share one page, so asking for the first brings them all; kBar does the
    // same for kFrame.
    preload(digit(0));
    preload(kBar);
  }
  void TearDown() override {
    director()->reset();  // the nodes go before the packages they use
    site.reset();
    EngineTest::TearDown();
  }

  void preload(const std::string& name) {
    // Asking for the frame is what queues the loading; runAll() then carries it out.
    element(name)->getSpriteFrame();
    queues.runAll();
    ASSERT_TRUE(element(name)->getZPKData()->isStatusOK()) << name;
  }
  template <typename T>
  T* shown(T* node) {
    // A node has to be in the scene for its actions to run and for it to be drawn during a tick.
    scene()->addChild(node);
    return node;
  }
  // Looks for the node among the renderer's commands, which tells a node that is merely visible
  // from one that was really drawn.
  static bool drawn(const engine::Node* n) {
    for (const engine::RenderCommand& c : director()->getRenderer()->getCommands())
      if (c.node == n) return true;
    return false;
  }

  // Declared before the site, which is built on it, so that it also outlives the site.
  testzpk::ManualQueues queues;
  std::unique_ptr<testzpk::PackageSite> site;
};

// The pictures the number shows, in order: the digit offset of each (-1
// for another picture) and its x.
struct Shown {
  int offset;
  float x;
  bool operator==(const Shown&) const = default;
};

std::vector<Shown> pictures(const ZrPicNumber* number) {
  std::vector<Shown> out;
  for (engine::Node* child : number->getPicNode()->getChildren()) {
    auto* picture = static_cast<CLuaNode*>(child);
    int offset = -1;
    for (int i = 0; i < 15; ++i)
      if (picture->getSpriteFrame() == element(digit(i))->getSpriteFrame()) offset = i;
    out.push_back({offset, picture->getPosition().x});
  }
  return out;
}

void PrintTo(const Shown& s, std::ostream* os) { *os << "{" << s.offset << ", " << s.x << "}"; }

// Traces the layout: each picture takes its width plus the gap, the last one included. For "123"
// with gap 2 that is 3 * 12 = 36, so the centred number starts at -18, the right-aligned one at
// -36, and the steps are 12.
TEST_F(BarsAndDigits, APictureNumberShowsOnePicturePerKnownCharacterAlignedByStyle) {
  struct Case {
    const char* what;
    std::string text;
    int style;
    int space;
    std::vector<Shown> shown;
  };
  const Case cases[] = {
      {"digits and signs map to base + 0 .. 14",
       "+,-/.09",
       0,
       0,
       {{0, 0}, {1, 10}, {2, 20}, {3, 30}, {4, 40}, {5, 50}, {14, 60}}},
      {"centred, gap 2", "123", ZrPicNumber::kCentred, 2, {{6, -18}, {7, -6}, {8, 6}}},
      {"right-aligned, gap 2", "123", ZrPicNumber::kRight, 2, {{6, -36}, {7, -24}, {8, -12}}},
      {"left-aligned for any other style", "12", 7, 0, {{6, 0}, {7, 10}}},
      {"characters without a picture leave no gap", "1a 2", 0, 0, {{6, 0}, {7, 10}}},
      {"centred single picture", "5", ZrPicNumber::kCentred, 0, {{10, -5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ZrPicNumber* number = shown(ZrPicNumber::create(std::to_string(kBase)));
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->GetNodeType(), NT_PicNumber);
    // Set before the number, because a new gap alone does not redraw.
    number->SetSpace(c.space);
    number->SetStyle(c.style);
    number->setNumber(c.text);
    EXPECT_EQ(pictures(number), c.shown);
    EXPECT_TRUE(number->getPicNode()->isVisible());
  }
}

TEST_F(BarsAndDigits, APictureNumberRedrawsOnlyForANewNumberOrStyle) {
  ZrPicNumber* number = shown(ZrPicNumber::create(std::to_string(kBase)));
  EXPECT_TRUE(number->getPicNode()->getChildren().empty()) << "nothing shown yet";
  number->SetStyle(0);
  number->setNumber(12);
  engine::Node* first = number->getPicNode()->getChildren().front();
  // The number 12 and the text "12" come to the same string, so the pictures stay.
  number->setNumber(std::string("12"));
  EXPECT_EQ(number->getPicNode()->getChildren().front(), first) << "same text, no redraw";

  // A gap and a picture set alone wait for the next redraw.
  number->SetSpace(5);
  number->setPic('1', digit(0));
  // Still the old state: '1' with its own picture and no gap.
  EXPECT_EQ(pictures(number), (std::vector<Shown>{{6, 0}, {7, 10}}));
  // Setting the style redraws even if it is the one already set. Now '1' shows the picture of
  // offset 0, and '2' stands at 10 + 5 = 15.
  number->SetStyle(0);
  EXPECT_EQ(pictures(number), (std::vector<Shown>{{0, 0}, {7, 15}}));

  // Beyond the range of 32 bits, so the value must come through unshortened.
  number->setNumber(int64_t{-9000000000});
  EXPECT_EQ(number->getNumber(), "-9000000000");
  // Floats turn into text with six decimals.
  number->setNumber(1.5f);
  EXPECT_EQ(number->getNumber(), "1.500000");
  // An empty text removes the pictures and hides their node, where earlier tests see it visible.
  number->setNumber(std::string());
  EXPECT_TRUE(number->getPicNode()->getChildren().empty());
  EXPECT_FALSE(number->getPicNode()->isVisible());
}

TEST_F(BarsAndDigits, APictureNumberWithoutABaseShowsNothing) {
  ZrPicNumber* number = shown(ZrPicNumber::create(""));
  ASSERT_NE(number, nullptr);
  number->setNumber(42);
  EXPECT_TRUE(number->getPicNode()->getChildren().empty());
}

TEST_F(BarsAndDigits, BarsTakeValueOverMaximumWithSmallMaximaAsOneAndNegativeValuesAsZero) {
  struct Case {
    int64_t value, maximum;
    int plain;  // GetProgressPercent of each bar
    int animated;
  };
  // A maximum of 0 counts as 1, so 1 / 0 gives 100 and 0 / 0 gives 0. For 3 / 1 the plain bar
  // reports 100 and the animated one 300.
  const Case cases[] = {
      {50, 100, 50, 50}, {59, 100, 59, 59}, {-5, 10, 0, 0},   {0, 0, 0, 0},
      {1, 0, 100, 100},  {1, 1, 100, 100},  {3, 1, 100, 300}, {1, 3, 33, 33},
  };
  auto* plain = shown(LuaProgressNormalUI::create(kBar, kFrame, 40, 8, 1));
  auto* animated = shown(LuaProgressAnimUI::create(kBar, kBar, 40, 8, 1));
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " / " << c.maximum);
    plain->SetProgressPercent(c.value, c.maximum);
    animated->SetProgressPercent(c.value, c.maximum);
    EXPECT_EQ(plain->GetProgressPercent(), c.plain);
    EXPECT_EQ(animated->GetProgressPercent(), c.animated);
    // What the animated bar draws is capped even where its reported value is not: 300 is shown as
    // 100.
    EXPECT_EQ(static_cast<int>(animated->getBar()->getPercentage()), c.plain);
  }
}

TEST_F(BarsAndDigits, BarsAreAtLeastTheirSmallestSizeAndScaleTheBarPictureToIt) {
  auto* small = LuaProgressNormalUI::create(kBar, kFrame, 10, 3, 1);
  // A requested 10 x 3 is raised to 20 x 5; the animated bar's smallest height is 10.
  EXPECT_EQ(small->getContentSize(), Size(20, 5));
  EXPECT_EQ(LuaProgressAnimUI::create(kBar, kBar, 10, 3, 1)->getContentSize(), Size(20, 10));

  auto* bar = LuaProgressNormalUI::create(kBar, kFrame, 40, 8, 1);
  EXPECT_EQ(bar->GetNodeType(), NT_Progress);
  EXPECT_FLOAT_EQ(bar->getBar()->getScaleX(), 4);  // 40 over the picture's 10
  // 8 over the picture's height of 4.
  EXPECT_FLOAT_EQ(bar->getBar()->getScaleY(), 2);
  EXPECT_EQ(bar->getBar()->getTag(), LuaProgressFrameUI::kBarTag);
  EXPECT_EQ(bar->getBar()->getLocalZOrder(), 1);
  EXPECT_FLOAT_EQ(bar->getBar()->getPercentage(), 100);
  EXPECT_EQ(bar->GetProgrameBack()->getCustomSize(), Size(40, 8));
  EXPECT_EQ(bar->GetProgrameBack()->getOpacity(), 255);
  // Without a frame picture the back node still exists, but with opacity 0.
  auto* frameless = LuaProgressNormalUI::create(kBar, "", 40, 8, 1);
  EXPECT_EQ(frameless->GetProgrameBack()->getOpacity(), 0) << "the bar picture, unseen";

  // A picture the index lacks has no size; the scale stays 1.
  auto* unknown = LuaProgressNormalUI::create(kUnknown, kFrame, 40, 8, 1);
  EXPECT_FLOAT_EQ(unknown->getBar()->getScaleX(), 1);
  EXPECT_FLOAT_EQ(unknown->getBar()->getScaleY(), 1);
  auto* unknownAnim = LuaProgressAnimUI::create(kUnknown, kBar, 40, 8, 1);
  EXPECT_FLOAT_EQ(unknownAnim->getBar()->getScaleX(), 1);
}

TEST_F(BarsAndDigits, FillStylesSetTheTimersShape) {
  using Type = engine::ProgressTimer::Type;
  struct Case {
    int style;
    Type type;
    Vec2 midpoint, rate;
  };
  // The rate names the side that grows: (1, 0) the width, (0, 1) the height. Styles 0 and 5 are
  // both radial and differ only in the rate.
  const Case cases[] = {
      {0, Type::RADIAL, {0.5f, 0.5f}, {1, 0}},
      {1, Type::BAR, {0, 0}, {1, 0}},
      {2, Type::BAR, {0, 0}, {0, 1}},
      {5, Type::RADIAL, {0.5f, 0.5f}, {1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    ZrProgressTimer* bar = LuaProgressNormalUI::create(kBar, kFrame, 40, 8, c.style)->getBar();
    EXPECT_EQ(bar->getType(), c.type);
    EXPECT_EQ(bar->getMidpoint(), c.midpoint);
    EXPECT_EQ(bar->getBarChangeRate(), c.rate);
  }
}

TEST_F(BarsAndDigits, TheAnimatedBarSlidesItsClippedAnimationWithTheValue) {
  struct Case {
    int style;
    Vec2 at;  // after 1 of 4 with the offset (5, 3), in a 100 x 40 frame
  };
  // At 1 of 4 the animation lies three quarters of the frame behind its end position: 100 * 0.75 =
  // 75 along x for style 1, 40 * 0.75 = 30 down for style 2. The radial style leaves it at the
  // origin and ignores the offset.
  const Case cases[] = {{1, {5 + 75, 3}}, {2, {5, 3 - 30}}, {0, {0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    auto* bar = shown(LuaProgressAnimUI::create(kBar, kFrame, 100, 40, c.style));
    EXPECT_EQ(bar->getClipping()->getLocalZOrder(), 2);
    EXPECT_FALSE(bar->getClipping()->isInverted());
    EXPECT_FLOAT_EQ(bar->getClipping()->getAlphaThreshold(), 0);
    EXPECT_EQ(bar->getAnimNode()->getParent(), bar->getClipping());
    bar->SetAdjustPos({5, 3});
    bar->SetProgressPercent(1, 4);
    EXPECT_EQ(bar->getAnimNode()->getPosition(), c.at);
    EXPECT_FLOAT_EQ(bar->getBar()->getPercentage(), 25);
    // The tween moves the bar's percentage only, so the clipped animation keeps its place.
    bar->PlayTo(4, 4, 1);
    EXPECT_EQ(bar->getAnimNode()->getPosition(), c.at) << "a tween leaves the animation";
  }
}

TEST_F(BarsAndDigits, PlayToSnapsSmallStepsAndTweensLargerOnesFromWhereTheBarStands) {
  auto* bar = shown(LuaProgressNormalUI::create(kBar, kFrame, 40, 8, 1));
  ZrProgressTimer* timer = bar->getBar();
  bar->SetProgressPercent(50, 100);
  bar->PlayTo(53, 100, 1);
  EXPECT_FLOAT_EQ(timer->getPercentage(), 53) << "within 5 %: at once";
  EXPECT_EQ(timer->getNumberOfRunningActions(), 0u);

  // From 53 to 93 is 40 points, so a tween runs; half a second into its one second the bar stands
  // at 53 + 20 = 73.
  bar->PlayTo(93, 100, 1);
  EXPECT_EQ(timer->getNumberOfRunningActions(), 1u);
  tick(0);  // the tween starts
  tick(0.5f);
  EXPECT_NEAR(timer->getPercentage(), 73, 0.01);
  // A new tween mid-way starts from the bar's current percentage.
  bar->PlayTo(3, 100, 1);
  // Still one action: the new tween replaced the old one, or both would pull at the percentage.
  EXPECT_EQ(timer->getNumberOfRunningActions(), 1u);
  tick(0);
  tick(0.5f);
  // Half way from 73 to 3: 73 - 35 = 38. Starting from the old target 93 would give 48.
  EXPECT_NEAR(timer->getPercentage(), 38, 0.01);
  tick(0.5f);
  EXPECT_FLOAT_EQ(timer->getPercentage(), 3);
  // getPercent() gives a fraction, where the timer counts to 100.
  EXPECT_NEAR(bar->getPercent(), 0.03, 1e-6);
}

TEST_F(BarsAndDigits, PercentToLeavesOtherNodesAlone) {
  engine::Node* node = shown(engine::Node::create());
  // The action runs on a node that has no percentage; it must end in the usual way without
  // treating the node as a bar.
  node->runAction(PercentTo::create(1, 50));
  tick(0);
  tick(1);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(BarsAndDigits, ABarWhosePictureIsNotLoadedDrawsNothingAndShowsItsValueOnceLoaded) {
  auto* bar = shown(LuaProgressNormalUI::create(kLateBar, kFrame, 40, 8, 1));
  ZrProgressTimer* timer = bar->getBar();
  ASSERT_TRUE(timer->isPending());
  // The size comes from the index, so the bar can be scaled before its pixels are there: 40 / 8 =
  // 5.
  EXPECT_EQ(timer->getContentSize(), Size(8, 2)) << "the frame's size before its page";
  EXPECT_FLOAT_EQ(timer->getScaleX(), 5);
  // The value set while the picture is missing has to be kept and shown later.
  bar->SetProgressPercent(30, 100);
  tick(0.016f);
  EXPECT_FALSE(drawn(timer));
  EXPECT_FLOAT_EQ(timer->getPercentage(), 30);

  queues.runAll();  // the page arrives
  // The timer takes up the loaded picture in a frame, not in runAll() itself, hence this tick
  // before the checks.
  tick(0.016f);
  EXPECT_FALSE(timer->isPending());
  EXPECT_TRUE(drawn(timer));
  EXPECT_EQ(bar->GetProgressPercent(), 30);
  EXPECT_EQ(timer->getSprite()->getSpriteFrame(), element(kLateBar)->getSpriteFrame());

  // A new picture waits again, then shows.
  bar->SetBarPic(kBar);
  // kBar was loaded in SetUp, so no frame is needed in between.
  EXPECT_FALSE(timer->isPending()) << "a loaded picture starts at once";
  EXPECT_EQ(timer->getSprite()->getSpriteFrame(), element(kBar)->getSpriteFrame());
}

}  // namespace
