// Lost connections over real sockets, by phase: before role selection the
// box asks for a fresh login; a kick shows its own box; in the world the
// pump waits 3 s and replays the login silently, step by step against the
// project's login and game servers, whose script refuses, stays silent,
// answers late or drops at any step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "Base/NeighbourCalls.h"
#include "GameLogic/ExchangeBusinessMgr.h"
#include "GameLogic/ExternMgr.h"
#include "GameLogic/GroundItemManager.h"
#include "GameLogic/PackageManager.h"
#include "GameLogic/TeamMgr.h"
#include "GameUI/RoleHeadBloodUi.h"
#include "Role/ERoleAttribute.h"
#include "Script/LuaEventManage.h"
#include "Social/GuildMgr.h"
#include "Social/SecretMgr.h"
#include "platform/android/Log.h"
#include "support/GroundItems.h"
#include "support/ManagerEffects.h"
#include "support/ShellTest.h"

namespace {

using testserver::Reply;
using testserver::Step;

// The requests of one full replay in order. The first goes to the login server and the other four
// to the game server. A Step's value is its index here.
const std::vector<std::string> kReplay = {"NET_C2L_proof", "NET_SIC_join_game", "NET_SIC_enum_role",
                                          "NET_SIC_select_role", "NET_SIC_get_role_init_state"};

// The requests up to and including the nth, so prefix(3) ends with NET_SIC_enum_role. n must not
// exceed the five names of kReplay.
std::vector<std::string> prefix(size_t n) { return {kReplay.begin(), kReplay.begin() + n}; }

// What the servers have seen when an attempt broke off after the requests in first and the next
// one ran to its end: twice(prefix(2)) is seven names, proof and join followed by the five of
// kReplay.
std::vector<std::string> twice(const std::vector<std::string>& first) {
  std::vector<std::string> out = first;
  out.insert(out.end(), kReplay.begin(), kReplay.end());
  return out;
}

// Fixture for the drops and replays below. The sockets are real, so an answer arrives after an
// unknown number of frames. The helpers therefore run frames until a condition holds instead of
// counting them.
class Reconnect : public ShellTest {
 protected:
  // The drop in the world and the 3 s wait: the first attempt is under way.
  void dropInTheWorld() {
    enterWorld();
    dropGame();
    waitSeconds(3);
    // The number goes up when an attempt starts, not when it succeeds. A failed assertion here
    // leaves only this helper, and the calling test runs on.
    ASSERT_EQ(pump->getReConnectNum(), 1);
  }
  bool replayDone() {
    return frameUntil([&] { return pump->isReConnectSuccess(); });
  }
  // Waits for at least n requests, counted over both servers and over all attempts. Tests that
  // must rule out further requests settle the server afterwards and compare the exact list.
  bool requestsReach(size_t n) {
    return frameUntil([&] { return servers.requests().size() >= n; });
  }
};

TEST_F(Reconnect, DropBeforeRoleSelectionAsksAndOkLogsInAgain) {
  // A scripted reply is used up by the first request that meets it, so only the first proof is cut
  // off.
  servers.script(Step::Proof, {{Reply::CloseBefore}});
  connectTo(servers.login(), ST_LOGIN);
  ASSERT_TRUE(frameUntil([&] { return drops == 1; }));
  const auto shown = boxes();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->getTitle(), "");
  EXPECT_EQ(shown[0]->getText(), "连接服务器失败");
  EXPECT_EQ(shown[0]->getOkText(), "确定");
  EXPECT_EQ(shown[0]->getCancelText(), "") << "one button";
  EXPECT_EQ(android::JavaSide::instance().calls("UMengLogout").size(), 1u);
  EXPECT_EQ(pump->getReConnectNum(), 0) << "no automatic attempt before role selection";

  tapOk(shown[0]);
  EXPECT_TRUE(boxes().empty());
  // Two proofs over two connections show that OK opened a new connection and started from the
  // first step.
  ASSERT_TRUE(requestsReach(2));
  EXPECT_EQ(servers.requests(), (std::vector<std::string>{"NET_C2L_proof", "NET_C2L_proof"}));
  EXPECT_EQ(servers.login().connection_count(), 2u);
}

