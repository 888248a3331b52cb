// The ground-item manager over a real connection: the server's reports of
// items on the ground, their disappearance, the announced drops reaching
// real Lua, the slag heaps, a pushed-back dropper holding its drops, a map
// change with its buffer, the pool of item objects, and the checked views
// of counted and non-finite records. The local player (a real role
// manager and player) stands on tile (10, 10) of a 100 x 100 map of
// 48 x 32 pixel tiles; the map's face for the ground items is recorded
// here, its tiles those of the role tests' table map.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Framework/World.h"
#include "GameLogic/AutoGameSetMgr.h"
#include "GameLogic/GroundItemManager.h"
#include "GameLogic/ManagerSources.h"
#include "GameLogic/MineSlagHeap.h"
#include "Role/Monster.h"
#include "Role/RoleStates.h"
#include "Script/CppLua.h"
#include "platform/android/Log.h"
#include "support/GroundItemMap.h"
#include "support/ItemCatalogue.h"
#include "support/PlayerTest.h"
#include "testserver/Fields.h"

namespace {

using testserver::Bytes;
using testserver::Fields;

constexpr uint32_t kNobody = 0xFFFFFFFF;
constexpr uint32_t kPotion = 1001001;
constexpr uint32_t kRing = 2009001;
constexpr int kPotionDropSound = 41;
constexpr int kRingDropSound = 42;
// The one map id that mapFacts answers. A drop announced for another id, such as 9999 below, finds
// no facts and is not kept.
constexpr unsigned kFieldMap = 3017;
constexpr uint32_t kDropper = 900;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// The header takes 8 bytes, the id and then the total size, so the offsets given to Fields below
// start at 8 unless a builder asks to count from the body.
Bytes message(const char* name, const Bytes& body) {
  return testserver::message(message_id_crc(name), body);
}

// One report of an item lying at a map pixel point.
struct Drop {
  int64_t serial = 0;
  uint32_t type = kPotion;
  float x = 0;
  float y = 0;
  // True marks a fresh drop, which jumps and makes its sound. False marks an item that was already
  // lying there.
  bool created = true;
  // With 0 the dropper is no role in view, so the item is placed at once and nobody holds it back.
  uint32_t dropper = 0;
  uint32_t owner = kNobody;
};

Bytes itemReport(const Drop& d, const char* name = "NET_SIS_synchronize_item") {
  // The 65 bytes are packed without padding. The position takes the 12 bytes from 40, and the
  // created flag sits at the unaligned offset 61, where its four bytes end the message.
  return Fields(65)
      .put<int64_t>(8, d.serial)
      .put<uint32_t>(16, d.dropper)
      .put<uint32_t>(20, d.owner)
      .put<uint32_t>(24, kNobody)
      .put<uint32_t>(32, d.type)
      .put<int32_t>(36, 2)
      .position(40, d.x, d.y)
      .put<int8_t>(56, 3)
      .put<int32_t>(61, d.created ? 1 : 0)
      .message(name);
}

// `count` as announced, then the records as they are.
Bytes batch(uint32_t count, const std::vector<Bytes>& records) {
  // The count is written as given and not taken from records.size(), so a test can announce more
  // than it sends. Each record is a whole message with its own header, and a true batch of n items
  // measures 12 + 65 * n bytes.
  Bytes body;
  testnet::appendU32(body, count);
  for (const Bytes& r : records) body.insert(body.end(), r.begin(), r.end());
  return message("NET_SIS_synchronize_item_batch", body);
}

Bytes disappear(const std::vector<int64_t>& serials, size_t extraBytes = 0) {
  Bytes body;
  // The serials go out low byte first, with no count before them. The reader can learn their
  // number from the message size alone: 24 bytes less the 8 of the header make two serials.
  for (int64_t s : serials)
    for (int i = 0; i < 8; ++i) body.push_back(static_cast<uint8_t>(s >> (8 * i)));
  // Bytes that do not fill a serial. Four of them behind one serial give a size of 20, and that
  // tail must not be read as a second serial.
  body.insert(body.end(), extraBytes, 0xAB);
  return message("NET_SIS_role_ground_item_disappear", body);
}

Bytes broadcast(uint32_t type, unsigned mapId, float x, float y) {
  return Fields(24)
      .put<uint32_t>(8, type)
      .put<uint32_t>(12, mapId)
      .put<float>(16, x)
      .put<float>(20, y)
      .message("NET_SIS_broadcast_drop_item");
}

Bytes addSlag(int64_t id, uint16_t count, float x, float y) {
  // The position takes 12 bytes, so the id follows at 20 and the count at 28, which makes 30 bytes
  // in all.
  return Fields(30).position(8, x, y).put<int64_t>(20, id).put<uint16_t>(28, count).message(
      "NET_SIS_AddMineSlag");
}

Bytes delSlag(int64_t id) { return Fields(16).put<int64_t>(8, id).message("NET_SIS_DelMineSlag"); }

struct Slag {
  int64_t id;
  uint16_t count;
  float x;
  float y;
};

Bytes allSlags(uint32_t count, const std::vector<Slag>& slags) {
  Bytes body;
  testnet::appendU32(body, count);
  for (const Slag& s : slags) {
    // A record of the list has no header of its own. Fields still makes one, so its 8 bytes are
    // cut off below and the name given to it does not reach the wire. What remains is 26 bytes,
    // with the id at 16 and the count at 24.
    Bytes record = Fields(26, Fields::FromBody)
                       .position(0, s.x, s.y)
                       .put<int64_t>(16, s.id)
                       .put<uint16_t>(24, s.count)
                       .message("unused");
    body.insert(body.end(), record.begin() + 8, record.end());
  }
  return message("NET_SIS_SendAllMineSlag", body);
}

// Declared ahead because the two classes need each other: the faces make the heaps, and a heap
// goes back to its faces to be put on the ground layer.
class GroundFaces;

// A slag heap as the map's art face makes it: the count clamped to 1..5,
// each changed count loading that count's picture.
class TestHeap : public engine::Node, public MineSlagHeap {
 public:
  static TestHeap* make(short count, GroundFaces* faces);
  engine::Node* node() override { return this; }
  short getCount() const override { return m_count; }
  void setCount(short count) override;
  int64_t getSeriallID() const override { return m_id; }
  void setSeriallID(int64_t id) override { m_id = id; }
  void addToMap(const engine::Vec2& pos) override;

