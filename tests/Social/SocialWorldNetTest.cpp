// The friends' side of the test server's world over real sockets: the role
// logs in through the login and game servers, the scenario's lines keep
// its lists and relation and bring the other players' side, and the real
// social and master-and-apprentice managers (started as the world starts
// them) read every answer the world sends to their requests.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Base/TextEncoding.h"
#include "GameLogic/NameMgr2.h"
#include "GameLogic/TeamMgr.h"
#include "Social/MasterPrenticeMgr.h"
#include "Social/SocialMgr.h"
#include "SocialNetFixture.h"
#include "support/WorldEntry.h"
#include "testserver/GameServers.h"
#include "testserver/WorldServer.h"

namespace {

using namespace socialtest;

constexpr uint32_t kAccount = 1001;
constexpr const char* kUser = "host";
constexpr const char* kPassword = "host's password";
constexpr int kCharmAttribute = 10017;

// The start that the tests share; enter() appends each test's own steps. Players 9003 and 9005
// begin on no list, so a test can add them. The lists go out only when the load report arrives.
constexpr const char* kWorld =
    "role\n  map 10 at 5 5\n  hp 1000 1000\n  level 10\n"
    "player 9001\n  name Lin\n  level 20\nplayer 9002\n  name Mei\n  level 22\n  sex woman\n"
    "player 9003\n  name Kai\nplayer 9004\n  name Zed\nplayer 9005\n  name Bo\n"
    "step lists\n  on NET_SIC_load_complete\n"
    "  social friend 9001 online\n  social friend 9002 offline\n  social black 9004\n"
    "  social lists\n";

SocialMgr* social() { return SocialMgr::getInstance(); }
MasterPrenticeMgr* mp() { return MasterPrenticeMgr::getInstance(); }

// The ids in the manager's own order, which the comparisons check along with the contents.
std::vector<uint64_t> relation() {
  std::vector<uint64_t> out;
  for (const tagMPMember_Local& m : mp()->m_master_prentice_member_vector)
    out.push_back(m.dw_role_id);
  return out;
}

std::vector<uint32_t> friendIds() {
  std::vector<uint32_t> out;
  for (const tagFriendInfo_& f : social()->m_friend_vector) out.push_back(f.uFriendID);
  return out;
}
std::vector<uint32_t> blackIds() {
  std::vector<uint32_t> out;
  for (const tagBlackInfo_& b : social()->m_black_vector) out.push_back(b.uBlackID);
  return out;
}
// The newest foe stands first: 9005 and then 9004 reads as {9004, 9005}. The friend and black
// lists grow at the end instead.
std::vector<uint32_t> foeIds() {
  std::vector<uint32_t> out;
  for (const tagFoeInfo_& f : social()->m_Foe_Deque) out.push_back(f.uFoeID);
  return out;
}

// Runs each test against both message layouts. SetUp starts the servers and managers, enter()
// builds the world and logs the role in, next() fires one scenario step, and settle() must follow
// every request before its result is checked.
class SocialWorldTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    buildTexts();
    // The search paths belong to a shared object; they are kept here for TearDown to put back.
    m_paths = files()->getSearchPaths();
    files()->setSearchPaths({data().path()});
    NameMgr2::getInstance()->clear();
    faces.localId = kMe;
    faces.level = 40;
    faces.registerAll();
    testserver::Account account;
    account.user = kUser;
    account.password = kPassword;
    account.id = kAccount;
    testserver::Role role;
    role.id = kMe;
    role.name = u"Host";
    role.mapId = 10;
    role.level = 10;
    role.attributes[8] = 1000;
    role.attributes[9] = 1000;
    account.roles.push_back(role);
    servers.addAccount(account);
    // The layout and the account are both set before the servers start.
    servers.setLayout64(GetParam());
    ASSERT_TRUE(servers.start());
    ASSERT_TRUE(link.start());
    // The manager is one instance for all tests, so a spouse left by an earlier one is cleared by
    // hand.
    social()->m_SpouseID = kNone;
    social()->Init();
    social()->SetLuaCallFunc("Social.OnEvent");
    mp()->Init();
  }
  void TearDown() override {
    // A failed test prints what the world did. The lock is needed because traces may still arrive
    // while the servers run.
    if (HasFailure()) {
      std::lock_guard<std::mutex> lock(m_traceMutex);
      for (const std::string& line : m_traces) std::cerr << "world: " << line << "\n";
    }
    social()->Destroy();
    social()->SetLuaCallFunc("");
    mp()->Destroy();
    mp()->Clear();
    TeamMgr::getInstance()->InitData();
    NameMgr2::getInstance()->clear();
    testfaces::RecordedFaces::unregisterAll();
    // The client closes and the servers stop before the world built on them is destroyed, so no
    // message reaches it halfway through.
    link.client().close();
    servers.login().stop();
    servers.game().stop();
    world.reset();
    files()->setSearchPaths(m_paths);
  }
  static engine::FileUtils* files() { return engine::FileUtils::getInstance(); }

  // Sends a prepared message straight through the client, for requests that the tests make without
  // a manager.
  void send(const Bytes& msg) {
    link.client().send_net_cmd(reinterpret_cast<const s_net_cmd*>(msg.data()), NP_NORMAL, false);
  }
  // Call it once, at the start of a test, inside ASSERT_NO_FATAL_FAILURE: a failed assertion here
  // returns from this function only, not from the test.
  void enter(const std::string& steps) {
    testserver::ScenarioError error;
    auto parsed = testserver::parseScenario(std::string(kWorld) + steps, error);
    ASSERT_TRUE(parsed) << error.line << ": " << error.message;
    // The world must exist before the role logs in, as it answers the game server's side of the
    // entry.
    world = std::make_unique<testserver::WorldServer>(servers, std::move(*parsed));
    world->setTrace([this](const std::string& line) {
      std::lock_guard<std::mutex> lock(m_traceMutex);
      m_traces.push_back(line);
    });
    ASSERT_NE(testnet::enterRole(link, servers, {kUser, kPassword, kAccount, kMe}), nullptr);
    // Fires the "lists" step. Without this report the friend and black lists would stay empty.
    send(Msg("NET_SIC_load_complete").done());
    ASSERT_NO_FATAL_FAILURE(settle());
  }
  // Everything sent has been answered, and the answers (with the names
  // they asked for) dispatched.
  void settle() {
    // The first round brings the answers to what was already sent. Those may name unknown players,
    // so update(0) asks for the names, the second round brings them, and the third covers requests
    // made on their arrival.
    for (int round = 0; round < 3; ++round) {
      if (round > 0) NameMgr2::getInstance()->update(0);
      // The fence waits for the server to have received everything; sync() then has the client
      // dispatch what came back.
      fence();
      ASSERT_TRUE(link.sync());
    }
  }
  // The tests' steps wait for this message, and each call moves the scenario on by one step.
  void next() {
    send(Msg("NET_SIC_social_test_next").done());
    settle();
  }
  // Matches a whole line among all traces since the test began. Traces are never cleared, so a
  // match does not tell when the line was written.
  bool traced(const std::string& line) {
    std::lock_guard<std::mutex> lock(m_traceMutex);
    return std::find(m_traces.begin(), m_traces.end(), line) != m_traces.end();
  }
  // Returns the notices and forgets them, without their durations. A bare call discards earlier
  // notices so that the next check sees new ones only.
  Names noticeTexts() {
    Names out;
    for (const auto& [text, seconds] : faces.notices) out.push_back(text);
    faces.notices.clear();
    return out;
  }
  Names told() { return std::exchange(faces.told, {}); }
  // Presses ok on every waiting question. The list is taken out first, because a callback may put
  // up a new question while the loop runs; that one stays for a later call.
  void answerQuestions() {
    auto questions = std::exchange(faces.questions, {});
    for (auto& q : questions)
      if (q.ok) q.ok();
    settle();
  }
  // Only looks: the questions stay waiting, unlike the notices, so they can still be answered.
  Names questionTexts() {
    Names out;
    for (const auto& q : faces.questions) out.push_back(q.text);
    return out;
  }

  testdb::DataKeyScope key;
  SocialFaces faces;
  testserver::GameServers servers;
  testnet::ServerLink link;
  // Declared after the servers it is built on, so it is destroyed before them even if TearDown did
  // not reset it.
  std::unique_ptr<testserver::WorldServer> world;
  std::vector<std::string> m_paths;

 private:
  // Sends a marker and waits until the server has received it. Messages on one connection keep
  // their order, so everything sent earlier has arrived as well.
  void fence() {
    const Bytes probe = Msg("NET_SIC_social_test_probe").done();
    send(probe);
    // Kept outside the lambda because the position is worked out afterwards from the same snapshot
    // in which the probe was found.
    std::vector<Bytes> all;
    EXPECT_TRUE(testnet::waitFor([&] {
      all = link.conn().received();
      return std::find(all.begin() + static_cast<std::ptrdiff_t>(m_fenced), all.end(), probe) !=
             all.end();
    })) << "the probe came";
    // All probes have the same bytes, so the next search must start past this one: a probe found
    // at index 4 sets m_fenced to 5.
    m_fenced = static_cast<size_t>(
        std::find(all.begin() + static_cast<std::ptrdiff_t>(m_fenced), all.end(), probe) -
        all.begin() + 1);
  }

  // Guards m_traces, which the world's callback fills while the test reads it.
  std::mutex m_traceMutex;
  std::vector<std::string> m_traces;
  size_t m_fenced = 0;
};

