// The two layers that watch touches without claiming them, over real Lua
// (the script host keeps the last touch point) and a package of the tap
// marker's three-picture sequence made by the package builder, with a frame
// time from an animation table made by the data builder. Touches come
// through the engine's touch input; time through tick(dt).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameLogic/ZrAnimationCache.h"
#include "GameUI/CTouchFinger.h"
#include "GameUI/GameToucUI.h"
#include "GameUI/NPCMgr.h"
#include "ZrExtend/CLuaNode.h"
#include "ZrExtend/CZPKData.h"
#include "ZrExtend/CZPKDataElement.h"
#include "ZrExtend/ZrSpriteFrame.h"
#include "platform/engine/Engine.h"
#include "support/Command.h"
#include "support/PackageSite.h"
#include "support/UiTest.h"

namespace {

using engine::Vec2;

// Checks a tap marker and a full-screen touch layer that both see touches while the buttons below
// them keep working. Setup makes the package and its frame time, then loads the pictures, so a
// test only has to tap and tick. A tap reaches the marker as a position and a restart of its
// sequence, and reaches the touch layer as the point the script host remembers. The marker reacts
// only between Active and Inactive, so tests switch it on before tapping.
constexpr int64_t kMarker = 310203750000001;
constexpr float kFrame = 0.1f;  // the table's 100 ms

class TapLayers : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    site = std::make_unique<testzpk::PackageSite>(queues);
    site->add(testzpk::package(31, 3102,
                               {testzpk::pageWith(0, 16, 4, {kMarker, kMarker + 1, kMarker + 2})}),
              testzpk::At::Local);
    site->open();
    databuilder::DataBuilder table;
    // The row is named 3102 like the package above, and its 100 ms is the step kFrame repeats in
    // seconds; change them together. The file goes into the site's writable folder, so the site
    // has to exist first.
    ASSERT_TRUE(table.addCsv("Animation", "name:TEXT,time:INTEGER,kindadd:INTEGER\n3102,100,0\n") &&
                table.write(site->writable.file("DB/Animation.db"), build_settings::kDataKey))
        << table.error();
    ZrAnimationCache::getInstance()->readDBPublic();
    // Asking for the first picture queues the package's load, which runAll then completes. The
    // table was read before this, so the frame time is already known.
    frameOf(0);
    queues.runAll();
    // A fatal failure in SetUp skips the test body, so a package that did not load is reported
    // here and not as a wrong picture later.
    ASSERT_TRUE(element(0)->getZPKData()->isStatusOK());
  }
  void TearDown() override {
    director()->reset();  // the layers go before the package they show
    site.reset();
    UiTest::TearDown();
  }

  // The three pictures have consecutive numbers, so i runs from 0 to 2.
  static CZPKDataElement* element(int i) {
    return ZrAnimationCache::getInstance()->searchZPKDataElement(std::to_string(kMarker + i), true);
  }
  static ZrSpriteFrame* frameOf(int i) { return element(i)->getSpriteFrame(); }

  CTouchFinger* marker() {
    auto* m = engine::create<CTouchFinger>();
    scene()->addChild(m, 10001);
    return m;
  }
  // A button of a script window that counts its clicks.
  engine::ui::Widget* button(const Vec2& at, int* clicks) {
    // The window's order of 10 puts it far below the marker at 10001 and the touch layer at 99999,
    // so a button in it is covered by both.
    ZrLayer* window = makeWindow("Bag", engine::Rect(0, 0, 960, 640), 10);
    auto* b = engine::ui::Widget::create();
    // Without this the widget would take its size from its content, and it has none, so the size
    // set next would not hold.
    b->ignoreContentAdaptWithSize(false);
    b->setContentSize(engine::Size(100, 40));
    b->setPosition(at);
    b->setTouchEnabled(true);
    // The listener keeps the caller's pointer, so the counter must live as long as taps can reach
    // the button.
    b->addClickEventListener([clicks](engine::Ref*) { ++*clicks; });
    window->addChild(b);
    return b;
  }

  testzpk::ManualQueues queues;
  std::unique_ptr<testzpk::PackageSite> site;
};

TEST_F(TapLayers, TheMarkerPlaysOnceWhereATouchBeginsAndHidesAtItsEnd) {
  CTouchFinger* m = marker();
  EXPECT_FALSE(m->getMarker()->isVisible()) << "hidden until a touch";
  m->Active();
  input()->tap(1, Vec2(100, 100));
  EXPECT_TRUE(m->getMarker()->isVisible());
  EXPECT_EQ(m->getMarker()->getPosition(), Vec2(100, 100));
  // One frame time moves the sequence from its first picture to its second. The tap had already
  // ended, so the end of a touch does not stop the marker.
  tick(kFrame);
  EXPECT_EQ(m->getMarker()->getSpriteFrame(), frameOf(1));
  // A second tap moves it and plays it again from its first frame.
  input()->tap(1, Vec2(300, 200));
  EXPECT_EQ(m->getMarker()->getPosition(), Vec2(300, 200));
  // Had the sequence carried on from the first tap, this tick would show the third picture, not
  // the second.
  tick(kFrame);
  EXPECT_EQ(m->getMarker()->getSpriteFrame(), frameOf(1)) << "restarted";
  // Three pictures of 0.1 s are over well within ten ticks; the limit keeps a marker that never
  // hides from looping forever.
  for (int i = 0; i < 10 && m->getMarker()->isVisible(); ++i) tick(kFrame);
  EXPECT_FALSE(m->getMarker()->isVisible()) << "its end hides it";
}