  // Grows when the shown count changes, so its length tells how often a picture was loaded and not
  // merely which one is up now.
  std::vector<std::string> pictures;

 private:
  GroundFaces* m_faces = nullptr;
  // Starts outside the shown range of 1 to 5, so the first setCount finds a change whatever count
  // it gets, and a new heap has exactly one picture.
  short m_count = 0;
  int64_t m_id = 0;
};

// The map's and the world's faces as the ground items use them.
class GroundFaces : public testground::GroundItemMap, public ManagerWorld {
 public:
  // The map.
  std::optional<MapFacts> mapFacts(unsigned id) const override {
    if (id != kFieldMap) return std::nullopt;
    // The 100 enters into the row told to the scripts, which is counted from the other edge: a
    // drop on row 6 comes out as 100 - 6 = 94.
    return MapFacts{"比奇", 100};
  }
  engine::Node* createFrameNode(const std::string& name, int tag) override {
    engine::Node* node = engine::Node::create();
    node->setName(name);
    node->setTag(tag);
    return node;
  }
  engine::Node* createItemLabel(const std::string& text, const engine::Color3B&,
                                const engine::Color3B&) override {
    engine::Node* node = engine::Node::create();
    node->setName(text);
    return node;
  }
  MineSlagHeap* createMineSlag(short count) override { return TestHeap::make(count, this); }

  // The world.
  bool get64BitServer() const override { return false; }
  void UpdateNewEquip() override {}
  void playSoundEffect(int soundId) override { sounds.push_back(soundId); }
  bool isGotoNewMap() const override { return changingMap; }

