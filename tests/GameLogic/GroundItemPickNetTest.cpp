// Picking up ground items over a real connection: items placed by the
// server's reports through the manager's own handler, the local player
// standing on the 100 x 100 table map, the pick-up requests as the test
// server receives them. The area queue ring by ring (its order, the count
// limit, which tiles read the settings, the ownership and put-down rules,
// one request per pending serial and per interval, a full bag), its walk
// near the map's edges, the nearest-item queries, the take key, and the
// flight of a picked-up item into a script window with every way it ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "GameLogic/AutoGameSetMgr.h"
#include "GameLogic/GroundItemManager.h"
#include "GameLogic/ManagerSources.h"
#include "GameLogic/PackageManager.h"
#include "GameLogic/TeamMgr.h"
#include "Role/LocalPlayerStates.h"
#include "Script/Bindings/DefineLuaUI.h"
#include "Script/Bindings/Registrations.h"
#include "Script/CppLua.h"
#include "ZrExtend/WidgetSources.h"
#include "ZrExtend/ZrLayer.h"
#include "support/PlayerTest.h"
#include "testserver/Frames.h"

namespace {

using testserver::Bytes;

constexpr uint32_t kNobody = 0xFFFFFFFF;
constexpr uint32_t kWanted = 1001001;  // its take-up flag is on
constexpr uint32_t kOther = 1001002;   // its take-up flag is off
constexpr uint32_t kStranger = 99;     // another player
// Has to match the id that the fixture gives the player, which SetUp asserts. The drops below have
// this owner by default, and with another id they would belong to a stranger.
constexpr uint32_t kMe = 7;            // the fixture's local player
constexpr int kWidth = 100;            // the table map, in tiles

void put(Bytes& out, const void* value, size_t size) {
  const auto* bytes = static_cast<const uint8_t*>(value);
  out.insert(out.end(), bytes, bytes + size);
}
template <class T>
void put(Bytes& out, T value) {
  // Copies the value's own bytes, so the type of the argument fixes the width of the field:
  // uint32_t{0} adds four bytes and uint8_t{2} adds one. A literal of another width would shift
  // all the fields behind it.
  put(out, &value, sizeof value);
}

struct Drop {
  int64_t serial = 0;
  engine::Vec2 at;  // map pixels
  uint32_t type = kWanted;
  uint32_t owner = kMe;
  uint32_t team = kNobody;
};

Drop on(int64_t serial, CCMapPoint tile, uint32_t owner = kMe, uint32_t team = kNobody) {
  // The item lies at the centre of its tile, so turning its pixels back into a tile gives the same
  // tile.
  return {serial, testplayer::GridMap::centre(tile), kWanted, owner, team};
}

// "NET_SIS_synchronize_item", 65 bytes, field by field.
Bytes report(const Drop& d) {
  // The order of these calls is the layout on the wire: 57 bytes here and 8 of header make 65. The
  // point goes out as three floats with a zero between x and y.
  Bytes body;
  put(body, d.serial);
  put(body, uint32_t{0});  // dropped by no role in view
  put(body, d.owner);
  put(body, d.team);
  put(body, uint32_t{0});
  put(body, d.type);
  put(body, int32_t{1});
  put(body, d.at.x);
  put(body, 0.0f);
  put(body, d.at.y);
  put(body, int32_t{0});
  put(body, uint8_t{2});
  put(body, uint32_t{3017});
  put(body, int32_t{1});
  return testserver::message(message_id_crc("NET_SIS_synchronize_item"), body);
}

Bytes disappear(int64_t serial) {
  Bytes body;
  put(body, serial);
  return testserver::message(message_id_crc("NET_SIS_role_ground_item_disappear"), body);
}

// The ground items stand on the table map's world layer.
class GroundMap : public ManagerMap {
 public:
  explicit GroundMap(testrole::TableMap& map) : m_map(map) {}
  void SetAutoFindMap(bool) override {}
  void addGroundItem(engine::Node* node) override { m_map.addWorldChild(node, 0, 0); }
  void addWorldChild(engine::Node* node, int z, int tag) override {
    m_map.addWorldChild(node, z, tag);
  }
  CCMapPoint getTitleForMap(const engine::Vec2& point) const override {
    return m_map.getTitleForMap(point);
  }
  CCMapPoint mapTiles() const override { return {kWidth, kWidth}; }

