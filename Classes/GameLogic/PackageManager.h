// The inventory manager: the item catalogue read from the data tables, the
// local player's containers as the server states them, the scratch records
// of items shown outside them, the purses, the requests that move, equip,
// drop and sort items (each locking what it touches until the answer) and
// the handlers of the server's inventory, money and equipment messages.
//
// The server alone changes the containers; the handlers mirror it. A
// record that leaves a container or moves is first forgotten by every slot
// widget showing it; a record replaced in place keeps its address.
// Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Base/ItemDefine.h"
#include "Base/c_signal.h"
#include "Base/s_net_cmd.h"
#include "platform/engine/base/Ref.h"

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

  // ---- The catalogue: the item tables, read once per process.

  // Loads "PackageData", "EquipData", "EquipLevelUp" and "SculptureData"
  // the first time; true.
  bool initDB();
  void initPackageData();
  void initEquiData();
  void initEquipLevelUpData();
  // Enters a row read into the three indexes (a later type id or key name
  // takes the earlier one's place there) and keeps it.
  void enterItemType(std::unique_ptr<ItemTypeData> row);
  // Appends the prototype to its suit's pieces; a suit id below 1 does
  // nothing.
  void AddSuitData(int suitId, EquipTypeData* equip);
  // The text of a role error from "RoleError"; "" for none, asked again
  // next time.
  std::string getMSG(int id);
  // The enhancement rows, and a row's increase (0 outside the table).
  int GetLevelDataCount() const;
  int GetLevelDataIncrease(int level) const;

  // ---- Appearance, suits and upgrade data (PackageManagerLooks.cpp):
  // read-only lookups; the tables are read on first use and kept for the
  // process, misses too.

  // The appearance row of the id from the table "HumanOrgan"; an id
  // without a row keeps empty texts and sex 0. The reference stays valid.
  const stuHumanOrgan& getHumanOrgan(int id);
  // The hair picture of the id; the flag has no effect.
  std::string GetHair(int id, bool);
  // The suit's pieces, or null.
  const sSuitData* FindOutSuitData(int suitId) const;
  // The suit's name and bonuses from "EquipSuitData", or null.
  const sEquipSuitAttriData* GetSuitAttri(int suitId);
  // The enhancement row at the 0-based index, or null.
  const EquipLevelUpData* GetNextEquipLevelData(int level) const;
  // The socket row numbered from 1, or null.
  const SculptureData* GetNextSculptureData(int index) const;
  int GetSculptureCount() const;
  // The type ids of the enhancement materials (kind 4) and of the safe
  // upgrade materials (kind 8) whose special values hold the level, in
  // table order.
  std::vector<unsigned> GetLevelUpGemID(int level) const;
  std::vector<unsigned> GetSafeGemID(int level) const;
  // The slots the equipment window shows, built on first use.
  const std::vector<int32_t>& GetAllEquipPos();

  std::map<int, std::unique_ptr<sSuitData>> m_mapEquipSuitData;
  std::map<int, std::unique_ptr<sEquipSuitAttriData>> m_mapSuitAttriData;
  bool m_bInitDB = false;
  // Every row read, owned here; the three indexes point into it, so a
  // repeated type id or key name never leaves an index on a freed record.
  std::vector<std::unique_ptr<ItemTypeData>> m_itemRows;
  std::map<unsigned, ItemTypeData*> _itemData;
  std::map<std::string, ItemTypeData*> _ItemDataEx;
  std::map<unsigned, std::vector<ItemTypeData*>> _itemDataType;
  std::map<unsigned, EquipTypeData> _equipData;
  std::vector<EquipLevelUpData> m_vecEquipLevelUpData;
  std::vector<SculptureData> m_vecEquipSculptureData;
  std::map<int, std::string> _mapMSG;
  // From the tuning table: the item that a paid message costs, and the
  // items that count as gathering items (-1: every item).
  static int32_t MsgCostId;
  static std::vector<int32_t> gGatherItemId;

  // ---- Records: wire records (or a bare type id) into client records.
  // Each clears the target first and leaves it cleared for a null source
  // (or type id 0).

  // tagItem, tagItem64, tagEquip, tagEquip64 (their item part).
  template <class Item>
  void TranslationItemData(const Item* src, tagStallGoodsInfo* out) const;
  // tagEquip, tagEquip64.
  template <class Equip>
  void TranslationEquipData(const Equip* src, tagStallGoodsInfo* out) const;
  // tagEquipViewInfo, tagEquipViewInfoEx.
  template <class View>
  void TranslationThereEquipData(const View* src, tagStallGoodsInfo* out, uint32_t ownerId) const;
  void TranslationGoodsDataWithTypeID(int typeId, tagStallGoodsInfo* out, int16_t slot) const;

  // ---- Containers and queries.

  // Slot to record, in ascending slot order; the key is the record's
  // byIndex and every record has a serial.
  using ItemMap = std::map<int16_t, tagStallGoodsInfo>;

  // A scratch record shared by reference count.
  class tempGoodsInfo : public engine::Ref {
   public:
    tagStallGoodsInfo data;
  };

  // 1 and 1023 the bag, 2 the task bag, 4 storage, 5 worn equipment, 14
  // the mount, 15 the mount bag, 16 extra equipment; null for any other.
  ItemMap* getItemMap(EItemConType con);
  static tagStallGoodsInfo* getItem(ItemMap& map, int16_t slot);
  tagStallGoodsInfo* getItem(EItemConType con, int16_t slot);
  static tagStallGoodsInfo* getItem(ItemMap& map, int64_t serial);
  tagStallGoodsInfo* getItem(EItemConType con, int64_t serial);
  // The bag, then worn equipment, extra equipment and storage.
  tagStallGoodsInfo* getItem(int64_t serial);
  static int getItemPos(ItemMap& map, int64_t serial);
  // The smallest stack of the type (the lowest slot on equal counts).
  static tagStallGoodsInfo* getItem(ItemMap& map, unsigned typeId);
  tagStallGoodsInfo* getItem(EItemConType con, unsigned typeId);
  // The smallest stack of that bind state; the container form falls back
  // to any bind state.
  tagStallGoodsInfo* getItem(EItemConType con, unsigned typeId, bool bind);
  static tagStallGoodsInfo* getItem(ItemMap& map, unsigned typeId, bool bind);
  void getKindItemMap(EItemConType con, unsigned typeId, ItemMap& out);
  int getItemNumber(EItemConType con, unsigned typeId);
  static int getItemNumber(ItemMap& map, unsigned typeId);
  static int getBindItemNumBer(ItemMap& map, unsigned typeId, bool bind);
  // Kind 0 any, 1 items, 2 equipment; bind 0 unbound, 1 bound, other both.
  void GetBagItemID(std::vector<int64_t>& out, int kind, int bind);
  int getBlankCount(EItemConType con);
  // The lowest free slot; -1 when none.
  int getBlankSpace(EItemConType con);
  // Called by the message handlers only.
  void addNewItem(tagStallGoodsInfo& record);
  void addNewItem(ItemMap& map, tagStallGoodsInfo& record);
  bool removeItem(ItemMap& map, int16_t slot);
  void removeItem(ItemMap& map, int64_t serial);
  void destoryCon(EItemConType con);

  tagStallGoodsInfo* getTempItem(int64_t serial);
  // The serial is the decimal number before the code's first '|' (0
  // without one).
  tagStallGoodsInfo* getTempItem(const std::string& code);
  void freeTempItem(int64_t serial);
  // The key of a record code, as getTempItem(code) reads it.
  static int64_t tempItemKey(const std::string& code);
  // The references held on the key's record; 0 when there is none.
  int tempItemRefs(int64_t serial) const;
  size_t tempItemCount() const { return mapTempGoodsInfo.size(); }

  const ItemTypeData& getItemTypeData(unsigned typeId) const;
  const ItemTypeData* getPackateForTypeid(unsigned typeId) const;
  const ItemTypeData* getPackateForKey(const std::string& key) const;
  // A shared default one (slot -1, luck -1) when unknown.
  const EquipTypeData& getEquipTypeData(unsigned typeId) const;
  bool isValidItem(unsigned typeId) const;

  bool isGatherItem(int typeId) const;
  int64_t ResidueWeightInPackage() const;
  int64_t CalcItemWeight(const tagStallGoodsInfo* item) const;
  void SetItemOrder(int64_t key, uint8_t order);
  int getPutdownItemNum(unsigned typeId) const;
  // 0 empties the table; a type id is a pick-up asked for that type.
  void clearPutdownItemNum(unsigned typeId);

  ItemMap _pocket;
  ItemMap _Task;
  ItemMap _equipment;
  ItemMap _storage;
  ItemMap _MyHorse;
  ItemMap _HorseBag;
  ItemMap _EX_equipment;
  int32_t _conSize[EICT_End]{};
  std::map<int64_t, tempGoodsInfo*> mapTempGoodsInfo;
  std::map<uint32_t, uint8_t> _mapPutdownItem;
  std::map<int64_t, uint8_t> _mapItemOrder;

  // ---- Display hooks.

  enum ItemSound { PickUp = 0, Pick = 1, Place = 2, Use = 3, Attack = 4, Hit = 5, Drop = 6 };

  void UpdateLuaPackage();
  void UpdateLuaPackageBlank();
  void UpdateLuaPackageOneBox2(int16_t slot);
  void UpdateLuaStorage();
  void UpdateLuaStorageOneBox2(int16_t slot);
  void UpdateLuaPackageOneBox1(int64_t serial);
  void UpdateLuaEquip();
  void updateUiWithConType(EItemConType con, int16_t slot);
  void UpdatePlayerCapital();
  void UpdateEquipDurable();
  void UpdateQuickItem(unsigned typeId);
  void SetBagChangeEvent(const std::string& name);
  // Once per frame.
  void DoBagChangeEvent();
  // The picture names, or "UICONST041" when empty or unknown.
  std::string getIconFrameName(unsigned typeId) const;
  std::string getDropIconForID(unsigned typeId) const;
  std::string getTipIconForID(unsigned typeId) const;
  static engine::Color3B GetQualityColor(int quality);
  void playSoundEffect(int typeId, ItemSound kind);
  void playSoundEffect(const ItemTypeData* item, ItemSound kind);
  // Whether the bag (or extra-equipment slot 15) holds a key of items with
  // that parity.
  bool HaveItemSkillDu(const std::unordered_map<int, int>& items, int parity);

  std::string m_strBagChangedEvent;
  bool m_bBagChanged = false;
  int64_t m_NewItemDataID = 0;
  int64_t m_NewItemSerId = 0;

  // ---- Locks and requests.

  void lockItem(EItemConType con, int16_t slot, bool refresh);
  void lockItem(EItemConType con, int64_t serial, bool refresh);
  void lockItem(EItemConType con, bool refresh);
  void LockItemEx(tagStallGoodsInfo* item, EItemConType con, bool refresh);
  void unLockItem(EItemConType con, int16_t slot, bool refresh);
  void unLockItem(EItemConType con, int64_t serial, bool refresh);
  void unLockItem(EItemConType con, bool refresh);
  void unLockItemEx(tagStallGoodsInfo* item, EItemConType con, bool refresh);
  void LockAllItem(EItemConType con, bool lock);
  bool hasLockItem(EItemConType con);
  void SetItemTrade(int64_t serial, bool on);

  void changeItemPosition(EItemConType con, int16_t src, int16_t dst, int num);
  void changeItemPosition(EItemConType srcCon, EItemConType dstCon, int16_t src, int16_t dst,
                          int num);
  bool changEquip(int64_t serial);
  void roleGetEquip(tagStallGoodsInfo* item, int pos);
  static bool canAutoEquip(unsigned typeId);
  void equipRide(int64_t serial);
  void unEquipRide(int64_t serial);
  void putDownBagItem(int64_t serial);
  void putDownBagItem(int16_t slot, EItemConType con);
  void reorderPackage(EItemConType con);

  std::map<int64_t, int> _tmpEquipData;  // serial to the slot asked for
  bool m_bLeftEquip = false;

  // ---- Following the server: the bindings and the inventory messages.

  // Binds the 44 names, then initData; true.
  bool init();
  // The per-login reset; the containers stay.
  void initData();
  // Empties the containers and unbinds; true.
  bool destroy();
  void update(float) {}
  void destroyAllIconFrames() {}

  unsigned onInitLocalPlayerItem(s_net_cmd* cmd);
  unsigned onAddNewItem(s_net_cmd* cmd);
  unsigned onUpdateNewItem(s_net_cmd* cmd);
  unsigned onAddNewEquitItem(s_net_cmd* cmd);
  unsigned onUpdateNewEquitItem(s_net_cmd* cmd);
  unsigned onAddStackItem(s_net_cmd* cmd);
  unsigned onItemRemove(s_net_cmd* cmd);
  unsigned onItemPutDown(s_net_cmd* cmd);
  unsigned onItemUsed(s_net_cmd* cmd);
  unsigned onBagExtend(s_net_cmd* cmd);
  unsigned onLeranSkillInfo(s_net_cmd* cmd);
  unsigned onKeyInfo(s_net_cmd* cmd);

  bool _init = false;
  bool _canUseItem = true;
  c_signal<void, int16_t> signalBagAddNewItem;  // the bag slot of a new item
  bool _NoTipNewEquip = false;
  std::vector<int32_t> m_vecEquipPartPos;
  // Slot to the serial recommended there; 0 when withdrawn.
  std::map<int16_t, int64_t> m_mapBestEquipRecommend;
  // Whether the 44 names are bound now, so a second init binds nothing.
  bool m_bMessagesBound = false;

  // ---- Money.

  unsigned onInitStateMoney(s_net_cmd* cmd);
  unsigned onMoneyChange(s_net_cmd* cmd);
  unsigned onBaibaoYuanbaoChange(s_net_cmd* cmd);
  unsigned onBagYuanbaoChanged(s_net_cmd* cmd);
  unsigned onRongYuChange(s_net_cmd* cmd);

  int64_t _jinBi = 0;               // gold
  int64_t _yuanBao = 0;             // yuanbao
  int64_t _BangjinBi = 0;           // bound gold
  int64_t _bangDingYuanBao = 0;     // bound yuanbao
  int64_t _totalChargeYuanBao = 0;  // the account's total recharge
  // One layout of the yuanbao messages each.
  template <class Msg>
  void onBaibaoYuanbaoChange_Impl(const Msg& m);
  template <class Msg>
  void onBagYuanbaoChanged_Impl(const Msg& m);

  // ---- Equipment answers.

  unsigned onEquipItem(s_net_cmd* cmd);
  unsigned onUnEquipItem(s_net_cmd* cmd);
  unsigned onEquipStrengthen(s_net_cmd* cmd);
  unsigned onEquipAttrChange(s_net_cmd* cmd);
  unsigned onEquipIndentify(s_net_cmd* cmd);
  unsigned onEquipChisel(s_net_cmd* cmd);
  unsigned onEquipInlay(s_net_cmd* cmd);
  unsigned onEquipLevelUp(s_net_cmd* cmd);
  unsigned onNewessChanged(s_net_cmd* cmd);
  unsigned onUnBeset(s_net_cmd* cmd);
  unsigned onEquipLuckChange(s_net_cmd* cmd);
  unsigned onEquipRide(s_net_cmd* cmd);
  unsigned onUnEquipRide(s_net_cmd* cmd);

  c_signal<void, int64_t> signalEquip;  // the serial of each piece put on

  // ---- Move and sort answers.

  unsigned onItemPositionChanged(s_net_cmd* cmd);
  unsigned onItemPositionChangedEx(s_net_cmd* cmd);
  unsigned onItemStack(s_net_cmd* cmd);
  unsigned onReorderItem(s_net_cmd* cmd);
  unsigned onReorderItemEx(s_net_cmd* cmd);

  // ---- Item use, extension and enhancement requests
  // (PackageManagerUse.cpp). Each is one request; the containers change
  // only with the answers. An absent record sends nothing.

  // Bag extensions, skill books, whetstones and luck oil have requests of
  // their own; anything else is a plain use. Nothing while the local
  // player is stiff or its input locked.
  void useBagItem(tagStallGoodsInfo* item);
  void useBagItem(int16_t slot);
  // The smallest bag stack of the type; false when the bag holds none.
  bool useBagItem(unsigned typeId);
  void useBagItem(int64_t serial);
  // Type 0 the bag, 1 the storage; serial -1 pays with yuanbao.
  void extendPackage(int64_t serial, int type);
  void useItemToExpendPackage();
  void useItemToExpendStorage();
  void useYuanbaoToExpendPackage();
  void useYuanbaoToExpendStorage();
  // The question before extending the bag (0) or the storage (1); only
  // with the initial inventory.
  void doAddBlank(int kind);
  // Appends the serial of every bag record the shop may sell all at once.
  void getSellAll(std::vector<int64_t>& out);
  void indentifyEquip(int64_t equip, int64_t scroll);
  // Without 5 yuanbao of either kind, the recharge question instead.
  void chiselEquip(int64_t equip);
  void inlayEquip(int64_t equip, const int64_t gems[5]);
  void equipLevelUp(int64_t equip, const unsigned stuff[3]);
  void unbesetEquip(int64_t equip, uint8_t pos);
  // The recharge questions' action: recharging is not done here.
  void ToCharge() {}

  // The use answer's notices, and the shared cooldown of the used item's
  // group on the client clock.
  void showErrorInfoByUseItem(unsigned code);
  void showSpecialInfoByUseItem(unsigned typeId, unsigned roleId);
  void UpdateUseItemData(int64_t serial);

  // ---- Equipment recommendation (PackageManagerRecommend.cpp): a new
  // bag piece of a higher rank than what is worn and what is already
  // recommended for its slot becomes that slot's recommendation and the
  // newest of the list, and the world shows its prompt.

  void AddNewEquipInfo(int64_t serial);
  // -1 without a candidate, 1 without a piece to beat; else the sign of
  // the rank difference.
  int IsBetterEquip(const tagStallGoodsInfo* mine, const tagStallGoodsInfo* candidate) const;
  // For one slot; for the paired wrist (5, 6) and finger (9, 10) slots.
  // True when the candidate became a recommendation.
  bool DoBetterMyEquip1(const tagStallGoodsInfo* candidate, int16_t slot);
  bool DoBetterMyEquip2(const tagStallGoodsInfo* candidate, int16_t slot);
  // Moves the serial to the end of the list; DelNewEquip takes it out.
  void AddNewEquip(int64_t serial);
  void DelNewEquip(int64_t serial);
  // Withdraws the first slot (in slot order) recommending the serial;
  // whether there was one.
  bool DelBestEquipRecommend(int64_t serial);
  void DelBestEquipRecommend(int16_t slot);
  void ClearAllEquipRecommend();
  void SetNoNewEquipTip(bool on) { _NoTipNewEquip = on; }
  // Base values compared pair by pair; the candidate's equal values are
  // overwritten with -1 on the way.
  static bool CompairEquip(EquipBaseAttr* candidate, const EquipBaseAttr* mine);
  static bool IsSameAttri(const tagStallGoodsInfo* a, const tagStallGoodsInfo* b);

  // Serials of new better equipment, oldest first, each once.
  std::vector<int64_t> m_deqBestEquip;

  PackageManager(const PackageManager&) = delete;
  PackageManager& operator=(const PackageManager&) = delete;

 private:
  PackageManager();
  ~PackageManager();

  // Recommends the piece at the slot.
  void recommend(const tagStallGoodsInfo* piece, int16_t slot);
  // The bag piece recommended at the slot, or null.
  tagStallGoodsInfo* recommendedInBag(int16_t slot);

  std::map<int, stuHumanOrgan> _mapHumanOrgam;
};
