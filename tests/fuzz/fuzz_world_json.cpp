// The world's JSON documents: arbitrary bytes as the body of
// NET_SIS_json_base_msg. Parsing stays within the message and needs no
// stack for deep nesting; members of any type are read safely. Each input
// meets a new world, role manager, director and Lua state (FreshStart.h).
#include <cstring>
#include <vector>

#include "Base/message_id.h"
#include "FreshStart.h"
#include "Role/RoleManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::freshEngine();
  fuzz::freshLua();
  RoleManager::destroyInstance();
  World* world = WorldTestAccess::renew();
  std::vector<uint8_t> msg(8 + size);
  const uint32_t id = message_id_crc("NET_SIS_json_base_msg");
  const auto total = static_cast<uint32_t>(msg.size());
  std::memcpy(msg.data(), &id, 4);
  std::memcpy(msg.data() + 4, &total, 4);
  if (size != 0) std::memcpy(msg.data() + 8, data, size);
  world->onJsonMessage(reinterpret_cast<s_net_cmd*>(msg.data()));
  engine::Director::getInstance()->tick(0);
  fuzz::quietLog().endInput();
  return 0;
}