TEST_F(TapLayers, ButtonsStillGetTheirTouchesUnderBothLayers) {
  int clicks = 0;
  button(Vec2(480, 320), &clicks);
  CTouchFinger* m = marker();
  m->Active();
  GameToucUI* hud = GameToucUI::create();
  scene()->addChild(hud, 99999, 99999);
  // The point is 10 and 5 away from the button's position, inside its 100 by 40, and differs from
  // it so that the checks see the touch and not the button's place.
  input()->tap(1, Vec2(490, 325));
  EXPECT_EQ(clicks, 1) << "the button took the touch";
  EXPECT_TRUE(m->getMarker()->isVisible());
  EXPECT_EQ(m->getMarker()->getPosition(), Vec2(490, 325));
  EXPECT_EQ(host->GetTouchPoint(), Vec2(490, 325));
}

TEST_F(TapLayers, OnlyADragsStartIsTheLastTouchPoint) {
  GameToucUI* hud = GameToucUI::create();
  scene()->addChild(hud, 99999, 99999);
  input()->touchBegan(1, Vec2(10, 20));
  input()->touchMoved(1, Vec2(200, 300));
  // Three different points, so a layer that also recorded moves or ends would leave 200, 300 or
  // 400, 500 behind.
  input()->touchEnded(1, Vec2(400, 500));
  EXPECT_EQ(host->GetTouchPoint(), Vec2(10, 20));
}

TEST_F(TapLayers, TheTouchLayerShowsEmptyPngWhenThereIsOne) {
  GameToucUI* bare = GameToucUI::create();
  ASSERT_NE(bare, nullptr);
  EXPECT_TRUE(bare->getChildren().empty()) << "no empty.png: no sprite";
  EXPECT_EQ(bare->getContentSize(), engine::Size(960, 640));
  // The layer looks for the picture when it is created, so the file is made between the two create
  // calls. The Netpbm tools must be installed for this step.
  const CommandResult made = runForOutput("ppmmake black 2 2 | pnmtopng > " +
                                          shellQuoted(folder.file("empty.png")) + " 2>&1");
  ASSERT_EQ(made.status, 0) << made.output;
  GameToucUI* hud = GameToucUI::create();
  ASSERT_EQ(hud->getChildren().size(), 1u);
  EXPECT_NE(dynamic_cast<engine::Sprite*>(hud->getChildren()[0]), nullptr);
  scene()->addChild(hud);
  hud->SetName("Lin");
  EXPECT_EQ(hud->getChildren().size(), 1u) << "no name label: nothing changes";
  input()->tap(1, Vec2(5, 6));
  EXPECT_EQ(host->GetTouchPoint(), Vec2(5, 6));
}

TEST_F(TapLayers, SwitchingTheMarkerOnAndOff) {
  struct Case {
    const char* what;
    bool activeFirst;
    int actives;
  };
  const Case cases[] = {{"never switched on", false, 0},
                        {"off while playing", true, 1},
                        {"on twice, then off", true, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CTouchFinger* m = marker();
    // Counted after the marker is made and before it is switched on, so the difference is what
    // Active itself adds.
    const size_t listeners = director()->getEventDispatcher()->getListenerCount();
    for (int i = 0; i < c.actives; ++i) m->Active();
    EXPECT_EQ(director()->getEventDispatcher()->getListenerCount(),
              listeners + (c.actives > 0 ? 1 : 0))
        << "one listener however often it is switched on";
    if (c.activeFirst) {
      input()->tap(1, Vec2(50, 60));
      tick(kFrame);
      ASSERT_TRUE(m->getMarker()->isVisible());
    }
    // Also called on a marker that was never on, and once after two Active calls: a single call
    // has to undo them all.
    m->Inactive();
    EXPECT_FALSE(m->getMarker()->isVisible()) << "hidden at once";
    EXPECT_FALSE(m->isActive());
    EXPECT_EQ(director()->getEventDispatcher()->getListenerCount(), listeners);
    input()->tap(1, Vec2(70, 80));
    // One second in all, longer than the whole sequence, so a leftover tick or end action would
    // have shown itself.
    for (int i = 0; i < 10; ++i) tick(kFrame);
    EXPECT_FALSE(m->getMarker()->isVisible()) << "no touch, no end: it stays hidden";
    // Takes this case's marker out of the scene so that it cannot react during the next one.
    m->removeFromParent();
  }
}

// The warehouse is a script window: function type 2 runs its script and
// calls its main function with no arguments; any other type does nothing.
TEST_F(TapLayers, OnlyTheWarehouseFunctionOpensAScript) {
  // The script counts its own runs and the arguments main receives, so the test can tell a script
  // that never ran (nil) from one run once with nothing passed.
  folder.write("Script/Storage.lua",
               "StorageRuns = (StorageRuns or 0) + 1\n"
               "Storage = {main = function(...) StorageArgs = select('#', ...) end}\n");
  NPCMgr* npcs = NPCMgr::getInstance();
  npcs->OpenNpcFunFrame(4100, 9, 3);
  EXPECT_EQ(eval("StorageRuns"), "nil");
  npcs->OpenNpcFunFrame(4100, 9, 2);
  EXPECT_EQ(eval("StorageRuns"), "1");
  EXPECT_EQ(eval("StorageArgs"), "0");
  npcs->doExternNPCScript(4100, 77, true);
  npcs->doExternNPCScript(4100, 78, true);
  EXPECT_EQ(npcs->m_iNPCID, 4100u) << "the type id, whichever role";
}

}  // namespace