 private:
  testrole::TableMap& m_map;
};

class GroundItemPickNetTest : public testplayer::PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    ASSERT_EQ(local->_id, kMe);
    local->setAttribute(ERA_ROLETYPE, 1);
    setManagerMap(&groundMap);
    PackageManager* items = PackageManager::getInstance();
    // An empty pocket and ten places let requests go out. The case that needs a full bag sets the
    // size to 0.
    items->_pocket.clear();
    items->_conSize[EICT_Bag] = 10;
    // With the pick-all switch off, the flag of the type decides. takeUp sets it for kWanted,
    // while kOther gets no row at all.
    settings()->SetAutoGameFunEvent(EAutoGame_AutoPickAllItem, 0);
    takeUp(kWanted);
    manager()->init();
  }
  void TearDown() override {
    GroundItemManager* m = manager();
    m->destroy();
    // What outlives the world's close.
    m->clearPickPickItemList();
    // The manager is a singleton, so the range, interval, limit and window target of one test
    // would carry over into the next. The limit is given as 200 because passing 0 leaves the old
    // one in place.
    m->setLandPickItem(0, 1.0f, 200);
    m->bingPickItemTarget("", "", 0);
    // The items are gone by now, so this refill finds nothing and leaves the queue empty.
    m->updateLand({0, 0});
    settings()->SetAutoGameFunEvent(EAutoGame_AutoPickAllItem, 0);
    settings()->m_mapAutoItemData.clear();
    PackageManager::getInstance()->_mapPutdownItem.clear();
    PackageManager::getInstance()->_conSize[EICT_Bag] = 0;
    TeamMgr::getInstance()->m_TeamID = kNobody;
    // The map face is a member of the fixture, and so is the windows face in PickFlight. The
    // global pointers to them are cleared before those members are destroyed.
    setManagerMap(nullptr);
    CppLua::destroyInstance();
    setWorldWindows(nullptr);
    PlayerTest::TearDown();
  }

  static GroundItemManager* manager() { return GroundItemManager::getInstance(); }
  static AutoGameSetMgr* settings() { return AutoGameSetMgr::getInstance(); }
  static void takeUp(uint32_t type) {
    // The subscript creates the row on first use. SetUp calls this before any item is reported, so
    // the flag is there when the manager judges the first one.
    AutoItemData& row = settings()->m_mapAutoItemData[type];
    row.uItemTypeID = type;
    row.iAutoTake = 1;
  }

  void drop(const std::vector<Drop>& drops) {
    // The reports are joined into one payload, so they arrive together and in the order given. A
    // failed ASSERT_TRUE below ends this helper and not the test.
    Bytes payload;
    for (const Drop& d : drops) {
      const Bytes one = report(d);
      payload.insert(payload.end(), one.begin(), one.end());
    }
    ASSERT_TRUE(link.deliver({payload}));
  }

  // The serials that reached the server, in order.
  std::vector<int64_t> requested() {
    recorded();
    std::vector<int64_t> out;
    // The serial sits behind the 8-byte header. A message too short to hold it yields 0, which no
    // case expects, so it shows as a mismatch. Reading does not clear the record, so the answer
    // covers all requests so far.
    for (const testserver::Recorded& r : picks.recorded()) {
      int64_t serial = 0;
      if (r.bytes.size() >= 16) std::memcpy(&serial, r.bytes.data() + 8, 8);
      out.push_back(serial);
    }
    return out;
  }

  static std::vector<int64_t> queue() {
    const auto& q = manager()->landPickQueue();
    return {q.begin(), q.end()};
  }
  static std::vector<int64_t> serials(const UsedItemMap& items) {
    std::vector<int64_t> out;
    for (const auto& [serial, item] : items) out.push_back(serial);
    return out;
  }
  // Built from the base fixture's map, which exists by then because base classes are constructed
  // before members.
  GroundMap groundMap{map};
  testserver::PlayerMoves picks{link.server(), {"NET_SIC_role_pickup_item"}};
};

// ---- The area queue and the requests --------------------------------------