// The connection box has one button: where its hidden Cancel lies, a tap
// reaches nothing and the box stays.
TEST_F(Reconnect, TheConnectionBoxCannotBeCancelled) {
  servers.script(Step::Proof, {{Reply::CloseBefore}});
  connectTo(servers.login(), ST_LOGIN);
  ASSERT_TRUE(frameUntil([&] { return drops == 1; }));
  ASSERT_EQ(boxes().size(), 1u);
  tapCancel(boxes()[0]);
  // An exit request takes effect in the next frame, so one frame must run before the checks below
  // can show that none was made.
  director()->tick(0);
  EXPECT_EQ(boxes().size(), 1u);
  EXPECT_FALSE(android::recordedProcessExit().has_value());
  EXPECT_TRUE(director()->getScheduler()->isUpdateScheduled(pump));
}

// A lost game-server connection before role selection: the retry reaches
// the login server, so it logs in afresh rather than sending the join there.
TEST_F(Reconnect, RetryAfterALostGameConnectionSendsAProof) {
  // The server closes the connection on receiving the join, before any role is selected, so the
  // box appears and no automatic attempt starts.
  servers.script(Step::Join, {{Reply::CloseBefore}});
  connectTo(servers.game(), ST_GAME);
  ASSERT_TRUE(frameUntil([&] { return drops == 1; }));
  ASSERT_EQ(boxes().size(), 1u);
  tapOk(boxes()[0]);
  // The retry needs frames to connect and then to send, so the connection is awaited first and its
  // first message after that.
  ASSERT_TRUE(frameUntil([&] { return servers.login().connection_count() == 1; }));
  auto login = servers.login().wait_connection(0);
  ASSERT_TRUE(frameUntil([&] { return !login->received().empty(); }));
  EXPECT_EQ(names(login->received(), kReplay)[0], "NET_C2L_proof");
}

TEST_F(Reconnect, KickThenCloseShowsTheKickBox) {
  enterWorld();
  ASSERT_TRUE(servers.kick());
  // The kick must have reached the client before the connection goes. Otherwise the drop would
  // count as an ordinary loss in the world and start the automatic attempts.
  ASSERT_TRUE(settle(servers.game()));
  dropGame();
  const auto shown = boxes();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->getText(), "kicked: logged in elsewhere");
  EXPECT_EQ(shown[0]->getOkText(), "确定");
  EXPECT_EQ(shown[0]->getCancelText(), "退出");
  // Three seconds is the wait after which an ordinary drop in the world makes its first attempt.
  waitSeconds(3);
  EXPECT_EQ(pump->getReConnectNum(), 0) << "a kicked client does not come back by itself";
  tapOk(shown[0]);
  EXPECT_EQ(pump->_currentScene, ST_LOGINSCENE);
  EXPECT_FALSE(pump->_isJoinGame);
  EXPECT_EQ(stages.asked, std::vector<std::string>{"gotoLoginScene"}) << "back to login";
}

// An automatic attempt needs both a local player and a usable network. Each case takes away one of
// the two and expects no attempt, no login connection and no box.
TEST_F(Reconnect, NoAttemptWithoutALocalPlayerOrANetwork) {
  struct Case {
    const char* label;
    bool player;
    const char* network;
  };
  const Case cases[] = {{"role selection, no local player", false, "1|3|"},
                        {"network type 0", true, "0|3|"},
                        {"no network text", true, ""}};
  for (const Case& c : cases) {
    // The flag is set by hand, so the client counts as having joined the game without going
    // through enterWorld. The player and the network text are then what decides.
    pump->_isJoinGame = true;
    if (c.player) {
      RoleManager::getInstance()->init();
    } else {
      RoleManager::getInstance()->destory();
    }
    android::JavaSide::instance().setText("GetSignalStrength", c.network);
    connectTo(servers.game(), ST_NONE);
    dropGame();
    // Twice the usual wait, so an attempt that merely came late would show as well.
    waitSeconds(6);
    EXPECT_EQ(pump->getReConnectNum(), 0) << c.label;
    EXPECT_EQ(servers.login().connection_count(), 0u) << c.label;
    EXPECT_TRUE(boxes().empty()) << c.label;
  }
}

