// The consignment market over a real connection to the test server's
// world: the role logs in, its bag comes from the world's item list, and
// the market's prices, goods, sales, withdrawals, purchases, errors and
// auction pages are the world's answers to the manager's own requests.
// The script functions of "Consign" and the auction listeners are real Lua
// recording what they are called with.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameLogic/ConsignManager.h"
#include "GameLogic/PackageManager.h"
#include "Script/LuaEventManage.h"
#include "Script/ManagerFaces.h"
#include "platform/android/Log.h"
#include "support/ExpectedBytes.h"
#include "support/ItemCatalogue.h"
#include "support/LuaTest.h"
#include "support/ManagerFaces.h"
#include "support/SaltedDigest.h"
#include "support/ServerLink.h"
#include "support/TableFiles.h"
#include "support/WorldEntry.h"
#include "testserver/GameServers.h"
#include "testserver/WorldConsign.h"
#include "testserver/WorldServer.h"

namespace {

using testserver::Bytes;

constexpr uint32_t kAccount = 1001;
constexpr uint32_t kRole = 77;
constexpr uint32_t kSeller = 9001;
constexpr const char* kUser = "host";
constexpr const char* kPassword = "host's password";

// Types of these tests alone: the goods names are kept for the process.
constexpr unsigned kHerb = 7700001;   // "Red Herb"
constexpr unsigned kOre = 7700002;    // "Iron Ore"
constexpr unsigned kSword = 7700101;  // a warrior's weapon
constexpr unsigned kRobe = 7700102;   // a mage's armour
constexpr unsigned kRing = 7700103;   // a ring for every class

const char* const kMarketNames[] = {"NET_JM_CIS_ASK_JM_PRICE", "NET_JM_CIS_ASK_JM_ITEM",
                                    "NET_JM_CIS_ADD_ITEM",     "NET_JM_CIS_ADD_ITEM_EX",
                                    "NET_JM_CIS_DELETE_ITEM",  "NET_JM_CIS_BUY_ITEM"};

// The texts the goods names read: the three class names and the fall-backs.
TempFolder& data() {
  static TempFolder folder("consign-market");
  return folder;
}

void enterPrototypes() {
  const auto item = [](unsigned id, const char* name) {
    ItemTypeData row;
    row._typeid = static_cast<int>(id);
    row.type = PIT_YaoPin;
    row.name = name;
    testitems::addItemType(row);
  };
  item(kHerb, "Red Herb");
  item(kOre, "Iron Ore");
  const auto equip = [](unsigned id, const char* name, const char* job, EEquipPos pos) {
    ItemTypeData row;
    row._typeid = static_cast<int>(id);
    row.type = PIT_Equip;
    row.name = name;
    testitems::addItemType(row);
    EquipTypeData e;
    e._typeid = static_cast<int>(id);
    e.name = name;
    e.profession = job;
    e.posIndex = pos;
    testitems::addEquipType(id, e);
  };
  equip(kSword, "Iron Sword", "Warrior", EEP_RightHand);
  equip(kRobe, "Silk Robe", "Mage", EEP_Body);
  equip(kRing, "Iron Ring", "Anyone", EEP_Finger1);
}

ConsignManager* market() { return ConsignManager::getInstance(); }

Expected& u64(Expected& e, int64_t v) {
  const auto bits = static_cast<uint64_t>(v);
  return e.u32(static_cast<uint32_t>(bits)).u32(static_cast<uint32_t>(bits >> 32));
}

// A scenario: the role's bag, then at its load report the market's lines.
std::string scenario(const std::string& bag, const std::vector<std::string>& market) {
  std::string text = "role\n  map 10 at 5 5\n  bag 10 storage 0\n" + bag + "step open\n" +
                     "  on NET_SIC_load_complete\n";
  for (const std::string& line : market) text += "  consign " + line + "\n";
  return text;
}

// The login server's answer, which carries the game server's code.
class ConsignNetTest : public LuaTest {
 protected:
  void SetUp() override {
    LuaTest::SetUp();
    std::filesystem::create_directories(data().file("DB"));
    testdb::buildTableOnce(data().file("DB/String.db"), "String",
                           "ID:INTEGER,str:TEXT\n8,Warrior\n9,Mage\n10,Taoist\n13012,Gained \n");
    files()->setSearchPaths({data().path(), folder.path()});
    enterPrototypes();
    faces.localId = kRole;
    faces.registerAll();
    setManagerScriptHost(&cppLuaManagerHost());
    run(R"lua(
      calls = {}
      local function note(name)
        return function(...)
          local line = name
          for i = 1, select('#', ...) do line = line .. ' ' .. tostring(select(i, ...)) end
          calls[#calls + 1] = line
        end
      end
      Consign = {}
      for _, name in ipairs({'Fun_SendOutResultError', 'MsgShowAllItems', 'OpenFrameResult',
                             'ShowMySellItemFrame', 'UpdatePage', 'UpdateItemList'}) do
        Consign[name] = note(name)
      end
      OnAuctionPage = note('page')
      OnAuctionError = note('auctionError')
    )lua");
    LuaEventManage::getInstance()->Register("Auction", "UPDATA_PM_ITEM_LIST", "OnAuctionPage");
    LuaEventManage::getInstance()->Register("Auction", "UPDATA_PM_ERROR_MSG", "OnAuctionError");
    testserver::Account account;
    account.user = kUser;
    account.password = kPassword;
    account.id = kAccount;
    testserver::Role role;
    role.id = kRole;
    role.name = u"Host";
    role.mapId = 10;
    account.roles.push_back(role);
    servers.addAccount(account);
    ASSERT_TRUE(servers.start());
    ASSERT_TRUE(link.start());
  }
  void TearDown() override {
    market()->Destroy();
    PackageManager::getInstance()->destroy();
    link.client().close();
    servers.login().stop();
    servers.game().stop();
    world.reset();
    testitems::clearCatalogue();
    testfaces::RecordedFaces::unregisterAll();
    LuaTest::TearDown();
  }

  void send(const Bytes& msg) {
    link.client().send_net_cmd(reinterpret_cast<const s_net_cmd*>(msg.data()), NP_NORMAL, false);
  }

  // The world of the scenario, the role in it with its bag listed and the
  // market's lines played, the managers started.
  void enter(const std::string& text, bool wide = false) {
    servers.setLayout64(wide);
    faces.wide = wide;
    testserver::ScenarioError error;
    auto parsed = testserver::parseScenario(text, error);
    ASSERT_TRUE(parsed) << error.line << ": " << error.message;
    world = std::make_unique<testserver::WorldServer>(servers, std::move(*parsed));
    PackageManager::getInstance()->init();
    market()->Init();
    game = testnet::enterRole(link, servers, {kUser, kPassword, kAccount, kRole});
    ASSERT_NE(game, nullptr);
    send(Expected("NET_SIC_get_role_init_state").u32(2).done());
    send(Expected("NET_SIC_load_complete").done());
    ASSERT_TRUE(link.pumpUntil([&] { return world->stepsDone().size() == 1; }));
    ASSERT_TRUE(link.pumpUntil([] { return PackageManager::getInstance()->_init; }));
  }

  // The market asked for and loaded: pumped until the completion or,
  // for a market with no goods, until the goods were asked for.
  void load(bool empty = false) {
    market()->AskServerForAllGoods();
    if (empty)
      ASSERT_TRUE(link.pumpUntil([&] { return asked("NET_JM_CIS_ASK_JM_ITEM") == 1; }));
    else
      ASSERT_TRUE(link.pumpUntil([&] { return !calls().empty(); }));
  }

  size_t asked(const char* name) const {
    size_t n = 0;
    for (const std::string& got : world->received(0)) n += got == name;
    return n;
  }
  // The market's requests the game server received, in order.
  std::vector<Bytes> requests() const {
    std::vector<Bytes> out;
    for (const Bytes& b : game->received())
      for (const char* name : kMarketNames)
        if (testserver::id_of(b) == message_id_crc(name)) out.push_back(b);
    return out;
  }
  // What the script was called with, in order, each "name arg...".
  std::vector<std::string> calls() {
    std::vector<std::string> out;
    const int n = std::stoi(eval("#calls"));
    for (int i = 1; i <= n; ++i) out.push_back(eval("calls[" + std::to_string(i) + "]"));
    return out;
  }
  void forgetCalls() { run("calls = {}"); }
  bool calledWith(const std::vector<std::string>& want) {
    return link.pumpUntil([&] { return calls() == want; });
  }

  testserver::GameServers servers;
  testnet::ServerLink link;
  std::unique_ptr<testserver::WorldServer> world;
  std::shared_ptr<testserver::Connection> game;
  testfaces::RecordedFaces faces;
  testdb::DataKeyScope m_key;
};

// Goods lines: `n` goods from serial `first`, every third equipment, the
// sellers alternating between another player and the role.
std::vector<std::string> goodsLines(int64_t first, int n) {
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) {
    const bool equip = i % 3 == 2;
    const std::string seller = i % 2 == 0 ? std::to_string(kSeller) : "role";
    out.push_back("goods " + std::to_string(first + i) + " " +
                  std::to_string(equip ? kSword : kHerb) + " price " + std::to_string(100 + i) +
                  (equip ? " equip" : " count " + std::to_string(1 + i)) + " seller " + seller +
                  " pay 2 time " + std::to_string(86400 + i));
  }
  return out;
}

class ConsignLayouts : public ConsignNetTest, public ::testing::WithParamInterface<bool> {};

INSTANTIATE_TEST_SUITE_P(Layouts, ConsignLayouts, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "ex" : "base"; });

