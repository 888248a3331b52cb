// The game server's world over real connections of the client's network:
// the state it keeps from the role's moves and its own steps, the steps in
// order, the bytes of its messages in both layouts, its drops, and the kept
// state a reconnect gets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "platform/android/Log.h"
#include "support/ExpectedBytes.h"
#include "support/SaltedDigest.h"
#include "support/ServerLink.h"
#include "testserver/Fields.h"
#include "testserver/GameServers.h"
#include "testserver/WorldServer.h"

namespace {

using testnet::bytesOf;
using testnet::u32At;
using testserver::Bytes;
using testserver::Reply;

// One account serves the whole file. login() is called once in a test, and the code it brings lets
// the same account join again after a drop.
constexpr uint32_t kAccount = 1001;
constexpr const char* kUser = "host";
constexpr const char* kPassword = "host's password";

// What the world and the game server send, by name.
const char* const kServerNames[] = {
    "NET_L2C_proof_result",
    "NET_SIS_join_game",
    "NET_SIS_create_role",
    "NET_SIS_select_role",
    "NET_SIS_goto_new_map",
    "NET_SIS_get_role_init_state_att",
    "NET_SIS_get_role_init_state_att_ex",
    "NET_SIS_SendAll_Trigger",
    "NET_SIS_synchronize_walk",
    "NET_SIS_synchronize_stand",
    "NET_SIS_remove_remote",
    "NET_SIS_get_remote_role_state",
    "NET_SIS_get_remote_role_state_pricitce_ex",
    "NET_SIS_role_hp_change",
    "NET_SIS_role_hp_change_ex",
    "NET_SIS_single_role_att_change",
    "NET_SIS_single_role_att_change_ex",
    "NET_SIS_mutiple_role_att_change",
    "NET_SIS_mutiple_role_att_change_ex",
    "NET_SIS_change_role_level",
    "NET_SIS_change_role_exp",
    "NET_SIS_change_role_exp_ex",
    "NET_SIS_role_dead",
    "NET_SIS_role_revive",
    "NET_SIS_json_base_msg",
    "NET_SIS_move_speed_change",
    "NET_SIS_move_speed_change_ex",
    "NET_SIS_move_failed",
    "NET_SIS_role_get_some_name",
    "NET_SIS_paomadeng_string_vertical",
    "NET_SIS_get_remote_creature_state",
    "NET_SIS_get_remote_creature_state_ex",
    "NET_SIS_add_role_buffer",
    "NET_SIS_add_role_buffer_ex",
    "NET_SIS_update_role_buffer",
    "NET_SIS_update_role_buffer_ex",
    "NET_SIS_remove_role_buffer",
    "NET_SIS_monster_say",
    "NET_SIS_PullProgressBar",
    "NET_SIS_single_remote_att_change",
    "NET_SIS_single_remote_att_change_ex",
    "NET_SIS_Creature_Boby",
    "NET_SIS_remote_creature_first_hurt",
    "NET_SIS_special_move",
    "NET_SIS_Collide_End",
    "NET_SIS_stall_get",
    "NET_SIS_stall_get_ex",
    "NET_SIS_stall_buy_message",
    "NET_SIS_stall_buy_refresh",
    "NET_SIS_trigger_unlock",
    "NET_SIS_get_role_init_state_item",
    "NET_SIS_get_role_init_state_item_ex",
    "NET_SIS_get_role_init_state_money",
    "NET_SIS_get_role_init_state_money_ex",
    "NET_SIS_item_position_change",
    "NET_SIS_item_position_change_extend",
    "NET_SIS_equip",
    "NET_SIS_unequip",
    "NET_SIS_Equip_ride",
    "NET_SIS_UnEquip_ride",
    "NET_SIS_role_putdown_item",
    "NET_SIS_item_remove",
    "NET_SIS_stack_item",
    "NET_SIS_item_reorder",
    "NET_SIS_item_reorder_extend",
    "NET_SIS_key_info",
    "NET_SIS_new_item_add",
    "NET_SIS_new_item_add_ex",
    "NET_SIS_new_item_update",
    "NET_SIS_new_item_update_ex",
    "NET_SIS_new_equip_add",
    "NET_SIS_new_equip_add_ex",
    "NET_SIS_new_equip_update",
    "NET_SIS_new_equip_update_ex",
    "NET_SIS_item_add",
    "NET_SIS_bag_silver",
    "NET_SIS_baibao_yuanbao",
    "NET_SIS_baibao_yuanbao_ex",
    "NET_SIS_bag_yuanbao",
    "NET_SIS_bag_yuanbao_ex",
    "NET_SIS_exploits",
    "NET_SIS_equip_change",
    "NET_SIS_equip_change_ex",
    "NET_SIS_newess_change",
    "NET_SIS_use_luck_you",
    "NET_SIS_bag_extend",
    "NET_SIS_get_role_init_state_skill",
    "NET_SIS_get_role_init_state_skill_ex",
    "NET_SIS_skill",
    "NET_SIS_start_skill_cooldwon",
    "NET_SIS_add_skill",
    "NET_SIS_add_skill_ex",
    "NET_SIS_update_skill",
    "NET_SIS_update_skill_ex",
    "NET_SIS_remove_skill",
    "NET_SIS_level_up_skill",
    "NET_SIS_follow_creature_change",
    "NET_SIS_stop_pet_move",
    "NET_SIS_synchronize_item",
    "NET_SIS_synchronize_item_batch",
    "NET_SIS_role_ground_item_disappear",
    "NET_SIS_broadcast_drop_item",
    "NET_SIS_AddMineSlag",
    "NET_SIS_DelMineSlag",
    "NET_SIS_SendAllMineSlag",
    "NET_SIS_role_pickup_item",
    "NET_SIS_use_item",
    "NET_SIS_learn_skill",
    "NET_SIS_identify_equip",
    "NET_SIS_chisel",
    "NET_SIS_inlay",
    "NET_SIS_equip_type_change",
    "NET_SIS_unbeset",
    "NET_SIS_feedback_from_shop",
    "NET_SIS_equip_repair",
    "NET_SIS_produce",
};

// Floats are compared as their bit patterns, since that is how they stand in a message. The copy
// through memcpy is the defined way to read them.
uint32_t bitsOf(float v) {
  uint32_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}

// A wire position (x, 0, z).
Expected& position(Expected& e, float x, float z) { return e.u32(bitsOf(x)).u32(0).u32(bitsOf(z)); }

// Writes the low half first. The value is made unsigned before the shift, so a negative one keeps
// its sign bits in the upper half: -120 becomes 0xFFFFFF88 followed by 0xFFFFFFFF.
Expected& u64(Expected& e, int64_t v) {
  return e.u32(static_cast<uint32_t>(v)).u32(static_cast<uint32_t>(static_cast<uint64_t>(v) >> 32));
}

// A tile is 48 wide and 32 deep, and positions name its middle: tile (5, 5) is x 264, z 176. The
// expected numbers in the tests come from these two.
float centreX(int tile) { return static_cast<float>(48 * tile + 24); }
float centreZ(int tile) { return static_cast<float>(32 * tile + 16); }

// The base of the world's fixtures: one client, one account, and the world that play() builds from
// a scenario. A test usually calls setLayout64() if it needs to, then play(), then playNewRole(),
// and afterwards compares three views: the client's log, the world's lists of received and sent
// messages, and the state it keeps for the role.
class WorldRun : public ::testing::Test {
 protected:
  // Every message of the names above, in arrival order, and the drops.
  struct ClientLog {
    // Keeps the messages of all connections of the test one after another. After a reconnect,
    // back() or a count taken earlier tells the new ones from the old.
    std::vector<Bytes> got;
    // Counts the client's disconnect signals, which is how the tests notice that the world ended a
    // connection.
    int drops = 0;
    // Takes a copy of the bytes, so that the log can be read after the handler has returned.
    unsigned int on(s_net_cmd* cmd) {
      got.push_back(bytesOf(cmd));
      return 0;
    }
    void onDrop() { ++drops; }
    std::vector<Bytes> named(const char* name) const {
      std::vector<Bytes> found;
      for (const Bytes& b : got)
        if (testserver::id_of(b) == message_id_crc(name)) found.push_back(b);
      return found;
    }
  };

  // The account is added before the servers start, and the handlers are in place before the first
  // connection. The world is still missing: play() has to follow before a role is made.
  void SetUp() override {
    testserver::Account account;
    account.user = kUser;
    account.password = kPassword;
    account.id = kAccount;
    servers.addAccount(account);
    ASSERT_TRUE(servers.start());
    ASSERT_TRUE(link.start());
    for (const char* name : kServerNames) client().register_net_cmd(name, &log, &ClientLog::on);
    client()._sig_disconnected.connect(&log, &ClientLog::onDrop);
  }
  // The log is taken off the client before close(), so neither a late message nor the disconnect
  // caused here reaches it.
  void TearDown() override {
    for (const char* name : kServerNames) client().unregister_net_cmd(name, &log, &ClientLog::on);
    client()._sig_disconnected.disconnect(&log, &ClientLog::onDrop);
    client().close();
    servers.login().stop();
    servers.game().stop();
  }

  c_tcp_client& client() { return link.client(); }

  // The world of the scenario's text over the game servers.
  void play(const char* text) {
    // Builds the world but connects nothing. A text that does not parse fails the test with its
    // line and message and leaves world as it was.
    testserver::ScenarioError error;
    auto scenario = testserver::parseScenario(text, error);
    ASSERT_TRUE(scenario) << error.line << ": " << error.message;
    world = std::make_unique<testserver::WorldServer>(servers, std::move(*scenario));
    // The callback and the tests share traces under traceMutex, so a test that searches the list
    // takes the lock first.
    world->setTrace([this](const std::string& line) {
      std::lock_guard<std::mutex> lock(traceMutex);
      traces.push_back(line);
    });
  }

  void send(const Bytes& msg) {
    client().send_net_cmd(reinterpret_cast<const s_net_cmd*>(msg.data()), NP_NORMAL, false);
  }
  // Pumps until `count` messages of that name came.
  bool waitFor(const char* name, size_t count = 1) {
    // Counts the messages of that name since the start of the test. A wait for a new one needs the
    // earlier count plus one.
    return link.pumpUntil([&] { return log.named(name).size() >= count; });
  }
  // For requests that bring no answer: it asks the world what it received on that connection,
  // counted from 0, the join request included.
  bool arrived(size_t connection, size_t count) {
    return testnet::waitFor([&] { return world->received(connection).size() >= count; });
  }

  // Logs in once; every game connection then joins with that code.
  void login() {
    ASSERT_NE(link.connect(servers.login()), nullptr);
    send(plainProof(kUser, kPassword));
    ASSERT_TRUE(waitFor("NET_L2C_proof_result"));
    const Bytes answer = log.named("NET_L2C_proof_result").back();
    ASSERT_EQ(u32At(answer, 8), 0u);
    // Stays valid for later joins: joinGame() sends it again after a drop, without a new login.
    verifyCode = u32At(answer, 20);
  }
  // May be called again after a drop. Each call opens another game connection, whose number in
  // received() and sent() is one higher.
  void joinGame() {
    const size_t joins = log.named("NET_SIS_join_game").size();
    ASSERT_NE(link.connect(servers.game()), nullptr);
    send(Expected("NET_SIC_join_game").u32(kAccount).u32(verifyCode).u8(2).done());
    ASSERT_TRUE(waitFor("NET_SIS_join_game", joins + 1));
  }
  // A new role, as the run command's host makes it; 0 when refused. The
  // role's id follows its name in the answer's record.
  uint32_t createRole() {
    const size_t answers = log.named("NET_SIS_create_role").size();
    // The name's last letter follows the number of earlier answers, HostA and then HostB, so a
    // second role on the account has a name of its own.
    const std::u16string name = u"Host" + std::u16string(1, static_cast<char16_t>(u'A' + answers));
    send(Expected("NET_SIC_create_role")
             .utf16(name, 32)
             .u32(0)
             .zeros(10)
             .u8(1)
             .u8(1)
             .u8(0)
             .u32(1)
             .u32(0)
             .done());
    // No answer, an answer too short for the id and a code other than 0 all give 0, which callers
    // check before they use the id.
    if (!waitFor("NET_SIS_create_role", answers + 1)) return 0;
    const Bytes answer = log.named("NET_SIS_create_role").back();
    // Adds up to 157, the sum of the fields before the id, so the answer needs at least 161 bytes.
    const size_t id = 12 + 2 + 8 + 3 + 64 + 4 + 64;
    if (answer.size() < id + 4 || u32At(answer, 8) != 0) return 0;
    return u32At(answer, id);
  }
  // The choice, its map entry and the initial state.
  void enter(uint32_t roleId) {
    // The earlier states are counted first, because after a reconnect the log still holds the one
    // of the first entry. Returning from here means that the world has the role on its map, yet no
    // load report has been sent.
    const size_t states = initialStates().size();
    send(Expected("NET_SIC_select_role").u32(roleId).u32(0).done());
    send(Expected("NET_SIC_get_role_init_state").u32(0).done());
    ASSERT_TRUE(link.pumpUntil([&] { return initialStates().size() > states; }));
  }
  // Joins both layouts' lists, the base one first. A test stays with one layout, so one of the two
  // lists is empty and back() is the latest state.
  std::vector<Bytes> initialStates() const {
    std::vector<Bytes> all = log.named("NET_SIS_get_role_init_state_att");
    for (const Bytes& b : log.named("NET_SIS_get_role_init_state_att_ex")) all.push_back(b);
    return all;
  }
  void loadComplete() { send(Expected("NET_SIC_load_complete").done()); }
  // Logs in, makes a role, enters the world with it and reports the load;
  // the role's id, 0 when the creation failed.
  uint32_t playNewRole() {
    // Needs play() before it, as the scenario gives the new role its entry. It ends by sending the
    // load report and does not wait for what that brings, so the caller waits for the messages of
    // its first step.
    login();
    joinGame();
    const uint32_t role = createRole();
    if (role == 0) return 0;
    enter(role);
    loadComplete();
    return role;
  }
  // Sends where the move starts and where it ends, both as tile centres. The world keeps the end.
  void moveFrom(const char* name, int x, int y, int toX, int toY) {
    Expected e(name);
    position(e, centreX(x), centreZ(y));
    send(position(e, centreX(toX), centreZ(toY)).done());
  }
  // A stand names one place; the second position is the direction faced, (0, -1).
  void standAt(const char* name, int x, int y) {
    Expected e(name);
    position(e, centreX(x), centreZ(y));
    send(position(e, 0, -1).done());
  }
  // Runs of at most two tiles, as the client runs a path; how many.
  size_t travel(int x, int y, int toX, int toY) {
    // Limits each run to two tiles per axis, the farthest the world accepts. From (13, 5) to (34,
    // 6) the first run ends at (15, 6) and the row stays from then on; the 21 columns take eleven
    // runs, the last of one tile.
    const auto toward = [](int from, int to) { return from + std::clamp(to - from, -2, 2); };
    size_t runs = 0;
    while (x != toX || y != toY) {
      const int nextX = toward(x, toX);
      const int nextY = toward(y, toY);
      moveFrom("NET_SIC_mouse_run", x, y, nextX, nextY);
      x = nextX;
      y = nextY;
      ++runs;
    }
    return runs;
  }
  // Doubles as a marker: the answer comes after everything the world wrote for earlier requests on
  // this connection, so once it is here, an absent message was not sent.
  void askFor(uint32_t id) {
    send(Expected("NET_SIC_get_remote_role_state").u32(1).u32(id).done());
  }
  void revive() { send(Expected("NET_SIC_role_revive").u32(6).zeros(12).done()); }

  // Turns messages back into names for comparison with sent(). A message whose name is not in
  // kServerNames leaves no entry.
  std::vector<std::string> namesOf(const std::vector<Bytes>& msgs, size_t from = 0) const {
    std::vector<std::string> names;
    for (size_t i = from; i < msgs.size(); ++i)
      for (const char* name : kServerNames)
        if (testserver::id_of(msgs[i]) == message_id_crc(name)) names.push_back(name);
    return names;
  }

