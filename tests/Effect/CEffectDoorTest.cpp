// The map doors over real packages and an animation table made by the
// builders: a door of four animations (standing open and closed still
// pictures, opening and closing sequences of three frames at 100 ms) and
// doors with some left out, through each animation's end with tick(dt).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Effect/CEffectDoor.h"
#include "Effect/EffectSources.h"
#include "GameLogic/ZrAnimationCache.h"
#include "ZrExtend/CLuaNode.h"
#include "ZrExtend/CZPKData.h"
#include "ZrExtend/CZPKDataElement.h"
#include "support/EngineFixture.h"
#include "support/PackageSite.h"

namespace {

// The leading 6001 is also the package's second number and the row name in the animation table.
// The last three digits count frames: the opening and closing run from 001 to 003 in the package,
// while the standing pictures have 001 alone.
constexpr const char* kOpened = "600100001001";
constexpr const char* kClosed = "600100002001";
constexpr const char* kOpening = "600100003001";
constexpr const char* kClosing = "600100004001";

// Tiles of 48 x 32 pixels, placed by their centres.
class TileMap : public EffectMapSource {
 public:
  // The doors are added to the scene directly, so anything handed to the map may be dropped.
  void addWorldChild(engine::Node*, int, int) override {}
  void addBloodChild(engine::Node*, int, int) override {}
  float getMaxZOrderAtPoint(const engine::Vec2&) const override { return 0; }
  engine::Vec2 getMapForTitle(const CCMapPoint& tile) const override {
    // The half tile moves the point from the corner to the centre: tile (10,10) gives 10 * 48 + 24
    // = 504 and 10 * 32 + 16 = 336.
    return engine::Vec2(tile._X * 48.0f + 24, tile._Y * 32.0f + 16);
  }
  std::optional<int> getBufferEffectID(int) override { return std::nullopt; }
};

// What a door shows: its state and which of its animations are visible
// (standing open, standing closed, opening, closing).
struct Shows {
  // The names are close: DS_OPEN and DS_CLOSE are the moving states, with _pNodeOpen and
  // _pNodeClose as their sequences, while DS_OPENED and DS_CLOSED are the standing ones.
  CEffectDoor::emDoorStatus status;
  bool opened, closed, opening, closing;
};

class Doors : public EngineTest {
 protected:
  // The order matters: the package site is opened and the table written before the animation cache
  // reads them, and the map is set last, ready for the doors that the tests create.
  void SetUp() override {
    EngineTest::SetUp();
    site = std::make_unique<testzpk::PackageSite>(queues);
    site->add(testzpk::package(
                  60, 6001,
                  {testzpk::pageWith(0, 64, 8,
                                     {600100001001, 600100002001, 600100003001, 600100003002,
                                      600100003003, 600100004001, 600100004002, 600100004003})}),
              testzpk::At::Local);
    site->open();
    databuilder::DataBuilder table;
    // One row covers the four animations, as their names share the prefix 6001; 100 is the time of
    // a frame in milliseconds.
    EXPECT_TRUE(table.addCsv("Animation", "name:TEXT,time:INTEGER,kindadd:INTEGER\n6001,100,0\n") &&
                table.write(site->writable.file("DB/Animation.db"), build_settings::kDataKey))
        << table.error();
    ZrAnimationCache::getInstance()->readDBPublic();
    // Asking for one frame and then running the queues gets the loading done here, so that it does
    // not mix with the time the tests count in ticks.
    ZrAnimationCache::getInstance()->searchZPKDataElement(kOpened, true)->getSpriteFrame();
    queues.runAll();
    setEffectMap(&m_map);
  }
  void TearDown() override {
    // The effect code holds a plain pointer to m_map, so it is cleared before the fixture and its
    // map are destroyed.
    setEffectMap(nullptr);
    director()->reset();  // the doors go before the packages they use
    site.reset();
    EngineTest::TearDown();
  }

