// Messages are written at the byte offsets of the protocol, counted from
// the start of the message (its 8-byte header included), little-endian.
#include "testserver/WorldServer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Base/message_id.h"
#include "platform/engine/Utf.h"
#include "testserver/Fields.h"
#include "testserver/PlayerMoves.h"

namespace testserver {
namespace {

// Positions in Role::attributes; the same numbers go out as the index in the attribute messages,
// so both sides of setAttribute and writeBack depend on them.
constexpr int32_t kMaxHpIndex = 8;
constexpr int32_t kHpIndex = 9;
constexpr int32_t kMaxMpIndex = 10;
constexpr int32_t kMpIndex = 11;
// The farthest one message may carry the role, in tiles along x and along
// y: a move goes out as its step starts and a run's step covers two
// tiles; a stand comes where a step ended or stopped.
constexpr int kStepTiles = 2;
// Messages per frame of a burst or a stream, and ids per removal of a flood.
constexpr size_t kFrameMessages = 1024;
constexpr size_t kRemovalIds = 1000;

// The client's messages the traces name; others show as their id.
constexpr const char* kClientNames[] = {
    "NET_SIC_join_game",
    "NET_SIC_enum_role",
    "NET_SIC_create_role",
    "NET_SIC_delete_role",
    "NET_SIC_select_role",
    "NET_SIC_get_role_init_state",
    "NET_SIC_load_complete",
    "NET_SIC_get_delay",
    "NET_SIC_mouse_walk",
    "NET_SIC_mouse_run",
    "NET_SIC_stop_walk",
    "NET_SIC_stand",
    "NET_SIC_change_face",
    "NET_SIC_skill",
    "NET_SIC_skill_interrupt",
    "NET_SIC_hot_keys",
    "NET_SIC_get_remote_role_state",
    "NET_SIC_role_revive",
    "NET_SIC_role_map_trigger",
    "NET_SIC_role_set_some_name",
    "NET_SIC_get_guild_name",
    "NET_SIC_pickup_leave_exp",
    "NET_SIC_get_role_titles",
    "NET_SIC_use_role_title",
    "NET_SIC_stop_role_title",
    "NET_SIC_show_active_title",
    "NET_SIC_role_title_buy",
    "NET_SIC_return_role_select",
    "NET_SIC_get_raid_att",
    "NET_SIC_lua_npc",
    "NET_SIC_monster_change_face",
    "NET_SIC_Up_Mount",
    "NET_SIC_Down_Mount",
    "NET_SIC_item_position_change",
    "NET_SIC_item_position_change_extend",
    "NET_SIC_equip",
    "NET_SIC_unequip",
    "NET_SIC_Equip_ride",
    "NET_SIC_UnEquip_ride",
    "NET_SIC_role_putdown_item",
    "NET_SIC_stack_item",
    "NET_SIC_item_reorder",
    "NET_SIC_item_reorder_extend",
    "NET_SIC_key_info",
    "NET_SIC_role_pickup_item",
    "NET_SIC_exchange_request",
    "NET_SIC_exchange_request_result",
    "NET_SIC_add_exchange",
    "NET_SIC_cancel_exchange_item",
    "NET_SIC_exchange_money",
    "NET_SIC_exchange_item_lock",
    "NET_SIC_exchange_cancel",
    "NET_SIC_exchange_verify",
    "NET_SIC_stall_start",
    "NET_SIC_stall_set_goods",
    "NET_SIC_stall_unset_goods",
    "NET_SIC_stall_set_title",
    "NET_SIC_stall_set_finish",
    "NET_SIC_stall_close",
    "NET_SIC_stall_get",
    "NET_SIC_stall_sell_log_get",
    "NET_SIC_stall_buy",
    "NET_SIC_stall_get_title",
    "NET_SIC_use_item",
    "NET_SIC_bag_extend",
    "NET_SIC_learn_skill",
    "NET_SIC_abrase_stone",
    "NET_SIC_use_luck_you",
    "NET_SIC_identify_equip",
    "NET_SIC_chisel",
    "NET_SIC_inlay",
    "NET_SIC_equip_type_change",
    "NET_SIC_unbeset",
    "NET_SIC_buy_shop_item",
    "NET_SIC_buy_shop_equip",
    "NET_SIC_sell_to_shop",
    "NET_SIC_equip_repair",
    "NET_SIC_produce",
    "NET_SIC_npc_talk",
    "NET_SIC_get_Castle_data",
    "NET_SI_lua_message",
};

using Msg = Fields;

// Gives 0 when the message ends before the four bytes do, so a caller that has to tell a missing
// value from 0 tests the size itself. memcpy is used because the offset need not be aligned.
uint32_t u32At(const Bytes& msg, size_t at) {
  uint32_t v = 0;
  if (msg.size() >= at + 4) std::memcpy(&v, msg.data() + at, 4);
  return v;
}

// Follows the same rule for short messages. The bits come from the client, so the result can be
// infinite or not a number; track() and charge() test for that before they keep a place.
float f32At(const Bytes& msg, size_t at) {
  float v = 0;
  if (msg.size() >= at + 4) std::memcpy(&v, msg.data() + at, 4);
  return v;
}

// `misc`: the skill of the blow, 0 for none.
Bytes hpChange(uint32_t roleId, int64_t change, uint32_t source, bool layout64, uint32_t misc = 0) {
  // The wide change takes eight bytes instead of four, so what follows it moves by four: the
  // source from 27 to 31, the skill from 31 to 35, the size from 43 to 47. The narrow form keeps
  // the low 32 bits of the change.
  if (layout64)
    return Msg(47)
        .put(8, roleId)
        .put(19, change)
        .put(31, source)
        .put(35, misc)
        .message("NET_SIS_role_hp_change_ex");
  return Msg(43)
      .put(8, roleId)
      .put(19, static_cast<int32_t>(change))
      .put(27, source)
      .put(31, misc)
      .message("NET_SIS_role_hp_change");
}

// One attribute of a role in view.
Bytes remoteAttribute(uint32_t roleId, int32_t index, int64_t value, bool layout64) {
  // The two layouts differ in the width of the value at 16, and so in the size: 24 bytes against
  // 20.
  if (layout64)
    return Msg(24).put(8, roleId).put(12, index).put(16, value).message(
        "NET_SIS_single_remote_att_change_ex");
  return Msg(20)
      .put(8, roleId)
      .put(12, index)
      .put(16, static_cast<int32_t>(value))
      .message("NET_SIS_single_remote_att_change");
}

// A body of the creature where it died; no time is told.
Bytes corpse(const RemoteCreature& creature) {
  return Msg(36)
      .put(8, creature.id)
      .put(12, creature.typeId)
      .put<uint32_t>(16, 0)
      .put<uint32_t>(20, 1)
      .position(24, creature.x, creature.z)
      .message("NET_SIS_Creature_Boby");
}

// The assault move (ESMT_Assault) of a charge.
Bytes assault(uint32_t roleId, float x, float z) {
  return Msg(28)
      .put<int32_t>(8, 1)
      .put(12, roleId)
      .position(16, x, z)
      .message("NET_SIS_special_move");
}

// The range is half open: 1010700 to 1010799. The number tested is the one at offset 28 of the
// cast message.
bool isCharge(uint32_t skill) { return skill >= 1010700 && skill < 1010800; }

// A charge's step along one axis: the direction's share of the whole at
// least sin(22.5 degrees) counts, so the eight directions split the circle.
int chargeStep(float along, float length) {
  // Written as !(length > 0) so that a length that is not a number also gives 0. For the direction
  // (3, 4) the length is 5 and the threshold 1.91, so both axes step, a diagonal. For (1, 4) the
  // threshold is about 1.58, so the second axis steps alone.
  if (!(length > 0) || std::fabs(along) < 0.38268343f * length) return 0;
  return along > 0 ? 1 : -1;
}

// The local player's speeds, with riding at the walk and run speeds.
Bytes speeds(uint32_t roleId, float walk, float run, const KeptRole& role, bool layout64) {
  // In the wide layout the first pair of speeds goes out as doubles, while the riding pair stays
  // float. That is why the place moves from 28 to 36 and the facing from 40 to 48.
  if (layout64)
    return Msg(60)
        .put(8, roleId)
        .put(12, static_cast<double>(walk))
        .put(20, static_cast<double>(run))
        .put(28, walk)
        .put(32, run)
        .position(36, role.x, role.z)
        .position(48, role.faceX, role.faceZ)
        .message("NET_SIS_move_speed_change_ex");
  return Msg(52)
      .put(8, roleId)
      .put(12, walk)
      .put(16, run)
      .put(20, walk)
      .put(24, run)
      .position(28, role.x, role.z)
      .position(40, role.faceX, role.faceZ)
      .message("NET_SIS_move_speed_change");
}

Bytes oneAttribute(int32_t index, int64_t value, bool layout64) {
  if (layout64)
    return Msg(20).put(8, index).put(12, value).message("NET_SIS_single_role_att_change_ex");
  return Msg(16)
      .put(8, index)
      .put(12, static_cast<int32_t>(value))
      .message("NET_SIS_single_role_att_change");
}

Bytes attributes(const std::vector<std::pair<int32_t, int64_t>>& values, bool layout64) {
  // The head is 14 bytes: a 16-bit value at 8 and the count at 10, which leaves the entries
  // unaligned. An entry is a four-byte index and a value of 8 or 4 bytes, so three wide entries
  // make 14 + 3 * 12 = 50 bytes.
  const size_t entry = layout64 ? 12 : 8;
  Msg m(14 + entry * values.size());
  m.put<int16_t>(8, 0).put(10, static_cast<int32_t>(values.size()));
  for (size_t i = 0; i < values.size(); ++i) {
    m.put(14 + entry * i, values[i].first);
    if (layout64)
      m.put(18 + entry * i, values[i].second);
    else
      m.put(18 + entry * i, static_cast<int32_t>(values[i].second));
  }
  return m.message(layout64 ? "NET_SIS_mutiple_role_att_change_ex"
                            : "NET_SIS_mutiple_role_att_change");
}

Bytes level(uint32_t roleId, int32_t value) {
  return Msg(20).put(8, roleId).put(12, value).put<int32_t>(16, 0).message(
      "NET_SIS_change_role_level");
}

// The narrow form has both numbers cut to 32 bits, the change directly after the total at 12
// rather than at 16.
Bytes experience(int64_t total, int64_t change, bool layout64) {
  if (layout64) return Msg(32).put(8, total).put(16, change).message("NET_SIS_change_role_exp_ex");
  return Msg(24)
      .put(8, static_cast<int32_t>(total))
      .put(12, static_cast<int32_t>(change))
      .message("NET_SIS_change_role_exp");
}

// The killer is a role (the creature type -1), so the client asks its name.
Bytes death(uint32_t roleId, uint32_t killer) {
  return Msg(48).put(8, roleId).put(16, killer).put<int32_t>(40, -1).message("NET_SIS_role_dead");
}

Bytes revive(uint32_t roleId) {
  return Msg(16).put<uint32_t>(8, 0).put(12, roleId).message("NET_SIS_role_revive");
}

Bytes mapEntry(uint32_t mapId, float x, float z, float faceX, float faceZ) {
  return Msg(44)
      .put(8, mapId)
      .position(12, x, z)
      .position(24, faceX, faceZ)
      .message("NET_SIS_goto_new_map");
}

Bytes triggers(uint32_t mapId, const std::vector<KeptTrigger>& all) {
  // An entry takes 36 bytes. The area's width and height go through position() like an x and a z,
  // which places them at 24 within the entry. With two triggers the second starts at 52 and the
  // message ends at 88.
  Msg m(16 + 36 * all.size());
  m.put(8, mapId).put(12, static_cast<uint32_t>(all.size()));
  for (size_t i = 0; i < all.size(); ++i) {
    const size_t at = 16 + 36 * i;
    m.put(at, all[i].id).position(at + 4, all[i].x, all[i].z).put(at + 16, all[i].model);
    m.position(at + 24, all[i].width, all[i].height);
  }
  return m.message("NET_SIS_SendAll_Trigger");
}

// A buff's times go out whole in the 64-bit layout, as their low 32 bits
// in the other.
Bytes buff(const char* name, uint32_t roleId, const Action& a, bool layout64) {
  // The layout is chosen by `layout64` and not by `name`, so the caller has to pass the name that
  // belongs to it; act() adds "_ex" for the wide one.
  if (layout64)
    return Msg(36)
        .put(8, roleId)
        .put(12, a.buffType)
        .put(16, a.timeLeft)
        .put(24, a.timeMax)
        .put<int32_t>(32, 0)
        .message(name);
  return Msg(28)
      .put(8, roleId)
      .put(12, a.buffType)
      .put(16, static_cast<int32_t>(a.timeLeft))
      .put(20, static_cast<int32_t>(a.timeMax))
      .put<int32_t>(24, 0)
      .message(name);
}

// A speech line: the text's UTF-16 units, the rest zeros.
Bytes say(uint32_t roleId, const std::string& text) {
  // The message has the same length whatever the text, with room for one unit more than the loop
  // can write. A text of kMaxNoticeUnits or more thus still ends in a zero.
  std::u16string units;
  engine::utf8ToUtf16(text, units);
  Msg m(12 + 2 * (kMaxNoticeUnits + 1));
  m.put(8, roleId);
  for (size_t i = 0; i < units.size() && i < kMaxNoticeUnits; ++i)
    m.put(12 + 2 * i, static_cast<uint16_t>(units[i]));
  return m.message("NET_SIS_monster_say");
}

// The scenario's body, with the role's id where it asked for it.
Bytes anyMessage(uint32_t roleId, const Action& a) {
  // Works on a copy, so the scenario's action stays as it was written. The places in `roleAt`
  // count from the start of the body, and four bytes of the body must follow from each.
  Bytes body = a.body;
  for (size_t at : a.roleAt) std::memcpy(body.data() + at, &roleId, sizeof roleId);
  return testserver::message(message_id_crc(a.text.c_str()), body);
}

// The body is the text's bytes as they are, with no terminating zero added.
Bytes json(const std::string& text) {
  return testserver::message(message_id_crc("NET_SIS_json_base_msg"),
                             Bytes(text.begin(), text.end()));
}

// A rising notice: the text's UTF-16 units, the rest zeros.
Bytes notice(const std::string& text) {
  // Laid out like the speech line but without a role's id, so the units start at 8 instead of 12.
  std::u16string units;
  engine::utf8ToUtf16(text, units);
  Msg m(8 + 2 * (kMaxNoticeUnits + 1));
  for (size_t i = 0; i < units.size() && i < kMaxNoticeUnits; ++i)
    m.put(8 + 2 * i, static_cast<uint16_t>(units[i]));
  return m.message("NET_SIS_paomadeng_string_vertical");
}

// Two ints at their longest, "(-2147483648, -2147483648)", take 26 characters, so the 32 bytes
// hold them and the zero.
std::string tileText(float x, float z) {
  const Tile t = tileOf(x, z);
  char text[32];
  std::snprintf(text, sizeof text, "(%d, %d)", t.x, t.y);
  return text;
}

}  // namespace

// Prepares the name table, the record for new roles and the clock, and hooks the two callbacks up
// last, when what they use is in place. From then on onChosen ties a connection to a role and
// onMessage does the rest.
WorldServer::WorldServer(GameServers& servers, Scenario scenario)
    : m_servers(servers), m_scenario(std::move(scenario)) {
  // A message carries an id and no name, so the known names are hashed here and nameOf looks them
  // up in reverse. A request absent from these tables would reach track() as a hex number and
  // match none of its name tests.
  for (const char* name : kClientNames) m_names[message_id_crc(name)] = name;
  for (const char* name : kConsignRequests) m_names[message_id_crc(name)] = name;
  for (const char* name : kRewardRequests) m_names[message_id_crc(name)] = name;
  for (const char* name : kMallRequests) m_names[message_id_crc(name)] = name;
  for (const char* name : kInspectRequests) m_names[message_id_crc(name)] = name;
  for (const char* name : kTeamRequests) m_names[message_id_crc(name)] = name;
  for (const char* name : kChatRequests) m_names[message_id_crc(name)] = name;
  for (const char* name : kGuildRequests) m_names[message_id_crc(name)] = name;
  for (const char* name : kSocialRequests) m_names[message_id_crc(name)] = name;
  for (const char* name : kMailRequests) m_names[message_id_crc(name)] = name;
  for (const char* name : kQuestRequests) m_names[message_id_crc(name)] = name;
  for (const char* name : kInstanceRequests) m_names[message_id_crc(name)] = name;
  // A step may wait for a message that no table lists. Its name is added as well, or runDueSteps
  // would compare the wait with a hex number and the step would stay undone.
  for (const ScenarioStep& s : m_scenario.steps)
    if (!s.wait.message.empty()) m_names[message_id_crc(s.wait.message.c_str())] = s.wait.message;
  // Place, HP and level go into the servers' base record, because onChosen starts a kept role from
  // its record. The inventory, skills, titles and guilds are copied from the entry there instead.
  if (m_scenario.entry) {
    const Entry& e = *m_scenario.entry;
    Role base;
    base.mapId = e.mapId;
    base.pos = {centreX(e.tile), 0, centreZ(e.tile)};
    base.dir = {e.faceX, 0, e.faceZ};
    base.attributes[kMaxHpIndex] = e.maxHp;
    base.attributes[kHpIndex] = e.hp;
    base.level = e.level;
    m_servers.setNewRoles(base);
  }
  if (m_scenario.clock) m_servers.setClock(*m_scenario.clock);
  // The callbacks hold the gate and not this object, so the mutex outlives the world for a
  // callback that starts late: it finds `world` null and does nothing. Their shared locks let
  // callbacks of several connections enter together.
  m_gate = std::make_shared<Gate>();
  m_gate->world = this;
  m_servers.setChosen([gate = m_gate](Connection& conn, uint32_t roleId) {
    std::shared_lock<std::shared_mutex> open(gate->mutex);
    if (gate->world) gate->world->onChosen(conn, roleId);
  });
  m_servers.game().observe([gate = m_gate](Connection& conn, const Bytes& msg) {
    std::shared_lock<std::shared_mutex> open(gate->mutex);
    if (gate->world) gate->world->onMessage(conn, msg);
  });
}

// The order matters. The hooks are taken out first, then the gate is closed to callbacks already
// on their way, and the stream threads are ended last, since a message still being handled could
// start another one.
WorldServer::~WorldServer() {
  m_servers.game().observe(nullptr);
  m_servers.setChosen(nullptr);
  {
    // The exclusive lock waits until the callbacks inside have left; those that come later see the
    // null pointer.
    std::unique_lock<std::shared_mutex> closed(m_gate->mutex);
    m_gate->world = nullptr;
  }
  // Set before the joins, because a stream's loop tests it ahead of each send. The threads use
  // this object's members, so they have to end before the members go.
  m_ending = true;
  for (std::thread& stream : m_streams) stream.join();
}

// Arms a single drop, which act() carries out at the next map change. drop() puts the setting back
// to Reply::Answer, and passing that value here disarms it. The lock is needed because message
// handling reads the setting under the same mutex.
void WorldServer::dropAfterMapChange(Reply::Kind how) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_dropAfterMapChange = how;
}

