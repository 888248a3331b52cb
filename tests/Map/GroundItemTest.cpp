// Items and slag heaps on the sample field as the game shows them: the
// sample tree's maps, item table, resource index, animation table and the
// ground items' package, decoded on the loader threads and painted through
// the director's frames; the map's own face places and draws them, the
// role manager's face says what is in view. What a frame draws is read
// from the draw record.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Base/AutoGameCfg.h"
#include "DB/CDBResource.h"
#include "GameLogic/AutoGameSetMgr.h"
#include "GameLogic/GroundItem.h"
#include "GameLogic/ManagerSources.h"
#include "GameLogic/PackageIndexSource.h"
#include "GameLogic/PackageManager.h"
#include "MapWorldFixture.h"
#include "Role/LocalPlayerSource.h"
#include "ZrExtend/MineSlagItem.h"
#include "ZrExtend/ZPKIndex.h"
#include "ZrExtend/ZrLabel.h"
#include "support/ItemCatalogue.h"
#include "support/LoaderThreads.h"

namespace {

const std::string kTree = std::string(build_settings::kBinaryDir) + "/sample";

constexpr unsigned kPotion = 1001001;
constexpr unsigned kSword = 2001001;  // with a light beam
constexpr unsigned kFang = 3001001;   // weighs 7
constexpr unsigned kUnknown = 9999999;

// The drop sounds the items ask the world for.
class SoundWorld : public ManagerWorld {
 public:
  bool get64BitServer() const override { return false; }
  void UpdateNewEquip() override {}
  void playSoundEffect(int soundId) override { sounds.push_back(soundId); }
  std::vector<int> sounds;
};

bool drawn(const engine::Node* node) {
  if (!node) return false;
  for (const engine::RenderCommand& c :
       engine::Director::getInstance()->getRenderer()->getCommands())
    if (c.node == node) return true;
  return false;
}

// The width of the picture a node drew this frame; 0 when it drew none.
float drawnWidth(const engine::Node* node) {
  for (const engine::RenderCommand& c :
       engine::Director::getInstance()->getRenderer()->getCommands())
    if (c.node == node) return c.rect.size.width;
  return 0;
}

void copy(const std::string& from, const std::string& to) {
  std::filesystem::create_directories(std::filesystem::path(to).parent_path());
  std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
}

class GroundItems : public MapWorldTest {
 protected:
  // The crypto library starts before the loader threads' owner (see the
  // sample maps' tests).
  static void SetUpTestSuite() {
    TempFolder folder("groundkey");
    databuilder::DataBuilder builder;
    ASSERT_TRUE(builder.addCsv("t", "a\n1\n") &&
                builder.write(folder.file("t.db"), build_settings::kDataKey))
        << builder.error();
  }

  void SetUp() override {
    MapWorldTest::SetUp();
    ASSERT_TRUE(std::filesystem::exists(kTree + "/writable/resource1/2004.zpk")) << kTree;
    for (const char* table :
         {"Mapinfo", "mapXML", "PackageData", "EquipData", "EquipLevelUp", "SculptureData"}) {
      copy(kTree + "/resources/DB/" + table + ".db",
           m_data.file(std::string("DB/") + table + ".db"));
    }
    for (const char* file :
         {"DB/mapBaseXML.db", "DB/resourcep.db", "DB/Animation.db", "resource1/2004.zpk"}) {
      copy(kTree + "/writable/" + file, m_writable.file(file));
    }
    readTables();
    testitems::clearCatalogue();
    ASSERT_TRUE(PackageManager::getInstance()->initDB());
    ZrAnimationCache::getInstance()->readDBPublic();
    ASSERT_TRUE(m_resources.open());
    m_index = std::make_unique<ZPKIndex>(m_resources, *ZrAnimationCache::getInstance());
    setPackageIndexSource(m_index.get());
    setManagerRoles(&roleManagerManagerRoles());
    setManagerWorld(&m_sounds);
    // The switches' file in the test's own writable folder.
    m_cfg = std::make_unique<AutoGameCfg>();
    AutoGameSetMgr::getInstance()->setCfg(m_cfg.get());
    setSwitch(EAutoGame_FlashItem, 0);
    setSwitch(EAutoGame_AutoShowAllItem, 1);
    m_player.standAt(at(CCMapPoint(5, 5)), CCMapPoint(5, 5));
    ASSERT_TRUE(openById(10));
  }
  void TearDown() override {
    for (GroundItem* item : m_items) item->release();
    m_items.clear();
    // Pictures still on their way land before their index goes.
    EXPECT_TRUE(tickUntil([] { return ZrAnimationCache::getInstance()->queuesEmpty(); }));
    tick(0);
    setManagerWorld(nullptr);
    setManagerRoles(nullptr);
    setSwitch(EAutoGame_FlashItem, 0);
    setSwitch(EAutoGame_AutoShowAllItem, 0);
    AutoGameSetMgr::getInstance()->setCfg(nullptr);
    m_cfg.reset();
    MapWorldTest::TearDown();
    setPackageIndexSource(nullptr);
    m_index.reset();
    testitems::clearCatalogue();
  }

