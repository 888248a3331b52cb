// The joysticks from touches injected at screen points through the
// engine's touch input, with their pictures from a real package (so their
// sizes set the fixed pad's hit area and the second variant's reach and
// hit areas), the settings from the client's settings file, and a drag
// that ends as move messages on the wire.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Base/ClientCfg.h"
#include "Role/GameSettings.h"
#include "Role/JoyBase.h"
#include "ZrExtend/CLuaNode.h"
#include "ZrExtend/CZPKDataElement.h"
#include "platform/engine/director/Scheduler.h"
#include "platform/engine/events/TouchInput.h"
#include "support/PackageSite.h"
#include "support/PlayerTest.h"

namespace {

using testserver::Bytes;

// The frame takes 8 by 8 pixels of the page at x, but its source size is what the joystick sees as
// the picture's size. Big controls can thus be tested with a tiny page. The offsets are zero so
// that the picture stays centred on its node.
packbuilder::Frame sized(int64_t name, int16_t x, int16_t size) {
  packbuilder::Frame f = testpkg::frame(name, x, 0, 8, 8);
  f.offsetX = 0;
  f.offsetY = 0;
  f.sourceWidth = size;
  f.sourceHeight = size;
  return f;
}

// Touches go in through the engine's touch input and come out as the player's wished direction and
// run flag. The pictures must be loaded before a joystick is created, because their sizes decide
// its hit areas and its reach.
class JoystickNetTest : public testplayer::PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    site = std::make_unique<testzpk::PackageSite>(queues);
    packbuilder::Page page = testpkg::page(0, 128, 8);
    // Classic: a 200-point base, a 60-point knob, 50-point marks. Second
    // variant: a 150-point run base under a 50-point knob, a 120-point
    // walk base under a 40-point knob, a 20-point arrow.
    const std::pair<int64_t, int16_t> pictures[] = {
        {200200030005012, 200}, {200200030005013, 60},  {200200030005015, 50},
        {200200030005014, 50},  {200200170008095, 150}, {200200170008096, 50},
        {200200170008090, 120}, {200200170008091, 40},  {200200180007005, 20}};
    // Nine frames of 8 pixels use 72 of the page's 128, so a few more pictures would still fit.
    int16_t x = 0;
    for (auto [name, size] : pictures) {
      page.frames.push_back(sized(name, x, size));
      x = static_cast<int16_t>(x + 8);
    }
    site->add(testzpk::package(20, 2002, {page}), testzpk::At::Local);
    site->open();
    for (auto [name, size] : pictures) {
      // Every picture is looked up and its sprite frame asked for here, and runAll() below then
      // carries out the queued loading. Without that step the sizes might not be known yet when a
      // test creates its joystick.
      CZPKDataElement* e =
          ZrAnimationCache::getInstance()->searchZPKDataElement(std::to_string(name), true);
      ASSERT_NE(e, nullptr);
      e->getSpriteFrame();
    }
    queues.runAll();
    // The settings object is shared by the tests, so known values are written before each test and
    // again after it.
    settings()->SetJoystickRangeX(33);
    settings()->SetJoystickRangeY(40);
    settings()->SetJoystickMode(2);
  }
  void TearDown() override {
    // First of all, while the player still exists: a joystick that leaves the scene writes to the
    // player. The pointer is null when a test made no joystick or took it out itself.
    if (joy) joy->removeFromParent();
    settings()->SetJoystickRangeX(33);
    settings()->SetJoystickRangeY(40);
    settings()->SetJoystickMode(2);
    director()->reset();
    site.reset();
    PlayerTest::TearDown();
  }

  static GameSettings* settings() { return GameSettings::getInstance(); }
  static engine::TouchInput* input() { return director()->getTouchInput(); }

  template <class J>
  J* place(J* made) {
    joy = made;
    scene()->addChild(joy, 5);
    return made;
  }
  Joystick* classic() { return place(Joystick::create()); }
  JoyStick_Qel* second() { return place(JoyStick_Qel::create()); }

  // The wish the joystick left with the player after a frame.
  std::pair<eOctDir, bool> wish() {
    // Runs a real frame of 1/60 s, so calling it also moves timers and slides along and makes the
    // joystick read its mode again. The pair is the direction and whether to run.
    director()->tick(1.0f / 60);
    return {local->_eOctDir, local->_bRightMouse};
  }

  // Declared before the site that uses it, so it is destroyed after the site.
  testzpk::ManualQueues queues;
  std::unique_ptr<testzpk::PackageSite> site;
  JoyBase* joy = nullptr;
};