struct PickCase {
  using Act = std::function<void()>;
  // The setters below return the case itself, so a row of the table is one chain. What a row does
  // not name keeps its default: range 0, the limit left alone, no team and empty expected lists.
  PickCase(const char* n, std::vector<Drop> d) : name(n), drops(std::move(d)) {}
  PickCase& within(int r, int l = 0) {
    range = r;
    limit = l;
    return *this;
  }
  PickCase& myTeam(uint32_t t) {
    team = t;
    return *this;
  }
  PickCase& putDownBefore(uint32_t type) {
    putDown.push_back(type);
    return *this;
  }
  PickCase& queues(std::vector<int64_t> q) {
    queue = std::move(q);
    return *this;
  }
  PickCase& then(Act a) {
    act = std::move(a);
    return *this;
  }
  PickCase& autoPicks(std::vector<int64_t> a) {
    autoPick = std::move(a);
    return *this;
  }
  PickCase& requests(std::vector<int64_t> r) {
    requested = std::move(r);
    return *this;
  }

  const char* name;
  std::vector<Drop> drops;
  int range = 0;
  // The limit is compared between tiles and not between items. With 3, the five items on the
  // centre tile are all queued, and the walk then stops before the first ring.
  int limit = 0;  // 0 keeps 200
  // A drop counts as the player's if he owns it, if its owner is kNobody, or if its team is his:
  // team 5 matches 5 and 6 does not. Two kNobody teams are no match, so a stranger's drop without
  // a team stays out for a player who has none.
  uint32_t team = kNobody;
  // Types the player has put down. The mark keeps them out of the auto-pick list until sndPickItem
  // asks for the type. The centre tile reads the settings instead, so an item lying there is
  // queued all the same.
  std::vector<uint32_t> putDown;
  std::vector<int64_t> queue;  // after the fill from the player's tile (10, 10)
  Act act;
  std::vector<int64_t> autoPick;   // after act
  std::vector<int64_t> requested;  // after act
};

std::vector<Drop> squareOfTwo() {
  std::vector<Drop> out;
  // The serial spells the tile as x * 100 + y, so 911 lies on (9, 11) and a queue of serials can
  // be read as a path.
  for (int x = 8; x <= 12; ++x)
    for (int y = 8; y <= 12; ++y) out.push_back(on(x * 100 + y, {x, y}));
  // Wanted like the others, so it enters the auto-pick list, but a range of 2 must leave it out of
  // the queue.
  out.push_back(on(1310, {13, 10}));  // ring 3
  return out;
}

std::vector<int64_t> sorted(std::vector<int64_t> v) {
  // Some expected lists are written in another order, while the manager's map is walked by rising
  // serial, so the expectation is sorted before the two are compared.
  std::sort(v.begin(), v.end());
  return v;
}

// GoogleTest finds this by its name and prints the case's name in a failure, where it would
// otherwise dump the bytes of the struct.
void PrintTo(const PickCase& c, std::ostream* os) { *os << c.name; }

class AreaPick : public GroundItemPickNetTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(AreaPick, QueuesAndRequests) {
  const PickCase& c = GetParam();
  // Team and put-down marks are set before the drops, because the manager sorts an item into the
  // auto-pick list when its report arrives.
  TeamMgr::getInstance()->m_TeamID = c.team;
  for (uint32_t type : c.putDown) PackageManager::getInstance()->_mapPutdownItem[type] = 1;
  manager()->setLandPickItem(static_cast<unsigned char>(c.range), 1.0f,
                             static_cast<unsigned char>(c.limit));
  drop(c.drops);
  manager()->update(0);  // refills when the auto-pick list asked, requests nothing yet
  // Fills the queue from the player's tile. The queue is compared before the case acts, the
  // auto-pick list and the requests after it.
  manager()->PickUpCurrentLand();
  EXPECT_EQ(queue(), c.queue);
  if (c.act) c.act();
  EXPECT_EQ(serials(manager()->pickItems()), sorted(c.autoPick));
  EXPECT_EQ(requested(), c.requested);
}

std::vector<int64_t> serialsOf(const std::vector<Drop>& drops) {
  std::vector<int64_t> out;
  for (const Drop& d : drops) out.push_back(d.serial);
  return out;
}

// The lambdas of the table below stand outside the fixture and cannot call its protected
// manager(), so they use this.
GroundItemManager* ground() { return GroundItemManager::getInstance(); }