  // A door on (10, 10) with the animations named, reset to closed.
  CEffectDoor* door(const std::string& opening = kOpening, const std::string& closing = kClosing,
                    const std::string& closed = kClosed) {
    auto* d = engine::create<CEffectDoor>();
    d->loadOpen(opening);
    d->loadClose(closing);
    d->loadOpened(kOpened);
    d->loadClosed(closed);
    d->setMapPos(10, 10);
    scene()->addChild(d);
    // Comes after the loads, because it shows the closed picture and hides the others, which must
    // exist by then.
    d->reset();
    return d;
  }
  // Frames of 1/60 s until the door leaves `status`; false after 5 s.
  static bool leaves(const CEffectDoor* d, CEffectDoor::emDoorStatus status) {
    // A sequence of three frames takes 0.3 s, about 18 of these steps; the limit of 300 is there
    // for a door that stays in its state.
    for (int i = 0; i < 300 && d->_nStatus == status; ++i) tick(1.0f / 60);
    return d->_nStatus != status;
  }
  // An animation that was left out has a null node and counts as hidden, so expectShows also works
  // for incomplete doors.
  static bool visible(const CLuaNode* node) { return node && node->isVisible(); }
  static void expectShows(const CEffectDoor* d, const Shows& s, const char* when) {
    EXPECT_EQ(d->_nStatus, s.status) << when;
    // A door that is still opening or closing does not count as open.
    EXPECT_EQ(d->isOpen(), s.status == CEffectDoor::DS_OPENED) << when;
    EXPECT_EQ(visible(d->_pNodeOpened), s.opened) << when;
    EXPECT_EQ(visible(d->_pNodeClosed), s.closed) << when;
    EXPECT_EQ(visible(d->_pNodeOpen), s.opening) << when;
    EXPECT_EQ(visible(d->_pNodeClose), s.closing) << when;
  }

