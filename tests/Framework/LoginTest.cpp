// The login manager over real sockets against the project's login and game
// servers: the proof with the salted digest and both CRCs, its answers
// (accepted, waiting, the identity check owed, refused), the identity
// check, the platform road, registration, the join, the server's facts and
// clock, JSON documents, what does not fit its field, and the secrets that
// never reach the log. Expected bytes are written from the layouts.
#include <gtest/gtest.h>

#include <thread>

#include "Framework/World.h"
#include "GameLogic/StringMgr.h"
#include "GameLogic/ZrAnimationCache.h"
#include "GameUI/Scene/SceneManager.h"
#include "GameUI/Scene/UpdateScene.h"
#include "GameUI/ToolTip.h"
#include "Script/WebPay.h"
#include "Utils/ServerTime.h"
#include "Utils/Uitls.h"
#include "Utils/UitlsNatives.h"
#include "platform/android/Log.h"
#include "platform/engine/events/Event.h"
#include "support/Deadline.h"
#include "support/ExpectedBytes.h"
#include "support/ShellTest.h"
#include "support/UpdateStage.h"

namespace {

using testserver::Bytes;
using testserver::Preamble;
using testserver::Reply;
using testserver::Step;

// Pushed as a notice before a login starts. If it is still shown afterwards, the answer left the
// notice alone; if nothing is shown, the answer hid it.
constexpr const char* kEarlier = "an earlier notice";

// The proof carries the server's name and the version as CRCs of their UTF-16 text, so expected
// values are computed from u"" literals and not from the UTF-8 strings used elsewhere.
uint32_t crc(const std::u16string& text) { return message_id_crc_32(text.c_str()); }

// Adds to the shell fixture a record of the login's custom events, readers for what reached the
// servers, and builders for the expected proof and the registration form. Tests drive the login
// manager, run frames until the servers or the record show progress, then compare.
class Login : public ShellTest {
 protected:
  // The listeners capture the event name by value, since the loop variable is gone when they run;
  // the name itself is a literal and stays valid. They also hold this fixture, whose record they
  // append to.
  void SetUp() override {
    ShellTest::SetUp();
    for (const char* event :
         {"EVET_SHOW_REALNAME", "EVET_FAIL_LOGIN", "EVET_RESULT_REALNAME", "EVET_REGIST_RESULT"})
      director()->getEventDispatcher()->addCustomEventListener(
          event, [this, event](engine::EventCustom* e) {
            // An event may come without user data, and is then recorded by its name alone. With a
            // code the entry is name, space, number, for instance "EVET_REGIST_RESULT 22". The
            // number is copied into the string during the dispatch, so no pointer of the sender is
            // kept.
            const auto* code = static_cast<const uint32_t*>(e->getUserData());
            heard.push_back(std::string(event) + (code ? " " + std::to_string(*code) : ""));
          });
    // The notice is a singleton that outlives a test, so one left by an earlier test would
    // otherwise be taken for this one's.
    ToolTip::getInstance()->hide();
  }
  // The platform and the open id sit in a process-wide singleton. A platform name left behind
  // would carry over into the next test, where a plain proof is expected and not the JSON one.
  void TearDown() override {
    Uitls::shareHinstance()->setPlatform("");
    Uitls::shareHinstance()->setopenid("");
    ShellTest::TearDown();
  }
  static LoginMgr* login() { return LoginMgr::getInstance(); }

