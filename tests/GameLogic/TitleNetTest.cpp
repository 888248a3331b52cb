// The titles over a real connection to the test server's world: the role
// logs in, its title list puts the worn title over the local player's
// head, and a player in view wears one of his own; then each case plays
// the world's answers, scripted codes and broadcasts (or a forged
// message) and reads the title over both heads, the records' flags, what
// the title window's real Lua callback was told and the notices. The
// requests' bytes are those the world received from their call paths.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "GameLogic/ManagerSources.h"
#include "GameLogic/TitleMgr.h"
#include "GameUI/PlayerTitleUi.h"
#include "Role/LocalPlayerSource.h"
#include "Script/Bindings/Registrations.h"
#include "Script/CppLua.h"
#include "Script/ManagerFaces.h"
#include "ZrExtend/CLuaNode.h"
#include "support/CaseNames.h"
#include "support/ExpectedBytes.h"
#include "support/ManagerFaces.h"
#include "support/RoleTest.h"
#include "support/SaltedDigest.h"
#include "support/ServerLink.h"
#include "support/TableFiles.h"
#include "support/TempFolder.h"
#include "support/WorldEntry.h"
#include "testserver/GameServers.h"
#include "testserver/WorldServer.h"

namespace {

using testserver::Bytes;

constexpr uint32_t kAccount = 1001;
// Also the last part of the callback's events, as in "set|102|77".
constexpr uint32_t kRole = 77;
constexpr uint32_t kLin = 9001;
constexpr const char* kUser = "host";
constexpr const char* kPassword = "host's password";

// Titles 101 to 105, and Lin's 201 to 203.
const char* const kTitleData =
    "id:INTEGER,name:TEXT,AnimaterId:TEXT,Job:INTEGER,attr:TEXT\n"
    "101,Hero,600100001001,0,\"{\"\"attr\"\":[{\"\"t\"\":8,\"\"v\"\":120}]}\"\n"
    "102,Sage,600100002001,0,{}\n"
    "103,Wolf,600100003001,0,{}\n"
    "104,Fox,600100004001,0,{}\n"
    "105,Lone,600100005001,0,{}\n"
    "201,Lord,600100201001,0,{}\n"
    "202,Duke,600100202001,0,{}\n"
    "203,Earl,600100203001,0,{}\n";

// Codes 15 and 20 find their texts here, while 19 is shown as the plain "TitleError: 19".
const char* const kTexts = R"sql(
CREATE TABLE String(ID INTEGER, str TEXT);
INSERT INTO String VALUES (13612, 'title error 15'), (13567, 'title error 20');
)sql";

