// A whole trade between the client's trade manager and a player of the
// test server's world, over 127.0.0.1 in both layouts: the role invites
// the player, both offer items and money, lock and confirm, and the
// world's exchange reaches the bag; the player invites twice, a refused
// invitation and a refused offer show their texts, and the player's
// cancel closes the trade. The trade window is real Lua.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "GameLogic/ExchangeBusinessMgr.h"
#include "GameLogic/ManagerSources.h"
#include "GameLogic/PackageManager.h"
#include "Role/LocalPlayerSource.h"
#include "Script/CppLua.h"
#include "Script/ManagerFaces.h"
#include "support/ExpectedBytes.h"
#include "support/ItemCatalogue.h"
#include "support/ManagerFaces.h"
#include "support/RoleTest.h"
#include "support/SaltedDigest.h"
#include "support/ServerLink.h"
#include "support/TableFiles.h"
#include "support/WorldEntry.h"
#include "testserver/GameServers.h"
#include "testserver/WorldServer.h"

namespace {

using testserver::Bytes;

constexpr uint32_t kAccount = 1001;
constexpr uint32_t kRole = 77;
constexpr uint32_t kPartner = 9001;
constexpr const char* kUser = "host";
constexpr const char* kPassword = "host's password";
constexpr uint32_t kPotion = 1001001;
constexpr uint32_t kRing = 2009001;

constexpr const char* kTexts = R"sql(
CREATE TABLE String(ID INTEGER, str TEXT);
INSERT INTO String VALUES (155, 'too far'), (160, 'trade done'), (162, 'trade cancelled'),
  (13175, 'text 13175');
)sql";