  // The messages the server's index-th connection received, but markers,
  // once there are n; frames run meanwhile.
  std::vector<Bytes> received(testserver::TestServer& server, size_t index, size_t n) {
    // The list is rebuilt in each frame because the connection hands out everything received so
    // far; without the clear, messages would be counted twice. The connection count is checked
    // first, so that only an existing connection is asked for. On a timeout the list may be
    // shorter than n, which is why callers assert its size.
    std::vector<Bytes> out;
    frameUntil([&] {
      if (server.connection_count() <= index) return false;
      out.clear();
      for (const Bytes& m : server.wait_connection(index)->received())
        if (testserver::id_of(m) != message_id_crc(kMarker)) out.push_back(m);
      return out.size() >= n;
    });
    return out;
  }
  // Counts the requests at both servers together since the test began. It is met by n or more, so
  // tests that care about extra requests compare the whole list afterwards.
  bool requestsReach(size_t n) {
    return frameUntil([&] { return servers.requests().size() >= n; });
  }
  // The fields add up to 32 + 4 + 4 + 4 + 36 + 256 = 336 bytes; with the 8 bytes before them the
  // message has the 344 that the first test checks. The version is a parameter because a
  // reconnection after a registration sends 0 there.
  static Bytes proof(const std::string& user, uint32_t version, const std::string& digest) {
    return Expected("NET_C2L_proof")
        .text(user, 32)
        .u32(1)
        .u32(version)
        .u32(crc(u"test"))
        .text(digest, 36)
        .text("123", 256)
        .done();
  }
  // A registration form of the test account's server.
  sRegInfo form(const std::string& user, const std::string& identity) {
    // The server's CRC is read back from the login manager, so the login must have been opened or
    // given a server before a form is built. The address and port are fetched along with it but
    // not used here.
    sRegInfo f;
    uint32_t worldCrc = 0;
    std::string ip, port;
    login()->getSeverInfo(worldCrc, ip, port);
    f.uCRC = worldCrc;
    f.m_strReg_userName = user;
    f.m_strReg_Pass = "newbie's password";
    f.m_strReg_PlayerName = "Real Name";
    f.m_strReg_CardID = identity;
    // This choice does not reach the wire as it stands: the registration test expects 13534 in the
    // question's field.
    f.m_iReg_SelAsk = 7;
    f.m_strReg_Answer = "blue";
    f.m_strReg_Email = "a@b.c";
    f.m_strReg_Phone = "555-01";
    return f;
  }
  // Works on its own copy of the form, because the call wipes the password in the form it is
  // given. True means that the form was accepted for sending; the server's verdict comes later as
  // an event.
  bool registerAs(const std::string& user, const std::string& identity,
                  const std::string& password = "newbie's password") {
    sRegInfo f = form(user, identity);
    f.m_strReg_Pass = password;
    return login()->onSeverSelectGeg(f, "127.0.0.1", servers.loginPort());
  }
  // Leaves the login at the point where the identity check is due: one proof sent, the login
  // connection still in use and no game server reached. Tests that count requests start from that
  // one proof.
  void owesRealName() {
    testserver::Account a = account();
    a.user = "rina";
    a.id = 1005;
    a.realName = true;
    a.legalName = "张三";
    a.identity = "110101199003077777";
    servers.addAccount(a);
    openLogin();
    ASSERT_TRUE(login()->setLoginInfo("rina", kPassword));
    login()->onSeverLogin();
    ASSERT_TRUE(frameUntil([&] { return !heard.empty(); }));
    ASSERT_EQ(heard, std::vector<std::string>{"EVET_SHOW_REALNAME"});
    // Forgets the event that announced the check, so the caller's next wait for a non-empty record
    // ends on the check's result.
    heard.clear();
  }

  // The events in order of arrival, as the name alone or the name and its code.
  std::vector<std::string> heard;
};

TEST_F(Login, ProofCarriesTheSaltedDigestAndBothCrcs) {
  startLogin();
  const auto sent = received(servers.login(), 0, 1);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].size(), 344u);
  EXPECT_EQ(sent[0], proof(kUser, crc(u"1.0.0"), saltedDigest(kPassword)));
  EXPECT_EQ(pump->getLoginAccount(), kUser);
}

// What a proof's answer (or the join's) leads to, once every answer is
// handled.
struct ProofCase {
  const char* label;
  Step step;
  // Empty means that the server gives its ordinary answer to the step.
  std::vector<Reply> script;
  // Its length also tells the test how many requests to wait for before it looks at anything else.
  std::vector<std::string> requests;  // at the servers
  std::vector<std::string> heard;     // the login events
  std::vector<std::string> asked;     // of the stage switch
  // Null and "" differ: null expects no box, "" expects a box without text, as for a refusal that
  // has no text.
  const char* box;                    // the error box's text, or none
  // Null expects the notice to be hidden, kEarlier expects it untouched, and another text expects
  // it replaced.
  const char* notice;                 // the notice shown after, or none
  // Also picks the server whose answers the test waits for: the game server once the proof was
  // accepted, otherwise the login server.
  SERVER_TYPE type;                   // of the next connection
};

class ProofAnswers : public Login, public ::testing::WithParamInterface<ProofCase> {};

// Runs one row of the table. For code 5, one proof goes out, the login server's answer is awaited,
// EVET_FAIL_LOGIN is heard, no stage change is asked for, one box shows the maintenance text, and
// the earlier notice is gone.
TEST_P(ProofAnswers, LeadWhereTheCodeSays) {
  const ProofCase& c = GetParam();
  servers.script(c.step, c.script);
  // Shown before the login starts, so that an answer which leaves the notice alone can be told
  // from one that hides it.
  ToolTip::getInstance()->push(kEarlier, 2);
  startLogin();
  ASSERT_TRUE(requestsReach(c.requests.size()));
  // Most rows expect something not to happen. Such a check means nothing until the answer was
  // handled, so this wait has to come before the comparisons.
  ASSERT_TRUE(answered(c.type == ST_GAME ? servers.game() : servers.login()));
  EXPECT_EQ(servers.requests(), c.requests);
  EXPECT_EQ(heard, c.heard);
  EXPECT_EQ(stages.asked, c.asked);
  EXPECT_EQ(pump->_type, c.type);
  const auto shown = boxes();
  if (c.box) {
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->getTitle(), "错误");
    EXPECT_EQ(shown[0]->getText(), c.box);
    EXPECT_EQ(shown[0]->getOkText(), "确定");
    EXPECT_EQ(shown[0]->getCancelText(), "") << "one button";
  } else {
    EXPECT_TRUE(shown.empty());
  }
  // Whether a notice is shown is checked apart from its text, so a hidden notice that still holds
  // the old text does not pass for a shown one.
  EXPECT_EQ(ToolTip::getInstance()->isShown(), c.notice != nullptr);
  if (c.notice) {
    EXPECT_EQ(ToolTip::getInstance()->getText(), c.notice);
  }
}

