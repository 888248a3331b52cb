// The image button, pressed and dragged by touches through the engine's
// touch input and timed by tick(dt): its pictures from a real package, its
// cool-down sweep, its Lua touch calls over real Lua, and drops on linked
// buttons.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ZrExtend/ZrButton.h"
#include "ZrExtend/ZrButtonEx.h"
#include "ZrExtend/ZrProgressTimer.h"
#include "ZrExtend/ZrSprite.h"
#include "ZrExtend/ZrSpriteFrame.h"
#include "platform/engine/ui/Scale9Sprite.h"
#include "support/ZrButtonFixture.h"

using engine::Size;
using engine::Vec2;

namespace {

using buttons::element;

const std::string kImage = std::to_string(buttons::kImage);

class ImageButtons : public buttons::ButtonTest {
 protected:
  void SetUp() override {
    ButtonTest::SetUp();
    run("Recorders('Clicked', 'Touched')");
  }
  // 10 x 10 around `at`, telling "Touched".
  ZrButtonEx* shown(const Vec2& at, const std::string& picture = kImage) {
    ZrButtonEx* button = ZrButtonEx::create(picture);
    scene()->addChild(button);
    button->setPosition(at);
    button->setLuaClickEvent("Touched");
    return button;
  }
  ZrButton* linked(ZrButtonEx* button, const Vec2& at) {
    ZrButton* link = ZrButton::create(ZrButton::kDefaultNormal, "", "");
    scene()->addChild(link);
    link->setPosition(at);
    link->SetLuaClickEvent("Clicked");
    button->addLinkBtn(link);
    return link;
  }
  std::string touched(const engine::Ref* button, int type) {
    return "Touched(" + handle(button) + "," + std::to_string(type) + ")";
  }
  static engine::SpriteFrame* picture(const std::string& name) {
    return element(name)->getSpriteFrame();
  }
  static engine::SpriteFrame* frameOf(engine::Node* image) {
    auto* sprite = dynamic_cast<ZrSprite*>(image);
    return sprite ? sprite->getSpriteFrame() : nullptr;
  }
  // Drags from the button at (100, 100) to `to` and lifts the finger there.
  static void dragTo(const Vec2& to) {
    input()->touchBegan(1, {100, 100});
    input()->touchMoved(1, to);
    input()->touchEnded(1, to);
  }
};

struct Look {
  bool masked;
  bool enabled;
  float percent;  // read only while masked
};

TEST_F(ImageButtons, TheCoolDownSweepsFromTheRemainingShareToZeroWithTheButtonDisabled) {
  struct Case {
    const char* what;
    std::function<void(ZrButtonEx*)> start;
    std::vector<float> after;  // seconds from the start, each read in turn
    std::vector<Look> looks;
  };
  const Case cases[] = {
      {"(10, 4): from 40 % over 4 s",
       [](ZrButtonEx* b) { b->setCDTime(10, 4); },
       {0, 2, 4.05f},
       {{true, false, 40}, {true, false, 20}, {false, true, 0}}},
      {"(10, 0): no sweep; then runCDTime(0): the full 10 s",
       [](ZrButtonEx* b) {
         b->setCDTime(10, 0);
         EXPECT_FALSE(b->getCDTimeMask()->isVisible());
         EXPECT_TRUE(b->isEnabled());
         b->runCDTime(0);
       },
       {0, 5, 10.05f},
       {{true, false, 100}, {true, false, 50}, {false, true, 0}}},
      {"(10, 15): from 150 %, shown as at most 100",
       [](ZrButtonEx* b) { b->setCDTime(10, 15); },
       {2.5f, 7.5f, 15.05f},
       {{true, false, 100}, {true, false, 75}, {false, true, 0}}},
      {"runCDTime during a sweep changes nothing",
       [](ZrButtonEx* b) {
         b->setCDTime(10, 4);
         tick(0);
         tick(2);
         b->runCDTime(0);
         b->runCDTime(8);
       },
       {0, 2.05f},
       {{true, false, 20}, {false, true, 0}}},
      {"runCDTime before any setCDTime changes nothing",
       [](ZrButtonEx* b) { b->runCDTime(5); },
       {0, 1},
       {{false, true, 0}, {false, true, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ZrButtonEx* button = shown({100, 100});
    button->setCDTimeMask(buttons::kMask);
    ASSERT_NE(button->getCDTimeMask(), nullptr);
    EXPECT_EQ(button->getCDTimeMask()->getPosition(), Vec2(5, 5));
    c.start(button);
    float now = 0;
    std::vector<Look> looks;
    for (float at : c.after) {
      tick(at - now);
      now = at;
      ZrProgressTimer* mask = button->getCDTimeMask();
      looks.push_back(
          {mask->isVisible(), button->isEnabled(), mask->isVisible() ? mask->getPercentage() : 0});
    }
    ASSERT_EQ(looks.size(), c.looks.size());
    for (size_t i = 0; i < looks.size(); ++i) {
      EXPECT_EQ(looks[i].masked, c.looks[i].masked) << i;
      EXPECT_EQ(looks[i].enabled, c.looks[i].enabled) << i;
      EXPECT_NEAR(looks[i].percent, c.looks[i].percent, 0.5f) << i;
    }
    EXPECT_EQ(button->getCDTimeMask()->getType(), engine::ProgressTimer::Type::RADIAL);
    button->removeFromParent();
  }
}

TEST_F(ImageButtons, ADropNearALinkedButtonPopsItAndRunsItsClick) {
  struct Case {
    const char* what;
    Vec2 to;                         // where the finger lifts; the button's corner is at (95, 95)
    std::vector<std::string> calls;  // the link's handle written as "L"
    bool pops;
  };
  const Case cases[] = {
      {"150 points from the link", {445, 195}, {"T0", "T3", "Clicked(L)"}, true},
      {"400 points from the link", {195, 195}, {"T0", "T3"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clearCalls();
    ZrButtonEx* button = shown({100, 100});
    ZrButton* link = linked(button, {500, 100});
    dragTo(c.to);
    std::vector<std::string> want;
    for (const std::string& call : c.calls)
      want.push_back(call == "T0"   ? touched(button, 0)
                     : call == "T3" ? touched(button, 3)
                                    : "Clicked(" + handle(link) + ")");
    EXPECT_EQ(calls(), want);
    EXPECT_EQ(sounds->played().size(), c.pops ? 1u : 0u) << "the link's click sound only";
    engine::Node* picture = link->getRendererNormal();
    EXPECT_EQ(picture->getNumberOfRunningActions(), c.pops ? 1u : 0u);
    tick(0);
    tick(0.15f);
    EXPECT_NEAR(picture->getScale(), c.pops ? 1.2f : 1.0f, 0.01f);
    tick(0.1f);
    tick(0.01f);
    EXPECT_NEAR(picture->getScale(), 1.0f, 0.01f);
    button->removeFromParent();
    link->removeFromParent();
  }
}

TEST_F(ImageButtons, ALinkedButtonThatLeftTheSceneIsPassedOver) {
  ZrButtonEx* button = shown({100, 100});
  ZrButton* gone = linked(button, {500, 100});
  ZrButton* far = linked(button, {550, 100});
  tick(0);  // the scene and the image button are the links' only owners
  gone->removeFromParent();
  dragTo({445, 195});
  EXPECT_EQ(calls(), (std::vector<std::string>{touched(button, 0), touched(button, 3),
                                               "Clicked(" + handle(far) + ")"}));
  far->removeFromParent();
  tick(0);
  dragTo({445, 195});
  EXPECT_EQ(calls().size(), 5u) << "no link left in the scene: the Lua calls only";
}

TEST_F(ImageButtons, AMovableButtonFollowsTheFingerAndReportsBeganAndEndedOnly) {
  ZrButtonEx* button = shown({100, 100});
  button->setTouchMove(true);
  input()->touchBegan(1, {100, 100});
  EXPECT_EQ(button->getLocalZOrder(), ZrButtonEx::kDragZOrder);
  for (int step = 1; step <= 4; ++step)
    input()->touchMoved(1, Vec2(100 + 3 * step, 100 + 2 * step));
  EXPECT_EQ(button->getPosition(), Vec2(112, 108));
  input()->touchEnded(1, {112, 108});
  EXPECT_EQ(button->getLocalZOrder(), 0);
  EXPECT_EQ(button->getPosition(), Vec2(112, 108)) << "it stays where it was dropped";
  EXPECT_EQ(calls(), (std::vector<std::string>{touched(button, 0), touched(button, 2)}));
}

TEST_F(ImageButtons, PicturesAndPressedLooksInOneAndTwoPictureModes) {
  ZrButtonEx* one = shown({100, 100});
  EXPECT_EQ(one->GetNodeType(), NT_ExBtn);
  ZrMenuItem* item = one->getMenuItem();
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->isOneImage());
  EXPECT_EQ(one->getContentSize(), Size(10, 10));
  EXPECT_EQ(item->getPosition(), Vec2(5, 5));
  auto* bright = static_cast<ZrSprite*>(item->getSelectedImage());
  EXPECT_EQ(frameOf(bright), picture(kImage));
  EXPECT_EQ(bright->getBlendFunc(), (engine::BlendFunc{engine::BlendFactor::ONE,
                                                       engine::BlendFactor::ONE_MINUS_SRC_COLOR}));
  EXPECT_TRUE(static_cast<ZrSprite*>(item->getDisabledImage())->getGray());
  input()->touchBegan(1, {100, 100});
  EXPECT_TRUE(item->getNormalImage()->isVisible()) << "the bright copy lies over the picture";
  EXPECT_TRUE(bright->isVisible());
  input()->touchEnded(1, {100, 100});
  EXPECT_FALSE(bright->isVisible());

  ZrButtonEx* two = shown({200, 100});
  two->setImage(kImage, false);
  item = two->getMenuItem();
  EXPECT_FALSE(item->isOneImage());
  EXPECT_EQ(frameOf(item->getSelectedImage()), picture(std::to_string(buttons::kImage + 2)));
  EXPECT_EQ(frameOf(item->getDisabledImage()), picture(std::to_string(buttons::kImage + 1)));
  input()->touchBegan(1, {200, 100});
  EXPECT_FALSE(item->getNormalImage()->isVisible());
  EXPECT_TRUE(item->getSelectedImage()->isVisible());
  input()->touchEnded(1, {200, 100});
  two->setEnabled(false);
  EXPECT_TRUE(item->getDisabledImage()->isVisible());
}

TEST_F(ImageButtons, TheItemFillsANewSizeAndKeepsScaleOneOverAnUnknownPicture) {
  ZrButtonEx* known = shown({100, 100});
  known->setSize(Size(20, 30));
  EXPECT_EQ(known->getContentSize(), Size(20, 30));
  EXPECT_EQ(known->getCustomSize(), Size(10, 10)) << "the layout size stays";
  EXPECT_FLOAT_EQ(known->getMenuItem()->getScaleX(), 2);
  EXPECT_FLOAT_EQ(known->getMenuItem()->getScaleY(), 3);

  ZrButtonEx* unknown = shown({200, 100}, buttons::kUnknown);
  ASSERT_NE(unknown->getMenuItem(), nullptr);
  unknown->setSize(Size(20, 30));
  EXPECT_FLOAT_EQ(unknown->getMenuItem()->getScaleX(), 1);
  EXPECT_FLOAT_EQ(unknown->getMenuItem()->getScaleY(), 1);
  unknown->setImage(buttons::kUnknown, true);
  EXPECT_FLOAT_EQ(unknown->getMenuItem()->getScaleX(), 1);
  tick(0);
}

}  // namespace