constexpr const char* kWindow = R"lua(
events = {}
local function note(...)
  local parts = {}
  for i = 1, select('#', ...) do parts[#parts + 1] = tostring((select(i, ...))) end
  events[#events + 1] = table.concat(parts, '|')
end
DealWindow = { OnTrade = note }
MainMenu = { OpenDealUI = function() note('OpenDealUI') end }
)lua";

// The role with a bag, and the player beside it once the load is reported.
const std::string kRoleBlock =
    "role\n"
    "  map 10 at 10 10\n"
    "  level 10\n"
    "  bag 40 storage 24\n"
    "  item 5001 1001001 count 15 at bag 0\n"
    "  purse gold 1000\n"
    "player 9001\n"
    "  name Lin\n"
    "  level 20\n"
    "step arrive\n"
    "  on NET_SIC_load_complete\n"
    "  walk 9001 from 11 10 to 12 10\n";

// Used for both registering and unregistering, so the two stay in step. The role's state is listed
// under both names because the layout decides which one is sent.
const char* const kAnswers[] = {"NET_L2C_proof_result", "NET_SIS_join_game",
                                "NET_SIS_get_role_init_state_att",
                                "NET_SIS_get_role_init_state_att_ex", "NET_SIS_synchronize_walk"};

// Keeps a copy of every listed message in order of arrival. Nothing is removed during a test, so
// counts only grow.
struct Answers {
  std::vector<Bytes> got;
  unsigned int on(s_net_cmd* cmd) {
    got.push_back(testnet::bytesOf(cmd));
    return 0;
  }
  size_t count(const char* name) const {
    size_t n = 0;
    // Messages carry no name, only an id, which is the checksum of the name; the comparison is
    // made on that.
    for (const Bytes& b : got) n += testserver::id_of(b) == message_id_crc(name);
    return n;
  }
};

// The manager and the scripted world talk over a real connection, so results arrive only while the
// link is pumped, and tests wait for an event or a notice before they check state. The order is
// fixed: play() creates the world with its script, enter() logs in and reports the load, and only
// then can a trade begin.
class TradeWorldNetTest : public testrole::RoleTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    RoleTest::SetUp();
    if (!std::filesystem::exists(data().file("DB/String.db"))) {
      ASSERT_TRUE(
          testdb::buildFromSql(data().file("DB/String.db"), build_settings::kDataKey, kTexts));
    }
    testserver::Account account;
    account.user = kUser;
    account.password = kPassword;
    account.id = kAccount;
    testserver::Role role;
    role.id = kRole;
    role.name = u"Host";
    role.mapId = 10;
    role.level = 10;
    role.pos = {centre(10), 0, centreZ(10)};
    account.roles.push_back(role);
    servers.addAccount(account);
    // The parameter is set on the server here and on the client through faces.wide below. The two
    // must agree, as item records differ in size between the layouts.
    servers.setLayout64(GetParam());
    ASSERT_TRUE(servers.start());
    ASSERT_TRUE(link.start());
    for (const char* name : kAnswers) client().register_net_cmd(name, &answers, &Answers::on);
    CppLua::getInstance();
    setManagerScriptHost(&cppLuaManagerHost());
    setManagerRoles(&roleManagerManagerRoles());
    setManagerWidgets(&faces);
    faces.wide = GetParam();
    setManagerWorld(&faces);
    addType(kPotion, PIT_YaoPin);
    addType(kRing, PIT_Equip);
    run(kWindow);
  }
  void TearDown() override {
    // The world's own account of the run, printed only for a failed test. The lock is needed
    // because the world adds lines through its callback.
    if (HasFailure()) {
      std::lock_guard<std::mutex> lock(traceMutex);
      for (const std::string& line : traces) std::cerr << "world: " << line << "\n";
    }
    trade()->Destroy();
    items()->destroy();
    for (const char* name : kAnswers) client().unregister_net_cmd(name, &answers, &Answers::on);
    client().close();
    servers.login().stop();
    servers.game().stop();
    // The trace callback uses traces and traceMutex, which are declared after world and would be
    // destroyed before it. Ending the world here, once the servers have stopped, means that no
    // callback can find them gone.
    world.reset();
    testitems::clearCatalogue();
    setManagerWidgets(nullptr);
    setManagerWorld(nullptr);
    RoleTest::TearDown();
  }

  // Tiles are 48 wide and 32 deep, and positions are their centres: tile 10 gives 504 here and 336
  // in centreZ.
  static float centre(int tile) { return static_cast<float>(48 * tile + 24); }
  static float centreZ(int tile) { return static_cast<float>(32 * tile + 16); }
  static ExchangeBusinessMgr* trade() { return ExchangeBusinessMgr::getInstance(); }
  static PackageManager* items() { return PackageManager::getInstance(); }
  static void addType(uint32_t id, ePackageItemType kind) {
    testitems::addItemType(testitems::typeRow(id, kind, ""));
  }
  c_tcp_client& client() { return link.client(); }
  void send(const Bytes& msg) {
    client().send_net_cmd(reinterpret_cast<const s_net_cmd*>(msg.data()), NP_NORMAL, false);
  }
  // Counts from the start of the test. To wait for another message of the same name, pass the
  // higher total, since an earlier one satisfies count 1 at once.
  bool answered(const char* name, size_t count = 1) {
    return link.pumpUntil([&] { return answers.count(name) >= count; });
  }

  // The steps are appended to the role block, which ends inside "step arrive". Lines given before
  // the first "step" therefore still belong to that step and run when the load is reported. A
  // script that does not parse fails with the parser's line and message.
  void play(const std::string& steps) {
    testserver::ScenarioError error;
    auto scenario = testserver::parseScenario(kRoleBlock + steps, error);
    ASSERT_TRUE(scenario) << error.line << ": " << error.message;
    world = std::make_unique<testserver::WorldServer>(servers, std::move(*scenario));
    world->setTrace([this](const std::string& line) {
      std::lock_guard<std::mutex> lock(traceMutex);
      traces.push_back(line);
    });
  }

  // Logs in, chooses the role, reports the load; the player walks beside
  // the local player, who holds the bag the world keeps.
  void enter() {
    ASSERT_NE(testnet::enterRole(link, servers, {kUser, kPassword, kAccount, kRole}), nullptr);
    send(Expected("NET_SIC_get_role_init_state").u32(0).done());
    ASSERT_TRUE(link.pumpUntil([&] {
      return answers.count("NET_SIS_get_role_init_state_att") +
                 answers.count("NET_SIS_get_role_init_state_att_ex") >
             0;
    }));
    local = startWorld(kRole, {centre(10), centreZ(10)});
    local->_level = 10;
    // Two tiles from the local player, 600 against 504, so 96 pixels and within reach of an
    // invitation. The place matches the end of the walk in the script.
    partner = setUp(new testrole::TexturedPlayer(), kPartner, {centre(12), centreZ(10)});
    partner->_level = 20;
    items()->init();
    // The stack is entered by hand and has to match the script's item line in serial, type, count
    // and slot. The world works with its own copy, and the amounts checked after a trade rely on
    // both starting equal.
    tagStallGoodsInfo& potion = items()->_pocket[0];
    potion.Clear();
    potion.n64_Serial = 5001;
    potion.typeID = kPotion;
    potion.goodsNum = 15;
    trade()->SetLuaCallFunc("DealWindow.OnTrade");
    // Bound before the load is reported, because that report starts the script, which may send
    // invitations right away.
    trade()->Init();
    send(Expected("NET_SIC_load_complete").done());
    ASSERT_TRUE(answered("NET_SIS_synchronize_walk"));
  }

  // The commas around both strings make it match whole entries only, so "RecvItemLock|1" is not
  // found inside "RecvItemLock|10". It looks at everything since the table was last emptied, so an
  // earlier event of the same text ends the wait immediately.
  bool eventCame(const std::string& event) {
    return link.pumpUntil([&] {
      const std::string all = eval("table.concat(events, ',')");
      return ("," + all + ",").find("," + event + ",") != std::string::npos;
    });
  }
  std::string allEvents() { return eval("table.concat(events, ',')"); }
  // Notices are never cleared here, so this tells whether a text was shown at some time, not when.
  bool noticed(const std::string& text) {
    return link.pumpUntil([&] {
      for (const auto& [t, s] : faces.notices)
        if (t == text) return true;
      return false;
    });
  }

  testserver::GameServers servers;
  testnet::ServerLink link;
  std::unique_ptr<testserver::WorldServer> world;
  Answers answers;
  testfaces::RecordedFaces faces;
  LocalPlayer* local = nullptr;
  Player* partner = nullptr;
  std::mutex traceMutex;
  std::vector<std::string> traces;
};

