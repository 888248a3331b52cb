// The item manager, as far as the roles, the shell, role selection and the
// rich text use it so far: the item prototype lookups, the scratch records
// of items shown outside the containers, the two values the tuning table
// sets, the account's recharge total, the role errors' texts and the
// world's teardown. The item tables are not read yet: a type id has a
// prototype only once AddItemTypeData gave it one.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Base/ItemDefine.h"
#include "GameLogic/ItemRecord.h"
#include "platform/engine/base/Ref.h"

class PackageManager {
 public:
  static PackageManager* getInstance();

  // Life-cycle calls of the world: noted, and nothing else yet.
  void init();
  void initData();
  void UpdatePlayerCapital();
  void DoBagChangeEvent();

  // A container's slots, slot index to item record (1 = the bag). The
  // containers do not follow the server yet: each stays as it is given.
  using ItemMap = std::map<int, tagStallGoodsInfo*>;
  ItemMap* getItemMap(int container) { return &m_containers[container]; }
  // The item of the map with that serial, or null.
  static tagStallGoodsInfo* getItem(const ItemMap* map, int64_t serial);

  // The prototype of the item type, or null.
  const ItemTypeData* getPackateForTypeid(uint32_t typeId) const;
  // The prototype of the item type, or the shared invalid one (kind -1).
  const ItemTypeData& getItemTypeData(unsigned typeId) const;
  // Keeps a prototype under its type id, replacing an earlier one.
  void AddItemTypeData(const ItemTypeData& prototype);

  // Scratch records of items outside every container, shared by serial and
  // counted: each get adds a reference (making an empty record on the
  // first), each free gives one back, and the last one destroys the record.
  tagStallGoodsInfo* getTempItem(int64_t serial);
  // The serial is the number in front of the first "|" (0 without one).
  tagStallGoodsInfo* getTempItem(const std::string& code);
  void freeTempItem(int64_t serial);
  // Frees the containers when the world closes.
  void destroy();
  // The text of a role error code from the table "RoleError", kept once
  // looked up; empty when the table has no such code.
  std::string getMSG(int code);

  int64_t _totalChargeYuanBao = 0;  // the account's total recharge

  // From the tuning table: the item that a paid message costs, and the
  // items that gathering gives.
  static int32_t MsgCostId;
  static std::vector<int32_t> gGatherItemId;

  PackageManager(const PackageManager&) = delete;
  PackageManager& operator=(const PackageManager&) = delete;

 private:
  PackageManager() = default;

  // One scratch record and its reference count.
  class tempGoodsInfo : public engine::Ref {
   public:
    tagStallGoodsInfo data;
  };

  std::map<int, ItemMap> m_containers;
  std::map<unsigned, ItemTypeData> m_itemTypes;
  std::map<int64_t, tempGoodsInfo*> m_tempItems;

  std::map<int, std::string> m_roleErrors;
};