using Wish = std::pair<eOctDir, bool>;

TEST_F(JoystickNetTest, TheLayerIsNamedAndFullScreenAndSteersOnlyWhileInTheScene) {
  Joystick* pad = Joystick::create();
  EXPECT_EQ(pad->getName(), "__JoyStick__");
  EXPECT_EQ(pad->getContentSize(), engine::Size(960, 640));
  EXPECT_FALSE(pad->_bActive);
  place(pad);
  EXPECT_TRUE(pad->_bActive);
  // A direction is set by hand so that the change on leaving the scene can be seen.
  local->_eOctDir = OD_LEFT;
  pad->removeFromParent();
  // Cleared so that TearDown() does not take the joystick out a second time.
  joy = nullptr;
  EXPECT_FALSE(pad->_bActive);
  EXPECT_EQ(local->_eOctDir, OD_Num) << "leaving the scene stops the player";
}

TEST_F(JoystickNetTest, ATouchOutsideTheStartAreaIsRefused) {
  // 25 percent of the 960-point width puts the bound at x = 240. For the classic pad that point is
  // already outside; the second variant takes it.
  settings()->SetJoystickRangeX(25);
  Joystick* pad = classic();
  input()->touchBegan(1, {400, 100});
  input()->touchMoved(1, {450, 100});
  EXPECT_FALSE(pad->isActive());
  input()->touchEnded(1, {450, 100});
  input()->touchBegan(2, {240, 100});
  input()->touchMoved(2, {260, 100});
  EXPECT_FALSE(pad->isActive()) << "the bound itself lies outside";
  input()->touchEnded(2, {260, 100});
  // A control with the same settings: a touch well inside the area does engage.
  input()->touchBegan(3, {100, 100});
  input()->touchMoved(3, {140, 100});
  EXPECT_TRUE(pad->isActive());
}

TEST_F(JoystickNetTest, TheClassicPadKeepsStillThenWalksThenRuns) {
  Joystick* pad = classic();
  input()->touchBegan(1, {100, 100});
  input()->touchMoved(1, {101, 100});
  EXPECT_FALSE(pad->isActive()) << "a move under 3 points does not count";
  input()->touchMoved(1, {104, 100});
  EXPECT_TRUE(pad->isActive());
  EXPECT_TRUE(pad->_pNodeBase->isVisible());
  EXPECT_EQ(wish(), Wish(OD_Num, false)) << "4 points: the dead zone";
  EXPECT_FALSE(pad->_pNodeWalk->isVisible());
  EXPECT_FALSE(pad->_pNodeRun->isVisible());
  input()->touchMoved(1, {100, 160});
  // The limit belongs to walking: exactly 60 points from the centre walks and 61 runs.
  EXPECT_EQ(wish(), Wish(OD_UP, false)) << "60 points walks";
  EXPECT_TRUE(pad->_pNodeWalk->isVisible());
  EXPECT_FALSE(pad->_pNodeRun->isVisible());
  input()->touchMoved(1, {100, 161});
  EXPECT_EQ(wish(), Wish(OD_UP, true)) << "beyond 60 runs";
  EXPECT_TRUE(pad->_pNodeRun->isVisible());
  // 70 points left and 70 down is about 99 from the centre, just inside the 100-point rim of the
  // 200-point base, so the knob sits right under the finger.
  input()->touchMoved(1, {30, 30});
  EXPECT_EQ(wish(), Wish(OD_DL, true));
  EXPECT_EQ(pad->_pNodeContorl->getPosition(), engine::Vec2(30, 30));
  input()->touchEnded(1, {30, 30});
  EXPECT_EQ(local->_eOctDir, OD_Num) << "the classic pad stops at once";
  EXPECT_FALSE(pad->_pNodeBase->isVisible());
  EXPECT_FALSE(pad->_pNodeContorl->isVisible());
}