  // Declared before the world, which works on them, and so destroyed after it.
  testserver::GameServers servers;
  testnet::ServerLink link;
  std::unique_ptr<testserver::WorldServer> world;
  // Registered with the client by address in SetUp, so it has to live until TearDown has
  // unregistered it.
  ClientLog log;
  uint32_t verifyCode = 0;
  std::mutex traceMutex;
  std::vector<std::string> traces;
};

// The steps run one after another, each waiting for its own cue. The tile (12, 5) lies in the
// middle of the run from 11 to 13, so the walk step has to be found along a run and not just at
// its end.
const char* const kWalkAbout =
    "role\n"
    "  map 10 at 5 5 face 0 -1\n"
    "  hp 1000 1000\n"
    "  level 10\n"
    "player 9001\n"
    "  level 20\n"
    "  hp 500 500\n"
    "step arrive\n"
    "  on NET_SIC_load_complete\n"
    "  trigger 5001 at 2 2 size 48 32 model 1\n"
    "  walk 9001 from 7 5 to 8 5\n"
    "step asked\n"
    "  on NET_SIC_get_remote_role_state\n"
    "  walk 9002 from 9 8 to 9 7\n"
    "step walk\n"
    "  at 12 5\n"
    "  leave 9001\n"
    "  hp -120 from 9002\n"
    "  attributes 8 1200 9 880\n"
    "  level 11\n"
    "  exp 5400 400\n"
    "  death by 9002\n"
    "step revive\n"
    "  on NET_SIC_role_revive\n"
    "  revive\n"
    "step portal\n"
    "  at 34 6\n"
    "  map 11 at 4 4\n";

TEST_F(WorldRun, KeepsTheRoleAndRunsItsStepsInOrder) {
  play(kWalkAbout);
  login();
  joinGame();
  const uint32_t roleId = createRole();
  ASSERT_NE(roleId, 0u);
  // This is the server's record, which differs from kept(), the world's own state. The test
  // follows both, since the record has to keep up with what the steps do.
  const auto made = servers.role(roleId);
  ASSERT_TRUE(made);
  EXPECT_EQ(made->mapId, 10u) << "new roles take the scenario's entry";
  // The middle of tile (5, 5): 48 * 5 + 24 and 32 * 5 + 16.
  EXPECT_EQ(made->pos, (std::array<float, 3>{264, 0, 176}));
  EXPECT_EQ(made->attributes[9], 1000);
  enter(roleId);

  loadComplete();
  // The walk is the last message of the first step, so the trigger list has come too and the next
  // step is the current one.
  ASSERT_TRUE(waitFor("NET_SIS_synchronize_walk"));
  // Two things follow from this request: the player's state as its answer, then the step that
  // waited for it, with the second walk.
  askFor(9001);
  ASSERT_TRUE(waitFor("NET_SIS_synchronize_walk", 2));
  const auto appearances = log.named("NET_SIS_get_remote_role_state");
  ASSERT_EQ(appearances.size(), 1u);
  EXPECT_EQ(u32At(appearances[0], 8), 9001u);
  EXPECT_EQ(u32At(appearances[0], 12), 20u) << "the declared level";

  // The x of the move's end is not a number. The request after it is the marker that the world has
  // dealt with the move.
  Expected nowhere("NET_SIC_mouse_walk");
  position(nowhere, 264, 176);
  send(position(nowhere, std::nanf(""), 176).done());
  askFor(9001);
  ASSERT_TRUE(waitFor("NET_SIS_get_remote_role_state", 2));
  EXPECT_EQ(world->kept(roleId)->x, 264) << "a move to no place is not kept";

  // Four runs, ending at 7, 9, 11 and 13. The number is needed again for the list of received
  // messages.
  const size_t east = travel(5, 5, 13, 5);  // the last run over the step's tile
  ASSERT_TRUE(waitFor("NET_SIS_role_dead"));
  auto kept = world->kept(roleId);
  ASSERT_TRUE(kept);
  // The blow and the attributes left 880, and the death that closes the step takes it to 0. The
  // maximum stays at the 1200 set by the same step.
  EXPECT_EQ(kept->hp, 0);
  EXPECT_EQ(kept->maxHp, 1200);
  EXPECT_TRUE(kept->dead);
  EXPECT_EQ(kept->level, 11);
  EXPECT_EQ(kept->exp, 5400);
  EXPECT_EQ(kept->x, centreX(13));
  // 9001 left in the walk step, so 9002 remains, kept at the end of its walk and not at the start.
  ASSERT_EQ(kept->view.size(), 1u);
  EXPECT_EQ(kept->view.begin()->first, 9002u);
  EXPECT_EQ(kept->view.begin()->second.x, centreX(9));
  EXPECT_EQ(kept->view.begin()->second.z, centreZ(7));
  ASSERT_EQ(kept->triggers.size(), 1u);
  // The record has to hold the death, the new maximum and the place as well, because a later entry
  // is built from it.
  auto record = servers.role(roleId);
  EXPECT_EQ(record->state & 1, 1u) << "the record keeps the death";
  EXPECT_EQ(record->attributes[8], 1200);
  EXPECT_EQ(record->pos[0], centreX(13));

  revive();
  ASSERT_TRUE(waitFor("NET_SIS_role_revive"));
  // The map change of the role's first entry is already in the log, so the portal's is the second.
  const size_t portal = travel(13, 5, 34, 6);
  ASSERT_TRUE(waitFor("NET_SIS_goto_new_map", 2));
  kept = world->kept(roleId);
  EXPECT_FALSE(kept->dead);
  EXPECT_EQ(kept->hp, 1200) << "revived at full HP";
  EXPECT_EQ(kept->mapId, 11u);
  // The middle of tile (4, 4) on the new map: 48 * 4 + 24 and 32 * 4 + 16.
  EXPECT_EQ(kept->x, 216);
  EXPECT_EQ(kept->z, 144);
  EXPECT_TRUE(kept->view.empty()) << "the players stay on the map left";
  EXPECT_TRUE(kept->triggers.empty());
  EXPECT_EQ(servers.role(roleId)->mapId, 11u);

  EXPECT_EQ(world->stepsDone(),
            (std::vector<std::string>{"arrive", "asked", "walk", "revive", "portal"}));
  // The login request is missing here because it went to the login server. The move to no place is
  // listed: it was received, though not kept.
  std::vector<std::string> received = {"NET_SIC_join_game",     "NET_SIC_create_role",
                                       "NET_SIC_select_role",   "NET_SIC_get_role_init_state",
                                       "NET_SIC_load_complete", "NET_SIC_get_remote_role_state",
                                       "NET_SIC_mouse_walk",    "NET_SIC_get_remote_role_state"};
  received.insert(received.end(), east, "NET_SIC_mouse_run");
  received.push_back("NET_SIC_role_revive");
  received.insert(received.end(), portal, "NET_SIC_mouse_run");
  EXPECT_EQ(world->received(0), received);
  // Holds the messages the world adds. The answers to the join, the creation, the choice and the
  // first state are not among them, and neither is a refusal of the move to no place.
  const std::vector<std::string> sent = {"NET_SIS_SendAll_Trigger",
                                         "NET_SIS_synchronize_walk",
                                         "NET_SIS_get_remote_role_state",
                                         "NET_SIS_synchronize_walk",
                                         "NET_SIS_get_remote_role_state",
                                         "NET_SIS_remove_remote",
                                         "NET_SIS_role_hp_change",
                                         "NET_SIS_mutiple_role_att_change",
                                         "NET_SIS_change_role_level",
                                         "NET_SIS_change_role_exp",
                                         "NET_SIS_role_dead",
                                         "NET_SIS_role_revive",
                                         "NET_SIS_single_role_att_change",
                                         "NET_SIS_goto_new_map"};
  EXPECT_EQ(world->sent(0), sent);
  EXPECT_EQ(namesOf(log.got, 6), sent) << "after the login's, the join's, the creation's, the "
                                          "choice's, its map entry and the initial state";
  std::lock_guard<std::mutex> lock(traceMutex);
  EXPECT_NE(std::find(traces.begin(), traces.end(), "#0 NET_SIC_mouse_run to (13, 5)"),
            traces.end());
  EXPECT_NE(std::find(traces.begin(), traces.end(),
                      "step walk: NET_SIS_remove_remote, NET_SIS_role_hp_change, "
                      "NET_SIS_mutiple_role_att_change, NET_SIS_change_role_level, "
                      "NET_SIS_change_role_exp, NET_SIS_role_dead"),
            traces.end());
}

// Runs a test once per layout. The 64-bit one widens attributes, HP and times and sends most of
// them under names ending in _ex; messages without such values keep one name.
class WorldLayouts : public WorldRun, public ::testing::WithParamInterface<bool> {};

INSTANTIATE_TEST_SUITE_P(Layouts, WorldLayouts, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "ex" : "base"; });

// Ends inside the block of 9001, so text appended with two spaces of indent still describes that
// player. Lines for the role are inserted before the word player instead.
const char* const kEntry =
    "role\n"
    "  map 10 at 5 5\n"
    "  hp 1000 1000\n"
    "player 9001\n"
    "  level 20\n"
    "  hp 400 500\n";

// The named players among the ids asked for, with the query's own data;
// a count beyond the request's ids is bounded by its size.
TEST_F(WorldRun, AnswersTheNameQueriesOfTheNamedPlayers) {
  // The name line completes the block of 9001 left open by kEntry, and 9002 is declared without a
  // name. The joined string lives until the call ends, long enough for play() to parse it.
  play((std::string(kEntry) + "  name Lin\nplayer 9002\nstep arrive\n  on NET_SIC_load_complete\n" +
        "  walk 9001 from 7 5 to 8 5\n")
           .c_str());
  ASSERT_NE(playNewRole(), 0u);
  // Claims nine ids but holds three. Of those, 9002 has no name and 7 is not declared, which
  // leaves a single entry in the answer; the 5 in front comes back unchanged.
  send(Expected("NET_SIC_role_set_some_name").u32(5).u32(9).u32(9002).u32(9001).u32(7).done());
  ASSERT_TRUE(waitFor("NET_SIS_role_get_some_name"));
  EXPECT_EQ(
      log.named("NET_SIS_role_get_some_name").front(),
      Expected("NET_SIS_role_get_some_name").u32(5).u32(1).u32(9001).utf16(u"Lin", 32).done());
}

// One message carries the role one step at most: a move's end or a stand
// farther than two tiles from the kept tile is refused and not kept, and
// the client is told where the role is kept.
TEST_F(WorldRun, RefusesAPlaceOutOfOneStepsReach) {
  // The second step waits on the very tile that the refused stand names, so a world that ran steps
  // before checking the reach would raise the level.
  play((std::string(kEntry) +
        "step arrive\n  on NET_SIC_load_complete\n  walk 9001 from 7 5 to 8 5\n"
        "step far\n  at 22 21\n  level 12\n")
           .c_str());
  const uint32_t roleId = playNewRole();
  ASSERT_NE(roleId, 0u);
  // Reach is the larger of the two axis distances: (6, 5) to (8, 7) counts as two tiles and is
  // kept, (9, 8) to (12, 8) as three and is refused. After a refusal the next move starts from the
  // kept tile.
  const struct {
    const char* name;
    int x;
    int y;
    bool kept;
  } cases[] = {
      {"NET_SIC_mouse_walk", 6, 5, true},  {"NET_SIC_mouse_run", 8, 7, true},
      {"NET_SIC_stop_walk", 9, 8, true},   {"NET_SIC_stand", 22, 21, false},
      {"NET_SIC_mouse_run", 12, 8, false}, {"NET_SIC_mouse_run", 11, 10, true},
  };
  // The tile where the world should have the role. It advances with the accepted cases and is both
  // the start of the next move and the place a refusal has to report.
  int x = 5;
  int y = 5;
  size_t refusals = 0;
  size_t answers = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " to " + std::to_string(c.x) + "," + std::to_string(c.y));
    // These two names take a place and a facing, the others a start and an end, so the request is
    // built differently.
    const bool stand =
        std::string(c.name) == "NET_SIC_stop_walk" || std::string(c.name) == "NET_SIC_stand";
    if (stand)
      standAt(c.name, c.x, c.y);
    else
      moveFrom(c.name, x, y, c.x, c.y);
    askFor(9001);  // its answer follows whatever the move brought
    ASSERT_TRUE(waitFor("NET_SIS_get_remote_role_state", ++answers));
    if (c.kept) {
      x = c.x;
      y = c.y;
    } else {
      ++refusals;
    }
    const auto kept = world->kept(roleId);
    EXPECT_EQ(kept->x, centreX(x));
    EXPECT_EQ(kept->z, centreZ(y));
    const auto failed = log.named("NET_SIS_move_failed");
    // Compared after every case, so a refusal of an accepted move would show at once.
    ASSERT_EQ(failed.size(), refusals);
    if (!c.kept) {
      EXPECT_EQ(u32At(failed.back(), 8), bitsOf(centreX(x))) << "where the role is kept";
      EXPECT_EQ(u32At(failed.back(), 16), bitsOf(centreZ(y)));
    }
  }
  EXPECT_EQ(world->refused(), 2);
  // The level step is still waiting, although its tile was named in a request.
  EXPECT_EQ(world->stepsDone(), (std::vector<std::string>{"arrive"}))
      << "a refused stand on a step's tile does not run the step";
  std::lock_guard<std::mutex> lock(traceMutex);
  EXPECT_NE(
      std::find(traces.begin(), traces.end(), "refused: (22, 21) is 13 tiles from the kept (9, 8)"),
      traces.end());
}

TEST_P(WorldLayouts, WritesEachMessageAtItsOffsets) {
  const bool wide = GetParam();
  // Set before the role enters, so that the initial state and the steps' messages already come in
  // this layout.
  servers.setLayout64(wide);
  std::string entry = kEntry;
  // Goes in front of the player's block and therefore still belongs to the role.
  entry.insert(entry.find("player"), "  speed 150 120\n");
  // One step sends nearly every kind of message, and a second one holds the map change back until
  // the player has been asked for; once on the new map the player would be out of view.
  const std::string text = entry +
                           "step arrive\n"
                           "  on NET_SIC_load_complete\n"
                           "  walk 9001 from 7 5 to 8 5\n"
                           "  hp -120 from 9001\n"
                           "  attribute 9 880\n"
                           "  attributes 8 1200 9 -3000000000\n"
                           "  exp 5400 400\n"
                           "  death by 9001\n"
                           "  trigger 5001 at 2 3 size 48 32 model 7\n"
                           "  trigger 5002 at 6 1 size 96 64 model 8\n"
                           "  json {\"MsgName\": \"SdkInfo\"}\n"
                           "  notice 城主 上线\n"
                           "step asked\n"
                           "  on NET_SIC_get_remote_role_state\n"
                           "  map 11 at 4 4\n";
  play(text.c_str());
  const uint32_t role = playNewRole();
  ASSERT_NE(role, 0u);
  ASSERT_TRUE(waitFor("NET_SIS_json_base_msg"));
  askFor(9001);
  ASSERT_TRUE(waitFor("NET_SIS_goto_new_map", 2));

  // Picks the name that this layout should use and returns its latest message. When the message
  // came under the other layout's name the result is empty, and the comparison fails without
  // reading anything.
  const auto one = [&](const char* base, const char* ex) {
    const auto all = log.named(wide ? ex : base);
    return all.empty() ? Bytes{} : all.back();
  };
  // The speeds at the load report, riding at the same speeds; where the
  // role stands and faces.
  Expected speed(wide ? "NET_SIS_move_speed_change_ex" : "NET_SIS_move_speed_change");
  speed.u32(role);
  if (wide) {
    // The walking and running speeds are doubles in the 64-bit layout. Their bits are passed
    // through u64(), while the pair that follows stays float in both layouts.
    double walkSpeed = 150, runSpeed = 120;
    uint64_t w = 0, r = 0;
    std::memcpy(&w, &walkSpeed, 8);
    std::memcpy(&r, &runSpeed, 8);
    u64(u64(speed, static_cast<int64_t>(w)), static_cast<int64_t>(r));
  } else {
    speed.u32(bitsOf(150)).u32(bitsOf(120));
  }
  speed.u32(bitsOf(150)).u32(bitsOf(120));
  position(speed, 264, 176);
  position(speed, 0, -1);
  EXPECT_EQ(one("NET_SIS_move_speed_change", "NET_SIS_move_speed_change_ex"), speed.done());

  Expected walk("NET_SIS_synchronize_walk");
  walk.u32(9001);
  // 9001 goes from tile 7 to tile 8 in row 5: x 360 to 408, z 176.
  position(walk, 360, 176);
  position(walk, 408, 176).u32(bitsOf(0)).u32(bitsOf(100)).u8(0);
  EXPECT_EQ(one("NET_SIS_synchronize_walk", "NET_SIS_synchronize_walk"), walk.done());

  Expected hp(wide ? "NET_SIS_role_hp_change_ex" : "NET_SIS_role_hp_change");
  hp.u32(role).u32(0).u8(0).u8(0).u8(0);
  if (wide)
    u64(hp, -120);
  else
    hp.u32(static_cast<uint32_t>(-120));
  hp.u32(0).u32(9001).u32(0).u32(0).u32(0);
  EXPECT_EQ(one("NET_SIS_role_hp_change", "NET_SIS_role_hp_change_ex"), hp.done());

  Expected single(wide ? "NET_SIS_single_role_att_change_ex" : "NET_SIS_single_role_att_change");
  single.u32(9);
  if (wide)
    u64(single, 880);
  else
    single.u32(880);
  EXPECT_EQ(one("NET_SIS_single_role_att_change", "NET_SIS_single_role_att_change_ex"),
            single.done());

  // A value past 32 bits keeps its low 32 in the base layout.
  Expected several(wide ? "NET_SIS_mutiple_role_att_change_ex" : "NET_SIS_mutiple_role_att_change");
  // After the count come pairs of index and value with no gap between them. The base layout keeps
  // 32 bits of -3000000000, which reads as 1294967296.
  several.u16(0).u32(2).u32(8);
  if (wide)
    u64(u64(several, 1200).u32(9), -3000000000);
  else
    several.u32(1200).u32(9).u32(static_cast<uint32_t>(int64_t{-3000000000}));
  EXPECT_EQ(one("NET_SIS_mutiple_role_att_change", "NET_SIS_mutiple_role_att_change_ex"),
            several.done());

  Expected exp(wide ? "NET_SIS_change_role_exp_ex" : "NET_SIS_change_role_exp");
  if (wide)
    u64(u64(exp, 5400), 400);
  else
    exp.u32(5400).u32(400);
  exp.u32(0).u32(0);
  EXPECT_EQ(one("NET_SIS_change_role_exp", "NET_SIS_change_role_exp_ex"), exp.done());

  EXPECT_EQ(one("NET_SIS_role_dead", "NET_SIS_role_dead"), Expected("NET_SIS_role_dead")
                                                               .u32(role)
                                                               .u32(0)
                                                               .u32(9001)
                                                               .zeros(20)
                                                               .u32(0xFFFFFFFF)
                                                               .u32(0)
                                                               .done());

  Expected triggers("NET_SIS_SendAll_Trigger");
  // The map and the count, then for each trigger its id, the middle of its tile, the model in 64
  // bits and its size as a position. Tile (2, 3) gives 120 and 112, tile (6, 1) gives 312 and 48.
  triggers.u32(10).u32(2).u32(5001);
  u64(position(triggers, 120, 112), 7);
  position(triggers, 48, 32).u32(5002);
  u64(position(triggers, 312, 48), 8);
  position(triggers, 96, 64);
  EXPECT_EQ(one("NET_SIS_SendAll_Trigger", "NET_SIS_SendAll_Trigger"), triggers.done());

  EXPECT_EQ(one("NET_SIS_json_base_msg", "NET_SIS_json_base_msg"),
            Expected("NET_SIS_json_base_msg").text("{\"MsgName\": \"SdkInfo\"}", 22).done());
  EXPECT_EQ(one("NET_SIS_paomadeng_string_vertical", "NET_SIS_paomadeng_string_vertical"),
            Expected("NET_SIS_paomadeng_string_vertical").utf16(u"城主 上线", 256).done());

  Expected map("NET_SIS_goto_new_map");
  map.u32(11);
  // The scenario gives no direction with the map change, so the role keeps facing (0, -1).
  position(position(map, 216, 144), 0, -1).u32(0).u32(0);
  EXPECT_EQ(one("NET_SIS_goto_new_map", "NET_SIS_goto_new_map"), map.done());

  // The player's record: the fields that differ between the layouts.
  const Bytes state =
      one("NET_SIS_get_remote_role_state", "NET_SIS_get_remote_role_state_pricitce_ex");
  ASSERT_EQ(state.size(), wide ? 1394u : 790u) << "no buff after the head";
  EXPECT_EQ(u32At(state, 4), state.size());
  EXPECT_EQ(u32At(state, 8), 9001u);
  EXPECT_EQ(u32At(state, 12), 20u);
  EXPECT_EQ(u32At(state, 16), bitsOf(408));
  EXPECT_EQ(u32At(state, 24), bitsOf(176));
  // Attribute i lies at 152 + width * i. The maximum (8) is at 184 or 216 and the current HP (9)
  // at 188 or 224, depending on the layout.
  const size_t width = wide ? 8 : 4;
  EXPECT_EQ(u32At(state, 152 + width * 8), 500u) << "max HP";
  EXPECT_EQ(u32At(state, 152 + width * 9), 400u) << "HP";
  // The upper half has to be 0 too, which reading the low word alone would not show.
  if (wide) {
    EXPECT_EQ(u32At(state, 152 + width * 9 + 4), 0u);
  }
  EXPECT_EQ(u32At(state, 8 + (wide ? 1344 : 744)), 1u) << "class";
  EXPECT_EQ(u32At(state, 8 + (wide ? 1366 : 766)), 0u) << "buffs";
}

