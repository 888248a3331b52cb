// The handlers of the stalls, the trade and the consignment market with
// arbitrary bodies, through a real connection to the project's test
// server. The first byte of the input picks the message name, the rest is
// its body. Nothing may be read past a message or one of its records. The
// bag holds a few records, a trade with player 9001 is open and his stall
// is the one visited, so that offers, goods lists and sales find their
// partner; every face above the managers records.
#include "FreshStart.h"
#include "GameLogic/ConsignManager.h"
#include "GameLogic/ExchangeBusinessMgr.h"
#include "GameLogic/PackageManager.h"
#include "GameLogic/StallMgr.h"
#include "support/ItemCatalogue.h"
#include "support/ManagerFaces.h"
#include "support/TradingMessages.h"

namespace {

constexpr size_t kKinds = sizeof testtrading::kMessages / sizeof testtrading::kMessages[0];

constexpr uint32_t kLocal = 1;
constexpr uint32_t kPartner = 9001;
constexpr uint32_t kPotion = 1001001;
constexpr uint32_t kRing = 2009001;

void addType(uint32_t id, ePackageItemType kind) {
  testitems::addItemType(testitems::typeRow(id, kind));
}

void fillBag(PackageManager::ItemMap& bag) {
  for (int16_t slot = 0; slot < 4; ++slot) {
    tagStallGoodsInfo& r = bag[slot];
    r.Clear();
    r.byIndex = slot;
    r.n64_Serial = 100 + slot;
    r.typeID = slot == 3 ? kRing : kPotion;
    r.goodsNum = slot + 1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  testnet::ServerLink& server = fuzz::serverLink();
  if (size == 0) return 0;
  static testfaces::RecordedFaces faces;
  static bool once = [] {
    addType(kPotion, PIT_YaoPin);
    addType(kRing, PIT_Equip);
    return true;
  }();
  (void)once;
  faces.clear();
  faces.localId = kLocal;
  faces.visible = {kLocal, kPartner};
  faces.registerAll();
  PackageManager* items = PackageManager::getInstance();
  fillBag(items->_pocket);
  items->init();
  StallMgr* stalls = StallMgr::getInstance();
  ExchangeBusinessMgr* trade = ExchangeBusinessMgr::getInstance();
  ConsignManager* market = ConsignManager::getInstance();
  stalls->Init();
  trade->Init();
  market->Init();
  stalls->SetLuaCallFunc("StallWindow");
  trade->SetLuaCallFunc("TradeWindow");
  stalls->GetAllGoodsFromSeller(kPartner);
  trade->m_ExchangeRoleID = kPartner;

  const fuzz::Bytes body(data + 1, data + size);
  FUZZ_CHECK(server.deliver(
      {testserver::message(message_id_crc(testtrading::kMessages[data[0] % kKinds]), body)}));

  market->Destroy();
  trade->Destroy();
  stalls->Destroy();
  stalls->SetLuaCallFunc("");
  trade->SetLuaCallFunc("");
  items->destroy();
  items->_pocket.clear();
  testfaces::RecordedFaces::unregisterAll();
  fuzz::quietLog().endInput();
  return 0;
}