  static void setSwitch(EAutoGameFnc which, int value) {
    AutoGameSetMgr::getInstance()->SetAutoGameFunEvent(which, value);
  }
  static engine::Vec2 at(const CCMapPoint& tile) { return maps()->getMapForTitle(tile); }

  // A pooled item of the type, on the map at the tile, as the manager
  // places a fresh drop.
  GroundItem* place(unsigned type, const CCMapPoint& tile, bool isNew = true, int count = 1) {
    auto* item = new GroundItem;
    m_items.push_back(item);
    item->init(type);
    item->_num = count;
    item->addToMap(at(tile), isNew);
    return item;
  }

  // The manager's frame for the items: their view test, then the engine.
  void frame(const CCMapPoint& view, float dt = 0) {
    for (GroundItem* item : m_items) item->doLookLocal(view);
    tick(dt);
  }
  template <class Condition>
  bool framesUntil(const CCMapPoint& view, Condition done) {
    return tickUntil([&] {
      for (GroundItem* item : m_items) item->doLookLocal(view);
      return done();
    });
  }
  // Icon, glow and label drawn: the item's pictures have arrived.
  static bool shown(const GroundItem* item) {
    return drawn(item->icon()) && drawn(item->glow()) && drawn(item->label());
  }

  std::unique_ptr<AutoGameCfg> m_cfg;
  CDBResource m_resources;
  std::unique_ptr<ZPKIndex> m_index;
  SoundWorld m_sounds;
  std::vector<GroundItem*> m_items;
};

TEST_F(GroundItems, FifteenTilesAwayAnItemIsDrawnAtSixteenItsPicturesGoAndComeBack) {
  const CCMapPoint near(6, 6);
  const CCMapPoint far(5, 5);
  GroundItem* diagonal = place(kSword, CCMapPoint(20, 20));  // 15 on both axes from far
  GroundItem* across = place(kSword, CCMapPoint(21, 6));     // 16 across from far
  GroundItem* up = place(kSword, CCMapPoint(6, 21));         // 16 up from far
  // The manager's blink shows the glow holders.
  for (GroundItem* item : m_items) item->showSunShine(true);
  ASSERT_TRUE(framesUntil(near, [&] {
    for (GroundItem* item : m_items)
      if (!shown(item) || !drawn(item->beam())) return false;
    return true;
  }));
  // The name above everything at the point, the beam just behind the item.
  for (GroundItem* item : m_items) {
    const float z = maps()->getZOrderAtPoint(item->getPosition());
    EXPECT_EQ(item->rootNode()->getLocalZOrder(), static_cast<int>(z));
    EXPECT_EQ(item->beamHolder()->getLocalZOrder(), static_cast<int>(z - 1));
    EXPECT_EQ(item->labelHolder()->getLocalZOrder(),
              static_cast<int>(maps()->getMaxZOrderAtPoint(item->getPosition()) + 1));
    EXPECT_EQ(item->labelHolder()->getPosition(), item->getPosition() + engine::Vec2(0, 15));
    EXPECT_EQ(item->beamHolder()->getPosition(), item->getPosition());
  }
  const struct {
    const char* what;
    const CCMapPoint& view;
    bool diagonal, across, up;
  } steps[] = {{"all within 15", near, true, true, true},
               {"16 tiles on one axis", far, true, false, false},
               {"back within 15", near, true, true, true}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    EXPECT_TRUE(framesUntil(s.view, [&] {
      return shown(diagonal) == s.diagonal && shown(across) == s.across && shown(up) == s.up;
    }));
    for (GroundItem* item : m_items) {
      const bool inside = item == diagonal ? s.diagonal : item == across ? s.across : s.up;
      EXPECT_EQ(item->iconHolder()->getChildrenCount(), inside ? 1u : 0u);
      EXPECT_EQ(item->labelHolder()->getChildrenCount(), inside ? 1u : 0u);
      EXPECT_EQ(item->beamHolder()->getChildrenCount(), inside ? 1u : 0u);
      ASSERT_NE(item->glow(), nullptr) << "the glow stays";
      EXPECT_EQ(item->glow()->isVisible(), inside);
      EXPECT_EQ(drawn(item->beam()), inside);
    }
  }
}

TEST_F(GroundItems, AFreshDropJumpsOnceWithItsSoundAndAPlacedAgainItemDoesNeither) {
  const CCMapPoint view(5, 5);
  const struct {
    const char* what;
    int flash;
    bool placedBefore, isNew;
    bool sound, jump;
  } cases[] = {{"a fresh drop with the blink on", 1, false, true, true, true},
               {"a fresh drop with the blink off", 0, false, true, true, false},
               {"a repeated report", 1, true, true, true, false},
               {"placed again after a map change", 1, true, false, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    setSwitch(EAutoGame_FlashItem, c.flash);
    m_sounds.sounds.clear();
    auto* item = new GroundItem;
    m_items.push_back(item);
    item->init(kPotion);
    if (c.placedBefore) {
      item->addToMap(at(CCMapPoint(8, 8)), true);
      frame(view, 0.3f);
      item->removeFromMap();
      m_sounds.sounds.clear();
    }
    item->addToMap(at(CCMapPoint(8, 8)), c.isNew);
    EXPECT_EQ(m_sounds.sounds.size(), c.sound ? 1u : 0u);
    EXPECT_EQ(item->_bAnimalFlush, c.flash != 0);
    engine::Node* icon = item->iconHolder();
    EXPECT_EQ(icon->getNumberOfRunningActions(), c.jump ? 1u : 0u);
    frame(view, 0.1f);
    EXPECT_NEAR(icon->getPositionY(), c.jump ? 20 : 0, 1e-3) << "the top of the hop";
    frame(view, 0.1f);
    EXPECT_EQ(icon->getNumberOfRunningActions(), 0u) << "0.2 s";
    EXPECT_EQ(icon->getPosition(), engine::Vec2(0, 0)) << "back where it started";
    item->removeFromMap();
  }
}

TEST_F(GroundItems, TheNameAndTheBeamShowTogetherAsTheShowAllSwitchSays) {
  setSwitch(EAutoGame_AutoShowAllItem, 0);
  const CCMapPoint view(5, 5);
  GroundItem* sword = place(kSword, CCMapPoint(7, 7));
  frame(view);
  ASSERT_FALSE(AutoGameSetMgr::getInstance()->IsAutoItemShowName(kSword));
  EXPECT_FALSE(sword->_bShowName);
  EXPECT_FALSE(sword->labelHolder()->isVisible());
  EXPECT_EQ(sword->beamHolder(), nullptr) << "no beam is made for a hidden name";
  ASSERT_TRUE(framesUntil(view, [&] { return drawn(sword->icon()); }));
  EXPECT_FALSE(drawn(sword->label()));
  EXPECT_FALSE(drawn(sword->glow())) << "hidden until the manager's blink";

  setSwitch(EAutoGame_AutoShowAllItem, 1);
  sword->ShowName();
  EXPECT_TRUE(sword->_bShowName);
  ASSERT_NE(sword->beamHolder(), nullptr);
  EXPECT_TRUE(sword->labelHolder()->isVisible());
  EXPECT_TRUE(sword->beamHolder()->isVisible());
  EXPECT_EQ(sword->beam(), nullptr) << "the next look adds the beam";
  ASSERT_TRUE(framesUntil(view, [&] { return drawn(sword->label()) && drawn(sword->beam()); }));
  auto* label = dynamic_cast<ZrLabel*>(sword->label());
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getString(), "Bronze Sword");
  EXPECT_EQ(label->getTag(), 2);

  sword->setVisible(false);
  EXPECT_FALSE(sword->labelHolder()->isVisible());
  EXPECT_FALSE(sword->beamHolder()->isVisible());
  frame(view);
  EXPECT_FALSE(drawn(sword->icon()) || drawn(sword->label()) || drawn(sword->beam()));
}

TEST_F(GroundItems, AnUnknownTypeShowsTheFallbackIconTheInvalidNameAndNoBeam) {
  const CCMapPoint view(5, 5);
  GroundItem* unknown = place(kUnknown, CCMapPoint(7, 7));
  GroundItem* potion = place(kPotion, CCMapPoint(8, 7));
  unknown->showSunShine(true);
  potion->showSunShine(true);
  ASSERT_TRUE(framesUntil(view, [&] { return shown(potion) && drawn(unknown->glow()); }));
  EXPECT_EQ(unknown->_pItemData, nullptr);
  EXPECT_EQ(PackageManager::getInstance()->getDropIconForID(kUnknown), GroundItem::kNoIcon);
  ASSERT_NE(unknown->icon(), nullptr) << "an icon node for the fallback";
  EXPECT_FALSE(unknown->icon()->isVisible()) << "the number-keyed index holds no such picture";
  EXPECT_TRUE(drawn(unknown->glow()));
  auto* label = dynamic_cast<ZrLabel*>(unknown->label());
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getString(), PackageManager::INVALID_TYPE_DATA.name);
  EXPECT_EQ(unknown->beamHolder(), nullptr);
  EXPECT_EQ(potion->beamHolder(), nullptr) << "the potion has no beam either";
}