  std::vector<int> sounds;
  // While this is set the manager buffers the reports and places nothing, so a test that sets it
  // finds its items on the map after switchMap and not before.
  bool changingMap = false;
};

TestHeap* TestHeap::make(short count, GroundFaces* faces) {
  auto* heap = new TestHeap();
  // addToMap follows this pointer, so it is set before the heap is handed out. The first picture
  // is loaded here too, by the setCount that follows.
  heap->m_faces = faces;
  heap->setCount(count);
  heap->autorelease();
  return heap;
}

void TestHeap::setCount(short count) {
  const short shown = std::clamp<short>(count, 1, 5);
  // The shown counts are compared, not the reported ones. A heap reported with 9 shows 5, and a
  // later 7 also shows 5, so it loads no picture.
  if (shown == m_count) return;
  m_count = shown;
  pictures.push_back("14010036000000" + std::to_string(shown));
}

void TestHeap::addToMap(const engine::Vec2& pos) {
  m_faces->addGroundItem(this);
  setPosition(pos);
}

class GroundItemManagerNetTest : public testplayer::PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    CppLua::getInstance();  // the scripts' face of the managers
    // The scene is given to the world before open(), and open() binds the handlers that the
    // reports need. The bound() check confirms this before any test delivers a message.
    World::SetScene(scene());
    World::getInstance()->open();  // binds the manager's handlers
    ASSERT_TRUE(link.sync());
    ASSERT_TRUE(grounds()->bound());
    // The ground items' map and the world's flag and sounds, as recorded.
    faces.attach(scene());
    // The faces are a member of this fixture and are passed by address, so TearDown sets both
    // pointers back to null before the member is destroyed.
    setManagerMap(&faces);
    setManagerWorld(&faces);
    // The script side is reduced to a recorder. ShowItemDrop joins name, map, x and y with bars
    // and appends the line to the global table shown, which the tests read back through eval.
    run("shown = {} MainMenu = {ShowItemDrop = function(name, map, x, y) "
        "shown[#shown + 1] = name .. '|' .. map .. '|' .. x .. '|' .. y end}");
    addType(kPotion, PIT_YaoPin, "Red Potion", kPotionDropSound);
    addType(kRing, PIT_Equip, "Copper Ring", kRingDropSound);
    // The scripts are told this name, in GBK bytes, and not the "Copper Ring" of the type row
    // above.
    EquipTypeData ring;
    ring.name = "铜戒指";
    testitems::addEquipType(kRing, ring);
    settings()->m_mapFunEvent[EAutoGame_FlashItem] = 1;
  }
  void TearDown() override {
    GroundItemManager* g = grounds();
    // The buffers survive a destroy, so they are emptied by hand. clearBuffer drops the waiting
    // item reports, and switchMap then puts the waiting heaps on the map, where the closing world
    // takes them along.
    g->clearBuffer();
    faces.changingMap = false;
    g->switchMap();  // places what the slag buffer still holds
    // Closing has to undo open(): the handlers are unbound and every item object is freed. The
    // lines after the two checks clear what belongs to singletons and would otherwise reach the
    // next test.
    World::getInstance()->close(false);
    EXPECT_FALSE(g->bound());
    EXPECT_EQ(g->objectCount(), 0u);
    g->clearPickPickItemList();
    settings()->m_mapFunEvent.clear();
    testitems::clearCatalogue();
    CppLua::destroyInstance();
    World::SetScene(nullptr);
    setManagerMap(nullptr);
    setManagerWorld(nullptr);
    PlayerTest::TearDown();
  }

  static GroundItemManager* grounds() { return GroundItemManager::getInstance(); }
  static AutoGameSetMgr* settings() { return AutoGameSetMgr::getInstance(); }
  static void addType(uint32_t id, ePackageItemType kind, const char* name, int dropSound) {
    ItemTypeData row = testitems::typeRow(id, kind, name);
    row.dropSound = dropSound;
    testitems::addItemType(row);
  }

  static Drop dropAt(int64_t serial, int x, int y) {
    Drop d;
    d.serial = serial;
    d.x = at(x, y).x;
    d.y = at(x, y).y;
    return d;
  }

  // The serials on the map, in order.
  static std::vector<int64_t> live() {
    std::vector<int64_t> out;
    for (const auto& [serial, item] : grounds()->usedItems()) out.push_back(serial);
    return out;
  }
  // Each live item stands on the ground layer at its report's tile.
  void expectPlaced(int64_t serial, CCMapPoint tile) {
    // A failed ASSERT_NE ends this helper and not the test that called it. It keeps the two checks
    // below from reading through a null item.
    GroundItem* item = grounds()->searchItem(serial);
    ASSERT_NE(item, nullptr) << serial;
    EXPECT_EQ(item->rootNode()->getParent(), faces.ground) << serial;
    EXPECT_EQ(item->tile(), tile) << serial;
  }
  static bool jumping(int64_t serial) {
    const GroundItem* item = grounds()->searchItem(serial);
    // The jump is an action on the icon holder, while the root node keeps the item's place. A
    // serial that is not on the map counts as not jumping.
    return item && item->iconHolder()->getNumberOfRunningActions() > 0;
  }
  std::vector<int64_t> heaps() const {
    std::vector<int64_t> out;
    for (const auto& [id, heap] : grounds()->mineSlags()) out.push_back(id);
    return out;
  }
  static TestHeap* heap(int64_t id) {
    const auto found = grounds()->mineSlags().find(id);
    // The cast holds because the heaps come from createMineSlag of the faces, which makes TestHeap
    // objects. The null for an unknown id lets a test assert that a heap exists before using it.
    return found == grounds()->mineSlags().end() ? nullptr : static_cast<TestHeap*>(found->second);
  }

  GroundFaces faces;
};

