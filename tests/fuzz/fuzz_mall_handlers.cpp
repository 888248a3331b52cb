// The mall's handlers with arbitrary bodies, through a real connection to
// the project's test server. The first byte of the input picks the message
// name, the rest is its body. Nothing may be read past a message or one of
// its records; whatever came, the six sheets can be arranged in every mode
// and their goods bought. Every face above the manager records.
#include "FreshStart.h"
#include "GameLogic/MallMgr.h"
#include "GameLogic/PackageManager.h"
#include "support/ManagerFaces.h"

namespace {

const char* const kMessages[] = {"NET_SIS_mall_item", "NET_SIS_mall_buy_item"};
constexpr size_t kKinds = sizeof kMessages / sizeof kMessages[0];

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  testnet::ServerLink& server = fuzz::serverLink();
  if (size == 0) return 0;
  static testfaces::RecordedFaces faces;
  faces.clear();
  faces.localId = 1;
  faces.serverTime = tagDWORDTime(25, 6, 1, 12, 0, 0);
  faces.registerAll();
  PackageManager* items = PackageManager::getInstance();
  items->_conSize[EICT_Bag] = 4;
  items->_jinBi = 1000;
  MallMgr* mall = MallMgr::getInstance();
  mall->Init();

  const fuzz::Bytes body(data + 1, data + size);
  FUZZ_CHECK(
      server.deliver({testserver::message(message_id_crc(kMessages[data[0] % kKinds]), body)}));
  for (int sheet = 0; sheet < MallMgr::kSheets; ++sheet) {
    for (int mode = 0; mode < 5; ++mode) mall->ArrangeMallItemData(sheet, mode);
    for (int i = 0; i < mall->GetMallItemCount(sheet); ++i)
      mall->BuyProduct(static_cast<int8_t>(sheet), mall->GetMallItemID(sheet, i), 1);
  }

  mall->Destroy();
  mall->clearMallInfo();
  for (int sheet = 0; sheet < MallMgr::kSheets; ++sheet) mall->ArrangeMallItemData(sheet, 3);
  items->_jinBi = 0;
  testfaces::RecordedFaces::unregisterAll();
  fuzz::quietLog().endInput();
  return 0;
}