INSTANTIATE_TEST_SUITE_P(Layouts, TradeWorldNetTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "ex" : "base"; });

// The player offers a ring and money and locks; the role offers money and
// part of a stack, which unlocks both, so the player locks again; both
// lock and confirm, and the world's exchange reaches the bag.
TEST_P(TradeWorldNetTest, TheRoleInvitesAndTheTradeGoesThrough) {
  play(
      "step invited\n"
      "  on NET_SIC_exchange_request\n"
      "  trade offer 6002 2009001 equip\n"
      "  trade money 250\n"
      "  trade lock\n"
      "step relocked\n"
      "  on NET_SIC_add_exchange\n"
      "  trade lock\n"
      "step confirmed\n"
      "  on NET_SIC_exchange_verify\n"
      "  trade confirm\n");
  ASSERT_NO_FATAL_FAILURE(enter());
  trade()->InvitePlayerExchange(kPartner);
  // The lock is the last line of that script step, so once it has arrived the offer and the money
  // are in as well and the whole list can be compared.
  ASSERT_TRUE(eventCame("RecvItemLock|0"));
  EXPECT_EQ(allEvents(), "OpenDealUI,RecvAddItem|0|0,RecvSetCion|250|0,RecvItemLock|0");
  EXPECT_EQ(trade()->m_RemoteExchangeGoodsInfo[0].typeID, kRing);
  EXPECT_TRUE(trade()->m_RemoteExchangeGoodsInfo[0].isEquip());
  EXPECT_TRUE(trade()->isRemoteLock());
  // Needed because the next wait is for the same text; the old entry would satisfy it before the
  // player has locked again.
  run("events = {}");

  // The money goes first because the script locks again when it sees the item request. The
  // expected list below depends on this order.
  trade()->AddExchangeMoney(300);
  trade()->AddExchangeItem(5001, 5);
  ASSERT_TRUE(eventCame("RecvItemLock|0"));
  EXPECT_EQ(allEvents(), "RecvSetCion|300|1,RecvAddItem|0|1,RecvItemLock|0");
  EXPECT_EQ(trade()->m_LocalExchangeGoodsInfo[0].goodsNum, 5);
  EXPECT_TRUE(items()->getItem(EICT_Bag, int64_t{5001})->m_bTrade);
  trade()->ExchangeItemLock();
  ASSERT_TRUE(eventCame("RecvItemLock|1"));
  ASSERT_TRUE(trade()->isLocalLock() && trade()->isRemoteLock());

  trade()->ExchangeVertify();
  ASSERT_TRUE(eventCame("RecvConfirm|0"));
  EXPECT_TRUE(noticed("trade done"));
  EXPECT_EQ(trade()->m_ExchangeRoleID, ExchangeBusinessMgr::kNoPartner);
  // The finish report carries only a code and an id, nothing about items, so the bag is read only
  // after the sync.
  ASSERT_TRUE(link.sync());
  const tagStallGoodsInfo* potion = items()->getItem(EICT_Bag, int64_t{5001});
  ASSERT_NE(potion, nullptr);
  EXPECT_EQ(potion->goodsNum, 10) << "five went";
  EXPECT_FALSE(potion->m_bTrade);
  EXPECT_NE(items()->getItem(EICT_Bag, int64_t{6002}), nullptr) << "the ring came";
  const auto kept = world->kept(kRole);
  ASSERT_TRUE(kept && kept->inventory);
  // 1000 less the 300 paid plus the 250 received.
  EXPECT_EQ(kept->inventory->purses.gold, 950);
  std::lock_guard<std::mutex> lock(traceMutex);
  EXPECT_NE(std::find(traces.begin(), traces.end(), "trade finished with 9001: 1 given, 1 taken"),
            traces.end());
}

