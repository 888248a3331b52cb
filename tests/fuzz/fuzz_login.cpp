// The login manager's and the role selection's handlers with arbitrary
// bodies, through a real connection to the project's test server. Nothing
// may be read past a message, a counted list or a JSON text that lies is
// dropped, and no answer starts another connection.
//
// Input: records (FuzzSupport.h); the type picks the message, modulo 20
// (kAnswers below); the bytes are its body. All go in one frame. The
// store's server type is the game's, so a proof or registration result
// acts as it does after a login; an identity check's code 0 would log in
// afresh over the link's connection, so it becomes 1. Each input meets a
// new login manager, role selection, role manager, world, director and Lua
// state (FreshStart.h).
#include <cstring>

#include "Framework/ClientUpdate.h"
#include "Framework/LoginMgr.h"
#include "Framework/SelectRoleMgr.h"
#include "FreshStart.h"
#include "Role/RoleManager.h"
#include "platform/android/JavaSide.h"

namespace {

constexpr const char* kAnswers[] = {
    "NET_SIS_server_type",
    "NET_SIS_server_version",
    "NET_L2C_proof_result",
    "NET_L2C_realName_result",
    "NET_SIS_join_game",
    "NET_SIS_synchronize_time",
    "NET_L2C_queue",
    "NET_L2C_regist_result",
    "NET_SIS_json_base_msg",
    "NET_SIS_enum_role",
    "NET_SIS_create_role",
    "NET_SIS_delete_role",
    "NET_SIS_select_role",
    "NET_SIS_goto_new_map",
    "NET_SIS_get_role_init_state_att",
    "NET_SIS_get_role_init_state_att_ex",
    "NET_SIS_Creature_Boby",
    "NET_SIS_Creature_Boby_Disappear",
    "NET_SIS_client_ready",
    "NET_SIS_Attack_City_Activity",
};
constexpr size_t kKinds = sizeof kAnswers / sizeof kAnswers[0];
constexpr size_t kRealName = 3;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  testnet::ServerLink& server = fuzz::serverLink();
  fuzz::freshEngine();
  fuzz::freshLua();
  WorldTestAccess::renew();
  setLoginSalt("fuzz salt 15 ch");
  LoginMgr::getInstance()->open();
  ClientUpdate::getInstance()->_type = ST_GAME;
  ClientUpdate::getInstance()->setLoginGameData(0, 0);
  SelectRoleMgr::getInstance()->registerMsg();
  fuzz::Bytes frame;
  for (const fuzz::Record& r : fuzz::readRecords(data, size)) {
    const size_t kind = r.type % kKinds;
    fuzz::Bytes body = r.bytes;
    if (kind == kRealName && body.size() >= 4 && std::memcmp(body.data(), "\0\0\0\0", 4) == 0)
      body[0] = 1;
    const fuzz::Bytes msg = testserver::message(message_id_crc(kAnswers[kind]), body);
    frame.insert(frame.end(), msg.begin(), msg.end());
  }
  FUZZ_CHECK(server.deliver({frame}));
  FUZZ_CHECK(ClientUpdate::getInstance()->_type == ST_GAME);
  SelectRoleMgr::destroyInstance();
  LoginMgr::getInstance()->close();
  LoginMgr::destroyInstance();
  RoleManager::destroyInstance();
  android::JavaSide::instance().clearCalls();
  engine::Director::getInstance()->tick(0);
  fuzz::quietLog().endInput();
  return 0;
}
