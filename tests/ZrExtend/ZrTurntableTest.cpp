// The turntable driven by a finger round its centre: the turn's limits,
// the page a release snaps to and how long the snap takes, the click that a
// short turn lets through to a dial button, the children hidden off screen,
// and the touches it leaves to others.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "ZrExtend/ZrButtonEx.h"
#include "ZrExtend/ZrTurntable.h"
#include "platform/engine/nodes/Layer.h"
#include "support/TabPictures.h"

namespace {

using engine::Vec2;
using tabs::id;

// The dial sits in the lower-right corner of the 960 x 640 view: centre
// (960, 0), radius 300. Its page-0 button lies at 135 degrees (world
// (810, 150)), its page-1 button at 45 degrees, off screen until page 1.
const Vec2 kCentre(960, 0);
// The distance of both buttons from the centre, about 212.1, so a finger on this circle passes
// over them.
const float kRadius = std::hypot(150.0f, 150.0f);

// Degrees run counter-clockwise from the positive x axis: at(135) is (960 - 150, 150), the page-0
// button.
Vec2 at(float degrees, float radius = kRadius) {
  const float radians = degrees * std::numbers::pi_v<float> / 180;
  return kCentre + Vec2(std::cos(radians), std::sin(radians)) * radius;
}

class Turntables : public tabs::PictureTest {
 protected:
  void SetUp() override {
    PictureTest::SetUp();
    run("Recorders('OnDial', 'OnOwn')");
    dial = ZrTurntable::create();
    dial->setContentSize(engine::Size(300, 300));
    dial->setPosition(kCentre);
    scene()->addChild(dial, 1);
    // Positions are in the base's own coordinates, which at rotation 0 map (x, y) to world (660 +
    // x, y). So (150, 150) lands at (810, 150), and (450, 150) at (1110, 150), beyond the right
    // edge of the view.
    page0 = dialButton(Vec2(150, 150));
    page1 = dialButton(Vec2(450, 150));
  }

  ZrButtonEx* dialButton(const Vec2& position) {
    ZrButtonEx* button = ZrButtonEx::create(id(tabs::kDialButton));
    // A button that swallows touches is left out of the dial's button list and handles its own, so
    // this is set before the button is added.
    button->setSwallowTouches(false);
    button->setLuaClickEvent("OnDial");
    button->setPosition(position);
    dial->addTurntableChild(button);
    return button;
  }

  // A finger from `from` degrees round to `to` in steps of at most 5
  // degrees, on the circle through the buttons.
  static void drag(float from, float to) {
    // The finger stays down at the end, so the caller has to finish with touchEnded or
    // touchCancelled. A turn of 35 degrees makes 7 moves; a turn of 0 makes none, and the division
    // by `steps` is never reached.
    input()->touchBegan(1, at(from));
    const int steps = static_cast<int>(std::ceil(std::fabs(to - from) / 5));
    for (int i = 1; i <= steps; ++i) input()->touchMoved(1, at(from + (to - from) * i / steps));
  }

  // Event 0 comes when the touch goes down and 2 is the click.
  std::vector<std::string> dialCalls(const std::vector<int>& events) {
    std::vector<std::string> out;
    for (int event : events)
      out.push_back("OnDial(" + handle(page0) + "," + std::to_string(event) + ")");
    return out;
  }

  // Rotation is positive clockwise in the engine, so a counter-clockwise turn reads negative and
  // page 1 rests at -90.
  float base() const { return dial->getBaseNode()->getRotation(); }

