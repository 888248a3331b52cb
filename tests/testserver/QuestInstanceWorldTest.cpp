// The world's quests and instances over real sockets, in both layouts:
// quests offered, accepted, counted by the role's kills, completed and
// given up (quest 40000 among them), the scenario's collect counts, map
// limits and interrupts; the posthouse's entry answer, the sweep, the
// instance data and the leave, each at its offsets.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "support/ExpectedBytes.h"
#include "support/ServerLink.h"
#include "support/WorldEntry.h"
#include "testserver/Fields.h"
#include "testserver/GameServers.h"
#include "testserver/WorldServer.h"

namespace {

using testserver::Bytes;
using testserver::Fields;

// Drives a world server through a real client connection and compares its answers byte for byte.
// The fixture starts the servers in the layout given by the test parameter, registers a log for
// the answers of interest, and enter() loads a scenario, brings the role into the world and
// reports its map as loaded. From then on next() sends a request and returns what the log gained.
// The world's trace lines and its kept role data confirm what the answers alone do not show. The
// requests build on each other, so their order within a test matters.
constexpr uint32_t kMe = 7;
constexpr uint32_t kAccount = 70;
constexpr uint32_t kWolf = 8002;
constexpr uint32_t kWolfType = 1003;

// These are the messages the log is registered for, and next() counts nothing else. An answer
// missing from this list would go unnoticed, and adding one changes the counts the tests wait for.
const char* const kAnswers[] = {
    "NET_SIS_accept_quest",         "NET_SIS_complete_quest",
    "NET_SIS_delete_quest",         "NET_SIC_Add_Can_Accept_Quest",
    "NET_SIS_Del_Can_Accept_Quest", "NET_SIS_quest_update_kill_creature",
    "NET_SIS_quest_update_item",    "NET_SIS_map_limit",
    "NET_SIS_skill_interrupt",      "NET_SIS_interrupt_begin_ride",
    "NET_SIS_use_item_interrupt",   "NET_SIS_enter_instance",
    "NET_SIS_instance_saodang",     "NET_SIS_get_saodang_data",
    "NET_SIS_saodang_over",         "NET_SIS_set_instance_data",
    "NET_SIS_goto_new_map",
};

// Writes three 32-bit words: x, a zero and z, the floats as their raw bit patterns. It returns the
// builder so that further fields can follow in the same chain.
Expected& position(Expected& e, float x, float z) {
  return e.u32(std::bit_cast<uint32_t>(x)).u32(0).u32(std::bit_cast<uint32_t>(z));
}

// A skill at the monster from tile (5, 5), the role's.
Bytes skillAt(float x, float z, uint32_t target) {
  Expected e("NET_SIC_skill");
  e.u32(10);
  position(e, x, z).u32(target).u32(101).u32(0);
  return position(e, 0, 0).u16(0).done();
}

// The id takes two bytes at offset 8 and the code four bytes directly after it, at 10 to 13, which
// gives the length of 14. No padding aligns the code.
Bytes questCode(const char* name, uint16_t id, uint32_t code) {
  return Fields(14).put(8, id).put(10, code).message(name);
}

class QuestInstanceWorldTest : public ::testing::TestWithParam<bool> {
 protected:
  struct Log {
    std::vector<Bytes> got;
    // Keeps the bytes of the message instead of the pointer, in order of arrival, so tests can
    // compare them later.
    unsigned on(s_net_cmd* cmd) {
      got.push_back(testnet::bytesOf(cmd));
      return 0;
    }
  };