// The rows differ in how far the login gets. Code 6 changes nothing the player sees, 25 asks for
// the identity check, 5 and 9 fail with a box, and a refused join leaves the game connection's
// type in place without asking for role selection.
INSTANTIATE_TEST_SUITE_P(Codes, ProofAnswers,
                         ::testing::Values(ProofCase{"Accepted",
                                                     Step::Proof,
                                                     {},
                                                     {"NET_C2L_proof", "NET_SIC_join_game"},
                                                     {},
                                                     {"gotoSelectRole"},
                                                     nullptr,
                                                     "entering the game server",
                                                     ST_GAME},
                                           ProofCase{"Waiting",
                                                     Step::Proof,
                                                     {{Reply::Refuse, 6}},
                                                     {"NET_C2L_proof"},
                                                     {},
                                                     {},
                                                     nullptr,
                                                     kEarlier,
                                                     ST_LOGIN},
                                           ProofCase{"IdentityCheckOwed",
                                                     Step::Proof,
                                                     {{Reply::Refuse, 25}},
                                                     {"NET_C2L_proof"},
                                                     {"EVET_SHOW_REALNAME"},
                                                     {},
                                                     nullptr,
                                                     nullptr,
                                                     ST_LOGIN},
                                           ProofCase{"RefusedWithAText",
                                                     Step::Proof,
                                                     {{Reply::Refuse, 5}},
                                                     {"NET_C2L_proof"},
                                                     {"EVET_FAIL_LOGIN"},
                                                     {},
                                                     "server under maintenance",
                                                     nullptr,
                                                     ST_LOGIN},
                                           ProofCase{"RefusedWithoutAText",
                                                     Step::Proof,
                                                     {{Reply::Refuse, 9}},
                                                     {"NET_C2L_proof"},
                                                     {"EVET_FAIL_LOGIN"},
                                                     {},
                                                     "",
                                                     nullptr,
                                                     ST_LOGIN},
                                           ProofCase{"JoinRefused",
                                                     Step::Join,
                                                     {{Reply::Refuse, 10}},
                                                     {"NET_C2L_proof", "NET_SIC_join_game"},
                                                     {},
                                                     {},
                                                     nullptr,
                                                     kEarlier,
                                                     ST_GAME}),
                         [](const ::testing::TestParamInfo<ProofCase>& info) {
                           // The label becomes part of the test's name, so it must be unique and
                           // made of letters, digits and underscores, as GoogleTest requires.
                           return std::string(info.param.label);
                         });

TEST_F(Login, AcceptedProofReachesTheGameServerAtTheLoginAddressAndAnswersPort) {
  startLogin();
  ASSERT_TRUE(requestsReach(2));
  ASSERT_TRUE(answered(servers.game()));
  EXPECT_EQ(servers.game().connection_count(), 1u) << "the answer's address field is not used";
  const auto join = received(servers.game(), 0, 1);
  ASSERT_EQ(join.size(), 1u);
  // The join repeats the account id and the newest verify code the login server issued for it,
  // which ties the game connection to the accepted proof.
  EXPECT_EQ(join[0], Expected("NET_SIC_join_game")
                         .u32(kAccount)
                         .u32(servers.newestVerifyCode(kAccount))
                         .u8(2)
                         .done());
  EXPECT_EQ(WebPay::GetInstance()->GetAccountID(), kAccount);
  const auto analytics = android::JavaSide::instance().calls("UMengLogin");
  ASSERT_EQ(analytics.size(), 1u);
  // The first argument is the platform's name, empty for a login by account and password; the
  // platform test expects "test" there.
  EXPECT_EQ(analytics[0].args, (std::vector<std::string>{"", kUser}));

  // Sends a proof result once more, now over the game connection. The handler must not treat it as
  // a new login, or a second game connection or a second request for role selection would appear
  // in the checks below.
  auto game = servers.game().wait_connection(0);
  ASSERT_TRUE(game->send_messages(
      {testserver::message(message_id_crc("NET_L2C_proof_result"),
                           Bytes{0, 0,    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0,
                                 0, 0xe9, 3, 0, 0, 0, 0, 0, 0, 1, 2, 0, 0, 0})}));
  ASSERT_TRUE(settle(servers.game()));
  EXPECT_EQ(servers.game().connection_count(), 1u) << "a repeated 0 opens nothing";
  EXPECT_EQ(servers.login().connection_count(), 1u);
  EXPECT_EQ(stages.asked, std::vector<std::string>{"gotoSelectRole"});
}

