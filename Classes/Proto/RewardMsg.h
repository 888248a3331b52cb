// The rewards' messages: the pending reward lists by source and their
// updates, the daily sign-in, the new role's online gift, the reward for a
// typed code, activity rewards and the server-activity rewards by day.
// Byte-packed, little-endian.
#pragma once

#include <cstdint>

#include "Base/s_net_cmd.h"

#pragma pack(push, 1)

// Where a pending reward comes from; the lists keep the first RF_NUM.
enum E_REWARDFROM : int32_t {
  RF_CHONGZHI = 0,
  RF_FENGLU = 1,
  RF_SHANCI = 2,
  RF_ACTIVE_GONGCHENG = 3,
  RF_ACTIVE_ZHANCHANG = 4,
  RF_ACTIVE_BIWU = 5,
  RF_TIAOZHANFUBEN = 6,
  RF_ZHENYAOTA = 7,
  RF_NUM = 8,
  RF_ZAIXIAN = 9,
};

inline constexpr int kRewardEntries = 12;  // per source

// One pending reward; an item type of 0 is an empty entry.
struct tagRewardData {
  uint32_t dwItemDataID;
  uint32_t dwNumber;
  E_REWARDFROM nType;
};
static_assert(sizeof(tagRewardData) == 12);

struct NET_SIC_get_reward_data : s_net_cmd {};
static_assert(sizeof(NET_SIC_get_reward_data) == 8);

struct NET_SIS_get_reward_data : s_net_cmd {
  tagRewardData st_data[RF_NUM][kRewardEntries];  // source-major
};
static_assert(sizeof(NET_SIS_get_reward_data) == 1160);

struct NET_SIS_update_reward_data : s_net_cmd {
  E_REWARDFROM byType;
  uint8_t byIndex;
  tagRewardData st_data;
};
static_assert(sizeof(NET_SIS_update_reward_data) == 25);

struct NET_SIC_receive_reward : s_net_cmd {
  E_REWARDFROM byType;
  uint8_t byIndex;
};
static_assert(sizeof(NET_SIC_receive_reward) == 13);

struct NET_SIS_receive_reward : s_net_cmd {
  E_REWARDFROM byType;
  uint8_t byIndex;
  uint32_t dwErrorCode;
};
static_assert(sizeof(NET_SIS_receive_reward) == 17);

struct NET_SIC_get_sign_reward : s_net_cmd {};
static_assert(sizeof(NET_SIC_get_sign_reward) == 8);

struct NET_SIS_get_sign_reward : s_net_cmd {
  uint32_t dw_error;
};
static_assert(sizeof(NET_SIS_get_sign_reward) == 12);

struct NET_SIS_new_role_gift : s_net_cmd {
  uint32_t dwGiftID;
  uint32_t dwNumber;
  uint32_t dwLeavingTime;  // milliseconds
  int32_t bCal;
};
static_assert(sizeof(NET_SIS_new_role_gift) == 24);

struct NET_SIC_begin_role_gift_time : s_net_cmd {};
static_assert(sizeof(NET_SIC_begin_role_gift_time) == 8);

struct NET_SIC_get_new_role_gift : s_net_cmd {};
static_assert(sizeof(NET_SIC_get_new_role_gift) == 8);

struct NET_SIS_get_new_role_gift : s_net_cmd {
  uint32_t dwError;
};
static_assert(sizeof(NET_SIS_get_new_role_gift) == 12);

inline constexpr size_t kSerialBytes = 32;  // the typed code, zero-padded

struct NET_SIC_receive_serial_reward : s_net_cmd {
  char sz_serial[kSerialBytes];
};
static_assert(sizeof(NET_SIC_receive_serial_reward) == 40);

struct NET_SIS_receive_serial_reward : s_net_cmd {
  uint32_t dw_error;
};
static_assert(sizeof(NET_SIS_receive_serial_reward) == 12);

struct NET_SIS_role_active_receive : s_net_cmd {
  int32_t nIndex;
  uint32_t dw_error;
};
static_assert(sizeof(NET_SIS_role_active_receive) == 16);

struct NET_SIS_update_sign_level : s_net_cmd {
  int32_t nSignLevel;
};
static_assert(sizeof(NET_SIS_update_sign_level) == 12);

inline constexpr int kServerActivityValues = 7;

struct NET_SIS_get_server_acitvity : s_net_cmd {
  int32_t nDay;
  uint32_t dwSelf[kServerActivityValues];
};
static_assert(sizeof(NET_SIS_get_server_acitvity) == 40);

struct NET_SIC_get_server_acitvity_receive : s_net_cmd {
  int32_t nDay;
};
static_assert(sizeof(NET_SIC_get_server_acitvity_receive) == 12);

struct NET_SIS_get_server_acitvity_receive : s_net_cmd {
  uint32_t dw_error_code;
};
static_assert(sizeof(NET_SIS_get_server_acitvity_receive) == 12);

#pragma pack(pop)
