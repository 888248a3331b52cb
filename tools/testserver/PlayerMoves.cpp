/*
 * Registers one handler per message name on the test server, each appending the name and the
 * message's bytes to a single list shared under a mutex. Tests read or clear that list from their
 * own thread, while the static builders only assemble reply bytes and touch no shared state.
 */
#include "testserver/PlayerMoves.h"

#include <cstring>
#include <utility>

#include "Base/message_id.h"

namespace testserver {

namespace {

template <class T>
void put(Bytes& body, size_t at, T value) {
  std::memcpy(body.data() + at, &value, sizeof value);
}

}  // namespace

const std::vector<std::string>& PlayerMoves::names() {
  static const std::vector<std::string> kNames = {
      "NET_SIC_mouse_walk", "NET_SIC_mouse_run", "NET_SIC_stop_walk", "NET_SIC_stand",
      "NET_SIC_change_face", "NET_SIC_skill", "NET_SIC_skill_interrupt", "NET_SIC_hot_keys",
      // The dismount an attack on a mount asks for first, the automatic
      // mount's request and the trigger request.
      "NET_SIC_Down_Mount", "NET_SIC_Up_Mount", "NET_SIC_role_map_trigger"};
  return kNames;
}

PlayerMoves::PlayerMoves(TestServer& server) : PlayerMoves(server, names()) {}

// The names are kept so that the destructor removes exactly the handlers added here, which hold a
// pointer to this object.
PlayerMoves::PlayerMoves(TestServer& server, std::vector<std::string> names)
    : m_server(server), m_names(std::move(names)) {
  for (const std::string& name : m_names) {
    m_server.handle(name.c_str(), [this, name](Connection&, const Bytes& msg) {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_recorded.push_back({name, msg});
    });
  }
}

PlayerMoves::~PlayerMoves() {
  for (const std::string& name : m_names) m_server.unhandle(name.c_str());
}

// Returns a copy, so the caller can walk it while handlers go on appending.
std::vector<Recorded> PlayerMoves::recorded() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_recorded;
}

size_t PlayerMoves::count() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_recorded.size();
}

void PlayerMoves::clear() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_recorded.clear();
}

// The floats at offsets 4 and 16 are not written and stay zero.
Bytes PlayerMoves::moveFailed(float x, float z, float faceX, float faceZ) {
  Bytes body(24, 0);
  put(body, 0, x);
  put(body, 8, z);
  put(body, 12, faceX);
  put(body, 20, faceZ);
  return message(message_id_crc("NET_SIS_move_failed"), body);
}

Bytes PlayerMoves::hotKeys(int32_t count, const std::vector<std::pair<uint32_t, uint32_t>>& entries,
                           size_t size) {
  Bytes body(4 + 30 * 8, 0);
  put(body, 0, count);
  for (size_t i = 0; i < entries.size() && i < 30; ++i) {
    put(body, 4 + i * 8, entries[i].first);
    put(body, 8 + i * 8, entries[i].second);
  }
  // The size counts 8 bytes in front of the body: 100 leaves 92, the count and 11 entries. Below
  // 8, or from 252 up, the body stays whole.
  if (size >= 8 && size - 8 < body.size()) body.resize(size - 8);
  return message(message_id_crc("NET_SIS_hot_keys"), body);
}

}  // namespace testserver
