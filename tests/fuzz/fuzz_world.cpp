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

namespace {

constexpr const char* kNames[] = {
    "NET_SIS_get_remote_creature_like_role_state",
    "NET_SIS_get_remote_creature_like_role_state_ex",
    "NET_SIS_Collide_End",
    "NET_SIS_get_remote_role_leave_pricitce",
    "NET_SIS_move_failed",
    "NET_SIC_change_face",
    "NET_SIC_monster_change_face",
    "NET_SIS_synchronize_stand",
    "NET_SIS_synchronize_stand_pricitce",
    "NET_SIS_synchronize_teleport",
    "NET_SIS_synchronize_walk",
    "NET_SIS_synchronize_run",
    "NET_SIS_get_remote_role_state",
    "NET_SIS_get_remote_role_state_pricitce",
    "NET_SIS_get_remote_role_state_pricitce_ex",
    "NET_SIS_remove_remote",
    "NET_SIS_trigger_unlock",
    "NET_SIS_role_hp_change",
    "NET_SIS_role_hp_change_ex",
    "NET_SIS_role_dead",
    "NET_SIS_role_revive",
    "NET_SIS_single_role_att_change",
    "NET_SIS_single_role_att_change_ex",
    "NET_SIS_mutiple_role_att_change",
    "NET_SIS_mutiple_role_att_change_ex",
    "NET_SIS_single_remote_att_change",
    "NET_SIS_single_remote_att_change_ex",
    "NET_SIS_mutiple_remote_att_change",
    "NET_SIS_mutiple_remote_att_change_ex",
    "NET_SIS_get_remote_creature_state",
    "NET_SIS_get_remote_creature_state_ex",
    "NET_SIS_remote_creature_first_hurt",
    "NET_SIS_change_role_level",
    "NET_SIS_special_move",
    "NET_SIS_hit_target",
    "NET_SIS_change_role_exp",
    "NET_SIS_change_role_exp_ex",
    "NET_SIS_goto_new_map",
    "NET_SIS_role_day_claer",
    "NET_SIS_return_role_select",
    "NET_SIS_get_active_info",
    "NET_SIS_leave_exp_clueon",
    "NET_SIS_pickup_leave_exp",
    "NET_SIS_set_tempt_creature_name",
    "NET_SIS_move_speed_change",
    "NET_SIS_move_speed_change_ex",
    "NET_SIS_Creature_Boby",
    "NET_SIS_Creature_Boby_Disappear",
    "NET_SIS_HangUp",
    "NET_SIS_Nickname_Color",
    "NET_SIS_Nickname_Colors_New",
    "NET_SIS_Attack_City_Activity",
    "NET_SIS_paomadeng_string_vertical",
    "NET_SIS_sound_help",
    "NET_SIS_SendAdd_Trigger",
    "NET_SIS_SendAll_Trigger",
    "NET_SIS_SendDel_Trigger",
    "NET_SIS_json_base_msg",
};
constexpr size_t kKinds = sizeof kNames / sizeof kNames[0];
static_assert(kKinds == 58);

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
