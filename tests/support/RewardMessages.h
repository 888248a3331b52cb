// The names the rewards bind, in one order, for their fuzz target and its
// seeds.
#pragma once

namespace testrewards {

inline constexpr const char* kMessages[] = {
    "NET_SIS_update_reward_data",
    "NET_SIS_receive_reward",
    "NET_SIS_get_reward_data",
    "NET_SIS_get_sign_reward",
    "NET_SIS_new_role_gift",
    "NET_SIS_get_new_role_gift",
    "NET_SIS_receive_serial_reward",
    "NET_SIS_role_active_receive",
    "NET_SIS_update_sign_level",
    "NET_SIS_get_server_acitvity",
    "NET_SIS_get_server_acitvity_receive",
};

}  // namespace testrewards
