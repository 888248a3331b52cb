// The NPC shop over a real connection to the test server: the bytes of
// both purchases, a sale of one and of n serials and the repair from
// their call paths, the gold check, the sale the prototype forbids, the
// question before selling everything, the result codes' notices, the shop
// table read from a data-builder file, and the handlers bound by the
// world's init only once.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Base/message_id.h"
#include "GameLogic/PackageManager.h"
#include "GameLogic/ShopMgr.h"
#include "GameLogic/StringMgr.h"
#include "Socket/c_tcp_client.h"
#include "platform/android/Log.h"
#include "platform/engine/FileUtils.h"
#include "support/ExpectedBytes.h"
#include "support/FencedRequests.h"
#include "support/ItemCatalogue.h"
#include "support/ManagerFaces.h"
#include "support/ServerLink.h"
#include "support/TableFiles.h"
#include "support/TempFolder.h"
#include "testserver/Fields.h"

namespace {

using testserver::Bytes;

constexpr uint32_t kLocal = 0x1234;
// Four different bytes, so a request that wrote the NPC in another byte order would not match the
// expected one.
constexpr uint32_t kNpc = 0x01020304;
constexpr uint32_t kSmith = 4101;
constexpr uint32_t kPotion = 1001001;  // sold to the shop one by one
constexpr uint32_t kSword = 2001001;   // equipment, taken by sell-all
constexpr uint32_t kRing = 2009001;    // taken by sell-all
constexpr uint32_t kHorse = 2013001;   // the shop takes none

// Each text the shop shows is "text ID".
std::string textRows() {
  // Builds rows such as (161, 'text 161'), with a comma before every row but the first. A notice
  // can then be traced to its ID: "text 2007" is row 2007.
  std::string rows;
  for (int id :
       {161, 2007, 2009, 2050, 2155, 2156, 13044, 13179, 13186, 13187, 13188, 13189, 13191})
    rows += std::string(rows.empty() ? "" : ",") + "(" + std::to_string(id) + ", 'text " +
            std::to_string(id) + "')";
  return "CREATE TABLE String(ID INTEGER, str TEXT); INSERT INTO String VALUES " + rows + ";";
}

// One shop in three rows (the second with another currency), one in one.
const char* const kShopTable = R"sql(
CREATE TABLE ShopData2(shopid INTEGER, selltype INTEGER, itemid INTEGER, sellprice INTEGER);
INSERT INTO ShopData2 VALUES (7, 2, 1001001, 10), (7, 1, 1001002, 12), (9, 1, 1001004, 20),
  (7, 2, 2001001, 90);
)sql";

// Writes the low half first, then the high half. The value is made unsigned before the shift, so
// -1 gives 0xFFFFFFFF twice and 5001 gives 5001 and 0. Returns the builder it was given, so calls
// can be chained.
Expected& u64(Expected& e, int64_t v) {
  const auto bits = static_cast<uint64_t>(v);
  return e.u32(static_cast<uint32_t>(bits)).u32(static_cast<uint32_t>(bits >> 32));
}

// The count stands before the type here and at the very end in buyEquip, so the two layouts can't
// share one builder.
Bytes buyItem(uint32_t npc, uint32_t type, int16_t count) {
  return Expected("NET_SIC_buy_shop_item")
      .u32(npc)
      .u8(0)
      .u8(0)
      .u16(static_cast<uint16_t>(count))
      .u32(type)
      .u32(0)
      .done();
}

// The inner e.u32(npc) runs before u64 writes its zero, which puts the NPC first and the eight
// zero bytes after it.
Bytes buyEquip(uint32_t npc, uint32_t type, int16_t count) {
  Expected e("NET_SIC_buy_shop_equip");
  u64(e.u32(npc), 0).u32(type).u8(0).u32(0).u16(static_cast<uint16_t>(count));
  return e.done();
}

// The number of serials goes before the serials themselves: {5003, 5005} gives the NPC, 2, then
// both serials. Their order counts, since tests compare whole messages.
Bytes sale(uint32_t npc, const std::vector<int64_t>& serials) {
  Expected e("NET_SIC_sell_to_shop");
  e.u32(npc).u32(static_cast<uint32_t>(serials.size()));
  for (int64_t s : serials) u64(e, s);
  return e.done();
}

Bytes coded(const char* name, uint32_t code) { return Expected(name).u32(code).done(); }