// Carried out at the next death a step brings, once the death's own messages are queued.
void WorldServer::dropWhileDead(Reply::Kind how) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_dropWhileDead = how;
}

// Read in answerCast, after its test for a skill book; while a role has no book, its casts leave
// the setting armed.
void WorldServer::dropAtCast(Reply::Kind how) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_dropAtCast = how;
}

void WorldServer::dropAtTeam(Reply::Kind how) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_dropAtTeam = how;
  // An empty name stands for whichever team request comes next, so a name left by the other
  // overload has to be cleared.
  m_dropAtTeamRequest.clear();
}

// `occurrence` is compared with m_counts, which runs from the world's start and over all
// connections, not from this call. After two arrivals of the request, 2 can no longer match and 3
// means the next one.
void WorldServer::dropAtTeam(Reply::Kind how, const std::string& request, int occurrence) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_dropAtTeam = how;
  m_dropAtTeamRequest = request;
  m_dropAtTeamOccurrence = occurrence;
}

// The count works as for the team. The name, however, is required: an empty one does not stand for
// the next guild request.
void WorldServer::dropAtGuild(Reply::Kind how, const std::string& request, int occurrence) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_dropAtGuild = how;
  m_dropAtGuildRequest = request;
  m_dropAtGuildOccurrence = occurrence;
}

int WorldServer::drops() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_drops;
}

int WorldServer::refused() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_refused;
}

// Read without m_mutex, as the stream threads raise it without that lock too. It grows by
// kFrameMessages for a send that succeeded.
uint64_t WorldServer::streamed() const { return m_streamed; }

// Returns a copy, so the caller can look at it while further messages change the kept role.
std::optional<KeptRole> WorldServer::kept(uint32_t roleId) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  const auto it = m_roles.find(roleId);
  if (it == m_roles.end()) return std::nullopt;
  return it->second;
}

std::vector<std::string> WorldServer::stepsDone() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_done;
}

// Includes what came in after the world had dropped the connection, which m_counts leaves out.
std::vector<std::string> WorldServer::received(size_t connection) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  const auto it = m_received.find(connection);
  return it == m_received.end() ? std::vector<std::string>{} : it->second;
}

