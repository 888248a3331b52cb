// The guild's 36 server messages in the order the guild binds them, for
// the tests that look at each binding and the fuzz target that picks one.
#pragma once

#include <cstddef>

namespace guildtest {

// Holds message names in one constant array with its length beside it, so a test can walk them all
// and a fuzz target can turn a number into a name by index. Positions matter: inserting or moving
// a name shifts the index of those behind it, and an input that picks by number then selects
// another message.
inline constexpr const char* kGuildMessages[] = {
    "NET_SIS_get_all_guild_info",
    "NET_SIS_join_guild_recruit",
    "NET_SIS_leave_guild_recruit",
    "NET_SIS_get_guild_symbol",
    "NET_SIS_get_role_init_state_guild",
    "NET_SIS_guild_dismiss_broad",
    "NET_SIS_guild_get_all_member",
    "NET_SIS_guild_leave_broad",
    "NET_SIS_guild_upgrade",
    "NET_SIS_guild_tenet_change_broad",
    "NET_SIS_Guild_donate_fund",
    "NET_SIS_synchronize_guild_info",
    "NET_SIS_guild_appoint_broad",
    "NET_SIS_Modify_ApplyLevel",
    "NET_SIS_agree_join",
    "NET_SIS_get_guild_tenet",
    "NET_SIS_guild_contribution",
    "NET_SIS_guild_symbol_broad",
    "NET_SIS_query_guild_recruit",
    "NET_SIS_remote_role_guild_info_change",
    "NET_SIS_guild_kick_broad",
    "NET_SIS_guild_trunover_broad",
    "NET_SIS_Guild_msg",
    "NET_SIS_guild_failed_disposal",
    "NET_SIS_noagree_join",
    "NET_SIS_guild_join_broad",
    "NET_SIS_guild_join_request",
    "NET_SIS_guild_join_request_result",
    "NET_SIS_Modify_RefuseApply",
    "NET_SIS_join_guild_recruit_to_leader",
    "NET_SIS_guild_position_name_change",
    "NET_SIS_common_phone_error_string",
    "NET_SIS_get_Castle_data",
    "NET_SIS_Castle_ID_Tmp",
    "NET_SIS_sign_up_attack",
    "NET_SIS_get_Castle_reward",
};
// Computed from the array, so it follows an added or removed name; a valid index stays below it.
inline constexpr size_t kGuildMessageCount = sizeof kGuildMessages / sizeof kGuildMessages[0];

}  // namespace guildtest
