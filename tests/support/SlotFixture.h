// The item and skill slots' world for their tests: real Lua with the call
// recorder (UiTest), one package of the slots' pictures made by the package
// builder and decoded on the real loader threads before each test, the
// appearance and buff tables made by the data builder, the map manager
// answering the buff rows, and the role manager's fake with a local player
// for the paper dolls.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "GameLogic/PackageManager.h"
#include "GameLogic/SkillManager.h"
#include "GameLogic/ZrAnimationCache.h"
#include "Map/MapManager.h"
#include "Role/LocalPlayer.h"
#include "Role/RoleSlotLooks.h"
#include "ZrExtend/CLuaNode.h"
#include "ZrExtend/CZPKData.h"
#include "ZrExtend/CZPKDataElement.h"
#include "ZrExtend/SlotSources.h"
#include "ZrExtend/ZrSpriteFrame.h"
#include "platform/engine/Engine.h"
#include "support/Eventually.h"
#include "support/FakeRoles.h"
#include "support/ItemCatalogue.h"
#include "support/PackageSite.h"
#include "support/SkillBook.h"
#include "support/TableFiles.h"
#include "support/UiTest.h"

namespace slots {

// A skill with the icon, its row entered as the loader enters it and
// learned by the book's own operation: the slots' tests have no server.
inline void learn(int id, const std::string& icon) {
  SkillTypeData row = testskills::row(id);
  row.strIcon = icon;
  testskills::addSkillType(row);
  SkillManager::getInstance()->addSkill(id, true);
}

// The slots' default pictures (consecutive ids), the icons, the paper
// dolls and the skill slot's frames; all of package 2001. Sizes in pixels.
struct Picture {
  const char* name;
  int16_t width, height;
};
constexpr Picture kPictures[] = {
    {"200100010001035", 64, 64},  // block
    {"200100010001036", 64, 64},  // cooldown
    {"200100010001037", 64, 64},  // trade
    {"200100010001038", 64, 64},  // selection
    {"200100010001039", 64, 64},  // forbidden
    {"200100010001040", 32, 32},  // buy to open
    {"200100010001041", 32, 32},  // unknown
    {"200100010001063", 32, 32},  // sold out
    {"200100010005001", 32, 32},  // an item icon
    {"200100010005002", 48, 16},  // another item icon
    {"200100010005003", 16, 16},  // a buff icon
    {"200100010005004", 40, 40},  // a skill icon
    {"200100010005005", 8, 8},    // a buff's small icon
    {"100100010000001", 20, 40},  // male body
    {"100300010000001", 22, 40},  // female body
    {"100200010000001", 24, 40},  // an armour's male view, with an outline
    {"100500010000001", 10, 10},  // hair 1
    {"100600010000001", 12, 12},  // hair 2
    {"100700050000001", 14, 14},  // hair 5
    {"200200010006103", 76, 76},  // skill slot background
    {"200200010005192", 76, 76},  // skill slot front
};
constexpr const char* kUnknown = "200100010001041";

inline ZrSpriteFrame* frameOf(const std::string& name) {
  return ZrAnimationCache::getInstance()->searchZPKDataElement(name, true)->getSpriteFrame();
}

// The picture a node shows: its frame is that picture's.
inline bool shows(const engine::Sprite* node, const std::string& name) {
  return node->getSpriteFrame() == static_cast<engine::SpriteFrame*>(frameOf(name));
}

// A role manager whose local player a test sets.
class SlotRoles : public FakeRoleManager {
 public:
  LocalPlayer* getLocalPlayer() const override { return local; }
  LocalPlayer* local = nullptr;  // not owned
};

class SlotTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    site = std::make_unique<testzpk::PackageSite>(queues);
    packbuilder::Page page = testpkg::page(0, 512, 128);
    int16_t x = 0, y = 0;
    for (const Picture& p : kPictures) {
      if (x + p.width > 512) {
        x = 0;
        y = 64;
      }
      packbuilder::Frame f = testpkg::frame(std::stoll(p.name), x, y, p.width, p.height);
      f.offsetX = f.offsetY = 0;
      f.sourceWidth = p.width;
      f.sourceHeight = p.height;
      page.frames.push_back(f);
      x = static_cast<int16_t>(x + p.width);
    }
    // The armour's outline: the triangle (0,0)-(24,0)-(0,40), y down, its
    // upper left half.
    page.frames[15].polygon = {{0, 1, 2}, {0, 0, 24, 0, 0, 40}, {0, 0, 24, 0, 0, 40}};
    site->add(testzpk::package(20, 2001, {page}), testzpk::At::Local);
    site->open();
    frameOf(kUnknown);
    ASSERT_TRUE(tickUntil([&] {
      return queues.painted.load() == queues.paints.load() &&
             ZrAnimationCache::getInstance()
                 ->searchZPKDataElement(kUnknown, true)
                 ->getZPKData()
                 ->isStatusOK();
    })) << "the slots' package did not load";

    std::filesystem::create_directories(folder.file("DB"));
    testdb::buildFromSql(folder.file("DB/HumanOrgan.db"), build_settings::kDataKey, R"sql(
      CREATE TABLE HumanOrgan(id INTEGER, View TEXT, NView TEXT, RideView TEXT, Sex INTEGER);
      INSERT INTO HumanOrgan VALUES (1, 'v1', '10050001', 'r1', 1), (2, 'v2', '10060001', 'r2', 0),
                                    (5, 'v5', '10070005', 'r5', 1);
    )sql");
    testdb::buildFromSql(folder.file("DB/Buffer.db"), build_settings::kDataKey, R"sql(
      CREATE TABLE Buffer(BufferId INTEGER, name TEXT, detail TEXT, icon TEXT, iconmin TEXT);
      INSERT INTO Buffer VALUES (3001, 'Shield', '', '200100010005003.png',
                                 '200100010005005.pvr.ccz');
    )sql");
    MapManager::getInstance();  // answers the buff rows
    setSlotRoleSource(&roleSlotLooks());
    run("Recorders('ItemNodeEffectTab.MakeEffect')");
    clearCalls();
  }
  void TearDown() override {
    director()->reset();  // the slots go before the package they show
    if (roles.local) roles.local->release();
    roles.local = nullptr;
    setSlotRoleSource(nullptr);
    testitems::clearCatalogue();
    testskills::forgetBook();
    ZrAnimationCache::getInstance()->stop();
    site.reset();
    UiTest::TearDown();
  }

  // A local player of that sex and hair.
  void localPlayer(int sex, int hair) {
    if (!roles.local) roles.local = new LocalPlayer();
    roles.local->setAttribute(ERA_SEX, sex);
    roles.local->setAttribute(ERA_Hair, hair);
  }

  static void ticks(int n, float dt) {
    for (int i = 0; i < n; ++i) tick(dt);
  }
  static PackageManager* items() { return PackageManager::getInstance(); }
  static void itemType(unsigned id, const std::string& icon, int autoScale = 1,
                       ePackageItemType kind = PIT_OTHER) {
    ItemTypeData item;
    item._typeid = static_cast<int>(id);
    item.icon = icon;
    item.iAutoScale = autoScale;
    item.type = kind;
    testitems::addItemType(item);
  }

  testzpk::CountingQueues queues;
  std::unique_ptr<testzpk::PackageSite> site;
  SlotRoles roles;
};

}  // namespace slots