// The walk starts at the centre and goes out ring by ring. Ring r begins at (x - r, y + r), so
// from (10, 10) ring 1 begins at (9, 11) and ring 2 at (8, 12), and runs along rising x, falling
// y, falling x and rising y. The centre and a ring's first tile go by the flag of the type alone,
// so a stranger's 1010 and 911 are queued. The other tiles ask the auto-pick list, which holds
// 1111 but not the stranger's 1011.
const PickCase kPickCases[] = {
    PickCase("RangeTwoWalksTwentyFiveTilesCentreFirst", squareOfTwo())
        .within(2)
        .queues({1010, 911,  1011, 1111, 1110, 1109, 1009, 909, 910, 812, 912, 1012, 1112,
                 1212, 1211, 1210, 1209, 1208, 1108, 1008, 908, 808, 809, 810, 811})
        .autoPicks(serialsOf(squareOfTwo())),
    PickCase("RangeZeroReadsOnlyThePlayersTile",
             {on(1010, {10, 10}), on(911, {9, 11}), on(1110, {11, 10})})
        .queues({1010})
        .autoPicks({1010, 911, 1110}),
    PickCase("TheLimitIsCheckedPerTile",
             {on(1, {10, 10}), on(2, {10, 10}), on(3, {10, 10}), on(4, {10, 10}), on(5, {10, 10}),
              on(911, {9, 11}), on(1011, {10, 11})})
        .within(1, 3)
        .queues({1, 2, 3, 4, 5})
        .autoPicks({1, 2, 3, 4, 5, 911, 1011}),
    PickCase("OnlyTheCentreAndEachRingsStartReadTheSettings",
             {on(1010, {10, 10}, kStranger), on(911, {9, 11}, kStranger),
              on(1011, {10, 11}, kStranger), on(1111, {11, 11})})
        .within(1)
        .queues({1010, 911, 1111})
        .autoPicks({1111}),
    PickCase("AnotherPlayerOfMyTeamOwnsForMe",
             {on(1011, {10, 11}, kStranger, 5), on(1111, {11, 11}, kStranger, 6)})
        .within(1)
        .myTeam(5)
        .queues({1011})
        .autoPicks({1011}),
    PickCase("NoTeamOnEitherSideOwnsNothingButFreeForAll",
             {on(1011, {10, 11}, kStranger), on(1111, {11, 11}, kNobody)})
        .within(1)
        .queues({1111})
        .autoPicks({1111}),
    PickCase("ATypePutDownStaysOutOfTheAutoPickList", {on(1011, {10, 11})})
        .within(1)
        .putDownBefore(kWanted)
        .queues({})
        .then([] { ground()->UpdateMyPickItems(); })
        .autoPicks({}),
    PickCase("AskingForATypePutDownLetsItBackIn", {on(1010, {10, 10}), on(1011, {10, 11})})
        .putDownBefore(kWanted)
        .queues({1010})
        .then([] {
          // The request lifts the put-down mark from the whole type, so the rebuild on the next
          // line takes in both items although only 1010 was asked for.
          ground()->sndPickItem(1010, kWanted);
          ground()->UpdateMyPickItems();
        })
        .autoPicks({1010, 1011})
        .requests({1010}),
    PickCase("ASecondRequestForAPendingSerialSendsNothing", {on(1010, {10, 10})})
        .queues({1010})
        .then([] {
          // The first call leaves 1010 pending. The second call and the queue's turn both find it
          // so and send nothing, yet the queue still lets go of the serial.
          ground()->sndPickItem(1010, kWanted);
          ground()->sndPickItem(1010, kWanted);
          ground()->update(1.5f);  // the queue's turn for the same serial
          EXPECT_TRUE(ground()->landPickQueue().empty());
        })
        .autoPicks({1010})
        .requests({1010}),
    PickCase("AnItemGoneMeanwhileIsPassedOverInTheQueue", {on(1, {10, 10}), on(2, {10, 10})})
        .queues({1, 2})
        .then([] {
          // The queue keeps the serial of an item that is gone. One update has to pass over it and
          // go on to 2, as half a second does not cover another turn of the one-second interval.
          ground()->releaseItem(1);
          ground()->update(0.5f);
          EXPECT_TRUE(ground()->landPickQueue().empty());
        })
        .autoPicks({2})
        .requests({2}),
    PickCase("ADeadPlayerAsksForNothingUntilHeLives", {on(1, {10, 10})})
        .queues({1})
        .then([] {
          LocalPlayer* player = RoleManager::getInstance()->getLocalPlayer();
          player->setAttribute(ERA_DEAD, 1);
          ground()->update(1.5f);
          EXPECT_EQ(ground()->landPickQueue().size(), 1u) << "kept while dead";
          player->setAttribute(ERA_DEAD, 0);
          // A hundredth of a second is enough, because the turn was due all along and waited only
          // for the player to live.
          ground()->update(0.01f);
          EXPECT_TRUE(ground()->landPickQueue().empty());
        })
        .autoPicks({1})
        .requests({1}),
    PickCase("AFullBagKeepsTheQueueAndStopsTheClock", {on(1, {10, 10}), on(2, {10, 10})})
        .queues({1, 2})
        .then([] {
          PackageManager* items = PackageManager::getInstance();
          ground()->update(0.5f);  // the fill let the first go at once
          ASSERT_EQ(ground()->landPickQueue().size(), 1u);
          items->_conSize[EICT_Bag] = 0;
          // Two frames of 0.6 s exceed the one-second interval. Had they counted, the first frame
          // with room in the bag would send the request. Instead it takes another 0.6 + 0.6 s.
          ground()->update(0.6f);
          ground()->update(0.6f);
          EXPECT_EQ(ground()->landPickQueue().size(), 1u) << "kept while the bag is full";
          items->_conSize[EICT_Bag] = 10;
          ground()->update(0.6f);
          EXPECT_EQ(ground()->landPickQueue().size(), 1u) << "the full frames did not count";
          ground()->update(0.6f);
          EXPECT_TRUE(ground()->landPickQueue().empty());
        })
        .autoPicks({1, 2})
        .requests({1, 2}),
};

