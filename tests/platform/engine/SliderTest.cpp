// The slider: its renderers, one percent event per change a drag makes,
// the progress part cut to the percent, and the hit area of bar and ball.
#include <gtest/gtest.h>

#include "ControlFixtures.h"
#include "platform/engine/ui/Slider.h"

using namespace engine;
using namespace controls;

namespace {

// The fixture puts three whole frames and one cut from a larger sheet into the shared frame cache,
// so that each slider can load its pictures by name.
class Sliders : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    addFrame("bar", 100, 10);
    addFrame("ball", 16, 16);
    // The progress frame starts at (50, 5) of its sheet, so a cut measured from the sheet's corner
    // instead of the frame's would give a different rectangle.
    addFrame("ball pressed", 16, 16);
    // The progress picture lies inside a larger sheet, away from its corner.
    Texture2D* sheet = makeTexture(200, 20);
    SpriteFrameCache::getInstance()->addSpriteFrame(
        SpriteFrame::createWithTexture(sheet, Rect(50, 5, 100, 10)), "progress");
    // The frame holds its own reference on the sheet, so the test gives back the one it got from
    // makeTexture.
    sheet->release();
  }
  // A 100-point bar from x 250 to 350 at y 300.
  ui::Slider* makeSlider(std::vector<int>* reported) {
    ui::Slider* s = ui::Slider::create();
    s->loadBarTexture("bar", kFrame);
    s->loadProgressBarTexture("progress", kFrame);
    s->loadSlidBallTextures("ball", "ball pressed", "", kFrame);
    // The slider is centred on its position, so percent p lies at scene x 250 + p; the touch
    // points below rest on this.
    s->setPosition(Vec2(300, 300));
    scene()->addChild(s);
    // The listener writes through the pointer it captured, so the caller's vector must outlive
    // every event the slider sends.
    s->addEventListener([reported](Ref* sender, ui::Slider::EventType type) {
      EXPECT_EQ(type, ui::Slider::EventType::ON_PERCENTAGE_CHANGED);
      reported->push_back(static_cast<ui::Slider*>(sender)->getPercent());
    });
    return s;
  }
};

TEST_F(Sliders, BarAndProgressAreUnstretchedAndTheBallPassesItsColourDown) {
  ui::Slider* s = ui::Slider::create();
  ASSERT_EQ(s->getProtectedChildren().size(), 3u);
  for (ui::Scale9Sprite* part : {s->getBarRenderer(), s->getProgressBarRenderer()}) {
    EXPECT_FALSE(part->isScale9Enabled());
    EXPECT_EQ(part->getLocalZOrder(), -2);
    EXPECT_EQ(part->getParent(), s);
  }
  EXPECT_EQ(s->getProgressBarRenderer()->getAnchorPoint(), Vec2(0, 0.5f));
  Node* ball = s->getSlidBallRenderer();
  EXPECT_EQ(ball->getLocalZOrder(), -1);
  EXPECT_EQ(ball->getChildrenCount(), 3u);
  EXPECT_TRUE(s->getSlidBallNormalRenderer()->isVisible());
  EXPECT_FALSE(s->getSlidBallPressedRenderer()->isVisible());
  EXPECT_FALSE(s->getSlidBallDisabledRenderer()->isVisible());
  // Only the parent node is coloured; the renderers beneath it must show the values as their
  // displayed colour and opacity, the hidden pressed one included.
  ball->setColor(Color3B(10, 20, 30));
  ball->setOpacity(128);
  EXPECT_EQ(s->getSlidBallPressedRenderer()->getDisplayedColor(), Color3B(10, 20, 30));
  EXPECT_EQ(s->getSlidBallNormalRenderer()->getDisplayedOpacity(), 128);
}

