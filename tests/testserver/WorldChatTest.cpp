// The world's chat over real connections: two clients, each with a role of
// its own account, say lines, private lines and orders as bytes, and read
// what the world sends each of them; the scenario's players speak,
// whisper, answer automatically and broadcast.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "support/ExpectedBytes.h"
#include "support/SaltedDigest.h"
#include "support/ServerLink.h"
#include "testserver/GameServers.h"
#include "testserver/WorldServer.h"

namespace {

using testnet::u32At;
using testserver::Bytes;

// Fills a line's from or to field where no role stands in it: channel lines carry it as their
// addressee, and the scenario's announcement carries it as sender too.
constexpr uint32_t kNone = 0xFFFFFFFF;

// The messages a Side records. SetUp registers each of them for both clients and TearDown
// unregisters the same list, so a test that waits for another message has to add its name here, or
// the wait runs out with nothing recorded.
const char* const kAnswers[] = {
    "NET_L2C_proof_result",   "NET_SIS_join_game",          "NET_SIS_create_role",
    "NET_SIS_enum_role",      "NET_SIS_select_role",        "NET_SIS_get_role_init_state_att",
    "NET_SIS_role_char",      "NET_SIS_return_role_select", "NET_SIS_role_get_some_name",
    "NET_SIS_HearSayChannel", "NET_SIS_paomadeng_string",   "NET_SIS_ShutDown_Time",
};

// A client with its own account and role.
struct Side {
  std::string user;
  uint32_t account = 0;
  std::u16string roleName;
  c_tcp_client client;
  // Built on client and declared after it, so it is destroyed before the client it works with.
  std::unique_ptr<testnet::ServerLink> link;
  // Grows through the whole test in arrival order and is never cleared. Tests therefore note a
  // count first and look past it.
  std::vector<Bytes> got;
  // Comes from the login server's answer and goes back to the game server in the join request.
  uint32_t code = 0;
  uint32_t role = 0;

  unsigned int on(s_net_cmd* cmd) {
    got.push_back(testnet::bytesOf(cmd));
    return 0;
  }
  // Picks messages by the id computed from the name and keeps their arrival order, so back() is
  // the latest one. The result is a copy, which later arrivals leave as it is.
  std::vector<Bytes> named(const char* name) const {
    std::vector<Bytes> found;
    for (const Bytes& b : got)
      if (testserver::id_of(b) == message_id_crc(name)) found.push_back(b);
    return found;
  }
  void send(const Bytes& msg) {
    client.send_net_cmd(reinterpret_cast<const s_net_cmd*>(msg.data()), NP_NORMAL, false);
  }
  // The count is the total since the start of the test, not the number of new ones. To wait for
  // one more, pass the earlier count plus one.
  bool waitFor(const char* name, size_t count = 1) {
    return link->pumpUntil([&] { return named(name).size() >= count; });
  }
};

// A line as the world sends it.
Bytes line(uint32_t code, uint32_t from, uint32_t to, uint8_t channel, uint8_t autoReply,
           int32_t tag, const std::u16string& text) {
  // The text takes one unit more than its length, for the closing zero, so a refusal's empty text
  // still takes one unit. The code is 0 for a line that went through.
  return Expected("NET_SIS_role_char")
      .u32(code)
      .u32(from)
      .u32(to)
      .u8(channel)
      .u8(autoReply)
      .u32(static_cast<uint32_t>(tag))
      .u8(0)
      .utf16(text, text.size() + 1)
      .done();
}

// A line as the client sends it.
Bytes said(uint8_t channel, const std::u16string& text, uint32_t to = kNone,
           uint8_t autoReply = 0) {
  // The 3 before the text is the tag the tests expect back in the world's line. The text has no
  // closing zero here, unlike in line().
  return Expected("NET_SIC_role_char")
      .u32(to)
      .u8(channel)
      .u8(autoReply)
      .u32(0)
      .u32(3)
      .utf16(text, text.size())
      .done();
}

// A whole said() message, its own header included, follows the 32-unit name. The size at byte 4
// was written for the name alone and is rewritten, lowest byte first: for u"by name" it becomes 8
// + 64 + 36 = 108.
Bytes secret(const std::u16string& name, const std::u16string& text) {
  const Bytes inner = said(13, text);
  Bytes msg = Expected("NET_SIC_role_char_secret").utf16(name, 32).done();
  msg.insert(msg.end(), inner.begin(), inner.end());
  const auto size = static_cast<uint32_t>(msg.size());
  for (int i = 0; i < 4; ++i) msg[4 + i] = static_cast<uint8_t>(size >> (8 * i));
  return msg;
}

// Tests append their steps to this text. The name of 9001 has to stay, because syncBob() asks for
// it.
const char* const kScenario =
    "role\n"
    "  map 10 at 5 5\n"
    "  hp 1000 1000\n"
    "player 9001\n"
    "  name Lin\n";

class WorldChat : public ::testing::Test {
 protected:
  // No world exists yet after this: a test calls play() first and enters its sides afterwards, so
  // that the scenario is in place when the roles are made.
  void SetUp() override {
    ann.user = "ann";
    ann.account = 1001;
    ann.roleName = u"Ann";
    bob.user = "bob";
    bob.account = 1002;
    bob.roleName = u"Bob";
    for (Side* side : {&ann, &bob}) {
      testserver::Account account;
      account.user = side->user;
      account.password = side->user + "'s password";
      account.id = side->account;
      servers.addAccount(account);
      side->link = std::make_unique<testnet::ServerLink>(side->client);
      ASSERT_TRUE(side->link->start());
      for (const char* name : kAnswers) side->client.register_net_cmd(name, side, &Side::on);
    }
    ASSERT_TRUE(servers.start());
  }
  // The servers stop while the fixture's members still exist, among them the mutex and the list
  // that the world's trace callback writes to.
  void TearDown() override {
    for (Side* side : {&ann, &bob}) {
      for (const char* name : kAnswers) side->client.unregister_net_cmd(name, side, &Side::on);
      side->client.close();
    }
    servers.login().stop();
    servers.game().stop();
  }

