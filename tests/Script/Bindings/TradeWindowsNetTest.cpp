// The trade windows' globals over a real connection to the test server,
// with the local player and other players in view built as the world
// builds them and the windows' functions real Lua: the stall's and the
// trade's roads with the bytes of each request from its Lua call, the
// consignment market screened and read, the auction requests and pages,
// the mall's sheets and purchase, the script messages, the word filter,
// pasting, and the trade invitations. Each registration function's rows
// stand in its own table in this folder's fixtures (TradeRows.lua runs
// them).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "Framework/ClientUpdate.h"
#include "Framework/World.h"
#include "GameLogic/ConsignManager.h"
#include "GameLogic/ExchangeBusinessMgr.h"
#include "GameLogic/MallMgr.h"
#include "GameLogic/NameMgr2.h"
#include "GameLogic/PackageManager.h"
#include "GameLogic/StallMgr.h"
#include "Role/ERoleAttribute.h"
#include "Role/LocalPlayerSource.h"
#include "Script/Bindings/DefineLuaUI.h"
#include "Script/Bindings/Registrations.h"
#include "Script/CppLua.h"
#include "Script/LuaDefine.h"
#include "Script/ManagerFaces.h"
#include "ZrExtend/ItemNode.h"
#include "ZrExtend/ZrEditBox.h"
#include "ZrExtend/ZrLabel.h"
#include "ZrExtend/ZrLayer.h"
#include "support/ExpectedBytes.h"
#include "support/ItemCatalogue.h"
#include "support/ManagerFaces.h"
#include "support/PlayerTest.h"
#include "support/TableFiles.h"
#include "testserver/Fields.h"
#include "testserver/WorldConsign.h"
#include "testserver/WorldMall.h"
#include "testserver/WorldNpcTalk.h"
#include "testserver/WorldStalls.h"

namespace {

using testserver::Bytes;
using testserver::Fields;

constexpr uint32_t kPartner = 9001;  // in view, next to the player
constexpr uint32_t kFar = 9002;      // in view, far away
constexpr uint32_t kBuyer = 9003;    // never in view
// Types of these tests alone: the goods names are kept for the process.
constexpr unsigned kPotion = 5500001;
constexpr unsigned kHerb = 5500002;
constexpr unsigned kSword = 5500101;  // a warrior's
constexpr unsigned kRobe = 5500102;   // a mage's
constexpr unsigned kRing = 5500103;   // anyone's
// The serials of the two bag items that SetUp places in slots 0 and 1. Scripts pass the first as
// the string '5001'.
constexpr int64_t kBagPotion = 5001;
constexpr int64_t kBagSword = 5002;

// The names the recorder listens for. Other messages do not show up in requests(): asking the
// server for the partner's name, for instance, leaves no trace there. An empty result therefore
// speaks only of the names listed here, and a new request under test has to be added.
const char* const kRequests[] = {
    "NET_SIC_stall_start",
    "NET_SIC_stall_set_goods",
    "NET_SIC_stall_unset_goods",
    "NET_SIC_stall_set_title",
    "NET_SIC_stall_set_finish",
    "NET_SIC_stall_close",
    "NET_SIC_stall_buy",
    "NET_SIC_exchange_request",
    "NET_SIC_exchange_request_result",
    "NET_SIC_add_exchange",
    "NET_SIC_cancel_exchange_item",
    "NET_SIC_exchange_money",
    "NET_SIC_exchange_item_lock",
    "NET_SIC_exchange_cancel",
    "NET_SIC_exchange_verify",
    "NET_JM_CIS_ASK_JM_PRICE",
    "NET_JM_CIS_ASK_JM_ITEM",
    "NET_JM_CIS_ADD_ITEM",
    "NET_JM_CIS_ADD_ITEM_EX",
    "NET_JM_CIS_DELETE_ITEM",
    "NET_JM_CIS_BUY_ITEM",
    "NET_PM_CIS_BUY_ITEM",
    "NET_PM_CIS_ADD_ITEM_EX",
    "NET_PM_CIS_DELETE_ITEM",
    "NET_PM_ASK_ITEM",
    "NET_SIC_mall_get",
    "NET_SIC_mall_buy_item",
    "NET_SIC_mall_buy_item_ex",
    "NET_SI_lua_message",
    "NET_SIC_lua_npc",
};

// Rows the tests read back: 13148 gets the time of a sale in place of %s, and 155 is the notice
// for a selected player out of reach. Eight and nine are spelled like the professions that
// enterPrototypes gives to the sword and the robe.
constexpr const char* kTexts = R"sql(
CREATE TABLE String(ID INTEGER, str TEXT);
INSERT INTO String VALUES (8, 'Warrior'), (9, 'Mage'), (10, 'Taoist'), (10078, 'Any class'),
  (13207, 'No part'), (13148, 'sold at %s'), (155, 'too far');
)sql";