TEST_F(JoystickNetTest, AFirstMoveBeyondTheRimDoesNotEngage) {
  Joystick* pad = classic();
  input()->touchBegan(1, {100, 100});
  // 150 points is beyond the rim of 100, so this move is ignored, but the touch is not given up:
  // coming back to 50 points engages it without a new touch.
  input()->touchMoved(1, {250, 100});
  EXPECT_FALSE(pad->isActive());
  input()->touchMoved(1, {150, 100});
  EXPECT_TRUE(pad->isActive());
}

TEST_F(JoystickNetTest, FollowingModeDragsTheCentreAlong) {
  settings()->SetJoystickMode(3);
  Joystick* pad = classic();
  input()->touchBegan(1, {100, 100});
  input()->touchMoved(1, {110, 100});
  // The finger is 300 points from the centre and the rim is at 100, so the centre moves the other
  // 200 points, from x = 100 to 300.
  input()->touchMoved(1, {400, 100});
  EXPECT_EQ(pad->_centerPoint, engine::Vec2(300, 100)) << "dragged 200 points";
  EXPECT_EQ(pad->_pNodeContorl->getPosition(), engine::Vec2(400, 100)) << "under the finger";
  EXPECT_EQ(pad->_pNodeBase->getPosition(), engine::Vec2(300, 100));
  EXPECT_EQ(wish(), Wish(OD_RIGHT, true));
  // Measured from the dragged centre at (300, 100) this is straight up. From the first centre it
  // would have been a diagonal.
  input()->touchMoved(1, {300, 300});
  EXPECT_EQ(wish(), Wish(OD_UP, true)) << "the direction follows the finger";
}

TEST_F(JoystickNetTest, FixedModeTakesOnlyTouchesOnItsBase) {
  settings()->SetJoystickMode(1);
  Joystick* pad = classic();
  EXPECT_TRUE(pad->_pNodeBase->isVisible());
  EXPECT_EQ(pad->_pNodeBase->getPosition(), engine::Vec2(200, 200));
  // The base is 200 points wide around (200, 200) and so covers 100 to 300 on both axes. (50, 50)
  // misses it.
  input()->touchBegan(1, {50, 50});
  input()->touchMoved(1, {60, 50});
  EXPECT_FALSE(pad->isActive()) << "inside the start area, outside the base";
  input()->touchEnded(1, {60, 50});
  // The hit area is the square of the picture, not a circle: (290, 290) is about 127 points from
  // the centre and still counts. Its y also lies above the start area, which ends at 40 percent of
  // 640, or 256.
  input()->touchBegan(2, {290, 290});
  input()->touchMoved(2, {260, 260});
  EXPECT_TRUE(pad->isActive()) << "on the base, even outside the start area";
  EXPECT_EQ(pad->_centerPoint, engine::Vec2(200, 200));
  EXPECT_EQ(wish(), Wish(OD_UR, true));
  input()->touchEnded(2, {260, 260});
  EXPECT_TRUE(pad->_pNodeBase->isVisible()) << "the fixed base stays";
}

TEST_F(JoystickNetTest, TheModeFollowsTheSettingsWithinAFrame) {
  Joystick* pad = classic();
  EXPECT_FALSE(pad->_pNodeBase->isVisible());
  settings()->SetJoystickMode(1);
  // One frame is enough for the pad to read the setting again, and no touch is needed.
  wish();
  EXPECT_EQ(pad->_nJoyModeType, 1);
  EXPECT_TRUE(pad->_pNodeBase->isVisible());
  settings()->SetJoystickMode(7);
  wish();
  EXPECT_FALSE(pad->_pNodeBase->isVisible()) << "any other mode floats";
}

