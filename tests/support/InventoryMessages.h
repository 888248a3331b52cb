// The names the inventory binds, in their order, and the item kinds the
// item rules ask for answered from the inventory's catalogue, for the
// inventory's tests and its fuzz target.
#pragma once

#include "GameLogic/PackageManager.h"

namespace testinventory {

inline constexpr const char* kMessages[] = {
    "NET_SIS_get_role_init_state_item",
    "NET_SIS_get_role_init_state_item_ex",
    "NET_SIS_item_position_change",
    "NET_SIS_stack_item",
    "NET_SIS_item_reorder",
    "NET_SIS_item_reorder_extend",
    "NET_SIS_get_role_init_state_money",
    "NET_SIS_get_role_init_state_money_ex",
    "NET_SIS_bag_silver",
    "NET_SIS_baibao_yuanbao",
    "NET_SIS_baibao_yuanbao_ex",
    "NET_SIS_item_remove",
    "NET_SIS_role_putdown_item",
    "NET_SIS_use_item",
    "NET_SIS_new_item_add",
    "NET_SIS_new_item_add_ex",
    "NET_SIS_new_item_update",
    "NET_SIS_new_item_update_ex",
    "NET_SIS_new_equip_add",
    "NET_SIS_new_equip_add_ex",
    "NET_SIS_new_equip_update",
    "NET_SIS_new_equip_update_ex",
    "NET_SIS_item_add",
    "NET_SIS_item_position_change_extend",
    "NET_SIS_equip",
    "NET_SIS_unequip",
    "NET_SIS_shengxing",
    "NET_SIS_equip_change",
    "NET_SIS_equip_change_ex",
    "NET_SIS_identify_equip",
    "NET_SIS_chisel",
    "NET_SIS_inlay",
    "NET_SIS_equip_type_change",
    "NET_SIS_newess_change",
    "NET_SIS_bag_extend",
    "NET_SIS_exploits",
    "NET_SIS_key_info",
    "NET_SIS_unbeset",
    "NET_SIS_bag_yuanbao",
    "NET_SIS_bag_yuanbao_ex",
    "NET_SIS_use_luck_you",
    "NET_SIS_learn_skill",
    "NET_SIS_Equip_ride",
    "NET_SIS_UnEquip_ride",
};
static_assert(sizeof kMessages / sizeof kMessages[0] == 44);

}  // namespace testinventory