// With the login server refusing, the attempts fail one after another. The first six start by
// themselves 3 s after the drop before them, and then the box leaves the choice to the user.
TEST_F(Reconnect, SixFailedAttemptsShowTheBoxOfOneMore) {
  enterWorld();
  servers.login().refuse();
  dropGame();
  for (int attempt = 1; attempt <= 6; ++attempt) {
    // The wait is split into 2.5 s and 0.5 s to pin the attempt to the third second from both
    // sides.
    waitSeconds(2.5f);
    EXPECT_EQ(pump->getReConnectNum(), attempt - 1) << "not before 3 s";
    waitSeconds(0.5f);
    ASSERT_EQ(pump->getReConnectNum(), attempt);
    // The drop in the world is the first and each refused attempt adds one, so attempt 6 ends with
    // seven drops. The failure must be seen before the next wait begins, since that wait runs from
    // it.
    ASSERT_TRUE(frameUntil([&] { return drops == attempt + 1; }));
  }
  const auto shown = boxes();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->getText(), "connection lost: retry or quit?");
  EXPECT_EQ(shown[0]->getCancelText(), "退出");
  waitSeconds(6);
  EXPECT_EQ(pump->getReConnectNum(), 6) << "no seventh attempt without the box";
  tapOk(shown[0]);
  // The count goes on from six instead of starting again, and the attempt begins with the tap,
  // without another 3 s wait.
  EXPECT_EQ(pump->getReConnectNum(), 7) << "OK makes one more";
}

// The replay sends a choice for each entry of the list that matches, without stopping at the
// first, so a list holding the same role twice gives two requests.
TEST_F(Reconnect, ARoleListedTwiceIsChosenTwice) {
  testserver::Account twin = account();
  twin.user = "twin";
  twin.id = 1002;
  twin.roles.push_back(twin.roles[0]);
  servers.addAccount(twin);
  ASSERT_TRUE(pump->setLoginData("twin", digest(), 7, 9));
  // Both state requests that the two choices can lead to stay unanswered, so the replay cannot
  // finish while its requests are being counted.
  servers.script(Step::RoleState, {{Reply::Silent}, {Reply::Silent}});
  dropInTheWorld();
  // Proof, join, list and two choices make five requests. Waiting for the sixth ensures that both
  // choices have gone out.
  ASSERT_TRUE(requestsReach(6));
  ASSERT_TRUE(settle(servers.game()));
  const auto requests = servers.requests();
  EXPECT_EQ(std::count(requests.begin(), requests.end(), "NET_SIC_select_role"), 2);
}

TEST_F(Reconnect, ShortOrLyingAnswersAreDroppedWithOneLineEach) {
  // The real list answer is withheld, so the replay stands waiting at that step and the hand-made
  // answers below meet its handlers.
  servers.script(Step::RoleList, {{Reply::Silent}});
  dropInTheWorld();
  ASSERT_TRUE(requestsReach(3));
  // The capture starts only now, so lines logged while entering the world and reconnecting are not
  // counted.
  android::LogCapture log;
  const auto body = [](uint32_t n, uint8_t fill) { return testserver::Bytes(n, fill); };
  testserver::Bytes lyingList = body(36 + 181, 0);
  lyingList[24] = 2;  // n_num: two roles, and room for one
  // A message is 8 bytes longer than its body, so this one has 1111 bytes in all and ends where
  // the buffs would begin. That is why the log below gives room for 0.
  testserver::Bytes lyingState = body(1111 - 8, 0);
  lyingState[728] = 5;  // nBuffNum: five buffs, and none follow
  // The newest connection belongs to the running attempt. Earlier indexes are connections that are
  // already lost.
  auto game = servers.game().wait_connection(servers.game().connection_count() - 1);
  // The three go out together, so the log lines also show that dropping one message does not keep
  // the next from being read. The 4-byte body makes the 12 bytes named in the second line.
  ASSERT_TRUE(game->send_messages(
      {testserver::message(message_id_crc("NET_SIS_enum_role"), lyingList),
       testserver::message(message_id_crc("NET_SIS_select_role"), body(4, 0)),
       testserver::message(message_id_crc("NET_SIS_get_role_init_state_att"), lyingState)}));
  ASSERT_TRUE(settle(servers.game()));
  EXPECT_EQ(servers.requests(), prefix(3)) << "nothing acted on";
  // A dropped answer neither ends the attempt nor moves it on: the replay still waits for a proper
  // one.
  EXPECT_EQ(pump->getReConnectState(), AutoReconnect::Connecting);
  EXPECT_EQ(log.count("NET_SIS_enum_role: count 2, room for 1; dropped"), 1u);
  EXPECT_EQ(log.count("NET_SIS_select_role: 12 bytes, below the 16 it needs; dropped"), 1u);
  EXPECT_EQ(log.count("NET_SIS_get_role_init_state_att: count 5, room for 0; dropped"), 1u);
}

