// The item manager, as far as the roles, the shell, role selection and the
// slots use it so far: the item and equipment prototype lookups, icons,
// appearance rows, the shared scratch records, the two values the tuning
// table sets, the account's recharge total, the role errors' texts and the
// world's teardown. The item tables are not read yet: the prototypes are
// the ones given to m_itemTypes and m_equipTypes.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Base/ItemDefine.h"
#include "GameLogic/ItemRecord.h"

// One row of the appearance table "HumanOrgan".
struct stuHumanOrgan {
  int id = 0;
  std::string view;
  std::string Nview;  // the hair picture
  std::string RideView;
  int sex = 0;
};

class PackageManager {
 public:
  // What lookups of an unknown item type answer (kind PIT_INVALID).
  static const ItemTypeData INVALID_TYPE_DATA;

  static PackageManager* getInstance();

  // Life-cycle calls of the world: noted, and nothing else yet.
  void init();
  // Reads the item, equipment and level-up data: noted, not read yet.
  void initDB();
  void initData();
  void UpdatePlayerCapital();
  void DoBagChangeEvent();
  // The scripts' view of the local player's equipment: noted, not kept yet.
  void UpdateLuaEquip();

  // A container's slots, slot index to item record (1 = the bag). The
  // containers do not follow the server yet: each stays as it is given.
  using ItemMap = std::map<int, tagStallGoodsInfo*>;
  ItemMap* getItemMap(int container) { return &m_containers[container]; }
  // The item of the map with that serial, or null.
  static tagStallGoodsInfo* getItem(const ItemMap* map, int64_t serial);

  // The prototype of the item type, or null.
  const ItemTypeData* getPackateForTypeid(uint32_t typeId) const;
  // The prototype of the item type, or INVALID_TYPE_DATA.
  const ItemTypeData& getItemTypeData(unsigned typeId) const;
  // The equipment prototype, or a shared default one (slot -1).
  const EquipTypeData& getEquipTypeData(unsigned typeId) const;
  // The prototype's icon picture, or "UICONST041" when it has none.
  std::string getIconFrameName(unsigned typeId) const;
  // The appearance row of the id from the table "HumanOrgan", read once and
  // kept; an id without a row keeps empty texts and sex 0.
  const stuHumanOrgan& getHumanOrgan(int id);

  // Scratch records for things shown outside the containers, shared by
  // key: each get takes one reference (the first makes an empty record),
  // each free gives one back, and the last one forgets the record.
  tagStallGoodsInfo* getTempItem(int64_t serial);
  // The record under the code's key (tempItemKey).
  tagStallGoodsInfo* getTempItem(const std::string& code);
  // The key of a record code: the digits before its first '|' (0 without
  // one, or without digits there). A holder gives back under this key.
  static int64_t tempItemKey(const std::string& code);
  void freeTempItem(int64_t serial);
  // The references held on the key's record; 0 when there is none.
  int tempItemRefs(int64_t serial) const;
  // The keys that hold a record.
  size_t tempItemCount() const { return m_tempItems.size(); }
  // Clears the record and, for a type id other than 0, fills it from the
  // prototype alone: one of the type at the slot index, equipment when the
  // prototype's kind says so.
  void TranslationGoodsDataWithTypeID(int typeId, tagStallGoodsInfo* record, int16_t index) const;
  // Frees the containers when the world closes.
  void destroy();
  // The text of a role error code from the table "RoleError", kept once
  // looked up; empty when the table has no such code.
  std::string getMSG(int code);
  // What the local player's actions ask, answered as a test sets them:
  // a free slot of the container (negative when full), the carrying
  // weight left, whether the bag holds the poison item for a poison buff
  // type, and whether an item type is a gathering tool.
  int getBlankSpace(int container) const;
  int ResidueWeightInPackage() const { return m_residueWeight; }
  bool HaveItemSkillDu(int buffType) const { return m_poisonItems.contains(buffType); }
  bool isGatherItem(unsigned typeId) const { return m_gatherTools.contains(typeId); }
  std::map<int, int> m_blankSpace;  // by container; 0 when not set
  int m_residueWeight = 100;
  std::set<int> m_poisonItems;
  std::set<unsigned> m_gatherTools;

  int64_t _totalChargeYuanBao = 0;  // the account's total recharge
  // The player's gold ingots, as given: the balance messages are not read
  // yet.
  int64_t _yuanBao = 0;

  // From the tuning table: the item that a paid message costs, and the
  // items that gathering gives.
  static int32_t MsgCostId;
  static std::vector<int32_t> gGatherItemId;

  // The prototypes by type id.
  std::map<unsigned, ItemTypeData> m_itemTypes;
  std::map<unsigned, EquipTypeData> m_equipTypes;

  PackageManager(const PackageManager&) = delete;
  PackageManager& operator=(const PackageManager&) = delete;

 private:
  PackageManager() = default;

  std::map<int, ItemMap> m_containers;

  std::map<int, std::string> m_roleErrors;
  std::map<int, stuHumanOrgan> m_mapHumanOrgan;

  struct TempItem {
    int refs = 0;
    std::unique_ptr<tagStallGoodsInfo> record;
  };
  std::map<int64_t, TempItem> m_tempItems;
};
