// What the item rules need from the item manager, as a narrow interface
// that manager implements and registers when it is built; the local player
// comes through the role manager's face (ManagerSources.h). Until one is
// registered, every item id is unknown and there is no local player, so
// the rules answer false or empty.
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

// Registration; none unregisters. The registered object must outlive its use.
void setItemPrototypeSource(const ItemPrototypeSource* source);
// Never none: without a registered source, an empty one answers.
const ItemPrototypeSource& itemPrototypeSource();