// The steps of the replay, each met by a fault of the servers' script.
struct Fault {
  // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
  // or underscores.
  const char* label;
  // Picks the server that misbehaves and, as an index into kReplay, how many requests come before
  // the fault.
  Step step;
  Reply reply;
};

// Runs one scripted fault at one step of the replay. The kind of reply decides the outcome that is
// checked.
class ReplayFault : public Reconnect, public ::testing::WithParamInterface<Fault> {};

TEST_P(ReplayFault, EndsAsTheStepDecides) {
  const Fault& f = GetParam();
  // The number of requests sent once the faulty step has been asked. Join has the value 1, so at
  // is 2 and prefix(at) is proof and join.
  const size_t at = static_cast<size_t>(f.step) + 1;
  testserver::TestServer& server = f.step == Step::Proof ? servers.login() : servers.game();
  servers.script(f.step, {f.reply});
  dropInTheWorld();
  ASSERT_TRUE(requestsReach(at));
  switch (f.reply.kind) {
    case Reply::Refuse:
      // The server has answered with a refusal but keeps the connection, so no drop occurs and
      // nothing starts a new attempt. The state stays at Connecting.
      ASSERT_TRUE(settle(server));
      EXPECT_EQ(servers.requests(), prefix(at)) << "the replay ends silently";
      EXPECT_EQ(pump->getReConnectState(), AutoReconnect::Connecting);
      break;
    case Reply::Silent:
      ASSERT_TRUE(settle(server));
      EXPECT_EQ(servers.requests(), prefix(at));
      EXPECT_EQ(pump->getReConnectState(), AutoReconnect::Connecting);
      break;
    case Reply::Late:
      ASSERT_TRUE(settle(server));
      EXPECT_EQ(servers.requests(), prefix(at)) << "nothing goes on before the answer";
      // The withheld answer is sent now, and the replay goes on from that step without repeating
      // an earlier request.
      servers.releaseLate();
      ASSERT_TRUE(replayDone());
      EXPECT_EQ(servers.requests(), kReplay);
      break;
    default:
      // Both ways of losing the connection, closed or reset, come here. The first drop was the one
      // in the world and the second is the scripted one.
      ASSERT_TRUE(frameUntil([&] { return drops == 2; })) << "the drop counts";
      waitSeconds(3);
      EXPECT_EQ(pump->getReConnectNum(), 2);
      ASSERT_TRUE(replayDone());
      // The second attempt starts again from the proof instead of resuming. A drop at the join
      // gives proof, join and then all five requests.
      EXPECT_EQ(servers.requests(), twice(prefix(at)));
      // A finished replay sets the count back to zero, so a later drop has its full six attempts
      // again.
      EXPECT_EQ(pump->getReConnectNum(), 0);
      break;
  }
}

// Silent, late and dropped answers are tried at all five steps. A refused proof is left out
// because it opens a box instead of ending silently, and the tests below cover it.
INSTANTIATE_TEST_SUITE_P(
    Steps, ReplayFault,
    ::testing::Values(Fault{"ProofSilent", Step::Proof, {Reply::Silent}},
                      Fault{"ProofLate", Step::Proof, {Reply::Late}},
                      Fault{"ProofDrop", Step::Proof, {Reply::CloseBefore}},
                      Fault{"JoinRefused", Step::Join, {Reply::Refuse, 10}},
                      Fault{"JoinSilent", Step::Join, {Reply::Silent}},
                      Fault{"JoinLate", Step::Join, {Reply::Late}},
                      Fault{"JoinDrop", Step::Join, {Reply::ResetBefore}},
                      Fault{"ListRefused", Step::RoleList, {Reply::Refuse, 1}},
                      Fault{"ListSilent", Step::RoleList, {Reply::Silent}},
                      Fault{"ListLate", Step::RoleList, {Reply::Late}},
                      Fault{"ListDrop", Step::RoleList, {Reply::CloseBefore}},
                      Fault{"ChoiceRefused", Step::Choice, {Reply::Refuse, 1}},
                      Fault{"ChoiceSilent", Step::Choice, {Reply::Silent}},
                      Fault{"ChoiceLate", Step::Choice, {Reply::Late}},
                      Fault{"ChoiceDrop", Step::Choice, {Reply::CloseBefore}},
                      Fault{"StateSilent", Step::RoleState, {Reply::Silent}},
                      Fault{"StateLate", Step::RoleState, {Reply::Late}},
                      Fault{"StateDrop", Step::RoleState, {Reply::ResetBefore}}),
    [](const ::testing::TestParamInfo<Fault>& info) { return std::string(info.param.label); });

