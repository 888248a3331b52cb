#include "testserver/RemoteCreatures.h"

#include "testserver/Fields.h"

namespace testserver {

namespace {

// Offsets from the record's start (the message's byte 8); the 64-bit
// layout's 8-byte attributes move every later field by 600.
Bytes appearanceOf(const RemoteCreature& creature, bool layout64) {
  const size_t width = layout64 ? 8 : 4;
  const size_t shift = layout64 ? 600 : 0;
  Fields body(layout64 ? 1272 : 672, Fields::FromBody);
  body.put(0, creature.id);
  body.put(4, creature.typeId);
  body.put(8, creature.level);
  body.put<uint32_t>(12, (creature.dead ? 1u : 0u) | (creature.transformed ? 0x100u : 0u));
  body.position(16, creature.x, creature.z);
  body.position(28, creature.faceX, creature.faceZ);
  const auto attribute = [&](size_t index, int64_t value) {
    if (layout64)
      body.put<int64_t>(40 + width * index, value);
    else
      body.put<int32_t>(40 + width * index, static_cast<int32_t>(value));
  };
  attribute(8, creature.maxHp);
  attribute(9, creature.hp);
  attribute(29, creature.speedXZ);
  body.put(640 + shift, creature.guildId);
  body.put(644 + shift, creature.taggedOwner);
  body.put<int32_t>(648 + shift, creature.kind);
  body.put(652 + shift, creature.owner);
  body.put<int32_t>(656 + shift, 0);  // no buffs
  body.put<int32_t>(660 + shift, creature.newCreate ? 1 : 0);
  return body.message(layout64 ? "NET_SIS_get_remote_creature_state_ex"
                               : "NET_SIS_get_remote_creature_state");
}

}  // namespace

Bytes RemoteCreatures::appearance(const RemoteCreature& creature) {
  return appearanceOf(creature, false);
}

Bytes RemoteCreatures::appearanceEx(const RemoteCreature& creature) {
  return appearanceOf(creature, true);
}

}  // namespace testserver
