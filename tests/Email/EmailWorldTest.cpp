// The mailbox against the test server's world, in both layouts: the
// world's system mail announced, fetched, read and its attachments taken
// into the role's bag and purse (then deleted, as a system mail is), a
// player's mail, the whole list, mails sent with a scripted refusal first,
// and a mail the server removes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Base/ClientCfg.h"
#include "Email/EmailMgr.h"
#include "Proto/MailMsg.h"
#include "Script/CppLua.h"
#include "Script/LuaEventManage.h"
#include "Socket/c_tcp_client.h"
#include "platform/engine/Utf.h"
#include "support/ExpectedBytes.h"
#include "support/FencedRequests.h"
#include "support/ItemCatalogue.h"
#include "support/LuaTest.h"
#include "support/ManagerFaces.h"
#include "support/ServerLink.h"
#include "support/TableFiles.h"
#include "support/WorldEntry.h"
#include "testserver/GameServers.h"
#include "testserver/WorldServer.h"

namespace {

using testserver::Bytes;

constexpr uint32_t kMe = 7;
constexpr uint32_t kAccount = 70;
constexpr uint32_t kPotion = 1001;
constexpr const char* kUser = "host";
constexpr const char* kPassword = "host's password";

// The numbers the tests expect come from here: 1500 gold plus the mail's 500 makes 2000, and the
// item at bag slot 0 leaves slot 1 as the first free one. A step runs when the message it names
// arrives, so the client has to finish loading before mail 31 exists. The code 14 refuses one send
// only.
constexpr const char* kWorld =
    "role\n  map 10 at 5 5\n  hp 1000 1000\n  level 10\n  bag 40 storage 24\n"
    "  item 5001 2002 at bag 0\n  purse gold 1500\n"
    "player 9001\n  name Wolfie\n"
    "step arrive\n  on NET_SIC_load_complete\n"
    "  mail new 31 from system money 500 item 1001 2 title Welcome body Take <1001>\n"
    "  mail code NET_SIC_send_mail_ex 14\n"
    "step more\n  on NET_SIC_get_mail_num\n"
    "  mail new 32 from 9001 title Hi\n"
    "  mail new 33 from 9001 title Later\n"
    "  mail gone 33\n";

// A refusal code is shown as text 13124 plus the code, so code 1 reads row 13125 and code 14 reads
// row 13138. Each row holds its own id, which lets a notice tell which text was looked up.
std::string textsSql() {
  std::string sql = "CREATE TABLE String(ID INTEGER, str TEXT);\n";
  for (int id = 13125; id <= 13138; ++id)
    sql += "INSERT INTO String VALUES(" + std::to_string(id) + ", 'mail error " +
           std::to_string(id) + "');\n";
  return sql;
}

class EmailWorldTest : public LuaTest, public ::testing::WithParamInterface<bool> {
 protected:
  // The manager is a singleton shared by the tests of this process, so it is destroyed and
  // initialised again once the texts, faces, item names and servers are ready. The Lua functions
  // note their calls in a global table that heard() reads back.
  void SetUp() override {
    LuaTest::SetUp();
    std::filesystem::create_directories(folder.file("DB"));
    ASSERT_TRUE(
        testdb::buildFromSql(folder.file("DB/String.db"), build_settings::kDataKey, textsSql()));
    CppLua::getInstance();
    faces.localId = kMe;
    faces.registerAll();
    testitems::addItemType(testitems::typeRow(kPotion, PIT_YaoPin, "Red Potion"));
    testserver::Account account;
    account.user = kUser;
    account.password = kPassword;
    account.id = kAccount;
    testserver::Role role;
    role.id = kMe;
    role.name = u"Host";
    role.mapId = 10;
    role.level = 10;
    account.roles.push_back(role);
    servers.addAccount(account);
    // The layout follows the test parameter and is chosen before the servers start, so the whole
    // session speaks one layout.
    servers.setLayout64(GetParam());
    ASSERT_TRUE(servers.start());
    ASSERT_TRUE(link.start());
    mail()->Destroy();
    mail()->Init();
    run(R"lua(
      heard = {}
      EmailUI = { updateUI = function() heard[#heard + 1] = 'updateUI' end }
      function OnRed(point, shown) heard[#heard + 1] = 'red ' .. point .. ' ' .. shown end
    )lua");
    LuaEventManage::getInstance()->Register("MainWindow", "UPDATE_RED_POINT_TIP", "OnRed");
  }
  void TearDown() override {
    if (HasFailure()) {
      // The servers are still running at this point and may add a trace line, so the list is read
      // under its lock.
      std::lock_guard<std::mutex> lock(traceMutex);
      for (const std::string& line : traces) std::cerr << "world: " << line << "\n";
    }
    mail()->Destroy();
    LuaEventManage::getInstance()->Unregister("MainWindow");
    testfaces::RecordedFaces::unregisterAll();
    testitems::clearCatalogue();
    link.client().close();
    servers.login().stop();
    servers.game().stop();
    // The world goes after both servers have stopped, and by hand: its trace callback uses
    // traceMutex and traces, which are declared after it and would otherwise be destroyed first.
    world.reset();
    CppLua::destroyInstance();
    LuaTest::TearDown();
  }
  static EmailMgr* mail() { return EmailMgr::getInstance(); }
  void send(const Bytes& msg) {
    link.client().send_net_cmd(reinterpret_cast<const s_net_cmd*>(msg.data()), NP_NORMAL, false);
  }

  // Brings the role into the scripted world. A fatal assertion here leaves only this function, so
  // callers wrap it in ASSERT_NO_FATAL_FAILURE. The world and its trace are in place before the
  // role enters, and the load message then sets off the arrive step.
  void enter() {
    testserver::ScenarioError error;
    auto parsed = testserver::parseScenario(kWorld, error);
    ASSERT_TRUE(parsed) << error.line << ": " << error.message;
    world = std::make_unique<testserver::WorldServer>(servers, std::move(*parsed));
    world->setTrace([this](const std::string& line) {
      std::lock_guard<std::mutex> lock(traceMutex);
      traces.push_back(line);
    });
    ASSERT_NE(testnet::enterRole(link, servers, {kUser, kPassword, kAccount, kMe}), nullptr);
    send(Expected("NET_SIC_load_complete").done());
    settle();
  }
  // Everything sent has been answered, with the requests those answers
  // raised (a new mail's fetch, a system mail's delete) and theirs.
  void settle() {
    // One round for what the test sent, one for the requests raised by those answers, and one for
    // the answers to these. With fewer rounds, a check could run before a system mail's delete had
    // come back.
    for (int round = 0; round < 3; ++round) {
      fence.since(link.conn());
      ASSERT_TRUE(link.sync());
    }
  }
  // Matches a whole line anywhere in the run so far. The lines are never cleared, so a match shows
  // that something happened, not when or how often.
  bool traced(const std::string& line) {
    std::lock_guard<std::mutex> lock(traceMutex);
    return std::find(traces.begin(), traces.end(), line) != traces.end();
  }
  // Returns the Lua calls since the last reading and empties the table, so each expectation covers
  // one stretch of the test. Lua tables count from 1, hence the loop's bounds.
  std::vector<std::string> heard() {
    std::vector<std::string> out;
    const int n = std::stoi(eval("#heard"));
    for (int i = 1; i <= n; ++i) out.push_back(eval("heard[" + std::to_string(i) + "]"));
    run("heard = {}");
    return out;
  }
  std::vector<uint32_t> ids() const {
    std::vector<uint32_t> out;
    for (const EmailData& m : mail()->m_MyEmailData) out.push_back(m.dwID);
    return out;
  }
  // Takes the notices as heard() takes the calls: reading them clears them, so an old refusal
  // can't satisfy a later check.
  std::vector<std::string> notices() {
    std::vector<std::string> out;
    for (const auto& n : faces.notices) out.push_back(n.first);
    faces.notices.clear();
    return out;
  }
  // A send layout of the mail window's, to Wolfie with a text and money.
  template <class Msg>
  Msg letter(const char* name, int64_t money) {
    auto m = net_cmd_of<Msg>(name);
    const std::u16string to = u"Wolfie";
    const std::u16string text = u"hi";
    // Offsets count bytes while the texts are 16-bit units, so the six letters of the name take 12
    // bytes. The name starts at byte 12 and the text follows one full title field later. No
    // terminator is copied.
    std::memcpy(reinterpret_cast<char*>(&m) + 12, to.data(), 2 * to.size());
    std::memcpy(reinterpret_cast<char*>(&m) + 12 + 2 * kMailTitleUnits, text.data(),
                2 * text.size());
    // The cast takes the type of the layout's own money field, so the caller must pass an amount
    // that this field can hold.
    m.stMail.dwGiveMoney = static_cast<decltype(m.stMail.dwGiveMoney)>(money);
    return m;
  }

  testdb::DataKeyScope key;
  testfaces::RecordedFaces faces;
  testserver::GameServers servers;
  testnet::ServerLink link;
  testnet::FencedRequests fence;
  std::unique_ptr<testserver::WorldServer> world;
  std::mutex traceMutex;
  std::vector<std::string> traces;
};

INSTANTIATE_TEST_SUITE_P(Layouts, EmailWorldTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "ex" : "base"; });

TEST_P(EmailWorldTest, ASystemMailIsFetchedReadTakenIntoTheBagAndGoes) {
  ASSERT_NO_FATAL_FAILURE(enter());
  ASSERT_EQ(ids(), (std::vector<uint32_t>{31}));
  // This reference points into the manager's list and is used only until the mail is opened. Later
  // checks look the entry up again, because taking the attachments removes it.
  const EmailData& m = mail()->m_MyEmailData[0];
  EXPECT_EQ(m.dwSendRoleID, testserver::kSystemSender);
  EXPECT_EQ(m.strTitle, "Welcome");
  EXPECT_EQ(m.strInfo, "Take Red Potion") << "the content's token as the title's";
  EXPECT_EQ(m.dwGiveMoney, 500);
  EXPECT_EQ(m.dwType, 1);
  ASSERT_EQ(m.EmailItemInfo.size(), 1u);
  EXPECT_EQ(m.EmailItemInfo[0].typeID, kPotion);
  EXPECT_EQ(m.EmailItemInfo[0].goodsNum, 2);
  // Exact equality also shows that updateUI was not called on arrival.
  EXPECT_EQ(heard(), (std::vector<std::string>{"red 9 1"}));

  mail()->OpenEmail(31);
  settle();
  EXPECT_EQ(mail()->m_MyEmailData[0].bReed, 1);
  EXPECT_EQ(heard(), (std::vector<std::string>{"red 9 0"})) << "the last unread mail read";

  mail()->AcceptEmailItem(31);
  settle();
  EXPECT_TRUE(ids().empty()) << "a system mail goes once taken";
  EXPECT_TRUE(traced("mail 31 attachments taken: from the system: Welcome, 500 gold, 1001*2"));
  EXPECT_TRUE(traced("mail 31 deleted"));
  const auto kept = world->kept(kMe);
  // The world's own record of the role is checked, not the client's copy, so the gold and items
  // are known to have moved on the server.
  ASSERT_TRUE(kept && kept->inventory);
  EXPECT_EQ(kept->inventory->purses.gold, 2000);
  const auto& bag = kept->inventory->containers.at(testserver::kBag);
  ASSERT_TRUE(bag.contains(1)) << "the first free slot";
  EXPECT_EQ(bag.at(1).typeId, kPotion);
  EXPECT_EQ(bag.at(1).count, 2);
  EXPECT_TRUE(kept->mail.box.empty());

  // The client still sends the request for a mail it no longer lists, and the refusal comes from
  // the server.
  mail()->AcceptEmailItem(31);
  settle();
  EXPECT_TRUE(traced("mail 31 attachments, code 1")) << "nothing left to take";
}

TEST_P(EmailWorldTest, PlayersMailsTheListSendingAndTheServersRemoval) {
  ASSERT_NO_FATAL_FAILURE(enter());
  mail()->GetServerEmailCount(kMe);  // the world's next step
  settle();
  EXPECT_EQ(ids(), (std::vector<uint32_t>{32, 31})) << "33 came and went";
  EXPECT_EQ(mail()->m_MyEmailData[0].strTitle, "Hi");
  EXPECT_EQ(mail()->m_MyEmailData[0].dwSendRoleID, 9001u);
  EXPECT_TRUE(mail()->m_MyEmailData[0].EmailItemInfo.empty());

  // Emptying the local list first means that the two ids below can only come from the server's
  // answer.
  mail()->m_MyEmailData.clear();
  mail()->GetServerAllEmail();
  settle();
  EXPECT_EQ(ids(), (std::vector<uint32_t>{32, 31})) << "the whole box, newest first";
  EXPECT_TRUE(traced("mail list: 2 mails"));

  mail()->OnDelEmail(32);
  settle();
  EXPECT_EQ(ids(), (std::vector<uint32_t>{31}));
  // The first delete succeeded, so this one is refused. As notices() has not been read before in
  // this test, its single entry also shows that nothing earlier raised one.
  mail()->OnDelEmail(32);
  settle();
  EXPECT_EQ(notices(), (std::vector<std::string>{"mail error 13125"})) << "code 1: gone already";

  // The three layouts as the window built them, read by name and size.
  const auto plain = letter<NET_SIC_send_mail>("NET_SIC_send_mail", 40);
  // 2^33 is 8589934592, which does not fit in 32 bits: cut to that width it would be 0, and the
  // traced amount would show it.
  const auto ex = letter<NET_SIC_send_mail_ex>("NET_SIC_send_mail_ex", int64_t{1} << 33);
  const auto ten = letter<NET_SIC_send_mail_ex2>("NET_SIC_send_mail_ex", 70);
  // This goes first to use up the scripted code 14. The third layout carries the same message name
  // and would otherwise meet the refusal itself.
  mail()->SendEmail(&ex);
  settle();
  EXPECT_EQ(notices(), (std::vector<std::string>{"mail error 13138"})) << "code 14";
  EXPECT_TRUE(traced("mail to Wolfie: 'hi', 8589934592 gold, code 14"));
  mail()->SendEmail(&plain);
  mail()->SendEmail(&ten);
  settle();
  EXPECT_TRUE(notices().empty());
  // The flag has to be down again once the answers are in, after a refused send as well as
  // accepted ones.
  EXPECT_FALSE(mail()->m_bSendMsg);
  EXPECT_TRUE(traced("mail to Wolfie: 'hi', 40 gold"));
  EXPECT_TRUE(traced("mail to Wolfie: 'hi', 70 gold")) << "the third layout";
}

}  // namespace