class ShopNetTest : public ::testing::Test {
 protected:
  // The managers are singletons that outlive each test, so the bag, its size, the gold and the NPC
  // are set here rather than taken as found. Files, faces and item types are ready before init()
  // runs.
  void SetUp() override {
    std::filesystem::create_directories(m_root.file("DB"));
    ASSERT_TRUE(
        testdb::buildFromSql(m_root.file("DB/String.db"), build_settings::kDataKey, textRows()));
    ASSERT_TRUE(
        testdb::buildFromSql(m_root.file("DB/ShopData2.db"), build_settings::kDataKey, kShopTable));
    engine::FileUtils::getInstance()->setSearchPaths({m_root.path()});
    faces.localId = kLocal;
    faces.registerAll();
    addType(kPotion, PIT_YaoPin, 1);
    addType(kSword, PIT_Equip, 2);
    addType(kRing, PIT_Equip, 2);
    addType(kHorse, PIT_Equip, 0);
    items()->_pocket.clear();
    items()->_conSize[EICT_Bag] = 40;
    items()->_jinBi = 1000;
    ASSERT_TRUE(link.start());
    conn = link.connect();
    // Stops the test here, because sent() dereferences conn.
    ASSERT_NE(conn, nullptr);
    // With -1 no NPC has been talked to, and requests then carry 0xFFFFFFFF.
    shop()->_n64CurTalkNpcID = -1;
    shop()->init();
    // Drops whatever the setup itself made the faces record, so a test counts its own notices and
    // calls.
    faces.clear();
  }
  // Undoes SetUp by hand, since the singletons would carry the bag, the shop table and the NPC
  // into the next test. GoogleTest also runs this after a failed ASSERT in SetUp.
  void TearDown() override {
    shop()->destroy();
    shop()->m_map_shop_data.clear();
    shop()->_n64CurTalkNpcID = -1;
    items()->_pocket.clear();
    items()->_conSize[EICT_Bag] = 0;
    items()->_jinBi = 0;
    link.server().stop();
    testitems::clearCatalogue();
    testfaces::RecordedFaces::unregisterAll();
    engine::FileUtils::getInstance()->setSearchPaths({});
  }

  static ShopMgr* shop() { return ShopMgr::getInstance(); }
  static PackageManager* items() { return PackageManager::getInstance(); }
  // The kinds used here are canSell 1 for the potion, 2 for the sword and the ring that sell-all
  // takes, and 0 for the horse that no sale accepts.
  static void addType(uint32_t id, ePackageItemType kind, int canSell) {
    ItemTypeData row;
    row._typeid = static_cast<int>(id);
    row.KeyName = std::to_string(id);
    row.type = kind;
    row.name = "item " + std::to_string(id);
    row.canSell = canSell;
    testitems::addItemType(row);
  }
  // Clears the slot before filling it and keeps byIndex equal to the slot it is stored under. The
  // reference points into the bag itself, so a change through it changes the item on sale.
  static tagStallGoodsInfo& place(int16_t slot, int64_t serial, uint32_t typeId) {
    tagStallGoodsInfo& r = items()->_pocket[slot];
    r.Clear();
    r.byIndex = slot;
    r.n64_Serial = serial;
    r.typeID = typeId;
    r.goodsNum = 1;
    return r;
  }

  // The requests the server received since the last call: a fence sent
  // last shows that everything queued before it has arrived.
  std::vector<Bytes> sent() { return m_requests.since(*conn); }
  // Empties the recorder as it reads, so a second call returns just the notices shown since the
  // first. The durations are dropped.
  std::vector<std::string> noticeTexts() {
    std::vector<std::string> out;
    for (const auto& [t, seconds] : faces.notices) out.push_back(t);
    faces.notices.clear();
    return out;
  }

  // Members are built in this order and destroyed in reverse, so the key scope is there before
  // SetUp builds the tables and outlasts the members below.
  testdb::DataKeyScope m_key;
  TempFolder m_root;
  testfaces::RecordedFaces faces;
  testnet::ServerLink link;
  std::shared_ptr<testserver::Connection> conn;
  testnet::FencedRequests m_requests;
};