// Unlike a refusal at a later step, a refused proof is shown to the user in a box. OK sends the
// proof again at once, and the same attempt then runs through the remaining steps.
TEST_F(Reconnect, RefusedProofShowsItsLoginErrorTextAndOkRetries) {
  servers.script(Step::Proof, {{Reply::Refuse, 5}});
  dropInTheWorld();
  ASSERT_TRUE(frameUntil([&] { return !boxes().empty(); }));
  const auto shown = boxes();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->getTitle(), "错误");
  EXPECT_EQ(shown[0]->getText(), "server under maintenance");
  EXPECT_EQ(shown[0]->getOkText(), "确定");
  EXPECT_EQ(shown[0]->getCancelText(), "退出");
  // The attempt stays open behind the box, so the answer to the repeated proof still finds the
  // replay waiting.
  EXPECT_EQ(pump->getReConnectState(), AutoReconnect::Connecting);
  tapOk(shown[0]);
  ASSERT_TRUE(replayDone());
  EXPECT_EQ(servers.requests(),
            (std::vector<std::string>{"NET_C2L_proof", "NET_C2L_proof", "NET_SIC_join_game",
                                      "NET_SIC_enum_role", "NET_SIC_select_role",
                                      "NET_SIC_get_role_init_state"}));
}

TEST_F(Reconnect, CancelOfTheLoginErrorBoxClosesTheGame) {
  servers.script(Step::Proof, {{Reply::Refuse, 5}});
  dropInTheWorld();
  ASSERT_TRUE(frameUntil([&] { return !boxes().empty(); }));
  tapCancel(boxes()[0]);
  // Cancel ends the director itself, without a further frame having to run.
  EXPECT_TRUE(director()->isEnded());
}

// Each proof brings a new verify code. The first attempt is lost at its join, so the second must
// use the code from its own proof and not the one kept from the first.
TEST_F(Reconnect, EachAttemptJoinsWithTheNewestVerifyCode) {
  servers.script(Step::Join, {{Reply::CloseBefore}});
  dropInTheWorld();
  ASSERT_TRUE(frameUntil([&] { return drops == 2; }));
  waitSeconds(3);
  ASSERT_TRUE(replayDone());
  // Zero stands for no join found, which the first check below rules out before the codes are
  // compared.
  uint32_t lastJoinCode = 0;
  // Connections and their messages are read from oldest to newest, so the last join found is the
  // one that stands. Its code lies at byte 12 of the message, which is byte 4 of the body, and is
  // copied out because that address need not be aligned.
  for (size_t i = 0; i < servers.game().connection_count(); ++i)
    for (const auto& m : servers.game().wait_connection(i)->received())
      if (testserver::id_of(m) == message_id_crc("NET_SIC_join_game"))
        std::memcpy(&lastJoinCode, m.data() + 12, 4);
  EXPECT_NE(lastJoinCode, 0u);
  EXPECT_EQ(lastJoinCode, servers.newestVerifyCode(kAccount));
}