INSTANTIATE_TEST_SUITE_P(Layouts, SocialWorldTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "ex" : "base"; });

// The lists after the load report, with the names the world answers, and
// a friend's log-in and log-out.
TEST_P(SocialWorldTest, TheListsArriveAfterTheLoadReportAndLogInsFollow) {
  ASSERT_NO_FATAL_FAILURE(
      enter("step notices\n  on NET_SIC_social_test_next\n  social login 9002\n"
            "step out\n  on NET_SIC_social_test_next\n  social logout 9001\n"));
  EXPECT_EQ(friendIds(), (std::vector<uint32_t>{9001, 9002}));
  EXPECT_EQ(blackIds(), (std::vector<uint32_t>{9004}));
  EXPECT_TRUE(foeIds().empty());
  EXPECT_TRUE(social()->friend_is_online(9001));
  EXPECT_FALSE(social()->friend_is_online(9002));
  // Index 1 is Mei, second in the scenario's list; her level and sex come from the "player 9002"
  // lines, where "woman" is read as 0.
  EXPECT_EQ(social()->m_friend_vector[1].nLevel, 22);
  EXPECT_EQ(social()->m_friend_vector[1].bySex, 0);
  EXPECT_TRUE(traced("social: friends 9001 (online) 9002 (offline); black 9004; foes"));
  noticeTexts();
  ASSERT_NO_FATAL_FAILURE(next());
  EXPECT_TRUE(social()->friend_is_online(9002));
  // Text 106 opens both notices; 108 closes the one for a log-in and 107 the one for a log-out.
  EXPECT_EQ(noticeTexts(), (Names{t(106) + "Mei" + t(108)}));
  ASSERT_NO_FATAL_FAILURE(next());
  EXPECT_FALSE(social()->friend_is_online(9001));
  EXPECT_EQ(noticeTexts(), (Names{t(106) + "Lin" + t(107)}));
}