TEST_F(Login, WaitingKeepsTheLoginConnectionUntilTheAnswer) {
  // The server holds back its final answer until releaseLate, so the state in between can be
  // examined for as long as needed.
  servers.script(Step::Proof, {{Reply::Wait}});
  startLogin();
  ASSERT_TRUE(requestsReach(1));
  ASSERT_TRUE(answered(servers.login()));
  // With the waiting answer handled, the client must have neither moved on nor reported an error.
  // Only the released answer brings the join.
  EXPECT_EQ(servers.game().connection_count(), 0u);
  EXPECT_TRUE(boxes().empty());
  servers.releaseLate();
  ASSERT_TRUE(requestsReach(2));
  EXPECT_EQ(servers.requests(), (std::vector<std::string>{"NET_C2L_proof", "NET_SIC_join_game"}));
}

TEST_F(Login, IdentityCheckSendsTheLegalNameInGbkThenLogsInAgain) {
  owesRealName();
  EXPECT_TRUE(login()->sendRealName("张三", "110101199003077777"));
  // Three requests are the first proof, the check and the proof that follows it. Waiting for the
  // third ensures that the first two have arrived before they are read from the connection.
  ASSERT_TRUE(requestsReach(3));
  const auto sent = received(servers.login(), 0, 2);
  // Exactly two, although three requests were counted: the second proof travels over another
  // connection.
  ASSERT_EQ(sent.size(), 2u);
  // The fields up to the client's "123" are those of the proof in the same order; the name and the
  // identity number follow. The two-character name takes 4 bytes in GBK, where UTF-8 would take 6.
  EXPECT_EQ(sent[1], Expected("NET_C2L_realName")
                         .text("rina", 32)
                         .u32(1)
                         .u32(crc(u"1.0.0"))
                         .u32(crc(u"test"))
                         .text(saltedDigest(kPassword), 36)
                         .text("123", 256)
                         .text("\xD5\xC5\xC8\xFD", 32)
                         .text("110101199003077777", 32)
                         .done());
  // The proof's 344 bytes and two more fields of 32.
  EXPECT_EQ(sent[1].size(), 408u);
  ASSERT_TRUE(frameUntil([&] { return servers.requests().size() >= 4; }));
  ASSERT_TRUE(answered(servers.game()));
  EXPECT_EQ(servers.requests(), (std::vector<std::string>{"NET_C2L_proof", "NET_C2L_realName",
                                                          "NET_C2L_proof", "NET_SIC_join_game"}))
      << "code 0 logs in afresh with the same data";
  EXPECT_EQ(heard, std::vector<std::string>{"EVET_RESULT_REALNAME 0"});
}

TEST_F(Login, IdentityCheckResultsShowTheirNotice) {
  // Code 7 stands for a code without a notice: the event must still report it, but nothing is
  // shown.
  const std::pair<uint32_t, const char*> cases[] = {
      {1, "输入错误"}, {2, "账号不存在"}, {3, "实名认证失败"}, {4, "写回失败"}, {7, nullptr}};
  owesRealName();
  for (const auto& [code, notice] : cases) {
    // Scripted anew in each round, before the request goes out, so that this round's check gets
    // this round's code.
    servers.script(Step::RealName, {{Reply::Refuse, code}});
    // Hidden first, so that a notice seen below was raised by this code and not by the one before.
    ToolTip::getInstance()->hide();
    heard.clear();
    EXPECT_TRUE(login()->sendRealName("张三", "110101199003077777"));
    ASSERT_TRUE(frameUntil([&] { return !heard.empty(); })) << code;
    EXPECT_EQ(heard, std::vector<std::string>{"EVET_RESULT_REALNAME " + std::to_string(code)});
    EXPECT_EQ(ToolTip::getInstance()->isShown(), notice != nullptr) << code;
    if (notice) {
      EXPECT_EQ(ToolTip::getInstance()->getText(), notice);
      EXPECT_EQ(ToolTip::getInstance()->getWaitTime(), 2.0f);
    }
  }
  // None of these codes leads on to a game server, unlike code 0, which logs in again.
  EXPECT_EQ(servers.game().connection_count(), 0u);
}