// Holds the names send() noted just before sending. Floods and streams are not listed.
std::vector<std::string> WorldServer::sent(size_t connection) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  const auto it = m_sent.find(connection);
  return it == m_sent.end() ? std::vector<std::string>{} : it->second;
}

// Holds the casts that readCast could read, whether or not the world answered them.
std::vector<CastRequest> WorldServer::casts(size_t connection) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  const auto it = m_casts.find(connection);
  return it == m_casts.end() ? std::vector<CastRequest>{} : it->second;
}

void WorldServer::setTrace(Trace trace) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_trace = std::move(trace);
}

bool WorldServer::layout64() const { return m_servers.layout64(); }

// Needs no lock: the table is filled in the constructor and just read afterwards. An unknown id
// shows as "0x" and eight hex digits, which with the zero take 11 of the 16 bytes.
std::string WorldServer::nameOf(const Bytes& msg) const {
  const uint32_t id = id_of(msg);
  const auto it = m_names.find(id);
  if (it != m_names.end()) return it->second;
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", id);
  return text;
}

// A role seen for the first time starts from its record.
void WorldServer::onChosen(Connection& conn, uint32_t roleId) {
  const std::optional<Role> record = m_servers.role(roleId);
  std::lock_guard<std::mutex> lock(m_mutex);
  Link& link = m_links[conn.index()];
  link.roleId = roleId;
  // A role that has reported a load before comes back with a view its new client has not been
  // given, so the next load report serves it again. For a first entry this is false.
  link.serveOnLoad = m_entered.contains(roleId);
  link.loading = true;
  // Kept state outlives the connection, so a reconnecting role goes on from its last place and HP.
  // Without a record the link has no kept role, and onMessage then passes track() by.
  if (m_roles.contains(roleId) || !record) return;
  KeptRole& kept = m_roles[roleId];
  kept.mapId = record->mapId;
  kept.x = record->pos[0];
  kept.z = record->pos[2];
  kept.faceX = record->dir[0];
  kept.faceZ = record->dir[2];
  kept.maxHp = record->attributes[kMaxHpIndex];
  kept.hp = record->attributes[kHpIndex];
  kept.use.maxMp = record->attributes[kMaxMpIndex];
  kept.use.mp = record->attributes[kMpIndex];
  // Bit 0 of the state marks a dead role; writeBack sets and clears the same bit.
  kept.dead = (record->state & 1) != 0;
  kept.level = record->level;
  kept.exp = record->curLevelExp;
  if (m_scenario.entry) kept.inventory = m_scenario.entry->inventory;
  if (m_scenario.entry) kept.skills = m_scenario.entry->skills;
  if (m_scenario.entry) kept.titles = m_scenario.entry->titles;
  if (m_scenario.entry) kept.guild = m_scenario.entry->guilds;
}

// Works in two parts. Under m_mutex it records the message, changes the kept state and gathers the
// answers in `out`; with that lock released, send() writes them. m_sendMutex spans both parts, so
// answers leave in the order in which the state changed. It is taken before m_mutex, an order that
// other code here has to keep.
void WorldServer::onMessage(Connection& conn, const Bytes& msg) {
  const std::string name = nameOf(msg);
  const size_t index = conn.index();
  std::lock_guard<std::mutex> sending(m_sendMutex);
  Out out;
  std::vector<std::string> lines;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_received[index].push_back(name);
    std::string line = std::string("#").append(std::to_string(index)).append(" ").append(name);
    const auto link = m_links.find(index);
    // A dropped connection's late messages are recorded and traced, but they neither count for the
    // steps nor reach track().
    const bool dropped = link != m_links.end() && link->second.dropped;
    if (dropped) line += " (dropped connection)";
    // A walk or run holds its start at 8 and its target at 20, with x first and z eight bytes on,
    // so 32 bytes cover both. A stand holds its place at 8 and its facing at 20.
    if (msg.size() >= 32 && (name == "NET_SIC_mouse_walk" || name == "NET_SIC_mouse_run"))
      line += " to " + tileText(f32At(msg, 20), f32At(msg, 28));
    if (msg.size() >= 32 && (name == "NET_SIC_stop_walk" || name == "NET_SIC_stand"))
      line += " at " + tileText(f32At(msg, 8), f32At(msg, 16));
    if (msg.size() >= 12 && name == "NET_SIC_role_map_trigger")
      line += " " + std::to_string(u32At(msg, 8));
    // A cast that cannot be read adds nothing to the line or to m_casts.
    if (CastRequest cast; name == "NET_SIC_skill" && readCast(msg, cast)) {
      line += " " + std::to_string(cast.skill) + " at " + std::to_string(cast.target);
      m_casts[index].push_back(cast);
    }
    lines.push_back(line);
    // Handled here because the role list can be asked for before a role is chosen, and track()
    // runs for a link with a kept role.
    if (!dropped && name == "NET_SIC_enum_role" && m_scenario.entry &&
        m_scenario.entry->unreadMail) {
      out.messages.push_back(unreadMailNotice());
      lines.push_back("mail unread notice");
    }
    if (!dropped) {
      ++m_counts[name];
      // The test for a kept role comes first because track() uses m_roles[...], which would create
      // an empty role for an unknown id.
      if (link != m_links.end() && m_roles.contains(link->second.roleId))
        track(name, link->second, msg, out, lines);
      // The role leaves the world; its next choice enters it again.
      if (link != m_links.end() && link->second.leaving) {
        // Done after track(), so the message that asks to leave is still handled for the role.
        // Clearing the id also takes the link out of the others' chat.
        link->second.leaving = false;
        link->second.roleId = 0;
        link->second.loading = true;
      }
    }
  }
  // Called once m_mutex is free: send() locks it again, and a std::mutex cannot be locked twice by
  // one thread.
  send(conn, out, lines);
}

// The first branch whose condition holds takes the message, and the branches with an empty body do
// their work inside the condition. Three handlers look at NET_SIC_get_role_init_state: they answer
// their own state types and return false for the rest, so that the next can look. The steps run
// after the chain, which puts their messages behind the answers.
void WorldServer::track(const std::string& name, Link& link, const Bytes& msg, Out& out,
                        std::vector<std::string>& lines) {
  KeptRole& role = m_roles[link.roleId];
  std::vector<Tile> passed;
  // A move to no place (not finite) is not kept.
  const auto place = [&](size_t at) {
    // x and z are tested; the coordinate between them is not used.
    return std::isfinite(f32At(msg, at)) && std::isfinite(f32At(msg, at + 8));
  };
  const bool move = name == "NET_SIC_mouse_walk" || name == "NET_SIC_mouse_run";
  const bool stand = name == "NET_SIC_stop_walk" || name == "NET_SIC_stand";
  // Until the load report of a map entry the client may still report
  // places on the map it left: those are noted, not acted on.
  if ((move || stand) && link.loading) lines.back() += " (before the load report)";
  if (msg.size() >= 32 && move && place(20) && !link.loading) {
    // A refused move ends here: the kept place stays, refuseFar has queued the correction, and no
    // step runs for this message.
    if (refuseFar(role, f32At(msg, 20), f32At(msg, 28), out, lines)) return;
    // The target is kept as soon as the move is reported. The midpoint goes into `passed`: a run
    // from tile 10 to tile 12 crosses 11, so a step waiting for tile 11 still comes due.
    role.x = f32At(msg, 20);
    role.z = f32At(msg, 28);
    // A run crosses the tile between its ends.
    passed.push_back(tileOf((f32At(msg, 8) + role.x) / 2, (f32At(msg, 16) + role.z) / 2));
    // The servers' record follows the kept place, so a later reader of the record finds the same
    // one.
    writeBack(link.roleId);
  } else if (msg.size() >= 32 && stand && place(8) && place(20) && !link.loading) {
    if (refuseFar(role, f32At(msg, 8), f32At(msg, 16), out, lines)) return;
    role.x = f32At(msg, 8);
    role.z = f32At(msg, 16);
    role.faceX = f32At(msg, 20);
    role.faceZ = f32At(msg, 28);
    writeBack(link.roleId);
  } else if (answerInventoryRequest(name, role, msg, out, lines)) {
  } else if (answerSkillRequest(name, role, msg, out, lines)) {
  } else if (isChatRequest(name)) {
    // A chat line can also concern the guild, so NET_SIC_role_char gets the guild's answers in
    // addition, queued behind the chat's own.
    answerChatRequest(name, link, msg, out, lines);
    Sent guild;
    if (name == "NET_SIC_role_char") answerGuildLine(msg, role, link.roleId, guild, lines);
    for (const auto& [guildName, bytes] : guild) emit(out, guildName.c_str(), bytes);
  } else if (name == "NET_SIC_get_role_init_state" &&
             answerGuildRequest(role, link, msg, out, lines)) {
  } else if (answerTrading(name, role, link.roleId, msg, out, lines)) {
    // Looked at after answerTrading, so the team's answer is already queued when drop() shuts
    // emit(). With no request named, the first team request to arrive is the one.
    if (isTeamRequest(name) && m_dropAtTeam != Reply::Answer &&
        (m_dropAtTeamRequest.empty() ||
         (name == m_dropAtTeamRequest && m_counts[name] == m_dropAtTeamOccurrence))) {
      drop(m_dropAtTeam, link, out);
      lines.push_back("the connection dropped after the team's answer");
      // The request was answered: a step waiting for it has it, and runs
      // at the reconnect's load report.
      m_holdUntilLoad = true;
      // The runDueSteps call below returns at once for a dropping connection, so the arrival would
      // be lost to the step that waits for it. The mark keeps it.
      if (waitsFor(name)) m_stepHeld = true;
    }
    if (isGuildRequest(name) && m_dropAtGuild != Reply::Answer && name == m_dropAtGuildRequest &&
        m_counts[name] == m_dropAtGuildOccurrence) {
      drop(m_dropAtGuild, link, out);
      lines.push_back("the connection dropped after the guild's answer");
      m_holdUntilLoad = true;
      if (waitsFor(name)) m_stepHeld = true;
    }
  } else if (name == "NET_SIC_role_pickup_item") {
    answerPickup(role, link.roleId, msg, out, lines);
  } else if (name == "NET_SIC_get_remote_role_state") {
    answerRequest(role, msg, out);
  } else if (name == "NET_SIC_role_set_some_name") {
    answerNames(msg, out, &role.guild);
  } else if (isSocialRequest(name) || isOwnCard(name, msg, link.roleId)) {
    Sent answers;
    answerSocial(name, msg, role.social, role.team, link.roleId, m_scenario.players, answers,
                 lines);
    for (const auto& [answerName, bytes] : answers) emit(out, answerName.c_str(), bytes);
  } else if (isInspectRequest(name) || name == "NET_SIC_get_guild_name") {
    answerInspection(name, msg, out, lines, &role.guild);
  } else if (name == "NET_SIC_skill" && msg.size() >= 50 && !link.loading && !role.dead) {
    // answerCast decides first, and a cast that did not go moves and hurts nothing. The charge
    // precedes the blow, so its move is queued ahead of the damage.
    if (answerCast(role, link, msg, out, lines)) {
      if (isCharge(u32At(msg, 28))) charge(role, link.roleId, msg, out, lines);
      strike(role, link.roleId, msg, out, lines);
    }
  } else if (name == "NET_SIC_load_complete") {
    // The speeds go out at each load report, first entry or not, as long as the scenario gives a
    // walk speed above 0.
    if (m_scenario.entry && m_scenario.entry->walkSpeed > 0) {
      const bool wide = layout64();
      emit(
          out, wide ? "NET_SIS_move_speed_change_ex" : "NET_SIS_move_speed_change",
          speeds(link.roleId, m_scenario.entry->walkSpeed, m_scenario.entry->runSpeed, role, wide));
    }
    m_entered.insert(link.roleId);
    // From here on the places the client reports are kept again.
    link.loading = false;
    // A returning client is given the players and creatures in view, the ground, the triggers, the
    // team and the social lists, in this order. A role on its first entry skips this.
    if (link.serveOnLoad) {
      serveView(role, out);
      Sent team;
      serveTeam(role, link.roleId, layout64(), team);
      for (const auto& [teamName, bytes] : team) emit(out, teamName.c_str(), bytes);
      Sent social;
      if (role.social.live)
        serveSocial(role.social, link.roleId, m_scenario.players, social, lines);
      for (const auto& [socialName, bytes] : social) emit(out, socialName.c_str(), bytes);
    }
    // Cleared before runDueSteps, which holds steps back while it is set. A step held over a
    // reconnect therefore runs with this very load report, behind the view just served.
    link.serveOnLoad = false;
  }
  const bool taken = runDueSteps(name, passed, link, out, lines);
  // `taken` means that a step waiting for this message's name has used it; a step that came due by
  // its tile does not count. A trigger request that no step used gets the unlock.
  if (name == "NET_SIC_role_map_trigger" && !taken) {
    emit(out, "NET_SIS_trigger_unlock", Msg(8).message("NET_SIS_trigger_unlock"));
    lines.push_back("trigger " + std::to_string(u32At(msg, 8)) +
                    ": no step takes it, NET_SIS_trigger_unlock");
  }
}

