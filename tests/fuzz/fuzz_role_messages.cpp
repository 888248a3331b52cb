// The role manager's handlers with arbitrary bodies, through a real
// connection to the project's test server. The first byte of the input
// picks the message name (modulo the 23 the manager binds), the rest is its
// body. Nothing may be read past a message or one of its text fields. The
// roles in view are the local player, another player and a monster; every
// buff has a shown row, so the script calls run too. Each input meets a
// new role manager, director and Lua state (FreshStart.h).
#include "DB/stuDBBuffer.h"
#include "FreshStart.h"
#include "FuzzRoles.h"
#include "Role/ERoleAttribute.h"
#include "Role/LocalPlayer.h"
#include "Role/Monster.h"
#include "Role/Player.h"
#include "Role/RoleManager.h"
#include "Role/RoleSources.h"

namespace {

constexpr const char* kNames[] = {
    "NET_SIS_avatar_equip_change",
    "NET_SIS_set_role_state",
    "NET_SIS_unset_role_state",
    "NET_SIS_practice_to_all",
    "NET_SIS_get_diaoxiang_name",
    "NET_SIS_change_pk_value",
    "NET_SIS_Team_Equip_Info",
    "NET_SIS_avatar_equip",
    "NET_SIS_add_role_buffer",
    "NET_SIS_add_role_buffer_ex",
    "NET_SIS_update_role_buffer",
    "NET_SIS_update_role_buffer_ex",
    "NET_SIS_remove_role_buffer",
    "NET_SIS_set_state",
    "NET_SIS_unset_state",
    "NET_SIS_PullProgressBar",
    "NET_SIS_Up_ride",
    "NET_SIS_Down_ride",
    "NET_SIS_tog_ride",
    "NET_SIS_get_raid_att",
    "NET_SIS_change_pk_state",
    "NET_SIS_monster_say",
    "NET_SIS_move_loading",
};
constexpr size_t kKinds = sizeof kNames / sizeof kNames[0];

class ShownBuffs : public fuzz::FlatRoleMap {
 public:
  stuDBBuffer* getBufferForDB(int id) override {
    row.skillid = id;
    row.nShow = 1;
    return &row;
  }
  stuDBBuffer row;
};

template <class R>
void enter(RoleManager* roles, R* role, uint32_t id) {
  role->initBloodUi();
  role->_id = id;
  role->initFsm();
  role->setAttribute(ERA_ROLETYPE, 1);
  role->loadAnimate(0);
  roles->AddRole(role);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  testnet::ServerLink& server = fuzz::serverLink();
  if (size == 0) return 0;
  static fuzz::RoleScene world;
  static ShownBuffs map;
  RoleManager* roles = fuzz::freshRoles(world, map, 1);
  enter(roles, roles->newPlayer(), 2);
  enter(roles, roles->newMonster(), 1000000005);
  roles->setSelectedRole(2);
  roles->setLuaSelRoleBuffCB("OnSelBuff");
  roles->bindFashionCB("OnFashion");
  roles->BingLuaBattleModeCallFunc("OnBattleMode");

  const fuzz::Bytes body(data + 1, data + size);
  FUZZ_CHECK(server.deliver({testserver::message(message_id_crc(kNames[data[0] % kKinds]), body)}));
  FUZZ_CHECK(roles->getLocalPlayer() != nullptr);
  roles->update(0.1f);
  engine::Director::getInstance()->tick(0.1f);
  roles->StopReadProgress();
  (void)roles->getSayRecode(data[0]);

  fuzz::endRoles();
  fuzz::quietLog().endInput();
  return 0;
}