// The channel platform's login as the login screen runs it: the Java side
// starts it, its answer comes on a Java thread, and the screen's receiver
// stores it and logs in with the JSON proof.
TEST_F(Login, PlatformLoginRunsThroughTheJavaSideToTheJsonProof) {
  // This account has an empty user name; the platform, uid and token identify it, and the JSON
  // proof carries these three.
  testserver::Account platform = account();
  platform.user = "";
  platform.platform = "test";
  platform.uid = "player-9";
  platform.token = "token-9";
  platform.id = 1009;
  servers.addAccount(platform);
  Uitls::shareHinstance()->setPlatform("test");
  openLogin();
  // The callback is registered before any answer exists and runs when the answer arrives. Storing
  // the credentials must come before onSeverLogin, which builds the proof from them.
  Uitls::shareHinstance()->platformLogin([](const std::string& uid, const std::string& token) {
    login()->setLoginQuick(uid, "", token);
    ToolTip::getInstance()->push(StringMgr::getInstance()->getString(79), 2);
    login()->onSeverLogin();
  });
  ASSERT_EQ(android::JavaSide::instance().calls("PlatformLogin").size(), 1u)
      << "the Java side starts the platform's login";
  // The answer is delivered from a second thread, as on the device. The join makes sure it was
  // handed over before the frames that wait for the requests run.
  std::thread java([] { utility_handler::setPlatformLoginData("player-9", "token-9"); });
  java.join();
  ASSERT_TRUE(requestsReach(2));
  ASSERT_TRUE(answered(servers.game()));
  EXPECT_EQ(servers.requests(),
            (std::vector<std::string>{"NET_C2L_json_proof", "NET_SIC_join_game"}));
  // Compared byte for byte, including line breaks and indentation. The token is sent twice, as
  // "sign" and as "token".
  const std::string json =
      "{\n    \"type\": \"test\",\n    \"id\": \"player-9\",\n    \"sign\": \"token-9\",\n    "
      "\"token\": \"token-9\"\n}";
  // The length field counts the JSON text alone; the zero byte after it is not included.
  EXPECT_EQ(received(servers.login(), 0, 1)[0], Expected("NET_C2L_json_proof")
                                                    .u32(static_cast<uint32_t>(json.size()))
                                                    .text(json, json.size())
                                                    .u8(0)
                                                    .done());
  const auto analytics = android::JavaSide::instance().calls("UMengLogin");
  ASSERT_EQ(analytics.size(), 1u);
  EXPECT_EQ(analytics[0].args, (std::vector<std::string>{"test", "player-9"}));
  EXPECT_EQ(stages.asked, std::vector<std::string>{"gotoSelectRole"});
}

// Registration: the result closes the connection and reports its code; an
// empty identity number makes a plain proof of the form instead.
TEST_F(Login, RegistrationResults) {
  struct Case {
    const char* label;
    std::string user;
    std::string identity;
    std::string password;
    std::vector<std::string> requests;
    std::vector<std::string> heard;
  };
  // The order matters for the last check, which expects the first registration to be the new
  // account's. The last row uses the test account's real password, because with no identity number
  // the form becomes an ordinary login that must be accepted.
  const Case cases[] = {
      {"new account",
       "newbie",
       "ID-123",
       "p",
       {"NET_C2L_regist_account_spreader"},
       {"EVET_REGIST_RESULT 0"}},
      {"name taken",
       kUser,
       "ID-123",
       "p",
       {"NET_C2L_regist_account_spreader"},
       {"EVET_REGIST_RESULT 22"}},
      {"empty name",
       "",
       "ID-123",
       "p",
       {"NET_C2L_regist_account_spreader"},
       {"EVET_REGIST_RESULT 23"}},
      {"no identity number: the form's login",
       kUser,
       "",
       kPassword,
       {"NET_C2L_proof", "NET_SIC_join_game"},
       {}},
  };
  openLogin();
  for (const Case& c : cases) {
    // The request list grows over the whole test, so each row looks only at what was added after
    // this point.
    const size_t before = servers.requests().size();
    // The number of connections so far is also the index of the next one: after two connections, 0
    // and 1, the row's own is 2. It must be read before the registration opens it.
    const size_t logins = servers.login().connection_count();
    heard.clear();
    ASSERT_TRUE(registerAs(c.user, c.identity, c.password)) << c.label;
    ASSERT_TRUE(requestsReach(before + c.requests.size())) << c.label;
    const auto requests = servers.requests();
    EXPECT_EQ(std::vector<std::string>(requests.begin() + before, requests.end()), c.requests)
        << c.label;
    // The row that logs in raises no event, so there is nothing to wait for and no result that
    // closes its connection.
    if (c.heard.empty()) continue;
    ASSERT_TRUE(frameUntil([&] { return !heard.empty(); })) << c.label;
    EXPECT_EQ(heard, c.heard) << c.label;
    EXPECT_TRUE(servers.login().wait_connection(logins)->wait_closed(testwait::kDeadline))
        << c.label << ": the result closes the connection";
  }
  EXPECT_EQ(servers.registrations().front(),
            (std::pair<std::string, std::string>{"newbie", "ID-123"}));
}

TEST_F(Login, RegistrationSendsTheFormWithQuestion13534AndAReconnectionHasVersionZero) {
  // Written before the login opens. The number comes back as the last field of the registration
  // message.
  folder.write("AgentsID", "1052");
  openLogin();
  ASSERT_TRUE(registerAs("newbie", "ID-123"));
  const auto sent = received(servers.login(), 0, 1);
  ASSERT_EQ(sent.size(), 1u);
  // Besides the CRC of the server's name, the message carries the salted digest in place of the
  // typed password.
  EXPECT_EQ(sent[0], Expected("NET_C2L_regist_account_spreader")
                         .u32(crc(u"test"))
                         .text("newbie", 32)
                         .text(saltedDigest("newbie's password"), 36)
                         .text("Real Name", 128)
                         .text("ID-123", 128)
                         .u32(13534)
                         .text("blue", 128)
                         .text("a@b.c", 128)
                         .text("555-01", 128)
                         .u32(1052)
                         .done());
  // The registration's result must be in first, since it closes the first connection; the
  // reconnection below is then the second, index 1.
  ASSERT_TRUE(frameUntil([&] { return !heard.empty(); }));
  // Connects without a new form or login call, so the pump has just the data it kept: the account
  // and digest of the registration.
  pump->ConnectServer();
  const auto again = received(servers.login(), 1, 1);
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0], proof("newbie", 0, saltedDigest("newbie's password")))
      << "the registration went with its message; the version CRC stays 0";
}

