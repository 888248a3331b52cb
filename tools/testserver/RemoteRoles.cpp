/*
 * Plays the server's part in showing other players: it answers the client's request for role
 * states and builds movement, removal and item messages. The constructor registers a handler; a
 * request goes through requestIds, and the ids found among those given to know() become
 * appearances that are sent together. What a test sets and what the handler records share one
 * mutex, because the handler runs on another thread. The static builders touch no state and can be
 * called without an instance.
 */
#include "testserver/RemoteRoles.h"

#include <cstring>
#include <string>

#include "Base/message_id.h"
#include "testserver/Fields.h"

namespace testserver {

namespace {

constexpr const char* kRequest = "NET_SIC_get_remote_role_state";
// The head holds the total size at 4 and the id count at 8; the ids follow at 12.
constexpr size_t kRequestHead = 12;
constexpr uint32_t kMaxIds = 200;

// A message body being written at offsets from the body's start.
struct Body : Fields {
  explicit Body(size_t size) : Fields(size, FromBody) {}
};

// Copies through memcpy because the offset need not be aligned. The read itself has no bounds
// check, so the caller tests the size first.
uint32_t u32At(const Bytes& bytes, size_t at) {
  uint32_t value = 0;
  std::memcpy(&value, bytes.data() + at, sizeof value);
  return value;
}

Bytes move(const char* name, uint32_t id, float srcX, float srcZ, float dstX, float dstZ,
           float curTime, float speed) {
  // 45 is the whole message with its 8-byte head. The speed ends at 36, so the last of the 37 body
  // bytes is not written here.
  Body body(45 - 8);
  body.put<uint32_t>(0, id);
  body.position(4, srcX, srcZ);
  body.position(16, dstX, dstZ);
  body.put(28, curTime);
  body.put(32, speed);
  return body.message(name);
}

// The role-state bits of a look.
int64_t roleState(const RemotePlayer& p) {
  int64_t bits = 0;
  if (p.stall) bits |= 0x400;
  if (p.doublePractice) bits |= 0x1000000;
  if (p.practice) bits |= 0x80000;
  if (p.gathering) bits |= 0x8000000;
  if (p.riding) bits |= int64_t{1} << 34;
  return bits;
}

// The record starts at offset 8; its fields at the protocol's offsets. The
// 64-bit layout has 8-byte attributes, which move every later field by
// 600, and the practice field before the buffs; the buffs follow, 16 bytes
// each (24 in the 64-bit layout).
Bytes appearanceOf(const RemotePlayer& player, bool layout64) {
  const size_t width = layout64 ? 8 : 4;
  const size_t shift = layout64 ? 600 : 0;
  // The buffs begin here: 782, plus 600 for the wider attributes and 4 for the practice field,
  // gives 1386.
  const size_t head = layout64 ? 1386 : 782;
  const size_t buffSize = layout64 ? 24 : 16;
  Body body(head + buffSize * player.buffs.size());
  body.put(0, player.id);
  body.put(4, player.level);
  body.position(8, player.x, player.z);
  body.position(20, player.faceX, player.faceZ);
  body.put<uint32_t>(32, player.dead ? 1 : 0);
  body.put<int64_t>(36, roleState(player));
  body.put<int32_t>(48, player.pkValue);
  body.put<uint32_t>(52, player.guild);
  body.put<uint32_t>(56, player.team);
  body.put<uint16_t>(60, player.title);
  body.put<uint8_t>(62, player.fashion ? 1 : 0);  // the fashion display bit
  body.put<uint16_t>(63, player.hair);
  body.put<uint8_t>(63 + 10, player.sex);
  body.put<uint8_t>(63 + 11, 1);  // a warrior
  for (size_t slot = 0; slot < 8; ++slot) {
    const size_t at = 76 + 8 * slot;  // the eight display records
    body.put<uint32_t>(at, player.display[slot]);
    body.put<uint8_t>(at + 4, static_cast<uint8_t>(slot));
    if (slot == 0) body.put<uint8_t>(at + 6, player.bodyEffect);
  }
  const size_t att = 144;  // 150 attributes
  const auto attribute = [&](size_t index, int32_t value) {
    if (layout64)
      body.put<int64_t>(att + width * index, value);
    else
      body.put<int32_t>(att + width * index, value);
  };
  attribute(8, player.maxHp);
  attribute(9, player.hp);
  attribute(29, player.speedXZ);
  body.put<int32_t>(744 + shift, player.classType);
  body.put<uint32_t>(748 + shift, player.rideId);
  body.put<uint8_t>(752 + shift, player.rideLevel);
  body.put<uint8_t>(757 + shift, player.leader ? 1 : 0);
  body.put<int32_t>(766 + shift, static_cast<int32_t>(player.buffs.size()));
  body.put<int32_t>(774 + shift, player.vipLevel);
  // A buff writes its type id into the first 4 bytes of its record and leaves the rest of the 16
  // or 24 bytes alone.
  for (size_t i = 0; i < player.buffs.size(); ++i)
    body.put<uint32_t>(head + buffSize * i, player.buffs[i]);
  return body.message(layout64 ? "NET_SIS_get_remote_role_state_pricitce_ex"
                               : "NET_SIS_get_remote_role_state");
}

}  // namespace

RemoteRoles::RemoteRoles(TestServer& server) : m_server(server) {
  // The handler keeps a pointer to this object, so it may stay registered no longer than the
  // object lives; the destructor takes it out again.
  m_server.handle(kRequest, [this](Connection& conn, const Bytes& msg) { onRequest(conn, msg); });
}

RemoteRoles::~RemoteRoles() { m_server.unhandle(kRequest); }

void RemoteRoles::know(const RemotePlayer& player) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_known[player.id] = player;
}

