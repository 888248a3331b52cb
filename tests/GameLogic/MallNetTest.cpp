// The item mall over a real connection to the test server's world: the
// role logs in with its bag and purses from the world's lists, the mall's
// goods are the world's answer to the manager's own request, and each
// purchase is the world's to answer, its goods and money coming back
// through the inventory's messages. The server clock is the faces' fixed
// time. The script functions "Mall.Fun_OpenResult" and "OpenToChargeNet"
// are real Lua recording their calls.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameLogic/MallMgr.h"
#include "GameLogic/PackageManager.h"
#include "Script/CppLua.h"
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
#include "testserver/WorldMall.h"
#include "testserver/WorldServer.h"

namespace {

using testserver::Bytes;
using testserver::MallGoods;

constexpr uint32_t kAccount = 1001;
constexpr uint32_t kRole = 77;
constexpr const char* kUser = "host";
constexpr const char* kPassword = "host's password";
constexpr unsigned kPotion = 7900001;
constexpr int kHonour = 10018;

// The mall's clock: 2025-06-01 12:00:00, and the words a second around it.
const tagDWORDTime kNow(25, 6, 1, 12, 0, 0);
const uint32_t kNowWord = static_cast<uint32_t>(kNow);
const uint32_t kBefore = static_cast<uint32_t>(tagDWORDTime(25, 6, 1, 11, 59, 59));
const uint32_t kAfter = static_cast<uint32_t>(tagDWORDTime(25, 6, 1, 12, 0, 1));
constexpr uint32_t kUnset = testserver::kMallUnset;

TempFolder& data() {
  static TempFolder folder("mall-net");
  return folder;
}

MallMgr* mall() { return MallMgr::getInstance(); }

Expected& u64(Expected& e, uint64_t v) {
  return e.u32(static_cast<uint32_t>(v)).u32(static_cast<uint32_t>(v >> 32));
}

// A scenario: the role's bag and purses, then at its load report the
// mall's goods and the step's other lines.
std::string scenario(const std::string& role, const std::vector<std::string>& goods,
                     const std::string& more = "") {
  std::string text = "clock 2025 6 1 12 0 0\nrole\n  map 10 at 5 5\n" + role + "step open\n" +
                     "  on NET_SIC_load_complete\n";
  for (const std::string& line : goods) text += "  mall goods " + line + "\n";
  return text + more;
}

// The world refuses the next purchases with code 2, which shows nothing.
std::string refusals(int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += "  refuse NET_SIC_mall_buy_item 2\n";
  return out;
}

class MallNetTest : public LuaTest {
 protected:
  void SetUp() override {
    LuaTest::SetUp();
    std::filesystem::create_directories(data().file("DB"));
    testdb::buildTableOnce(data().file("DB/String.db"), "String",
                           "ID:INTEGER,str:TEXT\n161,bag full\n164,gold short\n165,no such goods\n"
                           "232,honour short\n2224,sold out\n2225,not yet\n2226,limit\n"
                           "13012,Gained \n");
    files()->setSearchPaths({data().path(), folder.path()});
    ItemTypeData row;
    row._typeid = static_cast<int>(kPotion);
    row.type = PIT_YaoPin;
    row.name = "Mall Potion";
    testitems::addItemType(row);
    CppLua::getInstance();  // before the faces: it registers the real widgets
    faces.localId = kRole;
    faces.serverTime = kNow;
    faces.registerAll();
    setManagerScriptHost(&cppLuaManagerHost());
    run(R"lua(
      calls = {}
      Mall = {}
      function Mall.Fun_OpenResult(...) calls[#calls + 1] = 'Mall.Fun_OpenResult ' .. select('#', ...) end
      function OpenToChargeNet(...) calls[#calls + 1] = 'OpenToChargeNet ' .. select('#', ...) end
    )lua");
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
    mall()->Destroy();
    forgetGoods();
    PackageManager::getInstance()->destroy();
    link.client().close();
    servers.login().stop();
    servers.game().stop();
    world.reset();
    testitems::clearCatalogue();
    testfaces::RecordedFaces::unregisterAll();
    CppLua::destroyInstance();
    LuaTest::TearDown();
  }

  void send(const Bytes& msg) {
    link.client().send_net_cmd(reinterpret_cast<const s_net_cmd*>(msg.data()), NP_NORMAL, false);
  }

  // The world of the scenario, the role in it with its inventory listed
  // and the mall's goods kept, the managers started.
  void enter(const std::string& text, bool wide = false) {
    servers.setLayout64(wide);
    faces.wide = wide;
    testserver::ScenarioError error;
    auto parsed = testserver::parseScenario(text, error);
    ASSERT_TRUE(parsed) << error.line << ": " << error.message;
    world = std::make_unique<testserver::WorldServer>(servers, std::move(*parsed));
    PackageManager::getInstance()->init();
    mall()->Init();
    game = testnet::enterRole(link, servers, {kUser, kPassword, kAccount, kRole});
    ASSERT_NE(game, nullptr);
    send(Expected("NET_SIC_get_role_init_state").u32(2).done());
    send(Expected("NET_SIC_get_role_init_state").u32(7).done());
    send(Expected("NET_SIC_load_complete").done());
    ASSERT_TRUE(link.pumpUntil([&] { return world->stepsDone().size() == 1; }));
    ASSERT_TRUE(link.pumpUntil([] { return PackageManager::getInstance()->_init; }));
    ASSERT_TRUE(link.sync()) << "the purses too";
  }
  // The goods and the lists forgotten, without asking the world anew.
  static void forgetGoods() {
    mall()->clearMallInfo();
    for (int sheet = 0; sheet < MallMgr::kSheets; ++sheet) mall()->ArrangeMallItemData(sheet, 3);
  }
  // The mall opened and its goods in.
  void open() {
    forgetCalls();
    mall()->OpenMall();
    ASSERT_TRUE(calledWith({"Mall.Fun_OpenResult 0"}));
  }

  // The mall's requests the game server received, in order.
  std::vector<Bytes> requests() const {
    std::vector<Bytes> out;
    for (const Bytes& b : game->received())
      for (const char* name : testserver::kMallRequests)
        if (testserver::id_of(b) == message_id_crc(name)) out.push_back(b);
    return out;
  }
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
  std::vector<uint64_t> shown(int sheet) const {
    std::vector<uint64_t> out;
    for (int i = 0; i < mall()->GetMallItemCount(sheet); ++i)
      out.push_back(mall()->GetMallItemID(sheet, i));
    return out;
  }
  std::vector<std::string> noticeTexts() const {
    std::vector<std::string> out;
    for (const auto& [text, seconds] : faces.notices) out.push_back(text);
    return out;
  }

  testserver::GameServers servers;
  testnet::ServerLink link;
  std::unique_ptr<testserver::WorldServer> world;
  std::shared_ptr<testserver::Connection> game;
  testfaces::RecordedFaces faces;
  testdb::DataKeyScope m_key;
};

class MallLayouts : public MallNetTest, public ::testing::WithParamInterface<bool> {};

INSTANTIATE_TEST_SUITE_P(Layouts, MallLayouts, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "ex" : "base"; });

// The request for the goods and a purchase on sale, in the layout the
// 64-bit flag picks; the world sells: the result, the potions in the first
// free bag slot, the gold paid.
TEST_P(MallLayouts, APurchaseOnSaleReachesTheBagAndThePurse) {
  const bool wide = GetParam();
  ASSERT_NO_FATAL_FAILURE(enter(
      scenario("  bag 4 storage 0\n  item 5001 7900001 count 1 at bag 0\n  purse gold 100\n",
               {"101 7900001 sheet 2 price 30 sale 25 from -60 to 60 shelf -3600 3600 index 7"}),
      wide));
  ASSERT_NO_FATAL_FAILURE(open());
  mall()->ArrangeMallItemData(2, 0);
  ASSERT_EQ(shown(2), std::vector<uint64_t>{101});
  EXPECT_EQ(mall()->GetMallItemTypeID(2, 101), kPotion);
  EXPECT_EQ(mall()->GetMallItemPrice(2, 101, 0), 30);
  EXPECT_EQ(mall()->GetMallItemPrice(2, 101, 1), 25);
  mall()->BuyProduct(2, 101, 2);
  ASSERT_TRUE(link.pumpUntil([] { return PackageManager::getInstance()->_jinBi == 50; }));
  const tagStallGoodsInfo* bought = PackageManager::getInstance()->getItem(EICT_Bag, int16_t{1});
  ASSERT_NE(bought, nullptr);
  EXPECT_EQ(bought->typeID, kPotion);
  EXPECT_EQ(bought->goodsNum, 2);
  EXPECT_TRUE(faces.notices.empty()) << "result 0 shows nothing";

  Expected buy(wide ? "NET_SIC_mall_buy_item_ex" : "NET_SIC_mall_buy_item");
  if (wide)
    u64(u64(buy, 101), 25);
  else
    buy.u32(101).u32(25);
  EXPECT_EQ(requests(),
            (std::vector<Bytes>{Expected("NET_SIC_mall_get").done(), buy.u16(2).u8(7).done()}));
}

// A unit price the 32-bit layout cannot hold goes out whole in the _ex
// one: the total is a 64-bit product, the price sign-extended.
TEST_F(MallNetTest, ANegativePriceIsSignExtendedInTheWideLayout) {
  ASSERT_NO_FATAL_FAILURE(
      enter(scenario("  bag 4 storage 0\n", {"102 7900001 sheet 0 price -3"}), true));
  ASSERT_NO_FATAL_FAILURE(open());
  mall()->BuyProduct(0, 102, 3);
  ASSERT_TRUE(link.pumpUntil([&] { return requests().size() == 2; }));
  Expected buy("NET_SIC_mall_buy_item_ex");
  u64(u64(buy, 102), static_cast<uint64_t>(int64_t{-3})).u16(3).u8(0);
  EXPECT_EQ(requests()[1], buy.done());
}

// The goods message's records by sheet and each mode's list against the
// server's time.
TEST_F(MallNetTest, EachModeListsItsGoodsAgainstTheServerTime) {
  ASSERT_NO_FATAL_FAILURE(enter(scenario("  bag 4 storage 0\n", {})));
  const auto good = [](uint32_t id, int8_t sheet, uint32_t begin, uint32_t end) {
    MallGoods g;
    g.id = id;
    g.typeId = kPotion + id;
    g.sheet = sheet;
    g.price = static_cast<int32_t>(id);
    g.shelfBegin = begin;
    g.shelfEnd = end;
    return g;
  };
  // Delivered out of id order; 6 and -1 name no sheet.
  const std::vector<MallGoods> goods = {
      good(9, 0, kUnset, kUnset),     // no window
      good(3, 0, kNowWord, kAfter),   // shelved this second
      good(5, 0, kBefore, kAfter),    // on the shelf
      good(4, 0, kBefore, kNowWord),  // taken off this second
      good(7, 0, kAfter, kUnset),     // half a window
      good(8, 6, kUnset, kUnset),    good(2, -1, kUnset, kUnset),
      good(6, 0, kAfter, kAfter),  // not yet
      good(1, 1, kUnset, kUnset),
  };
  forgetCalls();
  ASSERT_TRUE(link.deliver({testserver::mallGoods(goods).second}));
  EXPECT_EQ(calls(), std::vector<std::string>{"Mall.Fun_OpenResult 0"});
  EXPECT_EQ(shown(0), (std::vector<uint64_t>{9, 3, 5, 4, 7, 6})) << "the order they came in";
  EXPECT_EQ(shown(1), std::vector<uint64_t>{1});
  EXPECT_EQ(mall()->GetMallItemTypeID(0, 8), 0u) << "sheet 6 is none";
  EXPECT_EQ(mall()->GetSheetItemsByIndex(6), nullptr);
  EXPECT_EQ(mall()->GetSheetItemsByIndex(0)->size(), 6u);

  struct Case {
    int sheet;
    int mode;
    std::vector<uint64_t> listed;
  };
  const Case cases[] = {
      {0, 0, {5, 9}}, {0, 1, {3, 4, 5, 9}}, {0, 2, {3, 5, 6, 9}}, {0, 3, {3, 4, 5, 6, 9}},
      {0, 4, {9}},    {0, -1, {9}},         {1, 4, {1}},          {6, 0, {}},
      {-1, 0, {}},
  };
  for (const Case& c : cases) {
    mall()->ArrangeMallItemData(c.sheet, c.mode);
    EXPECT_EQ(shown(c.sheet), c.listed) << "sheet " << c.sheet << " mode " << c.mode;
  }
  EXPECT_EQ(mall()->GetMallItemID(0, -1), 0u);
  EXPECT_EQ(mall()->GetMallItemID(0, 1), 0u) << "past the end";
  EXPECT_EQ(mall()->GetMallItemCount(-1), 0);
}

// A second record of an id keeps the first in the sheet; the list holds
// the id twice until it is arranged again.
TEST_F(MallNetTest, AnIdTwiceKeepsItsFirstRecordAndIsListedTwice) {
  ASSERT_NO_FATAL_FAILURE(enter(scenario("  bag 4 storage 0\n", {})));
  MallGoods first;
  first.id = 11;
  first.typeId = kPotion;
  first.price = 40;
  first.payType = 1;
  MallGoods second = first;
  second.price = 90;
  second.payType = 0;
  ASSERT_TRUE(link.deliver({testserver::mallGoods({first, second}).second}));
  EXPECT_EQ(shown(0), (std::vector<uint64_t>{11, 11}));
  EXPECT_EQ(mall()->GetMallItemPrice(0, 11, 0), 40);
  EXPECT_EQ(mall()->GetMallItemCostType(0, 11), 1);
  mall()->ArrangeMallItemData(0, 3);
  EXPECT_EQ(shown(0), std::vector<uint64_t>{11});
}

// The goods message reads the records its size holds: a count past them
// reads what is there, a negative count none, each with one log line; a
// head too short for its count is refused and calls nothing.
TEST_F(MallNetTest, TheGoodsMessageReadsOnlyTheRecordsItHolds) {
  ASSERT_NO_FATAL_FAILURE(enter(scenario("  bag 4 storage 0\n", {})));
  std::vector<MallGoods> goods(3);
  for (uint32_t i = 0; i < 3; ++i) {
    goods[i].id = 21 + i;
    goods[i].typeId = kPotion;
  }
  struct Case {
    const char* what;
    std::optional<int32_t> count;
    size_t cut;  // bytes taken off the end
    std::vector<uint64_t> listed;
    size_t logged;
    bool called;
  };
  const Case cases[] = {
      {"as it says", std::nullopt, 0, {21, 22, 23}, 0, true},
      {"fewer than it holds", 2, 0, {21, 22}, 0, true},
      {"a count past the end", 7, 0, {21, 22, 23}, 1, true},
      {"the last record cut short", std::nullopt, 1, {21, 22}, 1, true},
      {"a negative count", -1, 0, {}, 1, true},
      {"a count of none", 0, 0, {}, 0, true},
      {"no room for the count", std::nullopt, 3 * 60 + 1, {}, 1, false},
  };
  for (const Case& c : cases) {
    forgetGoods();
    forgetCalls();
    Bytes msg = testserver::mallGoods(goods, c.count).second;
    msg.resize(msg.size() - c.cut);
    const auto size = static_cast<uint32_t>(msg.size());
    std::memcpy(msg.data() + 4, &size, sizeof size);
    android::LogCapture log;
    ASSERT_TRUE(link.deliver({msg})) << c.what;
    EXPECT_EQ(shown(0), c.listed) << c.what;
    EXPECT_EQ(log.count("NET_SIS_mall_item"), c.logged) << c.what;
    EXPECT_EQ(calls().size(), c.called ? 1u : 0u) << c.what;
  }
}

// The checks before a purchase, in order, with 100 gold, 50 yuanbao and
// 30 honour: what each sends (the unit price), asks or shows.
TEST_F(MallNetTest, APurchaseIsCheckedAgainstTheMoneyAndTheSaleWindow) {
  ASSERT_NO_FATAL_FAILURE(enter(
      scenario("  bag 4 storage 0\n  purse gold 100 yuanbao 50\n",
               {"201 7900001 sheet 0 price 50", "202 7900001 sheet 0 price 101",
                "203 7900001 sheet 1 price 26 pay 1", "204 7900001 sheet 1 price 15 pay 2",
                "205 7900001 sheet 1 price 16 pay 2", "206 7900001 sheet 3 price 999999 pay 5",
                "207 7900001 sheet 0 price 80 sale 60 from -60 to 0",
                "208 7900001 sheet 0 price 80 sale 60 from -60 to 1"},
               refusals(5))));
  ASSERT_NO_FATAL_FAILURE(open());
  faces.attributes[kHonour] = 30;
  struct Case {
    const char* what;
    int8_t sheet;
    uint64_t id;
    int16_t count;
    int32_t price;      // the unit price sent; 0: nothing sent
    std::string asked;  // the question, if any
    std::string shown;  // the notice, if any
  };
  const char* kGoldQuestion = "askTwoButton 提示|您的金币不足|充值|取消";
  const Case cases[] = {
      {"exactly enough gold", 0, 201, 2, 50, "", ""},
      {"one gold short", 0, 202, 1, 0, kGoldQuestion, ""},
      {"yuanbao short", 1, 203, 2, 0, "askTwoButton 提示|您的元宝不足|充值|取消", ""},
      {"exactly enough honour", 1, 204, 2, 15, "", ""},
      {"honour short", 1, 205, 2, 0, "", "honour short"},
      {"currency 5 is not checked", 3, 206, 1, 999999, "", ""},
      {"the sale's last second is the normal price", 0, 207, 1, 80, "", ""},
      {"inside the sale", 0, 208, 1, 60, "", ""},
      {"a sheet that holds no such id", 1, 201, 1, 0, "", ""},
      {"sheet 6", 6, 201, 1, 0, "", ""},
      {"an id of all bits", 0, ~uint64_t{0}, 1, 0, "", ""},
      {"a count of none", 0, 201, 0, 0, "", ""},
  };
  size_t sent = 1;  // the request for the goods
  for (const Case& c : cases) {
    faces.clear();
    mall()->BuyProduct(c.sheet, c.id, c.count);
    if (c.price != 0) {
      ++sent;
      ASSERT_TRUE(link.pumpUntil([&] { return requests().size() == sent; })) << c.what;
      EXPECT_EQ(requests().back(), Expected("NET_SIC_mall_buy_item")
                                       .u32(static_cast<uint32_t>(c.id))
                                       .u32(static_cast<uint32_t>(c.price))
                                       .u16(static_cast<uint16_t>(c.count))
                                       .u8(0)
                                       .done())
          << c.what;
    }
    const std::vector<std::string> asked =
        c.asked.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.asked};
    EXPECT_EQ(faces.calls, asked) << c.what;
    const std::vector<std::string> shown =
        c.shown.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.shown};
    EXPECT_EQ(noticeTexts(), shown) << c.what;
  }
  ASSERT_TRUE(link.sync());
  EXPECT_EQ(requests().size(), sent);
}