// Creatures come into view and answer the state requests; the role
// manager's messages, the buffs' in the world's layout, and any message
// from its fields.
TEST_P(WorldLayouts, SendsCreaturesAndTheRoleMessagesAtTheirOffsets) {
  const bool wide = GetParam();
  servers.setLayout64(wide);
  // Four creatures are declared and three appear at first, in an order that is not that of their
  // ids. 8003 comes with the later step, after 8001 has left.
  play((std::string(kEntry) +
        "monster 8001\n  type 3001\n  at 6 7 face 1 0\n  level 12\n  hp 250 300\n"
        "  transformed\n"
        "monster 8004\n  type 3002\n  owner role\n  dead\n"
        "npc 8002\n  type 4001\n"
        "gather 8003\n  type 5001\n"
        "step arrive\n  on NET_SIC_load_complete\n"
        "  appear 8001 8004 8002\n"
        "  buff role add 1001 5000000000 6000000000\n"
        "  buff 8001 update 1002 20 -30\n"
        "  buff role remove 1001\n"
        "  say 8001 好久 不见\n"
        "  message NET_SIS_PullProgressBar u32:role u32:1999 char[256]:gather\n"
        "step asked\n  on NET_SIC_get_remote_role_state\n  leave 8001\n  appear 8003\n")
           .c_str());
  const uint32_t role = playNewRole();
  ASSERT_NE(role, 0u);
  // The progress bar is the step's last message, so everything checked below has arrived.
  ASSERT_TRUE(waitFor("NET_SIS_PullProgressBar"));
  const char* stateName =
      wide ? "NET_SIS_get_remote_creature_state_ex" : "NET_SIS_get_remote_creature_state";
  auto states = log.named(stateName);
  ASSERT_EQ(states.size(), 3u);
  // The record's fields at 8; the 64-bit attributes move the later ones by 600.
  const size_t shift = wide ? 600 : 0;
  const size_t width = wide ? 8 : 4;
  // One row per creature in the order of the appear line. Where the scenario says nothing, the
  // world fills in level 1, HP 100 of 100, tile (0, 0) and facing (0, -1). The monster with an
  // owner is of kind 4, the plain one of kind 1 and the NPC of kind 3.
  const struct {
    uint32_t id, type, level, bits, kind, owner, hp, maxHp;
    float x, z, faceX, faceZ;
  } appeared[] = {
      {8001, 3001, 12, 0x100, 1, 0, 250, 300, centreX(6), centreZ(7), 1, 0},
      {8004, 3002, 1, 0x1, 4, role, 100, 100, centreX(0), centreZ(0), 0, -1},
      {8002, 4001, 1, 0, 3, 0, 100, 100, centreX(0), centreZ(0), 0, -1},
  };
  for (size_t i = 0; i < std::size(appeared); ++i) {
    const auto& c = appeared[i];
    const Bytes& m = states[i];
    SCOPED_TRACE(c.id);
    // Fixed size in each layout; the 600 bytes between them are the wider attributes.
    ASSERT_EQ(m.size(), wide ? 1280u : 680u);
    EXPECT_EQ(u32At(m, 4), m.size());
    EXPECT_EQ(u32At(m, 8), c.id);
    EXPECT_EQ(u32At(m, 12), c.type);
    EXPECT_EQ(u32At(m, 16), c.level);
    EXPECT_EQ(u32At(m, 20), c.bits) << "dead 0x1, transformed 0x100";
    EXPECT_EQ(u32At(m, 24), bitsOf(c.x));
    EXPECT_EQ(u32At(m, 32), bitsOf(c.z));
    EXPECT_EQ(u32At(m, 36), bitsOf(c.faceX));
    EXPECT_EQ(u32At(m, 44), bitsOf(c.faceZ));
    EXPECT_EQ(u32At(m, 48 + width * 8), c.maxHp);
    EXPECT_EQ(u32At(m, 48 + width * 9), c.hp);
    EXPECT_EQ(u32At(m, 8 + 648 + shift), c.kind);
    EXPECT_EQ(u32At(m, 8 + 652 + shift), c.owner) << "a pet of the role names it";
  }

  // The times of the 64-bit layout whole; their low 32 bits otherwise.
  Expected added(wide ? "NET_SIS_add_role_buffer_ex" : "NET_SIS_add_role_buffer");
  // 5000000000 - 4294967296 = 705032704 is what the 32-bit layout has left of the start, and the
  // end is cut the same way.
  added.u32(role).u32(1001);
  if (wide)
    u64(u64(added, 5000000000), 6000000000).u32(0);
  else
    added.u32(705032704).u32(static_cast<uint32_t>(int64_t{6000000000})).u32(0);
  EXPECT_EQ(log.named(wide ? "NET_SIS_add_role_buffer_ex" : "NET_SIS_add_role_buffer"),
            std::vector<Bytes>{added.done()});
  Expected updated(wide ? "NET_SIS_update_role_buffer_ex" : "NET_SIS_update_role_buffer");
  // The same kind of message, aimed at a creature in view instead of the role. The negative time
  // keeps its sign in both widths.
  updated.u32(8001).u32(1002);
  if (wide)
    u64(u64(updated, 20), -30).u32(0);
  else
    updated.u32(20).u32(static_cast<uint32_t>(-30)).u32(0);
  EXPECT_EQ(log.named(wide ? "NET_SIS_update_role_buffer_ex" : "NET_SIS_update_role_buffer"),
            std::vector<Bytes>{updated.done()});
  // A removal carries no times, so both layouts send it under the same name.
  EXPECT_EQ(log.named("NET_SIS_remove_role_buffer"),
            std::vector<Bytes>{Expected("NET_SIS_remove_role_buffer").u32(role).u32(1001).done()});
  EXPECT_EQ(log.named("NET_SIS_monster_say"),
            std::vector<Bytes>{
                Expected("NET_SIS_monster_say").u32(8001).utf16(u"好久 不见", 256).done()});
  // The scenario spells this message out field by field: the word role stands for the role's id,
  // and the text is padded to its 256 bytes.
  EXPECT_EQ(
      log.named("NET_SIS_PullProgressBar"),
      std::vector<Bytes>{
          Expected("NET_SIS_PullProgressBar").u32(role).u32(1999).text("gather", 256).done()});

  // A creature in view answers its request; one that left does not.
  askFor(8002);
  // Five states in all: the three first appearances, the answer for 8002, and the appearance of
  // 8003 from the step that the request started.
  ASSERT_TRUE(link.pumpUntil([&] { return log.named(stateName).size() >= 5; }));
  states = log.named(stateName);
  EXPECT_EQ(u32At(states[3], 8), 8002u) << "the answer before the step it brings";
  EXPECT_EQ(u32At(states[4], 8), 8003u);
  // Both are asked for in this order, so if 8001 were still answered, its state would be the sixth
  // and not that of 8002.
  askFor(8001);
  askFor(8002);
  ASSERT_TRUE(link.pumpUntil([&] { return log.named(stateName).size() >= 6; }));
  EXPECT_EQ(u32At(log.named(stateName).back(), 8), 8002u) << "8001 left the view";
  const auto kept = world->kept(role);
  ASSERT_TRUE(kept);
  std::vector<uint32_t> inView;
  // The kept creatures come in the order of their ids, not in the order in which they appeared.
  for (const auto& [id, c] : kept->creatures) inView.push_back(id);
  EXPECT_EQ(inView, (std::vector<uint32_t>{8002, 8003, 8004}));
}

// The world drops the game connection right after the message, once; the
// messages of the step after it are not sent, but their state is kept.
TEST_F(WorldRun, DropsRightAfterTheDeathOrTheMapChangeOnce) {
  // The two cases differ in the message that brings the drop and in how the connection ends, which
  // the client logs with different words.
  const struct {
    const char* name;
    bool atDeath;
    Reply::Kind kind;
    const char* logged;
  } cases[] = {
      {"death, closed", true, Reply::CloseAfter, "closed the connection"},
      {"map change, reset", false, Reply::ResetAfter, "failed: Connection reset by peer"},
  };
  login();
  // Counts on through both cases although each has a new world: the numbers in sent() and
  // received() follow the game server's connections. The first case uses 0 and 1, the second 2 and
  // 3.
  size_t connection = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const char* blow = c.atDeath ? "death by 9001" : "map 11 at 4 4";
    // The level line stands after the blow, so it falls behind the drop. The last step holds both
    // a map change and a death, so either kind of drop would get its second chance there.
    const std::string text = std::string(kEntry) +
                             "step arrive\n"
                             "  on NET_SIC_load_complete\n"
                             "  walk 9001 from 7 5 to 8 5\n"
                             "step blow\n"
                             "  on NET_SIC_get_remote_role_state\n  " +
                             blow +
                             "\n"
                             "  level 12\n"
                             "step again\n"
                             "  on NET_SIC_role_revive\n"
                             "  map 12 at 1 1\n"
                             "  walk 9001 from 1 1 to 2 1\n"
                             "  death by 9001\n";
    // The old world goes before play() builds the next one; plain assignment would create the new
    // one first and have two at work on the same servers.
    world.reset();
    play(text.c_str());
    // Chosen before the role joins, so that it is in force when the blow step runs.
    if (c.atDeath)
      world->dropWhileDead(c.kind);
    else
      world->dropAfterMapChange(c.kind);
    joinGame();
    const uint32_t role = createRole();
    ASSERT_NE(role, 0u);
    enter(role);
    loadComplete();
    // In the second case the log still has the walks of the first, so one more than the present
    // number is awaited.
    ASSERT_TRUE(
        waitFor("NET_SIS_synchronize_walk", log.named("NET_SIS_synchronize_walk").size() + 1));
    // Starts before the request that brings the drop, so the client's message about it is caught.
    android::LogCapture capture;
    const int drops = log.drops;
    askFor(9001);
    ASSERT_TRUE(link.pumpUntil([&] { return log.drops > drops; }));
    EXPECT_TRUE(capture.contains(c.logged));
    EXPECT_EQ(world->drops(), 1);
    const char* dropped = c.atDeath ? "NET_SIS_role_dead" : "NET_SIS_goto_new_map";
    EXPECT_EQ(world->sent(connection).back(), dropped) << "the level after it is not sent";
    // The level was raised in the kept state even though the message about it was not sent, so a
    // reconnect starts from 12.
    EXPECT_EQ(world->kept(role)->level, 12);
    // A reset may discard bytes that the client has not read yet, so arrival of the last message
    // is expected for the orderly close alone.
    if (c.kind == Reply::CloseAfter) {
      EXPECT_EQ(namesOf(log.got).back(), dropped) << "a close delivers what came before it";
    }

    ++connection;
    // Joins with the code of the first login and takes the same role, whose state the world has
    // kept.
    joinGame();
    enter(role);
    loadComplete();
    revive();
    // The five are the join, the choice, the state request, the load report and the revival. With
    // the last one received, the final step with its map change and death is under way.
    ASSERT_TRUE(arrived(connection, 5));
    askFor(9001);
    ASSERT_TRUE(waitFor("NET_SIS_get_remote_role_state",
                        log.named("NET_SIS_get_remote_role_state").size() + 1));
    EXPECT_EQ(world->drops(), 1) << "once";
    EXPECT_TRUE(client().is_connected());
    ++connection;
  }
}

TEST_P(WorldLayouts, AReconnectGetsTheKeptStateAndTheViewOnce) {
  const bool wide = GetParam();
  servers.setLayout64(wide);
  // Two steps leave something to restore: a player in view, a trigger, a changed place and a
  // death.
  const std::string text = std::string(kEntry) +
                           "step arrive\n"
                           "  on NET_SIC_load_complete\n"
                           "  trigger 5001 at 2 2 size 48 32 model 1\n"
                           "  walk 9001 from 7 5 to 8 5\n"
                           "step walk\n"
                           "  at 12 5\n"
                           "  hp -200 from 9001\n"
                           "  death by 9001\n";
  play(text.c_str());
  // The death at the end of the walk step ends the first connection, so what follows is a real
  // reconnect.
  world->dropWhileDead(Reply::CloseAfter);
  const uint32_t role = playNewRole();
  ASSERT_NE(role, 0u);
  ASSERT_TRUE(waitFor("NET_SIS_synchronize_walk"));
  // The last of the four runs covers one tile and ends on the step's own, (12, 5).
  travel(5, 5, 12, 5);
  ASSERT_TRUE(link.pumpUntil([&] { return log.drops == 1; }));

  joinGame();
  enter(role);
  // The log has the map entry of the first connection as well; the latest one belongs to the
  // reconnect.
  const Bytes entry = log.named("NET_SIS_goto_new_map").back();
  EXPECT_EQ(u32At(entry, 8), 10u);
  EXPECT_EQ(u32At(entry, 12), bitsOf(centreX(12))) << "where the role walked to";
  EXPECT_EQ(u32At(entry, 20), bitsOf(centreZ(5)));
  const Bytes state = initialStates().back();
  // In this message attribute i lies at 90 + width * i, so the maximum is at 122 or 154 and the HP
  // at 126 or 162.
  const size_t width = wide ? 8 : 4;
  EXPECT_EQ(u32At(state, 90 + width * 8), 1000u) << "max HP";
  EXPECT_EQ(u32At(state, 90 + width * 9), 0u) << "HP";
  EXPECT_EQ(u32At(state, wide ? 1306 : 702) & 1, 1u) << "dead";

  loadComplete();
  ASSERT_TRUE(waitFor("NET_SIS_SendAll_Trigger", 2));
  // The player walked in on the first connection, but is shown standing now, since the walk is
  // over. No message of the steps is repeated.
  EXPECT_EQ(world->sent(1),
            (std::vector<std::string>{"NET_SIS_synchronize_stand", "NET_SIS_SendAll_Trigger"}));
  const Bytes stand = log.named("NET_SIS_synchronize_stand").back();
  EXPECT_EQ(u32At(stand, 8), 9001u);
  // Tile (8, 5), the end of the earlier walk.
  EXPECT_EQ(u32At(stand, 12), bitsOf(centreX(8)));
  EXPECT_EQ(u32At(stand, 20), bitsOf(centreZ(5)));
  // The first trigger's id comes after the map and the count.
  EXPECT_EQ(u32At(log.named("NET_SIS_SendAll_Trigger").back(), 16), 5001u);

  // A second load report shows nothing again: the answer after it comes next.
  loadComplete();
  // The answer is the marker: if the second load report had sent anything, it would stand before
  // this in the list.
  askFor(9001);
  const char* appearance =
      wide ? "NET_SIS_get_remote_role_state_pricitce_ex" : "NET_SIS_get_remote_role_state";
  ASSERT_TRUE(waitFor(appearance));
  EXPECT_EQ(world->sent(1), (std::vector<std::string>{"NET_SIS_synchronize_stand",
                                                      "NET_SIS_SendAll_Trigger", appearance}));
  EXPECT_EQ(world->received(1),
            (std::vector<std::string>{"NET_SIC_join_game", "NET_SIC_select_role",
                                      "NET_SIC_get_role_init_state", "NET_SIC_load_complete",
                                      "NET_SIC_load_complete", "NET_SIC_get_remote_role_state"}));
  EXPECT_EQ(world->stepsDone(), (std::vector<std::string>{"arrive", "walk"}));
}

// A server streaming tiny messages cannot hold a step: each takes at most
// what was queued when it began, while the stream runs on; the stream ends
// with the connection.
TEST_F(WorldRun, AStreamRunsUntilTheConnectionClosesAndAStepTakesWhatWasQueued) {
  play(
      "role\n"
      "  map 10 at 5 5\n"
      "step arrive\n"
      "  on NET_SIC_load_complete\n"
      "  stand 9001 at 6 5\n"
      "  stream 9001\n");
  // Only the first and the last stand are kept: the stream is endless.
  struct Stands {
    Bytes first, last;
    // The first stand is stored once and each later one overwrites last, so memory stays bounded
    // however long the stream runs.
    unsigned int on(s_net_cmd* cmd) {
      (first.empty() ? first : last) = bytesOf(cmd);
      return 0;
    }
  } stands;
  const char* kStand = "NET_SIS_synchronize_stand";
  // The log would store every message of the stream, so it gives this name up to the small
  // recorder.
  client().unregister_net_cmd(kStand, &log, &ClientLog::on);
  client().register_net_cmd(kStand, &stands, &Stands::on);
  ASSERT_NE(playNewRole(), 0u);
  ASSERT_TRUE(link.pumpUntil([&] { return !stands.last.empty(); }));
  for (int step = 0; step < 5; ++step) {
    const uint64_t dispatched = client().recv_counts().dispatched;
    // Makes sure that a message is waiting before the step, as a step with an empty queue would
    // dispatch nothing and prove nothing.
    ASSERT_TRUE(testnet::waitFor([&] { return client().recv_counts().queued > dispatched; }));
    // Called directly and not through the link, so exactly one step lies between the two readings
    // of the counters.
    client().step();
    const auto counts = client().recv_counts();
    EXPECT_GT(counts.dispatched, dispatched) << step;
    // The queue goes on growing during the step. The limit is the number queued when its batch
    // began, so the step has to end although more is there.
    EXPECT_LE(counts.dispatched, counts.queued_at_batch)
        << "step " << step << " took messages queued after it began";
  }
  EXPECT_GT(world->streamed(), client().recv_counts().dispatched) << "the stream ran ahead";
  EXPECT_EQ(stands.first, stands.last) << "the same stand, again and again";
  // The recorder is a local of this test and has to be off the client before the test returns.
  client().unregister_net_cmd(kStand, &stands, &Stands::on);
  // Closing ends the stream; after that the world is destroyed, ahead of the servers it works on.
  client().close();
  world.reset();
}

// A skill as the client sends it: from the role's place at a target, its
// point the facing of a charge.
Bytes skillAt(float x, float z, uint32_t target, uint32_t skill, float pointX = 0,
              float pointZ = 0) {
  // Target 0 means that the skill names nobody. The point defaults to (0, 0), which gives a charge
  // no direction.
  Expected e("NET_SIC_skill");
  e.u32(10);
  position(e, x, z).u32(target).u32(skill).u32(0);
  return position(e, pointX, pointZ).u16(0).done();
}