// 25 prices in batches of 20 and 5; 17 items in six batches, then 8 pieces
// of equipment in three: the completion comes once, after the last batch.
TEST_P(ConsignLayouts, LoadsEveryPriceAndTheGoodsBehindThem) {
  ASSERT_NO_FATAL_FAILURE(enter(scenario("", goodsLines(7001, 25)), GetParam()));
  ASSERT_NO_FATAL_FAILURE(load());
  ASSERT_TRUE(calledWith({"OpenFrameResult"}));
  ASSERT_TRUE(link.sync());
  EXPECT_EQ(calls(), std::vector<std::string>{"OpenFrameResult"}) << "once";

  std::vector<int64_t> all;
  std::vector<int64_t> own;
  for (int i = 0; i < 25; ++i) {
    all.push_back(7001 + i);
    if (i % 2 == 1) own.push_back(7001 + i);
  }
  EXPECT_EQ(market()->GetItemList(), all);
  EXPECT_EQ(market()->GetMyList(), own);
  const tagStallGoodsInfo* herb = market()->GetGoodsInfo(7004);
  ASSERT_NE(herb, nullptr);
  EXPECT_EQ(herb->typeID, kHerb);
  EXPECT_EQ(herb->goodsNum, 4);
  EXPECT_EQ(herb->nPrice, 103);
  EXPECT_EQ(herb->iMoneyType, 2);
  EXPECT_EQ(herb->unOwnerID, kRole);
  EXPECT_EQ(herb->tLeftTime, 86403);
  EXPECT_TRUE(herb->isItem());
  const tagStallGoodsInfo* sword = market()->GetGoodsInfo(7003);
  ASSERT_NE(sword, nullptr);
  EXPECT_TRUE(sword->isEquip());
  EXPECT_EQ(sword->typeID, kSword);
  EXPECT_EQ(sword->unOwnerID, kSeller);
  EXPECT_EQ(sword->nPrice, 102) << "the price survives the goods";
  EXPECT_EQ(asked("NET_JM_CIS_ASK_JM_ITEM"), 1u) << "after the finished batch only";
}