// The blow's damage is the scenario's, whatever HP is left; HP is kept
// between 0 and the maximum.
void WorldServer::strike(KeptRole& role, uint32_t roleId, const Bytes& msg, Out& out,
                         std::vector<std::string>& lines) {
  const int64_t damage = m_scenario.entry ? m_scenario.entry->damage : 0;
  const auto found = role.creatures.find(u32At(msg, 24));
  // Without a scenario entry the damage is 0, so casts hurt nothing.
  if (damage <= 0 || found == role.creatures.end()) return;
  RemoteCreature& monster = found->second;
  // A creature already dead is left alone, so it dies, drops its loot and counts for quests once.
  if (monster.dead ||
      (monster.kind != RemoteCreature::Monster && monster.kind != RemoteCreature::Pet))
    return;
  const uint32_t skill = u32At(msg, 28);
  const bool wide = layout64();
  // With 30 HP and a damage of 50, the inner min takes 30 and leaves 0, while the message below
  // still tells -50. The max keeps clamp's upper bound from falling below its lower one, which
  // std::clamp does not allow.
  monster.hp = std::clamp<int64_t>(monster.hp - std::min(damage, monster.hp), 0,
                                   std::max<int64_t>(monster.maxHp, 0));
  emit(out, wide ? "NET_SIS_role_hp_change_ex" : "NET_SIS_role_hp_change",
       hpChange(monster.id, -damage, roleId, wide, skill));
  emit(out, wide ? "NET_SIS_single_remote_att_change_ex" : "NET_SIS_single_remote_att_change",
       remoteAttribute(monster.id, kHpIndex, monster.hp, wide));
  const std::string who = "monster " + std::to_string(monster.id);
  lines.push_back(who + ": HP " + std::to_string(monster.hp) + "/" + std::to_string(monster.maxHp) +
                  " after skill " + std::to_string(skill));
  if (monster.hp > 0) return;
  // The rest follows one order: the death, the corpse, the loot, then the quest count. `dead` is
  // set first, so the kept creature is dead before its loot and the quests are handled.
  monster.dead = true;
  emit(out, "NET_SIS_role_dead", death(monster.id, roleId));
  emit(out, "NET_SIS_Creature_Boby", corpse(monster));
  lines.push_back(who + " died of skill " + std::to_string(skill) + "; its corpse lies at " +
                  tileText(monster.x, monster.z));
  dropLoot(monster, role, roleId, out, lines);
  Sent counted;
  countQuestKill(monster.typeId, role, counted, lines);
  for (const auto& [name, bytes] : counted) emit(out, name.c_str(), bytes);
}

void WorldServer::dropLoot(const RemoteCreature& monster, KeptRole& role, uint32_t roleId, Out& out,
                           std::vector<std::string>& lines) {
  // Loot is listed by the creature's id and not by its type, so two monsters of one type can drop
  // different things.
  const auto listed = m_scenario.drops.find(monster.id);
  if (listed == m_scenario.drops.end()) return;
  std::vector<GroundItem> fell;
  for (const LootDrop& d : listed->second) {
    GroundItem item;
    item.serial = d.serial;
    item.typeId = d.typeId;
    item.count = d.count;
    item.dropper = monster.id;
    // A free drop belongs to kNobody; the others belong to the role that struck the last blow.
    item.owner = d.free ? kNobody : roleId;
    item.quality = d.quality;
    item.equip = d.equip;
    item.mapId = role.mapId;
    item.x = d.placed ? centreX(d.tile) : monster.x;
    item.z = d.placed ? centreZ(d.tile) : monster.z;
    item.killed = true;
    // Kept under the role's map, where answerPickup looks for it. The serial is the key, so a
    // second drop with the same serial replaces the first.
    role.ground[role.mapId][item.serial] = item;
    fell.push_back(item);
    lines.push_back("monster " + std::to_string(monster.id) + " dropped " +
                    std::to_string(item.serial) + " (type " + std::to_string(item.typeId) + "*" +
                    std::to_string(item.count) + ") at " + tileText(item.x, item.z) +
                    (d.free ? ", free for all" : ""));
  }
  Sent reports;
  // Reported together after the loop, so one kill's drops are handed over as one list.
  reportGround(fell, true, reports);
  for (const auto& [name, bytes] : reports) emit(out, name.c_str(), bytes);
}

void WorldServer::serveGround(const KeptRole& role, Out& out) {
  std::vector<GroundItem> lying;
  // Looked up with find because the role is const; a map with nothing lying on it simply gives an
  // empty list.
  if (const auto ground = role.ground.find(role.mapId); ground != role.ground.end())
    for (const auto& [serial, item] : ground->second) lying.push_back(item);
  Sent reports;
  reportGround(lying, false, reports);
  std::vector<SlagHeap> heaps;
  if (const auto slags = role.slags.find(role.mapId); slags != role.slags.end())
    for (const auto& [id, heap] : slags->second) heaps.push_back(heap);
  if (!heaps.empty()) reports.push_back(slagList(heaps, 0));
  for (const auto& [name, bytes] : reports) emit(out, name.c_str(), bytes);
}

void WorldServer::answerPickup(KeptRole& role, uint32_t roleId, const Bytes& msg, Out& out,
                               std::vector<std::string>& lines) {
  int64_t serial = 0;
  // A message that cannot be read gets no answer, and the scripted code stays in its queue.
  if (!readPickup(msg, serial)) return;
  uint32_t refusal = 0;
  auto& codes = m_refusals["NET_SIC_role_pickup_item"];
  // Scripted codes are used in the order the scenario gave them, one for a request; an empty queue
  // means 0, no refusal.
  if (!codes.empty()) {
    refusal = codes.front();
    codes.pop_front();
  }
  Sent answers;
  std::string line;
  // The qualified name is needed because this member hides the free function of the same name. The
  // line it fills must contain a ':': the insert below puts the role's place there, and
  // std::string::insert throws for npos.
  testserver::answerPickup(serial, roleId, role.ground[role.mapId],
                           role.inventory ? &*role.inventory : nullptr, refusal, layout64(),
                           answers, line);
  for (const auto& [name, bytes] : answers) emit(out, name.c_str(), bytes);
  // Where the role asked from, after the serial.
  line.insert(line.find(':'), " by the role at " + tileText(role.x, role.z));
  lines.push_back(line);
}

// A line for another map keeps what it says there, for the role's entry.
void WorldServer::actOnLoot(const Action& a, KeptRole& role, uint32_t roleId, Out& out) {
  // An id of 0 stands for the role's own map. Ground and Slag can name another map; removing items
  // and listing heaps work on the map the role is on.
  const uint32_t mapId = a.id != 0 ? a.id : role.mapId;
  const bool here = mapId == role.mapId;
  const auto send = [&](const Named& m) { emit(out, m.first.c_str(), m.second); };
  switch (a.kind) {
    case Action::Ground: {
      GroundItem item;
      item.serial = a.serial;
      item.typeId = a.typeId;
      item.count = a.count;
      item.owner = a.free ? kNobody : roleId;
      item.mapId = mapId;
      item.x = centreX(a.to);
      item.z = centreZ(a.to);
      role.ground[mapId][item.serial] = item;
      // An item for another map is kept silently, and serveGround tells of it when the role enters
      // there.
      if (here) send(groundItem(item, false));
      break;
    }
    case Action::Vanish: {
      Ground& ground = role.ground[role.mapId];
      // Serials that do not lie there change nothing, yet the message below names the whole list.
      for (int64_t serial : a.serials) ground.erase(serial);
      send(groundGone(a.serials));
      break;
    }
    case Action::Slag: {
      const SlagHeap heap{a.serial, centreX(a.to), centreZ(a.to), static_cast<uint16_t>(a.value)};
      role.slags[mapId][heap.id] = heap;
      if (here) send(slagAdded(heap));
      break;
    }
    case Action::SlagRemove:
      role.slags[role.mapId].erase(a.serial);
      send(slagRemoved(a.serial));
      break;
    case Action::Slags: {
      std::vector<SlagHeap> heaps;
      for (const auto& [id, heap] : role.slags[role.mapId]) heaps.push_back(heap);
      send(slagList(heaps, 0));
      break;
    }
    case Action::Announce:
      // Announces without keeping: nothing is added to the ground.
      send(announcedDrop(a.code, a.id, centreX(a.to), centreZ(a.to)));
      break;
    default:
      break;
  }
}