  // The account and the layout are set before the servers start, and the handlers are registered
  // before enter() logs in, so the first answers are already logged.
  void SetUp() override {
    testserver::Account account;
    account.user = "host";
    account.password = "host's password";
    account.id = kAccount;
    testserver::Role role;
    role.id = kMe;
    role.name = u"Host";
    role.mapId = 10;
    account.roles.push_back(role);
    servers.addAccount(account);
    servers.setLayout64(GetParam());
    ASSERT_TRUE(servers.start());
    ASSERT_TRUE(link.start());
    for (const char* name : kAnswers) link.client().register_net_cmd(name, &log, &Log::on);
  }
  // The handlers point at the log member, so they are taken off first. The servers are stopped
  // here while the fixture's members still exist; the trace callback uses traces and traceMutex,
  // which are declared after world and therefore destroyed before it.
  void TearDown() override {
    for (const char* name : kAnswers) link.client().unregister_net_cmd(name, &log, &Log::on);
    link.client().close();
    servers.login().stop();
    servers.game().stop();
  }
  void send(const Bytes& msg) {
    link.client().send_net_cmd(reinterpret_cast<const s_net_cmd*>(msg.data()), NP_NORMAL, false);
  }
  // Its assertions end only this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop
  // the test as well. The steps are appended to a fixed role and four monsters: three of type 1003
  // for the kill quest and one of type 1004. The role's damage of 100 equals the monsters' health,
  // so one hit is enough for a kill.
  void enter(const std::string& steps) {
    testserver::ScenarioError error;
    auto parsed = testserver::parseScenario(
        "role\n  map 10 at 5 5\n  hp 1000 1000\n  damage 100\n"
        "monster 8002\n  type 1003\n  at 6 5\n  hp 100 100\n"
        "monster 8003\n  type 1003\n  at 6 6\n  hp 100 100\n"
        "monster 8004\n  type 1003\n  at 6 7\n  hp 100 100\n"
        "monster 8005\n  type 1004\n  at 7 7\n  hp 100 100\n" +
            steps,
        error);
    ASSERT_TRUE(parsed) << error.line << ": " << error.message;
    world = std::make_unique<testserver::WorldServer>(servers, std::move(*parsed));
    // The callback and traced() take the same mutex, since the lines may be added while the test
    // reads them.
    world->setTrace([this](const std::string& line) {
      std::lock_guard<std::mutex> lock(traceMutex);
      traces.push_back(line);
    });
    ASSERT_NE(testnet::enterRole(link, servers, {"host", "host's password", kAccount, kMe}),
              nullptr);
    // The choice's map entry comes before what the steps send.
    const auto entry = [this] {
      return std::find_if(log.got.begin(), log.got.end(), [](const Bytes& b) {
        return testserver::id_of(b) == message_id_crc("NET_SIS_goto_new_map");
      });
    };
    ASSERT_TRUE(link.pumpUntil([&] { return entry() != log.got.end(); }));
    // The map entry is removed so that the log starts with what the steps send. Only then is the
    // map reported as loaded, which is the message the "arrive" steps wait for.
    log.got.erase(entry());
    send(Expected("NET_SIC_load_complete").done());
  }
  // What came once `count` more answers did.
  std::vector<Bytes> next(size_t count, const Bytes& request = {}) {
    // The position is taken before sending, so no answer to this request can slip in front of it.
    // The result runs to the end of the log, not just to count, so a surplus answer shows up in
    // the comparison. With a count of 0 the wait is met at once, and anything logged by the end of
    // sync() is still returned.
    const size_t before = log.got.size();
    if (!request.empty()) send(request);
    EXPECT_TRUE(link.pumpUntil([&] { return log.got.size() >= before + count; }));
    EXPECT_TRUE(link.sync());
    return {log.got.begin() + static_cast<std::ptrdiff_t>(before), log.got.end()};
  }
  bool traced(const std::string& line) {
    std::lock_guard<std::mutex> lock(traceMutex);
    return std::find(traces.begin(), traces.end(), line) != traces.end();
  }
  static Bytes accept(uint16_t id) {
    return Expected("NET_SIC_npc_accept_quest").u32(7101).u16(id).done();
  }
  // The fields after the quest id are left at zero.
  static Bytes complete(uint16_t id) {
    return Expected("NET_SIC_complete_quest").u32(7101).u16(id).u32(0).u16(0).u16(0).u32(0).done();
  }
  static Bytes giveUp(uint16_t id) { return Expected("NET_SIC_delete_quest").u16(id).done(); }

  // The world is built on servers and declared after it, so it is destroyed first.
  testserver::GameServers servers;
  testnet::ServerLink link;
  std::unique_ptr<testserver::WorldServer> world;
  Log log;
  std::mutex traceMutex;
  std::vector<std::string> traces;
};

// Both layouts run every test of the fixture; the names end in "base" for false and "ex" for true.
INSTANTIATE_TEST_SUITE_P(Layouts, QuestInstanceWorldTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "ex" : "base"; });

