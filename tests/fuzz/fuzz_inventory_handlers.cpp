// The inventory's 44 handlers with arbitrary bodies, through a real
// connection to the project's test server. The first byte of the input
// picks the message name, the rest is its body. Nothing may be read past a
// message or one of its records. The bag, the task bag, the storage and the
// mount bag hold a few records first, so that counts, removals and lock
// releases find something; every face above the inventory records.
#include "FreshStart.h"
#include "GameLogic/PackageManager.h"
#include "support/InventoryMessages.h"
#include "support/ItemCatalogue.h"
#include "support/ManagerFaces.h"

namespace {

constexpr size_t kKinds = sizeof testinventory::kMessages / sizeof testinventory::kMessages[0];

constexpr uint32_t kPotion = 1001001;
constexpr uint32_t kRing = 2009001;
constexpr uint32_t kScroll = 4001001;

void addType(uint32_t id, ePackageItemType kind, int uses) {
  ItemTypeData row = testitems::typeRow(id, kind);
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
  static testfaces::RecordedFaces faces;
  static bool once = [] {
    addType(kPotion, PIT_YaoPin, 0);
    addType(kRing, PIT_Equip, 0);
    addType(kScroll, PIT_SuiJiShi, 3);
    return true;
  }();
  (void)once;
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
  FUZZ_CHECK(server.deliver(
      {testserver::message(message_id_crc(testinventory::kMessages[data[0] % kKinds]), body)}));

  items->destroy();
  for (PackageManager::ItemMap* map :
       {&items->_pocket, &items->_Task, &items->_storage, &items->_equipment, &items->_MyHorse,
        &items->_HorseBag, &items->_EX_equipment})
    map->clear();
  testfaces::RecordedFaces::unregisterAll();
  fuzz::quietLog().endInput();
  return 0;
}