TEST_F(JoystickNetTest, AnEngagedDragLeavesAHoldOffOfAFifthOfASecond) {
  Joystick* pad = classic();
  // Touched and released without a move, so the pad never engaged.
  input()->touchBegan(1, {100, 100});
  input()->touchEnded(1, {100, 100});
  EXPECT_FALSE(pad->isTouchMove()) << "a touch that never engaged leaves none";
  input()->touchBegan(2, {100, 100});
  input()->touchMoved(2, {150, 100});
  input()->touchEnded(2, {150, 100});
  EXPECT_TRUE(pad->isTouchMove());
  director()->tick(0.1f);
  EXPECT_TRUE(pad->isTouchMove());
  // 0.1 and 0.11 make 0.21 s, just past the hold-off of 0.2 s.
  director()->tick(0.11f);
  EXPECT_FALSE(pad->isTouchMove());
}

TEST_F(JoystickNetTest, EveryIdleFrameTellsThePlayerNoDirectionOrTheHeldKey) {
  Joystick* pad = classic();
  local->_eOctDir = OD_LEFT;
  EXPECT_EQ(wish(), Wish(OD_Num, false));
  // Set again to show that the pad writes in each idle frame and not just once when it becomes
  // idle. Another source of directions would be overwritten while the pad is in the scene.
  local->_eOctDir = OD_LEFT;
  EXPECT_EQ(wish(), Wish(OD_Num, false));
  // A held key takes the place of "no direction" in the idle frame, and the second argument below
  // becomes the run flag.
  pad->setKeyOcrDir(OD_DOWN);
  pad->setKeyDown(true, true);
  EXPECT_EQ(wish(), Wish(OD_DOWN, true));
  pad->setKeyDown(false, false);
  EXPECT_EQ(wish(), Wish(OD_Num, false));
}

TEST_F(JoystickNetTest, AnEngagedDragLeavesTheAttackMode) {
  classic();
  local->_attackState = true;
  local->_nAttactStatus = 3;
  input()->touchBegan(1, {100, 100});
  input()->touchMoved(1, {150, 100});
  // This happens in the touch itself, before a frame has run. Leaving the attack state, checked
  // below, comes with the frame.
  EXPECT_EQ(local->_nAttactStatus, 0) << "engaging resets the attack steps";
  wish();
  EXPECT_FALSE(local->_attackState);
}

TEST_F(JoystickNetTest, TheSecondVariantTakesItsStartAreaInclusively) {
  // The bounds are 25 percent of 960 and 50 percent of 640, so x = 240 and y = 320.
  settings()->SetJoystickRangeX(25);
  settings()->SetJoystickRangeY(50);
  JoyStick_Qel* pad = second();
  EXPECT_TRUE(pad->_pRunContorl->isVisible());
  EXPECT_FALSE(pad->_pWalkContorl->isVisible());
  input()->touchBegan(1, {240, 200});
  EXPECT_NE(pad->_curContorl, nullptr) << "x on the bound, on the run base";
  EXPECT_TRUE(pad->_curIsRun);
  EXPECT_FLOAT_EQ(pad->_radius, 50) << "(150 - 50) / 2";
  // The finger is 100 points above the touch point but the reach is 50, so the knob stops at y =
  // 250.
  input()->touchMoved(1, {240, 300});
  EXPECT_TRUE(pad->isActive());
  EXPECT_EQ(pad->_pRunContorl->getPosition(), engine::Vec2(240, 250)) << "held to its reach";
  EXPECT_TRUE(pad->_pDirNode->isVisible());
  EXPECT_NEAR(pad->_pDirNode->getRotation(), 0, 1e-4) << "straight up";
  EXPECT_EQ(pad->_pDirNode->getPosition(), engine::Vec2(240, 285)) << "50 + 10 + 25 away";
  EXPECT_EQ(wish(), Wish(OD_UP, true));
  // Unlike the classic pad, the end of the touch alone does not reach the player: the old
  // direction stays until the next frame.
  input()->touchEnded(1, {240, 300});
  EXPECT_EQ(local->_eOctDir, OD_UP) << "the player hears of the end in the next frame";
  EXPECT_EQ(wish(), Wish(OD_Num, false));
  EXPECT_FALSE(pad->_pDirNode->isVisible());
  EXPECT_TRUE(pad->isTouchMove());
}

