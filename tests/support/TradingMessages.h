// The names the stalls, the trade and the consignment market bind, in
// one order, for their fuzz target and its seeds.
#pragma once

namespace testtrading {

inline constexpr const char* kMessages[] = {
    // stalls: 0 to 13
    "NET_SIS_stall_start",
    "NET_SIS_stall_set_goods",
    "NET_SIS_stall_unset_goods",
    "NET_SIS_stall_set_title",
    "NET_SIS_stall_set_finish",
    "NET_SIS_stall_close",
    "NET_SIS_stall_get",
    "NET_SIS_stall_get_ex",
    "NET_SIS_stall_sell_log_get",
    "NET_SIS_stall_sell_log_get_ex",
    "NET_SIS_stall_buy",
    "NET_SIS_stall_buy_message",
    "NET_SIS_stall_buy_refresh",
    "NET_SIS_stall_get_title",
    // trade: 14 to 23
    "NET_SIS_exchange_request",
    "NET_SIS_exchange_request_result",
    "NET_SIS_add_exchange_to_src",
    "NET_SIS_add_exchange_to_dest",
    "NET_SIS_add_exchange_to_dest_ex",
    "NET_SIS_cancel_exchange_item",
    "NET_SIS_exchange_item_lock",
    "NET_SIS_exchange_cancel",
    "NET_SIS_exchange_finish",
    "NET_SIS_exchange_money",
    // market: 24 to 34
    "NET_JM_SIC_GET_PRICE",
    "NET_JM_SIC_GET_PRICE_EX",
    "NET_JM_SIC_GET_NORMAL_ITEM",
    "NET_JM_SIC_GET_NORMAL_ITEM_EX",
    "NET_JM_SIC_GET_EQUIP",
    "NET_JM_SIC_GET_EQUIP_EX",
    "NET_JM_SIC_UPDATA_SINGE_PRICE",
    "NET_JM_SIC_UPDATA_SINGE_PRICE_EX",
    "NET_JM_SIC_ERROR",
    "NET_PM_SIC_GET_ITEM_EX",
    "NET_PM_SIC_ERROR",
};

}  // namespace testtrading
