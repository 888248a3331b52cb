// The automatic battle's loot step on a real map: when the nearest item of
// the pick list is another than the held one, the two are weighed by a
// path comparison on the path-search thread, over frames. Neither
// reachable forgets the held item, the other nearer replaces it, and the
// held one stays while the comparison runs or favours it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "GameLogic/AutoGameSetMgr.h"
#include "GameLogic/GroundItem.h"
#include "GameLogic/GroundItemManager.h"
#include "GameLogic/PackageManager.h"
#include "GameLogic/SkillManager.h"
#include "MapPlayerFixture.h"
#include "support/Eventually.h"
#include "support/ItemCatalogue.h"

namespace {

using testmapplayer::everywhere;

constexpr unsigned kType = 950;
constexpr int64_t kHeld = 31;
constexpr int64_t kOther = 32;

class HangUpMapNetTest : public testmapplayer::MapPlayerTest {
 protected:
  void SetUp() override {
    MapPlayerTest::SetUp();
    testitems::offerForPickUp(kType);
    local->setAttribute(ERA_ROLETYPE, 1);
    // Room in the bag and weight left to pick up.
    PackageManager::getInstance()->_pocket.clear();
    PackageManager::getInstance()->_conSize[EICT_Bag] = 40;
    local->setAttribute(ERA_Loading, 100);
    local->setAttribute(ERA_Bag_Total, 0);
  }
  void TearDown() override {
    SkillManager::getInstance()->setHangUp(false, 0);
    testitems::forgetPickUpTypes();
    PackageManager::getInstance()->_conSize[EICT_Bag] = 0;
    GroundItemManager* g = GroundItemManager::getInstance();
    g->m_pickItems.clear();
    g->m_myItems.clear();
    g->m_nearestPick = 0;
    MapPlayerTest::TearDown();
  }
  void place(int64_t serial, const CCMapPoint& where) {
    auto item = std::make_unique<GroundItem>();
    item->_nSerialID = serial;
    item->init(kType);
    item->addToMap(at(where._X, where._Y), false);
    GroundItemManager::getInstance()->m_pickItems[serial] = item.get();
    GroundItemManager::getInstance()->m_myItems.push_back(item.get());
    m_items.push_back(std::move(item));
  }
  // The held item first, then the other one nearest.
  void holdThenOffer(const CCMapPoint& held, const CCMapPoint& other) {
    setPlayerMap(&m_still);
    m_still.got = -1;
    GroundItemManager* g = GroundItemManager::getInstance();
    g->m_pickItems.clear();
    g->m_myItems.clear();
    place(kHeld, held);
    place(kOther, other);
    g->m_nearestPick = kHeld;
    SkillManager::getInstance()->setHangUp(true, 0);
    frame(0.05f);
    ASSERT_EQ(local->_AimPickInfo.ulID, static_cast<unsigned long>(kHeld));
    g->m_nearestPick = kOther;
    frame(0.05f);
    ASSERT_EQ(local->_AimPickInfo.ulID, static_cast<unsigned long>(kHeld))
        << "kept while the comparison runs";
  }
  // The comparison's answer as the search thread left it: -1 until then.
  int answer(const CCMapPoint& held, const CCMapPoint& other) {
    return maps()
        ->ThreadCompareTilePath(tile(), held, other, kId, static_cast<unsigned long>(kHeld),
                                static_cast<unsigned long>(kOther))
        .iResult;
  }

  // The map manager as the player's face, but the runs' path searches stay
  // unanswered: the player neither walks off its tile nor drops an item its
  // run finds no path to, so only the comparison decides, on the search
  // thread. `got` is the comparison's last answer as the player got it.
  class StillFace : public MapPlayerSource {
   public:
    PlayerPathAnswer ThreadSearchTilePath(const CCMapPoint&, const CCMapPoint&) override {
      return {};
    }
    int ThreadCompareTilePath(const CCMapPoint& start, const CCMapPoint& end1,
                              const CCMapPoint& end2, unsigned long beginId, unsigned long endId1,
                              unsigned long endId2) override {
      got = MapPlayerSource::ThreadCompareTilePath(start, end1, end2, beginId, endId1, endId2);
      return got;
    }
    int got = -1;
  };

  std::vector<std::unique_ptr<GroundItem>> m_items;
  StillFace m_still;
};

TEST_F(HangUpMapNetTest, TwoItemsAreWeighedByTheirPathsOnTheSearchThread) {
  struct Case {
    const char* what;
    CCMapPoint held, other;
    int result;
    int64_t after;  // the held item the frame of the answer leaves
  };
  const std::vector<Case> cases = {
      {"the other is nearer by path: it replaces", {16, 10}, {12, 10}, 2, kOther},
      {"the held one is nearer: it stays", {12, 10}, {16, 10}, 1, kHeld},
      {"neither reachable: forgotten", {16, 10}, {18, 10}, -2, 0},
      {"only the other reachable: it replaces", {16, 10}, {11, 13}, 2, kOther},
      {"as near as each other: the held one stays", {12, 10}, {8, 10}, 0, kHeld},
  };
  // A wall at x = 13 shuts off the east of the third and fourth maps.
  const auto walled = [](int x, int) { return x != 13; };
  open({everywhere, everywhere, walled, walled, everywhere});
  unsigned id = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (++id > 1) enter(id);
    holdThenOffer(c.held, c.other);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(tickUntil([&] {
      frame(0.05f);
      return m_still.got != -1;
    }));
    EXPECT_EQ(m_still.got, c.result);
    EXPECT_EQ(answer(c.held, c.other), c.result) << "as the search thread left it";
    EXPECT_EQ(local->_AimPickInfo.ulID, static_cast<unsigned long>(c.after))
        << "the frame of the answer acts on it";
    frames(3, 0.05f);
    EXPECT_EQ(local->_AimPickInfo.ulID, static_cast<unsigned long>(c.after == 0 ? kOther : c.after))
        << "a forgotten item gives way to the nearest one";
    SkillManager::getInstance()->setHangUp(false, 0);
    local->SetPickItemID(0);
  }
}

TEST_F(HangUpMapNetTest, TheHeldItemStaysWhileNoAnswerComes) {
  open(everywhere);
  MapTileSearchPathMgr::getInstance()->closeSearchThread();
  holdThenOffer({16, 10}, {12, 10});
  frames(10, 0.05f);
  EXPECT_EQ(local->_AimPickInfo.ulID, static_cast<unsigned long>(kHeld));
  EXPECT_EQ(answer({16, 10}, {12, 10}), -1);
}

}  // namespace