// --- Reports and disappearances ---

TEST_F(GroundItemManagerNetTest, AReportedItemLiesOnItsTileAndAFreshDropJumpsWithItsSound) {
  Drop fresh = dropAt(11, 14, 6);
  Drop old = dropAt(12, 15, 6);
  old.created = false;
  ASSERT_TRUE(link.deliver({itemReport(fresh), itemReport(old)}));
  EXPECT_EQ(live(), (std::vector<int64_t>{11, 12}));
  expectPlaced(11, {14, 6});
  expectPlaced(12, {15, 6});
  EXPECT_TRUE(jumping(11));
  EXPECT_FALSE(jumping(12)) << "an item already lying there does not jump";
  // One sound for two reports of the same type: the item that was already lying there is silent.
  EXPECT_EQ(faces.sounds, std::vector<int>{kPotionDropSound});
  EXPECT_EQ(grounds()->searchItem(11)->_num, 2);

  // Reported again while shown: ignored, still one object on the tile.
  ASSERT_TRUE(link.deliver({itemReport(dropAt(11, 20, 20))}));
  // The second report named tile (20, 20), yet the first place stands. The box size rules out a
  // second object lying there under the same serial.
  expectPlaced(11, {14, 6});
  const GroundItemBox* box = grounds()->findGroundItemBox({14, 6});
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->size(), 1u);
}