TEST_F(GroundItems, TheWeightIsTheStacksAndNoneWithoutAPrototype) {
  const struct {
    unsigned type;
    int count;
    int64_t weight;
  } cases[] = {{kFang, 3, 21}, {kFang, 1, 7}, {kPotion, 20, 20}, {kUnknown, 3, 0}};
  for (const auto& c : cases) {
    GroundItem* item = place(c.type, CCMapPoint(7, 7), false, c.count);
    EXPECT_EQ(item->getWeight(), c.weight) << c.type << " x " << c.count;
    item->removeFromMap();
    EXPECT_EQ(item->getWeight(), 0) << "off the map it has no prototype";
  }
}

TEST_F(GroundItems, ASlagHeapShowsItsCountClampedToOneToFive) {
  MineSlagHeap* heap = managerMap().createMineSlag(9);
  ASSERT_NE(heap, nullptr);
  heap->setSeriallID(77);
  heap->addToMap(at(CCMapPoint(9, 9)));
  auto* node = dynamic_cast<MineSlagItem*>(heap->node());
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->getParent(), MapManagerTestAccess::groundLayer(maps()));
  EXPECT_EQ(node->getLocalZOrder(),
            static_cast<int>(maps()->getZOrderAtPoint(node->getPosition())));
  EXPECT_EQ(heap->getSeriallID(), 77);
  // The pictures of sizes 1 to 5 are 16, 24, 32, 40 and 48 wide.
  const struct {
    short set;
    short count;
    float width;
  } steps[] = {{9, 5, 48}, {0, 1, 16}, {3, 3, 32}, {-3, 1, 16}, {5, 5, 48}};
  for (const auto& s : steps) {
    heap->setCount(s.set);
    EXPECT_EQ(heap->getCount(), s.count) << s.set;
    EXPECT_TRUE(tickUntil([&] { return drawnWidth(node) == s.width; })) << s.set;
  }
  // The same clamped count again loads nothing: another picture put in
  // its place stays.
  node->loadZPK("140100360000002", 0, 0, 0);
  ASSERT_TRUE(tickUntil([&] { return drawnWidth(node) == 24; }));
  for (short again : {5, 6, 300}) {
    heap->setCount(again);
    tick(0);
    EXPECT_EQ(drawnWidth(node), 24) << again;
  }
}

TEST_F(GroundItems, TheMapFaceTellsTheOpenMapAndTheMapsOfTheTable) {
  ManagerMap& map = managerMap();
  EXPECT_EQ(map.mapTiles(), CCMapPoint(40, 30));
  EXPECT_EQ(map.getTitleForMap(at(CCMapPoint(12, 7))), CCMapPoint(12, 7));
  const struct {
    unsigned id;
    bool known;
    const char* name;
    int height;
  } cases[] = {{10, true, "sample_field", 30}, {11, true, "sample_lake", 20}, {99, false, "", 0}};
  for (const auto& c : cases) {
    const std::optional<MapFacts> facts = map.mapFacts(c.id);
    ASSERT_EQ(facts.has_value(), c.known) << c.id;
    if (!facts) continue;
    EXPECT_EQ(facts->height, c.height) << c.id;
    EXPECT_EQ(facts->name, c.name) << c.id;
  }
}

}  // namespace