TEST_F(Login, RegistrationResultIsIgnoredOutsideTheLoginStage) {
  openLogin();
  connectTo(servers.login(), ST_NONE);
  // Set after connecting, so that the result arrives while the pump counts as being in the game
  // stage. In the login stage the same message would raise EVET_REGIST_RESULT and close the
  // connection.
  pump->_type = ST_GAME;
  auto conn = servers.login().wait_connection(0);
  ASSERT_TRUE(conn->send_messages(
      {testserver::message(message_id_crc("NET_L2C_regist_result"), Bytes{0, 0, 0, 0})}));
  ASSERT_TRUE(settle(servers.login()));
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(client().is_connected());
}

TEST_F(Login, ServerFactsAndClockBeforeTheProofResult) {
  // The cast below turns this into the single packed word that goes over the wire. The year has
  // two digits, hence the 24 expected later.
  const tagDWORDTime word(24, 5, 6, 7, 8, 0);
  Preamble p;
  p.serverType = true;
  p.version = 77;
  p.time = static_cast<uint32_t>(word);
  p.queue = 3;
  servers.setPreamble(p);
  // Cleared first, so that a true value afterwards can only have come from the server's message.
  World::getInstance()->set64BitServer(false);
  startLogin();
  ASSERT_TRUE(requestsReach(2));
  ASSERT_TRUE(answered(servers.game()));
  EXPECT_TRUE(World::getInstance()->get64BitServer());
  EXPECT_EQ(World::getInstance()->getServerVersion(), 77u);
  const tagDWORDTime now = ServerTime::getInstance()->cal_current_server_dword_time();
  EXPECT_EQ(now.year, 24u) << "the packed time word, not seconds";
  EXPECT_EQ(now.month, 5u);
  EXPECT_EQ(now.day, 6u);
  EXPECT_EQ(now.hour, 7u);
  EXPECT_EQ(now.min, 8u);
  EXPECT_EQ(stages.asked, std::vector<std::string>{"gotoSelectRole"})
      << "the queue changes nothing";
}

// JSON documents during the login: "SdkInfo" sets the platform's open id.
TEST_F(Login, JsonDocuments) {
  struct Case {
    const char* label;
    std::string text;
    // The open id is emptied before each document, so "" here means that the document set nothing.
    const char* openId;   // after it
    const char* logLine;  // one line of the log, or none
  };
  // 200,000 arrays inside one another, placed after the ID. A parser that calls itself for each
  // level would run out of stack; the document is valid, so its ID must still be taken over and
  // nothing logged.
  std::string deep = "{\"MsgName\": \"SdkInfo\", \"ID\": \"deep\", \"x\": ";
  deep += std::string(200000, '[') + std::string(200000, ']') + "}";
  // Two kinds of rows leave the id empty. Well-formed documents with an unknown or absent name, or
  // without a text as ID, are passed over silently; broken ones log one "json error[" line. The
  // row without its closing brace checks that parsing stops at the end of the message.
  const Case cases[] = {
      {"plain", "{\"MsgName\": \"SdkInfo\", \"ID\": \"open-1\", \"Plat\": \"qq\"}", "open-1",
       nullptr},
      {"with the mark", "\xEF\xBB\xBF{\"MsgName\": \"SdkInfo\", \"ID\": \"open-2\"}", "open-2",
       nullptr},
      {"no ID", "{\"MsgName\": \"SdkInfo\"}", "", nullptr},
      {"ID not a text", "{\"MsgName\": \"SdkInfo\", \"ID\": 5}", "", nullptr},
      {"unknown name", "{\"MsgName\": \"Other\", \"ID\": \"open-3\"}", "", nullptr},
      {"no name", "{\"ID\": \"open-4\"}", "", nullptr},
      {"not an object", "[\"SdkInfo\"]", "", nullptr},
      {"malformed", "{\"MsgName\": \"SdkInfo\", ", "", "json error["},
      {"text past the message", "{\"MsgName\": \"SdkInfo\", \"ID\": \"open-5\"", "", "json error["},
      {"nested deeper than a stack holds", deep, "deep", nullptr},
  };
  openLogin();
  connectTo(servers.login(), ST_NONE);
  auto conn = servers.login().wait_connection(0);
  for (const Case& c : cases) {
    Uitls::shareHinstance()->setopenid("");
    // A new capture for each document, so the line count below belongs to this one alone.
    android::LogCapture log;
    // The body is exactly the text, with no zero byte after it, so the handler has to go by the
    // message's length.
    ASSERT_TRUE(conn->send_messages({testserver::message(message_id_crc("NET_SIS_json_base_msg"),
                                                         Bytes(c.text.begin(), c.text.end()))}));
    ASSERT_TRUE(settle(servers.login())) << c.label;
    EXPECT_EQ(Uitls::shareHinstance()->getOpenid(), c.openId) << c.label;
    EXPECT_EQ(log.lines().size(), c.logLine ? 1u : 0u) << c.label;
    if (c.logLine) {
      EXPECT_EQ(log.count(c.logLine), 1u) << c.label;
    }
  }
}

