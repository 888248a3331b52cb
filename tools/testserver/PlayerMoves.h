// The game server's side of the local player for the tests: it records
// every move, stand, face, skill, quick-key, mount, dismount and trigger
// message the client sends, in order of arrival, with its exact bytes, and
// builds the refusal of a step ("NET_SIS_move_failed") and the quick-key
// bar ("NET_SIS_hot_keys") a test sends back. The messages are written
// field by field at the offsets of the protocol, not from the client's
// structs.
//
// The handlers run on the connection's reader thread; what they record is
// read under a lock. Stop the server before this goes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "testserver/TestServer.h"

namespace testserver {

struct Recorded {
  std::string name;
  Bytes bytes;
};

class PlayerMoves {
 public:
  // The names recorded.
  static const std::vector<std::string>& names();

  explicit PlayerMoves(TestServer& server);
  // Records the messages of these names instead.
  PlayerMoves(TestServer& server, std::vector<std::string> names);
  ~PlayerMoves();
  PlayerMoves(const PlayerMoves&) = delete;
  PlayerMoves& operator=(const PlayerMoves&) = delete;

  std::vector<Recorded> recorded() const;
  size_t count() const;
  void clear();

  static Bytes moveFailed(float x, float z, float faceX, float faceZ);
  // The bar: `count` as the message says it, then the entries (key,
  // value), zero-filled to 30; `size` cuts the message (0 keeps 252).
  static Bytes hotKeys(int32_t count, const std::vector<std::pair<uint32_t, uint32_t>>& entries,
                       size_t size = 0);

 private:
  TestServer& m_server;
  std::vector<std::string> m_names;
  mutable std::mutex m_mutex;
  std::vector<Recorded> m_recorded;
};

}  // namespace testserver