// Seven prices, then seven items in batches of 3, 3 and 1.
TEST_F(ConsignNetTest, SevenGoodsInThreeBatchesCompleteOnce) {
  std::vector<std::string> lines;
  for (int i = 0; i < 7; ++i)
    lines.push_back("goods " + std::to_string(8001 + i) + " " + std::to_string(kOre) +
                    " price 10 seller 9001");
  ASSERT_NO_FATAL_FAILURE(enter(scenario("", lines)));
  ASSERT_NO_FATAL_FAILURE(load());
  ASSERT_TRUE(calledWith({"MsgShowAllItems"}));
  ASSERT_TRUE(link.sync());
  EXPECT_EQ(calls(), std::vector<std::string>{"MsgShowAllItems"});
  for (int i = 0; i < 7; ++i) EXPECT_EQ(market()->GetGoodsInfo(8001 + i)->typeID, kOre) << i;
}

// A first serial of 0 adds nothing and, the batch being the last, still
// asks for the goods; no goods come, so nothing is complete.
TEST_F(ConsignNetTest, AnEmptyMarketStillAsksForTheGoods) {
  ASSERT_NO_FATAL_FAILURE(enter(scenario("", {})));
  ASSERT_NO_FATAL_FAILURE(load(true));
  ASSERT_TRUE(link.sync());
  EXPECT_TRUE(market()->GetItemList().empty());
  EXPECT_TRUE(calls().empty());
}

