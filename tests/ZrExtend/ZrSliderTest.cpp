// The slider over package pictures, driven by touches: one Lua call per
// percentage step the engine reports, the progress part drawn as a plain
// rectangle cut at the percentage, and empty pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ZrExtend/ZrScale9Sprite.h"
#include "ZrExtend/ZrSlider.h"
#include "ZrExtend/ZrSprite.h"
#include "platform/android/Log.h"
#include "support/ControlPictures.h"

using engine::Rect;
using engine::Size;
using engine::Vec2;

namespace {

// Drives a slider by touch and by setPercent and checks the Lua calls, the renderers and the draw
// commands that follow. The bar is 100 points wide and starts at x 250, so a touch at x stands for
// x - 250 percent. Tests that look at calls first install a recorder named Slide, and tests that
// look at drawing run a tick before they read the renderer's commands.
class ZrSliders : public controls::ControlTest {
 protected:
  // A 100-point bar from x 250 to 350 at y 300, calling Slide.
  ZrSlider* slider() {
    ZrSlider* s = ZrSlider::create();
    s->loadBarTexture(controls::kBar);
    s->loadProgressBarTexture(controls::kProgress);
    // The disabled ball gets an empty name, so its renderer exists without a picture.
    s->loadSlidBallTextures(controls::kBall, controls::kBallPressed, "");
    s->SetSliderChangeLuaEvent("Slide");
    s->setPosition(Vec2(300, 300));
    scene()->addChild(s);
    return s;
  }
  std::string slid(const ZrSlider* s, int percent) {
    // The closing 2 is the same whatever the percentage.
    return "Slide(" + handle(s) + "," + std::to_string(percent) + ",2)";
  }
};

TEST_F(ZrSliders, ItsRenderersArePackageSpritesArrangedAsTheEngineArrangesThem) {
  ZrSlider* s = slider();
  EXPECT_EQ(s->GetNodeType(), NT_Slider);
  EXPECT_EQ(s->getContentSize(), Size(100, 10)) << "the bar's size";
  for (engine::ui::Scale9Sprite* part : {s->getBarRenderer(), s->getProgressBarRenderer()}) {
    EXPECT_NE(dynamic_cast<ZrScale9Sprite*>(part), nullptr);
    EXPECT_FALSE(part->isScale9Enabled());
    EXPECT_EQ(part->getLocalZOrder(), -2);
    EXPECT_EQ(part->getParent(), s);
  }
  EXPECT_EQ(s->getProgressBarRenderer()->getAnchorPoint(), Vec2(0, 0.5f));
  EXPECT_EQ(s->getBarRenderer()->getSpriteFrame(), controls::frameOf(controls::kBar));
  // The three ball pictures hang under one node and visibility picks the one shown, so a colour or
  // opacity set on that node has to reach them all.
  engine::Node* ball = s->getSlidBallRenderer();
  EXPECT_EQ(ball->getLocalZOrder(), -1);
  ASSERT_EQ(ball->getChildrenCount(), 3u);
  for (engine::Sprite* b : {s->getSlidBallNormalRenderer(), s->getSlidBallPressedRenderer(),
                            s->getSlidBallDisabledRenderer()})
    EXPECT_NE(dynamic_cast<ZrSprite*>(b), nullptr);
  EXPECT_EQ(s->getSlidBallNormalRenderer()->getSpriteFrame(), controls::frameOf(controls::kBall));
  EXPECT_FALSE(s->getSlidBallPressedRenderer()->isVisible());
  EXPECT_FALSE(s->getSlidBallDisabledRenderer()->isVisible());
  ball->setColor(engine::Color3B(10, 20, 30));
  ball->setOpacity(128);
  // The picture is loaded again after the node was tinted, so the checks below fail if a load
  // leaves the new picture with its own plain colour and opacity.
  s->loadSlidBallTexturePressed(controls::kBallPressed);
  EXPECT_EQ(s->getSlidBallPressedRenderer()->getDisplayedColor(), engine::Color3B(10, 20, 30));
  EXPECT_EQ(s->getSlidBallPressedRenderer()->getDisplayedOpacity(), 128);
}

TEST_F(ZrSliders, ADragFrom40To43CallsLuaOncePerStepWithTwoLast) {
  run("Recorders('Slide')");
  ZrSlider* s = slider();
  s->setPercent(40);
  EXPECT_EQ(calls(), std::vector<std::string>{}) << "a percentage set from code";
  input()->touchBegan(1, Vec2(290, 300));  // on the ball, at 40 already
  EXPECT_TRUE(s->getSlidBallPressedRenderer()->isVisible());
  // Fractions are dropped: 290.5 is still 40, 291.0 and 291.6 are 41, 292.2 is 42, and 293.0 and
  // 293.9 are 43. Six moves therefore make three calls, and rounding would show up as an extra
  // call with 44.
  for (float x : {290.5f, 291.0f, 291.6f, 292.2f, 293.0f, 293.9f}) input()->touchMoved(1, {x, 300});
  // The release is at the x of the last move, so it adds no step.
  input()->touchEnded(1, Vec2(293.9f, 300));
  EXPECT_EQ(calls(), (std::vector<std::string>{slid(s, 41), slid(s, 42), slid(s, 43)}));

  clearCalls();
  s->SetSliderChangeLuaEvent("");
  // The bar spans y 295 to 305, so this tap lands on it, away from the ball, and moves the slider
  // to 25 with no function left to call.
  input()->tap(2, Vec2(275, 302));
  EXPECT_EQ(s->getPercent(), 25);
  EXPECT_EQ(calls(), std::vector<std::string>{}) << "no function";
}

TEST_F(ZrSliders, AProgressPictureWithAnOutlineIsDrawnAsARectangleCutAtThePercentage) {
  ZrSlider* s = slider();
  EXPECT_TRUE(controls::frameOf(controls::kProgress)->isClearPolygon());
  // Going from 25 up to 100 shows that a new cut starts from the whole picture and not from the
  // piece left by the last one.
  for (int percent : {25, 100, 0}) {
    SCOPED_TRACE(percent);
    s->setPercent(percent);
    tick(0);
    std::vector<engine::RenderCommand> drawn;
    for (const engine::RenderCommand& c : director()->getRenderer()->getCommands())
      if (c.node == s->getProgressBarRenderer()) drawn.push_back(c);
    if (percent == 0) {
      // At 0 either no command or one of zero width will do, and the first entry is read only when
      // there is one.
      EXPECT_TRUE(drawn.empty() || drawn[0].rect.size.width == 0);
      continue;
    }
    ASSERT_EQ(drawn.size(), 1u);
    // The cut shortens the source rectangle from the right. The picture starts at x 200 in its
    // page, so 25 percent draws (200, 0, 25, 10).
    EXPECT_EQ(drawn[0].rect, Rect(200, 0, static_cast<float>(percent), 10)) << "from its left";
    EXPECT_EQ(drawn[0].vertexCount, 4u) << "a rectangle, not the outline";
    EXPECT_EQ(drawn[0].indexCount, 6u);
  }
}

TEST_F(ZrSliders, PicturesThatArriveLaterGiveTheSizeAndTheCutAsIfTheyHadBeenThere) {
  run("Recorders('Slide')");
  ZrSlider* s = ZrSlider::create();
  s->loadBarTexture(controls::kLateBar);
  s->loadProgressBarTexture(controls::kLateProgress);
  s->SetSliderChangeLuaEvent("Slide");
  s->setPosition(Vec2(300, 300));
  // The percentage is set while the bar has no picture to take a size from, so it must be kept and
  // applied later: 50 percent of the 100-point picture gives the width of 50 checked below.
  s->setPercent(50);
  scene()->addChild(s);
  tick(0);
  EXPECT_TRUE(director()->getRenderer()->getCommands().empty()) << "nothing before the page";
  // Running the queues loads the page, and the tick after it draws with the new pictures.
  queues.runAll();
  tick(0);
  EXPECT_EQ(s->getContentSize(), Size(100, 10));
  std::vector<Rect> drawn;
  for (const engine::RenderCommand& c : director()->getRenderer()->getCommands())
    if (c.node == s->getProgressBarRenderer()) drawn.push_back(c.rect);
  EXPECT_EQ(drawn, std::vector<Rect>{Rect(100, 0, 50, 10)});
  // The tap shows that touches are measured against the width that arrived late: 275 is 25 points
  // along the bar.
  input()->tap(1, Vec2(275, 300));
  EXPECT_EQ(calls(), std::vector<std::string>{slid(s, 25)});
}

// The helper has already loaded real pictures, so a null texture here means that an empty name
// removes the old one. The log is captured from before the first load.
TEST_F(ZrSliders, EmptyPictureNamesLeaveEmptyRenderersAndNoError) {
  android::LogCapture log;
  ZrSlider* s = slider();
  s->loadBarTexture("");
  s->loadProgressBarTexture("");
  s->loadSlidBallTextures("", "", "");
  EXPECT_EQ(s->getBarRenderer()->getTexture(), nullptr);
  EXPECT_EQ(s->getProgressBarRenderer()->getTexture(), nullptr);
  EXPECT_EQ(s->getSlidBallNormalRenderer()->getTexture(), nullptr);
  EXPECT_EQ(s->getSlidBallPressedRenderer()->getTexture(), nullptr);
  tick(0);
  EXPECT_TRUE(director()->getRenderer()->getCommands().empty()) << "nothing is drawn";
  EXPECT_TRUE(log.lines().empty());
}

}  // namespace
