// The replay's handlers of the login server's and the game server's
// answers (AutoReconnect) with arbitrary bodies, through a real connection
// to the project's test server. Nothing may be read past a message, a
// counted list that lies is dropped, and the replay only ever is waiting
// (Connecting) or done (Success).
//
// Input: records (FuzzSupport.h); the type picks the message, modulo 6:
// proof result, join, role list, role choice, initial state, initial state
// of the _ex layout; the bytes are its body. All go in one frame. A proof
// result that accepts (code 0) would open the game server's connection in
// place of this one, so its code becomes 1, which shows the error box.
// Each input has its own test server and connection, and meets a new
// world, role manager, director and Lua state (FreshStart.h).
#include <cstring>

#include "Framework/ClientUpdate.h"
#include "FreshStart.h"
#include "Role/RoleManager.h"

namespace {

constexpr const char* kAnswers[] = {"NET_L2C_proof_result",
                                    "NET_SIS_join_game",
                                    "NET_SIS_enum_role",
                                    "NET_SIS_select_role",
                                    "NET_SIS_get_role_init_state_att",
                                    "NET_SIS_get_role_init_state_att_ex"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::freshEngine();
  fuzz::freshLua();
  WorldTestAccess::renew();
  RoleManager::destroyInstance();
  RoleManager::getInstance()->init();
  RoleManager::getInstance()->getLocalPlayer()->_id = 5001;
  // The attempt names the role; its connect (to no address) is overtaken
  // by the input's own connection.
  ClientUpdate* replay = ClientUpdate::getInstance();
  replay->setLoginGameData(0, 0);
  replay->ReConnect(5001);
  replay->Unregister();
  testnet::ServerLink server;
  FUZZ_CHECK(server.start() && server.connect() != nullptr);

  replay->Register();
  fuzz::Bytes frame;
  for (const fuzz::Record& r : fuzz::readRecords(data, size)) {
    const size_t kind = r.type % 6;
    fuzz::Bytes body = r.bytes;
    if (kind == 0 && body.size() >= 4 && std::memcmp(body.data(), "\0\0\0\0", 4) == 0) body[0] = 1;
    const fuzz::Bytes msg = testserver::message(message_id_crc(kAnswers[kind]), body);
    frame.insert(frame.end(), msg.begin(), msg.end());
  }
  FUZZ_CHECK(server.deliver({frame}));
  const auto state = replay->getReConnectState();
  FUZZ_CHECK(state == AutoReconnect::Connecting || state == AutoReconnect::Success);
  replay->Unregister();
  engine::Director::getInstance()->tick(0);
  RoleManager::destroyInstance();
  fuzz::quietLog().endInput();
  return 0;
}