TEST_F(ShopNetTest, EachRequestCarriesTheNpcTalkedTo) {
  const tagShopItemProto potion{kPotion, 10};
  const tagShopItemProto sword{kSword, 90};
  shop()->onRepair();
  EXPECT_EQ(sent(), std::vector<Bytes>{Expected("NET_SIC_equip_repair").u32(0xFFFFFFFF).done()})
      << "no NPC talked to yet";
  place(0, 5001, kPotion);
  place(3, 5003, kSword);
  place(5, 5005, kRing);
  place(6, 5006, kHorse);
  shop()->onNpcTalk(kSmith, kNpc);
  // The 1000 gold covers 3 potions at 10 and one sword at 90, so the gold check stays out of this
  // test.
  shop()->onBuyItem(&potion, 0, 3);
  shop()->onBuyItem(&sword, 0, 1);
  shop()->onSellItem(0, 5001);
  // Takes the sword and the ring in slot order, 5003 then 5005. The potion and the horse stay out
  // of the message.
  shop()->comfirmSellAll();
  shop()->onRepair();
  // One fence covers all five calls, so this compares their order as well as their bytes.
  EXPECT_EQ(sent(), (std::vector<Bytes>{buyItem(kNpc, kPotion, 3), buyEquip(kNpc, kSword, 1),
                                        sale(kNpc, {5001}), sale(kNpc, {5003, 5005}),
                                        Expected("NET_SIC_equip_repair").u32(kNpc).done()}));
  EXPECT_TRUE(items()->_pocket[0].m_bLock) << "the one sold waits for the answer";
  EXPECT_FALSE(items()->_pocket[3].m_bLock) << "sell-all locks nothing";
  EXPECT_FALSE(items()->_pocket[5].m_bLock);
  EXPECT_TRUE(faces.notices.empty());
}