// The title window: each call appends its arguments joined by '|'.
const char* const kWindow = R"lua(
events = {}
function TitleWindow(...)
  local parts = {}
  for i = 1, select('#', ...) do parts[#parts + 1] = tostring((select(i, ...))) end
  events[#events + 1] = table.concat(parts, '|')
end
)lua";

// The role owns 101 (worn), 102 and 103 unless a case says otherwise; Lin
// wears 201 once the load is reported.
const char* const kOwned = "  title 101 state 1 time 3600\n  title 102\n  title 103\n";
// The walk stands after the title change because enter() waits for NET_SIS_synchronize_walk: once
// that has come, the change sent before it has been handled too.
const char* const kPlayers =
    "player 9001\n"
    "  name Lin\n"
    "step arrive\n"
    "  on NET_SIC_load_complete\n"
    "  title change 9001 201 shown\n"
    "  walk 9001 from 11 10 to 12 10\n";
// A step right after the first title list.
const std::string kListed = "step listed\n  on NET_SIC_get_role_titles\n";

// answered() can wait only for names in this list, as no other message reaches Answers::on. SetUp
// and TearDown both loop over it, so registration and removal stay in step.
const char* const kAnswers[] = {"NET_L2C_proof_result", "NET_SIS_join_game",
                                "NET_SIS_synchronize_walk", "NET_SIS_role_get_some_name"};

// Keeps the bytes of each registered answer, so a test can count them after the handler has
// returned.
struct Answers {
  std::vector<Bytes> got;
  unsigned int on(s_net_cmd* cmd) {
    got.push_back(testnet::bytesOf(cmd));
    return 0;
  }
  // Compares the id in the stored bytes with message_id_crc of the name. The count covers the
  // whole test, because got is never cleared.
  size_t count(const char* name) const {
    size_t n = 0;
    for (const Bytes& b : got) n += testserver::id_of(b) == message_id_crc(name);
    return n;
  }
};

// What a case sees after its action: the title over each head (0 for
// none), the flags of 101 to 105 (H owned, E worn, S shown, '-' not), the
// callback's events and the notices with their seconds.
struct Seen {
  unsigned local = 0;
  unsigned lin = 0;
  std::string flags;
  std::string events;
  std::string notices;
  // Compares all five fields, so an unexpected event or notice fails a case even when heads and
  // flags are right.
  bool operator==(const Seen&) const = default;
};

// GoogleTest finds this by argument lookup and prints the fields when a comparison fails.
void PrintTo(const Seen& s, std::ostream* out) {
  *out << "{head " << s.local << ", Lin " << s.lin << ", " << s.flags << ", events '" << s.events
       << "', notices '" << s.notices << "'}";
}

// The flags after enter() with kOwned. 104 and 105 read "--S" because a record starts out shown
// even when the role does not own the title.
const char* const kEntered = "101:HES 102:H-S 103:H-S 104:--S 105:--S";

// The members are public because the cases' free functions use titles() and local from outside the
// class.
class TitleNetTest : public testrole::RoleTest {
 public:
  void SetUp() override {
    RoleTest::SetUp();
    std::filesystem::create_directories(tables().file("DB"));
    testdb::buildTableOnce(tables().file("DB/TitleData.db"), "TitleData", kTitleData);
    // The folder lasts for the whole process, so the first test builds the text table and later
    // ones find it.
    if (!std::filesystem::exists(tables().file("DB/String.db"))) {
      ASSERT_TRUE(
          testdb::buildFromSql(tables().file("DB/String.db"), build_settings::kDataKey, kTexts));
    }
    files()->addSearchPath(tables().path(), true);
    // TitleMgr outlives a test. Reading the table again replaces its records, and with them the
    // flags the previous case left behind.
    titles()->initDB();
    testserver::Account account;
    account.user = kUser;
    account.password = kPassword;
    account.id = kAccount;
    testserver::Role role;
    role.id = kRole;
    role.name = u"Host";
    role.mapId = 10;
    role.level = 10;
    // The same tile as "map 10 at 10 10" in the scenario and the start position in enter(); change
    // all three together.
    role.pos = {centre(10), 0, centreZ(10)};
    account.roles.push_back(role);
    servers.addAccount(account);
    ASSERT_TRUE(servers.start());
    ASSERT_TRUE(link.start());
    // Registered before the login, so answers sent while the role enters are counted as well.
    for (const char* name : kAnswers) client().register_net_cmd(name, &answers, &Answers::on);
    CppLua::getInstance();
    // Scripts and roles go to the real managers; only the widgets are recorded, which is where the
    // notices are read from.
    setManagerScriptHost(&cppLuaManagerHost());
    setManagerRoles(&roleManagerManagerRoles());
    setManagerWidgets(&faces);
    run(kWindow);
    titles()->luaCallFunc = "TitleWindow";
  }
  void TearDown() override {
    // The world's trace is printed only for a failed test. The lock is needed because the trace
    // callback may still be adding lines.
    if (HasFailure()) {
      std::lock_guard<std::mutex> lock(traceMutex);
      for (const std::string& line : traces) std::cerr << "world: " << line << "\n";
    }
    titles()->Destroy();
    titles()->luaCallFunc.clear();
    for (const char* name : kAnswers) client().unregister_net_cmd(name, &answers, &Answers::on);
    client().close();
    // The world was built on these servers, so they stop before it is released.
    servers.login().stop();
    servers.game().stop();
    world.reset();
    // The faces are a member of this fixture; leaving the pointer set would let the next test
    // reach a destroyed object.
    setManagerWidgets(nullptr);
    setManagerRoles(nullptr);
    setManagerScriptHost(nullptr);
    RoleTest::TearDown();
  }

  // A function-local static: one folder and one build of the tables serve all the tests in the
  // process.
  static TempFolder& tables() {
    static TempFolder folder("title-net");
    return folder;
  }
  static TitleMgr* titles() { return TitleMgr::getInstance(); }
  // The middle of a tile 48 units wide: tile 10 gives 48 * 10 + 24 = 504.
  static float centre(int tile) { return static_cast<float>(48 * tile + 24); }
  // Tiles are 32 units deep, so tile 10 gives 32 * 10 + 16 = 336.
  static float centreZ(int tile) { return static_cast<float>(32 * tile + 16); }
  c_tcp_client& client() { return link.client(); }
  // The bytes are read as an s_net_cmd, so they must hold a complete message with its header, as
  // Expected::done() builds it.
  void send(const Bytes& msg) {
    client().send_net_cmd(reinterpret_cast<const s_net_cmd*>(msg.data()), NP_NORMAL, false);
  }
  // Counts from the start of the test, not from this call. To wait for a new answer, pass the
  // earlier count plus one, as settle() does.
  bool answered(const char* name, size_t count = 1) {
    return link.pumpUntil([&] { return answers.count(name) >= count; });
  }

  // The world of the role's titles and the steps after its arrival.
  void play(const std::string& owned, const std::string& steps) {
    testserver::ScenarioError error;
    // The owned titles are lines of the role block, so they must come before kPlayers opens the
    // block of player 9001. The case's own steps go last.
    auto scenario = testserver::parseScenario(
        "role\n  map 10 at 10 10\n  level 10\n" + owned + kPlayers + steps, error);
    ASSERT_TRUE(scenario) << error.line << ": " << error.message;
    // enter() depends on this world for its answers, so play() has to run first.
    world = std::make_unique<testserver::WorldServer>(servers, std::move(*scenario));
    world->setTrace([this](const std::string& line) {
      // Guards the list that TearDown reads under the same mutex.
      std::lock_guard<std::mutex> lock(traceMutex);
      traces.push_back(line);
    });
  }

  // Logs in, chooses the role and reports the load, with Lin beside the
  // local player; then asks for the titles as the world manager does.
  void enter() {
    // Keeps the server's side of the game connection, whose raw bytes requestBytes() searches.
    game = testnet::enterRole(link, servers, {kUser, kPassword, kAccount, kRole});
    ASSERT_NE(game, nullptr);
    local = startWorld(kRole, {centre(10), centreZ(10)});
    // Lin must exist before the load is reported: her title change follows at once, and a change
    // for a player not in view has no effect.
    lin = setUp(new testrole::TexturedPlayer(), kLin, {centre(11), centreZ(10)});
    // Title messages are handled only between Init() and Destroy(), so this comes before the first
    // of them can arrive.
    titles()->Init();
    send(Expected("NET_SIC_load_complete").done());
    ASSERT_TRUE(answered("NET_SIS_synchronize_walk"));
    // Asks for the title list. The settle() after it makes sure that the list, and any step that
    // follows the first list, has been handled before the case acts.
    local->sendInitTitle();
    ASSERT_TRUE(settle());
  }

  // Everything the world sent before its answer to a name query is
  // handled once that answer is: the world answers a connection in order.
  bool settle() {
    // Taken before the send, because settle() runs several times in a test and an older answer
    // must not satisfy the wait.
    const size_t before = answers.count("NET_SIS_role_get_some_name");
    send(Expected("NET_SIC_role_set_some_name").u32(0).u32(1).u32(kLin).done());
    return answered("NET_SIS_role_get_some_name", before + 1);
  }

  // A player without a title widget counts as 0, the same as one whose widget shows no title.
  static unsigned head(Player* player) {
    return player->_titleUi ? player->_titleUi->getTitle() : 0;
  }
  Seen seen() {
    Seen s;
    s.local = head(local);
    s.lin = head(lin);
    // Covers just the local role's titles, each of which has a row in kTitleData, so the lookup
    // finds a record. An id added here needs a row there too.
    for (uint32_t id = 101; id <= 105; ++id) {
      const tagTitleProto* t = titles()->getTitleProto(id);
      s.flags += (id > 101 ? " " : "") + std::to_string(id) + ":" + (t->bHad ? "H" : "-") +
                 (t->bEquipUp ? "E" : "-") + (t->bShow ? "S" : "-");
    }
    // The Lua list is not emptied between calls, so this holds each event since SetUp, those
    // during enter() included.
    s.events = eval("table.concat(events, ',')");
    // Each notice becomes text/seconds, such as "title error 15/2", joined by commas.
    for (const auto& [text, seconds] : faces.notices)
      s.notices += (s.notices.empty() ? "" : ",") + text + "/" + std::to_string(seconds);
    return s;
  }
  // Counts by name in the world's own record of connection 0, which is the game connection in
  // these tests.
  size_t requestsNamed(const char* name) const {
    size_t n = 0;
    for (const std::string& got : world->received(0)) n += got == name;
    return n;
  }
  // Returns the full messages in the order they were received, for comparing layouts byte by byte.
  // Needs enter() to have set game.
  std::vector<Bytes> requestBytes(const char* name) const {
    std::vector<Bytes> out;
    for (const Bytes& b : game->received())
      if (testserver::id_of(b) == message_id_crc(name)) out.push_back(b);
    return out;
  }

  // Declared before world, which holds on to it, so it is also destroyed after it.
  testserver::GameServers servers;
  testnet::ServerLink link;
  std::shared_ptr<testserver::Connection> game;
  std::unique_ptr<testserver::WorldServer> world;
  Answers answers;
  testfaces::RecordedFaces faces;
  // Null until enter() has run; seen() reads both players and must not be called earlier.
  LocalPlayer* local = nullptr;
  Player* lin = nullptr;
  std::mutex traceMutex;
  std::vector<std::string> traces;
};

TEST_F(TitleNetTest, TheListPutsTheWornTitleOverTheHeadAndLinWearsHis) {
  play(kOwned, "");
  ASSERT_NO_FATAL_FAILURE(enter());
  EXPECT_EQ(seen(), (Seen{101, 201, kEntered, "", ""}));
  EXPECT_EQ(local->getCurTitle(0), 101u);
  // One frame runs before the picture and its visibility are checked.
  frame(0);
  EXPECT_TRUE(local->_titleUi->isLoaded()) << "the picture of the table's row";
  EXPECT_TRUE(local->_titleUi->getArmature()->isVisible());
}

TEST_F(TitleNetTest, RequestsThatTheTableOrTheRecordRefuseNeverGoOut) {
  play(kOwned, "");
  ASSERT_NO_FATAL_FAILURE(enter());
  // 999 has no row in the table, so neither wearing nor taking it off may send anything.
  titles()->UseThisTitle(999);
  titles()->RemoveThisTitle(999);
  // 101 is already shown, so asking to show it changes nothing and sends nothing.
  titles()->SetThisTitleVisible(101, true);
  titles()->SetThisTitleVisible(999, false);
  // The name query travels behind any request made above, so once it is answered a wrongly sent
  // one would be in the record.
  ASSERT_TRUE(settle());
  // Shows that the record is the right one and is being filled; without this, the zero counts
  // below would also pass on an empty record.
  ASSERT_EQ(requestsNamed("NET_SIC_get_role_titles"), 1u) << "the game connection's record";
  for (const char* name :
       {"NET_SIC_use_role_title", "NET_SIC_stop_role_title", "NET_SIC_show_active_title"})
    EXPECT_EQ(requestsNamed(name), 0u) << name;
  EXPECT_EQ(seen(), (Seen{101, 201, kEntered, "", ""}));
}

TEST_F(TitleNetTest, EachRequestReachesTheServerInItsLayout) {
  play(kOwned, "");
  ASSERT_NO_FATAL_FAILURE(enter());
  // An id without a row still goes out: buying, unlike wearing, is not checked against the table.
  titles()->BuyTitle(0xFFFFFFFF);
  titles()->UseThisTitle(102);
  // 102 is still shown at this point, so hiding it is a real change and the request is sent.
  titles()->SetThisTitleVisible(102, false);
  titles()->RemoveThisTitle(102);
  ASSERT_TRUE(settle());
  // Use and stop carry the role id before the title id. Show carries only the title and a single
  // byte for the state.
  const std::pair<const char*, Bytes> expected[] = {
      {"NET_SIC_get_role_titles", Expected("NET_SIC_get_role_titles").u32(kRole).done()},
      {"NET_SIC_role_title_buy", Expected("NET_SIC_role_title_buy").u32(0xFFFFFFFF).done()},
      {"NET_SIC_use_role_title",
       Expected("NET_SIC_use_role_title").u32(kRole).u32(102).u32(0).done()},
      {"NET_SIC_show_active_title", Expected("NET_SIC_show_active_title").u32(102).u8(0).done()},
      {"NET_SIC_stop_role_title", Expected("NET_SIC_stop_role_title").u32(kRole).u32(102).done()},
  };
  for (const auto& [name, bytes] : expected) {
    const std::vector<Bytes> got = requestBytes(name);
    // Exactly one of each, so a request sent twice fails here before its bytes are compared.
    ASSERT_EQ(got.size(), 1u) << name;
    EXPECT_EQ(got[0], bytes) << name;
  }
}

// The title window's script wears, hides and takes off through its
// globals, and the callback it bound hears each answer in its format.
TEST_F(TitleNetTest, TheScriptsGlobalsWearHideAndTakeOffATitle) {
  play(kOwned, "");
  ASSERT_NO_FATAL_FAILURE(enter());
  // Puts the NET_ globals into the Lua state; the scripts below call them.
  RegisterLuaNet();
  // Clears the name SetUp stored, so the check that follows can pass only through the script's own
  // binding.
  titles()->luaCallFunc.clear();
  run("NET_BindTitleNetCB('TitleWindow')");
  EXPECT_EQ(titles()->luaCallFunc, "TitleWindow");
  run("NET_SendSetTitle(102)");
  ASSERT_TRUE(settle());
  run("NET_SendShowTitle(102, 0)");
  // The answer has to be handled first: only then is 102 recorded as hidden, and the second hide
  // below finds nothing to change.
  ASSERT_TRUE(settle());
  run("NET_SendShowTitle(102, 0)");  // hidden already: nothing goes out
  run("NET_SendStopTitle(102)");
  run("NET_SendSetTitle(999)");  // not in the table: nothing goes out
  ASSERT_TRUE(settle());
  EXPECT_EQ(
      requestBytes("NET_SIC_use_role_title"),
      std::vector<Bytes>{Expected("NET_SIC_use_role_title").u32(kRole).u32(102).u32(0).done()});
  EXPECT_EQ(requestBytes("NET_SIC_show_active_title"),
            std::vector<Bytes>{Expected("NET_SIC_show_active_title").u32(102).u8(0).done()});
  EXPECT_EQ(requestBytes("NET_SIC_stop_role_title"),
            std::vector<Bytes>{Expected("NET_SIC_stop_role_title").u32(kRole).u32(102).done()});
  // Wearing 102 takes the shown flag from the other titles, hiding takes its own, and taking off
  // clears the worn flag, so 102 ends as "H--". The two calls that sent nothing leave no event.
  EXPECT_EQ(seen(), (Seen{0, 201, "101:H-- 102:H-- 103:H-- 104:--- 105:---",
                          "set|102|77,show|102|0,stop|102|77", ""}));
}

// Between the world's close and its next open no title message is
// handled; the flags stay.
TEST_F(TitleNetTest, AfterDestroyNoTitleMessageIsHandled) {
  // Were it handled, the purchase would add "add|105|77" and own 105, and the deletion would clear
  // 101 and the head.
  play(kOwned, "step bought\n  on NET_SIC_role_title_buy\n  title delete role 101\n");
  ASSERT_NO_FATAL_FAILURE(enter());
  titles()->Destroy();
  // Sent after Destroy() to draw the title messages out of the world. settle() still works,
  // because the name answer goes to this fixture's own handler.
  titles()->BuyTitle(105);
  ASSERT_TRUE(settle());
  EXPECT_EQ(seen(), (Seen{101, 201, kEntered, "", ""}));
}

struct Case {
  const char* name;
  std::string owned;  // the role block's titles
  std::string steps;  // after the arrival
  // Runs after enter() and before the last settle(), so it need not wait for its own answer.
  std::function<void(TitleNetTest&)> act;
  Seen expected;
};

// Failure output shows the case's name in place of its raw bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// For cases in which the scenario alone causes the change, or the first list is all there is to
// check.
void nothing(TitleNetTest&) {}
// Sends the second list request, which sets off the steps marked "NET_SIC_get_role_titles 2". In
// the list that claims three titles, 102 is complete and 103 is cut off: 102 is kept, 103 dropped,
// and 101 is no longer owned because a new list replaces the old.
void listAgain(TitleNetTest& t) { t.local->sendInitTitle(); }
// Accepted, it moves the worn flag to 102 and clears the shown flag of every other title. Refused,
// it leaves the flags alone and gives an event and a notice.
void wear102(TitleNetTest&) { TitleNetTest::titles()->UseThisTitle(102); }
// Clears the worn and shown flags of 101 only; 102 to 105 stay as they were, unlike when another
// title is put on.
void takeOff101(TitleNetTest&) { TitleNetTest::titles()->RemoveThisTitle(101); }
// The title stays worn but is no longer shown: 101 reads "HE-" and the head goes to 0.
void hide101(TitleNetTest&) { TitleNetTest::titles()->SetThisTitleVisible(101, false); }
// A purchase gives a notice with its result code even on success, "But TitleResult: 0/2". The
// "add" event and the owned flag come only when it is accepted.
void buy105(TitleNetTest&) { TitleNetTest::titles()->BuyTitle(105); }

// Steps on the first title list act right after it, before the case's
// action; a case acts on the state the list left.
const Case kCases[] = {
    {"another role's list",
     kOwned,
     "step again\n  on NET_SIC_get_role_titles 2\n"
     "  message NET_SIS_get_role_titles u32:0 u32:9001 i32:1 u32:102 u32:0 u32:1\n",
     listAgain,
     {101, 201, kEntered, "", ""}},
    {"an error list",
     kOwned,
     kListed + "  refuse NET_SIC_get_role_titles 3\n",
     listAgain,
     {101, 201, kEntered, "", ""}},
    {"every title owned, none worn",
     "  title 101\n  title 102\n",
     "",
     nothing,
     {0, 201, "101:H-S 102:H-S 103:--S 104:--S 105:--S", "", ""}},
    {"the worn title hidden",
     "  title 101 state 2\n  title 102\n",
     "",
     nothing,
     {0, 201, "101:HE- 102:H-S 103:--S 104:--S 105:--S", "", ""}},
    {"a list longer than its message",
     kOwned,
     "step again\n  on NET_SIC_get_role_titles 2\n"
     "  message NET_SIS_get_role_titles u32:0 u32:role i32:3 u32:102 u32:0 u32:1 u32:103\n",
     listAgain,
     {102, 201, "101:--S 102:HES 103:--S 104:--S 105:--S", "", ""}},
    {"wearing another",
     kOwned,
     "",
     wear102,
     {102, 201, "101:H-- 102:HES 103:H-- 104:--- 105:---", "set|102|77", ""}},
    {"a use answer for another role",
     kOwned,
     kListed + "  message NET_SIS_use_role_title u32:0 u32:9001 u32:102 i32:0\n",
     nothing,
     {101, 201, kEntered, "set|102|9001", ""}},
    {"wearing refused with 19",
     kOwned,
     kListed + "  refuse NET_SIC_use_role_title 19\n",
     wear102,
     {101, 201, kEntered, "err|19", "TitleError: 19/2"}},
    {"taking off",
     kOwned,
     "",
     takeOff101,
     {0, 201, "101:H-- 102:H-S 103:H-S 104:--S 105:--S", "stop|101|77", ""}},
    {"taking off refused with 20",
     kOwned,
     kListed + "  refuse NET_SIC_stop_role_title 20\n",
     takeOff101,
     {101, 201, kEntered, "err|20", "title error 20/2"}},
    {"hiding",
     kOwned,
     "",
     hide101,
     {0, 201, "101:HE- 102:H-S 103:H-S 104:--S 105:--S", "show|101|0", ""}},
    {"hiding refused with 15",
     kOwned,
     kListed + "  refuse NET_SIC_show_active_title 15\n",
     hide101,
     {101, 201, kEntered, "err", "title error 15/2"}},
    {"buying",
     kOwned,
     "",
     buy105,
     {101, 201, "101:HES 102:H-S 103:H-S 104:--S 105:H-S", "add|105|77", "But TitleResult: 0/2"}},
    {"buying refused with 19",
     kOwned,
     kListed + "  refuse NET_SIC_role_title_buy 19\n",
     buy105,
     {101, 201, kEntered, "", "But TitleResult: 19/2"}},
    {"a title gained",
     kOwned,
     kListed + "  title add 104 time 600\n",
     nothing,
     {101, 201, "101:HES 102:H-S 103:H-S 104:H-S 105:--S", "add|104|77", ""}},
    {"the worn title deleted",
     kOwned,
     kListed + "  title delete role 101\n",
     nothing,
     {0, 201, "101:--- 102:H-S 103:H-S 104:--S 105:--S", "", ""}},
    // Another title expiring leaves the worn one over the head.
    {"an owned title deleted",
     kOwned,
     kListed + "  title delete role 102\n",
     nothing,
     {101, 201, "101:HES 102:--- 103:H-S 104:--S 105:--S", "", ""}},
    {"Lin's title deleted",
     kOwned,
     kListed + "  title delete 9001 201\n",
     nothing,
     {101, 0, kEntered, "", ""}},
    {"another of Lin's titles deleted",
     kOwned,
     kListed + "  title delete 9001 202\n",
     nothing,
     {101, 201, kEntered, "", ""}},
    {"Lin wears another, hidden",
     kOwned,
     kListed + "  title change 9001 203 hidden\n",
     nothing,
     {101, 0, kEntered, "", ""}},
    {"Lin wears another",
     kOwned,
     kListed + "  title change 9001 203 shown\n",
     nothing,
     {101, 203, kEntered, "", ""}},
    {"the role's change broadcast",
     kOwned,
     kListed + "  title change role 102 shown\n",
     nothing,
     {102, 201, "101:HES 102:HES 103:H-S 104:--S 105:--S", "", ""}},
    {"the role's change broadcast hidden",
     kOwned,
     kListed + "  title change role 102 hidden\n",
     nothing,
     {0, 201, "101:HES 102:HE- 103:H-S 104:--S 105:--S", "", ""}},
    {"titles of nobody in view",
     kOwned,
     kListed + "  title change 9009 203 shown\n  title delete 9009 203\n",
     nothing,
     {101, 201, kEntered, "", ""}},
};

// Adds the parameter to the fixture, so each case gets its own SetUp, servers and world.
class TitleCaseTest : public TitleNetTest, public ::testing::WithParamInterface<Case> {};

INSTANTIATE_TEST_SUITE_P(Cases, TitleCaseTest, ::testing::ValuesIn(kCases), PrintedCaseName());

TEST_P(TitleCaseTest, LeavesTheHeadsAndTheRecordsAsTheServerSays) {
  const Case& c = GetParam();
  play(c.owned, c.steps);
  ASSERT_NO_FATAL_FAILURE(enter());
  // Steps tied to the first title list have already been handled inside enter(), so the action
  // works on the state they left.
  c.act(*this);
  ASSERT_TRUE(settle());
  EXPECT_EQ(seen(), c.expected);
}

}  // namespace

