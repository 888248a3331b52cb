// A connected client with the inventory's messages bound, every face above
// GameLogic recorded, a few item prototypes and the texts the inventory
// shows, for the tests of the inventory's and the purses' handlers.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Base/NeighbourCalls.h"
#include "Base/message_id.h"
#include "GameLogic/PackageManager.h"
#include "GameLogic/StringMgr.h"
#include "platform/engine/FileUtils.h"
#include "support/InventoryMessages.h"
#include "support/ItemCatalogue.h"
#include "support/ManagerFaces.h"
#include "support/ServerLink.h"
#include "support/TableFiles.h"
#include "support/TempFolder.h"
#include "testserver/Fields.h"
#include "testserver/ItemRecords.h"

namespace testinventory {

using testserver::Bytes;

constexpr uint32_t kPotion = 1001001;    // stack 20, cooldown 1500 ms
constexpr uint32_t kSunWater = 1001003;  // three uses
constexpr uint32_t kRing = 2009001;
constexpr uint32_t kScroll = 4001001;  // a random-teleport stone
constexpr uint32_t kLocal = 0x1234;
constexpr uint32_t kOther = 0x5678;

inline const char* kTexts = R"sql(
CREATE TABLE String(ID INTEGER, str TEXT);
INSERT INTO String VALUES
  (13012, 'You gain '), (2149, 'Book refused'), (2150, 'Skill known'),
  (2151, 'Level too low'), (2153, 'Learned '),
  (101043, 'Bound yuanbao +***'), (101044, 'Bound gold +***'), (101045, 'Gold +***'),
  (101046, 'Yuanbao +***'), (101047, 'Bound yuanbao ***'), (101048, 'Bound gold -***'),
  (101049, 'Gold -***'), (101050, 'Yuanbao ***'), (2125, 'Honour +***'),
  (2127, 'Honour -***');
)sql";

// The caller names the message in plain text and its id is computed here with message_id_crc, so
// the body holds only the message's fields.
inline Bytes message(const char* name, const Bytes& body) {
  return testserver::message(message_id_crc(name), body);
}

class InventoryNetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder has to exist before String.db is built inside it.
    std::filesystem::create_directories(m_root.file("DB"));
    // A failed ASSERT leaves SetUp at once; GoogleTest then skips the test body but still runs
    // TearDown, which may therefore meet a half-finished set-up.
    ASSERT_TRUE(
        testdb::buildFromSql(m_root.file("DB/String.db"), build_settings::kDataKey, kTexts));
    engine::FileUtils::getInstance()->setSearchPaths({m_root.path()});
    faces.localId = kLocal;
    faces.visible = {kLocal, kOther};
    faces.registerAll();
    addType(kPotion, PIT_YaoPin, "Small HP Potion", 0, 1500);
    addType(kSunWater, PIT_YaoPin, "Sun Water", 3, 2000);
    addType(kRing, PIT_Equip, "Copper Ring", 0, 0);
    addType(kScroll, PIT_SuiJiShi, "Return Scroll", 0, 4000);
    // The inventory is a singleton that outlives each test, so records left in its containers
    // would otherwise show up in the next one.
    emptyContainers();
    ASSERT_TRUE(link.start());
    ASSERT_NE(link.connect(), nullptr);
    items()->init();
    // Set-up ends by dropping what it caused itself: the bag flag, the recorded face calls and the
    // neighbour notes. A test then sees only the effects of its own messages, so new set-up steps
    // belong above this line.
    items()->m_bBagChanged = false;
    faces.clear();
    clearNeighbourCalls();
  }
  void TearDown() override {
    items()->destroy();
    emptyContainers();
    link.server().stop();
    testitems::clearCatalogue();
    // The recorded faces are a member of this fixture, so they are unregistered here while the
    // object still exists.
    testfaces::RecordedFaces::unregisterAll();
    engine::FileUtils::getInstance()->setSearchPaths({});
  }

  static PackageManager* items() { return PackageManager::getInstance(); }
  static void emptyContainers() {
    for (PackageManager::ItemMap* map :
         {&items()->_pocket, &items()->_Task, &items()->_storage, &items()->_equipment,
          &items()->_MyHorse, &items()->_HorseBag, &items()->_EX_equipment})
      map->clear();
  }
  // The row may be a local because addItemType copies it into the catalogue.
  static void addType(uint32_t id, ePackageItemType kind, const char* name, int uses, int cd) {
    ItemTypeData row = testitems::typeRow(id, kind, name);
    row.useTime = uses;
    row.cdTime = cd;
    testitems::addItemType(row);
  }
  // A record placed directly, as the server's earlier messages would have.
  static tagStallGoodsInfo& place(PackageManager::ItemMap& map, int16_t slot, int64_t serial,
                                  uint32_t typeId, int count) {
    // An occupied slot is reused and wiped by Clear, so placing twice in one slot leaves only the
    // second record. No handler runs for it.
    tagStallGoodsInfo& r = map[slot];
    r.Clear();
    r.byIndex = slot;
    r.n64_Serial = serial;
    r.typeID = typeId;
    r.goodsNum = count;
    return r;
  }
  static std::string text(int id) { return StringMgr::getInstance()->getString(id); }

  // Whether `want` appears in `calls` in this order (others between).
  static bool inOrder(const std::vector<std::string>& calls, const std::vector<std::string>& want) {
    // The search resumes after each match, so a name wanted twice must occur twice: calls {a, b,
    // a} satisfy {a, a} but not {b, b}. An empty `want` is always in order.
    auto at = calls.begin();
    for (const std::string& w : want) {
      at = std::find(at, calls.end(), w);
      if (at == calls.end()) return false;
      ++at;
    }
    return true;
  }
  // Matches the whole recorded string, not a part of it.
  static bool has(const std::vector<std::string>& calls, const std::string& call) {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
  }

  // Members are destroyed in reverse order, so the key scope and the folder outlast the faces and
  // the link.
  testdb::DataKeyScope m_key;
  TempFolder m_root;
  testfaces::RecordedFaces faces;
  testnet::ServerLink link;
};

}  // namespace testinventory