// The role's requests and the world's answers, each read by the manager.
TEST_P(SocialWorldTest, TheWorldAnswersEachFriendRequest) {
  // The answers are stored in advance by this step, so next() must run before the requests that
  // need them.
  ASSERT_NO_FATAL_FAILURE(
      enter("step answers\n  on NET_SIC_social_test_next\n"
            "  social answer 9003 accept\n  social answer 9005 refuse\n"));
  ASSERT_NO_FATAL_FAILURE(next());
  noticeTexts();
  // The lists and notices expected once the case is done.
  struct Case {
    const char* what;
    std::function<void()> call;
    std::vector<uint32_t> friends, black;
    Names notices;
  };
  // The cases run in order on one role, each starting from the lists the last one left. Kai,
  // accepted first, is the friend black-listed later, so moving a case changes the expectations of
  // those after it.
  const Case cases[] = {
      {"by name, accepted",
       [] { social()->onAddFriend(kNone, "Kai"); },
       {9001, 9002, 9003},
       {9004},
       {t(235), "T13108[Kai]"}},
      {"by name, refused",
       [] { social()->onAddFriend(kNone, "Bo"); },
       {9001, 9002, 9003},
       {9004},
       {"T13109[Bo]"}},
      {"by name, already a friend: code 4",
       [] { social()->onAddFriend(kNone, "Lin"); },
       {9001, 9002, 9003},
       {9004},
       {t(102)}},
      {"by name, black-listed: code 3",
       [] { social()->onAddFriend(kNone, "Zed"); },
       {9001, 9002, 9003},
       {9004},
       {t(103)}},
      {"no such player: code 1",
       [] { social()->onAddFriend(kNone, "Nobody"); },
       {9001, 9002, 9003},
       {9004},
       {t(13149)}},
      {"a friend black-listed leaves the friend list",
       [&] { social()->onAddBlack(9003, ""); },
       {9001, 9002},
       {9004, 9003},
       {}},
      {"taken off the black list", [] { social()->onDelBlack(9004); }, {9001, 9002}, {9003}, {}},
      {"a friend removed", [] { social()->onDelFriend(9002); }, {9001}, {9003}, {}},
  };
  for (const Case& c : cases) {
    c.call();
    ASSERT_NO_FATAL_FAILURE(settle());
    // A question put up by the call is answered with ok before the lists are compared; with none
    // waiting this just settles again.
    ASSERT_NO_FATAL_FAILURE(answerQuestions());
    EXPECT_EQ(friendIds(), c.friends) << c.what;
    EXPECT_EQ(blackIds(), c.black) << c.what;
    EXPECT_EQ(noticeTexts(), c.notices) << c.what;
  }
  // After the cases 9001 is the only friend left, hence one state in the trace.
  social()->UpdateFriendsState();
  ASSERT_NO_FATAL_FAILURE(settle());
  EXPECT_TRUE(traced("social: 1 friends' states"));
  EXPECT_TRUE(social()->friend_is_online(9001));
}