void WorldServer::charge(KeptRole& role, uint32_t roleId, const Bytes& msg, Out& out,
                         std::vector<std::string>& lines) {
  // The cast's direction has x at 36 and z at 44; the length sets what share either axis has in
  // it.
  const float alongX = f32At(msg, 36);
  const float alongZ = f32At(msg, 44);
  const float length = std::hypot(alongX, alongZ);
  // A value that is not finite becomes the lower bound, and neither coordinate can go below the
  // centre of tile (0, 0).
  const auto clampLow = [](float v, float low) {
    return std::isfinite(v) ? std::max(v, low) : low;
  };
  // An axis that counts moves the role two tiles. With steps (1, -1) the role goes 2 * kTileWidth
  // along x and -2 * kTileHeight along z.
  role.x = clampLow(role.x + static_cast<float>(2 * kTileWidth * chargeStep(alongX, length)),
                    centreX({0, 0}));
  role.z = clampLow(role.z + static_cast<float>(2 * kTileHeight * chargeStep(alongZ, length)),
                    centreZ({0, 0}));
  // The kept place is now where the charge ended, so refuseFar measures the client's next move
  // from there.
  writeBack(roleId);
  emit(out, "NET_SIS_special_move", assault(roleId, role.x, role.z));
  emit(out, "NET_SIS_Collide_End", Msg(12).put(8, roleId).message("NET_SIS_Collide_End"));
  lines.push_back("charge " + std::to_string(u32At(msg, 28)) + ": the role to " +
                  tileText(role.x, role.z));
}

// The role stays where it is kept, and the client is told so.
bool WorldServer::refuseFar(const KeptRole& role, float x, float z, Out& out,
                            std::vector<std::string>& lines) {
  const Tile kept = tileOf(role.x, role.z);
  const Tile to = tileOf(x, z);
  // The larger of the two axes is the distance, so a diagonal costs no more than a straight line.
  // From (10, 10), (12, 11) is 2 tiles away and goes through; (13, 10) is 3 and is refused.
  const int tiles = std::max(std::abs(to.x - kept.x), std::abs(to.y - kept.y));
  if (tiles <= kStepTiles) return false;
  ++m_refused;
  emit(out, "NET_SIS_move_failed", PlayerMoves::moveFailed(role.x, role.z, role.faceX, role.faceZ));
  lines.push_back("refused: " + tileText(x, z) + " is " + std::to_string(tiles) +
                  " tiles from the kept " + tileText(role.x, role.z));
  return true;
}

void WorldServer::answerRequest(const KeptRole& role, const Bytes& msg, Out& out) {
  std::vector<uint32_t> ids;
  if (!RemoteRoles::requestIds(msg, ids)) return;
  const bool wide = layout64();
  // Creatures are looked up first, so an id kept as both is answered as a creature. Ids the role
  // does not have in view are passed over without an answer.
  for (uint32_t id : ids) {
    const auto creature = role.creatures.find(id);
    if (creature != role.creatures.end()) {
      appear(creature->second, out);
      continue;
    }
    const auto it = role.view.find(id);
    if (it == role.view.end()) continue;
    if (wide)
      emit(out, "NET_SIS_get_remote_role_state_pricitce_ex", RemoteRoles::appearanceEx(it->second));
    else
      emit(out, "NET_SIS_get_remote_role_state", RemoteRoles::appearance(it->second));
  }
}

// The named players among the ids asked for, in the order asked; the
// request's own count is bounded by its size.
void WorldServer::answerNames(const Bytes& msg, Out& out, const GuildDesk* guilds) {
  constexpr size_t kHead = 16;
  if (msg.size() < kHead) return;
  // The request's count is held to the ids that fit: a count of 100 in a message of 24 bytes gives
  // (24 - 16) / 4 = 2. The size test above keeps this subtraction from wrapping around.
  const uint32_t asked =
      std::min<uint32_t>(u32At(msg, 12), static_cast<uint32_t>((msg.size() - kHead) / 4));
  // Holds pointers to names kept elsewhere: the scenario's players, the map of connected names and
  // `ofGuilds`, which has its full size from the start. None of them may be resized or changed
  // before the message is built.
  std::vector<std::pair<uint32_t, const std::u16string*>> named;
  // The roles of other connections, whose lines the chat brings.
  std::map<uint32_t, std::u16string> connectedNames;
  for (const auto& [index, other] : m_links)
    if (other.roleId != 0)
      if (const auto record = m_servers.role(other.roleId))
        connectedNames[other.roleId] = record->name;
  std::vector<std::u16string> ofGuilds(asked);  // the guilds' players without a block
  for (uint32_t i = 0; i < asked; ++i) {
    const uint32_t id = u32At(msg, kHead + 4 * i);
    // The scenario's name for an id goes first, then the name in a connected role's record, then
    // the one the guild's desk knows. An id without a name is left out of the answer.
    const auto declared = m_scenario.players.find(id);
    if (declared != m_scenario.players.end() && !declared->second.name.empty())
      named.emplace_back(id, &declared->second.name);
    else if (const auto name = connectedNames.find(id); name != connectedNames.end())
      named.emplace_back(id, &name->second);
    else if (guilds && engine::utf8ToUtf16(guildPlayerName(*guilds, id), ofGuilds[i]) &&
             !ofGuilds[i].empty() && ofGuilds[i].size() <= kNameUnits)
      named.emplace_back(id, &ofGuilds[i]);
  }
  // When no id has a name there is no answer, rather than an empty one.
  if (named.empty()) return;
  // The entries have one size: the id and room for kNameUnits units and a zero. The value at 8 of
  // the request is sent back at 8.
  constexpr size_t kEntry = 4 + 2 * (kNameUnits + 1);
  Msg m(kHead + kEntry * named.size());
  m.put(8, u32At(msg, 8)).put(12, static_cast<int32_t>(named.size()));
  for (size_t i = 0; i < named.size(); ++i) {
    const size_t at = kHead + kEntry * i;
    m.put(at, named[i].first);
    for (size_t unit = 0; unit < named[i].second->size(); ++unit)
      m.put(at + 4 + 2 * unit, (*named[i].second)[unit]);
  }
  emit(out, "NET_SIS_role_get_some_name", m.message("NET_SIS_role_get_some_name"));
}

void WorldServer::appear(const RemoteCreature& creature, Out& out) {
  if (layout64())
    emit(out, "NET_SIS_get_remote_creature_state_ex", RemoteCreatures::appearanceEx(creature));
  else
    emit(out, "NET_SIS_get_remote_creature_state", RemoteCreatures::appearance(creature));
}

void WorldServer::serveView(const KeptRole& role, Out& out) {
  // Players and creatures go out as stands; their appearance follows when the client asks for
  // their ids, in answerRequest.
  for (const auto& [id, p] : role.view)
    emit(out, "NET_SIS_synchronize_stand", RemoteRoles::stand(id, p.x, p.z, p.faceX, p.faceZ));
  for (const auto& [id, c] : role.creatures)
    emit(out, "NET_SIS_synchronize_stand", RemoteRoles::stand(id, c.x, c.z, c.faceX, c.faceZ));
  serveGround(role, out);
  // Without triggers no message goes out, so the triggers have to stay the last part of this
  // method.
  if (role.triggers.empty()) return;
  std::vector<KeptTrigger> all;
  for (const auto& [id, t] : role.triggers) all.push_back(t);
  emit(out, "NET_SIS_SendAll_Trigger", triggers(role.mapId, all));
}

void WorldServer::emit(Out& out, const char* name, Bytes msg) {
  // Messages for this connection pass through here. Once drop() has set out.drop nothing more is
  // queued, so what was queued before the drop is the last the client gets.
  if (out.drop == Reply::Answer) out.messages.emplace_back(name, std::move(msg));
}

// A step waiting for the next message of a name takes this arrival once; a
// step waiting for a count or a tile is due as soon as it holds, so the
// steps after one just done may follow at once.
bool WorldServer::runDueSteps(const std::string& name, std::vector<Tile> passed, Link& link,
                              Out& out, std::vector<std::string>& lines) {
  bool taken = false;
  // When this message's answer brought a drop, the steps wait for a later message.
  if (out.drop != Reply::Answer) return false;
  // After a drop the steps pause until the reconnected role has loaded. If the message that the
  // next step waits for comes in meanwhile, it is remembered once and reported as taken, so a
  // trigger request gets no unlock.
  if (link.serveOnLoad && m_holdUntilLoad) {
    if (m_stepHeld || !waitsFor(name)) return false;
    return m_stepHeld = true;
  }
  m_holdUntilLoad = false;
  // Steps run strictly in the scenario's order: the first one that is not due stops the loop, even
  // if a later one would be.
  while (m_next < m_scenario.steps.size() && out.drop == Reply::Answer) {
    const ScenarioStep& step = m_scenario.steps[m_next];
    const KeptRole& role = m_roles[link.roleId];
    bool due = false;
    if (step.wait.message.empty()) {
      // Due when the role stands on the tile now, or when this move went across it.
      due = tileOf(role.x, role.z) == step.wait.tile ||
            std::find(passed.begin(), passed.end(), step.wait.tile) != passed.end();
    } else if (step.wait.occurrence == 0) {
      // One arrival serves one such step: two steps in a row waiting for the same name need two
      // messages. A held arrival counts here as if it had just come.
      due = m_stepHeld || (!taken && step.wait.message == name);
    } else {
      const auto count = m_counts.find(step.wait.message);
      // Compared with >=, so a count reached while earlier steps were still pending makes this
      // step due at once.
      due = count != m_counts.end() && count->second >= step.wait.occurrence;
    }
    if (!due) break;
    if (step.wait.message == name) taken = true;
    m_stepHeld = false;
    passed.clear();  // the next step needs a move of its own or the role on its tile
    // Marks where this step's messages begin, so that the trace line names just those.
    const size_t before = out.messages.size();
    for (size_t at = 0; at < step.actions.size(); ++at) act(step, at, link, out, lines);
    // The actions change the kept role; a single write after the last of them brings the record up
    // to date.
    writeBack(link.roleId);
    // The step counts as done even when a drop within it kept its later messages from going out.
    ++m_next;
    m_done.push_back(step.label);
    std::string line = "step " + step.label + ":";
    for (size_t i = before; i < out.messages.size(); ++i)
      line += (i == before ? " " : ", ") + out.messages[i].first;
    if (!out.burst.empty())
      line += "; a flood of " + std::to_string(out.burst.size()) + " messages";
    if (!out.stream.empty()) line += "; a stream";
    if (out.drop == Reply::CloseAfter) line += "; the connection closed";
    if (out.drop == Reply::ResetAfter) line += "; the connection reset";
    lines.push_back(line);
  }
  return taken;
}

// True just for a step that waits for the next arrival. Steps that wait for a count or a tile need
// no held arrival: they are tested against the counts and the place again later.
bool WorldServer::waitsFor(const std::string& name) const {
  if (m_next >= m_scenario.steps.size()) return false;
  const Wait& wait = m_scenario.steps[m_next].wait;
  return wait.occurrence == 0 && wait.message == name;
}