// Each skill naming a monster in view takes the scenario's damage from its
// HP, told as an HP change and the monster's HP; the blow that takes the
// last of it kills it and leaves its corpse. A skill at the dead monster,
// an NPC, nobody or an unknown id takes nothing. Who hit a monster first
// is told as the scenario says.
TEST_P(WorldLayouts, SkillsTakeAMonstersHpUntilItLiesAsACorpse) {
  const bool wide = GetParam();
  servers.setLayout64(wide);
  std::string entry = kEntry;
  // Placed before the player's block, so the damage belongs to the role.
  entry.insert(entry.find("player"), "  damage 120\n");
  play((entry + "monster 8002\n  type 3101\n  at 8 6\n  hp 300 300\n"
                "npc 8101\n  type 4101\n  at 3 8\n"
                "step arrive\n  on NET_SIC_load_complete\n  appear 8002 8101\n"
                "  firsthurt 8002 by 9001\n  firsthurt 8101 by role\n")
           .c_str());
  const uint32_t role = playNewRole();
  ASSERT_NE(role, 0u);
  ASSERT_TRUE(waitFor("NET_SIS_remote_creature_first_hurt", 2));
  EXPECT_EQ(log.named("NET_SIS_remote_creature_first_hurt"),
            (std::vector<Bytes>{
                Expected("NET_SIS_remote_creature_first_hurt").u32(8002).u32(9001).done(),
                Expected("NET_SIS_remote_creature_first_hurt").u32(8101).u32(role).done()}));

  // Three targets that take nothing come first: the NPC, nobody and an unknown id. Three blows
  // then kill the monster, and the fourth finds it dead.
  for (uint32_t target : {8101u, 0u, 7777u, 8002u, 8002u, 8002u, 8002u})
    send(skillAt(264, 176, target, 101));
  askFor(8002);  // answered after every skill before it
  const char* stateName =
      wide ? "NET_SIS_get_remote_creature_state_ex" : "NET_SIS_get_remote_creature_state";
  // The two appearances and this answer. The answer also shows that the skills before it have been
  // handled.
  ASSERT_TRUE(waitFor(stateName, 3));

  const char* hpName = wide ? "NET_SIS_role_hp_change_ex" : "NET_SIS_role_hp_change";
  const char* attName =
      wide ? "NET_SIS_single_remote_att_change_ex" : "NET_SIS_single_remote_att_change";
  std::vector<Bytes> hits, values;
  // The monster's HP goes 300, 180, 60, 0. The change told is -120 each time, also for the last
  // blow, which had only 60 left to take; the value beside it stops at 0.
  for (int64_t left : {180, 60, 0}) {
    Expected hp(hpName);
    hp.u32(8002).u32(0).u8(0).u8(0).u8(0);
    if (wide)
      u64(hp, -120);
    else
      hp.u32(static_cast<uint32_t>(-120));
    hits.push_back(hp.u32(0).u32(role).u32(101).u32(0).u32(0).done());
    Expected value(attName);
    // Attribute 9 is the current HP, the same index that the role's own messages use.
    value.u32(8002).u32(9);
    values.push_back((wide ? u64(value, left) : value.u32(static_cast<uint32_t>(left))).done());
  }
  EXPECT_EQ(log.named(hpName), hits);
  EXPECT_EQ(log.named(attName), values);
  EXPECT_EQ(log.named("NET_SIS_role_dead"), (std::vector<Bytes>{Expected("NET_SIS_role_dead")
                                                                    .u32(8002)
                                                                    .u32(0)
                                                                    .u32(role)
                                                                    .zeros(20)
                                                                    .u32(0xFFFFFFFF)
                                                                    .u32(0)
                                                                    .done()}));
  Expected corpse("NET_SIS_Creature_Boby");
  // Names the corpse's creature and type; the place is the tile where the monster stood.
  corpse.u32(8002).u32(3101).u32(0).u32(1);
  EXPECT_EQ(log.named("NET_SIS_Creature_Boby"),
            std::vector<Bytes>{position(corpse, centreX(8), centreZ(6)).done()});
  // The latest state is the answer asked for after the blows, not the appearance, so it has to
  // show the death.
  const Bytes state = log.named(stateName).back();
  const size_t width = wide ? 8 : 4;
  EXPECT_EQ(u32At(state, 20), 1u) << "dead";
  EXPECT_EQ(u32At(state, 48 + width * 9), 0u) << "no HP left";
  const auto kept = world->kept(role);
  ASSERT_TRUE(kept);
  EXPECT_TRUE(kept->creatures.at(8002).dead);
  // 100 is the HP an NPC has when the scenario gives none.
  EXPECT_EQ(kept->creatures.at(8101).hp, 100) << "an NPC takes no damage";
  std::lock_guard<std::mutex> lock(traceMutex);
  EXPECT_NE(std::find(traces.begin(), traces.end(),
                      "monster 8002 died of skill 101; its corpse lies at (8, 6)"),
            traces.end());
}

// A charge (a skill among the 100 ids from 1010700) carries the role two
// tiles along the point it sent, the facing, rounded to one of the eight
// directions, and ends at once; other skills move nobody.
TEST_F(WorldRun, AChargeCarriesTheRoleTwoTilesAlongItsFacingAndEnds) {
  play((std::string(kEntry) +
        "step arrive\n  on NET_SIC_load_complete\n  walk 9001 from 7 5 to 8 5\n")
           .c_str());
  const uint32_t role = playNewRole();
  ASSERT_NE(role, 0u);
  ASSERT_TRUE(waitFor("NET_SIS_synchronize_walk"));
  // Each row starts where the previous one ended. (-0.8, 0.6) is nearest the diagonal, so (7, 3)
  // goes to (5, 5); (0.3, -0.95) is nearest straight up, so (5, 5) goes to (5, 3). A charge with
  // no direction stays in place and is still answered.
  const struct {
    uint32_t skill;
    float faceX, faceZ;
    int toX, toY;  // where the role is kept after it
  } cases[] = {
      {1010700, 1, 0, 7, 5},         {1010799, 0, -1, 7, 3}, {1010701, -0.8f, 0.6f, 5, 5},
      {1010701, 0.3f, -0.95f, 5, 3}, {1010701, 0, 0, 5, 3},  {1010800, 1, 0, 5, 3},
      {1010699, 1, 0, 5, 3},         {101, 1, 0, 5, 3},
  };
  int x = 5, y = 5;
  // The number of charges so far is the number of moves and ends that should be in the log, so the
  // skills beside the range are checked to bring neither.
  size_t charges = 0, answers = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.skill) + " facing " + std::to_string(c.faceX) + ", " +
                 std::to_string(c.faceZ));
    send(skillAt(centreX(x), centreZ(y), 0, c.skill, c.faceX, c.faceZ));
    askFor(9001);
    ASSERT_TRUE(waitFor("NET_SIS_get_remote_role_state", ++answers));
    // Dividing by 100 gives 10107 for 1010700 to 1010799, and 10106 or 10108 for the neighbours in
    // the table.
    const bool charge = c.skill / 100 == 10107;
    if (charge) ++charges;
    const auto moves = log.named("NET_SIS_special_move");
    ASSERT_EQ(moves.size(), charges);
    ASSERT_EQ(log.named("NET_SIS_Collide_End").size(), charges);
    x = c.toX;
    y = c.toY;
    EXPECT_EQ(world->kept(role)->x, centreX(x));
    EXPECT_EQ(world->kept(role)->z, centreZ(y));
    if (!charge) continue;
    Expected move("NET_SIS_special_move");
    move.u32(1).u32(role);
    // Holds the place where the charge ends, which is also where the world keeps the role.
    EXPECT_EQ(moves.back(), position(move, centreX(x), centreZ(y)).done());
    EXPECT_EQ(log.named("NET_SIS_Collide_End").back(),
              Expected("NET_SIS_Collide_End").u32(role).done());
  }
}

// A trigger request goes to the step waiting for it, whose map change is
// the answer; one no step takes is answered with the unlock.
TEST_F(WorldRun, ATriggerRequestIsTakenByTheStepWaitingForItOrUnlocked) {
  // The gate step does nothing by itself. It stands before the portal step so that the first
  // request arrives while the portal is not yet waiting.
  play((std::string(kEntry) +
        "step arrive\n  on NET_SIC_load_complete\n  walk 9001 from 7 5 to 8 5\n"
        "step gate\n  on NET_SIC_get_remote_role_state\n"
        "step portal\n  on NET_SIC_role_map_trigger\n  map 11 at 4 4\n")
           .c_str());
  const uint32_t role = playNewRole();
  ASSERT_NE(role, 0u);
  ASSERT_TRUE(waitFor("NET_SIS_synchronize_walk"));
  const Bytes request = Expected("NET_SIC_role_map_trigger").u32(1).u32(0).done();
  send(request);  // the current step waits for something else
  ASSERT_TRUE(waitFor("NET_SIS_trigger_unlock"));
  // Finishes the gate step, which makes the portal the current one; the same request now has a
  // taker.
  askFor(9001);
  send(request);
  // The second map change in the log, as the first belongs to the role's entry.
  ASSERT_TRUE(waitFor("NET_SIS_goto_new_map", 2));
  loadComplete();
  send(request);  // no step is left
  ASSERT_TRUE(waitFor("NET_SIS_trigger_unlock", 2));
  // Two unlocks for three requests: the one the portal took got the map change and no unlock.
  EXPECT_EQ(log.named("NET_SIS_trigger_unlock"),
            std::vector<Bytes>(2, Expected("NET_SIS_trigger_unlock").done()));
  EXPECT_EQ(world->kept(role)->mapId, 11u);
  EXPECT_EQ(world->stepsDone(), (std::vector<std::string>{"arrive", "gate", "portal"}));
  std::lock_guard<std::mutex> lock(traceMutex);
  EXPECT_NE(std::find(traces.begin(), traces.end(), "#0 NET_SIC_role_map_trigger 1"), traces.end());
  EXPECT_NE(std::find(traces.begin(), traces.end(),
                      "trigger 1: no step takes it, NET_SIS_trigger_unlock"),
            traces.end());
}

// The inventory: the requests' golden bytes, written here field by field
// from the layouts, and the records read back at their offsets.

template <class T>
T at(const Bytes& msg, size_t offset) {
  // A message too short for the field gives 0 and is not read past its end. The size is therefore
  // checked on its own, since an expected 0 would also match a missing field. Copying allows the
  // odd offsets of the packed records.
  T v{};
  if (msg.size() >= offset + sizeof v) std::memcpy(&v, msg.data() + offset, sizeof v);
  return v;
}

// Slots and counts are signed, and -1 for no slot has to arrive as 0xFFFF.
Expected& i16(Expected& e, int16_t v) { return e.u16(static_cast<uint16_t>(v)); }

// Leaves the role's block open, so that items, equipment and purses can be appended with two
// spaces of indent. The bag line is what gives the role an inventory.
const std::string kCarrier =
    "role\n"
    "  map 10 at 5 5\n"
    "  hp 1000 1000\n"
    "  bag 40 storage 24\n";

// A full request has 28 bytes. The count says how much of the stack goes: 0 stands for all of it,
// and a number below the stack's size splits it when the target slot is empty.
Bytes moveInside(int32_t con, int64_t serial, int16_t num, int16_t dst) {
  Expected e("NET_SIC_item_position_change");
  e.u32(static_cast<uint32_t>(con));
  u64(e, serial);
  i16(e, num);
  i16(e, dst);
  return e.u32(0xFFFFFFFF).done();
}

// Describes both records after the move, each with its slot and count; the first is the one the
// request named. A count of 0 means that the record is gone, and serial -1 that there is no second
// one. The flag tells of a record made by a split.
Bytes insideAnswer(int64_t serial1, int64_t serial2, int16_t pos1, int16_t pos2, int16_t num1,
                   int16_t num2, bool created) {
  Expected e("NET_SIS_item_position_change");
  u64(u64(e.u32(1), serial1), serial2);
  i16(i16(i16(i16(e, pos1), pos2), num1), num2);
  return e.u32(created ? 1 : 0).done();
}

// Moves a record between containers. The tests use 1 for the bag, 4 for the storage, 5 for what is
// worn, 13 for the consignment and 14 for the mounts.
Bytes moveAcross(int32_t src, int64_t serial, int32_t dst, int16_t pos) {
  Expected e("NET_SIC_item_position_change_extend");
  u64(e.u32(static_cast<uint32_t>(src)), serial).u32(static_cast<uint32_t>(dst));
  i16(e, pos).u16(0).u32(1002006).u32(0);
  return e.done();
}

// Two records that change places: the first goes from src1 to dst1 at pos1, the second from src2
// to dst2 at pos2. Where one side was empty, its serial is -1 and its count 0, and its slot is the
// one left behind.
struct AcrossAnswer {
  int32_t src1, src2, dst1, dst2;
  int16_t pos1, pos2;
  int64_t serial1, serial2;
  int16_t num1, num2;
  uint32_t error;
};

// Writes the fields grouped by kind, as the message has them: containers, slots, serials, counts
// and the error.
Bytes acrossAnswer(const AcrossAnswer& a) {
  Expected e("NET_SIS_item_position_change_extend");
  for (int32_t c : {a.src1, a.src2, a.dst1, a.dst2}) e.u32(static_cast<uint32_t>(c));
  i16(i16(e, a.pos1), a.pos2);
  u64(u64(e, a.serial1), a.serial2);
  i16(i16(e, a.num1), a.num2);
  return e.u32(a.error).done();
}

// Shared by the answers that consist of a code and the serial the request named.
Bytes coded(const char* name, uint32_t code, int64_t serial) {
  Expected e(name);
  return u64(e.u32(code), serial).done();
}

Bytes withSerial(const char* name, int64_t serial) {
  Expected e(name);
  return u64(e, serial).done();
}

class WorldInventory : public WorldRun {
 protected:
  // The n-th (from 1) message of that name, once it came; empty when it
  // did not.
  Bytes nth(const char* name, size_t n) {
    // Returns nothing when the message does not come in time, so the comparison in the caller
    // fails instead of reading past the list.
    if (!waitFor(name, n)) return {};
    return log.named(name)[n - 1];
  }
  // The pointer leads into the member kept, which each call replaces: use it before the next call
  // and do not hold two at once. Null means that the slot is empty or that there is no inventory.
  const testserver::ItemRecord* keptAt(uint32_t role, int32_t con, int16_t slot) {
    kept = world->kept(role);
    if (!kept || !kept->inventory) return nullptr;
    return kept->inventory->at(con, slot);
  }
  std::optional<testserver::KeptRole> kept;
};

class WorldInventoryLayouts : public WorldInventory, public ::testing::WithParamInterface<bool> {};

INSTANTIATE_TEST_SUITE_P(Layouts, WorldInventoryLayouts, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "ex" : "base"; });

TEST_P(WorldInventoryLayouts, TheInitialStateListsEveryRecordAndThePurses) {
  const bool wide = GetParam();
  servers.setLayout64(wide);
  // The records are spread over bag, storage and worn pieces, and their order in the text is not
  // the order of the list.
  play((kCarrier +
        "  item 5001 1001001 count 15 at bag 0 bind 2 uses 3\n"
        "  equip 5101 2001001 at equip 0 luck -2 quality 3 rating 77 consolidate 4 gems 11 12 "
        "attr 8 120 9 -40\n"
        "  item 5002 1001002 count 5 at storage 3\n"
        "  purse gold 3000000000 bindgold 30 yuanbao 2500 bindyuanbao 7 honour 12\n")
           .c_str());
  ASSERT_NE(playNewRole(), 0u);
  // The number picks the part of the state: 2 is the item list and 7 the purses.
  send(Expected("NET_SIC_get_role_init_state").u32(2).done());
  send(Expected("NET_SIC_get_role_init_state").u32(7).done());

  const size_t item = wide ? 7301 : 6901;
  // A piece of equipment is an item record with its properties behind it: 8149 - 6901 = 1248
  // bytes, or 9049 - 7301 = 1748 in the 64-bit layout.
  const size_t equip = wide ? 9049 : 8149;
  const Bytes list =
      nth(wide ? "NET_SIS_get_role_init_state_item_ex" : "NET_SIS_get_role_init_state_item", 1);
  ASSERT_EQ(list.size(), 16 + item + item + equip) << "bag, storage, then the worn piece";
  // The head holds the sizes of the bag and the storage and the number of records; the first
  // record begins at 16.
  EXPECT_EQ(at<int16_t>(list, 8), 40);
  EXPECT_EQ(at<int16_t>(list, 10), 24);
  EXPECT_EQ(at<int32_t>(list, 12), 3);
  // Offsets follow from the sizes: the second record begins one item after the first, and the
  // equipment after two.
  const struct {
    size_t offset;
    int64_t serial;
    uint32_t type;
    int16_t count;
    int32_t container;
    int16_t slot;
  } records[] = {{16, 5001, 1001001, 15, 1, 0},
                 {16 + item, 5002, 1001002, 5, 4, 3},
                 {16 + 2 * item, 5101, 2001001, 1, 5, 0}};
  for (const auto& r : records) {
    EXPECT_EQ(at<int64_t>(list, r.offset), r.serial);
    EXPECT_EQ(at<uint32_t>(list, r.offset + 8), r.type) << r.serial;
    EXPECT_EQ(at<int16_t>(list, r.offset + 12), r.count) << r.serial;
    EXPECT_EQ(at<int32_t>(list, r.offset + 29), r.container) << r.serial;
    EXPECT_EQ(at<int16_t>(list, r.offset + 33), r.slot) << r.serial;
  }
  EXPECT_EQ(at<uint8_t>(list, 16 + 16), 2) << "bind";
  EXPECT_EQ(at<int32_t>(list, 16 + 17), 3) << "uses";
  // The third record begins after two items, and its properties after its own item part, which
  // makes three item lengths in all.
  const size_t props = 16 + 2 * item + item;
  // An attribute is a 4-byte index and a value of 4 or 8 bytes.
  const size_t entry = wide ? 12 : 8;
  EXPECT_EQ(at<int32_t>(list, props), 8);
  EXPECT_EQ(at<int32_t>(list, props + entry), 9);
  if (wide)
    EXPECT_EQ(at<int64_t>(list, props + entry + 4), -40);
  else
    EXPECT_EQ(at<int32_t>(list, props + entry + 4), -40);
  // The fixed-size attribute area, 220 or 320 bytes, is full length even though two attributes are
  // used. Luck, quality and the gems come after it.
  const size_t base = props + (wide ? 320 : 220);
  EXPECT_EQ(at<int8_t>(list, base), -2) << "luck";
  EXPECT_EQ(at<uint8_t>(list, base + 1), 3) << "quality";
  EXPECT_EQ(at<int32_t>(list, base + 2), 77) << "rating";
  EXPECT_EQ(at<uint8_t>(list, base + 7), 4) << "consolidate";
  EXPECT_EQ(at<uint32_t>(list, base + 8), 11u);
  EXPECT_EQ(at<uint32_t>(list, base + 12), 12u);
  EXPECT_EQ(at<uint32_t>(list, base + 16), 0u);

  const Bytes money =
      nth(wide ? "NET_SIS_get_role_init_state_money_ex" : "NET_SIS_get_role_init_state_money", 1);
  // Gold and bound gold have 64 bits in both layouts, so 3000000000 fits either way. The yuanbao
  // purses grow from 4 to 8 bytes, which moves the fields behind them.
  if (wide) {
    ASSERT_EQ(money.size(), 56u);
    EXPECT_EQ(at<int64_t>(money, 8), 7);
    EXPECT_EQ(at<int64_t>(money, 16), 3000000000);
    EXPECT_EQ(at<int64_t>(money, 24), 30);
    EXPECT_EQ(at<int64_t>(money, 40), 2500);
    EXPECT_EQ(at<int32_t>(money, 52), 12);
  } else {
    ASSERT_EQ(money.size(), 48u);
    EXPECT_EQ(at<int32_t>(money, 8), 7);
    EXPECT_EQ(at<int64_t>(money, 12), 3000000000);
    EXPECT_EQ(at<int64_t>(money, 20), 30);
    EXPECT_EQ(at<int32_t>(money, 36), 2500);
    EXPECT_EQ(at<int32_t>(money, 44), 12);
  }
  std::lock_guard<std::mutex> lock(traceMutex);
  EXPECT_NE(std::find(traces.begin(), traces.end(), "item list: 3 records, bag 40, storage 24"),
            traces.end());
}