TEST_F(Login, SdkInfoBeforeTheProofResultWithAndWithoutTheMark) {
  for (const bool mark : {false, true}) {
    Preamble p;
    // The two rounds use different ids, so the wait in the second cannot be met by what the first
    // left.
    p.sdkId = mark ? "sdk-marked" : "sdk-plain";
    p.byteOrderMark = mark;
    servers.setPreamble(p);
    Uitls::shareHinstance()->setopenid("");
    // The login is opened once and stays open; the second round logs in again on the same manager.
    if (!mark) openLogin();
    ASSERT_TRUE(login()->setLoginInfo(kUser, kPassword));
    login()->onSeverLogin();
    ASSERT_TRUE(frameUntil([&] { return Uitls::shareHinstance()->getOpenid() == p.sdkId; }));
  }
}

TEST_F(Login, TextsLongerThanTheirFieldAreRefusedAndNothingGoesOut) {
  openLogin();
  ASSERT_TRUE(login()->setLoginInfo(kUser, kPassword));
  android::LogCapture log;
  struct Case {
    const char* label;
    std::function<bool()> call;
  };
  // 16 characters of 2 bytes each. The limit applies to the converted text, not to the 48 bytes it
  // has in UTF-8.
  const std::string cjk16 = "一二三四五六七八九十一二三四五六";  // 32 bytes in GBK
  // Each text is exactly as long as its field, one byte too many because the terminating zero
  // needs room: 31 bytes fit a field of 32, and 127 one of 128.
  const Case cases[] = {
      {"account of 32 bytes", [] { return login()->setLoginInfo(std::string(32, 'u'), "p"); }},
      {"legal name of 32 GBK bytes", [&] { return login()->sendRealName(cjk16, "1"); }},
      {"identity of 32 bytes", [] { return login()->sendRealName("张三", std::string(32, '1')); }},
      {"registration account of 32 bytes",
       [&] {
         sRegInfo f = form(std::string(32, 'n'), "ID");
         return login()->onSeverSelectGeg(f, "127.0.0.1", servers.loginPort());
       }},
      {"registration text of 128 bytes",
       [&] {
         sRegInfo f = form("newbie", "ID");
         f.m_strReg_Email = std::string(128, 'e');
         return login()->onSeverSelectGeg(f, "127.0.0.1", servers.loginPort());
       }},
  };
  for (const Case& c : cases) EXPECT_FALSE(c.call()) << c.label;
  EXPECT_EQ(log.count("refused"), 5u) << "one line each";
  EXPECT_TRUE(login()->setLoginInfo(std::string(31, 'u'), "p")) << "31 bytes fit";
  EXPECT_TRUE(login()->sendRealName("一二三四五六七八九十一二三四五", std::string(31, '1')))
      << "30 GBK bytes and 31 fit";
  // The account of 31 letters was accepted just above and replaced the stored one, so the test
  // account has to be set again before logging in.
  ASSERT_TRUE(login()->setLoginInfo(kUser, kPassword));
  login()->onSeverLogin();
  ASSERT_TRUE(requestsReach(1));
  EXPECT_EQ(servers.requests()[0], "NET_C2L_proof") << "no registration was left pending";
  EXPECT_EQ(received(servers.login(), 0, 1)[0], proof(kUser, crc(u"1.0.0"), digest()))
      << "the refused account changed nothing";
}

TEST_F(Login, RegistrationWipesTheTypedPassword) {
  openLogin();
  // Passed directly and not through registerAs, whose private copy would hide the wipe from the
  // test.
  sRegInfo f = form("newbie", "ID-1");
  ASSERT_TRUE(login()->onSeverSelectGeg(f, "127.0.0.1", servers.loginPort()));
  EXPECT_TRUE(f.m_strReg_Pass.empty());
  // 40 bytes do not fit the account's field, so this form is turned down before anything is sent.
  // The password must be gone on that path too.
  sRegInfo refused = form(std::string(40, 'n'), "ID-1");
  EXPECT_FALSE(login()->onSeverSelectGeg(refused, "127.0.0.1", servers.loginPort()));
  EXPECT_TRUE(refused.m_strReg_Pass.empty()) << "also when the form is refused";
}