// A role's state asked for on the lost connection is asked for again on
// the new one, not held back as if its answer were still to come.
TEST_F(Reconnect, AStateAskedBeforeTheDropIsAskedAgainAfterTheRestore) {
  // Counts the state requests on a single connection, so one sent before the drop cannot pass for
  // one sent after the restore.
  const auto asked = [&](size_t connection) {
    auto conn = servers.game().wait_connection(connection);
    size_t n = 0;
    for (const auto& b : conn->received())
      n += testserver::id_of(b) == message_id_crc("NET_SIC_get_remote_role_state");
    return n;
  };
  enterWorld();
  RoleManager* roles = RoleManager::getInstance();
  roles->findRole(9001, true, true);
  roles->sendRoleRequest();
  ASSERT_TRUE(settle(servers.game()));
  // Connection 0 is the one that enterWorld opened and that is about to be lost.
  EXPECT_EQ(asked(0), 1u);
  dropGame();
  waitSeconds(3);
  ASSERT_TRUE(replayDone());
  // The same two calls as before the drop. If the role were still marked as asked for, they would
  // send nothing and the count below would be 0.
  roles->findRole(9001, true, true);
  roles->sendRoleRequest();
  const size_t last = servers.game().connection_count() - 1;
  ASSERT_TRUE(settle(servers.game()));
  EXPECT_EQ(asked(last), 1u);
}

TEST_F(Reconnect, APickUpAskedBeforeTheDropIsAskedAgainAfterTheRestore) {
  enterWorld();
  GroundItemManager* ground = GroundItemManager::getInstance();
  testground::place(91, 900, {100, 100});
  ground->sndPickItem(91, 900);
  // Makes sure that the pick is really pending. Without it, the empty list after the restore would
  // prove nothing.
  ASSERT_TRUE(ground->pendingPicks().contains(91));
  dropGame();
  waitSeconds(3);
  ASSERT_TRUE(replayDone());
  EXPECT_TRUE(ground->pendingPicks().empty()) << "its answer went with the connection";
  // The restore releases the items on the ground, so item 91 has to be placed again before it can
  // be picked up.
  testground::place(91, 900, {100, 100});
  ground->sndPickItem(91, 900);
  const size_t last = servers.game().connection_count() - 1;
  ASSERT_TRUE(settle(servers.game()));
  size_t asked = 0;
  for (const auto& b : servers.game().wait_connection(last)->received())
    asked += testserver::id_of(b) == message_id_crc("NET_SIC_role_pickup_item");
  EXPECT_EQ(asked, 1u) << "asked again on the new connection";
  // The second pick is still unanswered, and the manager is a singleton, so the entry is cleared
  // here instead of being left for a later test.
  ground->clearPickPickItemList();
}

TEST_F(Reconnect, ADropInTheWorldStopsThePlayersRun) {
  enterWorld();
  LocalPlayer* player = RoleManager::getInstance()->getLocalPlayer();
  // The target lies far enough away for the run to be still under way when the connection drops.
  player->runToPoint(player->getPosition() + engine::Vec2(480, 0), "");
  ASSERT_TRUE(player->_bAutoRun);
  dropGame();
  EXPECT_FALSE(player->_bAutoRun) << "its steps would reach no server until the restore";
}

// The parameter chooses how the server sends the role state: true for the layout with 64-bit
// attributes, false for the plain one.
class RestoreLayout : public Reconnect, public ::testing::WithParamInterface<bool> {};

