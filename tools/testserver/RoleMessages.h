// The game server's side of the role manager's messages for the tests: it
// builds every message the server sends about roles in view (looks, state
// bits, PK, buffs, states, speech, progress bars, weight, mounts, guild
// names), both layouts where twins exist, and answers the client's mount,
// fashion, PK-mode and guild-name requests. Each request is checked byte
// for byte against its layout; one that breaks it is counted and answered
// with nothing.
//
// The messages are written field by field at the offsets of the protocol,
// not from the client's structs. The handlers run on the connection's
// reader thread; what they record is read under a lock. Stop the server
// before this goes: a handler under way would outlive it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "testserver/TestServer.h"

namespace testserver {

// One display slot of a look.
struct EquipSlot {
  uint32_t dataId = 0;
  uint8_t pos = 0;
  uint8_t flare = 0;
  uint8_t effect = 0;
  int8_t color = 0;
};

class RoleMessages {
 public:
  explicit RoleMessages(TestServer& server);
  ~RoleMessages();
  RoleMessages(const RoleMessages&) = delete;
  RoleMessages& operator=(const RoleMessages&) = delete;

  // The role the answers name (the client's own player).
  void setPlayer(uint32_t id);
  // Answers "NET_SIC_Up_Mount" with the refusal 26 while set.
  void refuseMount(bool refuse);
  // What "NET_SIC_get_raid_att" is answered with.
  void setMount(int32_t level, int32_t exp, uint32_t type);
  // The guild-name query answers only guilds it knows.
  void knowGuild(uint32_t id, const std::u16string& name);

  // The names of the checked requests, in order of arrival; the count of
  // those that broke their layout.
  std::vector<std::string> requests() const;
  size_t refused() const;

  static Bytes equipChange(uint32_t role, const EquipSlot& slot);
  static Bytes roleState(bool set, uint32_t role, uint64_t bits);
  static Bytes practice(uint32_t src, uint32_t dst);
  static Bytes statueNames(const std::vector<std::u16string>& names);
  static Bytes pkValue(uint32_t role, int32_t value);
  static Bytes teamEquip(uint32_t role, int32_t consolidate, int32_t inlay, int32_t rating);
  static Bytes avatarEquip(uint32_t role, const std::array<EquipSlot, 8>& slots, uint32_t suit,
                           int32_t fashion, int32_t fashionWeapon);
  // "NET_SIS_add_role_buffer" or "NET_SIS_update_role_buffer", the _ex
  // layout with 64-bit times.
  static Bytes buff(bool update, bool layout64, uint32_t role, uint32_t buffId, int64_t left,
                    int64_t max, int32_t warp);
  static Bytes removeBuff(uint32_t role, uint32_t buffId);
  static Bytes state(bool set, uint32_t role, int32_t state);
  // The parameter fills the 256 bytes as given: a text of 256 has no zero.
  static Bytes progressBar(uint32_t role, uint32_t ms, const std::string& parameter);
  static Bytes togRide(int32_t crit, int32_t exp, uint32_t error);
  static Bytes pkState(uint32_t role, int32_t mode, uint32_t error);
  // 256 units as given: a text of 256 has no zero.
  static Bytes say(uint32_t role, const std::u16string& text);
  static Bytes moveLoading(uint32_t role, uint32_t load, uint32_t weight);
  static Bytes ride(bool up, uint32_t role, uint32_t error);
  static Bytes rideData(int32_t level, int32_t exp, uint32_t type);
  static Bytes guildName(uint32_t guild, const std::u16string& name);

 private:
  // Checks the size, records the request and answers it.
  void onRequest(const char* name, size_t size, Connection& conn, const Bytes& msg);
  Bytes answer(const std::string& name, const Bytes& msg);

  TestServer& m_server;
  mutable std::mutex m_mutex;
  uint32_t m_player = 0;
  bool m_refuseMount = false;
  int32_t m_mountLevel = 1;
  int32_t m_mountExp = 0;
  uint32_t m_mountType = 0;
  std::map<uint32_t, std::u16string> m_guilds;
  std::vector<std::string> m_requests;
  size_t m_refused = 0;
};

}  // namespace testserver
