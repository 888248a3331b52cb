// The inventory's 44 handlers with arbitrary bodies, through a real
// connection to the project's test server. The first byte of the input
// picks the message name, the rest is its body. Nothing may be read past a
// message or one of its records. The bag, the task bag, the storage and the
// mount bag hold a few records first, so that counts, removals and lock
// releases find something; every face above the inventory records.
#include "FreshStart.h"
#include "GameLogic/ItemRuleSources.h"
#include "GameLogic/PackageManager.h"
#include "support/ItemCatalogue.h"
#include "support/ManagerFaces.h"

namespace {

constexpr const char* kNames[] = {
    "NET_SIS_get_role_init_state_item",
    "NET_SIS_get_role_init_state_item_ex",
    "NET_SIS_item_position_change",
    "NET_SIS_stack_item",
    "NET_SIS_item_reorder",
    "NET_SIS_item_reorder_extend",
    "NET_SIS_get_role_init_state_money",
    "NET_SIS_get_role_init_state_money_ex",
    "NET_SIS_bag_silver",
    "NET_SIS_baibao_yuanbao",
    "NET_SIS_baibao_yuanbao_ex",
    "NET_SIS_item_remove",
    "NET_SIS_role_putdown_item",
    "NET_SIS_use_item",
    "NET_SIS_new_item_add",
    "NET_SIS_new_item_add_ex",
    "NET_SIS_new_item_update",
    "NET_SIS_new_item_update_ex",
    "NET_SIS_new_equip_add",
    "NET_SIS_new_equip_add_ex",
    "NET_SIS_new_equip_update",
    "NET_SIS_new_equip_update_ex",
    "NET_SIS_item_add",
    "NET_SIS_item_position_change_extend",
    "NET_SIS_equip",
    "NET_SIS_unequip",
    "NET_SIS_shengxing",
    "NET_SIS_equip_change",
    "NET_SIS_equip_change_ex",
    "NET_SIS_identify_equip",
    "NET_SIS_chisel",
    "NET_SIS_inlay",
    "NET_SIS_equip_type_change",
    "NET_SIS_newess_change",
    "NET_SIS_bag_extend",
    "NET_SIS_exploits",
    "NET_SIS_key_info",
    "NET_SIS_unbeset",
    "NET_SIS_bag_yuanbao",
    "NET_SIS_bag_yuanbao_ex",
    "NET_SIS_use_luck_you",
    "NET_SIS_learn_skill",
    "NET_SIS_Equip_ride",
    "NET_SIS_UnEquip_ride",
};
constexpr size_t kKinds = sizeof kNames / sizeof kNames[0];
static_assert(kKinds == 44);

constexpr uint32_t kPotion = 1001001;
constexpr uint32_t kRing = 2009001;
constexpr uint32_t kScroll = 4001001;

class Prototypes : public ItemPrototypeSource {
 public:
  ItemTypeFacts getItemTypeData(unsigned id) const override {
    const ItemTypeData* row = PackageManager::getInstance()->getPackateForTypeid(id);
    return row ? ItemTypeFacts{row->type, row->name, 0} : ItemTypeFacts{};
  }
  EquipTypeFacts getEquipTypeData(unsigned) const override { return {}; }
  int GetLevelDataCount() const override { return 0; }
  int GetLevelDataIncrease(int) const override { return 0; }
};

void addType(uint32_t id, ePackageItemType kind, int uses) {
  ItemTypeData row;
  row._typeid = static_cast<int>(id);
  row.KeyName = std::to_string(id);
  row.type = kind;
  row.name = "item";
  row.useTime = uses;
  testitems::addItemType(row);
}

void fill(PackageManager::ItemMap& map, int64_t serial) {
  for (int16_t slot = 0; slot < 4; ++slot) {
    tagStallGoodsInfo& r = map[slot];
    r.Clear();
    r.byIndex = slot;
    r.n64_Serial = serial + slot;
    r.typeID = slot == 3 ? kRing : kPotion;
    r.goodsNum = slot + 1;
    r.m_bLock = slot % 2 == 1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  testnet::ServerLink& server = fuzz::serverLink();
  if (size == 0) return 0;
  static Prototypes prototypes;
  static testfaces::RecordedFaces faces;
  static bool once = [] {
    addType(kPotion, PIT_YaoPin, 0);
    addType(kRing, PIT_Equip, 0);
    addType(kScroll, PIT_SuiJiShi, 3);
    return true;
  }();
  (void)once;
  setItemPrototypeSource(&prototypes);
  faces.clear();
  faces.localId = 1;
  faces.visible = {1};
  faces.registerAll();
  PackageManager* items = PackageManager::getInstance();
  fill(items->_pocket, 100);
  fill(items->_Task, 200);
  fill(items->_storage, 300);
  fill(items->_HorseBag, 100);
  items->init();

  const fuzz::Bytes body(data + 1, data + size);
  FUZZ_CHECK(server.deliver({testserver::message(message_id_crc(kNames[data[0] % kKinds]), body)}));

  items->destroy();
  for (PackageManager::ItemMap* map :
       {&items->_pocket, &items->_Task, &items->_storage, &items->_equipment, &items->_MyHorse,
        &items->_HorseBag, &items->_EX_equipment})
    map->clear();
  testfaces::RecordedFaces::unregisterAll();
  setItemPrototypeSource(nullptr);
  fuzz::quietLog().endInput();
  return 0;
}
