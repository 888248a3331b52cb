// The 58 message names the world binds while it is open, as its tests and
// fuzz target send them.
#pragma once

#include <cstddef>

namespace world_test {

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
constexpr size_t kNameCount = sizeof kNames / sizeof kNames[0];
static_assert(kNameCount == 58);

}  // namespace world_test