// The windows' functions: each call is one line "name|arg|arg".
constexpr const char* kWindows = R"lua(
events = {}
local function note(name)
  return function(...)
    local parts = {name}
    for i = 1, select('#', ...) do parts[#parts + 1] = tostring((select(i, ...))) end
    events[#events + 1] = table.concat(parts, '|')
  end
end
Win = { Stall = note('Stall'), Trade = note('Trade') }
MainMenu = { OpenDealUI = note('OpenDealUI') }
Consign = {}
for _, name in ipairs({'Fun_SendOutResultError', 'MsgShowAllItems', 'OpenFrameResult',
                       'ShowMySellItemFrame', 'UpdatePage', 'UpdateItemList'}) do
  Consign[name] = note(name)
end
Mall = { Fun_OpenResult = note('Mall') }
function OpenToChargeNet(...) note('Charge')(...) end
)lua";

// Writes a 64-bit value as two 32-bit words, the low one first: 2^40 becomes 0 and 256. Going
// through the unsigned type makes the shift plain for negative values too, so -2^33 becomes 0 and
// 0xFFFFFFFE. It returns the builder, so nested calls write from the inside out: i64(i64(e, a), b)
// puts a before b.
Expected& i64(Expected& e, int64_t v) {
  const auto bits = static_cast<uint64_t>(v);
  return e.u32(static_cast<uint32_t>(bits)).u32(static_cast<uint32_t>(bits >> 32));
}

// The owner is kPartner for each record made here, also for goods the market lists under another
// seller; there the seller is set beside the record.
testserver::ItemRecord record(int64_t serial, unsigned typeId, int16_t count, bool equip = false) {
  testserver::ItemRecord r;
  r.serial = serial;
  r.typeId = typeId;
  r.count = count;
  r.equip = equip;
  r.ownerId = kPartner;
  return r;
}

// Tests act on the script with run and eval and on the client with deliver, then read the results
// from requests and events, which both empty what they return. The managers are process-wide
// singletons, so whatever a test changes in them has to be put back in TearDown or it reaches the
// next test.
class TradeWindowsNetTest : public testplayer::PlayerTest {
 protected:
  // The order matters: the Lua globals are registered before kWindows and the tests' scripts run,
  // and the bag and the catalogue are filled before the managers start.
  void SetUp() override {
    PlayerTest::SetUp();
    // The table is built only when it is absent, so a changed kTexts does not reach a database
    // file that already exists.
    if (!std::filesystem::exists(data().file("DB/String.db")))
      ASSERT_TRUE(
          testdb::buildFromSql(data().file("DB/String.db"), build_settings::kDataKey, kTexts));
    // The fixtures folder is added behind the existing paths, which stay in force. Through it
    // runRows finds its scripts by names such as Script/TradeRows.lua.
    std::vector<std::string> paths = files()->getSearchPaths();
    paths.push_back(std::string(build_settings::kSourceDir) + "/tests/Script/Bindings/fixtures/");
    files()->setSearchPaths(paths);
    CppLua::getInstance();
    setManagerScriptHost(&cppLuaManagerHost());
    setManagerRoles(&roleManagerManagerRoles());
    // The managers get a pointer to a member of this fixture, so TearDown has to set it back to
    // null before the fixture is gone.
    setManagerWidgets(&faces);
    World::SetScene(scene());
    local->_level = 10;
    partner = setUp(new testrole::TexturedPlayer(), kPartner, at(11, 10));
    partner->_level = 5;
    // Four units are copied: the three letters and the closing zero.
    std::copy_n(u"Ann", 4, partner->_name);  // a role is picked once named
    setUp(new testrole::TexturedPlayer(), kFar, at(60, 60))->_level = 5;
    enterPrototypes();
    // The package manager outlives a test, so the pocket is emptied before the two known items go
    // in.
    items()->_pocket.clear();
    place(0, kBagPotion, kPotion, 6);
    place(1, kBagSword, kSword, 1);
    RegistLuaUI();
    RegistLuaOtherUI();
    RegistLuaData();
    RegisterLuaStallAndExchange();
    RegisterLuaConsign();
    // The T_ functions exist for the tests alone: they make live widgets for the script to hold
    // and read back what the widgets show.
    lua->RegFunc("T_Slot", newSlot);
    lua->RegFunc("T_SlotState", slotState);
    lua->RegFunc("T_Label", newLabel);
    lua->RegFunc("T_EditBox", newEditBox);
    lua->RegFunc("T_Text", nodeText);
    // The word list of the world, read as its loader job reads it.
    folder.write("gamekey.dat", "0|cheat");
    World::getInstance()->doThreadWork();
    // Defines the tables behind names such as Win.Stall, which tests bind as callbacks, and starts
    // with an empty events list.
    run(kWindows);
    stalls()->Init();
    trade()->Init();
    ConsignManager::getInstance()->Init();
    MallMgr::getInstance()->Init();
    forget();
  }
  // Undoes SetUp roughly backwards: the four managers are destroyed in the reverse order of their
  // Init, and the Lua host goes only after the calls that still use it.
  void TearDown() override {
    MallMgr::getInstance()->Destroy();
    ConsignManager::getInstance()->Destroy();
    trade()->Destroy();
    stalls()->Destroy();
    // The stall and trade managers keep the name of the bound Lua function. Clearing it keeps a
    // callback bound by one test from being called in the next.
    stalls()->SetLuaCallFunc("");
    trade()->SetLuaCallFunc("");
    // Ends the cooldown that the test of the cooling item gives to the potion type.
    CppLua::getInstance()->RemoveItemCD(kPotion);
    items()->_pocket.clear();
    // The mall tests set the bag's size and the gold by hand; both go back to zero here.
    items()->_conSize[EICT_Bag] = 0;
    items()->_jinBi = 0;
    testitems::clearCatalogue();
    World::SetScene(nullptr);
    setManagerWidgets(nullptr);
    CppLua::destroyInstance();
    PlayerTest::TearDown();
  }

  static StallMgr* stalls() { return StallMgr::getInstance(); }
  static ExchangeBusinessMgr* trade() { return ExchangeBusinessMgr::getInstance(); }
  static PackageManager* items() { return PackageManager::getInstance(); }

  // Fills the catalogue from which names, classes and equipment parts are read. Potion and herb
  // have only an item row, so they have no part and no class.
  static void enterPrototypes() {
    const auto item = [](unsigned id, const char* name) {
      testitems::addItemType(testitems::typeRow(id, PIT_YaoPin, name));
    };
    item(kPotion, "Small Potion");
    item(kHerb, "Red Herb");
    // Equipment needs two entries under the same id: the item row and the equipment row with its
    // profession and part. The ring's Anyone is no class name of kTexts, and the market shows the
    // ring for class 0 and class 1 alike.
    const auto equip = [](unsigned id, const char* name, const char* job, EEquipPos pos) {
      testitems::addItemType(testitems::typeRow(id, PIT_Equip, name));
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
  // Writes one bag record. The slot is stored both as the key and as byIndex, and the two have to
  // agree; Clear first removes whatever an earlier record left in the other fields.
  static void place(int16_t slot, int64_t serial, uint32_t typeId, int count) {
    tagStallGoodsInfo& r = items()->_pocket[slot];
    r.Clear();
    r.byIndex = slot;
    r.n64_Serial = serial;
    r.typeID = typeId;
    r.goodsNum = count;
    r.iContainerType = EICT_Bag;
  }

  // The requests of the windows the server got since the last call.
  std::vector<Bytes> requests() {
    forget();
    std::vector<Bytes> out;
    for (const auto& r : windows.recorded()) out.push_back(r.bytes);
    // Emptying the record makes each call return only what came since the last one. Tests also
    // call it and ignore the result, to drop requests that their setup caused.
    windows.clear();
    return out;
  }
  // Gives the names alone, for checks of order where the bytes do not matter. It empties the same
  // record as requests(), so a batch can be read through only one of the two.
  std::vector<std::string> requestNames() {
    forget();
    std::vector<std::string> out;
    for (const auto& r : windows.recorded()) out.push_back(r.name);
    windows.clear();
    return out;
  }
  // A fatal assertion in a helper leaves only the helper: the failure is recorded, but the calling
  // test runs on.
  void deliver(const std::vector<Bytes>& msgs) { ASSERT_TRUE(link.deliver(msgs)); }
  void deliver(const testserver::Named& named) { deliver({named.second}); }
  // Sends the messages in list order, each in a delivery of its own.
  void deliver(const std::vector<testserver::Named>& named) {
    for (const auto& n : named) deliver(n);
  }
  // What the windows' functions got since the last call.
  std::vector<std::string> events() {
    std::vector<std::string> out;
    lua_getglobal(L, "events");
    const int n = static_cast<int>(lua_objlen(L, -1));
    for (int i = 1; i <= n; ++i) {
      lua_rawgeti(L, -1, i);
      // The string is copied before the pop, since Lua may free it afterwards. It cannot be null:
      // note joins its arguments into a string before storing them.
      out.emplace_back(lua_tostring(L, -1));
      lua_pop(L, 1);
    }
    lua_pop(L, 1);
    // A new table replaces the old one. The recording functions look up the global events at each
    // call, so their next entry lands in the new table.
    run("events = {}");
    return out;
  }
  // Runs a registration function's rows; a failed row names itself.
  void runRows(const std::string& script) {
    // TradeRows.lua has to run first, as it brings the means to run the rows of the script loaded
    // after it.
    ASSERT_EQ(lua->ToExeFile("Script/TradeRows.lua"), 1);
    ASSERT_EQ(lua->ToExeFile(script), 1) << script;
    const int rows = std::stoi(eval("#Rows"));
    // Without this check an empty table would pass, as the loop below would not run at all.
    EXPECT_GT(rows, 0);
    // Rows run in table order in one Lua state, so a row sees what earlier rows left behind. A
    // failed row does not stop the rest.
    for (int i = 1; i <= rows; ++i) EXPECT_EQ(eval("RunRow(" + std::to_string(i) + ")"), "ok");
  }

  // The own stall started, the potion on sale in slot 3 and opened.
  void openOwnStall() {
    stalls()->PrepareBaitan();
    deliver({Expected("NET_SIS_stall_start").u32(0).u8(32).u8(1).done()});
    run("Stall_ReqSetGoods('5001', '250', 3, 1, 6)");
    deliver({Expected("NET_SIS_stall_set_goods").u32(0).done()});
    run("Stall_ReqSetFinish()");
    deliver({Expected("NET_SIS_stall_set_finish").u32(0).u32(kId).u8(1).done()});
  }
  // Plays the server's message that a trade has begun: result 0 at offset 8, then the ids of the
  // local player and the partner. The check at the end confirms that the manager now holds the
  // partner, which later steps of a trade need.
  void openTrade() {
    deliver({Fields(20)
                 .put(8, uint32_t{0})
                 .put(12, kId)
                 .put(16, kPartner)
                 .message("NET_SIS_exchange_request_result")});
    ASSERT_EQ(trade()->m_ExchangeRoleID, kPartner);
  }
  // Five goods chosen to tell the screenings apart: two equal prices of 500, one item of the
  // player's own (7003), equipment for a warrior, a mage and anyone, and a potion whose price is 5
  // in its low 32 bits but above 2^32 in full.
  void fillMarket() {
    using testserver::Consigned;
    const auto goods = [](int64_t serial, unsigned type, int64_t price, uint32_t seller,
                          bool equip = false) {
      Consigned c;
      c.item = record(serial, type, 1, equip);
      c.price = price;
      c.seller = seller;
      c.time = 3600;
      return c;
    };
    const std::vector<Consigned> market = {
        goods(7001, kHerb, 30, kPartner),
        goods(7002, kSword, 500, kPartner, true),
        goods(7003, kRobe, 20, kId, true),
        goods(7004, kRing, 500, kFar, true),
        goods(7005, kPotion, (int64_t{1} << 32) + 5, kFar),
    };
    // The market is asked for first, then the prices arrive, then the goods. The request itself
    // stays in the record, so callers drop it with requests().
    run("UI_ConsignAskAll()");
    deliver(testserver::priceBatches(market, true));
    deliver(testserver::goodsBatches(market, true));
  }

  // Built with the fixture and so before SetUp runs, which means that requests sent during the
  // setup are recorded as well. It listens on the server of the base class's link, which exists by
  // then.
  testserver::PlayerMoves windows{
      link.server(), std::vector<std::string>(std::begin(kRequests), std::end(kRequests))};
  // Records what the managers show the player; notices holds the message texts that the invitation
  // test checks.
  testfaces::RecordedFaces faces;
  Player* partner = nullptr;

 private:
  // The label becomes a child of the running scene, which keeps it alive after this call returns
  // and while the script holds it.
  static int newLabel(lua_State* L) {
    ZrLabel* label = ZrLabel::create();
    label->setString(LuaGetString(L, 1));
    engine::Director::getInstance()->getRunningScene()->addChild(label);
    lua_push_objcet(L, label);
    return 1;
  }
  static int newEditBox(lua_State* L) {
    ZrEditBox* box = ZrEditBox::create();
    box->setText(LuaGetString(L, 1));
    engine::Director::getInstance()->getRunningScene()->addChild(box);
    lua_push_objcet(L, box);
    return 1;
  }
  // Tries both widget types, since the script passes either. Anything else gives an empty text,
  // not an error.
  static int nodeText(lua_State* L) {
    std::string text;
    if (auto* label = lua_get_objcet_as<ZrLabel>(L, 1)) text = label->getString();
    if (auto* box = lua_get_objcet_as<ZrEditBox>(L, 1)) text = box->getText();
    lua_pushlstring(L, text.data(), text.size());
    return 1;
  }
  // A live item slot in a window of its own, its box id the argument.
  static int newSlot(lua_State* L) {
    ZrLayer* window = ZrLayer::create(false);
    engine::Director::getInstance()->getRunningScene()->addChild(window);
    ItemNode* slot = ItemNode::create(window, nullptr);
    slot->m_iBoxID = LuaGetInt(L, 1);
    window->addChild(slot);
    lua_push_objcet(L, slot);
    return 1;
  }
  // Returns a table the script can index. An empty slot reads as serial 0 and type 0, while an
  // argument that is no item slot returns nothing at all, so indexing the result fails in Lua.
  static int slotState(lua_State* L) {
    auto* slot = lua_get_objcet_as<ItemNode>(L, 1);
    if (!slot) return 0;
    const tagStallGoodsInfo* item = slot->GetCurItemData();
    lua_newtable(L);
    // Lua numbers here are doubles, which hold whole numbers exactly up to 2^53, far above the
    // serials in these tests.
    lua_pushnumber(L, item ? static_cast<double>(item->n64_Serial) : 0);
    lua_setfield(L, -2, "serial");
    lua_pushnumber(L, item ? item->typeID : 0);
    lua_setfield(L, -2, "type");
    const ZrLabel* num = slot->getNumLabel();
    // A missing or hidden count label reads as an empty text, which keeps it apart from a label
    // that shows 0.
    const std::string shown = num && num->isVisible() ? num->getString() : "";
    lua_pushlstring(L, shown.data(), shown.size());
    lua_setfield(L, -2, "num");
    // The sold-out mark is the slot's topmost picture.
    bool soldOut = false;
    // The mark is recognised by its drawing order, 250, and has to be visible: a hidden picture at
    // that order does not count.
    for (const engine::Node* child : slot->getChildren())
      soldOut = soldOut || (child->getLocalZOrder() == 250 && child->isVisible());
    lua_pushboolean(L, soldOut);
    lua_setfield(L, -2, "soldOut");
    return 1;
  }
};

// Follows one stall from preparation to closing. The server's answers are delivered by hand
// between the calls, because the manager waits for them before the stall counts as open.
TEST_F(TradeWindowsNetTest, TheStallsRoadFromItsWindow) {
  run("Stall_BindNetCB('Win.Stall')");
  stalls()->PrepareBaitan();
  // Drops what the preparation sent, so that the next check sees only the offer.
  requests();
  deliver({Expected("NET_SIS_stall_start").u32(0).u8(32).u8(1).done()});
  // Serial and price are passed as strings and leave as 64-bit values, followed by slot 3 and the
  // 1 as single bytes. The last argument, 6, does not appear in the request.
  run("Stall_ReqSetGoods('5001', '250', 3, 1, 6)");
  Expected goods("NET_SIC_stall_set_goods");
  i64(i64(goods, kBagPotion), 250).u8(3).u8(1);
  EXPECT_EQ(requests(), (std::vector<Bytes>{goods.done()}));
  deliver({Expected("NET_SIS_stall_set_goods").u32(0).done()});
  run("Stall_ReqSetTitle('Lin')");
  EXPECT_EQ(requests(),
            (std::vector<Bytes>{Expected("NET_SIC_stall_set_title").utf16(u"Lin", 4).done()}));
  run("Stall_ReqSetFinish()");
  EXPECT_EQ(requests(), (std::vector<Bytes>{Expected("NET_SIC_stall_set_finish").done()}));
  // The stall counts as open only after this answer, which names the local player as its owner.
  deliver({Expected("NET_SIS_stall_set_finish").u32(0).u32(kId).u8(1).done()});
  EXPECT_EQ(eval("Stall_IsInStalling()"), "true");
  // Drops the callbacks of the opening, so that the sale below gives exactly one event.
  events();

  // The sale log is kept for the process: the newest entry comes first.
  const int logged = std::stoi(eval("Stall_GetLogNum()"));
  deliver(testserver::stallSale(kBuyer, 0, kPotion, 2, 250, 1));
  EXPECT_EQ(events(), std::vector<std::string>{"Stall|RecvBuyMsg|" + std::to_string(kBuyer)});
  EXPECT_EQ(eval("Stall_GetLogNum()"), std::to_string(logged + 1));
  // Index 0 is the newest sale. The item's name comes from the catalogue by its type, and the last
  // field is text 13148 with the time filled in.
  EXPECT_EQ(eval("table.concat({Stall_GetLogInfo(0)}, '|')"),
            "Small Potion|2|250|1|sold at 00:00:00");
  // The bag held six potions and two were sold, so slot 3 is refreshed to four. The node call
  // returns that count and puts the bag's potion, serial 5001, into the widget.
  deliver(testserver::stallRefresh(kId, 4, 3));
  run("slot = T_Slot(0)");
  EXPECT_EQ(eval("Stall_UpdataItemNode(slot, " + std::to_string(kId) + ", 3)"), "4");
  EXPECT_EQ(eval("T_SlotState(slot).serial"), std::to_string(kBagPotion));

  run("Stall_ReqUnSetGoods(3)");
  EXPECT_EQ(requests(), (std::vector<Bytes>{Expected("NET_SIC_stall_unset_goods").u8(3).done()}));
  run("Stall_ReqSetClose()");
  EXPECT_EQ(requests(), (std::vector<Bytes>{Expected("NET_SIC_stall_close").done()}));
}

// The seller's goods arrive in two lists, slots 0 and 1 first and slot 2 after. Later reads of
// slots 1 and 2 show that the second list adds to the first and does not replace it.
TEST_F(TradeWindowsNetTest, ASoldOutSlotOfTheBrowsedStallShowsItsMarkAndCountZero) {
  // Makes the partner the browsed seller before the lists arrive. The purchase below takes the
  // seller from here, as the script passes only a slot and a count.
  stalls()->GetAllGoodsFromSeller(kPartner);
  std::map<uint8_t, testserver::StallGoods> sale = {{0, {record(7001, kPotion, 5), 100, 0}},
                                                    {1, {record(7002, kRing, 1, true), 5000, 1}}};
  deliver(testserver::stallGoodsList(0, kPartner, sale, false, true));
  // A record with count 0 is a sold-out slot: it still has its goods, but the widget shows the
  // mark and the call returns 0.
  std::map<uint8_t, testserver::StallGoods> gone = {{2, {record(7003, kHerb, 0), 40, 0}}};
  deliver(testserver::stallGoodsList(0, kPartner, gone, true, true));
  requests();
  run("slot = T_Slot(0) n = Stall_UpdataItemNode(slot, " + std::to_string(kPartner) + ", 2)");
  EXPECT_EQ(eval("n"), "0");
  EXPECT_EQ(eval("T_SlotState(slot).soldOut"), "true");
  EXPECT_EQ(eval("table.concat({Stall_GetGoodsInfo(" + std::to_string(kPartner) + ", 1)}, '|')"),
            "5000|1|Iron Ring|1");
  // The script gives slot 0 and count 2; the manager adds serial 7001 and price 100 from the list,
  // and the seller's id. The count is sent as 16 bits.
  run("Stall_ReqBuyItem(0, 2)");
  Expected buy("NET_SIC_stall_buy");
  i64(i64(buy, 7001), 100).u32(kPartner).u16(2).u8(0).u32(0);
  EXPECT_EQ(requests(), (std::vector<Bytes>{buy.done()}));
  run("Stall_ReqBuyItem(32, 1) Stall_ReqBuyItem(0, 0)");
  EXPECT_TRUE(requests().empty()) << "the manager ignores slot 32 and a count below 1";
}

// Each angle bracket becomes an asterisk and the rest stays, so <* turns into ** and the closing >
// into *. The title keeps its length, and its words are shown as plain text and not read as a tag.
TEST_F(TradeWindowsNetTest, ABrowsedStallsTitleReachesTheScriptWithItsLuaLinksMadePlain) {
  stalls()->SetPlayerStallTitle("Ann's <*TouchText;goods;LuaEvent=Steal>");
  EXPECT_EQ(eval("Stall_GetPlayerTitle()"), "Ann's **TouchText;goods;LuaEvent=Steal*");
}

// Goes through a trade in the order the manager demands: offers first, then both locks, then the
// confirmation. Calls made too early send nothing.
TEST_F(TradeWindowsNetTest, TheTradesRoadFromItsWindow) {
  run("Exchange_BindNetCB('Win.Trade')");
  openTrade();
  events();
  NameMgr2::getInstance()->clear();  // the names are kept for the world
  // An unknown name reads as empty at first, and the call asks the server for it. The answer built
  // below fills the gap, and the same call then gives the name.
  EXPECT_EQ(eval("Exchange_GetName()"), "") << "asked of the server";
  // One entry of 68 bytes follows the first 16: the role's id at 16 and the name from 20, two
  // bytes a letter, so A, n and n stand at 20, 22 and 24.
  Fields name(16 + 68);
  name.put(8, int32_t{0}).put(12, int32_t{1}).put(16, kPartner);
  for (size_t i = 0; i < 3; ++i) name.put(20 + 2 * i, u"Ann"[i]);
  deliver({name.message("NET_SIS_role_get_some_name")});
  EXPECT_EQ(eval("Exchange_GetName()"), "Ann");
  run("Exchange_ReqAddItem('5001', 3)");
  run("Exchange_ReqSetCoin(100)");
  Expected added("NET_SIC_add_exchange");
  i64(added, kBagPotion).u32(3);
  Expected money("NET_SIC_exchange_money");
  i64(money, 100);
  EXPECT_EQ(requests(), (std::vector<Bytes>{added.done(), money.done()}));
  // The server confirms the offer in slot 4 with serial 5001 and count 3. The callback gets the
  // slot and a side: 1 stands for the player's own offer, and 0, seen with the money further down,
  // for the partner's.
  deliver({Fields(32)
               .put(8, uint32_t{0})
               .put(12, kPartner)
               .put(16, kBagPotion)
               .put(24, int32_t{4})
               .put(28, uint32_t{3})
               .message("NET_SIS_add_exchange_to_src")});
  EXPECT_EQ(events(), std::vector<std::string>{"Trade|RecvAddItem|4|1"});
  run("slot = T_Slot(0) Exchange_UpdateItemNode(slot, 4, 1)");
  EXPECT_EQ(eval("T_SlotState(slot).serial"), std::to_string(kBagPotion));
  // The script names the slot, but the request carries the serial that the manager holds for that
  // slot.
  run("Exchange_ReqBackToBag(4)");
  Expected withdrawal("NET_SIC_cancel_exchange_item");
  i64(withdrawal, kBagPotion);
  EXPECT_EQ(requests(), (std::vector<Bytes>{withdrawal.done()}));
  // Confirming comes too early here and sends nothing, so the lock is the only request recorded.
  run("Exchange_ReqConfirm()");
  run("Exchange_ReqItemLock()");
  EXPECT_EQ(requests(), (std::vector<Bytes>{Expected("NET_SIC_exchange_item_lock").done()}))
      << "no confirmation before both locks";
  deliver({Fields(16).put(8, uint32_t{0}).put(12, kId).message("NET_SIS_exchange_item_lock")});
  run("Exchange_ReqConfirm()");
  EXPECT_TRUE(requests().empty()) << "the partner has not locked";
  deliver({Fields(16).put(8, uint32_t{0}).put(12, kPartner).message("NET_SIS_exchange_item_lock")});
  EXPECT_EQ(eval("table.concat({tostring(select(1, Exchange_GetLockState())), "
                 "tostring(select(2, Exchange_GetLockState()))}, '|')"),
            "true|true");
  run("Exchange_ReqConfirm()");
  EXPECT_EQ(requests(), (std::vector<Bytes>{Expected("NET_SIC_exchange_verify").u32(0).done()}));
  // The amount 2^40 has a low half of zero, so a value cut to 32 bits anywhere on its way would
  // reach the script as 0.
  deliver({Fields(24)
               .put(8, uint32_t{0})
               .put(12, int64_t{1} << 40)
               .put(20, kPartner)
               .message("NET_SIS_exchange_money")});
  const std::vector<std::string> got = events();
  // Reading the last entry of an empty list is undefined, so the test stops here if no event came.
  // The lock messages may have left entries too, hence only the last one is compared.
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(got.back(), "Trade|RecvSetCion|1099511627776|0");
  run("Exchange_ReqCancle()");
  EXPECT_EQ(requests(), (std::vector<Bytes>{Expected("NET_SIC_exchange_cancel").done()}));
}

// Offers the same slot three times: before, during and after a cooldown of its item type. A usable
// item gives its count and serial, 6 and 5001; a cooling one gives 0 and an empty serial.
TEST_F(TradeWindowsNetTest, ACoolingItemIsNotOfferedWhateverTheFirstSlotHolds) {
  openTrade();
  run("slot = T_Slot(0)");
  // Fetches the widget that the script's global holds. The pointer stays good after the pop,
  // because the scene and not the Lua stack keeps the node alive.
  lua_getglobal(L, "slot");
  auto* slot = lua_get_objcet_as<ItemNode>(L, -1);
  lua_pop(L, 1);
  ASSERT_NE(slot, nullptr);
  slot->initWithItem(&items()->_pocket[0], false);
  EXPECT_EQ(eval("table.concat({Exchange_CanAddItem(slot)}, '|')"), "6|5001");
  // The cooldown ends well after the present time, so it cannot run out during the test. Entering
  // 0 below puts the end in the past, which makes the item usable again.
  CppLua::getInstance()->AddItemCD(kPotion, static_cast<int>(getCurSysTime()) + 100000);
  EXPECT_EQ(eval("table.concat({Exchange_CanAddItem(slot)}, '|')"), "0|")
      << "the offer's first slot is empty";
  CppLua::getInstance()->AddItemCD(kPotion, 0);
  EXPECT_EQ(eval("table.concat({Exchange_CanAddItem(slot)}, '|')"), "6|5001") << "cooled down";
}

// The call takes the list, the equipment part, the class, the sort order and a search word. Each
// case differs from the first in one or two of them, so a wrong result points to the filter at
// fault.
TEST_F(TradeWindowsNetTest, TheMarketScreenedByPartClassWordAndOrder) {
  fillMarket();
  requests();
  const std::string rightHand = std::to_string(EEP_RightHand);
  // By their low 32 bits the prices are 5, 20, 30, 500 and 500 for 7005, 7003, 7001, 7002 and
  // 7004. Order 2 is the exact reverse of order 0, equal prices included. Class 0 drops the mage's
  // robe, class 1 the warrior's sword, and goods without a class stay in both. The word Ro finds
  // Silk Robe but not the ro in Iron.
  const struct {
    std::string call;
    const char* shown;
  } cases[] = {
      {"0, 20000, 10000, 0, ''", "7005,7003,7001,7002,7004"},  // by the price's low 32 bits
      {"0, 20000, 10000, 2, ''", "7004,7002,7001,7003,7005"},
      {"0, 20000, 0, 0, ''", "7005,7001,7002,7004"},  // class 0 or any
      {"0, 20000, 1, 0, ''", "7005,7003,7001,7004"},
      {"0, " + rightHand + ", 10000, 0, ''", "7002"},
      {"0, 10000, 10000, 0, ''", "7005,7001"},  // no equipment part
      {"0, 20000, 10000, 0, 'Iron'", "7002,7004"},
      {"0, 20000, 10000, 0, 'Ro'", "7003"},    // bytes, no case folding
      {"1, 20000, 10000, 0, 'Iron'", "7003"},  // the own goods take no word
  };
  for (const auto& c : cases) {
    run("UI_ConsignScreenItem(" + c.call + ")");
    // The result is read from the list that was screened, which is the first argument of the call.
    // Positions in the script count from 1.
    const int list = c.call[0] == '1' ? 1 : 0;
    EXPECT_EQ(
        eval("(function() local t = {} for i = 1, UI_ConsignGetAllCount(" + std::to_string(list) +
             ") do t[#t + 1] = string.format('%d', UI_ConsignGetItemID(" + std::to_string(list) +
             ", i)) end return table.concat(t, ',') end)()"),
        c.shown)
        << c.call;
  }
}

// Lua hands over doubles, and these calls try the edges of turning them into the message's whole
// numbers: values beyond 32 bits, fractions, negatives, NaN and infinity.
TEST_F(TradeWindowsNetTest, TheAuctionRequestsAsTheirBytes) {
  // The fraction is cut and not rounded: 9001.7 goes out as 9001.
  run("PM_ReqBuyItem(2^40, 2^33, 9001.7)");
  // The fifth argument keeps only its low 16 bits, so 65537 is sent as 1. The negative price stays
  // negative over the full 64 bits.
  run("PM_ReqAddItem(2^40, 7, 3, 1, 65537, 2^33, -2^33, 1)");
  run("PM_ReqDelItem(2^40, -1)");
  // The word has 70 letters and 64 are kept, which is 32 times ab. The field itself is 128 units
  // wide and the rest of it is zero.
  run("PM_ReqItemList(1, 2, 3, 4, 5, 6, 7, string.rep('ab', 35))");
  // The two bytes, 196 and 227, are not valid UTF-8, and the filter goes out empty: seven zero
  // numbers and 256 zero bytes.
  run("PM_ReqItemList(0, 0, 0, 0, 0, 0, 0, '\\196\\227')");
  // NaN and infinity are both sent as 0, while -1 becomes 0xFFFFFFFF.
  run("PM_ReqBuyItem(0/0, 1/0, -1)");
  constexpr int64_t kSerial = int64_t{1} << 40;
  constexpr int64_t kPrice = int64_t{1} << 33;
  Expected buy("NET_PM_CIS_BUY_ITEM");
  i64(i64(buy, kSerial), kPrice).u32(9001);
  Expected add("NET_PM_CIS_ADD_ITEM_EX");
  i64(i64(i64(add, kSerial).u32(7).u32(3).u16(1).u16(1), kPrice), -kPrice).u32(1);
  Expected del("NET_PM_CIS_DELETE_ITEM");
  i64(del, kSerial).u32(0xFFFFFFFF);
  Expected list("NET_PM_ASK_ITEM");
  list.u32(1).u32(2).u32(3).u32(4).u32(5).u32(6).u32(7);
  std::u16string filter;
  for (int i = 0; i < 32; ++i) filter += u"ab";
  list.utf16(filter, 128);
  Expected empty("NET_PM_ASK_ITEM");
  empty.zeros(28).zeros(256);
  Expected nothing("NET_PM_CIS_BUY_ITEM");
  i64(i64(nothing, 0), 0).u32(0xFFFFFFFF);
  EXPECT_EQ(requests(), (std::vector<Bytes>{buy.done(), add.done(), del.done(), list.done(),
                                            empty.done(), nothing.done()}));
}

// Positions on the page count from 0, unlike those of the market and the mall, so the sword is 0
// and the herb is 1.
TEST_F(TradeWindowsNetTest, AuctionRecordsReadBackFromThePage) {
  testserver::AuctionEntry sword;
  sword.item = record(7101, kSword, 1, true);
  sword.seller = kPartner;
  sword.price = int64_t{1} << 33;
  testserver::AuctionEntry herb;
  herb.item = record(7102, kHerb, 4);
  herb.price = 90;
  deliver(testserver::auctionPage({sword, herb}, 40, 2));
  EXPECT_EQ(eval("PM_GetItemCount()"), "2");
  EXPECT_EQ(eval("string.format('%d|%d|%d', PM_GetItemInfo(0).serialID, PM_GetItemInfo(0).roleID, "
                 "PM_GetItemInfo(0).curPrice)"),
            "7101|9001|8589934592");
  // Position 2 lies just past the two entries and gives no value at all, not even nil, which is
  // why the number of results is counted.
  EXPECT_EQ(eval("select('#', PM_GetItemInfo(2))"), "0");
  run("slot = T_Slot(0) UI_SetPMItemNode(slot, 1)");
  EXPECT_EQ(eval("T_SlotState(slot).serial"), "7102");
  // A position outside the page empties the widget, so it does not go on showing the herb from the
  // call before.
  run("UI_SetPMItemNode(slot, 5)");
  EXPECT_EQ(eval("T_SlotState(slot).serial"), "0");
}

// Takes the mall from opening to a finished purchase, the server's answer and its effect on the
// bag and the purse included.
TEST_F(TradeWindowsNetTest, AMallSheetOpenedArrangedReadAndTwoPotionsBought) {
  run("UI_MallOpen()");
  EXPECT_EQ(requests(), (std::vector<Bytes>{Expected("NET_SIC_mall_get").done()}));
  testserver::MallGoods potion;
  potion.id = 101;
  potion.typeId = kPotion;
  potion.sheet = 0;
  potion.price = 10;
  potion.salePrice = 8;
  // The robe starts as a copy, so it shares sheet 0 and the sale price 8 and differs in id, type,
  // price and pay type.
  testserver::MallGoods robe = potion;
  robe.id = 102;
  robe.typeId = kRobe;
  robe.price = 300;
  robe.payType = 1;
  deliver(testserver::mallGoods({potion, robe}));
  run("UI_ArrangeMallItemData(0, 3)");
  EXPECT_EQ(eval("UI_GetMallItemCount(0)"), "2");
  // Positions on a sheet count from 1, so position 0 gives id 0. The other getters take the goods'
  // id, and the last argument of the price picks the full price, 10, or the sale price, 8.
  EXPECT_EQ(
      eval("string.format('%d|%d|%d|%d|%d|%d', UI_GetMailItemID(0, 1), UI_GetMailItemID(0, 0),"
           " UI_GetMailItemTypeID(0, 101), UI_GetMailItemCostType(0, 102),"
           " UI_GetMailItemPrice(0, 101, 0), UI_GetMailItemPrice(0, 101, 1))"),
      "101|0|5500001|1|10|8");
  // Sheet 6 received no goods: its count, and the id and type asked from it, all read as 0.
  EXPECT_EQ(eval("string.format('%d|%d|%d', UI_GetMallItemCount(6), UI_GetMailItemID(6, 1),"
                 " UI_GetMailItemTypeID(6, 101))"),
            "0|0|0");
  // Two potions at 10 cost 20, which the purse of 1000 covers, and the bag has free slots for
  // them. The fixture leaves both values at zero after each test.
  items()->_jinBi = 1000;
  items()->_conSize[EICT_Bag] = 40;
  // The request carries the goods' id 101, the full price 10 and the count 2, not the item type or
  // the sale price.
  run("UI_GetMailItemDecideBuy(0, UI_GetMailItemID(0, 1), 2)");
  EXPECT_EQ(
      requests(),
      (std::vector<Bytes>{Expected("NET_SIC_mall_buy_item").u32(101).u32(10).u16(2).u8(0).done()}));
  // The server's answer: the potions in the first free bag slot, then the
  // purse paid.
  testserver::ItemRecord bought = record(9100, kPotion, 2);
  // Slots 0 and 1 hold the potion and the sword from SetUp, so slot 2 is the first free one.
  bought.slot = 2;
  testserver::Purses purses;
  // Without this the record and the purse change below would find no handler in the inventory. The
  // destroy at the end of the test takes the binding back.
  items()->init();  // the inventory's messages as the world binds them
  // Result, new record and purse change go out in one delivery and are handled in that order. The
  // purse ends at 1000 - 20 = 980.
  deliver({testserver::mallResult(0).second, testserver::newRecord(bought, false, false).second,
           testserver::purseChange(purses, testserver::Purse::Gold, 980, -20, false).second});
  const tagStallGoodsInfo* potions = items()->getItem(EICT_Bag, int64_t{9100});
  ASSERT_NE(potions, nullptr);
  EXPECT_EQ(potions->goodsNum, 2);
  EXPECT_EQ(items()->_jinBi, 980);
  items()->destroy();
}

// The script gives file, function, parameter and remark, but the message holds the remark before
// the parameter: three fields of 128 bytes, then the parameter with its zeros at the end. The
// role's id fills 64 bits, written here as kId and 0.
TEST_F(TradeWindowsNetTest, ScriptMessagesAsTheirBytes) {
  run("SndLuaMessage('npc.lua', 'Talk', '', 'r')");
  run("SndNpcMessage(2501, 2000000300)");
  // A name of 127 letters just fits beside its closing zero; one of 128 loses its last letter.
  run("SndLuaMessage(string.rep('f', 127), string.rep('g', 128), 'p', '')");
  const std::vector<Bytes> got = requests();
  // The entries are read by index below, so the test has to stop here if a message is missing.
  ASSERT_EQ(got.size(), 3u);
  Expected first("NET_SI_lua_message");
  first.u32(kId).u32(0).text("npc.lua", 128).text("Talk", 128).text("r", 128).u8(0).u8(0);
  EXPECT_EQ(got[0], first.done()) << "an empty parameter is an empty text";
  EXPECT_EQ(got[1], Expected("NET_SIC_lua_npc").u32(kId).u32(2501).u32(2000000300).done());
  Expected cut("NET_SI_lua_message");
  cut.u32(kId).u32(0).text(std::string(127, 'f'), 128).text(std::string(127, 'g'), 128).zeros(128);
  cut.u8('p').u8(0).u8(0);
  EXPECT_EQ(got[2], cut.done()) << "each name keeps its closing zero";
}

// UI_WantTrad prefers the selected player and falls back to the one the local player faces. The
// second half answers the invitations of others, which wait in a queue in order of arrival.
TEST_F(TradeWindowsNetTest, InvitationsOfTheSelectedTheOneInFrontAndTheQueue) {
  RoleManager* roles = RoleManager::getInstance();
  roles->setSelectedRole(kFar);
  // Notices from the setup would spoil the count checked below.
  faces.notices.clear();
  run("UI_WantTrad()");
  EXPECT_TRUE(requests().empty());
  ASSERT_EQ(faces.notices.size(), 1u);
  EXPECT_EQ(faces.notices[0].first, "too far") << "a far selected player is invited, and refused";
  // With nobody selected the direction decides. The player first faces the partner and then turns
  // the opposite way, which leaves no one in front.
  roles->setSelectedRole(0);
  local->setDirection((partner->getPosition() - local->getPosition()).getNormalized());
  run("UI_WantTrad()");
  EXPECT_EQ(requestNames(), std::vector<std::string>{"NET_SIC_exchange_request"})
      << "the player in front";
  local->setDirection((local->getPosition() - partner->getPosition()).getNormalized());
  run("UI_WantTrad() UI_InvitePlayerExchange(12345)");
  EXPECT_TRUE(requests().empty()) << "nobody in front, nobody known";
  // The attribute marks the player as busy at a stall, which holds back an invitation even to a
  // partner who is near. It is cleared again before the second half.
  local->setAttribute(ERA_Stall, 1);
  run("UI_InvitePlayerExchange(" + std::to_string(kPartner) + ")");
  EXPECT_TRUE(requests().empty()) << "busy at a stall";
  local->setAttribute(ERA_Stall, 0);

  // Two invitations arrive together; the partner's came first and is shown first. Answering it
  // with 1 sends result 0 and brings the far player's to the front.
  deliver({Fields(12).put(8, kPartner).message("NET_SIS_exchange_request"),
           Fields(12).put(8, kFar).message("NET_SIS_exchange_request")});
  EXPECT_EQ(eval("select(1, UI_GetBusinessAskData())"), std::to_string(kPartner));
  run("UI_BusinessAskDesideData(1)");
  EXPECT_EQ(
      requests(),
      (std::vector<Bytes>{Expected("NET_SIC_exchange_request_result").u32(0).u32(kPartner).done()}))
      << "the answer goes to the manager as given: 1 agrees there";
  EXPECT_EQ(eval("select(1, UI_GetBusinessAskData())"), std::to_string(kFar));
  // The first call answers the far player and empties the queue. The second finds nothing to
  // answer, so one request is recorded and not two.
  run("UI_BusinessAskDesideData(1) UI_BusinessAskDesideData(0)");
  EXPECT_EQ(requests().size(), 1u) << "only a pending invitation is answered";
  EXPECT_EQ(eval("table.concat({UI_GetBusinessAskData()}, '|')"), "0|");
}

// A script message from the server, as the NPC's script answers.
Bytes scriptMessage(const std::string& file, const std::string& function,
                    const std::string& parameter, const std::string& remark, uint64_t role = 0) {
  // Written offset by offset, apart from the server's own builder, so the two can be compared.
  // After 8 bytes come the role's id at 8, the file at 16, the function at 144, the remark at 272
  // and the parameter at 400, with one byte for its closing zero. File, function and remark have
  // to stay below 128 bytes each, or they run into the next field.
  Fields f(8 + 8 + 3 * 128 + parameter.size() + 1);
  f.put(8, role);
  for (size_t i = 0; i < file.size(); ++i) f.put(16 + i, static_cast<uint8_t>(file[i]));
  for (size_t i = 0; i < function.size(); ++i) f.put(144 + i, static_cast<uint8_t>(function[i]));
  for (size_t i = 0; i < remark.size(); ++i) f.put(272 + i, static_cast<uint8_t>(remark[i]));
  for (size_t i = 0; i < parameter.size(); ++i) f.put(400 + i, static_cast<uint8_t>(parameter[i]));
  return f.message("NET_SI_lua_message");
}

// Runs the sample windows on the same fixture: the tests call the window's functions and watch
// which requests follow from them.
class SampleScripts : public TradeWindowsNetTest {
 protected:
  // A sample script where the host finds its scripts.
  void takeSample(const std::string& name) {
    // The script is copied from the source tree into the test's own folder, under Script/, and has
    // to be there before it is run by that name.
    std::string text;
    ASSERT_TRUE(databuilder::readTextFile(
        std::string(build_settings::kSourceDir) + "/data/sample/scripts/" + name, text));
    folder.write("Script/" + name, text);
    ASSERT_EQ(lua->ToExeFile("Script/" + name), 1) << name;
  }
};

TEST_F(SampleScripts, TheServersAnswerToTheNpcTalkOpensItsWindowWhoseOptionAnswersBack) {
  takeSample("NpcTalk.lua");
  // The NPC's script as the world keeps it; the world answers after the
  // request is recorded.
  testserver::NpcTalkDesk desk;
  // The third text is the remark and the fourth the parameter: in the comparison below they appear
  // in the other order.
  desk.scripts[2000000300] = {"NpcTalk", "NpcTalk.Open", "open", "Welcome"};
  // The observer holds its own copy of the desk, so later changes to the local one would not reach
  // it. It sees each message the server gets and answers only the talk request.
  link.server().observe([desk](testserver::Connection& conn, const Bytes& msg) {
    if (testserver::id_of(msg) != message_id_crc("NET_SIC_lua_npc")) return;
    testserver::Sent answer;
    std::vector<std::string> lines;
    if (testserver::answerNpcTalkOf(desk, msg, kId, answer, lines))
      conn.send_messages({answer[0].second});
  });
  run("NpcTalk.Ask(2501, 2000000300)");
  EXPECT_EQ(
      requests(),
      (std::vector<Bytes>{Expected("NET_SIC_lua_npc").u32(kId).u32(2501).u32(2000000300).done()}));
  EXPECT_EQ(testserver::luaMessage(kId, desk.scripts[2000000300]).second,
            scriptMessage("NpcTalk", "NpcTalk.Open", "Welcome", "open", kId))
      << "the world writes the message at its offsets";
  ZrLayer* window = nullptr;
  // The answer travels over the real connection, so the client has to be pumped until the window
  // exists. The assertion also keeps the null pointer from being used below.
  ASSERT_TRUE(link.pumpUntil([&] {
    window = CppLua::getInstance()->GetUsedLayer("NpcTalk");
    return window != nullptr;
  })) << "the server's answer opened the window";
  // The server stops answering here, so the reply to the chosen option is only recorded.
  link.server().observe(nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(eval("T_Text(NpcTalk.text)"), "Welcome");
  run("NpcTalk.Choose()");
  // The option names the file and the function to run on the server, leaves the remark empty and
  // passes ok as the parameter, followed by two zero bytes.
  Expected chosen("NET_SI_lua_message");
  chosen.u32(kId).u32(0).text("NpcTalk", 128).text("NpcTalk.Chosen", 128).zeros(128);
  chosen.u8('o').u8('k').u8(0).u8(0);
  EXPECT_EQ(requests(), (std::vector<Bytes>{chosen.done()}));
}

// After the offer the test calls nothing more on the window. It reacts to the server alone: the
// partner's lock makes it lock its own side, and its own confirmed lock, with both sides now
// locked, makes it confirm.
TEST_F(SampleScripts, TheTradeWindowAgreesOffersLocksAfterThePartnerAndConfirms) {
  takeSample("Trade.lua");
  deliver({Fields(12).put(8, kPartner).message("NET_SIS_exchange_request")});
  run("Trade.Accept()");
  EXPECT_EQ(requests(),
            (std::vector<Bytes>{
                Expected("NET_SIC_exchange_request_result").u32(0).u32(kPartner).done()}));
  // Stands for the server's reply to the acceptance; an offer needs a trade that is open.
  openTrade();
  run("Trade.Offer('5001', 2, 100)");
  Expected added("NET_SIC_add_exchange");
  i64(added, kBagPotion).u32(2);
  Expected money("NET_SIC_exchange_money");
  i64(money, 100);
  EXPECT_EQ(requests(), (std::vector<Bytes>{added.done(), money.done()}));
  deliver({Fields(16).put(8, uint32_t{0}).put(12, kPartner).message("NET_SIS_exchange_item_lock")});
  EXPECT_EQ(requests(), (std::vector<Bytes>{Expected("NET_SIC_exchange_item_lock").done()}))
      << "the partner locked: the window locks the own side";
  deliver({Fields(16).put(8, uint32_t{0}).put(12, kId).message("NET_SIS_exchange_item_lock")});
  EXPECT_EQ(requests(), (std::vector<Bytes>{Expected("NET_SIC_exchange_verify").u32(0).done()}));
}

// Each step gets its answer before the next one begins. Only the names and the order of the
// requests are compared, as their bytes are checked in the test of the stall's road.
TEST_F(SampleScripts, TheStallWindowSetsUpOpensAndReadsItsSale) {
  takeSample("Stall.lua");
  run("Stall.Open()");
  EXPECT_EQ(requestNames(), std::vector<std::string>{"NET_SIC_stall_start"});
  deliver({Expected("NET_SIS_stall_start").u32(0).u8(32).u8(1).done()});
  run("Stall.Put('5001', '250', 3, 6)");
  deliver({Expected("NET_SIS_stall_set_goods").u32(0).done()});
  run("Stall.Start('Lin')");
  deliver({Expected("NET_SIS_stall_set_title").u32(0).done()});
  deliver({Expected("NET_SIS_stall_set_finish").u32(0).u32(kId).u8(1).done()});
  EXPECT_EQ(requestNames(),
            (std::vector<std::string>{"NET_SIC_stall_set_goods", "NET_SIC_stall_set_title",
                                      "NET_SIC_stall_set_finish"}));
  EXPECT_TRUE(stalls()->IsInStateStalling());
  const int logged = std::stoi(eval("Stall_GetLogNum()"));
  deliver(testserver::stallSale(kBuyer, 0, kPotion, 1, 250, 0));
  EXPECT_EQ(eval("Stall_GetLogNum()"), std::to_string(logged + 1));
  // Showing the goods sends none of the listed requests, so the closing is the only one recorded.
  run("Stall.ShowGoods(" + std::to_string(kId) + ") Stall.Close()");
  EXPECT_EQ(requestNames(), std::vector<std::string>{"NET_SIC_stall_close"});
}

TEST_F(SampleScripts, TheMarketWindowListsTheGoodsAndRefusesASaleOfWhatIsNotInTheBag) {
  takeSample("Consign.lua");
  fillMarket();
  requests();
  run("Consign.MsgShowAllItems()");
  // Serial 7001 is on the market but not in the bag, which holds 5001 and 5002. The window returns
  // 1, and no request goes out.
  EXPECT_EQ(eval("Consign.Sell('7001', 10)"), "1");
  EXPECT_TRUE(requests().empty());
}

// The script asks for an item type, and the window has to find the goods of that type on sheet 0:
// type 5500001 leads to id 101, which is what the request carries.
TEST_F(SampleScripts, TheMallWindowBuysOfATypeFromItsSheet) {
  takeSample("Mall.lua");
  run("Mall.Ask()");
  testserver::MallGoods potion;
  potion.id = 101;
  potion.typeId = kPotion;
  potion.price = 10;
  // Drops the request for the mall that the window sent, so the purchase stands alone in the
  // check.
  requests();
  deliver(testserver::mallGoods({potion}));
  items()->_jinBi = 1000;
  items()->_conSize[EICT_Bag] = 40;
  run("Mall.Show(0) Mall.Buy(0, " + std::to_string(kPotion) + ", 2)");
  EXPECT_EQ(
      requests(),
      (std::vector<Bytes>{Expected("NET_SIC_mall_buy_item").u32(101).u32(10).u16(2).u8(0).done()}));
}

TEST_F(TradeWindowsNetTest, EveryRowOfTheStallAndExchangeTable) {
  runRows("Script/RegisterLuaStallAndExchange.lua");
}
TEST_F(TradeWindowsNetTest, EveryRowOfTheConsignTable) {
  fillMarket();
  // Slot 1 holds the sword. Bound, it gives the rows an item whose sale is refused, while the
  // potion in slot 0 stays as it was.
  items()->_pocket[1].m_bBind = true;
  // Drops the market request of fillMarket, so the check after the rows sees only what the rows
  // sent.
  requests();
  runRows("Script/RegisterLuaConsign.lua");
  EXPECT_TRUE(requests().empty()) << "no refused sale went out";
}
TEST_F(TradeWindowsNetTest, EveryRowOfTheMallRowsOfTheDataTable) {
  // The mall is kept for the process: empty it as a new login finds it.
  MallMgr::getInstance()->clearMallInfo();
  // Each sheet is arranged again after the clearing, so the lists the rows read are built from the
  // empty mall and not left from an earlier test.
  for (int sheet = 0; sheet < MallMgr::kSheets; ++sheet)
    MallMgr::getInstance()->ArrangeMallItemData(sheet, 3);
  runRows("Script/RegistLuaData_Mall.lua");
}
TEST_F(TradeWindowsNetTest, EveryRowOfTheScriptMessageRowsOfTheScreenTable) {
  runRows("Script/RegistLuaUI_ScriptMsg.lua");
}
TEST_F(TradeWindowsNetTest, EveryRowOfTheInvitationRowsOfTheOtherScreenTable) {
  runRows("Script/RegistLuaOtherUI_Trade.lua");
}

}  // namespace
