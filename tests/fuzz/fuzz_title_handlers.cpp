// The title manager's eight handlers with arbitrary bodies, through a real
// connection to the project's test server. The first byte of the input
// picks the message name, the rest is its body. Nothing may be read past a
// message or one of its titles. The roles in view are the local player (1)
// and another player (2); the title table holds 101 to 103, read anew for
// each input with a new role manager, director and Lua state
// (FreshStart.h); the notices and the script calls are recorded.
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "Base/DataKey.h"
#include "BuildSettings.h"
#include "FreshStart.h"
#include "FuzzRoles.h"
#include "GameLogic/TitleMgr.h"
#include "Role/LocalPlayerSource.h"
#include "Role/Player.h"
#include "databuilder/DataBuilder.h"
#include "platform/engine/FileUtils.h"
#include "support/ManagerFaces.h"

namespace {

constexpr const char* kNames[] = {
    "NET_SIS_get_role_titles",
    "NET_SIS_use_role_title",
    "NET_SIS_stop_role_title",
    "NET_SIS_net_titles",
    "NET_SIS_delete_title",
    "NET_SIS_show_active_title",
    "NET_SIS_role_title_change_broad",
    "NET_SIS_role_title_buy",
};
constexpr size_t kKinds = sizeof kNames / sizeof kNames[0];

// The title table's folder, made once and removed at the end, with the
// data key set for the run.
struct Tables {
  Tables() {
    char pattern[] = "/tmp/fuzz_titles_XXXXXX";
    FUZZ_CHECK(mkdtemp(pattern) != nullptr);
    root = std::string(pattern) + "/";
    std::filesystem::create_directories(root + "DB");
    setSqliteKey(build_settings::kDataKey);
    databuilder::DataBuilder builder;
    FUZZ_CHECK(builder.addCsv("TitleData",
                              "id:INTEGER,AnimaterId:TEXT,attr:TEXT\n101,600100001001,\n"
                              "102,600100002001,{}\n103,600100003001,{}\n") &&
               builder.write(root + "DB/TitleData.db", build_settings::kDataKey));
  }
  ~Tables() {
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }
  std::string root;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  testnet::ServerLink& server = fuzz::serverLink();
  if (size == 0) return 0;
  static fuzz::RoleScene world;
  static fuzz::FlatRoleMap map;
  static testfaces::RecordedFaces faces;
  static Tables tables;
  engine::FileUtils::getInstance()->setSearchPaths({tables.root});
  RoleManager* roles = fuzz::freshRoles(world, map, 1);
  Player* other = roles->newPlayer();
  other->initBloodUi();
  other->_id = 2;
  other->initFsm();
  other->loadAnimate(0);
  roles->AddRole(other);
  faces.clear();
  faces.registerAll();
  setManagerRoles(&roleManagerManagerRoles());
  TitleMgr* titles = TitleMgr::getInstance();
  titles->initDB();
  titles->Init();
  titles->luaCallFunc = "TitleWindow";

  const fuzz::Bytes body(data + 1, data + size);
  FUZZ_CHECK(server.deliver({testserver::message(message_id_crc(kNames[data[0] % kKinds]), body)}));
  roles->update(0.1f);
  engine::Director::getInstance()->tick(0.1f);

  titles->Destroy();
  titles->luaCallFunc.clear();
  testfaces::RecordedFaces::unregisterAll();
  fuzz::endRoles();
  fuzz::quietLog().endInput();
  return 0;
}
