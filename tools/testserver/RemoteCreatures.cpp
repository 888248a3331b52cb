/*
 * Builds the bytes of the creature messages a test server sends and keeps nothing between calls.
 * The appearance and avatar methods pass a layout flag down to a shared builder, which sizes the
 * body, writes the fields through putCreature and wraps them under that layout's message name. An
 * avatar carries the same creature record as a plain creature, moved behind the look. Two further
 * builders tell a creature's owner and a role's name.
 */
#include "testserver/RemoteCreatures.h"

#include "testserver/Fields.h"

namespace testserver {

namespace {

constexpr size_t kLookSize = 373;

// Offsets from the record's start (the message's byte 8, or after the look
// of an avatar); the 64-bit layout's 8-byte attributes move every later
// field by 600.
void putCreature(Fields& body, size_t base, const RemoteCreature& creature, bool layout64) {
  // The attribute table starts 40 bytes into the record, so attribute 9 lands at 40 + 4 * 9 = 76,
  // or at 40 + 8 * 9 = 112 with 8-byte entries.
  const size_t width = layout64 ? 8 : 4;
  const size_t shift = layout64 ? 600 : 0;
  body.put(base + 0, creature.id);
  body.put(base + 4, creature.typeId);
  body.put(base + 8, creature.level);
  // Two flags share this word: dead is bit 0 and transformed bit 8, so both together give 0x101.
  body.put<uint32_t>(base + 12, (creature.dead ? 1u : 0u) | (creature.transformed ? 0x100u : 0u));
  body.position(base + 16, creature.x, creature.z);
  body.position(base + 28, creature.faceX, creature.faceZ);
  const auto attribute = [&](size_t index, int64_t value) {
    if (layout64)
      body.put<int64_t>(base + 40 + width * index, value);
    else
      body.put<int32_t>(base + 40 + width * index, static_cast<int32_t>(value));
  };
  attribute(8, creature.maxHp);
  attribute(9, creature.hp);
  attribute(29, creature.speedXZ);
  body.put(base + 640 + shift, creature.guildId);
  body.put(base + 644 + shift, creature.taggedOwner);
  body.put<int32_t>(base + 648 + shift, creature.kind);
  body.put(base + 652 + shift, creature.owner);
  body.put<int32_t>(base + 656 + shift, 0);  // no buffs
  body.put<int32_t>(base + 660 + shift, creature.newCreate ? 1 : 0);
  body.put(base + 668 + shift, creature.firstHurt);
}

// The record ends with the four bytes at 668, hence 672; the shift of 600 makes it 1272.
size_t creatureSize(bool layout64) { return layout64 ? 1272 : 672; }

Bytes appearanceOf(const RemoteCreature& creature, bool layout64) {
  Fields body(creatureSize(layout64), Fields::FromBody);
  putCreature(body, 0, creature, layout64);
  return body.message(layout64 ? "NET_SIS_get_remote_creature_state_ex"
                               : "NET_SIS_get_remote_creature_state");
}

// The look (373 bytes) first, then the creature's record.
Bytes avatarOf(const RemoteCreature& creature, const RemoteLook& look, bool layout64) {
  Fields body(kLookSize + creatureSize(layout64), Fields::FromBody);
  body.put(0, creature.id);
  body.put(4, creature.level);
  // The shift needs a 64-bit one, since bit 34 lies outside a 32-bit int.
  body.put<int64_t>(8, look.riding ? int64_t{1} << 34 : 0);
  body.put<uint16_t>(19, look.hair);  // the avatar at 19
  body.put<uint8_t>(29, look.sex);
  // A display record takes 8 bytes, so the eighth covers 88 to 95; a ninth would write its slot
  // byte into the class type at 100.
  for (size_t i = 0; i < look.display.size() && i < 8; ++i) {  // the equipment at 32
    body.put<uint32_t>(32 + 8 * i, look.display[i].first);
    body.put<uint8_t>(36 + 8 * i, look.display[i].second);
  }
  body.put<int32_t>(100, look.classType);
  // The cast through uint8_t keeps a char above 127 from being sign-extended. Stopping at 127
  // units leaves bytes 371 and 372 unwritten before the record at 373.
  for (size_t i = 0; i < look.name.size() && i < 127; ++i)
    body.put<uint16_t>(117 + 2 * i, static_cast<uint8_t>(look.name[i]));
  putCreature(body, kLookSize, creature, layout64);
  return body.message(layout64 ? "NET_SIS_get_remote_creature_like_role_state_ex"
                               : "NET_SIS_get_remote_creature_like_role_state");
}

}  // namespace

Bytes RemoteCreatures::appearance(const RemoteCreature& creature) {
  return appearanceOf(creature, false);
}

Bytes RemoteCreatures::appearanceEx(const RemoteCreature& creature) {
  return appearanceOf(creature, true);
}

Bytes RemoteCreatures::avatar(const RemoteCreature& creature, const RemoteLook& look) {
  return avatarOf(creature, look, false);
}

Bytes RemoteCreatures::avatarEx(const RemoteCreature& creature, const RemoteLook& look) {
  return avatarOf(creature, look, true);
}

Bytes RemoteCreatures::owner(uint32_t creatureId, uint32_t ownerId) {
  Fields body(8, Fields::FromBody);
  body.put(0, creatureId);
  body.put(4, ownerId);
  return body.message("NET_SIS_set_tempt_creature_name");
}

// A user value, the count, then records of an id and 32 UTF-16 units.
Bytes RemoteCreatures::roleName(uint32_t id, const std::string& name) {
  Fields body(4 + 4 + 68, Fields::FromBody);
  body.put<int32_t>(4, 1);
  body.put(8, id);
  // At most 31 of the 32 units are written, which leaves the last one, at offset 74, for the zero.
  for (size_t i = 0; i < name.size() && i < 31; ++i)
    body.put<uint16_t>(12 + 2 * i, static_cast<uint8_t>(name[i]));
  return body.message("NET_SIS_role_get_some_name");
}

}  // namespace testserver