// A login owing its identity check, the check, a registration, and a
// replay after a drop in the world, with every line logged on the way.
TEST_F(Login, NoPasswordDigestTokenVerifyCodeOrRegistrationTextReachesTheLog) {
  // Starts before the first login step, so that every line from here to the end of the replay is
  // searched.
  android::LogCapture log;
  owesRealName();
  EXPECT_TRUE(login()->sendRealName("张三", "110101199003077777"));
  ASSERT_TRUE(requestsReach(4));
  ASSERT_TRUE(answered(servers.game()));
  // Read once the join was answered, so it is the code that the client received and sent on.
  const std::string code = std::to_string(servers.newestVerifyCode(1005));
  ASSERT_TRUE(registerAs("newbie", "ID-998877"));
  ASSERT_TRUE(frameUntil([&] { return !heard.empty(); }));
  closeLogin();
  // Gives the pump the account and digest that the replay will send, so the search below also
  // covers the reconnection path.
  ASSERT_TRUE(pump->setLoginData(kUser, digest(), 7, 9));
  enterWorld();
  dropGame();
  waitSeconds(3);
  ASSERT_TRUE(frameUntil([&] { return pump->isReConnectSuccess(); }));
  // Without any line the loop below would pass having checked nothing.
  ASSERT_FALSE(log.lines().empty());
  for (const android::LogLine& line : log.lines())
    for (const std::string& secret :
         {std::string(kPassword), digest(), saltedDigest("newbie's password"),
          std::string("newbie's password"), std::string("110101199003077777"), std::string("张三"),
          std::string("ID-998877"), std::string("Real Name"), std::string("a@b.c"),
          std::string("555-01"), code, std::string(build_settings::kLoginSalt)})
      EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
}

// The login scene binds the handlers on entering and unbinds them on
// leaving; in script-login mode the update scene logs in by itself.
TEST_F(Login, ScenesBindTheHandlersWhileTheyRun) {
  // The real scene manager takes the place of the recorder, because this test needs scenes that
  // truly enter and leave. The recorder is put back at the end.
  setStageSwitch(SceneManager::getInstance());
  SceneManager* scenes = SceneManager::getInstance();
  scenes->changeScene(ET_SelectRole);
  scenes->changeScene(ET_Login);
  // Runs the director once without letting time pass, so that the scene change is carried out
  // before the server sends anything.
  director()->tick(0);
  connectTo(servers.login(), ST_NONE);
  auto conn = servers.login().wait_connection(0);
  // Sends one version and waits until it was handled. The number goes into the first byte alone,
  // so it must stay below 256.
  const auto version = [&](uint32_t v) {
    return conn->send_messages({testserver::message(message_id_crc("NET_SIS_server_version"),
                                                    Bytes{static_cast<uint8_t>(v), 0, 0, 0})}) &&
           settle(servers.login());
  };
  ASSERT_TRUE(version(41));
  EXPECT_EQ(World::getInstance()->getServerVersion(), 41u) << "bound while the login runs";
  scenes->changeScene(ET_Update);
  director()->tick(0);
  ASSERT_TRUE(version(42));
  // The second message has a different number, so a handler still bound would show as 42.
  EXPECT_EQ(World::getInstance()->getServerVersion(), 41u) << "unbound once it left";
  setStageSwitch(&stages);
}

TEST_F(Login, ScriptLoginLogsInFromTheUpdateScene) {
  setStageSwitch(SceneManager::getInstance());
  SceneManager* scenes = SceneManager::getInstance();
  // The test does not call openLogin, so the server, its address and the version the proof needs
  // are set here.
  login()->setSeverInfo("test", "127.0.0.1", std::to_string(servers.loginPort()).c_str(), "1.0.0");
  ASSERT_TRUE(login()->setLuaLogin(kUser, kPassword));
  EXPECT_TRUE(login()->isLuaLogin());
  engine::FileUtils* files = engine::FileUtils::getInstance();
  // The file utilities are a singleton, so the path is kept and restored at the end; otherwise
  // later code would write into this test's folder.
  const std::string writable = files->getWritablePath();
  files->setWritablePath(folder.path());
  ZrAnimationCache::getInstance()->init();
  UpdateStage content;
  scenes->changeScene(ET_Login);
  director()->tick(0);
  scenes->changeScene(ET_Update);
  director()->tick(0);
  ASSERT_NE(dynamic_cast<UpdateScene*>(director()->getRunningScene()), nullptr);
  // The server list lies on top of the update scene, which remains underneath. Going back to it
  // below is what lets it log in.
  ASSERT_TRUE(frameUntil([&] { return scenes->getCurScene() == ET_ServerList; }))
      << "the update stage pushed the server list";
  director()->tick(0);
  scenes->backScene();
  director()->tick(0);
  ASSERT_TRUE(requestsReach(2));
  // Two requests alone would not prove this: the real scene manager changes scene only if the
  // join's answer is handled as well.
  ASSERT_TRUE(frameUntil([&] { return scenes->getCurScene() == ET_SelectRole; }))
      << "the join's answer came to the update scene's handlers";
  EXPECT_EQ(servers.requests(), (std::vector<std::string>{"NET_C2L_proof", "NET_SIC_join_game"}));
  setStageSwitch(&stages);
  files->setWritablePath(writable);
}

}  // namespace