// Puts the player into the role's view when it is not there yet, from the scenario's record or
// else from defaults. The id is set last, as copying the record overwrites it.
RemotePlayer& WorldServer::inView(KeptRole& role, uint32_t id) {
  const auto it = role.view.find(id);
  if (it != role.view.end()) return it->second;
  const auto declared = m_scenario.players.find(id);
  RemotePlayer& p = role.view[id];
  if (declared != m_scenario.players.end()) p = declared->second.record;
  p.id = id;
  return p;
}

// A player the scenario does not declare moves at the default speed of Player.
float WorldServer::speedOf(uint32_t id) const {
  const auto declared = m_scenario.players.find(id);
  return declared == m_scenario.players.end() ? Player{}.speed : declared->second.speed;
}

// `armed` is taken by reference and reset, so one setting drops one connection. From here on
// emit() queues nothing and the link's later messages are merely recorded; send() closes or resets
// the connection after the queued messages.
void WorldServer::drop(Reply::Kind& armed, Link& link, Out& out) {
  if (armed != Reply::CloseAfter && armed != Reply::ResetAfter) return;
  out.drop = armed;
  armed = Reply::Answer;
  link.dropped = true;
  ++m_drops;
}

// Consecutive trigger lines go out as one message; `at` moves past them.
void WorldServer::act(const ScenarioStep& step, size_t& at, Link& link, Out& out,
                      std::vector<std::string>& lines) {
  const Action& a = step.actions[at];
  const uint32_t roleId = link.roleId;
  KeptRole& role = m_roles[roleId];
  const bool wide = layout64();
  switch (a.kind) {
    case Action::Walk:
    case Action::Run: {
      RemotePlayer& p = inView(role, a.id);
      const float sx = centreX(a.from), sz = centreZ(a.from);
      p.x = centreX(a.to);
      p.z = centreZ(a.to);
      const float dx = p.x - sx, dz = p.z - sz, length = std::hypot(dx, dz);
      // A move that ends where it starts keeps the old facing; dividing by its length of 0 would
      // give no direction. The start tile is sent and not kept.
      if (length > 0) {
        p.faceX = dx / length;
        p.faceZ = dz / length;
      }
      if (a.kind == Action::Walk)
        emit(out, "NET_SIS_synchronize_walk",
             RemoteRoles::walk(a.id, sx, sz, p.x, p.z, 0, speedOf(a.id)));
      else
        emit(out, "NET_SIS_synchronize_run",
             RemoteRoles::run(a.id, sx, sz, p.x, p.z, 0, speedOf(a.id)));
      break;
    }
    case Action::Stand: {
      RemotePlayer& p = inView(role, a.id);
      p.x = centreX(a.to);
      p.z = centreZ(a.to);
      p.faceX = a.faceX;
      p.faceZ = a.faceZ;
      emit(out, "NET_SIS_synchronize_stand", RemoteRoles::stand(a.id, p.x, p.z, p.faceX, p.faceZ));
      break;
    }
    case Action::Leave:
      // An id may be a player's or a creature's, so it is erased from both; an id in neither does
      // no harm.
      for (uint32_t id : a.ids) {
        role.view.erase(id);
        role.creatures.erase(id);
      }
      emit(out, "NET_SIS_remove_remote", RemoteRoles::removal(a.ids));
      break;
    case Action::Hp: {
      int64_t hp = 0;
      // The builtin returns true when the sum does not fit in 64 bits. The sign of the change then
      // tells which bound was passed. In the ordinary case 20 HP and a change of -50 keep 0, while
      // the message carries -50.
      if (__builtin_add_overflow(role.hp, a.value, &hp)) hp = a.value < 0 ? 0 : role.maxHp;
      role.hp = std::clamp<int64_t>(hp, 0, std::max<int64_t>(role.maxHp, 0));
      emit(out, wide ? "NET_SIS_role_hp_change_ex" : "NET_SIS_role_hp_change",
           hpChange(roleId, a.value, a.id, wide));
      break;
    }
    case Action::Attribute:
      setAttribute(role, roleId, a.index, a.value);
      emit(out, wide ? "NET_SIS_single_role_att_change_ex" : "NET_SIS_single_role_att_change",
           oneAttribute(a.index, a.value, wide));
      break;
    case Action::Attributes:
      for (const auto& [index, value] : a.attributes) setAttribute(role, roleId, index, value);
      emit(out, wide ? "NET_SIS_mutiple_role_att_change_ex" : "NET_SIS_mutiple_role_att_change",
           attributes(a.attributes, wide));
      break;
    case Action::Level:
      role.level = static_cast<int32_t>(a.value);
      emit(out, "NET_SIS_change_role_level", level(roleId, role.level));
      break;
    case Action::Exp:
      role.exp = a.value;
      emit(out, wide ? "NET_SIS_change_role_exp_ex" : "NET_SIS_change_role_exp",
           experience(a.value, a.change, wide));
      break;
    case Action::Death:
      role.dead = true;
      role.hp = 0;
      emit(out, "NET_SIS_role_dead", death(roleId, a.id));
      {
        Sent foe;
        makeFoe(role.social, a.id, m_scenario.players, foe, lines);
        for (const auto& [foeName, bytes] : foe) emit(out, foeName.c_str(), bytes);
      }
      // Last in the case, so the death and what makeFoe gave are queued ahead of the drop.
      drop(m_dropWhileDead, link, out);
      break;
    case Action::Revive:
      role.dead = false;
      // The role comes back with full HP, and the attribute message after the revival tells the
      // client the number.
      role.hp = role.maxHp;
      emit(out, "NET_SIS_role_revive", revive(roleId));
      emit(out, wide ? "NET_SIS_single_role_att_change_ex" : "NET_SIS_single_role_att_change",
           oneAttribute(kHpIndex, role.hp, wide));
      break;
    case Action::MapChange:
      // The players in view and the triggers stay on the map left.
      role.mapId = a.id;
      // The kept role is moved before anything is sent, because serveGround reads the new map's id
      // from it.
      role.x = centreX(a.to);
      role.z = centreZ(a.to);
      role.faceX = a.faceX;
      role.faceZ = a.faceZ;
      role.view.clear();
      role.creatures.clear();
      role.triggers.clear();
      emit(out, "NET_SIS_goto_new_map", mapEntry(role.mapId, role.x, role.z, a.faceX, a.faceZ));
      link.loading = true;
      // What lies on the map entered comes with its entry, before a drop.
      serveGround(role, out);
      // Actions of the step that come after this still change the kept role, though their messages
      // are not queued; the reconnect then serves the state they left.
      drop(m_dropAfterMapChange, link, out);
      break;
    case Action::Trigger: {
      std::vector<KeptTrigger> sent;
      for (; at < step.actions.size() && step.actions[at].kind == Action::Trigger; ++at) {
        const Action& t = step.actions[at];
        const KeptTrigger kept{t.id, centreX(t.to), centreZ(t.to), t.width, t.height, t.model};
        role.triggers[t.id] = kept;
        sent.push_back(kept);
      }
      // The loop stops on the first line that is no trigger, and the caller's ++at follows. With
      // triggers at 2, 3 and 4 it stops at 5, goes back to 4, and the caller moves on to 5.
      --at;
      emit(out, "NET_SIS_SendAll_Trigger", triggers(role.mapId, sent));
      break;
    }
    case Action::Json:
      emit(out, "NET_SIS_json_base_msg", json(a.text));
      break;
    case Action::Notice:
      emit(out, "NET_SIS_paomadeng_string_vertical", notice(a.text));
      break;
    case Action::Flood:
      flood(role, a.value, out);
      break;
    case Action::Appear:
      for (uint32_t id : a.ids) {
        // A copy, so the scenario's creature stays as declared and a second Appear brings it back
        // with its first HP, not dead. at() throws for an id the scenario lacks, so the id must be
        // declared.
        RemoteCreature c = m_scenario.creatures.at(id);
        // The owner is filled in here because the role's id is not known until a role is in play.
        if (m_scenario.ownedByRole.contains(id)) c.owner = roleId;
        appear(role.creatures[id] = c, out);
      }
      break;
    case Action::BuffAdd:
    case Action::BuffUpdate: {
      std::string name =
          a.kind == Action::BuffAdd ? "NET_SIS_add_role_buffer" : "NET_SIS_update_role_buffer";
      // Has to agree with the `wide` given to buff() below, which lays the message out by that
      // flag.
      if (wide) name += "_ex";
      emit(out, name.c_str(), buff(name.c_str(), a.ofRole ? roleId : a.id, a, wide));
      break;
    }
    case Action::BuffRemove:
      emit(out, "NET_SIS_remove_role_buffer",
           Msg(16)
               .put(8, a.ofRole ? roleId : a.id)
               .put(12, a.buffType)
               .message("NET_SIS_remove_role_buffer"));
      break;
    case Action::Say:
      emit(out, "NET_SIS_monster_say", say(a.ofRole ? roleId : a.id, a.text));
      break;
    case Action::Message:
      emit(out, a.text.c_str(), anyMessage(roleId, a));
      break;
    case Action::FirstHurt:
      emit(out, "NET_SIS_remote_creature_first_hurt",
           Msg(16)
               .put(8, a.id)
               .put(12, a.ofRole ? roleId : a.by)
               .message("NET_SIS_remote_creature_first_hurt"));
      break;
    case Action::Ground:
    case Action::Vanish:
    case Action::Slag:
    case Action::SlagRemove:
    case Action::Slags:
    case Action::Announce:
      actOnLoot(a, role, roleId, out);
      break;
    case Action::Gain:
    case Action::Count:
    case Action::Remove:
    case Action::Money:
    case Action::Change:
    case Action::Newness:
    case Action::Luck:
    case Action::Extend:
      if (role.inventory) actOnInventory(a, *role.inventory, out);
      break;
    case Action::Refuse:
      // The codes queue up under the request's name; whichever method answers that request next
      // takes the front one.
      m_refusals[a.text].push_back(a.code);
      break;
    case Action::Teach:
    case Action::Upgrade:
    case Action::Forget:
    case Action::LevelUp:
    case Action::Follow:
    case Action::Pet:
    case Action::Cast:
      actOnSkills(a, role, roleId, out);
      break;
    case Action::Titles:
    case Action::Trading:
      actOnTrading(a, role, roleId, out, lines);
      break;
    case Action::Stream: {
      const RemotePlayer& p = inView(role, a.id);
      // out.stream does not go through emit(), so the test for a drop is repeated here.
      if (out.drop == Reply::Answer)
        out.stream = RemoteRoles::stand(a.id, p.x, p.z, p.faceX, p.faceZ);
      break;
    }
  }
}