TEST_P(TradeWorldNetTest, ThePlayerInvitesTwiceAndCancelsAfterARefusedOffer) {
  // The first four lines continue "step arrive" and so take effect on load. The refusals concern
  // the role's requests, with code 5 for the invitation and 8 for the offer. The refused offer
  // still triggers the last step, which cancels.
  play(
      "  refuse NET_SIC_exchange_request 5\n"
      "  refuse NET_SIC_add_exchange 8\n"
      "  trade invite 9001\n"
      "  trade invite 9001\n"
      "step offered\n"
      "  on NET_SIC_add_exchange\n"
      "  trade cancel\n");
  ASSERT_NO_FATAL_FAILURE(enter());
  trade()->InvitePlayerExchange(kPartner);
  ASSERT_TRUE(noticed("too far")) << "the world's refusal code";
  ASSERT_TRUE(link.pumpUntil([] { return trade()->m_DeqInviteBusinessData.size() == 2; }));
  EXPECT_EQ(trade()->m_DeqInviteBusinessData.front().iRoleID, kPartner);

  // The id is read from the front before the pop on the next line; after it, the second invitation
  // is the front.
  trade()->DesideToExchange(trade()->GetInviteBusinessAskData(false)->iRoleID, 1);
  ASSERT_NE(trade()->GetInviteBusinessAskData(true), nullptr) << "the second stays";
  ASSERT_TRUE(eventCame("OpenDealUI"));
  EXPECT_EQ(trade()->m_ExchangeRoleID, kPartner);

  trade()->AddExchangeItem(5001, 2);
  ASSERT_TRUE(eventCame("RecvCancel"));
  EXPECT_TRUE(noticed("text 13175"));
  EXPECT_TRUE(noticed("trade cancelled"));
  // No RecvAddItem appears between the two, so a refused offer shows only its text to the player
  // and nothing to the window.
  EXPECT_EQ(allEvents(), "OpenDealUI,RecvCancel");
  EXPECT_EQ(trade()->m_ExchangeRoleID, ExchangeBusinessMgr::kNoPartner);
  EXPECT_TRUE(trade()->m_DeqInviteBusinessData.empty()) << "a cancel empties the queue too";
  // The mark is set by the server's report of a placed item and not by the request, so a refused
  // offer leaves none.
  EXPECT_FALSE(items()->getItem(EICT_Bag, int64_t{5001})->m_bTrade);
}

// Trade lines, like the trade's refusals, need the role's inventory.
TEST(TradeScenarioLines, AreCheckedAsTheScenarioLoads) {
  const std::string kInventory = "role\n  map 10 at 5 5\n  bag 40 storage 24\n";
  testserver::ScenarioError bare;
  EXPECT_FALSE(testserver::parseScenario("step s\n  on X\n  trade lock\n", bare));
  EXPECT_EQ(bare.message, "an inventory line needs the role block's inventory");
  // The flag says whether the line is accepted. Limits differ by line: money may be 0 but not
  // negative, while an offered count must be at least 1. A word too many is refused just like one
  // too few.
  const std::pair<const char*, bool> lines[] = {
      {"trade invite 9001", true},
      {"trade offer 6001 1001001 count 2", true},
      {"trade offer 6002 2009001 equip", true},
      {"trade withdraw 6001", true},
      {"trade money 0", true},
      {"trade lock", true},
      {"trade confirm", true},
      {"trade cancel", true},
      {"trade fail 2", true},
      {"trade", false},
      {"trade invite", false},
      {"trade invite nobody", false},
      {"trade offer 6001", false},
      {"trade offer 6001 1001001 count 0", false},
      {"trade offer 6001 1001001 shiny", false},
      {"trade money -1", false},
      {"trade lock now", false},
      {"trade barter", false},
  };
  for (const auto& [line, fine] : lines) {
    testserver::ScenarioError error;
    const auto scenario =
        testserver::parseScenario(kInventory + "step s\n  on X\n  " + line + "\n", error);
    EXPECT_EQ(scenario.has_value(), fine) << line;
    if (!fine) {
      // Three lines of role block, "step s" and "on X" come first, which makes the trade line the
      // sixth. Every bad line gets the same usage text, whichever word was wrong.
      EXPECT_EQ(error.line, 6) << line;
      EXPECT_NE(error.message.find("trade invite PLAYER"), std::string::npos) << error.message;
    }
  }
}

}  // namespace
