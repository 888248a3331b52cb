// A connected client for the item-use tests: the inventory's messages
// bound, every face above GameLogic recorded (a local player in view at a
// pixel point), the client clock set by the test, the texts item use shows
// and a helper that reads the requests as the test server received them.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Base/message_id.h"
#include "GameLogic/PackageManager.h"
#include "GameLogic/StringMgr.h"
#include "Socket/c_tcp_client.h"
#include "platform/engine/FileUtils.h"
#include "support/ExpectedBytes.h"
#include "support/FencedRequests.h"
#include "support/ItemCatalogue.h"
#include "support/ManagerFaces.h"
#include "support/ServerLink.h"
#include "support/TableFiles.h"
#include "support/TempFolder.h"
#include "support/TestClientClock.h"
#include "testserver/Fields.h"

namespace testuse {

using testserver::Bytes;

constexpr uint32_t kLocal = 0x1234;
constexpr uint32_t kPotion = 1001001;      // cooldown 1000 ms, group 3, use sound 77
constexpr uint32_t kBigPotion = 1001002;   // cooldown 2500 ms, group 3
constexpr uint32_t kManaPotion = 1002001;  // cooldown 1000 ms, group 0
constexpr uint32_t kExtension = 1400069;
constexpr uint32_t kBook = 1300001;  // teaches skill 10205
constexpr uint32_t kStone = 1300002;
constexpr uint32_t kOil = 1300003;
constexpr uint32_t kSword = 2001001;

inline const char* kTexts = R"sql(
CREATE TABLE String(ID INTEGER, str TEXT);
INSERT INTO String VALUES
  (74, 'Add *** slots for **?'), (75, 'yuanbao'), (164, ' Recharge?'),
  (2110, 'Special item'), (2122, 'No weapon'), (2123, 'Luck is full'),
  (13252, 'Code 1'), (13263, 'Code 12'), (102001, 'Code 64'), (102003, 'Code 66');
)sql";

inline Expected& u64(Expected& e, int64_t v) {
  const auto bits = static_cast<uint64_t>(v);
  return e.u32(static_cast<uint32_t>(bits)).u32(static_cast<uint32_t>(bits >> 32));
}

inline uint32_t bitsOf(float v) {
  uint32_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}

// "NET_SIC_use_item" of the fixture's player at (300, 200).
inline Bytes useRequest(int64_t serial) {
  Expected e("NET_SIC_use_item");
  e.u32(bitsOf(300)).u32(0).u32(bitsOf(200)).u32(kLocal);
  return u64(e, serial).u32(0).done();
}

// "NET_SIS_use_item" as the server answers a use.
inline Bytes useAnswer(uint32_t user, int64_t serial, uint32_t typeId, uint32_t code) {
  return testserver::Fields(41)
      .put(8, user)
      .put(12, user)
      .put(16, serial)
      .put(24, typeId)
      .put<uint32_t>(28, 0)
      .put<int32_t>(32, 0)
      .put(36, code)
      .put<uint8_t>(40, 1)
      .message("NET_SIS_use_item");
}

class ItemUseNetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(m_root.file("DB"));
    ASSERT_TRUE(
        testdb::buildFromSql(m_root.file("DB/String.db"), build_settings::kDataKey, kTexts));
    engine::FileUtils::getInstance()->setSearchPaths({m_root.path()});
    faces.localId = kLocal;
    faces.visible = {kLocal};
    faces.position = {300, 200};
    faces.registerAll();
    addType(kPotion, PIT_YaoPin, 1000, 3).useSound = 77;
    addType(kBigPotion, PIT_YaoPin, 2500, 3);
    addType(kManaPotion, PIT_YaoPin, 1000, 0);
    addType(kExtension, PIT_OTHER, 0, 0).name = "Bag Charm";
    addType(kBook, PIT_SKILLBOOK, 0, 0).special_value_1 = 10205;
    addType(kStone, PIT_Repair, 0, 0);
    addType(kOil, PIT_LuckYou, 0, 0);
    addType(kSword, PIT_Equip, 0, 0);
    for (const ItemTypeData& row : m_types) testitems::addItemType(row);
    emptyContainers();
    items()->_conSize[EICT_Bag] = 40;
    items()->_conSize[EICT_RoleWare] = 36;
    ASSERT_TRUE(link.start());
    conn = link.connect();
    ASSERT_NE(conn, nullptr);
    items()->init();
    items()->_yuanBao = 0;
    items()->_bangDingYuanBao = 0;
    clock.now = 10000;
    faces.clear();
  }
  void TearDown() override {
    items()->destroy();
    emptyContainers();
    items()->_conSize[EICT_Bag] = 0;
    items()->_conSize[EICT_RoleWare] = 0;
    items()->_init = false;
    items()->_canUseItem = true;
    link.server().stop();
    testitems::clearCatalogue();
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
  // A prototype entered at SetUp's end; the reference is valid until then.
  ItemTypeData& addType(uint32_t id, ePackageItemType kind, int cd, int group) {
    ItemTypeData& row =
        m_types.emplace_back(testitems::typeRow(id, kind, "item " + std::to_string(id)));
    row.cdTime = cd;
    row.iCDGroup = group;
    return row;
  }
  // A record placed directly, as the server's earlier messages would have.
  static tagStallGoodsInfo& place(PackageManager::ItemMap& map, int16_t slot, int64_t serial,
                                  uint32_t typeId, int count = 1) {
    tagStallGoodsInfo& r = map[slot];
    r.Clear();
    r.byIndex = slot;
    r.n64_Serial = serial;
    r.typeID = typeId;
    r.goodsNum = count;
    return r;
  }
  static std::string text(int id) { return StringMgr::getInstance()->getString(id); }

  // The requests the server received since the last call: a fence sent
  // last shows that everything queued before it has arrived.
  std::vector<Bytes> sent() { return m_requests.since(*conn); }
  std::vector<std::string> noticeTexts() const {
    std::vector<std::string> out;
    for (const auto& [t, seconds] : faces.notices) out.push_back(t);
    return out;
  }

  testdb::DataKeyScope m_key;
  TempFolder m_root;
  TestClientClock clock;
  testfaces::RecordedFaces faces;
  testnet::ServerLink link;
  std::shared_ptr<testserver::Connection> conn;
  std::vector<ItemTypeData> m_types;
  testnet::FencedRequests m_requests;
};

}  // namespace testuse