bool WorldServer::answerInventoryRequest(const std::string& name, KeptRole& role, const Bytes& msg,
                                         Out& out, std::vector<std::string>& lines) {
  // Without an inventory nothing is claimed here, and the other handlers in track() get to see the
  // message.
  if (!role.inventory) return false;
  Inventory& inventory = *role.inventory;
  const bool wide = layout64();
  if (name == "NET_SIC_get_role_init_state") {
    const uint32_t type = u32At(msg, 8);
    // State type 2 asks for the items and 7 for the money. Other types return false and go on to
    // the skill and guild handlers.
    if (msg.size() < 12 || (type != 2 && type != 7)) return false;
    const Named answer = type == 2 ? itemList(inventory, wide) : moneyState(inventory, wide);
    emit(out, answer.first.c_str(), answer.second);
    lines.push_back(type == 2 ? "item list: " + std::to_string(inventory.records()) +
                                    " records, bag " + std::to_string(inventory.bagSize) +
                                    ", storage " + std::to_string(inventory.storageSize)
                              : "money: gold " + std::to_string(inventory.purses.gold));
    return true;
  }
  if (!isInventoryRequest(name)) return false;
  uint32_t refusal = 0;
  auto& codes = m_refusals[name];
  // The front code, if there is one, is passed on as the refusal and is used up by this request.
  if (!codes.empty()) {
    refusal = codes.front();
    codes.pop_front();
  }
  Sent answers;
  std::string line;
  answerInventory(name, msg, inventory, refusal, answers, line);
  for (const auto& [answerName, bytes] : answers) emit(out, answerName.c_str(), bytes);
  if (!line.empty()) lines.push_back(line);
  return true;
}

// A line naming a serial the inventory does not hold sends nothing.
void WorldServer::actOnInventory(const Action& a, Inventory& inventory, Out& out) {
  const bool wide = layout64();
  const auto send = [&](const Named& m) { emit(out, m.first.c_str(), m.second); };
  // Serial 0 means that the line names no item. Count, Remove, Change and Newness need the record
  // and do nothing when it is null; the others do not look at it.
  ItemRecord* kept = a.serial ? inventory.find(a.serial) : nullptr;
  switch (a.kind) {
    case Action::Gain:
      // A new item in the consignment is reported but not stored; an update is stored whatever its
      // container.
      if (a.update || a.item.container != kConsignment) inventory.store(a.item);
      send(newRecord(a.item, a.update, wide));
      break;
    case Action::Count:
      if (!kept) break;
      kept->count = static_cast<int16_t>(a.value);
      send(stackCount(*kept, a.index));
      break;
    case Action::Remove: {
      if (!kept) break;
      // Copied because erase() would end the record that `kept` points to, and the message still
      // needs its container, serial and slot.
      const ItemRecord gone = *kept;
      // a.value is the count that remains: 0 takes the record out, while 3 leaves a stack of 3.
      if (a.value == 0)
        inventory.erase(gone.container, gone.slot);
      else
        kept->count = static_cast<int16_t>(a.value);
      send(itemRemoval(gone.container, gone.serial, gone.slot, static_cast<int16_t>(a.value)));
      break;
    }
    case Action::Money:
      send(purseChange(inventory.purses, a.purse, a.value, a.change, wide));
      break;
    case Action::Change: {
      if (!kept) break;
      const ItemRecord& p = a.item;
      // Just the fields the line gave are copied. The others in a.item hold defaults and would
      // wipe what the kept record has.
      const auto given = [&](const char* name) { return a.given.contains(name); };
      if (given("luck")) kept->luck = p.luck;
      if (given("quality")) kept->quality = p.quality;
      if (given("rating")) kept->rating = p.rating;
      if (given("holes")) kept->holes = p.holes;
      if (given("consolidate")) kept->consolidate = p.consolidate;
      if (given("gems")) kept->gems = p.gems;
      if (given("attr")) kept->attributes = p.attributes;
      send(equipChange(*kept, wide));
      break;
    }
    case Action::Newness:
      if (!kept) break;
      kept->useTimes = a.index;
      send({"NET_SIS_newess_change",
            Msg(20).put(8, kept->serial).put(16, a.index).message("NET_SIS_newess_change")});
      break;
    case Action::Luck:
      send({"NET_SIS_use_luck_you", Msg(14)
                                        .put(8, static_cast<int8_t>(a.value))
                                        .put(9, static_cast<int8_t>(a.change))
                                        .put(10, a.code)
                                        .message("NET_SIS_use_luck_you")});
      break;
    case Action::Extend:
      // A code other than 0 reports a failed extension and leaves the sizes alone, though the
      // message goes out either way. Index 0 means the bag, other values the storage; the
      // conditional picks the member that is assigned.
      if (a.code == 0)
        (a.index == 0 ? inventory.bagSize : inventory.storageSize) = static_cast<int16_t>(a.value);
      send({"NET_SIS_bag_extend", Msg(18)
                                      .put(8, a.code)
                                      .put(12, a.index)
                                      .put(16, static_cast<int16_t>(a.value))
                                      .message("NET_SIS_bag_extend")});
      break;
    default:
      break;
  }
}

bool WorldServer::answerTrading(const std::string& name, KeptRole& role, uint32_t roleId,
                                const Bytes& msg, Out& out, std::vector<std::string>& lines) {
  using Answer = void (*)(const std::string&, const Bytes&, KeptRole&, uint32_t, uint32_t, bool,
                          Sent&, std::vector<std::string>&);
  // The first test that holds picks the handler, and one signature for all of them allows the
  // single call below. A title request is skipped here unless the role has titles.
  Answer answer = isUseRequest(name)                    ? answerUse
                  : isStallRequest(name)                ? answerStall
                  : isTradeRequest(name)                ? answerTrade
                  : isConsignRequest(name)              ? answerConsign
                  : isRewardRequest(name)               ? answerReward
                  : isMallRequest(name)                 ? answerMall
                  : isTitleRequest(name) && role.titles ? answerTitle
                  : isShopRequest(name)                 ? answerShop
                  : isTeamRequest(name)                 ? answerTeam
                  : isGuildRequest(name)                ? answerGuild
                  : isMailRequest(name)                 ? answerMail
                  : isQuestRequest(name)                ? answerQuest
                  : isInstanceRequest(name)             ? answerInstance
                  : isNpcTalkRequest(name)              ? answerNpcTalk
                                                        : nullptr;
  // Stands before the refusal queue, so a name that nobody here handles uses up no code.
  if (!answer) return false;
  uint32_t refusal = 0;
  auto& codes = m_refusals[name];
  if (!codes.empty()) {
    refusal = codes.front();
    codes.pop_front();
  }
  Sent answers;
  // The refusal is already off this queue. A handler with codes of its own, such as answerReward,
  // applies them when this one is 0.
  answer(name, msg, role, roleId, refusal, layout64(), answers, lines);
  writeBack(roleId);  // a potion's points
  for (const auto& [answerName, bytes] : answers) emit(out, answerName.c_str(), bytes);
  return true;
}

// a.text holds the line's keyword, except that title lines are told by their kind. What no branch
// names ends in actOnConsign, so a new keyword needs its own branch above the last else. Handlers
// that get no `sent` change state without sending.
void WorldServer::actOnTrading(const Action& a, KeptRole& role, uint32_t roleId, Out& out,
                               std::vector<std::string>& lines) {
  Sent sent;
  if (a.text == "use")
    actOnUse(a.words, role, lines);
  else if (a.text == "stall")
    actOnStall(a.words, role, roleId, layout64(), sent, lines);
  else if (a.text == "trade")
    actOnTrade(a.words, role, roleId, layout64(), sent, lines);
  else if (a.text == "reward")
    actOnReward(a.words, role, sent, lines);
  else if (a.text == "mall")
    actOnMall(a.words, role, m_scenario.clock, lines);
  else if (a.text == "growth")
    actOnGrowth(a.words, roleId, sent, lines);
  else if (a.kind == Action::Titles)
    actOnTitle(a.words, role, roleId, sent, lines);
  else if (a.text == "shop")
    actOnShop(a.words, role, roleId, layout64(), sent, lines);
  else if (a.text == "team")
    actOnTeam(a.words, role, roleId, layout64(), sent, lines);
  else if (a.text == "chat")
    actOnChat(a.words, roleId, role.chat, sent, lines);
  else if (a.text == "guild")
    actOnGuild(a.words, role, roleId, layout64(), sent, lines);
  else if (a.text == "social")
    actOnSocial(a.words, role.social, roleId, m_scenario.players, sent, lines);
  else if (a.text == "mail")
    actOnMail(a.words, role, layout64(), sent, lines);
  else if (a.text == "quest")
    actOnQuest(a.words, role, roleId, sent, lines);
  else if (a.text == "instance")
    actOnInstance(a.words, role, roleId, sent, lines);
  else if (a.text == "npctalk")
    actOnNpcTalk(a.words, role, lines);
  else
    actOnConsign(a.words, role, roleId, layout64(), sent, lines);
  for (const auto& [name, bytes] : sent) emit(out, name.c_str(), bytes);
}

void WorldServer::answerInspection(const std::string& name, const Bytes& msg, Out& out,
                                   std::vector<std::string>& lines, const GuildDesk* guilds) {
  Sent answers;
  // The scenario's players are tried first; the role's own guild desk is asked when they gave no
  // answer.
  if (name == "NET_SIC_get_guild_name") {
    if (!answerInspectedGuild(msg, m_scenario.players, answers) && guilds)
      answerGuildName(*guilds, msg, answers);
  } else
    answerInspect(name, msg, m_scenario.players, layout64(), answers, lines);
  for (const auto& [answerName, bytes] : answers) emit(out, answerName.c_str(), bytes);
}

bool WorldServer::answerGuildRequest(KeptRole& role, const Link& link, const Bytes& msg, Out& out,
                                     std::vector<std::string>& lines) {
  Sent answers;
  // False means that the request was for another state; track() then offers it to the handlers
  // that follow.
  if (!answerGuildState(msg, role, link.roleId, answers, lines)) return false;
  for (const auto& [answerName, bytes] : answers) emit(out, answerName.c_str(), bytes);
  return true;
}

bool WorldServer::answerSkillRequest(const std::string& name, const KeptRole& role,
                                     const Bytes& msg, Out& out, std::vector<std::string>& lines) {
  // State type 1 asks for the skills. Without a book, or for another type, the message stays
  // unclaimed.
  if (!role.skills || name != "NET_SIC_get_role_init_state" || msg.size() < 12 ||
      u32At(msg, 8) != 1)
    return false;
  const Named answer = skillList(*role.skills, layout64());
  emit(out, answer.first.c_str(), answer.second);
  lines.push_back("skill list: " + std::to_string(role.skills->size()) + " skills");
  return true;
}