// Without the role block's inventory nothing of it is answered.
TEST_F(WorldInventory, AScenarioWithoutAnInventoryAnswersNone) {
  // Cutting the text at the bag line removes the only line that mentions an inventory.
  play(kCarrier.substr(0, kCarrier.find("  bag")).c_str());
  ASSERT_NE(playNewRole(), 0u);
  send(Expected("NET_SIC_get_role_init_state").u32(2).done());
  send(moveInside(1, 5001, 0, 3));
  askFor(9001);
  // Eight requests in all: join, creation, choice, two state requests, load report, move and
  // query. Once the world has received the last, an answer to the two before it would be in its
  // list; 9001 is not declared here and brings none.
  ASSERT_TRUE(arrived(0, 8));
  EXPECT_TRUE(world->sent(0).empty());
}

// A split, a merge, a swap, a move, a refusal (its records where they
// are), a short request and a merge up to the stack limit.
TEST_F(WorldInventory, MovesSplitsMergesAndSwapsInsideTheBag) {
  // The step starts at the fourth move, which is still carried out, and so refuses the fifth.
  play((kCarrier + "  item 5001 1001001 count 15 at bag 0\n"
                   "  item 5002 1001001 count 8 at bag 1\n"
                   "  item 5003 1001002 count 5 at bag 2\n"
                   "step refusal\n"
                   "  on NET_SIC_item_position_change 4\n"
                   "  refuse NET_SIC_item_position_change 3\n")
           .c_str());
  const uint32_t role = playNewRole();
  ASSERT_NE(role, 0u);
  // Each row builds on the ones before it. The split takes 5 of 15 as new record 5004, the next
  // number after 5003. The merge brings slot 0 from 10 to 18, and the last one fills it to 20 with
  // 2 of the 5 pieces, so 3 stay in slot 2.
  const struct {
    int64_t serial;
    int16_t num;
    int16_t dst;
    Bytes answer;
  } cases[] = {
      {5001, 5, 10, insideAnswer(5001, 5004, 0, 10, 10, 5, true)},  // split: a new serial
      {5002, 0, 0, insideAnswer(5002, 5001, 1, 0, 0, 18, false)},   // merged away
      {5003, 0, 10, insideAnswer(5003, 5004, 10, 2, 5, 5, false)},  // another type: a swap
      {5003, 5, 11, insideAnswer(5003, -1, 11, 10, 5, 0, false)},   // the whole stack moves
      {5003, 0, 2, insideAnswer(5003, 5004, 11, 2, 5, 5, false)},   // refused: where they are
      {5004, 0, 0, insideAnswer(5004, 5001, 2, 0, 3, 20, false)},   // up to the stack limit
  };
  size_t n = 0;
  for (const auto& c : cases) {
    // Sent just before the last move. It has 20 bytes of the needed 28, and if it were answered,
    // the sixth answer would not be the one expected.
    if (++n == 6) send(Expected("NET_SIC_item_position_change").u32(1).zeros(8).done());
    send(moveInside(1, c.serial, c.num, c.dst));
    EXPECT_EQ(nth("NET_SIS_item_position_change", n), c.answer) << n;
  }
  // The end state after all the rows, read from the world and not from its answers.
  EXPECT_EQ(keptAt(role, 1, 0)->count, 20);
  EXPECT_EQ(keptAt(role, 1, 1), nullptr);
  EXPECT_EQ(keptAt(role, 1, 2)->serial, 5004);
  EXPECT_EQ(keptAt(role, 1, 2)->count, 3);
  EXPECT_EQ(keptAt(role, 1, 10), nullptr);
  EXPECT_EQ(keptAt(role, 1, 11)->serial, 5003);
  EXPECT_EQ(log.named("NET_SIS_item_position_change").size(), 6u) << "the short one unanswered";
  std::lock_guard<std::mutex> lock(traceMutex);
  EXPECT_NE(std::find(traces.begin(), traces.end(),
                      "NET_SIC_item_position_change: 20 bytes, short of 28"),
            traces.end());
}

TEST_F(WorldInventory, EquipsTakesOffMovesAcrossMountsAndDrops) {
  // The new ring starts in the bag and the old one is worn in the same slot, 9, so that putting on
  // the one has to take off the other.
  play((kCarrier + "  item 5001 1001001 count 15 at bag 0\n"
                   "  equip 5201 2009002 at bag 3\n"
                   "  equip 5101 2009001 at equip 9\n"
                   "  equip 5301 2013001 at mounts 0\n"
                   "step refusal\n"
                   "  on NET_SIC_load_complete\n"
                   "  refuse NET_SIC_equip 9\n")
           .c_str());
  const uint32_t role = playNewRole();
  ASSERT_NE(role, 0u);
  // Names the slot to wear the piece in, then the piece.
  const auto equip = [&](int32_t pos, int64_t serial) {
    Expected e("NET_SIC_equip");
    send(u64(e.u32(static_cast<uint32_t>(pos)), serial).done());
  };
  // Names the bag slot first, then the piece and the slot it is worn in.
  const auto unequip = [&](int16_t to, int64_t serial, int32_t pos) {
    Expected e("NET_SIC_unequip");
    i16(e, to).u16(0);
    send(u64(e, serial).u32(static_cast<uint32_t>(pos)).done());
  };
  const char* kMove = "NET_SIS_item_position_change_extend";

  equip(9, 5201);
  EXPECT_EQ(nth("NET_SIS_equip", 1), coded("NET_SIS_equip", 9, 5201)) << "refused, no move";
  // The same request again: the scripted refusal was used up by the first, and this time the move
  // follows the answer.
  equip(9, 5201);
  EXPECT_EQ(nth("NET_SIS_equip", 2), coded("NET_SIS_equip", 0, 5201));
  EXPECT_EQ(nth(kMove, 1), acrossAnswer({1, 5, 5, 1, 9, 3, 5201, 5101, 1, 1, 0}))
      << "the worn ring goes to the bag slot left";
  unequip(0, 5201, 9);
  // The bag slot asked for holds 5001, and the request is answered with code 1 without a swap.
  EXPECT_EQ(nth("NET_SIS_unequip", 1), coded("NET_SIS_unequip", 1, 5201)) << "bag slot 0 is taken";
  unequip(4, 5201, 9);
  EXPECT_EQ(nth("NET_SIS_unequip", 2), coded("NET_SIS_unequip", 0, 5201));
  // The worn side is still described first. Nothing comes into slot 9, hence serial -1 and count
  // 0, and 5201 stands as the second record with its new bag slot.
  EXPECT_EQ(nth(kMove, 2), acrossAnswer({1, 5, 5, 1, 9, 4, -1, 5201, 0, 1, 0}));
  send(moveAcross(1, 5001, 4, 5));
  // The stack of 15 leaves bag slot 0 for storage slot 5.
  EXPECT_EQ(nth(kMove, 3), acrossAnswer({1, 4, 4, 1, 5, 0, 5001, -1, 15, 0, 0}));
  send(moveAcross(1, 5001, 4, 6));
  EXPECT_EQ(nth(kMove, 4), acrossAnswer({1, 4, 4, 1, -1, 6, 5001, -1, 0, 0, 1}))
      << "no longer in the bag: the error form names the slots asked";
  send(withSerial("NET_SIC_Equip_ride", 5301));
  EXPECT_EQ(nth("NET_SIS_Equip_ride", 1), coded("NET_SIS_Equip_ride", 0, 5301));
  // A mount is worn in slot 13. Its place among the mounts, slot 0, is free until it is taken off
  // again.
  EXPECT_EQ(nth(kMove, 5), acrossAnswer({14, 5, 5, 14, 13, 0, 5301, -1, 1, 0, 0}));
  // 5101 has been in bag slot 3 since the swap, and the removal names that slot with nothing left.
  Expected drop("NET_SIC_role_putdown_item");
  send(u64(drop, 5101).u8(0).u32(0).done());
  Expected dropped("NET_SIS_role_putdown_item");
  EXPECT_EQ(nth("NET_SIS_role_putdown_item", 1), u64(dropped, 5101).u32(0).done());
  Expected removal("NET_SIS_item_remove");
  u64(removal.u32(1), 5101);
  EXPECT_EQ(nth("NET_SIS_item_remove", 1), i16(i16(removal, 3), 0).u32(0).done());
  send(withSerial("NET_SIC_UnEquip_ride", 5301));
  EXPECT_EQ(nth("NET_SIS_UnEquip_ride", 1), coded("NET_SIS_UnEquip_ride", 0, 5301));
  EXPECT_EQ(nth(kMove, 6), acrossAnswer({14, 5, 5, 14, 13, 0, -1, 5301, 0, 1, 0}));

  // Nothing is worn in slot 9 now, as the second ring was taken off and the first dropped.
  EXPECT_EQ(keptAt(role, 5, 9), nullptr);
  EXPECT_EQ(keptAt(role, 1, 4)->serial, 5201);
  EXPECT_EQ(keptAt(role, 4, 5)->serial, 5001);
  EXPECT_EQ(keptAt(role, 14, 0)->serial, 5301);
  EXPECT_EQ(keptAt(role, 1, 3), nullptr) << "dropped";
  EXPECT_EQ(log.named(kMove).size(), 6u);
}

// The stack answer after the merges, the client's order in both forms,
// a lying order, a refusal and the key information.
TEST_F(WorldInventory, StacksThenAppliesTheClientsOrderInEitherForm) {
  // The step waits for the second reorder, which is the lying one, so the refusal meets the stack
  // request sent after it.
  play((kCarrier + "  item 5001 1001001 count 15 at bag 0\n"
                   "  item 5002 1001002 count 5 at bag 3\n"
                   "  item 5003 1001001 count 10 at bag 5\n"
                   "  equip 5004 2009001 at bag 7\n"
                   "step refusal\n"
                   "  on NET_SIC_item_reorder 2\n"
                   "  refuse NET_SIC_stack_item 7\n")
           .c_str());
  const uint32_t role = playNewRole();
  ASSERT_NE(role, 0u);
  const Bytes stackBag = Expected("NET_SIC_stack_item").u32(1).done();
  const Bytes stacked = Expected("NET_SIS_stack_item").u32(1).done();

  send(stackBag);
  // 5003 fills 5001 up from 15 to 20 and keeps 5. The merge is told as a move inside the bag
  // before the stack answer.
  EXPECT_EQ(nth("NET_SIS_item_position_change", 1), insideAnswer(5003, 5001, 5, 0, 5, 20, false));
  EXPECT_EQ(nth("NET_SIS_stack_item", 1), stacked);
  // Lists the old slots in their new order: what was in 7 goes to 0, what was in 0 to 1, 5 to 2
  // and 3 stays. The answer repeats the list after its code and the container.
  Expected full("NET_SIC_item_reorder");
  full.u32(0xFFFFFFFF).u8(0);
  i16(i16(i16(i16(i16(full, 4), 7), 0), 5), 3);
  send(full.done());
  Expected fullAnswer("NET_SIS_item_reorder");
  fullAnswer.u32(0).u32(1);
  i16(i16(i16(i16(i16(fullAnswer, 4), 7), 0), 5), 3);
  EXPECT_EQ(nth("NET_SIS_item_reorder", 1), fullAnswer.done());
  EXPECT_EQ(keptAt(role, 1, 0)->serial, 5004);
  EXPECT_EQ(keptAt(role, 1, 1)->serial, 5001);
  EXPECT_EQ(keptAt(role, 1, 2)->serial, 5003);
  EXPECT_EQ(keptAt(role, 1, 3)->serial, 5002);

  send(stackBag);
  EXPECT_EQ(nth("NET_SIS_stack_item", 2), stacked);
  // This form gives pairs of slots: 0 with 3 and 3 with 0 make the two records change places, and
  // slots not listed keep theirs.
  Expected pairs("NET_SIC_item_reorder_extend");
  i16(i16(i16(i16(i16(pairs.u32(0xFFFFFFFF), 2), 0), 3), 3), 0);
  send(pairs.done());
  Expected pairsAnswer("NET_SIS_item_reorder_extend");
  i16(i16(i16(i16(i16(pairsAnswer.u32(0).u32(1), 2), 0), 3), 3), 0);
  EXPECT_EQ(nth("NET_SIS_item_reorder_extend", 1), pairsAnswer.done());
  EXPECT_EQ(keptAt(role, 1, 0)->serial, 5002);
  EXPECT_EQ(keptAt(role, 1, 3)->serial, 5004);

  // Announces five slots and carries two. The answer has code 1 and an empty list.
  Expected lying("NET_SIC_item_reorder");
  lying.u32(0xFFFFFFFF).u8(0);
  send(i16(i16(i16(lying, 5), 1), 0).done());
  Expected error("NET_SIS_item_reorder");
  EXPECT_EQ(nth("NET_SIS_item_reorder", 2), i16(error.u32(1).u32(1), 0).done())
      << "a count past the end applies nothing";
  send(stackBag);
  Expected refused("NET_SIS_item_reorder");
  // A refused stack request is answered with the reorder message, carrying the scripted code, and
  // not with a stack answer.
  EXPECT_EQ(nth("NET_SIS_item_reorder", 3), i16(refused.u32(7).u32(1), 0).done());
  send(Expected("NET_SIC_key_info").done());
  EXPECT_EQ(nth("NET_SIS_key_info", 1), Expected("NET_SIS_key_info").done());
  EXPECT_EQ(log.named("NET_SIS_stack_item").size(), 2u) << "the refused one is not stacked";
  // 5002 has been there since the pairs, so neither the lying order nor the refused request moved
  // it.
  EXPECT_EQ(keptAt(role, 1, 0)->serial, 5002) << "nothing applied";
}

