// The game server's remote-role side for the tests: it takes every
// "NET_SIC_get_remote_role_state", checks its bytes (12 + 4n bytes, n from
// 1 to 200, the ids strictly ascending) and answers the ids it knows with
// their "NET_SIS_get_remote_role_state", one message each, in one frame;
// a request that breaks the rules is counted and answered with nothing.
// It also builds the walks, runs, stands and removals a test sends.
//
// The messages are written field by field at the offsets of the protocol,
// not from the client's structs. The handler runs on the connection's
// reader thread; what it records is read under a lock. Stop the server
// before this goes: a handler under way would outlive it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "testserver/TestServer.h"

namespace testserver {

// What an appearance tells of another player.
struct RemotePlayer {
  uint32_t id = 0;
  float x = 0;  // map plane: x and z
  float z = 0;
  float faceX = 0;
  float faceZ = -1;
  int32_t level = 1;
  int32_t maxHp = 100;
  int32_t hp = 100;
  int32_t speedXZ = 10000;  // attribute ERA_Speed_XZ
  bool dead = false;
  // The look (defaults: a warrior man on foot, no guild, team, title,
  // display ids or buffs).
  uint8_t sex = 1;  // 0 a woman
  uint16_t hair = 0;
  int32_t classType = 1;
  uint32_t display[8] = {};  // item type ids by display slot
  uint8_t bodyEffect =
      0;  // the body slot's equipment effect; 1 with fashion shows the fashion look
  bool fashion = false;
  bool riding = false;
  uint32_t rideId = 0;
  uint8_t rideLevel = 0;
  uint32_t guild = 0xFFFFFFFF;
  uint32_t team = 0xFFFFFFFF;
  bool leader = false;
  int32_t pkValue = 0;
  bool stall = false;
  bool doublePractice = false;
  bool practice = false;   // the practising layouts only
  bool gathering = false;  // the practising layouts only
  uint16_t title = 0;
  int32_t vipLevel = 0;
  std::vector<uint32_t> buffs = {};  // buff type ids
};

class RemoteRoles {
 public:
  explicit RemoteRoles(TestServer& server);
  ~RemoteRoles();
  RemoteRoles(const RemoteRoles&) = delete;
  RemoteRoles& operator=(const RemoteRoles&) = delete;

  // The server answers requests for these ids.
  void know(const RemotePlayer& player);
  void forget(uint32_t id);

  // The ids of every valid request, in order of arrival.
  std::vector<std::vector<uint32_t>> requests() const;
  size_t refused() const;
  // Appearances sent so far.
  size_t answered() const;

  // The ids of a request, checked as above; false when it breaks the rules.
  static bool requestIds(const Bytes& msg, std::vector<uint32_t>& ids);
  static Bytes appearance(const RemotePlayer& player);
  // The 64-bit layout: "NET_SIS_get_remote_role_state_pricitce_ex".
  static Bytes appearanceEx(const RemotePlayer& player);
  static Bytes walk(uint32_t id, float srcX, float srcZ, float dstX, float dstZ, float curTime,
                    float speed);
  static Bytes run(uint32_t id, float srcX, float srcZ, float dstX, float dstZ, float curTime,
                   float speed);
  static Bytes stand(uint32_t id, float x, float z, float faceX, float faceZ);
  static Bytes removal(const std::vector<uint32_t>& ids);
  // The player's magic items as the JSON message "ExEquipInfo" gives them.
  static Bytes magicItems(uint32_t id, const std::vector<int>& items);

 private:
  void onRequest(Connection& conn, const Bytes& msg);

  TestServer& m_server;
  mutable std::mutex m_mutex;
  std::map<uint32_t, RemotePlayer> m_known;
  std::vector<std::vector<uint32_t>> m_requests;
  size_t m_refused = 0;
  size_t m_answered = 0;
};

}  // namespace testserver