// Without the scenario's skills every cast lands unanswered, as before
// the world kept a book.
bool WorldServer::answerCast(KeptRole& role, Link& link, const Bytes& msg, Out& out,
                             std::vector<std::string>& lines) {
  if (!role.skills) return true;
  // An armed drop comes in place of the answer: nothing is queued for the cast, and false keeps
  // track() from charging or striking.
  if (m_dropAtCast != Reply::Answer) {
    drop(m_dropAtCast, link, out);
    lines.push_back(std::string("the connection ") +
                    (out.drop == Reply::CloseAfter ? "closed" : "reset") +
                    " before the cast's answer");
    return false;
  }
  CastRequest cast;
  readCast(msg, cast);
  uint32_t refusal = 0;
  auto& codes = m_refusals["NET_SIC_skill"];
  if (!codes.empty()) {
    refusal = codes.front();
    codes.pop_front();
  }
  Sent answers;
  std::string line;
  // Qualified because the member of the same name would hide it. It gets the role's kept place,
  // not one from the message, and its result decides whether the blow lands.
  const bool went = testserver::answerCast(cast, link.roleId, role.x, role.z, *role.skills, refusal,
                                           answers, line);
  for (const auto& [answerName, bytes] : answers) emit(out, answerName.c_str(), bytes);
  lines.push_back(line);
  return went;
}

void WorldServer::actOnSkills(const Action& a, KeptRole& role, uint32_t roleId, Out& out) {
  const auto send = [&](const Named& m) { emit(out, m.first.c_str(), m.second); };
  // Dereferenced without a test, so skill lines need a role whose scenario entry gives it a book.
  SkillBook& book = *role.skills;
  const auto learned = book.find(a.skill.type);
  switch (a.kind) {
    case Action::Teach:
      book[a.skill.type] = a.skill;
      send(skillRecord(a.skill, false, layout64()));
      break;
    case Action::Upgrade: {
      LearnedSkill now = a.skill;
      // An upgrade replaces the record but carries over the cooldown of the skill as learned; a
      // skill not yet in the book keeps the one from the line.
      if (learned != book.end()) now.cooldown = learned->second.cooldown;
      book[a.skill.type] = now;
      send(skillRecord(now, true, layout64()));
      break;
    }
    case Action::Forget:
      // Forgetting a skill that is not in the book sends nothing. The message is built before the
      // erase, which ends the record it reads.
      if (learned == book.end()) break;
      send(skillRemoval(learned->second.id()));
      book.erase(learned);
      break;
    case Action::LevelUp:
      send(levelUpResult(a.code, a.skill.type));
      break;
    case Action::Follow:
      send(followCreature(a.id));
      break;
    case Action::Pet:
      send(petState(static_cast<int32_t>(a.value)));
      break;
    case Action::Cast: {
      const auto seen = role.creatures.find(a.id);
      // A creature in view casts from its kept place, and one not in view from the place the
      // scenario declares. at() throws if it is not declared.
      const RemoteCreature& caster =
          seen != role.creatures.end() ? seen->second : m_scenario.creatures.at(a.id);
      send(castSeen(a.id, roleId, a.code, 0, 0, caster.x, caster.z, true, a.far ? kFarAway : role.x,
                    a.far ? kFarAway : role.z));
      break;
    }
    default:
      break;
  }
}

void WorldServer::flood(const KeptRole& role, int64_t players, Out& out) {
  // The burst bypasses emit(), so the test for a drop is made here.
  if (out.drop != Reply::Answer) return;
  std::vector<uint32_t> ids;
  // The ids run upwards from kFloodFirst. These players are not put into role.view, so the world
  // keeps nothing of them.
  for (int64_t i = 0; i < players; ++i) ids.push_back(kFloodFirst + static_cast<uint32_t>(i));
  const float toX = role.x + kTileWidth;
  // The stands come first, then the walks one tile along x, then the removals, so a player is
  // there before it moves and before it goes.
  for (uint32_t id : ids)
    out.burst.push_back(RemoteRoles::stand(id, role.x, role.z, role.faceX, role.faceZ));
  for (uint32_t id : ids)
    out.burst.push_back(RemoteRoles::walk(id, role.x, role.z, toX, role.z, 0, Player{}.speed));
  // 2500 players give three removals, of 1000, 1000 and 500 ids; the min ends the last one at the
  // list's end.
  for (size_t at = 0; at < ids.size(); at += kRemovalIds) {
    const auto end =
        ids.begin() + static_cast<std::ptrdiff_t>(std::min(at + kRemovalIds, ids.size()));
    out.burst.push_back(RemoteRoles::removal({ids.begin() + static_cast<std::ptrdiff_t>(at), end}));
  }
}

// The thread holds its connection, so the game server may stop first.
void WorldServer::startStream(size_t connection, const Bytes& msg) {
  std::shared_ptr<Connection> conn = m_servers.game().wait_connection(connection);
  if (!conn) return;
  // The message is repeated kFrameMessages times and framed once, so the thread sends the same
  // bytes over and over without building anything.
  const Bytes wire = frame(concat(std::vector<Bytes>(kFrameMessages, msg)));
  // Guards m_streams. The caller must not hold m_mutex, which is why send() gets here after its
  // locked part.
  std::lock_guard<std::mutex> lock(m_mutex);
  // The thread has its own copies of the connection pointer and the bytes. It ends when the
  // destructor sets m_ending or when a send fails, and it is joined in the destructor.
  m_streams.emplace_back([this, conn, wire] {
    while (!m_ending && conn->send_bytes(wire)) m_streamed += kFrameMessages;
  });
}

// Four indexes also have a field in KeptRole. HP and its maximum must change there too, or the
// next writeBack would put the old values over the record. Other indexes live in the record alone,
// and `index` has to lie within its attributes.
void WorldServer::setAttribute(KeptRole& role, uint32_t roleId, int32_t index, int64_t value) {
  if (index == kMaxHpIndex) role.maxHp = value;
  if (index == kHpIndex) role.hp = value;
  if (index == kMaxMpIndex) role.use.maxMp = value;
  if (index == kMpIndex) role.use.mp = value;
  m_servers.changeRole(roleId, [&](Role& r) { r.attributes[static_cast<size_t>(index)] = value; });
}

// Copies the kept role over the servers' record; fields not named here, such as the role's name,
// stay as they are. The middle coordinate is written as 0, because the kept role has x and z
// alone.
void WorldServer::writeBack(uint32_t roleId) {
  const KeptRole& role = m_roles[roleId];
  m_servers.changeRole(roleId, [&](Role& r) {
    r.mapId = role.mapId;
    r.pos = {role.x, 0, role.z};
    r.dir = {role.faceX, 0, role.faceZ};
    r.attributes[kMaxHpIndex] = role.maxHp;
    r.attributes[kHpIndex] = role.hp;
    // Changes bit 0 and leaves the state's other bits as they are.
    r.state = role.dead ? (r.state | 1u) : (r.state & ~1u);
    r.level = role.level;
    r.curLevelExp = role.exp;
  });
}

// Keeps a fixed order: the answers, the flood, the lines for other connections, the stream, then
// the close or reset. Closing last lets the queued messages be sent before the connection ends.
void WorldServer::send(Connection& conn, const Out& out, const std::vector<std::string>& lines) {
  Trace trace;
  std::vector<Bytes> messages;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const auto& [name, msg] : out.messages) {
      m_sent[conn.index()].push_back(name);
      messages.push_back(msg);
    }
    for (const auto& [index, named] : out.elsewhere) m_sent[index].push_back(named.first);
    // Copied so that it can be called without m_mutex: a trace that asks the world for received()
    // or kept() would otherwise wait for a lock its own thread holds.
    trace = m_trace;
  }
  if (!messages.empty()) conn.send_messages(messages);
  // A flood goes out in parts of kFrameMessages: 2500 messages make parts of 1024, 1024 and 452. A
  // failed send ends it, as the rest would go to the same connection.
  for (size_t at = 0; at < out.burst.size(); at += kFrameMessages) {
    const auto from = out.burst.begin() + static_cast<std::ptrdiff_t>(at);
    const auto to = out.burst.begin() +
                    static_cast<std::ptrdiff_t>(std::min(at + kFrameMessages, out.burst.size()));
    if (!conn.send_messages({from, to})) break;
  }
  for (const auto& [index, named] : out.elsewhere) {
    // Waits for no time at all, so a connection that is not there is passed over instead of
    // holding up this one.
    if (const auto other = m_servers.game().wait_connection(index, std::chrono::milliseconds(0)))
      other->send_messages({named.second});
  }
  if (!out.stream.empty()) startStream(conn.index(), out.stream);
  if (out.drop == Reply::CloseAfter) conn.close();
  if (out.drop == Reply::ResetAfter) conn.reset();
  if (trace)
    for (const std::string& line : lines) trace(line);
}

void WorldServer::answerChatRequest(const std::string& name, Link& link, const Bytes& msg, Out& out,
                                    std::vector<std::string>& lines) {
  // Gathers what the chat needs of a role. Map, place and team come from the kept role, name and
  // guild from the servers' record; without a record those two keep their defaults.
  const auto roleOf = [&](size_t index, uint32_t roleId) {
    ChatRole r;
    r.connection = index;
    r.id = roleId;
    const KeptRole& kept = m_roles[roleId];
    r.mapId = kept.mapId;
    r.x = kept.x;
    r.z = kept.z;
    r.teamId = kept.team.teamId;
    if (const auto record = m_servers.role(roleId)) {
      r.name = record->name;
      r.guildId = record->guildId;
    }
    return r;
  };
  size_t index = 0;
  std::vector<ChatRole> others;
  for (const auto& [at, other] : m_links) {
    // `link` refers to an element of m_links, so its address finds the sender's own entry and with
    // it the connection's index.
    if (&other == &link) {
      index = at;
      continue;
    }
    // Dropped links and those without a kept role hear nothing. The test for a kept role also
    // keeps roleOf from creating an empty one.
    if (!other.dropped && other.roleId != 0 && m_roles.contains(other.roleId))
      others.push_back(roleOf(at, other.roleId));
  }
  uint32_t refusal = 0;
  auto& codes = m_refusals[name];
  if (!codes.empty()) {
    refusal = codes.front();
    codes.pop_front();
  }
  ChatAnswer answer;
  answerChat(name, msg, roleOf(index, link.roleId), others, m_scenario.players,
             m_roles[link.roleId].chat, refusal, answer, lines);
  for (const auto& [answerName, bytes] : answer.toSender) emit(out, answerName.c_str(), bytes);
  // Messages for other connections skip emit(), which queues for the sender alone; send() delivers
  // them by connection index.
  for (auto& sent : answer.toOthers) out.elsewhere.push_back(std::move(sent));
  // Just noted here: onMessage clears the link's role after track() has returned, since the steps
  // of this message still need it.
  if (answer.backToSelection) link.leaving = true;
}

}  // namespace testserver