// Every request's bytes, each from the call that sends it; the sale in
// the layout the 64-bit flag picks, the pay type cut to 16 bits.
TEST_P(ConsignLayouts, EachRequestHasItsLayout) {
  const bool wide = GetParam();
  ASSERT_NO_FATAL_FAILURE(
      enter(scenario("  item 5001 7700001 count 1 at bag 0\n", goodsLines(7001, 2)), wide));
  ASSERT_NO_FATAL_FAILURE(load());
  ASSERT_TRUE(market()->SendGoods(5001, 2147483647, 0x10203));
  market()->PutOutGoods(7002);
  market()->BuyGoods(7001, 1);
  ASSERT_TRUE(link.pumpUntil([&] { return requests().size() == 5; }));

  Expected sale(wide ? "NET_JM_CIS_ADD_ITEM_EX" : "NET_JM_CIS_ADD_ITEM");
  u64(sale, 5001).u32(kRole).u16(0x0203);
  if (wide)
    u64(sale, 2147483647);
  else
    sale.u32(2147483647);
  Expected withdraw("NET_JM_CIS_DELETE_ITEM");
  Expected buy("NET_JM_CIS_BUY_ITEM");
  EXPECT_EQ(requests(), (std::vector<Bytes>{Expected("NET_JM_CIS_ASK_JM_PRICE").done(),
                                            Expected("NET_JM_CIS_ASK_JM_ITEM").done(), sale.done(),
                                            u64(withdraw, 7002).u32(kRole).done(),
                                            u64(buy, 7001).u32(1).u32(kRole).done()}));
}

// The checks before a sale, in order: a sale refused sends nothing.
TEST_F(ConsignNetTest, ASaleIsRefusedSilentlyByItsChecks) {
  ASSERT_NO_FATAL_FAILURE(
      enter(scenario("  item 5001 7700001 count 1 at bag 0\n"
                     "  item 5002 7700001 count 2 at bag 1\n"
                     "  item 5003 7700001 count 3 at bag 2 bind 2\n"
                     "  item 5004 7700001 count 20 at bag 3\n"
                     "  item 5005 7700001 count 7 at bag 4\n",
                     {})));
  struct Case {
    const char* what;
    long long serial;
    long long price;
    bool sent;
  };
  const Case cases[] = {
      {"serial 0", 0, 10, false},
      {"a price of 0", 5001, 0, false},
      {"a negative price", 5001, -5, false},
      {"an item the role does not hold", 6001, 10, false},
      {"a bound item", 5003, 10, false},
      {"2 x 1073741824 = 2147483648", 5002, 1073741824, false},
      {"20 x 2^62: far past, whatever the wrap", 5004, 4611686018427387904LL, false},
      {"7 x 306783378 = 2147483646", 5005, 306783378, true},
      {"1 x 2147483647", 5001, 2147483647, true},
  };
  size_t sent = 0;
  for (const Case& c : cases) {
    EXPECT_EQ(market()->SendGoods(c.serial, c.price, 1), c.sent) << c.what;
    sent += c.sent;
  }
  ASSERT_TRUE(link.pumpUntil([&] { return requests().size() == sent; }));
  ASSERT_TRUE(link.sync());
  EXPECT_EQ(requests().size(), sent);
}

// A sale: the item leaves the bag, its price makes it the role's own
// goods, and its arrival in the consignment container fills them in.
TEST_P(ConsignLayouts, ASoldItemBecomesOwnGoods) {
  ASSERT_NO_FATAL_FAILURE(
      enter(scenario("  item 5001 7700001 count 6 at bag 2\n", {}), GetParam()));
  ASSERT_TRUE(market()->SendGoods(5001, 40, 3));
  ASSERT_TRUE(calledWith({"ShowMySellItemFrame"}));
  EXPECT_EQ(PackageManager::getInstance()->getItem(EICT_Bag, int16_t{2}), nullptr);
  EXPECT_EQ(market()->GetMyList(), std::vector<int64_t>{5001});
  EXPECT_EQ(market()->GetItemList(), std::vector<int64_t>{5001});
  const tagStallGoodsInfo* goods = market()->GetGoodsInfo(5001);
  ASSERT_NE(goods, nullptr);
  EXPECT_EQ(goods->typeID, kHerb);
  EXPECT_EQ(goods->goodsNum, 6);
  EXPECT_EQ(goods->nPrice, 40);
  EXPECT_EQ(goods->iMoneyType, 3);
  EXPECT_EQ(goods->unOwnerID, kRole);
}