TEST_F(GroundItemManagerNetTest, ADisappearanceRemovesTheWholeSerialsItsSizeHolds) {
  struct Case {
    const char* what;
    std::vector<int64_t> serials;
    size_t extra;
    std::vector<int64_t> left;
  };
  const Case cases[] = {
      {"24 bytes: two serials", {21, 23}, 0, {22}},
      {"8 bytes: none", {}, 0, {21, 22, 23}},
      {"20 bytes: one serial and a part", {22}, 4, {21, 23}},
      {"an unknown serial", {99}, 0, {21, 22, 23}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(link.deliver({itemReport(dropAt(21, 11, 10)), itemReport(dropAt(22, 12, 10)),
                              itemReport(dropAt(23, 13, 10))}));
    // Read after the three items have left the pool, so the expected size is this plus the items
    // returned. With only 22 left that is pooled + 3 - 1, two more than before.
    const size_t pooled = grounds()->poolSize();
    const Bytes gone = disappear(c.serials, c.extra);
    ASSERT_TRUE(link.deliver({gone}));
    EXPECT_EQ(live(), c.left) << c.what;
    EXPECT_EQ(grounds()->poolSize(), pooled + 3 - c.left.size()) << c.what << ": back in the pool";
    for (int64_t serial : {21, 22, 23}) {
      const bool kept = std::find(c.left.begin(), c.left.end(), serial) != c.left.end();
      // The column follows from the serial, 11 for 21 up to 13 for 23. A box may be missing or may
      // stay behind empty, and both mean that nothing lies there.
      const GroundItemBox* box = grounds()->findGroundItemBox({static_cast<int>(serial - 10), 10});
      EXPECT_EQ(box && !box->empty(), kept) << c.what << " " << serial;
    }
    // Clears what the case left, so the next one starts from the same three reports. Serials that
    // are already gone are passed over.
    ASSERT_TRUE(link.deliver({disappear({21, 22, 23})}));
  }
  EXPECT_EQ(disappear({21, 23}).size(), 24u);
}

// --- The per-frame step ---

TEST_F(GroundItemManagerNetTest, EachFrameBlinksTheGlowsAndShowsOnlyTheItemsInTheViewWindow) {
  // The local player stands on (10, 10): 14 rows down is 448 px, outside
  // the window (440) but within 15 tiles; 16 columns across is 768 px,
  // inside the window (780) but beyond 15 tiles.
  ASSERT_TRUE(link.deliver({itemReport(dropAt(71, 10, 10)), itemReport(dropAt(72, 10, 24)),
                            itemReport(dropAt(73, 26, 10))}));
  GroundItem* near = grounds()->searchItem(71);
  GroundItem* below = grounds()->searchItem(72);
  GroundItem* across = grounds()->searchItem(73);
  ASSERT_TRUE(near && below && across);
  settings()->m_mapFunEvent[EAutoGame_FlashItem] = 0;
  grounds()->update(2.5f);  // the blink at rest: glows hidden, its clock at 0
  EXPECT_TRUE(near->isVisible());
  EXPECT_FALSE(below->isVisible());
  EXPECT_TRUE(across->isVisible());
  // Visibility and picture are decided separately. This item is hidden by the pixel window but
  // near enough in tiles to have its picture made; the next one is the reverse.
  EXPECT_NE(below->icon(), nullptr);
  EXPECT_EQ(across->icon(), nullptr) << "beyond 15 tiles no picture is made";
  ASSERT_NE(near->glow(), nullptr);
  const engine::Node* glows = near->glow()->getParent();

  settings()->m_mapFunEvent[EAutoGame_FlashItem] = 1;
  struct Step {
    float dt;
    bool shown;
  };
  // The turn falls between 1.9 and 2.1 seconds of added time, and the clock then restarts at zero.
  // So 1.5 is too short, 1.5 + 0.6 = 2.1 shows the glows, 1.9 keeps them, 1.9 + 0.2 = 2.1 hides
  // them, and 2.1 in a single frame shows them again.
  const Step steps[] = {{1.5f, false}, {0.6f, true}, {1.9f, true}, {0.2f, false}, {2.1f, true}};
  for (const Step& step : steps) {
    grounds()->update(step.dt);
    EXPECT_EQ(glows->isVisible(), step.shown) << step.dt;
  }
  settings()->m_mapFunEvent[EAutoGame_FlashItem] = 0;
  grounds()->update(2.1f);
  EXPECT_FALSE(glows->isVisible()) << "off: hidden from the next turn";

  // The window follows the player. From (10, 24) the first item is 14 rows away, 448 px, and so is
  // the one at (26, 10), which its distance across alone would still have shown.
  local->setPosition(at(10, 24));
  grounds()->update(0.1f);
  EXPECT_FALSE(near->isVisible());
  EXPECT_TRUE(below->isVisible());
  EXPECT_FALSE(across->isVisible());
}

// --- The checked views ---

TEST_F(GroundItemManagerNetTest, ABatchReadsTheRecordsItsSizeHoldsEachCheckedByItsOwnId) {
  const Bytes first = itemReport(dropAt(31, 11, 11));
  // It has the same length and layout as its neighbours and differs in the id. The third record is
  // found only if the reader steps over this one by its whole 65 bytes.
  const Bytes wrongId = itemReport(dropAt(32, 12, 11), "NET_SIS_AddMineSlag");
  const Bytes third = itemReport(dropAt(33, 13, 11));
  ASSERT_TRUE(link.deliver({batch(3, {first, wrongId, third})}));
  EXPECT_EQ(live(), (std::vector<int64_t>{31, 33})) << "a record named otherwise is skipped";

  // Four announced, two whole records and a part of a third follow.
  Bytes lying = batch(4, {itemReport(dropAt(34, 14, 11)), itemReport(dropAt(35, 15, 11))});
  const Bytes part = itemReport(dropAt(36, 16, 11));
  lying.insert(lying.end(), part.begin(), part.begin() + 40);
  // The size in the header was set before the part was appended. The new total, 8 + 4 + 2 * 65 +
  // 40 = 182, is written over it low byte first, so the message arrives whole and the cut falls
  // inside its last record.
  lying[4] = static_cast<uint8_t>(lying.size());
  lying[5] = static_cast<uint8_t>(lying.size() >> 8);
  // Opened after the first batch, so the line counted below belongs to the message with the false
  // count.
  android::LogCapture log;
  ASSERT_TRUE(link.deliver({lying}));
  EXPECT_EQ(live(), (std::vector<int64_t>{31, 33, 34, 35}));
  EXPECT_EQ(log.count("NET_SIS_synchronize_item_batch"), 1u);
}

TEST_F(GroundItemManagerNetTest, TheSlagListReadsTheRecordsItsSizeHolds) {
  // Five announced and two sent, while the size is true to the two: 12 + 2 * 26 = 64 bytes. The
  // reader has to stop where the size ends and log it once.
  Bytes lying = allSlags(5, {{1, 2, 100, 100}, {2, 3, 200, 100}});
  android::LogCapture log;
  ASSERT_TRUE(link.deliver({lying}));
  EXPECT_EQ(heaps(), (std::vector<int64_t>{1, 2}));
  EXPECT_EQ(log.count("NET_SIS_SendAllMineSlag"), 1u);
  EXPECT_EQ(allSlags(2, {{1, 2, 100, 100}, {2, 3, 200, 100}}).size(), 12u + 2 * 26);
}

TEST_F(GroundItemManagerNetTest, APositionThatIsNotFiniteDropsItsReportWithOneLine) {
  // Type, owner and the other coordinate stay ordinary, so the value that is not finite is the
  // sole ground for refusing the report. The announced drops below use the ring and the known map
  // for the same reason.
  Drop nanX = dropAt(41, 11, 12);
  nanX.x = kNaN;
  Drop infY = dropAt(42, 11, 12);
  infY.y = -kInf;
  struct Case {
    const char* what;
    Bytes message;
  };
  const Case cases[] = {
      {"an item's x", itemReport(nanX)},
      {"an item's y", itemReport(infY)},
      {"a batch record", batch(1, {itemReport(nanX)})},
      {"a heap's x", addSlag(5, 2, kInf, 100)},
      {"a heap of the list", allSlags(1, {{6, 2, 100, kNaN}})},
      {"an announced drop's x", broadcast(kRing, kFieldMap, kNaN, 100)},
      {"an announced drop's y", broadcast(kRing, kFieldMap, 100, kInf)},
  };
  for (const Case& c : cases) {
    android::LogCapture log;
    ASSERT_TRUE(link.deliver({c.message}));
    EXPECT_EQ(log.count("not finite"), 1u) << c.what;
    // No other line is allowed, so a refused record must not set off a further message, such as
    // one about the size.
    EXPECT_EQ(log.lines().size(), 1u) << c.what;
    EXPECT_TRUE(live().empty()) << c.what;
    EXPECT_TRUE(heaps().empty()) << c.what;
    EXPECT_TRUE(grounds()->dropInfos().empty()) << c.what;
  }
  // A finite report after them is placed.
  ASSERT_TRUE(link.deliver({itemReport(dropAt(43, 11, 12))}));
  EXPECT_EQ(live(), std::vector<int64_t>{43});
}

// --- Announced drops ---

TEST_F(GroundItemManagerNetTest, SevenAnnouncedDropsReachTheScriptsAsTheLastFiveOldestFirst) {
  std::vector<Bytes> drops = {broadcast(kPotion, kFieldMap, 100, 100),  // not equipment
                              broadcast(kRing, 9999, 100, 100)};        // an unknown map
  // These stand on columns 14 to 20. With the last five kept, 14 and 15 fall away, and shown[1] is
  // the oldest one left, column 16.
  for (int i = 0; i < 7; ++i)
    drops.push_back(broadcast(kRing, kFieldMap, at(14 + i, 6).x, at(14 + i, 6).y));
  ASSERT_TRUE(link.deliver(drops));
  // All seven are stored. The cut to five happens in ShowDorpInfo, which also empties the list.
  EXPECT_EQ(grounds()->dropInfos().size(), 7u);
  grounds()->ShowDorpInfo();
  EXPECT_TRUE(grounds()->dropInfos().empty());
  // GBK: "\xCD\xAD\xBD\xE4\xD6\xB8" the ring, "\xB1\xC8\xC6\xE6" the map.
  const std::string ring = "\xCD\xAD\xBD\xE4\xD6\xB8|\xB1\xC8\xC6\xE6|";
  EXPECT_EQ(eval("#shown"), "5");
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(eval("shown[" + std::to_string(i + 1) + "]"), ring + std::to_string(16 + i) + "|94")
        << i;
  grounds()->ShowDorpInfo();
  EXPECT_EQ(eval("#shown"), "5") << "nothing left to show";
}

// --- A pushed-back dropper ---

TEST_F(GroundItemManagerNetTest, APushedBackDropperHoldsItsDropsUntilItPlacesThem) {
  auto* monster = setUp(new Monster(), kDropper, at(12, 10));
  // Set before the reports arrive, because the handler looks at the dropper's state then and gives
  // the item to its _vecItem instead of placing it.
  monster->getStateMachine()->SetCurrentState(RoleStateBeCollide::getInstance());
  Drop held = dropAt(51, 12, 10);
  held.dropper = kDropper;
  Drop other = dropAt(52, 13, 10);
  other.dropper = kDropper + 1;  // not in view
  ASSERT_TRUE(link.deliver({itemReport(held), batch(1, {itemReport(other)})}));
  // Item 52 came in the same delivery, through a batch. Its dropper 901 is no role on the map, so
  // nobody can hold it and it is placed.
  EXPECT_EQ(live(), std::vector<int64_t>{52});
  EXPECT_EQ(monster->_vecItem.size(), 1u);

  // The monster leaves the pushed-back state first, and doDead then places what it holds. The held
  // report keeps its created flag, which is why a jump is expected below.
  monster->getStateMachine()->SetCurrentState(RoleStateStand::getInstance());
  monster->doDead();
  EXPECT_EQ(live(), (std::vector<int64_t>{51, 52}));
  expectPlaced(51, {12, 10});
  EXPECT_TRUE(jumping(51)) << "placed as the fresh drop it was";
  EXPECT_TRUE(monster->_vecItem.empty());
}

// --- A map change ---

TEST_F(GroundItemManagerNetTest, ReportsDuringAMapChangeArePlacedBySwitchMapWithoutSoundOrJump) {
  faces.changingMap = true;
  Drop first = dropAt(61, 14, 6);
  Drop moved = dropAt(62, 15, 6);
  Drop again = moved;
  // The same serial on another tile, later in the same batch, so 62 has to end up on (16, 7).
  again.x = at(16, 7).x;
  again.y = at(16, 7).y;
  ASSERT_TRUE(link.deliver({itemReport(first), batch(2, {itemReport(moved), itemReport(again)}),
                            itemReport(dropAt(63, 17, 6)), addSlag(7, 3, 300, 300),
                            allSlags(1, {{8, 9, 400, 300}})}));
  EXPECT_TRUE(live().empty());
  EXPECT_TRUE(heaps().empty());
  EXPECT_EQ(grounds()->bufferedCount(), 3u) << "a later copy of a serial replaces the earlier";
  EXPECT_EQ(grounds()->bufferedSlagCount(), 1u) << "the whole list replaces the buffered heaps";

  // Removed by the server meanwhile: the buffered reports go with them.
  ASSERT_TRUE(link.deliver({disappear({63}), delSlag(8), addSlag(9, 1, 500, 300)}));
  EXPECT_EQ(grounds()->bufferedCount(), 2u);
  // Heap 8 went and heap 9 came, so the number is the same as before while the content is not. The
  // heap list at the end tells the two apart.
  EXPECT_EQ(grounds()->bufferedSlagCount(), 1u);

  // The world's change: destroy, the new map, init, switchMap, flag off.
  faces.sounds.clear();
  // Both buffers have to come through destroy and init unharmed, since switchMap reads them
  // afterwards, with the flag still on.
  grounds()->destroy();
  grounds()->init();
  grounds()->switchMap();
  faces.changingMap = false;
  EXPECT_EQ(live(), (std::vector<int64_t>{61, 62}));
  expectPlaced(61, {14, 6});
  expectPlaced(62, {16, 7});
  EXPECT_FALSE(jumping(61));
  EXPECT_FALSE(jumping(62));
  EXPECT_TRUE(faces.sounds.empty());
  EXPECT_EQ(heaps(), std::vector<int64_t>{9});
  EXPECT_EQ(grounds()->bufferedCount(), 0u);
  EXPECT_EQ(grounds()->bufferedSlagCount(), 0u);
}

// --- Slag heaps ---

TEST_F(GroundItemManagerNetTest, SlagCountsAreShownWithinOneToFiveAndARepeatedAddOnlyCounts) {
  struct Case {
    uint16_t count;
    const char* picture;
  };
  const Case cases[] = {{9, "140100360000005"}, {0, "140100360000001"}, {3, "140100360000003"}};
  // Raised before each use, so the heaps get the ids 11, 12 and 13, on which the checks after the
  // loop rely.
  int64_t id = 10;
  for (const Case& c : cases) {
    ASSERT_TRUE(link.deliver({addSlag(++id, c.count, 300, 200)}));
    ASSERT_NE(heap(id), nullptr) << c.count;
    // A single picture shows that the count was clamped before the first load, with no passing
    // picture for 9 or 0.
    EXPECT_EQ(heap(id)->pictures, std::vector<std::string>{c.picture}) << c.count;
    EXPECT_EQ(heap(id)->getParent(), faces.ground);
  }
  TestHeap* first = heap(11);
  ASSERT_TRUE(link.deliver({addSlag(11, 2, 900, 900), addSlag(11, 7, 900, 900)}));
  EXPECT_EQ(heap(11), first) << "the same node";
  // Reported as 9, 2 and 7, shown as 5, 2 and 5: three changes, three pictures.
  EXPECT_EQ(first->pictures,
            (std::vector<std::string>{"140100360000005", "140100360000002", "140100360000005"}));
  EXPECT_EQ(first->getPosition(), engine::Vec2(300, 200)) << "not moved";

  // The whole list adds to the heaps shown; a deletion removes one.
  ASSERT_TRUE(link.deliver({allSlags(2, {{12, 4, 300, 200}, {20, 1, 600, 200}}), delSlag(13)}));
  // Outside a map change the list is merged and replaces nothing. Heap 11 is not in it and stays,
  // 12 gets a new count, 20 is added, and 13 goes by the deletion.
  EXPECT_EQ(heaps(), (std::vector<int64_t>{11, 12, 20}));
  EXPECT_EQ(heap(12)->getCount(), 4);
  ASSERT_TRUE(link.deliver({delSlag(99)}));
  EXPECT_EQ(heaps(), (std::vector<int64_t>{11, 12, 20}));
}

// --- The pool ---

TEST_F(GroundItemManagerNetTest, ThePoolStartsWithTenGrowsByTenAndDestroyFreesEveryObject) {
  EXPECT_EQ(grounds()->objectCount(), 10u);
  EXPECT_EQ(grounds()->poolSize(), 10u);
  std::vector<Bytes> records;
  for (int i = 0; i < 11; ++i) records.push_back(itemReport(dropAt(100 + i, 11 + i, 14)));
  ASSERT_TRUE(link.deliver({batch(11, records)}));
  EXPECT_EQ(live().size(), 11u);
  // The eleventh item finds the first ten objects in use, so ten more are made: 20 objects, 11 on
  // the map and 9 in the pool.
  EXPECT_EQ(grounds()->objectCount(), 20u);
  EXPECT_EQ(grounds()->poolSize(), 9u);

  // Freed items are reused before the pool grows again.
  ASSERT_TRUE(link.deliver({disappear({100, 101})}));
  ASSERT_TRUE(link.deliver({itemReport(dropAt(200, 30, 30)), itemReport(dropAt(201, 31, 30))}));
  // The two freed items brought the pool from 9 to 11, and the two new reports took them out again
  // without making objects.
  EXPECT_EQ(grounds()->objectCount(), 20u);
  EXPECT_EQ(live().size(), 11u);

  // This frees the items lying on the map along with the pooled ones, and takes their nodes off
  // the ground layer.
  grounds()->destroy();
  EXPECT_EQ(grounds()->objectCount(), 0u);
  EXPECT_EQ(grounds()->poolSize(), 0u);
  EXPECT_TRUE(live().empty());
  EXPECT_EQ(faces.ground->getChildrenCount(), 0u);
  grounds()->init();
  EXPECT_EQ(grounds()->objectCount(), 10u);
}

}  // namespace