// GoogleTest builds the test names from the case names, so these have to be unique and made of
// letters and digits, without spaces.
INSTANTIATE_TEST_SUITE_P(Cases, AreaPick, ::testing::ValuesIn(kPickCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GroundItemPickNetTest, TheRequestReachesTheServerAsSixteenBytes) {
  // The eight bytes of the serial all differ, so one that was cut short or reversed could not
  // pass.
  drop({{0x0102030405060708, at(10, 10)}});
  // A single short update is enough, since the first request after a fill does not wait for the
  // interval.
  manager()->update(0.5f);
  recorded();
  const std::vector<testserver::Recorded> got = picks.recorded();
  ASSERT_EQ(got.size(), 1u);
  Bytes want;
  // The expected message is the 4-byte id, the total size of 16 and the 8-byte serial.
  put(want, message_id_crc("NET_SIC_role_pickup_item"));
  put(want, uint32_t{16});
  put(want, int64_t{0x0102030405060708});
  EXPECT_EQ(got[0].bytes, want);
}

// ---- Near the map's edges -------------------------------------------------

struct EdgeCase {
  const char* name;
  CCMapPoint centre;
};

void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

class EdgeWalk : public GroundItemPickNetTest, public ::testing::WithParamInterface<EdgeCase> {};

// A ring tile off the map has an id x + y * width that names a tile on the
// other side; the items there are the ones a faulty walk would queue.
TEST_P(EdgeWalk, SkipsTilesOffTheMapAndMakesNoBoxes) {
  const CCMapPoint c = GetParam().centre;
  // Serial 1 on the centre tile is the one right answer. The planted items count from 100, so a
  // wrong queue shows at once which of them got in.
  std::vector<Drop> drops{on(1, c)};
  int64_t serial = 100;
  for (int x = c._X - 1; x <= c._X + 1; ++x) {
    for (int y = c._Y - 1; y <= c._Y + 1; ++y) {
      if (x >= 0 && y >= 0 && x < kWidth && y < kWidth) continue;
      // From (0, 50) the tile (-1, 50) has the id 4999, which names (99, 49). Ids below 0 or from
      // 10000 up name no tile, so the Top and Bottom cases plant nothing besides the centre's
      // item.
      const int id = x + y * kWidth;
      if (id >= 0 && id < kWidth * kWidth)
        drops.push_back(on(serial++, {id % kWidth, id / kWidth}));
    }
  }
  drop(drops);
  // A faulty walk would pass over an item nobody wants as well, and the test would then prove
  // nothing.
  ASSERT_EQ(manager()->pickItems().size(), drops.size()) << "all of them wanted";
  manager()->setLandPickItem(1, 1.0f, 0);
  // Counted after the drops have made their boxes, so a rise can only come from the walk.
  const size_t boxes = manager()->boxCount();
  manager()->updateLand(c);
  EXPECT_EQ(queue(), std::vector<int64_t>{1});
  EXPECT_EQ(manager()->boxCount(), boxes) << "the walk reads boxes, it makes none";
  // The first update sends the request for 1. The second is longer than the interval, so a wrongly
  // queued item would have its turn too.
  manager()->update(0.5f);
  manager()->update(1.5f);
  EXPECT_EQ(requested(), std::vector<int64_t>{1});
}

const EdgeCase kEdges[] = {
    {"Left", {0, 50}},   {"Right", {99, 50}},   {"Top", {50, 0}},        {"Bottom", {50, 99}},
    {"TopLeft", {0, 0}}, {"TopRight", {99, 0}}, {"BottomLeft", {0, 99}}, {"BottomRight", {99, 99}},
};

INSTANTIATE_TEST_SUITE_P(Sides, EdgeWalk, ::testing::ValuesIn(kEdges),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The nearest-item queries and the take key ----------------------------

TEST_F(GroundItemPickNetTest, TheNearestAutoPickItemWithinHalfAWindow) {
  const engine::Vec2 me = local->getPosition();  // the window is 960 x 640
  drop({{1, me + engine::Vec2(480, 0)},
        {2, me + engine::Vec2(300, 0)},
        {3, me + engine::Vec2(-300, 0)},
        {4, me + engine::Vec2(0, 319)},
        {5, me + engine::Vec2(0, -320)}});
  // Half of the window is 480 by 320 and both limits are exclusive, so 1 at 480 and 5 at -320 are
  // not answered while 4 at 319 is. Items 2 and 3 are equally near, and 2, the lower serial, comes
  // first. The removals add up from step to step.
  const struct {
    int64_t removed;  // before asking; 0 none
    int64_t nearest;  // 0 none
  } steps[] = {{0, 2}, {2, 3}, {3, 4}, {4, 0}};
  for (const auto& s : steps) {
    if (s.removed) manager()->removeMyPickItem(s.removed);
    const GroundItem* got = manager()->GetFirstMyPickItem();
    EXPECT_EQ(got ? got->_nSerialID : 0, s.nearest) << "after removing " << s.removed;
  }
  EXPECT_TRUE(manager()->IsToPickItem(int64_t{4}) == false) << "not in the auto-pick list now";
}

// The pick-up global of the scripts runs the player to that item.
TEST_F(GroundItemPickNetTest, ThePickUpGlobalRunsThePlayerToTheNearestItemToTakeUp) {
  RegistLuaSkillData();
  // Asked once with nothing on the ground, so that the run seen later can be put down to the
  // items.
  run("UI_PickupItem()");
  EXPECT_FALSE(local->_bAutoRun) << "nothing to take up";
  const engine::Vec2 me = local->getPosition();
  drop({{1, me + engine::Vec2(480, 0)}, {2, me + engine::Vec2(160, 0)}});
  const GroundItem* nearest = manager()->GetFirstPickItem();
  ASSERT_NE(nearest, nullptr);
  ASSERT_EQ(nearest->_nSerialID, 2);
  run("UI_PickupItem()");
  EXPECT_TRUE(local->_bAutoRun);
  EXPECT_EQ(local->_ptAutoRunDst, nearest->getPosition());
}

TEST_F(GroundItemPickNetTest, TheNearestItemToTakeUpAskesTheFlagAloneWithinTenThousandPixels) {
  settings()->SetAutoGameFunEvent(EAutoGame_AutoPickAllItem, 1);
  const engine::Vec2 me = local->getPosition();
  // Item 1 is much the nearer but its type has no take-up flag, and the pick-all switch set above
  // does not help it here. Item 2 lies exactly on the limit of 10000 px, which is exclusive.
  drop({{1, me + engine::Vec2(10, 0), kOther}, {2, me + engine::Vec2(10000, 0)}});
  EXPECT_EQ(manager()->GetFirstPickItem(), nullptr) << "switch 35 is not asked; 10000 px is out";
  drop({{3, me + engine::Vec2(0, 2000)}});
  ASSERT_NE(manager()->GetFirstPickItem(), nullptr);
  EXPECT_EQ(manager()->GetFirstPickItem()->_nSerialID, 3);
  // Two as near: the lower tile id is found first, whatever the serials.
  drop({{4, me + engine::Vec2(480, 0)}, {5, me + engine::Vec2(-480, 0)}});
  ASSERT_NE(manager()->GetFirstPickItem(), nullptr);
  // 480 px are ten tiles, so from column 10 item 5 is on column 0 and item 4 on column 20 of the
  // same row, ids 1000 and 1020. The auto-pick query above settled its tie for the lower serial,
  // but this search goes by tile.
  EXPECT_EQ(manager()->GetFirstPickItem()->_nSerialID, 5);
}

TEST_F(GroundItemPickNetTest, TheTakeKeyRequestsTheFirstItemOfTheTileOnlyWhenStanding) {
  drop({on(7, tile()), on(8, tile())});
  const struct {
    eRoleAct act;
    std::vector<int64_t> requested;  // so far
  } acts[] = {{RA_RUN, {}}, {RA_WALK, {}}, {RA_ATTACK, {}}, {RA_STAND, {7}}, {RA_STAND, {7}}};
  // The lists are cumulative. The second stand still expects {7}, since that request is pending
  // and the key does not move on to 8, which lies on the same tile.
  for (const auto& a : acts) {
    local->setRoleAct(a.act);
    manager()->updatePos();
    EXPECT_EQ(requested(), a.requested) << "act " << a.act;
  }
}

// ---- The flight into a window ---------------------------------------------

class PickFlight : public GroundItemPickNetTest {
 protected:
  void SetUp() override {
    GroundItemPickNetTest::SetUp();
    // In place before the script makes its window, and used again by the test that closes the
    // window in mid-flight.
    setWorldWindows(&windows);
    CppLua::getInstance();
    RegistLuaUI();
    run(R"lua(
      local bag = UI_WndCreate('PickBag', 5, 0)
      local slot = UI_TextCreate('PickBag', 'Slot', bag, 0, 14, 'bag', 'FFFFFF', '')
      UI_WndShow('PickBag', 0)
    )lua");
    window = CppLua::getInstance()->GetUsedLayer("PickBag");
    ASSERT_NE(window, nullptr);
    slot = CppLua::getInstance()->GetNode("PickBag", "Slot");
    ASSERT_NE(slot, nullptr);
    // Slot and window both stand away from the origin, so a flight that left out a conversion
    // between map and window coordinates would miss the slot.
    slot->setPosition({300, 200});
    slot->setContentSize({40, 20});
    window->setPosition({100, 50});
    // One second of flight. The quarter-second step in the tests below counts on it.
    manager()->bingPickItemTarget("PickBag", "Slot", 1.0f);
    drop({on(42, {10, 10})});
    item = manager()->searchItem(42);
    ASSERT_NE(item, nullptr);
    // Both numbers are taken with the item already out of the pool. A proper return therefore
    // makes the pool one larger and leaves the object count as it is.
    made = manager()->objectCount();
    pool = manager()->poolSize();
  }

  // The pick asked, then the item's disappearance.
  void pickUp() {
    manager()->sndPickItem(42, kWanted);
    ASSERT_TRUE(link.deliver({disappear(42)}));
  }
  // Frames of the world until the item is back or the time has run out.
  bool landed(float dt = 0.1f) {
    // At the default step the bound is ten seconds against a flight of one, so an item that does
    // not come back fails the test and does not hang it. Manager and director are both stepped, as
    // they are in a frame of the world.
    for (int i = 0; i < 100 && manager()->flyingCount() > 0; ++i) {
      manager()->update(dt);
      director()->tick(dt);
    }
    return manager()->flyingCount() == 0;
  }
  // Where the slot's centre is in the window.
  engine::Vec2 destination() const {
    // The added (20, 10) is half of the slot's 40 x 20, which leads from its corner to its centre.
    return window->convertToNodeSpace(slot->convertToWorldSpace({0, 0})) + engine::Vec2(20, 10);
  }

  // The world takes a closed window out of the scene, which destroys it.
  class Windows : public WorldWindows {
   public:
    void DoDeleteLayer(ZrLayer* window, bool remove) override {
      if (remove) window->removeFromParent();
    }
  } windows;
  ZrLayer* window = nullptr;
  engine::Node* slot = nullptr;
  GroundItem* item = nullptr;
  size_t made = 0;
  size_t pool = 0;
};

TEST_F(PickFlight, ThePickedItemJumpsEasedIntoTheSlotAndReturnsToThePool) {
  // Converted before the pick, while the item still stands on the map. Afterwards its root is a
  // child of the window and its position is relative to that.
  const engine::Vec2 start = window->convertToNodeSpace(item->getPosition());
  pickUp();
  EXPECT_EQ(manager()->searchItem(42), nullptr) << "out of the live map";
  EXPECT_EQ(manager()->poolSize(), pool) << "and not in the pool";
  EXPECT_EQ(manager()->flyingCount(), 1u);
  engine::Node* root = item->rootNode();
  EXPECT_EQ(root->getParent(), window);
  EXPECT_EQ(root->getPosition(), start) << "the same place on the screen";

  // A quarter of the flight's second: the sine ease-out is ahead of the
  // straight line, and the one hop of 100 px is near its top.
  manager()->update(0);
  // The zero steps come first, so the quarter second is counted from a flight that has already
  // begun.
  director()->tick(0);
  director()->tick(0.25f);
  const engine::Vec2 end = destination();
  // The sine ease-out gives sin(pi / 8), about 0.38, where a straight line would be at 0.25.
  const float eased = std::sin(0.25f * 3.14159265f / 2);
  const engine::Vec2 now = root->getPosition();
  EXPECT_NEAR((now.x - start.x) / (end.x - start.x), eased, 0.02f);
  // The hop is a parabola over the eased progress, added to the straight path: 100 * 4 * 0.38 *
  // 0.62 is about 94 px.
  EXPECT_NEAR(now.y - (start.y + (end.y - start.y) * eased), 100 * 4 * eased * (1 - eased), 2.0f);

  ASSERT_TRUE(landed());
  EXPECT_EQ(root->getParent(), nullptr);
  EXPECT_EQ(manager()->poolSize(), pool + 1);
  EXPECT_EQ(manager()->objectCount(), made);
}

struct CutCase {
  const char* name;
  bool worldCloses;  // else the window closes
};

void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

class FlightCut : public PickFlight, public ::testing::WithParamInterface<CutCase> {};

TEST_P(FlightCut, LeavesNoItemBehind) {
  pickUp();
  ASSERT_EQ(manager()->flyingCount(), 1u);
  engine::Node* root = item->rootNode();
  manager()->update(0);
  director()->tick(0);
  director()->tick(0.25f);
  ASSERT_EQ(root->getNumberOfRunningActions(), 1u) << "on its way";
  if (GetParam().worldCloses) {
    // The item in flight is neither in the live map nor in the pool, and destroy has to free it as
    // well. The branch returns at once because item and root now point to freed objects.
    manager()->destroy();
    EXPECT_EQ(manager()->flyingCount(), 0u);
    EXPECT_EQ(manager()->objectCount(), 0u) << "freed with the pool";
    return;
  }
  worldWindows().DoDeleteLayer(window, true);
  // Closing destroyed the window and the slot inside it, so neither pointer may be followed any
  // more.
  window = nullptr;
  slot = nullptr;
  director()->tick(0);
  ASSERT_TRUE(landed());
  // The item outlives the window it was a child of: it comes back without a parent, and no object
  // was lost or made anew.
  EXPECT_EQ(item->rootNode()->getParent(), nullptr);
  EXPECT_EQ(manager()->poolSize(), pool + 1);
  EXPECT_EQ(manager()->objectCount(), made);
}

const CutCase kCuts[] = {{"WindowClosed", false}, {"WorldClosed", true}};

INSTANTIATE_TEST_SUITE_P(Cuts, FlightCut, ::testing::ValuesIn(kCuts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PickFlight, WithoutItsWindowThePickedItemVanishesAtOnce) {
  // No window has this name, so there is nothing to fly into. The item is back in the pool within
  // the same delivery, without a frame being stepped.
  manager()->bingPickItemTarget("Gone", "Slot", 1.0f);
  pickUp();
  EXPECT_EQ(manager()->flyingCount(), 0u);
  EXPECT_EQ(item->rootNode()->getParent(), nullptr);
  EXPECT_EQ(manager()->poolSize(), pool + 1);
  EXPECT_EQ(manager()->objectCount(), made);
}

}  // namespace