TEST_F(Sliders, ADragReportsOnePercentEventForEachChange) {
  std::vector<int> reported;
  ui::Slider* s = makeSlider(&reported);
  EXPECT_EQ(s->getContentSize(), Size(100, 10));
  s->setPercent(40);
  EXPECT_TRUE(reported.empty()) << "setting from code is silent";
  // Percent 40 puts the ball's centre at 250 + 40 = 290, so this press changes nothing and no 40
  // appears in the reported list.
  input()->touchBegan(1, Vec2(290, 300));  // on the ball, at 40 already
  EXPECT_TRUE(s->getSlidBallPressedRenderer()->isVisible());
  // The moves stand for 40.5, 41, 41.7, 42, 43, 150 and 250 percent. Seven moves give four events,
  // because a move within the same whole percent is silent and the last two both clamp to 100.
  for (float x : {290.5f, 291.0f, 291.7f, 292.0f, 293.0f, 400.0f, 500.0f})
    input()->touchMoved(1, Vec2(x, 300));
  input()->touchEnded(1, Vec2(500, 300));
  EXPECT_EQ(reported, (std::vector<int>{41, 42, 43, 100}));
  // The position is in the slider's own space: the ball stops at the bar's right end, half its
  // height up, though the finger went on to 500.
  EXPECT_EQ(s->getSlidBallRenderer()->getPosition(), Vec2(100, 5));

  reported.clear();
  // 275 - 250 = 25, and y 302 is within the bar's 295 to 305. The release at the same point adds
  // no second event.
  input()->tap(2, Vec2(275, 302));
  EXPECT_EQ(reported, std::vector<int>{25}) << "a press elsewhere on the bar moves the ball";
}

TEST_F(Sliders, TheBarAndTheBallTakeTouches) {
  std::vector<int> reported;
  ui::Slider* s = makeSlider(&reported);
  struct Case {
    Vec2 point;
    bool taken;
  };
  // The bar covers y 295 to 305 and the ball, 16 points square, y 292 to 308 around x 300. So y
  // 307 is taken at x 300 but not at x 260, and x 360 is past both.
  for (const Case& c : {Case{Vec2(260, 304), true}, Case{Vec2(300, 307), true},
                        Case{Vec2(260, 307), false}, Case{Vec2(360, 300), false}}) {
    SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y);
    // This is set again in each round because a press taken on the bar moves the ball: the first
    // case pulls it to 10 percent, and the second needs it back at x 300.
    s->setPercent(50);  // the ball at (300, 300)
    input()->touchBegan(1, c.point);
    EXPECT_EQ(s->isHighlighted(), c.taken);
    // Ending the touch lets the next round begin with the same id and without a highlight left
    // over.
    input()->touchCancelled(1, c.point);
  }
}

TEST_F(Sliders, TheProgressPartIsCutFromTheLeftOfItsPictureAtThePercent) {
  std::vector<int> reported;
  ui::Slider* s = makeSlider(&reported);
  // The percents go up and then down, so each cut has to be made from the whole picture and not
  // from the previous cut.
  for (int percent : {25, 100, 0}) {
    SCOPED_TRACE(percent);
    s->setPercent(percent);
    EXPECT_EQ(s->getProgressBarRenderer()->getTextureRect(),
              Rect(50, 5, static_cast<float>(percent), 10));
    EXPECT_EQ(s->getProgressBarRenderer()->getPosition(), Vec2(0, 5)) << "from the bar's left end";
  }
  s->setPercent(25);
  tick(0);
  // Without this flag the test would pass when no command for the progress part was found at all.
  bool drawn = false;
  for (const RenderCommand& c : director()->getRenderer()->getCommands())
    if (c.node == s->getProgressBarRenderer()) {
      EXPECT_EQ(c.rect, Rect(50, 5, 25, 10));
      drawn = true;
    }
  EXPECT_TRUE(drawn);
}

TEST_F(Sliders, PercentsOutsideTheRangeAreClampedAndEmptyPicturesLeaveEmptyRenderers) {
  ui::Slider* s = ui::Slider::create();
  s->loadBarTexture("bar", kFrame);
  s->setPercent(150);
  EXPECT_EQ(s->getPercent(), 100);
  s->setPercent(-4);
  EXPECT_EQ(s->getPercent(), 0);
  s->loadBarTexture("");
  s->loadProgressBarTexture("");
  s->loadSlidBallTextures("", "", "");
  EXPECT_EQ(s->getBarRenderer()->getTexture(), nullptr);
  EXPECT_EQ(s->getProgressBarRenderer()->getTexture(), nullptr);
  EXPECT_EQ(s->getSlidBallNormalRenderer()->getTexture(), nullptr);
  scene()->addChild(s);
  tick(0);
  EXPECT_TRUE(drawnNodes().empty());
}

}  // namespace