  // A scenario that does not parse ends this method only, leaving world empty, so callers wrap the
  // call in ASSERT_NO_FATAL_FAILURE.
  void play(const std::string& text) {
    testserver::ScenarioError error;
    auto scenario = testserver::parseScenario(text, error);
    ASSERT_TRUE(scenario) << error.line << ": " << error.message;
    world = std::make_unique<testserver::WorldServer>(servers, std::move(*scenario));
    world->setTrace([this](const std::string& line) {
      std::lock_guard<std::mutex> lock(traceMutex);
      traces.push_back(line);
    });
  }
  bool traced(const std::string& line) {
    std::lock_guard<std::mutex> lock(traceMutex);
    return std::find(traces.begin(), traces.end(), line) != traces.end();
  }

  // Logs in, makes the role and enters the world with it.
  void enter(Side& side) {
    ASSERT_NE(side.link->connect(servers.login()), nullptr);
    side.send(plainProof(side.user, side.user + "'s password"));
    ASSERT_TRUE(side.waitFor("NET_L2C_proof_result"));
    side.code = u32At(side.named("NET_L2C_proof_result").back(), 20);
    ASSERT_NE(side.link->connect(servers.game()), nullptr);
    side.send(Expected("NET_SIC_join_game").u32(side.account).u32(side.code).u8(2).done());
    ASSERT_TRUE(side.waitFor("NET_SIS_join_game"));
    side.send(Expected("NET_SIC_create_role")
                  .utf16(side.roleName, 32)
                  .u32(0)
                  .zeros(10)
                  .u8(1)
                  .u8(1)
                  .u8(0)
                  .u32(1)
                  .u32(0)
                  .done());
    ASSERT_TRUE(side.waitFor("NET_SIS_create_role"));
    const Bytes answer = side.named("NET_SIS_create_role").back();
    // The new role's id lies at byte 157 of the answer, the sum of the fields before it.
    side.role = u32At(answer, 12 + 2 + 8 + 3 + 64 + 4 + 64);
    ASSERT_NE(side.role, 0u);
    choose(side);
  }
  // Also brings a role back after the return to role selection. The states are counted first, so
  // that the one from an earlier entry does not end the wait. The load report goes last, and steps
  // that wait for it start then.
  void choose(Side& side) {
    const size_t states = side.named("NET_SIS_get_role_init_state_att").size();
    side.send(Expected("NET_SIC_select_role").u32(side.role).u32(0).done());
    side.send(Expected("NET_SIC_get_role_init_state").u32(0).done());
    ASSERT_TRUE(side.waitFor("NET_SIS_get_role_init_state_att", states + 1));
    side.send(Expected("NET_SIC_load_complete").done());
  }
  // Ann says a line; what each side got of it (empty: nothing).
  struct Heard {
    Bytes ann;
    Bytes bob;
  };
  // Returns the latest line of each side, and leaves bob empty when his count did not rise. It
  // suits requests that bring one line per side; a test that expects an answer on top of the echo
  // counts for itself.
  Heard say(const Bytes& request) {
    const size_t annHad = ann.named("NET_SIS_role_char").size();
    const size_t bobHad = bob.named("NET_SIS_role_char").size();
    ann.send(request);
    EXPECT_TRUE(ann.waitFor("NET_SIS_role_char", annHad + 1));
    // Bob's line, if any, was written before Ann's echo; a marker from
    // Bob's own request shows everything before it arrived.
    syncBob();
    Heard heard;
    heard.ann = ann.named("NET_SIS_role_char").back();
    if (bob.named("NET_SIS_role_char").size() > bobHad)
      heard.bob = bob.named("NET_SIS_role_char").back();
    return heard;
  }
  // A name query of Bob's own, answered after everything sent him before.
  void syncBob() {
    const size_t had = bob.named("NET_SIS_role_get_some_name").size();
    bob.send(Expected("NET_SIC_role_set_some_name").u32(++queries).u32(1).u32(9001).done());
    EXPECT_TRUE(bob.waitFor("NET_SIS_role_get_some_name", had + 1));
  }
  void travel(Side& side, int x, int toX, int y) {
    const auto centreX = [](int tile) { return static_cast<float>(48 * tile + 24); };
    const float z = static_cast<float>(32 * y + 16);
    const auto bits = [](float v) {
      uint32_t b = 0;
      std::memcpy(&b, &v, 4);
      return b;
    };
    // Goes toward larger x in runs of two tiles, so the distance has to be even: 5 to 25 takes ten
    // runs, while 5 to 8 would end on 9.
    for (; x < toX; x += 2)
      side.send(Expected("NET_SIC_mouse_run")
                    .u32(bits(centreX(x)))
                    .u32(0)
                    .u32(bits(z))
                    .u32(bits(centreX(x + 2)))
                    .u32(0)
                    .u32(bits(z))
                    .done());
  }

