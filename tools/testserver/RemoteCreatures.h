// The game server's creatures for the tests: monsters, gatherable objects,
// NPCs and pets as "NET_SIS_get_remote_creature_state" (and its 64-bit
// twin) shows them, written field by field at the protocol's offsets, not
// from the client's structs. No buff record follows.
#pragma once

#include <cstdint>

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
};

struct RemoteCreatures {
  static Bytes appearance(const RemoteCreature& creature);
  // "NET_SIS_get_remote_creature_state_ex": 64-bit attributes.
  static Bytes appearanceEx(const RemoteCreature& creature);
};

}  // namespace testserver