  ZrTurntable* dial = nullptr;
  ZrButtonEx* page0 = nullptr;
  ZrButtonEx* page1 = nullptr;
};

TEST_F(Turntables, AReleaseChangesThePageFromTheThresholdOnAndAShorterTurnClicksTheButton) {
  // With the default threshold of 0, even a turn of 0 degrees reaches it, so a tap changes the
  // page. Below a threshold of 30, the button has turned along with the finger and is clicked. In
  // the clockwise case the dial stays still while the finger goes on about 74 points from the
  // button, and the button reports 3 in place of 2.
  const struct {
    const char* what;
    int threshold;
    float turn;  // counter-clockwise, in degrees
    bool cancel;
    float turned;  // the base's rotation at the release
    int page;
    std::vector<int> events;  // what the button under the finger reported
  } cases[] = {
      {"defaults: a tap changes the page and clicks nothing", 0, 0, false, 0, 1, {0}},
      {"threshold 30, 20 degrees: back to page 0 with a click", 30, 20, false, -20, 0, {0, 2}},
      {"threshold 30, 35 degrees: page 1 without a click", 30, 35, false, -35, 1, {0}},
      {"page 0 turns no further clockwise", 30, -20, false, 0, 0, {0, 3}},
      {"page 0 stops at -90", 0, 120, false, -90, 1, {0}},
      {"a cancel is taken as a release", 30, 35, true, -35, 1, {0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    clearCalls();
    dial->setAccuracy(c.threshold);
    drag(135, 135 + c.turn);
    EXPECT_NEAR(base(), c.turned, 0.01f);
    EXPECT_NEAR(page0->getRotation(), -c.turned, 0.01f) << "kept upright";
    if (c.cancel)
      input()->touchCancelled(1, at(135 + c.turn));
    else
      input()->touchEnded(1, at(135 + c.turn));
    // The page changes at the release itself, before the snap has run.
    EXPECT_EQ(dial->getCurPage(), c.page);
    EXPECT_EQ(calls(), dialCalls(c.events));
    // The longest snap, from rotation 0, takes 90 / 180 = 0.5 s, so one second covers each case.
    tick(1);  // the snap ends
    if (c.turned != 0) {
      EXPECT_FLOAT_EQ(base(), -90.0f * c.page);
      EXPECT_FLOAT_EQ(page0->getRotation(), 90.0f * c.page);
    }
    // Without this reset the next case would start on the page the last one reached.
    dial->setEnabled(false);  // back to page 0 at rotation 0
    dial->setEnabled(true);
  }
}

TEST_F(Turntables, OnPageOneTheDialTurnsOnlyBack) {
  drag(135, 180);
  input()->touchEnded(1, at(180));
  tick(1);
  ASSERT_EQ(dial->getCurPage(), 1);
  drag(135, 160);
  EXPECT_EQ(base(), -90.0f) << "no further counter-clockwise";
  // Goes back from 160 to 120 degrees. The turn counts from where the finger went down, at 135, so
  // it is 15 degrees back: -90 + 15 = -75. Counted from the furthest point it would be 40.
  for (int i = 1; i <= 8; ++i) input()->touchMoved(1, at(160 - 5.0f * i));
  EXPECT_NEAR(base(), -75, 0.01f) << "back by 15 degrees from where the finger began";
  // 135 degrees back from -90 would be +45; the dial stops at 0.
  input()->touchMoved(1, at(0));
  EXPECT_NEAR(base(), 0, 0.01f) << "and no further than page 0";
  input()->touchEnded(1, at(0));
  EXPECT_EQ(dial->getCurPage(), 0);
}

TEST_F(Turntables, TheSnapTakesTheRestOfAQuarterTurnOverAHalfTurnPerSecondEasedForTheBase) {
  drag(135, 165);
  EXPECT_TRUE(page1->isVisible()) << "a move of more than 10 points shows every child";
  input()->touchEnded(1, at(165));
  // (90 - 30) / 180 = 0.333 s: halfway the eased base has done 29 % of its
  // 60 degrees, the buttons half of theirs.
  tick(1.0f / 6);
  // The base follows a sine curve, 1 - cos(t * 90 degrees). At t = 0.5 that is 0.293, so it stands
  // near -30 - 17.6 = -47.6. The button runs evenly from 30 to 90 and stands at 60, so the two do
  // not cancel out until the snap ends.
  EXPECT_NEAR(base(), -30 - 60 * (1 - std::cos(std::numbers::pi_v<float> / 4)), 0.1f);
  EXPECT_NEAR(page0->getRotation(), 60, 0.1f);
  tick(0.16f);
  EXPECT_GT(base(), -90.0f) << "not there at 0.327 s";
  EXPECT_TRUE(page0->isVisible());
  // The ticks now add up to 0.337 s, just past the 0.333 s of the snap. Only then are the children
  // that ended off screen hidden again.
  tick(0.01f);
  EXPECT_FLOAT_EQ(base(), -90.0f);
  EXPECT_FLOAT_EQ(page0->getRotation(), 90.0f);
  EXPECT_FLOAT_EQ(page1->getRotation(), 90.0f);
  EXPECT_FALSE(page0->isVisible()) << "turned off screen";
  EXPECT_TRUE(page1->isVisible());
}

TEST_F(Turntables, TheSnapTimeCountsFromAQuarterTurnWhateverThePageAngle) {
  dial->setTurnRotation(60);
  drag(135, 165);
  input()->touchEnded(1, at(165));
  // A time counted from the page angle would be 0.167 s and already over here. The second tick
  // reaches 0.34 s, past the real 0.333 s.
  tick(0.17f);
  EXPECT_GT(base(), -60.0f) << "(90 - 30) / 180 s, not (60 - 30) / 180 s";
  tick(0.17f);
  EXPECT_FLOAT_EQ(base(), -60.0f);
  EXPECT_FLOAT_EQ(page0->getRotation(), 60.0f);
}

TEST_F(Turntables, TouchesBeyondTheRadiusOrOnADisabledDialReachTheNodesBelow) {
  engine::ui::Widget* below = engine::ui::Widget::create();
  below->setContentSize(engine::Size(400, 400));
  below->setPosition(800, 250);  // (600, 50) to (1000, 450)
  below->setTouchEnabled(true);
  int reached = 0;
  // Only the start of a touch is counted, so one tap adds at most one.
  below->addTouchEventListener([&reached](engine::Ref*, engine::ui::Widget::TouchEventType type) {
    if (type == engine::ui::Widget::TouchEventType::BEGAN) ++reached;
  });
  // It lies below the dial, which was added at order 1, so the dial gets the first chance at a
  // touch.
  scene()->addChild(below, 0);
  const struct {
    const char* what;
    // All the points lie on the widget below, so a touch the dial refuses has somewhere to arrive.
    // (960, 300) is exactly 300 from the centre without rounding from cos and sin, and a distance
    // equal to the radius counts as outside.
    Vec2 point;
    bool enabled;
    bool dialTakes;
  } cases[] = {
      {"inside the radius", at(120, 200), true, true},
      {"at the radius", Vec2(960, 300), true, false},
      {"beyond it", at(120, 330), true, false},
      {"a disabled dial", at(120, 200), false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dial->setEnabled(c.enabled);
    reached = 0;
    input()->tap(1, c.point);
    EXPECT_EQ(reached, c.dialTakes ? 0 : 1);
  }
}

TEST_F(Turntables, ASwallowingButtonTurnsWithTheBaseButTakesItsOwnTouches) {
  ZrButtonEx* own = ZrButtonEx::create(id(tabs::kDialButton));
  own->setLuaClickEvent("OnOwn");
  own->setPosition(200, 60);  // world (860, 60)
  dial->addTurntableChild(own);
  EXPECT_EQ(own->getParent(), dial->getBaseNode());
  // The button hangs on the base like the others but is missing from the list of buttons that the
  // dial drives and keeps upright.
  EXPECT_EQ(dial->getBtnList(), (std::vector<engine::ui::Widget*>{page0, page1}));
  input()->tap(1, Vec2(860, 60));
  EXPECT_EQ(calls(), (std::vector<std::string>{"OnOwn(" + handle(own) + ",0)",
                                               "OnOwn(" + handle(own) + ",2)"}));
  EXPECT_EQ(base(), 0.0f) << "the dial never saw the touch";
  drag(135, 155);
  EXPECT_NEAR(base(), -20, 0.01f);
  // This is the rotation relative to the base, so on screen the button tilts along with it.
  EXPECT_EQ(own->getRotation(), 0.0f) << "not counter-rotated";
  input()->touchEnded(1, at(155));
}

TEST_F(Turntables, DisablingPutsEveryButtonUprightOnPageZeroAndHandsItItsOwnTouches) {
  drag(135, 180);
  input()->touchEnded(1, at(180));
  tick(1);
  ASSERT_EQ(dial->getCurPage(), 1);
  dial->setEnabled(false);
  EXPECT_EQ(dial->getCurPage(), 0);
  EXPECT_EQ(base(), 0.0f);
  for (ZrButtonEx* button : {page0, page1}) {
    EXPECT_EQ(button->getRotation(), 0.0f);
    // While the dial is enabled it drives these buttons and their own touch is off; disabling
    // hands it back, and enabling takes it away again.
    EXPECT_TRUE(button->isTouchEnabled());
  }
  EXPECT_TRUE(page0->isVisible());
  EXPECT_FALSE(page1->isVisible()) << "off screen again";
  clearCalls();
  input()->tap(1, at(135));
  // The tap gives a click here, while on an enabled dial with the default threshold it would
  // change the page and report only 0.
  EXPECT_EQ(calls(), dialCalls({0, 2})) << "the button's own touch";
  dial->setEnabled(true);
  EXPECT_FALSE(page0->isTouchEnabled());
}

TEST_F(Turntables, AButtonAScriptTookOffTheDialIsLetGoAndNeverTouched) {
  page1->removeFromParent();
  // Lets the autorelease pool go before the next touch, so the drag meets a dial whose button was
  // removed in an earlier frame.
  tick(0);
  drag(135, 165);
  input()->touchEnded(1, at(165));
  EXPECT_EQ(dial->getBtnList(), std::vector<engine::ui::Widget*>{page0});
  EXPECT_EQ(calls(), dialCalls({0}));
}

TEST_F(Turntables, AButtonWhoseFunctionTakesTheDialAwayLeavesItAliveToTheEndOfItsHandling) {
  // The function registered with Lua captures nothing, so it reaches the dial through a static.
  // The static is assigned separately because an initialiser would run only once, even if the test
  // is repeated in one process.
  static ZrTurntable* removed;
  removed = dial;
  lua->RegFunc("RemoveDial", [](lua_State*) {
    removed->removeFromParent();
    return 0;
  });
  // Replaces the recorder of that name. It records only the event and then removes the dial while
  // the dial is still passing on that same touch.
  run("function OnDial(button, event) Record('OnDial', event) RemoveDial() end");
  engine::LuaObjcet::insert(dial);  // as the binding hands it out
  // A reference left in the pool would keep the dial alive through the drag, and the test would
  // show nothing about the dial's own hold on itself.
  tick(0);                          // the autorelease pool lets go of the dial
  // The first touch already removes the dial, and the moves that follow find it gone. From here on
  // `dial` serves only as an address to look up.
  drag(135, 165);
  EXPECT_TRUE(engine::LuaObjcet::isNull(dial)) << "gone once its handling ended";
  input()->touchEnded(1, at(165));
  // Neither the later moves nor the end of the touch may reach the button, so the event from the
  // start stays the only one.
  EXPECT_EQ(calls(), std::vector<std::string>{"OnDial(0)"});
}

}  // namespace
