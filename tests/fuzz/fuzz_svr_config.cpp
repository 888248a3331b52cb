// The server settings message, NET_SIS_server_global, with an arbitrary
// body handed straight to its handler in a buffer of exactly its size.
// Each input meets the settings as they are before any such message, and
// the random generator at one seed (FreshStart.h).
#include <cstring>
#include <memory>

#include "Base/message_id.h"
#include "FreshStart.h"
#include "GameLogic/SvrConfigMsg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 0xFFFFFFFFu - sizeof(s_net_cmd)) return 0;
  const size_t total = sizeof(s_net_cmd) + size;
  auto buffer = std::make_unique<uint8_t[]>(total);
  const s_net_cmd head{message_id_crc("NET_SIS_server_global"), static_cast<uint32_t>(total)};
  std::memcpy(buffer.get(), &head, sizeof head);
  if (size > 0) std::memcpy(buffer.get() + sizeof head, data, size);

  fuzz::freshServerSettings();
  engine::Random::seed(1);
  SvrConfigMsg* settings = SvrConfigMsg::getInstance();
  settings->onServerGlobal(reinterpret_cast<s_net_cmd*>(buffer.get()));
  for (unsigned skill : {0u, 1u, 7u, 1001u}) settings->useSlaying(skill);
  fuzz::quietLog().endInput();
  return 0;
}