// The step lines' messages in the world's layout, the state kept, and a
// reconnect's list of it.
TEST_P(WorldInventoryLayouts, StepLinesSendTheNewsAndAReconnectGetsTheKeptList) {
  const bool wide = GetParam();
  servers.setLayout64(wide);
  // Each kind of news has a line, and several touch the same record: 5101 is updated, changed and
  // worn down in turn, so its end state shows that they were applied in order.
  play((kCarrier + "  item 5001 1001003 count 3 at bag 0\n"
                   "  equip 5101 2001001 at equip 0 luck 1 attr 8 100\n"
                   "step news\n"
                   "  on NET_SIC_load_complete\n"
                   "  gain item 5201 1001001 count 4 at bag 6 mode 2\n"
                   "  gain equip 5202 2009002 at bag 8 mode 21\n"
                   "  gain item 5203 1001001 at consign 0\n"
                   "  update equip 5101 2001001 at equip 0 luck 2\n"
                   "  count 5001 5 mode 2\n"
                   "  remove 5201 left 4\n"
                   "  remove 5202\n"
                   "  money gold 1300 -200\n"
                   "  money bindyuanbao 3000000000 5\n"
                   "  money honour 30 -5\n"
                   "  change 5101 luck -3 gems 9\n"
                   "  newness 5101 280\n"
                   "  luck -3 -1\n"
                   "  extend bag 48\n")
           .c_str());
  const uint32_t role = playNewRole();
  ASSERT_NE(role, 0u);
  // The extension is the last line of the step, so all its messages are in the log.
  ASSERT_TRUE(waitFor("NET_SIS_bag_extend"));
  const std::string ex = wide ? "_ex" : "";
  const size_t item = wide ? 7301 : 6901;
  // The length of the equipment properties, and below it the part of them taken by the attributes
  // before luck and gems.
  const size_t props = wide ? 1748 : 1248;
  const size_t base = wide ? 320 : 220;

  const auto added = log.named(("NET_SIS_new_item_add" + ex).c_str());
  ASSERT_EQ(added.size(), 2u);
  EXPECT_EQ(added[0].size(), 8 + item);
  // After the 8-byte header the record has the layout of the initial list: the count at +12, the
  // container at +29, the slot at +33 and the create mode at +37.
  EXPECT_EQ(at<int64_t>(added[0], 8), 5201);
  EXPECT_EQ(at<int16_t>(added[0], 20), 4);
  EXPECT_EQ(at<int32_t>(added[0], 37), 1);
  EXPECT_EQ(at<int16_t>(added[0], 41), 6);
  EXPECT_EQ(at<int32_t>(added[0], 45), 2) << "the create mode";
  EXPECT_EQ(at<int32_t>(added[1], 37), 13) << "the consignment's";
  const auto equipped = log.named(("NET_SIS_new_equip_add" + ex).c_str());
  ASSERT_EQ(equipped.size(), 1u);
  // An equipment record that is added has four more bytes at its end than one that is updated.
  EXPECT_EQ(equipped[0].size(), 8 + item + props + 4) << "with its pick-up word";
  EXPECT_EQ(at<int32_t>(equipped[0], 45), 21);
  const auto updated = log.named(("NET_SIS_new_equip_update" + ex).c_str());
  ASSERT_EQ(updated.size(), 1u);
  EXPECT_EQ(updated[0].size(), 8 + item + props);
  EXPECT_EQ(at<int8_t>(updated[0], 8 + item + base), 2);
  Expected count("NET_SIS_item_add");
  // Carries the slot and the new total, 5, not the two pieces gained.
  u64(count, 5001).u32(1);
  EXPECT_EQ(log.named("NET_SIS_item_add").at(0), i16(i16(count, 0), 5).u8(0).u32(2).done());
  const auto removals = log.named("NET_SIS_item_remove");
  ASSERT_EQ(removals.size(), 2u);
  Expected left("NET_SIS_item_remove");
  // Slot 6 and the 4 pieces left. The record stays in the bag because the number left is not 0.
  u64(left.u32(1), 5201);
  EXPECT_EQ(removals[0], i16(i16(left, 6), 4).u32(0).done());
  EXPECT_EQ(at<int16_t>(removals[1], 22), 0);
  // The new total comes first and the change second. The change is taken as the scenario gives it;
  // there was no purse of 1500 before.
  Expected gold("NET_SIS_bag_silver");
  EXPECT_EQ(log.named("NET_SIS_bag_silver").at(0), u64(u64(gold, 1300), -200).u32(0).done());
  const Bytes bound = log.named(("NET_SIS_bag_yuanbao" + ex).c_str()).at(0);
  // The total 3000000000 does not fit a signed 32-bit field, so it is read back in the 64-bit
  // layout alone. The change is checked in both.
  if (wide) {
    EXPECT_EQ(bound.size(), 24u);
    EXPECT_EQ(at<int64_t>(bound, 8), 3000000000) << "above 2^31";
    EXPECT_EQ(at<int64_t>(bound, 16), 5);
  } else {
    EXPECT_EQ(bound.size(), 16u);
    EXPECT_EQ(at<int32_t>(bound, 12), 5);
  }
  EXPECT_EQ(log.named("NET_SIS_exploits").at(0),
            Expected("NET_SIS_exploits").u32(30).u32(static_cast<uint32_t>(-5)).done());
  const Bytes change = log.named(("NET_SIS_equip_change" + ex).c_str()).at(0);
  // Header and serial take 16 bytes, and the properties follow directly, without the item part in
  // front.
  EXPECT_EQ(change.size(), 16 + props);
  EXPECT_EQ(at<int64_t>(change, 8), 5101);
  EXPECT_EQ(at<int8_t>(change, 16 + base), -3);
  EXPECT_EQ(at<uint32_t>(change, 16 + base + 8), 9u);
  Expected newness("NET_SIS_newess_change");
  EXPECT_EQ(log.named("NET_SIS_newess_change").at(0), u64(newness, 5101).u32(280).done());
  // The two signed bytes are -3 and -1, written as 0xFD and 0xFF.
  EXPECT_EQ(log.named("NET_SIS_use_luck_you").at(0),
            Expected("NET_SIS_use_luck_you").u8(0xFD).u8(0xFF).u32(0).done());
  Expected extend("NET_SIS_bag_extend");
  EXPECT_EQ(log.named("NET_SIS_bag_extend").at(0), i16(extend.u32(0).u32(0), 48).done());

  EXPECT_EQ(keptAt(role, 1, 6)->count, 4);
  EXPECT_EQ(keptAt(role, 1, 8), nullptr);
  EXPECT_EQ(keptAt(role, 1, 0)->count, 5);
  // The newness line is kept as the record's uses.
  EXPECT_EQ(keptAt(role, 5, 0)->useTimes, 280);
  EXPECT_EQ(keptAt(role, 5, 0)->luck, -3);
  EXPECT_TRUE(keptAt(role, 5, 0)->attributes.empty()) << "the update replaced the record";
  // keptAt() filled kept on the lines above. The consigned item was told to the client, but the
  // bag is where the world would have to keep it, and it does not.
  EXPECT_EQ(kept->inventory->containers.count(13), 0u) << "nothing kept in the consignment";
  EXPECT_EQ(kept->inventory->purses.gold, 1300);
  EXPECT_EQ(kept->inventory->bagSize, 48);

  // Ends the connection from the client's side and enters again, so the list below is built from
  // what the steps left.
  client().close();
  joinGame();
  enter(role);
  send(Expected("NET_SIC_get_role_init_state").u32(2).done());
  const Bytes list =
      nth(wide ? "NET_SIS_get_role_init_state_item_ex" : "NET_SIS_get_role_init_state_item", 1);
  EXPECT_EQ(at<int16_t>(list, 8), 48);
  EXPECT_EQ(at<int32_t>(list, 12), 3);
  // Two items and the worn piece: 5001 in slot 0, 5201 in slot 6, then 5101. The two records
  // removed or consigned are not in it.
  EXPECT_EQ(list.size(), 16 + 2 * item + item + props);
  EXPECT_EQ(at<int64_t>(list, 16 + item), 5201);
}

// A skill's record on the wire: 20 bytes, or 24 with the 64-bit
// proficiency.
Expected& skillInfo(Expected& e, uint32_t type, int32_t level, uint32_t cooldown,
                    int64_t proficiency, bool wide) {
  // The wider proficiency is the only difference between the forms; the unsigned conversion keeps
  // the low 32 bits.
  e.u32(type).u32(static_cast<uint32_t>(level)).u32(cooldown);
  if (wide) return u64(e, proficiency).u32(0);
  return e.u32(static_cast<uint32_t>(proficiency)).u32(0);
}

// The cast the server saw: caster, target, skill, serial, no spell time,
// the code, the caster's place (its flag 0 when aimed at a role) and the
// destination.
Bytes castSeen(uint32_t caster, uint32_t target, uint32_t skill, uint32_t code, float x, float z,
               float dstX, float dstZ) {
  Expected e("NET_SIS_skill");
  // The fourth and fifth fields are 0 in every cast seen here, and the code stands before the two
  // places.
  e.u32(caster).u32(target).u32(skill).u32(0).u32(0).u32(code);
  e.u32(bitsOf(x)).u32(target != 0 ? 0 : bitsOf(-1.0f)).u32(bitsOf(z));
  return e.u32(bitsOf(dstX)).u32(0).u32(bitsOf(dstZ)).done();
}

class WorldSkillsLayouts : public WorldRun, public ::testing::WithParamInterface<bool> {};

INSTANTIATE_TEST_SUITE_P(Layouts, WorldSkillsLayouts, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "ex" : "base"; });

// The list of the book, each cast answered before its blow (a refused one
// and one of a skill not learned land none, and get no cooldown), the
// book's news from the steps, a creature's casts at the role, and the
// kept book after the news.
TEST_P(WorldSkillsLayouts, AnswersTheListTheCastsAndTheNewsAtTheirOffsets) {
  const bool wide = GetParam();
  servers.setLayout64(wide);
  // A skill's id in a request is its type times 100 plus its level: 1 at level 1 is 101, and 10106
  // at level 2 is 1010602. The news step starts at the fourth cast, after the refused one and the
  // unlearned one have been counted too.
  play(
      "role\n  map 10 at 5 5\n  hp 1000 1000\n  damage 50\n"
      "  skill 1 level 1 cooldown 800\n"
      "  skill 10106 level 2 proficiency 3000000000 cooldown 1500\n"
      "monster 8002\n  type 3101\n  at 6 5\n  hp 300 300\n"
      "step arrive\n  on NET_SIC_load_complete\n  appear 8002\n  refuse NET_SIC_skill 4\n"
      "step news\n  on NET_SIC_skill 4\n  teach 10102 level 1 cooldown 1200\n"
      "  upgrade 10106 level 3 proficiency 9\n  forget 1\n  levelup 10106 code 24\n"
      "  follow 8005\n  follow none\n  pet resting\n"
      "  cast 8002 skill 101\n  cast 8002 skill 101 far\n");
  const uint32_t role = playNewRole();
  ASSERT_NE(role, 0u);
  // Part 1 of the state is the skill book.
  send(Expected("NET_SIC_get_role_init_state").u32(1).done());
  const std::string ex = wide ? "_ex" : "";
  ASSERT_TRUE(waitFor(("NET_SIS_get_role_init_state_skill" + ex).c_str()));
  Expected list(("NET_SIS_get_role_init_state_skill" + ex).c_str());
  list.u32(2);
  skillInfo(list, 1, 1, 800, 0, wide);
  // The 32-bit layout carries the proficiency's low 32 bits.
  skillInfo(list, 10106, 2, 1500, 3000000000, wide);
  EXPECT_EQ(log.named(("NET_SIS_get_role_init_state_skill" + ex).c_str()).at(0), list.done());

  const float x = centreX(5), z = centreZ(5), mx = centreX(6), mz = centreZ(5);
  // First refused by the scenario with 4, then accepted. 1010601 is level 1 of a skill kept at
  // level 2 and gets code 1, and 101 is accepted.
  for (uint32_t skill : {1010602u, 1010602u, 1010601u, 101u})
    send(skillAt(x, z, 8002, skill, mx, mz));
  ASSERT_TRUE(waitFor("NET_SIS_stop_pet_move"));
  EXPECT_EQ(log.named("NET_SIS_skill"),
            (std::vector<Bytes>{castSeen(role, 8002, 1010602, 4, x, z, mx, mz),
                                castSeen(role, 8002, 1010602, 0, x, z, mx, mz),
                                castSeen(role, 8002, 1010601, 1, x, z, mx, mz),
                                castSeen(role, 8002, 101, 0, x, z, mx, mz),
                                castSeen(8002, role, 101, 0, mx, mz, x, z),
                                castSeen(8002, role, 101, 0, mx, mz, -20000, -20000)}));
  EXPECT_EQ(
      log.named("NET_SIS_start_skill_cooldwon"),
      (std::vector<Bytes>{Expected("NET_SIS_start_skill_cooldwon").u32(1010602).u32(1500).done(),
                          Expected("NET_SIS_start_skill_cooldwon").u32(101).u32(800).done()}));
  const auto kept = world->kept(role);
  ASSERT_TRUE(kept && kept->skills);
  // Two accepted casts at damage 50 take 300 to 200.
  EXPECT_EQ(kept->creatures.at(8002).hp, 200) << "two casts went out";

  Expected taught(("NET_SIS_add_skill" + ex).c_str());
  EXPECT_EQ(log.named(("NET_SIS_add_skill" + ex).c_str()),
            std::vector<Bytes>{skillInfo(taught, 10102, 1, 1200, 0, wide).done()});
  // The scenario's upgrade names no cooldown, so the 1500 of the book is sent again.
  Expected upgraded(("NET_SIS_update_skill" + ex).c_str());
  EXPECT_EQ(log.named(("NET_SIS_update_skill" + ex).c_str()),
            std::vector<Bytes>{skillInfo(upgraded, 10106, 3, 1500, 9, wide).done()})
      << "the cooldown stays";
  // The scenario forgets type 1, and the message names the id at the level held, 101.
  EXPECT_EQ(log.named("NET_SIS_remove_skill"),
            std::vector<Bytes>{Expected("NET_SIS_remove_skill").u32(101).done()});
  // Carries the scripted code and changes no level; the 3 kept below comes from the upgrade.
  EXPECT_EQ(log.named("NET_SIS_level_up_skill"),
            std::vector<Bytes>{Expected("NET_SIS_level_up_skill").u32(24).u32(10106).done()});
  EXPECT_EQ(
      log.named("NET_SIS_follow_creature_change"),
      (std::vector<Bytes>{Expected("NET_SIS_follow_creature_change").u32(8005).done(),
                          Expected("NET_SIS_follow_creature_change").u32(0xFFFFFFFF).done()}));
  EXPECT_EQ(log.named("NET_SIS_stop_pet_move"),
            std::vector<Bytes>{Expected("NET_SIS_stop_pet_move").u32(1).done()});
  const auto after = world->kept(role);
  std::vector<uint32_t> ids;
  // Type 1 is gone, 10102 has been taught at level 1 and 10106 stands at level 3.
  for (const auto& [type, skill] : *after->skills) ids.push_back(skill.id());
  EXPECT_EQ(ids, (std::vector<uint32_t>{1010201, 1010603}));
  // The world notes casts as they come in, so the refused one and the unlearned one count too.
  EXPECT_EQ(world->casts(0).size(), 4u);
  EXPECT_EQ(world->casts(0).at(2).skill, 1010601u);
}

// A drop at a cast closes the connection before any answer; the next
// connection's casts are answered.
TEST_F(WorldRun, ADropAtACastLeavesItUnanswered) {
  play("role\n  map 10 at 5 5\n  hp 1000 1000\n  skill 1 level 1 cooldown 800\n");
  // Chosen before the role enters. It works once: the cast on the second connection goes through.
  world->dropAtCast(Reply::CloseAfter);
  const uint32_t role = playNewRole();
  ASSERT_NE(role, 0u);
  send(skillAt(centreX(5), centreZ(5), 0, 101));
  ASSERT_TRUE(link.pumpUntil([&] { return log.drops == 1; }));
  // The cast was received but the connection ended first, so the client has no answer from it in
  // the log.
  EXPECT_TRUE(log.named("NET_SIS_skill").empty());
  EXPECT_EQ(world->drops(), 1);
  joinGame();
  enter(role);
  loadComplete();
  send(skillAt(centreX(5), centreZ(5), 0, 101));
  // The cooldown follows the cast's answer, so by then the single answer has come as well.
  ASSERT_TRUE(waitFor("NET_SIS_start_skill_cooldwon"));
  EXPECT_EQ(log.named("NET_SIS_skill").size(), 1u);
}

}  // namespace

namespace {

// One item report's fields after its header: serial, dropper, owner, team,
// no group, type, count, place, killed, quality, map, fresh.
struct Report {
  int64_t serial;
  uint32_t dropper, owner, type;
  int32_t count;
  int x, y;
  bool killed;
  uint8_t quality;
  uint32_t map;
  bool fresh;
};

Expected& reportFields(Expected& e, const Report& r) {
  // The owner 0xFFFFFFFF marks an item free for all, and the field after it is the team, which no
  // report here has. Quality is one byte, so the map behind it is not aligned.
  u64(e, r.serial).u32(r.dropper).u32(r.owner).u32(0xFFFFFFFF).u32(0).u32(r.type);
  e.u32(static_cast<uint32_t>(r.count));
  position(e, centreX(r.x), centreZ(r.y)).u32(r.killed ? 1 : 0).u8(r.quality).u32(r.map);
  return e.u32(r.fresh ? 1 : 0);
}

Bytes report(const Report& r) {
  Expected e("NET_SIS_synchronize_item");
  return reportFields(e, r).done();
}

Bytes pickup(int64_t serial) {
  Expected e("NET_SIC_role_pickup_item");
  return u64(e, serial).done();
}

Bytes pickupAnswer(uint32_t role, int64_t serial, uint32_t code) {
  Expected e("NET_SIS_role_pickup_item");
  return u64(e.u32(role), serial).u32(code).done();
}

Bytes gone(std::initializer_list<int64_t> serials) {
  // The serials follow each other without a count; the size of the message tells how many there
  // are.
  Expected e("NET_SIS_role_ground_item_disappear");
  for (int64_t serial : serials) u64(e, serial);
  return e.done();
}

}  // namespace

// A kill drops the monster's items, several in one batch and one alone,
// fresh and owned by the killer unless free; an item laid on the role's
// map, a heap and an announced drop go at once; each pick-up is answered
// with the scripted refusal, or taken (its disappearance, the item in the
// bag's free slot), or refused for a full bag or an unknown serial. What
// lies on the map entered goes with the change of map, before its load
// report.
TEST_F(WorldRun, KillsDropLootAndPickUpsAreAnswered) {
  // The bag has two slots with one taken, so there is room for a single pick-up. Damage 300 kills
  // each monster with one skill. The last step lays slag and items on map 11 before it moves the
  // role there.
  play(
      "role\n  map 10 at 5 5\n  hp 1000 1000\n  damage 300\n  bag 2 storage 0\n"
      "  item 5001 1001001 count 5 at bag 0\n"
      "monster 8002\n  type 3101\n  at 6 5\n  hp 300 300\n  drop 6001 1001001 count 2\n"
      "  drop 6002 2009001 at 7 5 free quality 3\n"
      "monster 8003\n  type 3101\n  at 5 6\n  hp 300 300\n  drop 6003 1001002\n"
      "step arrive\n  on NET_SIC_load_complete\n  appear 8002 8003\n"
      "  ground 6101 1001002 count 3 at 4 4 free\n  slag 7301 at 6 7 count 3\n"
      "  announce 2001001 map 12 at 30 40\n  refuse NET_SIC_role_pickup_item 12\n"
      "step away\n  on NET_SIC_role_pickup_item 4\n  vanish 6002\n  slag 7301 remove\n"
      "  slag 7302 at 1 1 count 9 map 11\n  ground 6201 4001001 at 2 2 map 11\n"
      "  ground 6202 4001001 at 3 2 map 11\n  map 11 at 4 4\n");
  const uint32_t role = playNewRole();
  ASSERT_NE(role, 0u);
  // The announcement is sent after the slag and the ground item, so both are in the log by now.
  ASSERT_TRUE(waitFor("NET_SIS_broadcast_drop_item"));
  send(skillAt(centreX(5), centreZ(5), 8002, 101));
  send(skillAt(centreX(5), centreZ(5), 8003, 101));
  // 6001 is refused by the scenario and then taken into the last free slot. 6002 finds the bag
  // full, and 9999 lies nowhere.
  for (int64_t serial : {6001, 6001, 6002, 9999}) send(pickup(serial));
  ASSERT_TRUE(waitFor("NET_SIS_SendAllMineSlag"));

  EXPECT_EQ(log.named("NET_SIS_broadcast_drop_item"),
            std::vector<Bytes>{Expected("NET_SIS_broadcast_drop_item")
                                   .u32(2001001)
                                   .u32(12)
                                   .u32(bitsOf(centreX(30)))
                                   .u32(bitsOf(centreZ(40)))
                                   .done()});
  Expected added("NET_SIS_AddMineSlag");
  position(added, centreX(6), centreZ(7));
  EXPECT_EQ(log.named("NET_SIS_AddMineSlag"), std::vector<Bytes>{u64(added, 7301).u16(3).done()});
  // A batch's records are whole reports, each with its header.
  const auto batch = [](std::initializer_list<Report> records) {
    Expected e("NET_SIS_synchronize_item_batch");
    e.u32(static_cast<uint32_t>(records.size()));
    for (const Report& r : records)
      for (uint8_t byte : report(r)) e.u8(byte);
    return e.done();
  };
  EXPECT_EQ(
      log.named("NET_SIS_synchronize_item_batch"),
      (std::vector<Bytes>{batch({{6001, 8002, role, 1001001, 2, 6, 5, true, 0, 10, true},
                                 {6002, 8002, 0xFFFFFFFF, 2009001, 1, 7, 5, true, 3, 10, true}}),
                          batch({{6201, 0, role, 4001001, 1, 2, 2, false, 0, 11, false},
                                 {6202, 0, role, 4001001, 1, 3, 2, false, 0, 11, false}})}));
  EXPECT_EQ(
      log.named("NET_SIS_synchronize_item"),
      (std::vector<Bytes>{report({6101, 0, 0xFFFFFFFF, 1001002, 3, 4, 4, false, 0, 10, false}),
                          report({6003, 8003, role, 1001002, 1, 5, 6, true, 0, 10, true})}));

  EXPECT_EQ(log.named("NET_SIS_role_pickup_item"),
            (std::vector<Bytes>{pickupAnswer(role, 6001, 12), pickupAnswer(role, 6001, 0),
                                pickupAnswer(role, 6002, 5), pickupAnswer(role, 9999, 2)}));
  EXPECT_EQ(log.named("NET_SIS_role_ground_item_disappear"),
            (std::vector<Bytes>{gone({6001}), gone({6002})}));
  // The record as it should be in the bag: slot 1, owned by the role, with create mode 2. Its
  // bytes are then made by testserver's newRecord.
  testserver::ItemRecord taken;
  taken.serial = 6001;
  taken.typeId = 1001001;
  taken.count = 2;
  taken.slot = 1;
  taken.ownerId = role;
  taken.roleId = role;
  taken.createMode = 2;
  EXPECT_EQ(log.named("NET_SIS_new_item_add"),
            std::vector<Bytes>{testserver::newRecord(taken, false, false).second});
  Expected removed("NET_SIS_DelMineSlag");
  EXPECT_EQ(log.named("NET_SIS_DelMineSlag"), std::vector<Bytes>{u64(removed, 7301).done()});
  Expected all("NET_SIS_SendAllMineSlag");
  all.u32(1);
  position(all, centreX(1), centreZ(1)).u32(0);
  EXPECT_EQ(log.named("NET_SIS_SendAllMineSlag"), std::vector<Bytes>{u64(all, 7302).u16(9).done()});
  const auto names = namesOf(log.got);
  const auto last = std::find(names.rbegin(), names.rend(), "NET_SIS_goto_new_map");
  ASSERT_NE(last, names.rend());
  // The reverse iterator's base is one past the message found, hence the step back. From the last
  // map change to the end there are the items and the slag of the new map, and the client has not
  // reported its load.
  EXPECT_EQ(std::vector<std::string>(last.base() - 1, names.end()),
            (std::vector<std::string>{"NET_SIS_goto_new_map", "NET_SIS_synchronize_item_batch",
                                      "NET_SIS_SendAllMineSlag"}));

  auto kept = world->kept(role);
  ASSERT_TRUE(kept && kept->inventory);
  ASSERT_NE(kept->inventory->find(6001), nullptr);
  EXPECT_EQ(kept->inventory->find(6001)->slot, 1);
  EXPECT_EQ(kept->ground.at(10).size(), 2u) << "6101 and 6003 still lie on the field";
  std::lock_guard<std::mutex> lock(traceMutex);
  for (const char* line : {"monster 8002 dropped 6002 (type 2009001*1) at (7, 5), free for all",
                           "pick-up of 6001 by the role at (5, 5): refused with code 12",
                           "pick-up of 6001 by the role at (5, 5): into bag slot 1",
                           "pick-up of 6002 by the role at (5, 5): refused with code 5"})
    EXPECT_NE(std::find(traces.begin(), traces.end(), line), traces.end()) << line;
}

