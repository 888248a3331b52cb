/*
 * Answers the client's mount, fashion, PK and guild-name requests and builds the role messages a
 * test sends itself. The constructor registers one handler per entry of the request table; they
 * lead to onRequest, which checks the size, records the name and has answer() pick the reply. The
 * replies come from the same static builders that tests can call, filled from the request and from
 * values set earlier through setPlayer, setMount, refuseMount and knowGuild. One mutex guards
 * those values and the records, since requests arrive on another thread.
 */
#include "testserver/RoleMessages.h"

#include <cstring>

#include "Base/message_id.h"
#include "testserver/Fields.h"

namespace testserver {

namespace {

// The client's requests and their sizes.
struct Request {
  const char* name;
  // The whole message in bytes, with its 8-byte head; a size of 8 means a request without fields.
  size_t size;
};
// The constructor and the destructor both walk this table, so a new entry is registered and
// removed without further code. It still needs a branch in answer(), or the request is recorded
// and gets no reply.
constexpr Request kRequests[] = {
    {"NET_SIC_Up_Mount", 8},        {"NET_SIC_Down_Mount", 8}, {"NET_SIC_get_raid_att", 8},
    {"NET_SIC_tog_ride", 9},        {"NET_SIC_fashion", 16},   {"NET_SIC_change_pk_value", 12},
    {"NET_SIC_get_guild_name", 12},
};

uint32_t u32At(const Bytes& bytes, size_t at) {
  uint32_t value = 0;
  std::memcpy(&value, bytes.data() + at, sizeof value);
  return value;
}

// A slot takes 8 bytes: the 4-byte id, then four single bytes in this order.
void putSlot(Fields& msg, size_t at, const EquipSlot& slot) {
  msg.put(at, slot.dataId)
      .put(at + 4, slot.pos)
      .put(at + 5, slot.flare)
      .put(at + 6, slot.effect)
      .put(at + 7, slot.color);
}

// Cuts a text longer than the field and leaves the units after a shorter one unwritten. A text of
// exactly that many units fills the field with no zero behind it.
void putUnits(Fields& msg, size_t at, const std::u16string& text, size_t units) {
  for (size_t i = 0; i < units && i < text.size(); ++i)
    msg.put<uint16_t>(at + 2 * i, static_cast<uint16_t>(text[i]));
}

}  // namespace

RoleMessages::RoleMessages(TestServer& server) : m_server(server) {
  // The entry is captured by value, and its name points to a string literal, so it stays valid for
  // as long as the handler does.
  for (const Request& r : kRequests)
    m_server.handle(r.name, [this, r](Connection& conn, const Bytes& msg) {
      onRequest(r.name, r.size, conn, msg);
    });
}

RoleMessages::~RoleMessages() {
  for (const Request& r : kRequests) m_server.unhandle(r.name);
}

void RoleMessages::setPlayer(uint32_t id) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_player = id;
}

void RoleMessages::refuseMount(bool refuse) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_refuseMount = refuse;
}

void RoleMessages::setMount(int32_t level, int32_t exp, uint32_t type) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_mountLevel = level;
  m_mountExp = exp;
  m_mountType = type;
}

void RoleMessages::knowGuild(uint32_t id, const std::u16string& name) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_guilds[id] = name;
}

std::vector<std::string> RoleMessages::requests() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_requests;
}

size_t RoleMessages::refused() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_refused;
}

void RoleMessages::onRequest(const char* name, size_t size, Connection& conn, const Bytes& msg) {
  Bytes reply;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    // The length is compared before the size field is read. The sizes in the table are at least 8,
    // so reading four bytes at 4 stays inside the message.
    if (msg.size() != size || u32At(msg, 4) != size) {
      ++m_refused;
      return;
    }
    m_requests.push_back(name);
    // Built under the lock because answer() reads the settings and the guild map; the send waits
    // until the lock is gone.
    reply = answer(name, msg);
  }
  if (!reply.empty()) conn.send_messages({reply});
}

// Under the lock.
Bytes RoleMessages::answer(const std::string& name, const Bytes& msg) {
  // Mounting can be refused, with error 26 in the same message; dismounting is answered with error
  // 0 whatever refuseMount says.
  if (name == "NET_SIC_Up_Mount") return ride(true, m_player, m_refuseMount ? 26 : 0);
  if (name == "NET_SIC_Down_Mount") return ride(false, m_player, 0);
  if (name == "NET_SIC_get_raid_att") return rideData(m_mountLevel, m_mountExp, m_mountType);
  if (name == "NET_SIC_tog_ride") return togRide(0, 0, 0);
  if (name == "NET_SIC_fashion") {
    // The two requested values are echoed back, with the display slots at their defaults and suit
    // 0.
    const auto fashion = static_cast<int32_t>(u32At(msg, 8));
    const auto weapon = static_cast<int32_t>(u32At(msg, 12));
    return avatarEquip(m_player, {}, 0, fashion, weapon);
  }
  if (name == "NET_SIC_change_pk_value")
    return pkState(m_player, static_cast<int32_t>(u32At(msg, 8)), 0);
  if (name == "NET_SIC_get_guild_name") {
    // An unknown guild falls through to the empty result, which onRequest does not send, though
    // the request is already on record.
    auto known = m_guilds.find(u32At(msg, 8));
    if (known != m_guilds.end()) return guildName(known->first, known->second);
  }
  return {};
}