// A full bag stops a purchase first, with its notice, though the gold is
// short too; the world's own refusal of a short purse comes back as its
// code's notice.
TEST_F(MallNetTest, AFullBagStopsAPurchaseBeforeTheMoney) {
  ASSERT_NO_FATAL_FAILURE(
      enter(scenario("  bag 1 storage 0\n  item 5001 7900001 count 1 at bag 0\n  purse gold 5\n",
                     {"301 7900001 sheet 0 price 50"})));
  ASSERT_NO_FATAL_FAILURE(open());
  mall()->BuyProduct(0, 301, 1);
  EXPECT_EQ(noticeTexts(), std::vector<std::string>{"bag full"});
  EXPECT_TRUE(faces.calls.empty()) << "no charge question";
  ASSERT_TRUE(link.sync());
  EXPECT_EQ(requests().size(), 1u);
}

// The results and their texts: 0 and 2 show nothing, neither does a code
// without a text; the world's refusal comes back as its code's notice.
TEST_F(MallNetTest, EachResultShowsItsText) {
  ASSERT_NO_FATAL_FAILURE(
      enter(scenario("  bag 4 storage 0\n", {"401 7900001 sheet 0 price 10 pay 9"},
                     "  refuse NET_SIC_mall_buy_item 59\n")));
  struct Case {
    int32_t code;
    const char* shown;  // null: nothing
  };
  const Case cases[] = {{0, nullptr},       {2, nullptr},         {1, "no such goods"},
                        {13, "limit"},      {59, "sold out"},     {60, "not yet"},
                        {-100, "bag full"}, {-200, "gold short"}, {-201, "honour short"},
                        {-1, nullptr},      {2147483647, nullptr}};
  for (const Case& c : cases) {
    faces.clear();
    ASSERT_TRUE(link.deliver({testserver::mallResult(c.code).second})) << c.code;
    const std::vector<std::pair<std::string, int>> want =
        c.shown ? std::vector<std::pair<std::string, int>>{{c.shown, 2}}
                : std::vector<std::pair<std::string, int>>{};
    EXPECT_EQ(faces.notices, want) << c.code;
  }
  ASSERT_NO_FATAL_FAILURE(open());
  faces.clear();
  mall()->BuyProduct(0, 401, 1);
  ASSERT_TRUE(link.pumpUntil([&] { return !faces.notices.empty(); }));
  EXPECT_EQ(noticeTexts(), std::vector<std::string>{"sold out"});
}