void RemoteRoles::forget(uint32_t id) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_known.erase(id);
}

std::vector<std::vector<uint32_t>> RemoteRoles::requests() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_requests;
}

size_t RemoteRoles::refused() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_refused;
}

size_t RemoteRoles::answered() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_answered;
}

// Fills ids as it goes, so after a false return they may hold part of the request, with the id
// that broke the order. For 5, 7, 7 the third id fails the comparison, yet ids ends up holding all
// three.
bool RemoteRoles::requestIds(const Bytes& msg, std::vector<uint32_t>& ids) {
  ids.clear();
  // The size test comes first: && stops before u32At would read past the end of a short message.
  bool valid = msg.size() >= kRequestHead && u32At(msg, 4) == msg.size();
  const uint32_t n = valid ? u32At(msg, 8) : 0;
  // The count is bounded before it is multiplied, and the exact comparison refuses missing and
  // trailing bytes alike. Two ids need 12 + 8 = 20 bytes.
  valid = valid && n >= 1 && n <= kMaxIds && msg.size() == kRequestHead + 4 * size_t{n};
  for (uint32_t i = 0; valid && i < n; ++i) {
    const uint32_t id = u32At(msg, kRequestHead + 4 * size_t{i});
    valid = ids.empty() || id > ids.back();
    ids.push_back(id);
  }
  return valid;
}

void RemoteRoles::onRequest(Connection& conn, const Bytes& msg) {
  std::vector<uint32_t> ids;
  const bool valid = requestIds(msg, ids);
  std::vector<Bytes> answers;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!valid) {
      ++m_refused;
      return;
    }
    // A valid request is recorded even when none of its ids is known; an unknown id just adds
    // nothing to the answer.
    m_requests.push_back(ids);
    for (uint32_t id : ids) {
      auto known = m_known.find(id);
      if (known != m_known.end()) answers.push_back(appearance(known->second));
    }
    m_answered += answers.size();
  }
  // Sent after the lock is released, so a slow send does not hold up a test calling know() or
  // reading the counters.
  if (!answers.empty()) conn.send_messages({concat(answers)});
}

Bytes RemoteRoles::appearance(const RemotePlayer& player) { return appearanceOf(player, false); }

Bytes RemoteRoles::appearanceEx(const RemotePlayer& player) { return appearanceOf(player, true); }

Bytes RemoteRoles::walk(uint32_t id, float srcX, float srcZ, float dstX, float dstZ, float curTime,
                        float speed) {
  return move("NET_SIS_synchronize_walk", id, srcX, srcZ, dstX, dstZ, curTime, speed);
}

Bytes RemoteRoles::run(uint32_t id, float srcX, float srcZ, float dstX, float dstZ, float curTime,
                       float speed) {
  return move("NET_SIS_synchronize_run", id, srcX, srcZ, dstX, dstZ, curTime, speed);
}

Bytes RemoteRoles::stand(uint32_t id, float x, float z, float faceX, float faceZ) {
  Body body(36 - 8);
  body.put(0, id);
  body.position(4, x, z);
  body.position(16, faceX, faceZ);
  return body.message("NET_SIS_synchronize_stand");
}

Bytes RemoteRoles::magicItems(uint32_t id, const std::vector<int>& items) {
  std::string json =
      "{\"MsgName\":\"ExEquipInfo\",\"ID\":" + std::to_string(id) + ",\"ExEquips\":[";
  // The comma goes before each item but the first: 5 and 8 give [5,8], and no items give [].
  for (size_t i = 0; i < items.size(); ++i) json += (i ? "," : "") + std::to_string(items[i]);
  json += "]}";
  return testserver::message(message_id_crc("NET_SIS_json_base_msg"),
                             Bytes(json.begin(), json.end()));
}

Bytes RemoteRoles::removal(const std::vector<uint32_t>& ids) {
  // There is no count field; the number of ids follows from the body's length.
  Body body(4 * ids.size());
  for (size_t i = 0; i < ids.size(); ++i) body.put(4 * i, ids[i]);
  return body.message("NET_SIS_remove_remote");
}

}  // namespace testserver
