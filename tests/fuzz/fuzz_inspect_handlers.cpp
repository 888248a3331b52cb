// The handlers of inspecting another player with arbitrary bodies, through
// a real connection to the project's test server. The first byte of the
// input picks the message name, the rest is its body. Nothing may be read
// past a message or one of its records. Player 9001 is the one asked for,
// so that answers about him are read; every face above the manager
// records.
#include "FreshStart.h"
#include "GameLogic/RemoteRoleStateMgr.h"
#include "support/ManagerFaces.h"

namespace {

constexpr const char* kMessages[] = {
    "NET_SIS_get_remote_role_equip_info",
    "NET_SIS_get_remote_role_equip_info_ex",
    "NET_SIS_get_remote_role_equip_info_offline",
    "NET_SIS_get_role_card",
};
constexpr size_t kKinds = sizeof kMessages / sizeof kMessages[0];

constexpr uint32_t kLocal = 1;
constexpr uint32_t kInspected = 9001;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  testnet::ServerLink& server = fuzz::serverLink();
  if (size == 0) return 0;
  static testfaces::RecordedFaces faces;
  faces.clear();
  faces.localId = kLocal;
  faces.registerAll();
  RemoteRoleStateMgr* inspect = RemoteRoleStateMgr::getInstance();
  inspect->init();
  inspect->m_RemoteRoleID = kInspected;

  const fuzz::Bytes body(data + 1, data + size);
  FUZZ_CHECK(
      server.deliver({testserver::message(message_id_crc(kMessages[data[0] % kKinds]), body)}));
  FUZZ_CHECK(inspect->GetRoleSignalDataInfo(150) == 0xFFFFFFFFu);

  inspect->Destroy();
  testfaces::RecordedFaces::unregisterAll();
  fuzz::quietLog().endInput();
  return 0;
}