// The charge question's OK runs the recharging script.
TEST_F(MallNetTest, TheChargeQuestionsOkCallsTheRechargeScript) {
  ASSERT_NO_FATAL_FAILURE(enter(
      scenario("  bag 4 storage 0\n  purse yuanbao 3\n", {"501 7900001 sheet 4 price 4 pay 1"})));
  ASSERT_NO_FATAL_FAILURE(open());
  forgetCalls();
  mall()->BuyProduct(4, 501, 1);
  ASSERT_TRUE(faces.lastOk);
  EXPECT_TRUE(calls().empty()) << "only the OK recharges";
  faces.lastOk();
  EXPECT_EQ(calls(), std::vector<std::string>{"OpenToChargeNet 0"});
}

// One piece of sheet 0's first good of a type, at its normal price,
// whatever the bag and the purse hold.
TEST_F(MallNetTest, BuyingOnePieceTakesSheetZerosFirstGoodOfTheType) {
  ASSERT_NO_FATAL_FAILURE(enter(
      scenario("  bag 4 storage 0\n",
               {"603 7900001 sheet 1 price 1", "602 7900001 sheet 0 price 70 sale 5 from -9 to 9",
                "601 7900002 sheet 0 price 9", "604 7900001 sheet 0 price 80"})));
  ASSERT_NO_FATAL_FAILURE(open());
  mall()->BuyOneProduct(kPotion);
  mall()->BuyOneProduct(123);
  ASSERT_TRUE(link.pumpUntil([&] { return requests().size() == 2; }));
  ASSERT_TRUE(link.sync());
  EXPECT_EQ(requests().back(),
            Expected("NET_SIC_mall_buy_item").u32(602).u32(70).u16(1).u8(0).done());
  EXPECT_EQ(requests().size(), 2u);
  mall()->clearMallInfo();
  EXPECT_EQ(mall()->GetMallItemPrice(0, 602, 0), 0);
  EXPECT_EQ(mall()->GetMallItemCount(0), 3) << "the lists stay";
}

