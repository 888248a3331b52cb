// The world manager's handlers with arbitrary bodies, through a real
// connection to the project's test server. The first byte of the input
// picks the message name (modulo the 58 the world binds), the rest is its
// body. Nothing may be read past a message or a counted list; the world
// stays open and its roles consistent for the next input.
#include <cstring>

#include "Framework/World.h"
#include "FuzzSupport.h"
#include "Role/LocalPlayer.h"
#include "Role/RoleManager.h"
#include "platform/engine/Engine.h"
#include "support/ServerLink.h"
#include "support/WorldNames.h"

namespace {

using world_test::kNames;
constexpr size_t kKinds = world_test::kNameCount;

testnet::ServerLink& link() {
  static testnet::ServerLink* link = [] {
    engine::Director* director = engine::Director::getInstance();
    director->setOpenGLView(engine::GLView::create("fuzz"));
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    director->tick(0);
    auto* made = new testnet::ServerLink;
    FUZZ_CHECK(made->start() && made->connect() != nullptr);
    RoleManager::getInstance()->init();
    RoleManager::getInstance()->getLocalPlayer()->_id = 1;
    World::SetScene(scene);
    World::getInstance()->open();
    return made;
  }();
  return *link;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  testnet::ServerLink& server = link();
  if (size == 0) return 0;
  const fuzz::Bytes body(data + 1, data + size);
  FUZZ_CHECK(server.deliver({testserver::message(message_id_crc(kNames[data[0] % kKinds]), body)}));
  World* world = World::getInstance();
  while (world->_gotoNewMap) world->gotoNewMapUpdate(0);
  FUZZ_CHECK(RoleManager::getInstance()->getLocalPlayer() != nullptr);
  RoleManager::getInstance()->update(0.1f);
  RoleManager::getInstance()->clearAllRemote(false);
  engine::Director::getInstance()->tick(0);
  fuzz::quietLog().endInput();
  return 0;
}