namespace {

Bytes useItem(int64_t serial) {
  // The 0x77 and the 5 are arbitrary values that the answer has to bring back unchanged.
  Expected e("NET_SIC_use_item");
  position(e, 264, 176).u32(0x77);
  return u64(e, serial).u32(5).done();
}

Bytes useAnswer(uint32_t role, int64_t serial, uint32_t type, uint32_t code) {
  Expected e("NET_SIS_use_item");
  // The type is that of the record used, and 0 when there is no such record.
  u64(e.u32(role).u32(0x77), serial).u32(type).u32(5).u32(0).u32(code);
  return e.u8(1).done();
}

Bytes removal(int64_t serial, int16_t slot, int16_t left) {
  Expected e("NET_SIS_item_remove");
  u64(e.u32(1), serial);
  return i16(i16(e, slot), left).u32(0).done();
}

Bytes roleAttribute(int32_t index, int64_t value, bool wide) {
  // The two layouts differ in the name and in the width of the value.
  if (wide)
    return u64(Expected("NET_SIS_single_role_att_change_ex").u32(static_cast<uint32_t>(index)),
               value)
        .done();
  return Expected("NET_SIS_single_role_att_change")
      .u32(static_cast<uint32_t>(index))
      .u32(static_cast<uint32_t>(value))
      .done();
}

// Type 0 extends the bag and 1 the storage. A serial of -1 asks to pay with yuanbao instead of
// charms.
Bytes extendRequest(int64_t serial, int32_t type) {
  Expected e("NET_SIC_bag_extend");
  return u64(e, serial).u32(static_cast<uint32_t>(type)).done();
}

Bytes extendAnswer(uint32_t code, int32_t type, int16_t capacity) {
  Expected e("NET_SIS_bag_extend");
  return i16(e.u32(code).u32(static_cast<uint32_t>(type)), capacity).done();
}

// Checks requests by what the world sent for them on the first connection, so a test here must not
// reconnect before it uses answersTo().
class WorldItemUse : public WorldInventory {
 protected:
  // What the world sends for the request: the names of its messages, once
  // `count` of them went.
  std::vector<std::string> answersTo(const Bytes& request, size_t count) {
    // Everything sent before the request is skipped. The names come from the world's list and not
    // from the client, so answers outside kServerNames are seen too, and a test that reads the log
    // waits for arrival separately.
    const size_t before = world->sent(0).size();
    send(request);
    std::vector<std::string> names;
    const bool came = testnet::waitFor([&] {
      names = world->sent(0);
      return names.size() >= before + count;
    });
    EXPECT_TRUE(came) << "fewer than " << count << " answers";
    // An empty list instead of a partial one, so the caller's comparison fails; callers that index
    // the result check its size first.
    if (!came) return {};
    return {names.begin() + static_cast<std::ptrdiff_t>(before), names.end()};
  }
};

class WorldItemUseLayouts : public WorldItemUse, public ::testing::WithParamInterface<bool> {};

INSTANTIATE_TEST_SUITE_P(Layouts, WorldItemUseLayouts, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "ex" : "base"; });

}  // namespace

// A use is answered, a piece taken, and the potion's points restored up to
// their maxima in the world's layout; a refused use and a use of a record
// no longer there change nothing.
TEST_P(WorldItemUseLayouts, APotionIsAnsweredTakenAndRestoresItsPoints) {
  const bool wide = GetParam();
  servers.setLayout64(wide);
  // The attribute line sets the mana: 200 at most (10) and 180 now (11). One potion would overfill
  // it, while the HP has room for two.
  play(
      "role\n"
      "  map 10 at 5 5\n"
      "  hp 200 1000\n"
      "  bag 40 storage 24\n"
      "  item 5001 1001001 count 2 at bag 3\n"
      "step potions\n"
      "  on NET_SIC_load_complete\n"
      "  use potion 1001001 hp 300 mp 50\n"
      "  attributes 10 200 11 180\n"
      "  refuse NET_SIC_use_item 7\n");
  const uint32_t role = playNewRole();
  ASSERT_NE(role, 0u);
  ASSERT_TRUE(
      waitFor(wide ? "NET_SIS_mutiple_role_att_change_ex" : "NET_SIS_mutiple_role_att_change"));
  const std::string att =
      wide ? "NET_SIS_single_role_att_change_ex" : "NET_SIS_single_role_att_change";
  using Names = std::vector<std::string>;
  EXPECT_EQ(answersTo(useItem(5001), 1), Names{"NET_SIS_use_item"}) << "refused";
  // Two attribute messages, one for HP and one for mana, and both are sent even when the mana is
  // already full.
  EXPECT_EQ(answersTo(useItem(5001), 4),
            (Names{"NET_SIS_use_item", "NET_SIS_item_remove", att, att}));
  EXPECT_EQ(answersTo(useItem(5001), 4),
            (Names{"NET_SIS_use_item", "NET_SIS_item_remove", att, att}));
  EXPECT_EQ(answersTo(useItem(5001), 1), Names{"NET_SIS_use_item"}) << "none left";
  ASSERT_TRUE(waitFor("NET_SIS_use_item", 4));
  EXPECT_EQ(
      log.named("NET_SIS_use_item"),
      (std::vector<Bytes>{useAnswer(role, 5001, 1001001, 7), useAnswer(role, 5001, 1001001, 0),
                          useAnswer(role, 5001, 1001001, 0), useAnswer(role, 5001, 0, 1)}));
  EXPECT_EQ(log.named("NET_SIS_item_remove"),
            (std::vector<Bytes>{removal(5001, 3, 1), removal(5001, 3, 0)}));
  EXPECT_EQ(log.named(att.c_str()),
            (std::vector<Bytes>{roleAttribute(9, 500, wide), roleAttribute(11, 200, wide),
                                roleAttribute(9, 800, wide), roleAttribute(11, 200, wide)}))
      << "mana capped at its maximum";
  kept = world->kept(role);
  ASSERT_TRUE(kept && kept->inventory);
  EXPECT_EQ(kept->hp, 800);
  EXPECT_EQ(kept->use.mp, 200);
  EXPECT_EQ(kept->inventory->find(5001), nullptr);
}

// Bag 40 and storage 36 cost 11 and 7: charms of the record named, or
// yuanbao; short of either, or another kind, the capacity stays.
TEST_F(WorldItemUse, ExtensionsCostCharmsOrYuanbao) {
  // Enough for one payment of each kind: 12 charms against 11, and 10 yuanbao against 7.
  play(
      "role\n"
      "  map 10 at 5 5\n"
      "  bag 40 storage 36\n"
      "  item 5002 1400069 count 12 at bag 1\n"
      "  purse yuanbao 10\n");
  const uint32_t role = playNewRole();
  ASSERT_NE(role, 0u);
  using Names = std::vector<std::string>;
  // Eleven charms go, one is left, and the bag grows by 6 to 46.
  EXPECT_EQ(answersTo(extendRequest(5002, 0), 2),
            (Names{"NET_SIS_item_remove", "NET_SIS_bag_extend"}));
  // The storage is paid from the purse: 10 - 7 = 3 yuanbao remain.
  EXPECT_EQ(answersTo(extendRequest(-1, 1), 2),
            (Names{"NET_SIS_baibao_yuanbao", "NET_SIS_bag_extend"}));
  // The purse is down to 3, so the second bag extension fails and its answer repeats the capacity
  // of 46. The unknown type 2 also gets code 1, with capacity 0.
  EXPECT_EQ(answersTo(extendRequest(-1, 0), 1), Names{"NET_SIS_bag_extend"});
  EXPECT_EQ(answersTo(extendRequest(5002, 2), 1), Names{"NET_SIS_bag_extend"});
  ASSERT_TRUE(waitFor("NET_SIS_bag_extend", 4));
  EXPECT_EQ(log.named("NET_SIS_bag_extend"),
            (std::vector<Bytes>{extendAnswer(0, 0, 46), extendAnswer(0, 1, 42),
                                extendAnswer(1, 0, 46), extendAnswer(1, 2, 0)}));
  EXPECT_EQ(log.named("NET_SIS_item_remove"), std::vector<Bytes>{removal(5002, 1, 1)});
  kept = world->kept(role);
  ASSERT_TRUE(kept && kept->inventory);
  EXPECT_EQ(kept->inventory->bagSize, 46);
  EXPECT_EQ(kept->inventory->storageSize, 42);
  EXPECT_EQ(kept->inventory->purses.yuanbao, 3);
}