// A player's request waits in the queue; the role accepts it as the
// friend window's script does.
TEST_P(SocialWorldTest, APlayersRequestAcceptedMakesAFriend) {
  ASSERT_NO_FATAL_FAILURE(enter("step ask\n  on NET_SIC_social_test_next\n  social ask 9003\n"));
  ASSERT_NO_FATAL_FAILURE(next());
  // With false the request stays in the queue. The pointer is not to be used after onAllowFriend,
  // which removes the request it points to.
  const AddFriendAsk* ask = social()->GetAskFiendData(false);
  ASSERT_NE(ask, nullptr);
  EXPECT_EQ(ask->iRoleID, 9003u);
  EXPECT_EQ(ask->strName, "Kai");
  social()->onAllowFriend(ask->iRoleID, true);
  // Already empty before settle(): the request goes when the role answers, not when the world
  // replies.
  EXPECT_EQ(social()->GetAskFiendData(true), nullptr);
  ASSERT_NO_FATAL_FAILURE(settle());
  EXPECT_EQ(friendIds(), (std::vector<uint32_t>{9001, 9002, 9003}));
  EXPECT_TRUE(traced("social: the role accepted the friend request of 9003"));
  // A second answer for the same player finds no request.
  social()->onAllowFriend(9005, true);
  ASSERT_NO_FATAL_FAILURE(settle());
  // 9005 never asked, so accepting him adds nobody.
  EXPECT_EQ(friendIds().size(), 3u);
}

// The killer of the role becomes a foe, once; his place is told, not
// found or refused; his removal.
TEST_P(SocialWorldTest, TheKillerBecomesAFoeWhosePlaceIsAsked) {
  // The second step revives the role first so that it can be killed again, by the old foe and by a
  // new one.
  ASSERT_NO_FATAL_FAILURE(
      enter("step die\n  on NET_SIC_social_test_next\n  death by 9005\n"
            "  social place 9005 21 20 29\n  social place 9001 21 1 1\n"
            "step again\n  on NET_SIC_social_test_next\n  revive\n  death by 9005\n"
            "  death by 9004\n  social place 9004 refuse\n"));
  // The place needs the map's name and its 40 rows: scenario row 29 is shown as 40 - 29 = 11.
  faces.maps[21] = {"原野", 40};
  ASSERT_NO_FATAL_FAILURE(next());
  EXPECT_EQ(foeIds(), (std::vector<uint32_t>{9005}));
  EXPECT_TRUE(traced("social: 9005 became a foe"));
  told();
  // Both are asked before settling. 9001 also has a place in the scenario, yet gets a "not found"
  // line because he is not on the foe list.
  social()->FindFoePos(9005);
  social()->FindFoePos(9001);  // a friend, not a foe
  ASSERT_NO_FATAL_FAILURE(settle());
  EXPECT_EQ(told(), (Names{"event GET_ENEMY_POSITION Bo " + UTF8ToGBK("原野") + " 20 11"}));
  EXPECT_EQ(faces.tempLines, (Names{"T13118[Lin] 255,0,0 2"}));
  ASSERT_NO_FATAL_FAILURE(next());
  EXPECT_EQ(foeIds(), (std::vector<uint32_t>{9004, 9005})) << "9005 once";
  // These lines are not emptied by a reading helper, so the earlier one is cleared by hand.
  faces.tempLines.clear();
  social()->FindFoePos(9004);
  ASSERT_NO_FATAL_FAILURE(settle());
  EXPECT_EQ(faces.tempLines, (Names{"T13119[Zed] 255,0,0 2"}));
  social()->onDelFoe(9005);
  ASSERT_NO_FATAL_FAILURE(settle());
  EXPECT_EQ(foeIds(), (std::vector<uint32_t>{9004}));
}

