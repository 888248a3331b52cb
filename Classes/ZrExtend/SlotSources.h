// What the item slot needs of the roles and of the map's buff table, as two
// narrow interfaces the role manager and the map manager register (they
// stand above the widget library). Until one is registered there is no
// local player and no role, and no buff has a row: paper dolls stay as
// they are and buff slots show the unknown picture.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The local player's looks as a paper doll shows them.
struct SlotPlayerLooks {
  int sex = 0;   // 1 male, other values female
  int hair = 0;  // an appearance row id
};

class SlotRoleSource {
 public:
  virtual ~SlotRoleSource() = default;
  // None while there is no local player.
  virtual std::optional<SlotPlayerLooks> localPlayer() const = 0;
  // The hair of the role with that id; none when no role has it.
  virtual std::optional<int> roleHair(uint32_t roleId) const = 0;
  // The body picture of an unclad role of that sex.
  virtual std::string nudeModel(int sex) const = 0;
};

// A buff row's two icon paths; empty when the table has no such buff.
struct SlotBuffIcons {
  std::string icon;
  std::string iconmin;
};

class SlotBuffSource {
 public:
  virtual ~SlotBuffSource() = default;
  virtual SlotBuffIcons buffIcons(int buffId) const = 0;
};

// Main thread only; a source must outlive its registration. Null takes it
// off.
void setSlotRoleSource(const SlotRoleSource* source);
void setSlotBuffSource(const SlotBuffSource* source);
const SlotRoleSource& slotRoleSource();
const SlotBuffSource& slotBuffSource();
