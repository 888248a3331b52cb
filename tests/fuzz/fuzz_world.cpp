// The world manager's handlers with arbitrary bodies, through a real
// connection to the project's test server. The first byte of the input
// picks the message name (modulo the 58 the world binds), the rest is its
// body. Nothing may be read past a message or a counted list. Each input
// meets a new world, role manager, director and Lua state (FreshStart.h).
#include "Framework/World.h"
#include "FreshStart.h"
#include "Role/ERoleAttribute.h"
#include "Role/LocalPlayer.h"
#include "Role/RoleManager.h"
#include "support/WorldNames.h"

namespace {

using world_test::kNames;
constexpr size_t kKinds = world_test::kNameCount;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  testnet::ServerLink& server = fuzz::serverLink();
  if (size == 0) return 0;
  engine::Scene* scene = fuzz::freshEngine();
  fuzz::freshLua();
  RoleManager::destroyInstance();
  RoleManager* roles = RoleManager::getInstance();
  roles->init();
  // The local player as the role state leaves it before the world opens:
  // its id and a class (a role of no class asserts wherever it is asked).
  LocalPlayer* local = roles->getLocalPlayer();
  local->_id = 1;
  local->setAttribute(ERA_ROLETYPE, 1);
  World* world = WorldTestAccess::renew();
  World::SetScene(scene);
  world->open();

  const fuzz::Bytes body(data + 1, data + size);
  FUZZ_CHECK(server.deliver({testserver::message(message_id_crc(kNames[data[0] % kKinds]), body)}));
  while (world->_gotoNewMap) world->gotoNewMapUpdate(0);
  FUZZ_CHECK(roles->getLocalPlayer() != nullptr);
  roles->update(0.1f);
  roles->clearAllRemote(false);
  engine::Director::getInstance()->tick(0);

  world->close(false);
  RoleManager::destroyInstance();
  fuzz::quietLog().endInput();
  return 0;
}
