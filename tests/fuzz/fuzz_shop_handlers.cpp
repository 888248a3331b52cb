// The handlers of the NPC shop, the repair and forging with arbitrary
// bodies, through a real connection to the project's test server. The
// first byte of the input picks the message name, the rest is its body.
// Nothing may be read past a message; every face above the managers
// records, so each code's notice is made in full.
#include "FreshStart.h"
#include "GameLogic/ExchangeMgr.h"
#include "GameLogic/ShopMgr.h"
#include "support/ManagerFaces.h"

namespace {

const char* const kMessages[] = {"NET_SIS_feedback_from_shop", "NET_SIS_equip_repair",
                                 "NET_SIS_produce"};
constexpr size_t kKinds = sizeof kMessages / sizeof kMessages[0];

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  testnet::ServerLink& server = fuzz::serverLink();
  if (size == 0) return 0;
  static testfaces::RecordedFaces faces;
  faces.clear();
  faces.localId = 1;
  faces.registerAll();
  ShopMgr* shop = ShopMgr::getInstance();
  ExchangeMgr* forging = ExchangeMgr::getInstance();
  shop->init();
  forging->Init();

  const fuzz::Bytes body(data + 1, data + size);
  FUZZ_CHECK(
      server.deliver({testserver::message(message_id_crc(kMessages[data[0] % kKinds]), body)}));
  FUZZ_CHECK(faces.notices.size() <= 1);

  forging->Destroy();
  shop->destroy();
  testfaces::RecordedFaces::unregisterAll();
  fuzz::quietLog().endInput();
  return 0;
}