TEST_F(ShopNetTest, APurchaseNeedsItsPriceInBagGold) {
  // Four of these cost exactly 1000, the edge the first two cases stand on: 1000 gold buys them,
  // 999 does not.
  const tagShopItemProto potion{kPotion, 250};
  struct Case {
    const char* what;
    int64_t gold;
    // Two cases pass a null and an all-ones pointer. Neither can be read, so onBuyItem has to turn
    // them away by the pointer's value before it looks at the price.
    const tagShopItemProto* item;
    int16_t count;
    bool sends;
    bool tooLittle;
  } cases[] = {
      {"exactly enough", 1000, &potion, 4, true, false},
      {"one less", 999, &potion, 4, false, true},
      {"count 0", 1000, &potion, 0, false, false},
      {"no item", 1000, nullptr, 1, false, false},
      {"an all-ones item", 1000, reinterpret_cast<const tagShopItemProto*>(UINTPTR_MAX), 1, false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    items()->_jinBi = c.gold;
    shop()->onBuyItem(c.item, 0, c.count);
    // sent() is drained in every case, so a request can't be counted again in the next one.
    EXPECT_EQ(sent().size(), c.sends ? 1u : 0u);
    EXPECT_EQ(noticeTexts(),
              c.tooLittle ? std::vector<std::string>{"text 2007"} : std::vector<std::string>{});
  }
  // A price times a count past 32 bits is still compared in full.
  const tagShopItemProto dear{kPotion, 0x7FFFFFFF};
  // The price is 6442450941 and the gold one less. Cut to 32 bits the price would be 2147483645,
  // which this gold covers, and the purchase would go out.
  items()->_jinBi = int64_t{0x7FFFFFFF} * 3 - 1;
  shop()->onBuyItem(&dear, 0, 3);
  EXPECT_TRUE(sent().empty());
  EXPECT_EQ(noticeTexts(), std::vector<std::string>{"text 2007"});
}

TEST_F(ShopNetTest, ASaleTheItemForbidsShowsItsTextAndLocksNothing) {
  place(6, 5006, kHorse);
  // The slot argument is 0 although the horse lies in slot 6, so the item has to be found by its
  // serial.
  shop()->onSellItem(0, 5006);
  EXPECT_EQ(noticeTexts(), std::vector<std::string>{"text 2050"});
  EXPECT_FALSE(items()->_pocket[6].m_bLock);
  shop()->onSellItem(0, -1);
  shop()->onSellItem(0, 7777);
  EXPECT_TRUE(sent().empty()) << "forbidden, serial -1 and a serial the bag does not hold";
  EXPECT_TRUE(faces.notices.empty());
}

TEST_F(ShopNetTest, SellingEverythingAsksFirstAndSendsNothingWithoutGoods) {
  shop()->onSellAll();
  EXPECT_EQ(faces.calls, std::vector<std::string>{"askTwoButton 提示|text 13044|确定|取消"});
  ASSERT_TRUE(faces.lastOk);
  place(6, 5006, kHorse);
  // With just the horse in the bag, OK sends no message at all, not even one with a count of 0.
  faces.lastOk();
  EXPECT_TRUE(sent().empty()) << "OK with nothing the shop takes";
  place(2, 5002, kRing);
  shop()->onSellAll();
  EXPECT_TRUE(sent().empty()) << "asked, not answered: cancelled";
  faces.lastOk();
  // No NPC was talked to in this test, hence 0xFFFFFFFF. The horse is still in the bag and is left
  // out.
  EXPECT_EQ(sent(), std::vector<Bytes>{sale(0xFFFFFFFF, {5002})});
}

TEST_F(ShopNetTest, ResultCodesShowTheirTexts) {
  struct Case {
    // Unknown codes are shown as signed numbers, so 0xFFFFFFFF reads -1.
    uint32_t code;
    const char* shown;  // null: nothing
  } cases[] = {
      {0, nullptr},
      {1, "text 13179"},
      {8, "text 13186"},
      {9, "text 161"},
      {10, "text 13187"},
      {11, "text 2007"},
      {12, "text 13188"},
      {13, "text 2009"},
      {14, "text 13189"},
      {16, "text 13191"},
      {17, "UnknowError: ShopMgr_17"},
      {0xFFFFFFFF, "UnknowError: ShopMgr_-1"},
      {0x80000000, "UnknowError: ShopMgr_-2147483648"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // The code sits at offset 8 of a 16-byte body and the NPC at 12.
    ASSERT_TRUE(link.deliver({testserver::Fields(16).put(8, c.code).put(12, kNpc).message(
        "NET_SIS_feedback_from_shop")}));
    EXPECT_EQ(faces.notices.size(), c.shown ? 1u : 0u);
    // EXPECT_EQ does not stop the test, so the list is checked again before its first element is
    // read.
    if (c.shown && !faces.notices.empty()) {
      EXPECT_EQ(faces.notices[0].first, c.shown);
      EXPECT_EQ(faces.notices[0].second, 2);
    }
    faces.notices.clear();
  }
  const struct {
    uint32_t code;
    const char* shown;
  } repairs[] = {{0, "text 2156"}, {168, "text 2155"}, {1, nullptr}};
  // Repair answers have texts of their own: code 1 shows nothing here but "text 13179" above.
  for (const auto& r : repairs) {
    SCOPED_TRACE(r.code);
    ASSERT_TRUE(link.deliver({coded("NET_SIS_equip_repair", r.code)}));
    EXPECT_EQ(noticeTexts(),
              r.shown ? std::vector<std::string>{r.shown} : std::vector<std::string>{});
  }
  android::LogCapture log;
  // A body of four bytes ends before offset 8, where the code would be. The message is logged by
  // name and shows nothing.
  ASSERT_TRUE(link.deliver({Expected("NET_SIS_feedback_from_shop").u32(1).done()}));
  EXPECT_TRUE(faces.notices.empty()) << "too short";
  EXPECT_TRUE(log.contains("NET_SIS_feedback_from_shop"));
}

TEST_F(ShopNetTest, TheTableGivesEachShopItsRowsWithTheFirstRowsCurrency) {
  EXPECT_TRUE(shop()->initDB());
  ASSERT_EQ(shop()->m_map_shop_data.size(), 2u);
  const tagShopProto* seven = shop()->get_shop_data(7);
  ASSERT_NE(seven, nullptr);
  EXPECT_EQ(seven->dwID, 7u);
  // Shop 7's rows have selltype 2, 1, 2, and the first one decides. Shop 9's row lies between them
  // in the table without breaking up shop 7's list.
  EXPECT_EQ(seven->eCostType, ECCT_BagYuanBao);
  ASSERT_EQ(seven->vecItem.size(), 3u);
  EXPECT_EQ(seven->vecItem[0].dw_data_id, kPotion);
  EXPECT_EQ(seven->vecItem[1].nSilver, 12);
  EXPECT_EQ(seven->vecItem[2].dw_data_id, kSword);
  EXPECT_EQ(shop()->get_shop_data(9)->vecItem.size(), 1u);
  EXPECT_EQ(shop()->get_shop_data(8), nullptr);
  EXPECT_EQ(shop()->getShopID(4101), 0u);
  // The second read has to replace the first. If it appended, shop 7 would hold six items.
  EXPECT_TRUE(shop()->initDB()) << "read afresh";
  EXPECT_EQ(shop()->get_shop_data(7)->vecItem.size(), 3u);
}

TEST_F(ShopNetTest, TheResultsAreHandledOnceWhileBoundAndNotAfter) {
  // SetUp has already called init(), so a second binding would show the notice twice.
  shop()->init();
  const Bytes result = testserver::Fields(16).put(8, 1u).message("NET_SIS_feedback_from_shop");
  ASSERT_TRUE(link.deliver({result}));
  EXPECT_EQ(faces.notices.size(), 1u) << "a second init binds nothing more";
  faces.notices.clear();
  // TearDown calls destroy() again, so it has to bear a second call.
  shop()->destroy();
  ASSERT_TRUE(link.deliver({result, coded("NET_SIS_equip_repair", 0)}));
  EXPECT_TRUE(faces.notices.empty());
}

}  // namespace