TEST_F(JoystickNetTest, TheSecondVariantWithTwoKnobsRefusesATouchOnNeitherBase) {
  JoyStick_Qel* pad = second();
  pad->switchJoyMode(true);
  // Half a second lets the knobs slide to their places before the positions are read.
  director()->tick(0.5f);
  EXPECT_EQ(pad->_pRunContorl->getPosition(), engine::Vec2(225, 230));
  EXPECT_EQ(pad->_pWalkContorl->getPosition(), engine::Vec2(114, 122));
  // The walk base is 120 wide around (114, 122) and so begins at x = 54; the run base lies further
  // to the right. (20, 20) is on neither.
  input()->touchBegan(1, {20, 20});
  EXPECT_EQ(pad->_curContorl, nullptr) << "in the start area, on neither base";
  input()->touchEnded(1, {20, 20});
  input()->touchBegan(2, {114, 122});
  EXPECT_EQ(pad->_curContorl, pad->_pWalkContorl);
  EXPECT_FLOAT_EQ(pad->_radius, 40) << "(120 - 40) / 2";
  // 54 points to the left is past the reach of 40, and this knob still walks: here the knob chosen
  // decides between walking and running, not the distance.
  input()->touchMoved(2, {60, 122});
  EXPECT_EQ(wish(), Wish(OD_LEFT, false)) << "the walk knob walks, with no dead zone";
  input()->touchEnded(2, {60, 122});
  director()->tick(0.5f);
  EXPECT_EQ(pad->_pWalkContorl->getPosition(), engine::Vec2(114, 122)) << "slid home";
}

TEST_F(JoystickNetTest, TheSettingsDefaultAndAreStoredInTheSettingsFile) {
  {
    // A settings object of its own instead of the shared one, so the defaults are seen without the
    // values SetUp() wrote.
    ClientCfg cfg;
    GameSettings fresh(cfg);
    EXPECT_EQ(fresh.GetJoystickRangeX(), 33);
    EXPECT_EQ(fresh.GetJoystickRangeY(), 40);
    EXPECT_EQ(fresh.GetJoystickMode(), 2);
    fresh.SetJoystickRangeX(50);
    fresh.SetJoystickRangeY(60);
    fresh.SetJoystickMode(3);
    EXPECT_EQ(fresh.GetJoystickRangeX(), 50);
    // The fallback of 0 differs from the stored 3, so a value missing from the file object would
    // be noticed.
    EXPECT_EQ(cfg.getInt("Game_joystick", "Mode", 0), 3);
    ASSERT_TRUE(cfg.flush());
  }
  // A second ClientCfg, made after the first has gone, so the values can come from nowhere but the
  // flushed file.
  ClientCfg again;
  GameSettings read(again);
  EXPECT_EQ(read.GetJoystickRangeX(), 50);
  EXPECT_EQ(read.GetJoystickRangeY(), 60);
  EXPECT_EQ(read.GetJoystickMode(), 3);
}

TEST_F(JoystickNetTest, ADragEndsAsMoveMessagesOnTheWire) {
  classic();
  input()->touchBegan(1, {100, 100});
  input()->touchMoved(1, {200, 100});
  // The tick passes the wish to the player, and the frame after it lets the player's run step act
  // on it. In the other order the step would see no direction yet.
  wish();
  frame(0);
  // Released while the run is under way. The run still finishes on its tile, and the stand follows
  // from there.
  input()->touchEnded(1, {200, 100});
  // Four steps of 0.125 s give the run half a second to end. The joystick's tick comes before the
  // roles' update, so each update sees the wish of its own step.
  for (int i = 0; i < 4; ++i) {
    director()->tick(0.125f);
    roles->update(0.125f);
  }
  // The order on the wire is part of the check: the run over two tiles, then the facing, then the
  // stand on (12, 10). The 96 in the facing is two tiles of 48 points.
  EXPECT_EQ(sent(), (std::vector<Bytes>{
                        testplayer::run(at(10, 10), at(12, 10)), testplayer::face(0, {96, 0}),
                        testplayer::stand("NET_SIC_stand", at(12, 10), {1000, 0})}));
}

}  // namespace