// Each enhancement answers with its code (the scenario's refusal first),
// then the records taken or gained and the piece's new properties.
TEST_P(WorldItemUseLayouts, EnhancementsAnswerByCodeWithTheirItemMessages) {
  const bool wide = GetParam();
  servers.setLayout64(wide);
  // The numbers are chosen for limits: luck 6 lets one oil work and the next fail, and two holes
  // with one gem leave too little room for two more gems until a third hole is made.
  play(
      "role\n"
      "  map 10 at 5 5\n"
      "  bag 40 storage 24\n"
      "  equip 5101 2001001 at equip 0 luck 6\n"
      "  equip 5102 2002001 at bag 6 holes 2 gems 3002001\n"
      "  item 5201 1300001 at bag 0\n"
      "  item 5202 1300002 at bag 1\n"
      "  item 5203 1300003 count 2 at bag 2\n"
      "  item 5204 4001001 at bag 3\n"
      "  item 5205 3001001 at bag 4\n"
      "  item 5206 3001002 at bag 5\n"
      "step refusal\n"
      "  on NET_SIC_load_complete\n"
      "  refuse NET_SIC_chisel 44\n");
  const uint32_t role = playNewRole();
  ASSERT_NE(role, 0u);
  const std::string ex = wide ? "_ex" : "";
  const std::string change = "NET_SIS_equip_change" + ex;
  const std::string remove = "NET_SIS_item_remove";
  Expected learn("NET_SIC_learn_skill");
  learn.u32(10205).u32(0xFFFFFFFF);
  Expected identify("NET_SIC_identify_equip");
  u64(u64(identify, 5204), 5102);
  Expected inlay("NET_SIC_inlay");
  // The piece comes first, then its gems; -1 and 0 fill the places not used.
  for (int64_t serial : {5102, 5205, 5206, -1, 0, 0}) u64(inlay, serial);
  Expected levelUp("NET_SIC_equip_type_change");
  u64(levelUp, 5102).u32(1).u32(2).u32(3);
  const auto unbeset = [](uint8_t pos) {
    Expected e("NET_SIC_unbeset");
    return u64(e, 5102).u32(0).u8(pos).done();
  };
  Expected chisel("NET_SIC_chisel");
  u64(u64(chisel, 5102).u32(0), -1).u8(0);
  struct Case {
    const char* what;
    Bytes request;
    std::vector<std::string> answers;
  };
  // The order matters. The socket has to be made before the two gems go in, the gem comes out
  // after them, and the bag slots and serials freed on the way decide where it lands.
  const Case cases[] = {
      {"a skill book", u64(learn, 5201).done(), {"NET_SIS_learn_skill", remove}},
      {"a whetstone", withSerial("NET_SIC_abrase_stone", 5202), {remove, "NET_SIS_newess_change"}},
      {"luck oil at 6",
       withSerial("NET_SIC_use_luck_you", 5203),
       {"NET_SIS_use_luck_you", remove, change}},
      {"luck oil at 7", withSerial("NET_SIC_use_luck_you", 5203), {"NET_SIS_use_luck_you"}},
      {"identify", identify.done(), {"NET_SIS_identify_equip", remove, change}},
      {"a refused socket", chisel.done(), {"NET_SIS_chisel"}},
      {"a socket", chisel.done(), {"NET_SIS_chisel", change}},
      {"two gems", inlay.done(), {"NET_SIS_inlay", remove, remove, change}},
      {"level up", levelUp.done(), {"NET_SIS_equip_type_change", change}},
      {"gem removal", unbeset(0), {"NET_SIS_unbeset", "NET_SIS_new_item_add" + ex, change}},
      {"no such hole", unbeset(7), {"NET_SIS_unbeset"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(answersTo(c.request, c.answers.size()), c.answers) << c.what;
  ASSERT_TRUE(waitFor("NET_SIS_unbeset", 2));
  EXPECT_EQ(log.named("NET_SIS_learn_skill"),
            std::vector<Bytes>{Expected("NET_SIS_learn_skill").u32(0).u32(10205).done()});
  EXPECT_EQ(log.named("NET_SIS_use_luck_you"),
            (std::vector<Bytes>{Expected("NET_SIS_use_luck_you").u8(7).u8(1).u32(0).done(),
                                Expected("NET_SIS_use_luck_you").u8(7).u8(0).u32(1).done()}));
  EXPECT_EQ(log.named("NET_SIS_identify_equip"),
            std::vector<Bytes>{coded("NET_SIS_identify_equip", 0, 5102)});
  EXPECT_EQ(log.named("NET_SIS_chisel"),
            (std::vector<Bytes>{Expected("NET_SIS_chisel").u32(44).done(),
                                Expected("NET_SIS_chisel").u32(0).done()}));
  Expected levelled("NET_SIS_equip_type_change");
  EXPECT_EQ(log.named("NET_SIS_equip_type_change"),
            std::vector<Bytes>{u64(levelled, 5102).u32(0).done()});
  EXPECT_EQ(log.named("NET_SIS_unbeset"),
            (std::vector<Bytes>{Expected("NET_SIS_unbeset").u32(0).done(),
                                Expected("NET_SIS_unbeset").u32(1).done()}));
  kept = world->kept(role);
  ASSERT_TRUE(kept && kept->inventory);
  const testserver::ItemRecord* piece = kept->inventory->find(5102);
  ASSERT_NE(piece, nullptr);
  // Two holes from the scenario and the one from the second chisel request; the refused one added
  // none.
  EXPECT_EQ(piece->holes, 3);
  // Hole 0 was emptied by the removal, and the gems set before it keep holes 1 and 2.
  EXPECT_EQ(piece->gems, (std::array<uint32_t, 5>{0, 3001001, 3001002, 0, 0}));
  EXPECT_EQ(kept->inventory->find(5101)->luck, 7);
  const testserver::ItemRecord* gem = kept->inventory->at(1, 0);
  ASSERT_NE(gem, nullptr) << "the gem in the book's old slot";
  EXPECT_EQ(gem->typeId, 3002001u);
  // Scroll and gems are used up by then, so 5203 is the highest serial left and 5204 is given out
  // again.
  EXPECT_EQ(gem->serial, 5204) << "the next serial after the highest kept, the scroll's";
  for (int64_t gone : {5201, 5202, 5205, 5206})
    EXPECT_EQ(kept->inventory->find(gone), nullptr) << gone;
  ASSERT_NE(kept->inventory->find(5203), nullptr);
  EXPECT_EQ(kept->inventory->find(5203)->count, 1) << "the refused oil stays";
}

namespace {

class WorldStallsLayouts : public WorldItemUse, public ::testing::WithParamInterface<bool> {};

INSTANTIATE_TEST_SUITE_P(Layouts, WorldStallsLayouts, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "ex" : "base"; });

// One entry of a stall as the scenario's lines describe it. The slot in the stall is also the slot
// of the record, and the owner is fixed to 9001, whose stall the test opens.
testserver::StallGoods offered(int64_t serial, uint32_t type, int16_t count, bool equip,
                               uint8_t slot, int64_t price, uint8_t money) {
  testserver::StallGoods g;
  g.item.serial = serial;
  g.item.typeId = type;
  g.item.count = count;
  g.item.equip = equip;
  g.item.slot = slot;
  g.item.ownerId = 9001;
  g.price = price;
  g.money = money;
  return g;
}

}  // namespace

// A player's stall the scenario opens is answered with its goods of both
// kinds in the world's layout; a player buying from the role's own open
// stall brings the sale, the count left and the bag record's new count.
TEST_P(WorldStallsLayouts, APlayersStallIsListedAndTheRolesOwnIsBoughtFrom) {
  const bool wide = GetParam();
  servers.setLayout64(wide);
  // The first stall belongs to a player and stands from the load report on. The sale waits until
  // the role has finished setting up its own, as there is nothing to buy from before.
  play(
      "role\n"
      "  map 10 at 5 5\n"
      "  bag 40 storage 24\n"
      "  item 5001 1001001 count 6 at bag 0\n"
      "player 9001\n"
      "  name Lin\n"
      "player 9002\n"
      "  name Mei\n"
      "step market\n"
      "  on NET_SIC_load_complete\n"
      "  walk 9001 from 6 5 to 7 5\n"
      "  stall open 9001 Herbs and rings\n"
      "  stall goods 9001 0 item 7001 1001001 count 5 price 100 money 0\n"
      "  stall goods 9001 1 equip 7002 2009001 price 5000 money 1\n"
      "step sale\n"
      "  on NET_SIC_stall_set_finish\n"
      "  stall buy 9002 0 2\n");
  const uint32_t role = playNewRole();
  ASSERT_NE(role, 0u);
  ASSERT_TRUE(waitFor("NET_SIS_synchronize_walk"));
  using Names = std::vector<std::string>;
  const std::string list = wide ? "NET_SIS_stall_get_ex" : "NET_SIS_stall_get";
  EXPECT_EQ(answersTo(Expected("NET_SIC_stall_get").u32(9001).done(), 1), Names{list});
  ASSERT_TRUE(waitFor(list.c_str()));
  // Keyed by the place in the stall, an item and a piece of equipment, so that both record forms
  // are in the list.
  const std::map<uint8_t, testserver::StallGoods> goods = {
      {0, offered(7001, 1001001, 5, false, 0, 100, 0)},
      {1, offered(7002, 2009001, 1, true, 1, 5000, 1)}};
  EXPECT_EQ(log.named(list.c_str()).at(0),
            testserver::stallGoodsList(0, 9001, goods, false, wide).second);

  // This answer and the next two are not in kServerNames. They are seen through the world's list
  // of sent names.
  EXPECT_EQ(answersTo(Expected("NET_SIC_stall_start").u32(0).done(), 1),
            Names{"NET_SIS_stall_start"});
  Expected put("NET_SIC_stall_set_goods");
  // Offers record 5001 at a price of 30, in place 0 and for money of kind 0.
  u64(u64(put, 5001), 30).u8(0).u8(0);
  EXPECT_EQ(answersTo(put.done(), 1), Names{"NET_SIS_stall_set_goods"});
  // The answer to the request comes first, then the three messages of the sale that the request
  // sets off.
  const Names sold = answersTo(Expected("NET_SIC_stall_set_finish").done(), 4);
  // The names are indexed below, and the list is empty when the answers did not come.
  ASSERT_GE(sold.size(), 4u);
  EXPECT_EQ(sold[0], "NET_SIS_stall_set_finish");
  EXPECT_EQ(
      Names(sold.begin() + 1, sold.end()),
      (Names{"NET_SIS_stall_buy_message", "NET_SIS_stall_buy_refresh", "NET_SIS_item_remove"}));
  ASSERT_TRUE(waitFor("NET_SIS_stall_buy_refresh"));
  EXPECT_EQ(log.named("NET_SIS_stall_buy_message").at(0),
            testserver::stallSale(9002, 0, 1001001, 2, 30, 0).second);
  EXPECT_EQ(log.named("NET_SIS_stall_buy_refresh").at(0),
            testserver::stallRefresh(role, 4, 0).second);
  kept = world->kept(role);
  ASSERT_TRUE(kept && kept->inventory);
  ASSERT_NE(kept->inventory->find(5001), nullptr);
  EXPECT_EQ(kept->inventory->find(5001)->count, 4);
}

namespace {

// Handled apart from kServerNames, so the other fixtures do not register them.
const char* const kRewardAnswers[] = {
    "NET_SIS_get_reward_data",
    "NET_SIS_update_reward_data",
    "NET_SIS_receive_reward",
    "NET_SIS_get_sign_reward",
    "NET_SIS_update_sign_level",
    "NET_SIS_new_role_gift",
    "NET_SIS_get_new_role_gift",
    "NET_SIS_receive_serial_reward",
    "NET_SIS_role_active_receive",
    "NET_SIS_get_server_acitvity",
    "NET_SIS_get_server_acitvity_receive",
};

// Adds the reward answers to the log of WorldRun and reads them from there, in the order in which
// they arrived at the client.
class WorldRewards : public WorldRun {
 protected:
  // The base comes first, since it starts the link that the client belongs to.
  void SetUp() override {
    WorldRun::SetUp();
    for (const char* name : kRewardAnswers) client().register_net_cmd(name, &log, &ClientLog::on);
  }
  // The reverse order: these handlers go before the base closes the client.
  void TearDown() override {
    for (const char* name : kRewardAnswers) client().unregister_net_cmd(name, &log, &ClientLog::on);
    WorldRun::TearDown();
  }
  // The request's answers, once `count` more messages of the answers came.
  std::vector<Bytes> answersTo(const Bytes& request, size_t count) {
    // Filters the log for the reward answers, so other messages in between do not count and do not
    // shift the places in the result.
    const auto rewardMessages = [&] {
      std::vector<Bytes> all;
      for (const Bytes& b : log.got)
        for (const char* name : kRewardAnswers)
          if (testserver::id_of(b) == message_id_crc(name)) all.push_back(b);
      return all;
    };
    const size_t before = rewardMessages().size();
    // An empty request sends nothing and just waits, which suits messages that a step sends by
    // itself.
    if (!request.empty()) send(request);
    EXPECT_TRUE(link.pumpUntil([&] { return rewardMessages().size() >= before + count; }));
    const std::vector<Bytes> all = rewardMessages();
    return {all.begin() + static_cast<std::ptrdiff_t>(std::min(before, all.size())), all.end()};
  }
  static bool named(const Bytes& b, const char* name) {
    return testserver::id_of(b) == message_id_crc(name);
  }
};

}  // namespace

// The scenario's lines send the lists' news, the gift, the sign-in level
// and the server activity; each request is answered by code, a scripted
// one first, and what it takes is gone for the next.
TEST_F(WorldRewards, AnswersEachRequestByCodeAndKeepsWhatWasTaken) {
  play(
      "role\n"
      "  map 10 at 5 5\n"
      "step news\n"
      "  on NET_SIC_load_complete\n"
      "  reward entry 3 0 1001001 count 2\n"
      "  reward entry 3 11 1001002\n"
      "  reward entry 8 0 1001003\n"
      "  reward gift 1001004 count 1 time 0\n"
      "  reward sign 3\n"
      "  reward activity 2 10 20 30 40 50 60 70\n"
      "  reward code NET_SIC_get_server_acitvity_receive 5\n");
  ASSERT_NE(playNewRole(), 0u);
  // The load report was the last thing playNewRole() sent, so the step's six messages are still to
  // be recorded when this count begins.
  const std::vector<Bytes> news = answersTo({}, 6);
  ASSERT_EQ(news.size(), 6u);
  EXPECT_EQ(news[0], testserver::Fields(25)
                         .put<int32_t>(8, 3)
                         .put<uint8_t>(12, 0)
                         .put<uint32_t>(13, 1001001)
                         .put<uint32_t>(17, 2)
                         .put<int32_t>(21, 3)
                         .message("NET_SIS_update_reward_data"));
  EXPECT_EQ(u32At(news[2], 8), 8u) << "sent though outside the lists";
  EXPECT_EQ(news[3], testserver::Fields(24)
                         .put<uint32_t>(8, 1001004)
                         .put<uint32_t>(12, 1)
                         .put<uint32_t>(16, 0)
                         .message("NET_SIS_new_role_gift"));
  EXPECT_EQ(u32At(news[4], 8), 3u);
  // Header, day and seven numbers: 8 + 4 + 7 * 4 = 40 bytes, with the last number at 36.
  ASSERT_EQ(news[5].size(), 40u);
  EXPECT_EQ(u32At(news[5], 8), 2u);
  EXPECT_EQ(u32At(news[5], 12 + 4 * 6), 70u);

  const auto lists = answersTo(Expected("NET_SIC_get_reward_data").done(), 1);
  ASSERT_EQ(lists.size(), 1u);
  // 1160 bytes are the header and 96 entries of 12 bytes, that is eight lists of twelve. List 8 is
  // therefore past the end, though news of it was sent.
  ASSERT_EQ(lists[0].size(), 1160u);
  // Entry 11 of list 3 is number 3 * 12 + 11 = 47 and begins at byte 572.
  const size_t entry = 8 + (3 * 12 + 11) * 12;
  EXPECT_EQ(u32At(lists[0], entry), 1001002u);
  EXPECT_EQ(u32At(lists[0], entry + 4), 1u);
  EXPECT_EQ(u32At(lists[0], entry + 8), 3u);

  // Claims the whole list 3. After the answer comes one update for each of its two pending
  // entries, telling that it is empty now.
  const Bytes claim = Expected("NET_SIC_receive_reward").u32(3).u8(0).done();
  const auto taken = answersTo(claim, 3);
  ASSERT_EQ(taken.size(), 3u);
  EXPECT_TRUE(named(taken[0], "NET_SIS_receive_reward"));
  EXPECT_EQ(u32At(taken[0], 13), 0u);
  EXPECT_EQ(taken[2][12], 11) << "the last entry emptied";
  EXPECT_EQ(u32At(taken[2], 13), 0u);
  // The same claim again: the entries were taken, so the code changes to kBadRequest.
  EXPECT_EQ(u32At(answersTo(claim, 1)[0], 13), testserver::kBadRequest) << "nothing pending";

  const Bytes sign = Expected("NET_SIC_get_sign_reward").done();
  const auto signedIn = answersTo(sign, 2);
  ASSERT_EQ(signedIn.size(), 2u);
  EXPECT_EQ(u32At(signedIn[0], 8), 0u);
  EXPECT_TRUE(named(signedIn[1], "NET_SIS_update_sign_level"));
  // The scenario set level 3; the accepted request raises it and sends the new level after the
  // answer.
  EXPECT_EQ(u32At(signedIn[1], 8), 4u) << "one up from the scenario's level";
  EXPECT_EQ(u32At(answersTo(sign, 1)[0], 8), testserver::kBadRequest) << "once a day";

  // Brings no message that the test could wait for; the trace at the end shows that it arrived.
  send(Expected("NET_SIC_begin_role_gift_time").done());
  const Bytes gift = Expected("NET_SIC_get_new_role_gift").done();
  EXPECT_EQ(u32At(answersTo(gift, 1)[0], 8), 0u);
  EXPECT_EQ(u32At(answersTo(gift, 1)[0], 8), testserver::kBadRequest) << "taken";

  const auto coded =
      answersTo(Expected("NET_SIC_receive_serial_reward").text("GIFT2024", 32).done(), 1);
  EXPECT_EQ(u32At(coded[0], 8), 0u);
  const auto active = answersTo(Expected("NET_SIC_role_active_receive").u32(3).done(), 1);
  EXPECT_EQ(active[0], testserver::Fields(16).put<int32_t>(8, 3).put<uint32_t>(12, 0).message(
                           "NET_SIS_role_active_receive"));
  const Bytes day = Expected("NET_SIC_get_server_acitvity_receive").u32(2).done();
  // The scripted code is used up by this request, and the same one gets 0 right after.
  EXPECT_EQ(u32At(answersTo(day, 1)[0], 8), 5u) << "the scripted code";
  EXPECT_EQ(u32At(answersTo(day, 1)[0], 8), 0u);

  std::lock_guard<std::mutex> lock(traceMutex);
  for (const char* line :
       {"reward entry 8/0: 1001003 x1 (outside the lists)", "gift countdown begun",
        "code reward 'GIFT2024'", "server-activity reward of day 2, code 5"})
    EXPECT_NE(std::find(traces.begin(), traces.end(), line), traces.end()) << line;
}

namespace {

class WorldShopLayouts : public WorldItemUse, public ::testing::WithParamInterface<bool> {};

INSTANTIATE_TEST_SUITE_P(Layouts, WorldShopLayouts, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "ex" : "base"; });

// One request for a number of pieces of a stackable type; equipment has a request of its own
// below.
Bytes shopBuy(uint32_t npc, uint32_t type, int16_t count) {
  return Expected("NET_SIC_buy_shop_item")
      .u32(npc)
      .u16(0)
      .u16(static_cast<uint16_t>(count))
      .u32(type)
      .u32(0)
      .done();
}

Bytes shopBuyEquip(uint32_t npc, uint32_t type) {
  Expected e("NET_SIC_buy_shop_equip");
  return u64(e.u32(npc), 0).u32(type).u8(0).u32(0).u16(1).done();
}

// The number of serials, then the serials: several records can go in one sale.
Bytes shopSale(uint32_t npc, const std::vector<int64_t>& serials) {
  Expected e("NET_SIC_sell_to_shop");
  e.u32(npc).u32(static_cast<uint32_t>(serials.size()));
  for (int64_t s : serials) u64(e, s);
  return e.done();
}

Bytes shopFeedback(uint32_t code, uint32_t npc) {
  return Expected("NET_SIS_feedback_from_shop").u32(code).u32(npc).done();
}

}  // namespace

// Purchases are paid from the gold and land in the bag, sales of one or
// many serials pay for all of them or for none, the repair costs its gold,
// a formula takes its materials and gold for the made piece, and the NPC
// talk gives its gift; each refusal changes nothing.
TEST_P(WorldShopLayouts, TheShopSellsBuysRepairsAndForges) {
  const bool wide = GetParam();
  servers.setLayout64(wide);
  // The purse and the bag are tight on purpose: 100 gold lets one purchase through and stops the
  // next, and the stock bought is just enough for one forging.
  play(
      "role\n"
      "  map 10 at 5 5\n"
      "  bag 6 storage 0\n"
      "  item 5001 1001001 count 5 at bag 0\n"
      "  equip 5002 2009001 at bag 1\n"
      "  equip 5101 2001001 at equip 0\n"
      "  purse gold 100\n"
      "step open\n"
      "  on NET_SIC_load_complete\n"
      "  shop goods 1001001 price 10\n"
      "  shop goods 2001001 price 90 equip\n"
      "  shop buys 2009001 price 40\n"
      "  shop buys 1001001 price 2\n"
      "  shop repair 5\n"
      "  shop formula 10011 makes 2001001 equip gold 20 need 1001001 2\n"
      "  shop talk gives 1001003 count 2\n"
      "  refuse NET_SIC_buy_shop_item 13\n");
  const uint32_t role = playNewRole();
  ASSERT_NE(role, 0u);
  using Names = std::vector<std::string>;
  const std::string item = wide ? "NET_SIS_new_item_add_ex" : "NET_SIS_new_item_add";
  const std::string equip = wide ? "NET_SIS_new_equip_add_ex" : "NET_SIS_new_equip_add";
  const uint32_t npc = 0x01020304;
  EXPECT_EQ(answersTo(shopBuy(npc, 1001001, 2), 1), Names{"NET_SIS_feedback_from_shop"})
      << "refused";
  // Two pieces at 10 leave 80 gold. The money message and the new record come before the shop's
  // feedback, which closes each deal.
  EXPECT_EQ(answersTo(shopBuy(npc, 1001001, 2), 3),
            (Names{"NET_SIS_bag_silver", item, "NET_SIS_feedback_from_shop"}));
  EXPECT_EQ(answersTo(shopBuyEquip(npc, 2001001), 1), Names{"NET_SIS_feedback_from_shop"})
      << "80 gold for 90";
  EXPECT_EQ(answersTo(shopSale(npc, {5002, 7777}), 1), Names{"NET_SIS_feedback_from_shop"})
      << "one serial not in the bag: none sold";
  // Sells both records whole: 40 for the ring and 5 * 2 = 10 for the potions, so the purse goes
  // from 80 to 130.
  EXPECT_EQ(answersTo(shopSale(npc, {5002, 5001}), 4),
            (Names{"NET_SIS_item_remove", "NET_SIS_item_remove", "NET_SIS_bag_silver",
                   "NET_SIS_feedback_from_shop"}));
  // The repair takes 5 gold, which leaves 125.
  EXPECT_EQ(answersTo(Expected("NET_SIC_equip_repair").u32(npc).done(), 2),
            (Names{"NET_SIS_bag_silver", "NET_SIS_equip_repair"}));
  // Uses the two pieces bought before, since 5001 has been sold, and takes 20 gold.
  EXPECT_EQ(answersTo(Expected("NET_SIC_produce").u32(npc).u32(10011).u32(0).done(), 4),
            (Names{"NET_SIS_item_remove", "NET_SIS_bag_silver", equip, "NET_SIS_produce"}));
  EXPECT_EQ(answersTo(Expected("NET_SIC_produce").u32(npc).u32(10011).u32(0).done(), 1),
            Names{"NET_SIS_produce"})
      << "its materials are gone";
  EXPECT_EQ(answersTo(Expected("NET_SIC_npc_talk").u32(npc).done(), 1), Names{item});
  ASSERT_TRUE(waitFor("NET_SIS_produce", 2));
  EXPECT_EQ(log.named("NET_SIS_feedback_from_shop"),
            (std::vector<Bytes>{shopFeedback(13, npc), shopFeedback(0, npc), shopFeedback(11, npc),
                                shopFeedback(1, npc), shopFeedback(0, npc)}));
  EXPECT_EQ(log.named("NET_SIS_produce"),
            (std::vector<Bytes>{Expected("NET_SIS_produce").u32(0).done(),
                                Expected("NET_SIS_produce").u32(1).done()}));
  EXPECT_EQ(log.named("NET_SIS_equip_repair"),
            std::vector<Bytes>{Expected("NET_SIS_equip_repair").u32(0).done()});
  kept = world->kept(role);
  ASSERT_TRUE(kept && kept->inventory);
  // Adds up the deals that went through to 105; a refused one that took money would show here.
  EXPECT_EQ(kept->inventory->purses.gold, 100 - 20 + 40 + 10 - 5 - 20);
  EXPECT_EQ(kept->inventory->find(5001), nullptr);
  EXPECT_EQ(kept->inventory->find(5002), nullptr);
  // The sales emptied slots 0 and 1. The forged piece takes the first and the gift from the talk
  // the second.
  const testserver::ItemRecord* forged = kept->inventory->at(1, 0);
  ASSERT_NE(forged, nullptr) << "in the first free slot";
  EXPECT_EQ(forged->typeId, 2001001u);
  EXPECT_TRUE(forged->equip);
  const testserver::ItemRecord* gift = kept->inventory->at(1, 1);
  ASSERT_NE(gift, nullptr);
  EXPECT_EQ(gift->typeId, 1001003u);
  EXPECT_EQ(gift->count, 2);
}