// A repeated single price update lists an own item twice; its withdrawal
// takes every copy out and asks the window to update.
TEST_F(ConsignNetTest, ARepeatedOwnPriceUpdateListsItAgainAndOneRemovalTakesAll) {
  ASSERT_NO_FATAL_FAILURE(enter(scenario(
      "", {"goods 7001 7700001 price 5 seller role", "price 7001 price 6 seller role",
           "price 7001 price 7 seller role pay 1 time 99", "price 7002 price 8 seller 9001"})));
  ASSERT_TRUE(link.pumpUntil([&] { return market()->GetItemList().size() == 2; }));
  EXPECT_EQ(market()->GetItemList(), (std::vector<int64_t>{7001, 7002}));
  EXPECT_EQ(market()->GetMyList(), (std::vector<int64_t>{7001, 7001}));
  EXPECT_EQ(market()->GetGoodsInfo(7001)->nPrice, 7);
  EXPECT_EQ(market()->GetGoodsInfo(7001)->tLeftTime, 99);
  EXPECT_TRUE(calls().empty()) << "a price update calls no script";
  market()->SearchMyGoods(ConsignManager::kAnyPosition, ConsignManager::kAnyJob, 0);
  EXPECT_EQ(market()->GetAllGoodsCount(1), 2);

  market()->PutOutGoods(7001);
  ASSERT_TRUE(calledWith({"UpdatePage", "UpdateItemList"}));
  EXPECT_EQ(market()->GetItemList(), std::vector<int64_t>{7002});
  EXPECT_TRUE(market()->GetMyList().empty());
  EXPECT_EQ(market()->GetAllGoodsCount(1), 0) << "the shown list too";
  EXPECT_EQ(market()->GetGoodsInfo(7001), nullptr);
  EXPECT_TRUE(link.pumpUntil([] {
    return PackageManager::getInstance()->getItem(EICT_Bag, int64_t{7001}) != nullptr;
  })) << "back in the bag";
}

// The world's refusals reach the script as numbers; code 1 first drops
// the goods last bought or withdrawn.
TEST_F(ConsignNetTest, ErrorsReachTheScriptAndAMissingItemDropsTheLastAsked) {
  ASSERT_NO_FATAL_FAILURE(
      enter(scenario("", {"goods 7001 7700001 price 5 seller 9001",
                          "goods 7002 7700001 price 5 seller 9001 count 2", "error 4 0"})));
  ASSERT_NO_FATAL_FAILURE(load());
  EXPECT_EQ(calls(), std::vector<std::string>{"MsgShowAllItems"}) << "an error 0 is none";
  forgetCalls();
  market()->PutOutGoods(7001);
  ASSERT_TRUE(calledWith({"Fun_SendOutResultError 2 5"}));
  EXPECT_NE(market()->GetGoodsInfo(7001), nullptr) << "another's goods stay";
  forgetCalls();
  market()->BuyGoods(7002, 3);
  ASSERT_TRUE(calledWith({"Fun_SendOutResultError 3 7"}));
  forgetCalls();
  market()->BuyGoods(7009, 1);
  ASSERT_TRUE(calledWith({"UpdatePage", "UpdateItemList", "Fun_SendOutResultError 3 1"}));
  forgetCalls();
  market()->BuyGoods(7001, 1);
  ASSERT_TRUE(
      link.pumpUntil([] { return PackageManager::getInstance()->getItem(EICT_Bag, int16_t{0}); }));
  // The world sold it, so asking for it again finds none and drops it.
  market()->BuyGoods(7001, 1);
  ASSERT_TRUE(calledWith({"UpdatePage", "UpdateItemList", "Fun_SendOutResultError 3 1"}));
  EXPECT_EQ(market()->GetGoodsInfo(7001), nullptr);
  EXPECT_EQ(market()->GetItemList(), std::vector<int64_t>{7002});
}