namespace {

// Title lines, like the titles' refusals, need the role block's titles.
TEST(TitleScenarioLines, AreCheckedAsTheScenarioLoads) {
  const std::string kTitles = "role\n  map 10 at 5 5\n  title 101 state 1 time 60\n";
  // One line of each kind is tried against a role block without titles; both must fail with the
  // same message.
  for (const char* line : {"title add 105", "refuse NET_SIC_use_role_title 19"}) {
    testserver::ScenarioError bare;
    EXPECT_FALSE(testserver::parseScenario(
        "role\n  map 10 at 5 5\nstep s\n  on X\n  " + std::string(line) + "\n", bare));
    EXPECT_EQ(bare.message, "a title line needs the role block's titles") << line;
  }
  // The flag says whether the line must load. The refused ones lack a part, use id 0, or have a
  // word the form does not know, such as "dim" or "wear".
  const std::pair<const char*, bool> lines[] = {
      {"title add 105", true},
      {"title add 105 time 600", true},
      {"title delete role 101", true},
      {"title delete 9001 201", true},
      {"title change 9001 201 shown", true},
      {"title change role 101 hidden", true},
      {"title", false},
      {"title add 0", false},
      {"title add 105 time", false},
      {"title delete 101", false},
      {"title delete someone 101", false},
      {"title change 9001 201", false},
      {"title change 9001 201 dim", false},
      {"title wear 101", false},
  };
  for (const auto& [line, fine] : lines) {
    testserver::ScenarioError error;
    const auto scenario =
        testserver::parseScenario(kTitles + "step s\n  on X\n  " + line + "\n", error);
    EXPECT_EQ(scenario.has_value(), fine) << line;
    if (!fine) {
      EXPECT_EQ(error.line, 6) << line << ": " << error.message;
    }
  }
  // Faults in the role block itself: a state that is no number, id 0, an unknown word, and the
  // same title listed twice.
  for (const char* role : {"  title 101 state x\n", "  title 0\n", "  title 101 colour 2\n",
                           "  title 101\n  title 101\n"}) {
    testserver::ScenarioError error;
    EXPECT_FALSE(testserver::parseScenario("role\n  map 10 at 5 5\n" + std::string(role), error))
        << role;
  }
}

}  // namespace
