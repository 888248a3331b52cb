// What the item rules need from the item manager and the role manager, as
// two narrow interfaces those managers implement and register when they are
// built; the script host reads the local player through the second one too.
// Until one is registered, every item id is unknown and there is no local
// player, so the rules answer false or empty.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

constexpr int kItemTypeEquipment = 5;

// The fields of an item prototype row the rules read.
struct ItemTypeFacts {
  int type = 0;      // the item kind; kItemTypeEquipment for equipment
  std::string name;  // empty for an unknown id
  int iClass = 0;    // required class 1-3; 0 or less for any class
};

// The fields of an equipment prototype row the rules read.
struct EquipTypeFacts {
  std::string name;        // empty for an unknown id
  std::string profession;  // a class name, or the all-classes text
  int bySex = 0;           // 0 female, 1 male, any other value both
};

class ItemPrototypeSource {
 public:
  virtual ~ItemPrototypeSource() = default;
  virtual ItemTypeFacts getItemTypeData(unsigned typeId) const = 0;
  virtual EquipTypeFacts getEquipTypeData(unsigned typeId) const = 0;
  // Rows of the equipment enhancement table, and a row's increase in
  // thousandths (0 for a row outside the table).
  virtual int GetLevelDataCount() const = 0;
  virtual int GetLevelDataIncrease(int row) const = 0;
};

// The local player as the rules and the script host see it.
struct LocalPlayerFacts {
  int64_t roleClass = 0;  // the class attribute: 1, 2 or 3
  int roleType = 0;       // 0, 2, 4 male warrior, mage, taoist; 1, 3, 5 female
  uint32_t id = 0;        // the role id
  int level = 0;
  std::string name;  // UTF-8
};

class LocalPlayerSource {
 public:
  virtual ~LocalPlayerSource() = default;
  // None while there is no local player.
  virtual std::optional<LocalPlayerFacts> localPlayer() const = 0;
};

// Registration; none unregisters. The registered object must outlive its use.
void setItemPrototypeSource(const ItemPrototypeSource* source);
void setLocalPlayerSource(const LocalPlayerSource* source);
// Never none: without a registered source, an empty one answers.
const ItemPrototypeSource& itemPrototypeSource();
const LocalPlayerSource& localPlayerSource();