// Filters by position, class and name over the market, and both orders;
// the order is the price's low 32 bits taken as signed.
TEST_P(ConsignLayouts, SearchesFilterAndOrderByThe32BitPrice) {
  ASSERT_NO_FATAL_FAILURE(
      enter(scenario("", {"goods 9001 7700101 price 5 equip", "goods 9002 7700102 price 3 equip",
                          "goods 9003 7700103 price 5 equip", "goods 9004 7700001 price 4",
                          "goods 9005 7700002 price 4294967295", "goods 9006 7700002 price 1"}),
            GetParam()));
  ASSERT_NO_FATAL_FAILURE(load());
  using C = ConsignManager;
  struct Case {
    const char* what;
    int type;
    int job;
    int order;
    std::string word;
    std::vector<int64_t> shown;
  };
  const Case cases[] = {
      {"everything, ascending",
       C::kAnyPosition,
       C::kAnyJob,
       0,
       "",
       {9005, 9006, 9002, 9004, 9001, 9003}},
      {"everything, descending",
       C::kAnyPosition,
       C::kAnyJob,
       2,
       "",
       {9003, 9001, 9004, 9002, 9006, 9005}},
      {"weapons", EEP_RightHand, C::kAnyJob, 0, "", {9001}},
      {"for a mage: the robe, the ring and the items",
       C::kAnyPosition,
       1,
       0,
       "",
       {9005, 9006, 9002, 9004, 9003}},
      {"a name's bytes", C::kAnyPosition, C::kAnyJob, 1, "Iron", {9005, 9006, 9001, 9003}},
      {"no such name", C::kAnyPosition, C::kAnyJob, 0, "Gold", {}},
  };
  for (const Case& c : cases) {
    market()->SearchAllGoods(c.type, c.job, c.order, c.word);
    std::vector<int64_t> shown;
    for (int i = 0; i < market()->GetAllGoodsCount(0); ++i)
      shown.push_back(market()->GetConsignGoodsID(0, i));
    EXPECT_EQ(shown, c.shown) << c.what;
  }
  market()->SearchAllGoods(C::kAnyPosition, C::kAnyJob, 0, "");
  EXPECT_EQ(market()->GetConsignGoodsID(0, 6), 0) << "an index equal to the size";
  EXPECT_EQ(market()->GetConsignGoodsID(0, -1), 0);
  EXPECT_EQ(market()->GetItemList().size(), 6u) << "the market itself stays";
}

// An auction page of items and equipment; an owner or guild of all bits
// reads as none; a count that lies past the page keeps what it holds.
TEST_F(ConsignNetTest, AuctionPagesKeepTheEntriesTheyHold) {
  ASSERT_NO_FATAL_FAILURE(
      enter(scenario("", {"auction total 40 item 7101 7700001 price 90 equip 7102 7700101 "
                          "item 7103 7700002",
                          "auctionerror 2 4"})));
  ASSERT_TRUE(calledWith({"page 3 40", "auctionError 2 4"}));
  ASSERT_EQ(market()->getPMItemCount(), 3);
  const tagPMItem* equip = market()->getPMItemInfo(1);
  ASSERT_NE(equip, nullptr);
  EXPECT_EQ(equip->info.n64_serial, 7102);
  EXPECT_EQ(equip->info.dwRole, 0u);
  EXPECT_EQ(equip->info.dwGuildID, 0u);
  EXPECT_TRUE(equip->goods.isEquip());
  EXPECT_EQ(equip->goods.typeID, kSword);
  EXPECT_EQ(market()->getPMItemInfo(0)->info.minPrice, 90);
  EXPECT_EQ(market()->getPMItemInfo(2)->goods.typeID, kOre);
  EXPECT_EQ(market()->getPMItemInfo(3), nullptr);
  EXPECT_EQ(market()->getPMItemInfo(-1), nullptr);

  struct Case {
    const char* what;
    uint32_t count;
    size_t cut;  // bytes taken off the end
    int kept;
  };
  const std::vector<testserver::AuctionEntry> entries = [] {
    std::vector<testserver::AuctionEntry> out(3);
    out[0].item.serial = 1;
    out[0].item.typeId = kHerb;
    out[1].item.serial = 2;
    out[1].item.typeId = kRing;
    out[1].item.equip = true;
    out[2].item.serial = 3;
    out[2].item.typeId = kOre;
    return out;
  }();
  const Case cases[] = {
      {"a count past the end", 5, 0, 3},
      {"the last record cut short", 3, 1, 2},
      {"the last price part cut short", 3, testserver::kItemSize64 + 1, 2},
      {"a count of none", 0, 0, 0},
  };
  for (const Case& c : cases) {
    forgetCalls();
    Bytes page = testserver::auctionPage(entries, 9, c.count).second;
    page.resize(page.size() - c.cut);
    const auto size = static_cast<uint32_t>(page.size());
    std::memcpy(page.data() + 4, &size, sizeof size);
    android::LogCapture log;
    ASSERT_TRUE(link.deliver({page})) << c.what;
    EXPECT_EQ(market()->getPMItemCount(), c.kept) << c.what;
    EXPECT_EQ(calls(), std::vector<std::string>{"page " + std::to_string(c.kept) + " 9"}) << c.what;
    EXPECT_EQ(log.count("NET_PM_SIC_GET_ITEM_EX"), c.kept < static_cast<int>(c.count) ? 1u : 0u)
        << c.what;
  }
}