Bytes RoleMessages::equipChange(uint32_t role, const EquipSlot& slot) {
  // Offsets here count from the message's start, so the first field stands at 8, behind the head.
  Fields msg(20);
  msg.put(8, role);
  putSlot(msg, 12, slot);
  return msg.message("NET_SIS_avatar_equip_change");
}

Bytes RoleMessages::roleState(bool set, uint32_t role, uint64_t bits) {
  return Fields(20).put(8, role).put(12, bits).message(set ? "NET_SIS_set_role_state"
                                                           : "NET_SIS_unset_role_state");
}

Bytes RoleMessages::practice(uint32_t src, uint32_t dst) {
  return Fields(16).put(8, src).put(12, dst).message("NET_SIS_practice_to_all");
}

Bytes RoleMessages::statueNames(const std::vector<std::u16string>& names) {
  Fields msg(392);
  // Six fields of 32 units, 64 bytes each, fill 8 to 391. Names past the sixth are dropped.
  for (size_t i = 0; i < names.size() && i < 6; ++i) putUnits(msg, 8 + 64 * i, names[i], 32);
  return msg.message("NET_SIS_get_diaoxiang_name");
}

Bytes RoleMessages::pkValue(uint32_t role, int32_t value) {
  return Fields(16).put(8, role).put(12, value).message("NET_SIS_change_pk_value");
}

Bytes RoleMessages::teamEquip(uint32_t role, int32_t consolidate, int32_t inlay, int32_t rating) {
  return Fields(24)
      .put(8, role)
      .put(12, consolidate)
      .put(16, inlay)
      .put(20, rating)
      .message("NET_SIS_Team_Equip_Info");
}

Bytes RoleMessages::avatarEquip(uint32_t role, const std::array<EquipSlot, 8>& slots, uint32_t suit,
                                int32_t fashion, int32_t fashionWeapon) {
  // Eight slots of 8 bytes from 12 end at 76, where the suit goes.
  Fields msg(88);
  msg.put(8, role);
  for (size_t i = 0; i < slots.size(); ++i) putSlot(msg, 12 + 8 * i, slots[i]);
  msg.put(76, suit).put(80, fashion).put(84, fashionWeapon);
  return msg.message("NET_SIS_avatar_equip");
}

Bytes RoleMessages::buff(bool update, bool layout64, uint32_t role, uint32_t buffId, int64_t left,
                         int64_t max, int32_t warp) {
  const std::string name =
      std::string(update ? "NET_SIS_update_role_buffer" : "NET_SIS_add_role_buffer") +
      (layout64 ? "_ex" : "");
  if (layout64)
    return Fields(36)
        .put(8, role)
        .put(12, buffId)
        .put(16, left)
        .put(24, max)
        .put(32, warp)
        .message(name.c_str());
  // The short layout cuts both times to 32 bits, which brings warp from offset 32 down to 24.
  return Fields(28)
      .put(8, role)
      .put(12, buffId)
      .put(16, static_cast<int32_t>(left))
      .put(20, static_cast<int32_t>(max))
      .put(24, warp)
      .message(name.c_str());
}

Bytes RoleMessages::removeBuff(uint32_t role, uint32_t buffId) {
  return Fields(16).put(8, role).put(12, buffId).message("NET_SIS_remove_role_buffer");
}

Bytes RoleMessages::state(bool set, uint32_t role, int32_t state) {
  return Fields(16).put(8, role).put(12, state).message(set ? "NET_SIS_set_state"
                                                            : "NET_SIS_unset_state");
}

Bytes RoleMessages::progressBar(uint32_t role, uint32_t ms, const std::string& parameter) {
  Fields msg(272);
  msg.put(8, role).put(12, ms);
  for (size_t i = 0; i < parameter.size() && i < 256; ++i) msg.put(16 + i, parameter[i]);
  return msg.message("NET_SIS_PullProgressBar");
}

Bytes RoleMessages::togRide(int32_t crit, int32_t exp, uint32_t error) {
  return Fields(20).put(8, crit).put(12, exp).put(16, error).message("NET_SIS_tog_ride");
}

Bytes RoleMessages::pkState(uint32_t role, int32_t mode, uint32_t error) {
  return Fields(20).put(8, role).put(12, mode).put(16, error).message("NET_SIS_change_pk_state");
}

Bytes RoleMessages::say(uint32_t role, const std::u16string& text) {
  Fields msg(524);
  msg.put(8, role);
  putUnits(msg, 12, text, 256);
  return msg.message("NET_SIS_monster_say");
}

Bytes RoleMessages::moveLoading(uint32_t role, uint32_t load, uint32_t weight) {
  return Fields(20).put(8, role).put(12, load).put(16, weight).message("NET_SIS_move_loading");
}

Bytes RoleMessages::ride(bool up, uint32_t role, uint32_t error) {
  return Fields(16).put(8, role).put(12, error).message(up ? "NET_SIS_Up_ride"
                                                           : "NET_SIS_Down_ride");
}

Bytes RoleMessages::rideData(int32_t level, int32_t exp, uint32_t type) {
  return Fields(20).put(8, level).put(12, exp).put(16, type).message("NET_SIS_get_raid_att");
}

// The name and its zero unit.
Bytes RoleMessages::guildName(uint32_t guild, const std::u16string& name) {
  // Room for one unit more than the name: AB gives 12 + 2 * 3 = 18 bytes, the last two for the
  // zero.
  Fields msg(12 + 2 * (name.size() + 1));
  msg.put(8, guild);
  putUnits(msg, 12, name, name.size());
  return msg.message("NET_SIS_get_guild_name");
}

}  // namespace testserver