  testserver::GameServers servers;
  // Works on servers, so it is declared after them and destroyed first.
  std::unique_ptr<testserver::WorldServer> world;
  Side ann;
  Side bob;
  uint32_t queries = 0;
  std::mutex traceMutex;
  std::vector<std::string> traces;
};

// Each channel echoes to the sender and reaches the roles it reaches: both
// roles stand together on one map, in one guild and no team.
TEST_F(WorldChat, LinesReachTheRolesOfTheirChannel) {
  ASSERT_NO_FATAL_FAILURE(play(kScenario));
  enter(ann);
  enter(bob);
  for (Side* side : {&ann, &bob})
    ASSERT_TRUE(servers.changeRole(side->role, [](testserver::Role& r) { r.guildId = 55; }));
  struct Case {
    uint8_t channel;
    bool reachesBob;
  };
  // Channels 2 and 9 come back to Ann alone: the two share a guild but no team. The rest bring Bob
  // the very bytes of her echo.
  const Case cases[] = {{0, true}, {2, false}, {3, true}, {4, true},
                        {5, true}, {6, true},  {7, true}, {9, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int{c.channel});
    const Heard heard = say(said(c.channel, u"hi all"));
    const Bytes expected = line(0, ann.role, kNone, c.channel, 0, 3, u"hi all");
    EXPECT_EQ(heard.ann, expected);
    EXPECT_EQ(heard.bob, c.reachesBob ? expected : Bytes{});
  }
  EXPECT_TRUE(traced("chat channel 4 from " + std::to_string(ann.role) + ": hi all (1 others)"));

  // Bob's name comes with the others' line, as a player's would.
  ann.send(Expected("NET_SIC_role_set_some_name").u32(1).u32(1).u32(bob.role).done());
  ASSERT_TRUE(ann.waitFor("NET_SIS_role_get_some_name"));
  EXPECT_EQ(
      ann.named("NET_SIS_role_get_some_name").back(),
      Expected("NET_SIS_role_get_some_name").u32(1).u32(1).u32(bob.role).utf16(u"Bob", 32).done());

  // Far apart, near lines stay with the sender and map lines still go.
  travel(bob, 5, 25, 5);
  // Bob's runs and Ann's next line travel on different connections, which have no order between
  // them, so his new place is awaited: 48 * 25 + 24 = 1224.
  ASSERT_TRUE(testnet::waitFor([&] { return world->kept(bob.role)->x == 48 * 25 + 24; }));
  EXPECT_TRUE(say(said(0, u"near")).bob.empty());
  EXPECT_FALSE(say(said(4, u"map")).bob.empty());
}

// A private line by id or by name reaches its role with the echo to its
// sender; a scenario player answers once, automatically; nobody's name is
// refused with code 1.
TEST_F(WorldChat, PrivateLinesReachTheirAddressee) {
  ASSERT_NO_FATAL_FAILURE(
      play(std::string(kScenario) +
           "step replies\n  on NET_SIC_load_complete\n  chat reply 9001 away now\n"));
  enter(ann);
  enter(bob);
  // The automatic reply has to be set before Ann writes to 9001, and the trace is what shows that
  // it is.
  ASSERT_TRUE(
      testnet::waitFor([&] { return traced("chat: 9001 answers private lines automatically"); }));

  Heard heard = say(said(13, u"psst", bob.role));
  EXPECT_EQ(heard.ann, line(0, ann.role, bob.role, 13, 0, 3, u"psst"));
  EXPECT_EQ(heard.bob, heard.ann);

  heard = say(secret(u"Bob", u"by name"));
  EXPECT_EQ(heard.ann, line(0, ann.role, bob.role, 13, 0, 3, u"by name"));
  EXPECT_EQ(heard.bob, heard.ann);

  const size_t had = ann.named("NET_SIS_role_char").size();
  ann.send(secret(u"Lin", u"there?"));
  // Two more lines are due: her own echo first, then the reply, which carries the automatic mark 1
  // and tag 0.
  ASSERT_TRUE(ann.waitFor("NET_SIS_role_char", had + 2));
  auto got = ann.named("NET_SIS_role_char");
  EXPECT_EQ(got[had], line(0, ann.role, 9001, 13, 0, 3, u"there?"));
  EXPECT_EQ(got[had + 1], line(0, 9001, ann.role, 13, 1, 0, u"away now"));

  // An automatic reply is never answered.
  heard = say(said(13, u"auto", 9001, 1));
  EXPECT_EQ(heard.ann, line(0, ann.role, 9001, 13, 1, 3, u"auto"));
  // Both connections are brought up to date before counting, so that an unwanted reply would be
  // seen. The three lines are the echo, the reply and the echo of u"auto".
  syncBob();
  ann.link->sync();
  EXPECT_EQ(ann.named("NET_SIS_role_char").size(), had + 3);

  heard = say(secret(u"Nobody", u"hello"));
  EXPECT_EQ(heard.ann, line(1, ann.role, kNone, 13, 0, 3, u""));
  EXPECT_TRUE(heard.bob.empty());
}

// The scenario's players speak and whisper, the server broadcasts, a
// scripted refusal answers the next line alone, and orders are noted.
TEST_F(WorldChat, ScenarioLinesAndRefusals) {
  ASSERT_NO_FATAL_FAILURE(play(std::string(kScenario) +
                               "step talk\n  on NET_SIC_load_complete\n"
                               "  chat say 9001 4 hello all\n"
                               "  chat whisper 9001 psst\n"
                               "  chat announce The gate opens\n"
                               "  chat hearsay 11 9001 3 0 0 0 channel 1 guild Wolves\n"
                               "  chat hearsay 5 none 1 2 3 4\n"
                               "  chat marquee Sale\n"
                               "  chat shutdown 30\n"
                               "  refuse NET_SIC_role_char 30\n"));
  enter(ann);
  // The shutdown time is the step's last message, so the lines and broadcasts before it have
  // arrived by then.
  ASSERT_TRUE(ann.waitFor("NET_SIS_ShutDown_Time"));
  const auto lines = ann.named("NET_SIS_role_char");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], line(0, 9001, kNone, 4, 0, 1, u"hello all"));
  EXPECT_EQ(lines[1], line(0, 9001, ann.role, 13, 0, 1, u"psst"));
  EXPECT_EQ(lines[2], line(0, kNone, kNone, 10, 0, 0, u"The gate opens"));
  const auto broadcasts = ann.named("NET_SIS_HearSayChannel");
  ASSERT_EQ(broadcasts.size(), 2u);
  EXPECT_EQ(broadcasts[0], Expected("NET_SIS_HearSayChannel")
                               .u32(9001)
                               .u32(3)
                               .u32(0)
                               .u32(0)
                               .u32(0)
                               .u32(1)
                               .u32(11)
                               .utf16(u"Wolves", 7)
                               .done());
  // Without a channel and a guild in the scenario's line, the channel field is 0 and the message
  // ends after the id 5, with no text.
  EXPECT_EQ(broadcasts[1], Expected("NET_SIS_HearSayChannel")
                               .u32(kNone)
                               .u32(1)
                               .u32(2)
                               .u32(3)
                               .u32(4)
                               .u32(0)
                               .u32(5)
                               .done());
  EXPECT_EQ(ann.named("NET_SIS_paomadeng_string").back(),
            Expected("NET_SIS_paomadeng_string").utf16(u"Sale", 256).done());
  EXPECT_EQ(ann.named("NET_SIS_ShutDown_Time").back(),
            Expected("NET_SIS_ShutDown_Time").u32(30).done());

  ann.send(said(3, u"refused"));
  // The scenario's three lines are already recorded, so the refusal is the fourth and the accepted
  // line the fifth.
  ASSERT_TRUE(ann.waitFor("NET_SIS_role_char", 4));
  EXPECT_EQ(ann.named("NET_SIS_role_char").back(), line(30, ann.role, kNone, 3, 0, 3, u""));
  ann.send(said(3, u"fine"));
  ASSERT_TRUE(ann.waitFor("NET_SIS_role_char", 5));
  EXPECT_EQ(ann.named("NET_SIS_role_char").back(), line(0, ann.role, kNone, 3, 0, 3, u"fine"));

  ann.send(Expected("NET_SIC_gm_command").utf16(u"level 30", 128).done());
  EXPECT_TRUE(testnet::waitFor([&] { return traced("gm command: level 30"); }));
}

// The return to role selection answers at once; the role is out of reach
// until it is chosen again.
TEST_F(WorldChat, TheReturnToRoleSelectionLeavesTheWorld) {
  ASSERT_NO_FATAL_FAILURE(play(kScenario));
  enter(ann);
  enter(bob);
  bob.send(Expected("NET_SIC_return_role_select").done());
  ASSERT_TRUE(bob.waitFor("NET_SIS_return_role_select"));
  EXPECT_EQ(bob.named("NET_SIS_return_role_select").back(),
            Expected("NET_SIS_return_role_select").u32(0).done());
  ann.send(said(5, u"gone?"));
  // Waiting for Ann's echo means the world is done with this line before Bob chooses his role
  // again; otherwise it could still reach him.
  ASSERT_TRUE(ann.waitFor("NET_SIS_role_char"));

  bob.send(Expected("NET_SIC_enum_role").done());
  ASSERT_TRUE(bob.waitFor("NET_SIS_enum_role"));
  choose(bob);
  // Bob's lines come in order: only the one said after his return.
  say(said(5, u"back"));
  EXPECT_EQ(bob.named("NET_SIS_role_char"),
            std::vector<Bytes>{line(0, ann.role, kNone, 5, 0, 3, u"back")});
}

}  // namespace