// Each handler reads only a message that holds its layout: a short one
// changes nothing and calls nothing.
TEST_F(ConsignNetTest, ShortMessagesAreRefused) {
  ASSERT_NO_FATAL_FAILURE(enter(scenario("", {"goods 7001 7700001 price 5 seller role"})));
  ASSERT_NO_FATAL_FAILURE(load());
  forgetCalls();
  const auto before = market()->GetItemList();
  for (const char* name :
       {"NET_JM_SIC_GET_PRICE", "NET_JM_SIC_GET_PRICE_EX", "NET_JM_SIC_GET_NORMAL_ITEM",
        "NET_JM_SIC_GET_NORMAL_ITEM_EX", "NET_JM_SIC_GET_EQUIP", "NET_JM_SIC_GET_EQUIP_EX",
        "NET_JM_SIC_UPDATA_SINGE_PRICE", "NET_JM_SIC_UPDATA_SINGE_PRICE_EX", "NET_JM_SIC_ERROR",
        "NET_PM_SIC_GET_ITEM_EX", "NET_PM_SIC_ERROR"}) {
    android::LogCapture log;
    Bytes msg = Expected(name).u32(1).done();
    ASSERT_TRUE(link.deliver({msg})) << name;
    EXPECT_EQ(log.count(name), 1u) << name;
  }
  EXPECT_EQ(market()->GetItemList(), before);
  EXPECT_TRUE(calls().empty());
}

// The market's life: its names bound by Init and unbound by Destroy; the
// reconnection's Reset forgets the market but not the auction's page.
TEST_F(ConsignNetTest, InitBindsDestroyUnbindsAndResetForgetsTheMarket) {
  ASSERT_NO_FATAL_FAILURE(
      enter(scenario("", {"goods 7001 7700001 price 5", "auction total 1 item 7101 7700001"})));
  ASSERT_NO_FATAL_FAILURE(load());
  ASSERT_TRUE(link.pumpUntil([] { return market()->getPMItemCount() == 1; }));
  market()->SetNextUpdateTime(12345);
  market()->Reset();
  EXPECT_TRUE(market()->GetItemList().empty());
  EXPECT_EQ(market()->GetGoodsInfo(7001), nullptr);
  EXPECT_EQ(market()->GetNextUpdateTime(), 0);
  EXPECT_EQ(market()->getPMItemCount(), 1);
  market()->Destroy();
  for (const char* name : {"NET_JM_SIC_GET_PRICE", "NET_JM_SIC_GET_PRICE_EX", "NET_JM_SIC_ERROR",
                           "NET_PM_SIC_GET_ITEM_EX", "NET_PM_SIC_ERROR"})
    EXPECT_EQ(link.client().handler_count(name), 0u) << name;
  EXPECT_EQ(market()->getPMItemCount(), 1);
  market()->Init();
  market()->Init();
  EXPECT_EQ(link.client().handler_count("NET_JM_SIC_UPDATA_SINGE_PRICE_EX"), 1u) << "bound once";
}

}  // namespace