// The world's Init again after a reconnection binds nothing more: each
// message is handled once; Destroy unbinds, and the goods stay until the
// next opening.
TEST_F(MallNetTest, ASecondInitHandlesEachMessageOnce) {
  ASSERT_NO_FATAL_FAILURE(enter(scenario("  bag 4 storage 0\n", {"701 7900001 sheet 5 price 1"})));
  mall()->Init();
  EXPECT_EQ(link.client().handler_count("NET_SIS_mall_item"), 1u);
  EXPECT_EQ(link.client().handler_count("NET_SIS_mall_buy_item"), 1u);
  ASSERT_NO_FATAL_FAILURE(open());
  ASSERT_TRUE(link.sync());
  EXPECT_EQ(calls(), std::vector<std::string>{"Mall.Fun_OpenResult 0"}) << "once";
  EXPECT_EQ(shown(5), std::vector<uint64_t>{701});
  faces.clear();
  ASSERT_TRUE(link.deliver({testserver::mallResult(1).second}));
  EXPECT_EQ(faces.notices.size(), 1u);

  mall()->Destroy();
  EXPECT_EQ(link.client().handler_count("NET_SIS_mall_item"), 0u);
  EXPECT_EQ(link.client().handler_count("NET_SIS_mall_buy_item"), 0u);
  EXPECT_EQ(shown(5), std::vector<uint64_t>{701}) << "the goods stay";
}

}  // namespace