TEST_P(QuestInstanceWorldTest, QuestsAreAcceptedCountedByKillsCompletedAndGivenUp) {
  ASSERT_NO_FATAL_FAILURE(
      enter("step arrive\n  on NET_SIC_load_complete\n  appear 8002 8003 8004 8005\n"
            "  quest offer 40000 kill 1003 2\n  quest offer 40001 item 3001 2\n"
            "  quest offer 12 kill 1004 1\n"
            "  quest limit 12 1 3\n  quest interrupt skill 10001\n  quest interrupt ride\n"
            "  quest interrupt item 5001 1001\n  quest code NET_SIC_complete_quest 5\n"));
  // Seven messages are due: three offers, the map limit and three interrupts. The "quest code"
  // line adds none; it shows later, in the answer to a completion.
  const auto news = next(7);
  ASSERT_EQ(news.size(), 7u);
  EXPECT_EQ(news[0], Fields(12).put<uint32_t>(8, 40000).message("NET_SIC_Add_Can_Accept_Quest"));
  EXPECT_EQ(news[3],
            Fields(20).put<uint32_t>(8, 12).put<uint32_t>(12, 1).put<int32_t>(16, 3).message(
                "NET_SIS_map_limit"));
  EXPECT_EQ(news[4],
            Fields(16).put(8, kMe).put<uint32_t>(12, 10001).message("NET_SIS_skill_interrupt"));
  EXPECT_EQ(news[5], Fields(12).put(8, kMe).message("NET_SIS_interrupt_begin_ride"));
  // The item's serial is a 64-bit value at offset 12, directly after the four-byte role id, so the
  // type follows at 20.
  EXPECT_EQ(news[6], Fields(24).put(8, kMe).put<int64_t>(12, 5001).put<uint32_t>(20, 1001).message(
                         "NET_SIS_use_item_interrupt"));

  struct Case {
    const char* what;
    Bytes request;
    std::vector<Bytes> answers;
  };
  // The quest id is at 8, a zero word at 10 and the kill count at 14, unaligned, which fills the
  // 16 bytes.
  const auto kill = [](uint16_t quest, uint16_t n) {
    return Fields(16).put(8, quest).put<int32_t>(10, 0).put(14, n).message(
        "NET_SIS_quest_update_kill_creature");
  };
  // The rows are one story and cannot be reordered. The scripted code 5 is used up by the first
  // completion, so the second early attempt gets the ordinary refusal 1. The hits start from (264,
  // 176), the centre of the role's tile (5, 5). Two kills fill the quest, so the third wolf must
  // bring no answer. Giving up a completed quest answers with 1 at offset 10, an uncompleted one
  // with 0.
  const Case cases[] = {
      {"a quest not offered", accept(41), {questCode("NET_SIS_accept_quest", 41, 1)}},
      {"the kill quest, above 32,767",
       accept(40000),
       {questCode("NET_SIS_accept_quest", 40000, 0),
        Fields(12).put<uint32_t>(8, 40000).message("NET_SIS_Del_Can_Accept_Quest")}},
      {"accepted twice", accept(40000), {questCode("NET_SIS_accept_quest", 40000, 1)}},
      {"not yet done", complete(40000), {questCode("NET_SIS_complete_quest", 40000, 5)}},
      {"a first wolf", skillAt(264, 176, kWolf), {kill(40000, 1)}},
      {"early still", complete(40000), {questCode("NET_SIS_complete_quest", 40000, 1)}},
      {"the second", skillAt(264, 176, 8003), {kill(40000, 2)}},
      {"the third counts no more", skillAt(264, 176, 8004), {}},
      {"done", complete(40000), {questCode("NET_SIS_complete_quest", 40000, 0)}},
      {"and gone",
       giveUp(40000),
       {Fields(18).put<uint16_t>(8, 40000).put<uint64_t>(10, 1).message("NET_SIS_delete_quest")}},
      {"the collect quest",
       accept(40001),
       {questCode("NET_SIS_accept_quest", 40001, 0),
        Fields(12).put<uint32_t>(8, 40001).message("NET_SIS_Del_Can_Accept_Quest")}},
      {"given up",
       giveUp(40001),
       {Fields(18).put<uint16_t>(8, 40001).put<uint64_t>(10, 0).message("NET_SIS_delete_quest")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The whole list is compared, so an additional answer fails the row just as a missing one
    // does.
    EXPECT_EQ(next(c.answers.size(), c.request), c.answers);
  }
  EXPECT_TRUE(traced("quest 40000: 2/2"));
  EXPECT_TRUE(traced("quest 40000 completed"));
  const auto kept = world->kept(kMe);
  ASSERT_TRUE(kept);
  // One quest was completed and the other given up, so none is still in progress.
  EXPECT_TRUE(kept->quests.doing.empty());
  EXPECT_EQ(kept->quests.offered.size(), 1u) << "quest 12 still on offer";
}

TEST_P(QuestInstanceWorldTest, ThePosthouseTheSweepTheDataAndTheLeave) {
  // The "enter" step is set off by the posthouse request itself. The first request is therefore
  // answered before the step has scripted code 16, and the second one meets it.
  ASSERT_NO_FATAL_FAILURE(
      enter("step arrive\n  on NET_SIC_load_complete\n"
            "  instance limit 1800\n  instance cross 1 0\n  instance begin 123456\n"
            "  instance data 3\n"
            "step enter\n  on NET_SIC_posthouse\n  map 12 at 4 4\n"
            "  instance code NET_SIC_posthouse 16\n"
            "step leave\n  on NET_SIS_initiative_leave_map\n  map 10 at 5 5\n"));
  EXPECT_EQ(next(1)[0],
            Fields(16).put(8, kMe).put<int32_t>(12, 3).message("NET_SIS_set_instance_data"));
  const Bytes posthouse =
      Expected("NET_SIC_posthouse").u32(7101).u32(0).u32(0).u8(1).u32(12).done();
  // The 1 and the 0 at offsets 16 and 20 are the two numbers of "instance cross 1 0". They stay
  // the same in the refusal, where the limit drops to 0.
  const auto enter = [](uint32_t limit, uint32_t code) {
    return Fields(24).put(8, limit).put(12, code).put<int32_t>(16, 1).put<int32_t>(20, 0).message(
        "NET_SIS_enter_instance");
  };
  // The answer, then the scenario's map change into the instance map.
  const auto entered = next(2, posthouse);
  ASSERT_EQ(entered.size(), 2u);
  EXPECT_EQ(entered[0], enter(1800, 0));
  EXPECT_EQ(testserver::id_of(entered[1]), message_id_crc("NET_SIS_goto_new_map"));
  EXPECT_EQ(testnet::u32At(entered[1], 8), 12u);
  // Reports the new map as loaded, as a client does after a map change, before the next request
  // goes out.
  send(Expected("NET_SIC_load_complete").done());
  EXPECT_EQ(next(1, posthouse)[0], enter(0, 16)) << "the scripted refusal, no time limit";
  EXPECT_TRUE(traced("posthouse of NPC 7101 to map 12, index 0"));
  EXPECT_TRUE(traced("posthouse of NPC 7101 to map 12, index 0, code 16"));

  const Bytes sweep = Expected("NET_SIC_instance_saodang").u32(11).done();
  // A sweep that begins brings two messages, the result and then the data with the scripted
  // 123456. The repeated request below brings the result 1.
  const auto begun = next(2, sweep);
  ASSERT_EQ(begun.size(), 2u);
  EXPECT_EQ(begun[0], Fields(16).put<int32_t>(8, 11).put<uint32_t>(12, 0).message(
                          "NET_SIS_instance_saodang"));
  EXPECT_EQ(
      begun[1],
      Fields(16).put<int32_t>(8, 11).put<uint32_t>(12, 123456).message("NET_SIS_get_saodang_data"));
  EXPECT_EQ(next(1, sweep)[0],
            Fields(16).put<int32_t>(8, 11).put<uint32_t>(12, 1).message("NET_SIS_instance_saodang"))
      << "one sweep at a time";
  const Bytes over = Expected("NET_SIC_saodang_over").done();
  // Ending the sweep answers 0 while one is running and 1 when the request comes again with none
  // left.
  EXPECT_EQ(next(1, over)[0], Fields(12).put<uint32_t>(8, 0).message("NET_SIS_saodang_over"));
  EXPECT_EQ(next(1, over)[0], Fields(12).put<uint32_t>(8, 1).message("NET_SIS_saodang_over"));

  // Despite its name this message goes from the client to the server here; it is what the "leave"
  // step waits for, and that step moves the role back to map 10.
  const auto back = next(1, Expected("NET_SIS_initiative_leave_map").u32(kMe).done());
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(testserver::id_of(back[0]), message_id_crc("NET_SIS_goto_new_map"));
  EXPECT_TRUE(traced("role 7 leaves the instance"));
  const auto kept = world->kept(kMe);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->mapId, 10u);
}

}  // namespace