// Flowers from a player, the role's card kept and asked again.
TEST_P(SocialWorldTest, FlowersArriveAndTheCardIsKept) {
  ASSERT_NO_FATAL_FAILURE(
      enter("step flowers\n  on NET_SIC_social_test_next\n  social flowers 9001 9\n"));
  // A known starting value: nine flowers on top of 10 make the 19 expected below.
  faces.attributes[kCharmAttribute] = 10;
  ASSERT_NO_FATAL_FAILURE(next());
  EXPECT_TRUE(traced("social: 9001 sends 9 flowers"));
  EXPECT_EQ(faces.attributes[kCharmAttribute], 19);
  Msg card("NET_SIC_set_role_card");
  card.u32(kMe).u8(5).name(u"Lake", 7).u8(4).name(u"Hi", 31);
  send(card.done());
  // Asks for the card just stored; star 5 in the trace shows that the kept value is the one read
  // back.
  send(Msg("NET_SIC_get_role_card").u32(kMe).done());
  ASSERT_NO_FATAL_FAILURE(settle());
  EXPECT_TRUE(traced("social: the role's card kept"));
  EXPECT_TRUE(traced("social: the role's own card, star 5"));
}

// The role asks to be an apprentice and invites apprentices; the
// players' answers, the master's teaching and log-in, and the role
// leaving its master, each read by the manager.
TEST_P(SocialWorldTest, TheRolesApplicationsAndItsMastersLines) {
  // The replies wait for the role's later applications. 9004 is given none, so his invitation
  // stays open.
  ASSERT_NO_FATAL_FAILURE(
      enter("step relation\n  on NET_SIC_social_test_next\n  social mentor 9002 brother\n"
            "  social reply 9001 accept\n  social reply 9005 7\n  social reply 9003 accept\n"
            "step taught\n  on NET_SIC_social_test_next\n  social teach 9001 500\n"
            "  social login 9001\n"));
  ASSERT_NO_FATAL_FAILURE(next());
  noticeTexts();
  mp()->Send_add_master(9005);
  ASSERT_NO_FATAL_FAILURE(settle());
  EXPECT_EQ(noticeTexts(), (Names{t(2241)})) << "refused with code 7";
  mp()->Send_add_master(9001);
  ASSERT_NO_FATAL_FAILURE(settle());
  EXPECT_EQ(relation(), (std::vector<uint64_t>{9001, 9002})) << "the master and his apprentice";
  EXPECT_EQ(mp()->m_master_id, 9001u);
  // The world lists 9002 before the master, while the manager holds 9001 first. Indexes into the
  // member vector follow the manager's order.
  EXPECT_TRUE(traced("social: the relation 9002 (brother) 9001 (master)"));
  // Raised from SetUp's 40 before the role invites apprentices of its own; the server's role keeps
  // its level.
  faces.level = 60;
  mp()->Send_add_prentice(9003);
  mp()->Send_add_prentice(9004);
  ASSERT_NO_FATAL_FAILURE(settle());
  EXPECT_EQ(relation(), (std::vector<uint64_t>{9001, 9002, 9003}));
  EXPECT_EQ(mp()->m_master_prentice_member_vector[2].role_name, "Kai");
  EXPECT_TRUE(traced("social: 9004 has not answered the role's invitation"));
  EXPECT_TRUE(noticeTexts().empty());
  ASSERT_NO_FATAL_FAILURE(next());
  EXPECT_EQ(noticeTexts(), (Names{t(2264) + "500", t(2281)}));
  // Breaking off first puts up a question, recorded as title, text, ok and cancel; the world hears
  // of it after ok.
  mp()->Master_Prentice_Break(9001);
  ASSERT_EQ(questionTexts(), (Names{"提示|T2254[Lin]|确定|取消"}));
  ASSERT_NO_FATAL_FAILURE(answerQuestions());
  EXPECT_TRUE(traced("social: the role left its master"));
  EXPECT_EQ(noticeTexts(), (Names{t(2256)}));
  // Leaving the master also drops 9002, the fellow apprentice.
  EXPECT_EQ(relation(), (std::vector<uint64_t>{9003})) << "the role's own apprentice stays";
  // All bits set stands for having no master.
  EXPECT_EQ(mp()->m_master_id, ~uint64_t{0});
}