// Gives the role recognisable values, marks the managers with leftovers, drops the connection and
// replays the login. Then it checks that the role's values arrived, that the leftovers went in the
// right order and that the replay's handlers were taken down.
TEST_P(RestoreLayout, WorldDropRestoresTheRoleInPlace) {
  const bool layout64 = GetParam();
  testserver::Account a = account();
  a.user = "cora";
  a.id = 1003;
  testserver::Role& r = a.roles[0];
  // Each slot holds 1000 plus its own index, so a value read from the wrong slot gives itself
  // away: slot 149 must read 1149.
  for (size_t i = 0; i < r.attributes.size(); ++i) r.attributes[i] = 1000 + static_cast<int>(i);
  r.attributes[ERA_Speed_Mount] = 150;
  // This value does not fit in 32 bits. Its low half is 7, which is what the player must show
  // afterwards; the plain layout keeps 1005.
  if (layout64) r.attributes[5] = (int64_t{1} << 32) + 7;
  r.roleState = (int64_t{1} << 34) | 2;
  r.state = 3;
  r.pkState = 2;
  r.pkValue = 44;
  r.guildId = 77;
  r.level = 31;
  r.curLevelExp = -1;
  r.totalRecharge = 600;
  r.exploits = 8;
  r.equipRating = 9;
  r.charm = 10;
  r.hair = 11;
  r.sex = 0;
  r.classType = 3;
  r.vipLevel = 4;
  r.vipDeadline = 123456;
  r.signLevel = 6;
  r.instanceData = 13;
  // The parameter also serves to try two flag values: 1 must set the player's mark, while 2 is not
  // zero and still must not.
  r.redLipFlag = layout64 ? 1 : 2;
  r.displaySet = 0x21;
  r.equipIds = {1, 2, 3, 4, 5, 6, 7, 8};
  r.buffs = {{900, 5, 10, 0}, {901, 6, 12, 1}};
  servers.addAccount(a);
  servers.setLayout64(layout64);
  ASSERT_TRUE(pump->setLoginData("cora", digest(), 7, 9));
  Role::gRoleBaseSpeed = 200;
  lua("Heard = 0 function OnReconnect() Heard = Heard + 1 end");
  // Registered before the drop, so the script's counter shows that the restore raises the event
  // exactly once.
  LuaEventManage::getInstance()->Register("MainUI", "RECONNECT_GAME", "OnReconnect");

  // The leftovers are set only after entering the world, so it is the restore that has to clear
  // them and not the entry.
  enterWorld();
  clearNeighbourCalls();
  PackageManager::getInstance()->_conSize[EICT_EquipEx] = 0;
  SkillManager::getInstance()->m_setForbiddenSkill.clear();
  AutoGameSetMgr::getInstance()->m_iPlayerMode = 0;
  ConsignManager::getInstance()->SetNextUpdateTime(1);
  testground::place(91, 900, {100, 100});
  TeamMgr::getInstance()->RemoveRoleBuff(kRole);
  TeamMgr::getInstance()->m_TeamID = 7;
  // The world's reset changes no binding: the resets are looked for in the
  // order the world makes them, the team's before the inventory's. The
  // team's reset takes the buffs handed over just before it, so the
  // hand-over is not looked for here (that the buffs went is).
  SocialMgr::getInstance()->m_friend_vector.emplace_back();
  GuildMgr::getInstance()->_localGuildDesc.cur_level = 5;
  // Each effect watches for one reset by the mark it leaves, and their order in this vector is the
  // order in which they are looked for. Adding a manager means placing it where the world resets
  // it.
  std::vector<testeffects::Effect> resets = {
      testeffects::groundItemsReleased(), testeffects::skillBookReset()[0],
      testeffects::guildReset(), testeffects::socialReset(), testeffects::teamReset()};
  for (testeffects::Effect& e : testeffects::inventoryReset()) resets.push_back(std::move(e));
  SecretMgr::getInstance()->m_mapSecretTalkData[9001].iTalkRoleID = 9001;
  // Held back in a list of their own because the trade, the stalls and the mail are reset before
  // them. They are appended once those three are in place.
  std::vector<testeffects::Effect> later = {testeffects::secretForgotten("SecretMgr::Reset"),
                                            testeffects::consignReset(),
                                            testeffects::settingsReset("AutoGameSetMgr::Reset")};
  ExternMgr::getInstance()->SetLearnHeartMethod(5);
  later.push_back(testeffects::growthReset());
  ExchangeBusinessMgr::getInstance()->m_ExchangeRoleID = 9001;
  resets.push_back(testeffects::tradeReset());
  StallMgr::getInstance()->SetPlayerStallTitle("before the drop");
  resets.push_back(testeffects::stallsReset());
  EmailMgr::getInstance()->m_MyEmailData.emplace_back();
  resets.push_back(testeffects::mailReset());
  for (testeffects::Effect& e : later) resets.push_back(std::move(e));
  // The watching begins when the marks are set and before the drop, so the first release is caught
  // too.
  testeffects::ManagerEffects effects(resets);
  dropGame();
  waitSeconds(3);
  ASSERT_TRUE(replayDone());
  EXPECT_EQ(servers.requests(), kReplay);
  EXPECT_EQ(luaInt("Heard"), 1);
  EXPECT_EQ(pump->getReConnectNum(), 0);
  EXPECT_TRUE(pump->isReConnecting()) << "until the next frame";

  LocalPlayer* player = RoleManager::getInstance()->getLocalPlayer();
  EXPECT_EQ(player->getAttribute(0), 1000);
  EXPECT_EQ(player->getAttribute(5), layout64 ? 7 : 1005) << "an _ex value keeps its low bits";
  EXPECT_EQ(player->getAttribute(149), 1149);
  EXPECT_EQ(player->getRoleAttSpeed(), 1029);
  // These slots are filled from the role's own fields and not from the attribute array: hair 11,
  // charm 10 and exploits 8, for example. A slot that was missed would still read 1000 or more.
  const std::pair<int, int64_t> own[] = {
      {ERA_RideState, 1},    {ERA_ROLETYPE, 3},     {ERA_SEX, 0},       {ERA_DEAD, 1},
      {ERA_BattleMode, 2},   {ERA_PK_MODE, 2},      {ERA_RideSpeed, 3}, {ERA_BATTLE_POINT, 9},
      {ERA_MEILI_POINT, 10}, {ERA_RONGYU_POINT, 8}, {ERA_Hair, 11},     {ERA_Stall, 0},
      {ERA_PKVALUE, 44},
  };
  for (const auto& [index, value] : own) EXPECT_EQ(player->getAttribute(index), value) << index;
  EXPECT_EQ(player->_guildID, 77u);
  EXPECT_EQ(player->_level, 31);
  // A negative value must come through with its sign.
  EXPECT_EQ(player->_curLevelExp, -1);
  EXPECT_EQ(PackageManager::getInstance()->_totalChargeYuanBao, 600);
  EXPECT_EQ(player->_vip_level, 4);
  EXPECT_EQ(player->m_VIPDeadLine, 123456u);
  EXPECT_EQ(player->m_InstanceData, 13);
  EXPECT_EQ(player->_bRedZui, layout64) << "only the flag 1 sets it";
  EXPECT_EQ(player->m_nSignLevel, 6);
  EXPECT_TRUE(player->_isFashion);
  EXPECT_TRUE(player->_isFashionWeapon);
  EXPECT_EQ(player->_displayAttrId[PDA_Body], 8u) << "all eight name slot 0: the last stands";
  EXPECT_EQ(player->getHeadBloodUi()->getKind(), 1) << "the local player's head bar";
  EXPECT_EQ(player->_pMagicItem, nullptr) << "item 0 makes none";
  EXPECT_EQ(TeamMgr::getInstance()->GetBuffData(kRole), nullptr)
      << "the buffs handed over before the world's reset went with it";
  EXPECT_EQ(effects.sequence(),
            (std::vector<std::string>{
                "GroundItemManager::releaseAllItem",
                // the world's reset
                "SkillManager::initData", "GuildMgr::initData", "SocialMgr::InitData",
                "TeamMgr::InitData", "PackageManager::initData", "ExchangeBusinessMgr::Reset",
                "StallMgr::Reset", "EmailMgr::Reset", "SecretMgr::Reset", "ConsignManager::Reset",
                // (the goods names' Reset does nothing)
                "AutoGameSetMgr::Reset", "ExternMgr::initData",
                // (the mall's second Init binds nothing more; the rest of
                // the role state and the castle data are asked again on
                // the wire; the rewards' server-activity notice does nothing)
            }))
      << "the map, the scene and the windows stay";
  EXPECT_EQ(c_tcp_client::getSingleton().handler_count("NET_SIS_mall_item"), 1u)
      << "the mall's messages stay bound once";

  // Success and reconnecting hold together until this frame, which closes the reconnect.
  director()->tick(0);
  EXPECT_FALSE(pump->isReConnecting());
  ASSERT_TRUE(settle(servers.game())) << "the world's own requests are in";
  // Counted only after the server has settled, since a request of the world still on its way would
  // otherwise look like an answer to the message below.
  const size_t before = servers.requests().size();
  auto game = servers.game().wait_connection(servers.game().connection_count() - 1);
  // An 8-byte body makes the 16 bytes that this message needs, so it is not dropped for being
  // short. If a handler of the replay were left, it would answer with a request.
  testserver::Bytes choice = testserver::message(message_id_crc("NET_SIS_select_role"),
                                                 testserver::Bytes{0, 0, 0, 0, 0x89, 0x13, 0, 0});
  ASSERT_TRUE(game->send_messages({choice}));
  ASSERT_TRUE(settle(servers.game()));
  EXPECT_EQ(servers.requests().size(), before) << "the replay's handlers are gone";
}

INSTANTIATE_TEST_SUITE_P(Layouts, RestoreLayout, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           // The names must differ, as they tell the two runs apart in the test
                           // list.
                           return std::string(info.param ? "Ex" : "Plain");
                         });

}  // namespace