  // Declared before the site, which is built on these queues, so that they are destroyed after it.
  testzpk::ManualQueues queues;
  std::unique_ptr<testzpk::PackageSite> site;
  TileMap m_map;
};

// In a complete door exactly one of the four animations is visible in each state.
constexpr Shows kClosedShows{CEffectDoor::DS_CLOSED, false, true, false, false};
constexpr Shows kOpeningShows{CEffectDoor::DS_OPEN, false, false, true, false};
constexpr Shows kOpenedShows{CEffectDoor::DS_OPENED, true, false, false, false};
constexpr Shows kClosingShows{CEffectDoor::DS_CLOSE, false, false, false, true};

TEST_F(Doors, ADoorOpensAndClosesThroughEachAnimationsEnd) {
  CEffectDoor* d = door();
  EXPECT_EQ(d->getMapPos(), CCMapPoint(10, 10));
  EXPECT_EQ(d->getPosition(), engine::Vec2(504, 336));
  EXPECT_EQ(d->getChildrenCount(), 4u);
  expectShows(d, kClosedShows, "reset");
  d->openDoor();
  expectShows(d, kOpeningShows, "opening");
  // A quarter of a second is inside the 0.3 s of the sequence, so the third frame must still be
  // showing.
  tick(0.25f);
  expectShows(d, kOpeningShows, "opening, 3 frames of 100 ms");
  ASSERT_TRUE(leaves(d, CEffectDoor::DS_OPEN));
  expectShows(d, kOpenedShows, "at the opening's end");
  EXPECT_FALSE(d->_pNodeOpen->isVisible());
  d->openDoor();
  expectShows(d, kOpenedShows, "an open door does not open again");
  // Column 16 is 6 tiles from the door's column 10, the nearest distance that starts the closing.
  d->updateLocal(CCMapPoint(16, 10));
  expectShows(d, kClosingShows, "closing");
  ASSERT_TRUE(leaves(d, CEffectDoor::DS_CLOSE));
  expectShows(d, kClosedShows, "at the closing's end");
}

// The player's tile distance is the larger of its column and row
// differences from the door's (10, 10).
TEST_F(Doors, ThePlayersDistanceClosesTheDoor) {
  // Up to 5 tiles an open door stays open, from 6 to 30 it closes with its animation, and from 31
  // it is shut at once, even while opening or closing. An opening door ignores the shorter
  // distances. On the diagonal, (16,14) is 6 columns and 4 rows away and counts as 6.
  const struct {
    const char* what;
    CEffectDoor::emDoorStatus from;
    CCMapPoint player;
    Shows then;
  } cases[] = {
      {"open, 5 away", CEffectDoor::DS_OPENED, {15, 10}, kOpenedShows},
      {"open, 6 away", CEffectDoor::DS_OPENED, {4, 10}, kClosingShows},
      {"open, 5 away on a diagonal", CEffectDoor::DS_OPENED, {15, 5}, kOpenedShows},
      {"open, 6 away on a diagonal", CEffectDoor::DS_OPENED, {16, 14}, kClosingShows},
      {"open, 30 away", CEffectDoor::DS_OPENED, {10, 40}, kClosingShows},
      {"open, 31 away", CEffectDoor::DS_OPENED, {10, 41}, kClosedShows},
      {"opening, 6 away", CEffectDoor::DS_OPEN, {16, 10}, kOpeningShows},
      {"opening, 31 away", CEffectDoor::DS_OPEN, {41, 10}, kClosedShows},
      {"closing, 30 away", CEffectDoor::DS_CLOSE, {-20, 10}, kClosingShows},
      {"closing, 31 away", CEffectDoor::DS_CLOSE, {-21, -21}, kClosedShows},
      {"closed, 31 away", CEffectDoor::DS_CLOSED, {41, 41}, kClosedShows},
  };
  for (const auto& c : cases) {
    CEffectDoor* d = door();
    // The starting state is reached by the door's own steps: open it, wait for the opening to end,
    // then move the player 6 tiles away to start the closing.
    if (c.from != CEffectDoor::DS_CLOSED) d->openDoor();
    if (c.from == CEffectDoor::DS_OPENED || c.from == CEffectDoor::DS_CLOSE) {
      ASSERT_TRUE(leaves(d, CEffectDoor::DS_OPEN)) << c.what;
    }
    if (c.from == CEffectDoor::DS_CLOSE) d->updateLocal(CCMapPoint(16, 10));
    ASSERT_EQ(d->_nStatus, c.from) << c.what;
    d->updateLocal(c.player);
    expectShows(d, c.then, c.what);
    if (c.then.status == CEffectDoor::DS_CLOSED) {
      // One second outlasts both sequences, so an animation left running would reach its end here
      // and change the state.
      tick(1.0f);
      expectShows(d, kClosedShows, c.what);
    }
    // Takes this door out of the scene before the next case adds its own.
    d->removeFromParent();
  }
}

// A door shut at once from its closing stops that animation: its end
// never comes, even while the player walks back.
TEST_F(Doors, AClosingCutShortNeverEnds) {
  CEffectDoor* d = door();
  d->openDoor();
  ASSERT_TRUE(leaves(d, CEffectDoor::DS_OPEN));
  d->updateLocal(CCMapPoint(16, 10));
  // Leaves the closing a third of the way through its 0.3 s when the player's jump to 31 tiles
  // shuts the door.
  tick(0.1f);
  d->updateLocal(CCMapPoint(41, 10));
  expectShows(d, kClosedShows, "shut");
  d->openDoor();
  expectShows(d, kOpeningShows, "opening again");
  // If the old closing were still running, its end would fall within this opening and the door
  // would not finish as opened.
  ASSERT_TRUE(leaves(d, CEffectDoor::DS_OPEN));
  expectShows(d, kOpenedShows, "opened by its own animation");
}

TEST_F(Doors, MissingAnimationsAreLeftOut) {
  // An empty name loads nothing, so the standing open picture is the one child left.
  CEffectDoor* d = door("", "", "");
  EXPECT_EQ(d->getChildrenCount(), 1u);
  EXPECT_EQ(d->_pNodeClosed, nullptr);
  expectShows(d, {CEffectDoor::DS_CLOSED, false, false, false, false}, "no closed picture");
  d->openDoor();
  // The move to DS_OPENED comes from the end of the opening sequence; with no sequence nothing
  // triggers it, and the wait runs its full 5 s.
  ASSERT_FALSE(leaves(d, CEffectDoor::DS_OPEN)) << "without an opening it stays opening";
  d->updateLocal(CCMapPoint(41, 10));
  expectShows(d, {CEffectDoor::DS_CLOSED, false, false, false, false}, "shut from 31 tiles");
}

TEST_F(Doors, StopHidesTheDoorAndItsAnimations) {
  CEffectDoor* d = door();
  d->openDoor();
  d->stop();
  EXPECT_FALSE(d->isVisible());
  EXPECT_FALSE(d->_pNodeOpen->isVisible());
  tick(1.0f);
  // stop() hides and halts but leaves the state as it was. Had the sequence gone on, one second
  // would have been enough to reach DS_OPENED.
  EXPECT_EQ(d->_nStatus, CEffectDoor::DS_OPEN) << "the opening was stopped";
}

}  // namespace