// The role as a master: its relation, a player's application and a master's invitation, teaching,
// graduation, an apprentice leaving, another's log-in and the role breaking one off.
TEST_P(SocialWorldTest, TheMastersRelationAndItsApprenticesLines) {
  ASSERT_NO_FATAL_FAILURE(
      enter("step relation\n  on NET_SIC_social_test_next\n  social mentor 9003 apprentice\n"
            "  social mentor 9004 apprentice\n  social mentors\n  social apply 9005\n"
            "  social invite 9001\n"
            "step later\n  on NET_SIC_social_test_next\n  social graduate 9003\n"
            "  social break 9004\n  social login 9005\n"));
  ASSERT_NO_FATAL_FAILURE(next());
  // A role that is itself the master holds its own id here, not the empty value.
  EXPECT_EQ(mp()->m_master_id, uint64_t{kMe});
  EXPECT_TRUE(
      traced("social: the relation 9003 (apprentice) 9004 (apprentice); the role is a master"));
  // Bo's name was not cached: his question waited for it.
  ASSERT_EQ(questionTexts(),
            (Names{"提示|Lin" + t(2252) + "|同意|拒绝", "提示|Bo想拜您为师，是否同意|同意|拒绝"}));
  // Taken out by hand, as the two need different answers: the texts checked above fix box 0 as
  // Lin's invitation and box 1 as Bo's application.
  auto boxes = std::exchange(faces.questions, {});
  boxes[0].cancel();
  boxes[1].ok();
  ASSERT_NO_FATAL_FAILURE(settle());
  EXPECT_TRUE(traced("social: the role refused the invitation of 9001"));
  EXPECT_TRUE(traced("social: the role agreed to the application of 9005"));
  EXPECT_EQ(relation(), (std::vector<uint64_t>{9003, 9004, 9005}));
  noticeTexts();
  mp()->MasterTeach_Prentice(9003);
  mp()->MasterTeach_Prentice(9001);  // not a member: nothing is sent
  ASSERT_NO_FATAL_FAILURE(settle());
  EXPECT_EQ(noticeTexts(), (Names{"T2265[Kai]100"}));
  // Had the request gone out, the world would have had to deal with a player outside the relation;
  // the absent line shows it did not.
  EXPECT_FALSE(traced("social: the role cannot teach 9001"));
  ASSERT_NO_FATAL_FAILURE(next());
  EXPECT_EQ(noticeTexts(), (Names{"T2261[Kai]", "Zed" + t(2259), "T2283[Bo]"}));
  // Kai has graduated and Zed has left, so both are gone; Bo's log-in changes no membership.
  EXPECT_EQ(relation(), (std::vector<uint64_t>{9005}));
  mp()->Master_Prentice_Break(9005);
  ASSERT_NO_FATAL_FAILURE(answerQuestions());
  EXPECT_TRUE(traced("social: the role broke off its apprentice 9005"));
  // Parting from an apprentice gives text 2258 with the name, where leaving a master gave 2256.
  EXPECT_EQ(noticeTexts(), (Names{"T2258[Bo]"}));
  EXPECT_TRUE(relation().empty());
}

}  // namespace
