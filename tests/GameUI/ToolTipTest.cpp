// The centred notice through the engine's frames: its text, frame and
// place, its two ways of ending (its delay action and the countdown) and
// its node across scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "GameUI/LayoutRecords.h"
#include "GameUI/ToolTip.h"
#include "ZrExtend/CCLuaScale9Sprite.h"
#include "ZrExtend/MultiText.h"
#include "platform/engine/Engine.h"
#include "support/BoxPictures.h"
#include "support/TestDirector.h"

namespace {

// Drives the one shared notice through its life: pushed onto the running scene, then ended by
// time, by hand or by a change of scene. Time reaches it by two separate routes. Ticking the
// director runs the delay action, which only hides the notice, while calling UpdateWait runs the
// countdown, which also detaches its node. Because the notice outlives each test, it is hidden
// before and after every one.
class ToolTipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    startTestDirector();
    tip()->hide();
  }
  void TearDown() override {
    // Detaches the node while its scene still exists; the reset comes after.
    tip()->hide();
    engine::Director::getInstance()->reset();
  }

  static ToolTip* tip() { return ToolTip::getInstance(); }
  static engine::Scene* scene() { return engine::Director::getInstance()->getRunningScene(); }
  static void tick(float dt) { engine::Director::getInstance()->tick(dt); }
  // Frames of dt until `seconds` have passed.
  static void run(float seconds, float dt = 0.1f) {
    // Adding 0.1 over and over drifts a little, so the test is made half a step early: 0.9 s gives
    // nine frames and 0.2 s gives two, never one more through rounding.
    for (float t = 0; t + dt / 2 < seconds; t += dt) tick(dt);
  }
  static engine::Size frameSize() { return tip()->getBackFrame()->getContentSize(); }
  static engine::Size textSize() { return tip()->getLabel()->getContentSize(); }

  boxpictures::BoxPictures pictures;
};

TEST_F(ToolTipTest, ShowsOnTheSceneCentredWithItsFrameAroundTheText) {
  tip()->push("first", 2);
  tip()->push("second <c=255,0,0>red</c>", 1);
  // A frame in which no time passes, so the full second is still ahead.
  tick(0);
  EXPECT_TRUE(tip()->isShown());
  EXPECT_EQ(tip()->getText(), "second <c=255,0,0>red</c>") << "only the second is seen";
  EXPECT_FLOAT_EQ(tip()->getWaitTime(), 1.0f) << "with the second call's time";
  engine::Node* node = tip()->getNode();
  EXPECT_EQ(node->getParent(), scene());
  EXPECT_EQ(node->getLocalZOrder(), 10004);
  EXPECT_EQ(node->getPosition(), engine::Vec2(480, 320));
  // With an empty text the size checks below would pass on the margins alone.
  ASSERT_GT(textSize().width, 0);
  // The frame's size is cut to whole units: a text 87.6 wide gives 187, not 187.6.
  EXPECT_FLOAT_EQ(frameSize().width, static_cast<float>(static_cast<int>(textSize().width + 100)));
  EXPECT_FLOAT_EQ(frameSize().height, static_cast<float>(static_cast<int>(textSize().height + 40)));
  run(0.9f);
  EXPECT_TRUE(tip()->isShown());
  run(0.2f);
  EXPECT_FALSE(tip()->isShown()) << "its one second is over";
}

TEST_F(ToolTipTest, ANewPushReplacesTheTextAndRestartsTheTime) {
  tip()->push("a", 2);
  run(1.5f);
  tip()->push("b", 2);
  EXPECT_EQ(tip()->getText(), "b");
  // If the first push's two seconds were still running, the notice would vanish 0.5 s into this
  // wait.
  run(1.8f);
  EXPECT_TRUE(tip()->isShown()) << "3.3 s after the first push, 1.8 s after the second";
  run(0.3f);
  EXPECT_FALSE(tip()->isShown());
}

// In a scene that never counts it down, the action hides the notice and it
// stays there until the next show, which attaches nothing again.
TEST_F(ToolTipTest, TheDelayHidesItInPlace) {
  // A time of 0 is a case of its own: the single 0.1 s frame must already hide the notice.
  for (int seconds : {2, 0}) {
    tip()->push("in place", seconds);
    run(static_cast<float>(seconds) + 0.1f);
    EXPECT_FALSE(tip()->isShown()) << seconds;
    EXPECT_EQ(tip()->getNode()->getParent(), scene()) << seconds;
  }
  tip()->push("again", 2);
  EXPECT_TRUE(tip()->isShown());
  const auto& children = scene()->getChildren();
  // The node was still in the scene when pushed again, so a second attach would show up as a count
  // of 2.
  EXPECT_EQ(std::count(children.begin(), children.end(), tip()->getNode()), 1) << "once";
}

