// The game server's creatures for the tests: monsters, gatherable objects,
// NPCs and pets as "NET_SIS_get_remote_creature_state" (and its 64-bit
// twin) shows them, and avatar monsters as
// "NET_SIS_get_remote_creature_like_role_state" (and its twin) shows them
// with a player's look, written field by field at the protocol's offsets,
// not from the client's structs. No buff record follows. Also the name
// answer that tells a pet's owner's name.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "testserver/Frames.h"

namespace testserver {

struct RemoteCreature {
  enum Kind : int32_t { Monster = 1, Gather = 2, Npc = 3, Pet = 4 };
  uint32_t id = 0;
  uint32_t typeId = 0;  // its creature record
  Kind kind = Monster;
  float x = 0;  // map plane: x and z
  float z = 0;
  float faceX = 0;
  float faceZ = -1;
  int32_t level = 1;
  int64_t maxHp = 100;
  int64_t hp = 100;
  int32_t speedXZ = 10000;  // attribute ERA_Speed_XZ
  bool dead = false;
  bool transformed = false;
  uint32_t guildId = 0xFFFFFFFF;
  uint32_t taggedOwner = 0;
  uint32_t owner = 0;  // a pet's summoner
  bool newCreate = false;
  uint32_t firstHurt = 0xFFFFFFFF;  // who hit it first: nobody
};

// The player's look an avatar monster wears.
struct RemoteLook {
  uint8_t sex = 1;  // 1 a man
  uint16_t hair = 0;
  int32_t classType = 1;
  bool riding = false;
  std::string name;  // ASCII
  // Display slots: item type id and slot (ePlayerDisplayAttr), at most 8.
  std::vector<std::pair<uint32_t, uint8_t>> display;
};

struct RemoteCreatures {
  static Bytes appearance(const RemoteCreature& creature);
  // "NET_SIS_get_remote_creature_state_ex": 64-bit attributes.
  static Bytes appearanceEx(const RemoteCreature& creature);
  // "NET_SIS_get_remote_creature_like_role_state" and its "_ex" twin.
  static Bytes avatar(const RemoteCreature& creature, const RemoteLook& look);
  static Bytes avatarEx(const RemoteCreature& creature, const RemoteLook& look);
  // "NET_SIS_set_tempt_creature_name": the creature becomes the owner's.
  static Bytes owner(uint32_t creatureId, uint32_t ownerId);
  // "NET_SIS_role_get_some_name" with one role's name (ASCII).
  static Bytes roleName(uint32_t id, const std::string& name);
};

}  // namespace testserver