TEST_F(ToolTipTest, TheCountdownTakesItAway) {
  tip()->push("counted", 2);
  // No frame is ticked in this test, so the delay action cannot be what ends the notice. The time
  // goes from 2 to 1, to 0, then below 0, and only the last step removes it.
  tip()->UpdateWait(1.0f);
  EXPECT_TRUE(tip()->isShown());
  tip()->UpdateWait(1.0f);
  EXPECT_TRUE(tip()->isShown()) << "exactly 0 left is not below 0";
  tip()->UpdateWait(0.01f);
  EXPECT_FALSE(tip()->isShown());
  EXPECT_EQ(tip()->getNode()->getParent(), nullptr);

  tip()->push("zero", 0);
  tip()->UpdateWait(1.0f / 30);
  EXPECT_EQ(tip()->getNode()->getParent(), nullptr) << "time 0: the first countdown detaches it";
  // The first countdown left 0 - 1/30. Another 5 s would make it about -5.03 if hidden notices
  // were counted too.
  tip()->UpdateWait(5);
  EXPECT_FLOAT_EQ(tip()->getWaitTime(), -1.0f / 30) << "a hidden notice is not counted";
}

TEST_F(ToolTipTest, HideAndCloseDetachAndHide) {
  // Both ways out are run through a member pointer and must leave the same state.
  for (void (ToolTip::*end)() : {&ToolTip::hide, &ToolTip::Close}) {
    tip()->push("shown", 2);
    (tip()->*end)();
    EXPECT_FALSE(tip()->isShown());
    EXPECT_EQ(tip()->getNode()->getParent(), nullptr);
  }
}

TEST_F(ToolTipTest, UpdateCenterFollowsTheWindowWhileShown) {
  tip()->push("centred", 2);
  engine::Director::getInstance()->getOpenGLView()->setFrameSize(1280, 720);
  tip()->UpdateCenter();
  EXPECT_EQ(tip()->getNode()->getPosition(), engine::Vec2(640, 360));
  tip()->hide();
  // A notice that still followed the window would move to 400, 300.
  engine::Director::getInstance()->getOpenGLView()->setFrameSize(800, 600);
  tip()->UpdateCenter();
  EXPECT_EQ(tip()->getNode()->getPosition(), engine::Vec2(640, 360)) << "hidden: not moved";
}

TEST_F(ToolTipTest, ANewSceneGetsTheNodeAtTheNextShow) {
  tip()->push("old scene", 2);
  engine::Scene* next = engine::Scene::create();
  engine::Director::getInstance()->replaceScene(next);
  // The director switches scenes at the next frame, so the new scene is not running until this
  // tick. The notice keeps its node alive when the old scene lets go of it.
  tick(0);
  ASSERT_EQ(scene(), next);
  EXPECT_EQ(tip()->getNode()->getParent(), nullptr) << "the old scene is gone";
  tip()->push("new scene", 2);
  EXPECT_EQ(tip()->getNode()->getParent(), next);
}

TEST_F(ToolTipTest, ARecordOfThreePartsSetsTheMargins) {
  struct Case {
    const char* record;
    float wider;
    float taller;
  };
  // The numbers are margins for one side, so 10 and 5 make the frame 20 wider and 10 taller. A
  // record with fewer than three parts leaves 50 and 20 in force, hence 100 and 40.
  for (const Case& c : {Case{"200100010001064,10,5", 20, 10}, Case{"200100010001064,10", 100, 40},
                        Case{"", 100, 40}}) {
    sToolTipPicData record{true, c.record};
    tip()->SetPicData(&record);
    tip()->push("margins", 2);
    EXPECT_FLOAT_EQ(frameSize().width,
                    static_cast<float>(static_cast<int>(textSize().width + c.wider)))
        << c.record;
    EXPECT_FLOAT_EQ(frameSize().height,
                    static_cast<float>(static_cast<int>(textSize().height + c.taller)))
        << c.record;
    // The margins stay with the shared notice, so they are set back after each case. The checks
    // above do not stop the test when they fail, so this is still reached.
    sToolTipPicData defaults{true, "200100010001064,50,20"};
    tip()->SetPicData(&defaults);
  }
}

}  // namespace
