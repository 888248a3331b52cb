// The server's answers to putting equipment and mounts on and off and to
// the equipment crafts, and the equipment attribute, newness and luck
// changes. Byte-packed, little-endian.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Base/ItemDefine.h"
#include "Base/s_net_cmd.h"

#pragma pack(push, 1)

// NET_SIS_equip and NET_SIS_unequip.
struct NET_SIS_equip : s_net_cmd {
  uint32_t dw_error_code;
  int64_t n64_serial;
};
static_assert(sizeof(NET_SIS_equip) == 20);
using NET_SIS_unequip = NET_SIS_equip;

// The strengthening answer; the serial is not read.
struct NET_SIS_shengxing : s_net_cmd {
  int64_t n64SerialEquip;
  uint32_t dw_error_code;
};
static_assert(sizeof(NET_SIS_shengxing) == 20);

template <class Spec>
struct NET_SIS_equip_change_of : s_net_cmd {
  int64_t n64_serial;
  Spec equipSpec;
};
using NET_SIS_equip_change = NET_SIS_equip_change_of<tagEquipSpec>;
using NET_SIS_equip_change_ex = NET_SIS_equip_change_of<tagEquipSpec64>;
static_assert(sizeof(NET_SIS_equip_change) == 1264);
static_assert(sizeof(NET_SIS_equip_change_ex) == 1764);

// The identifying answer; the serial is not read.
struct NET_SIS_identify_equip : s_net_cmd {
  uint32_t dw_error_code;
  int64_t n64_serial;
};
static_assert(sizeof(NET_SIS_identify_equip) == 20);

// NET_SIS_chisel, NET_SIS_inlay and NET_SIS_unbeset: a code only.
struct NET_SIS_equip_code : s_net_cmd {
  uint32_t dw_error_code;
};
static_assert(sizeof(NET_SIS_equip_code) == 12);

// The level-up answer; the serial is not read.
struct NET_SIS_equip_type_change : s_net_cmd {
  int64_t n64EquipID;
  uint32_t dw_error_code;
};
static_assert(sizeof(NET_SIS_equip_type_change) == 20);

struct NET_SIS_newess_change : s_net_cmd {
  int64_t n64EquipSerial;
  int32_t nAttackTimes;
};
static_assert(sizeof(NET_SIS_newess_change) == 20);

struct NET_SIS_use_luck_you : s_net_cmd {
  int8_t ch_CurLuck;
  int8_t ch_ChangeLuck;
  uint32_t dw_error_code;
};
static_assert(sizeof(NET_SIS_use_luck_you) == 14);

// NET_SIS_Equip_ride and NET_SIS_UnEquip_ride.
struct NET_SIS_Equip_ride : s_net_cmd {
  uint32_t dwError;
  int64_t n64RideSerial;
};
static_assert(sizeof(NET_SIS_Equip_ride) == 20);
using NET_SIS_UnEquip_ride = NET_SIS_Equip_ride;

#pragma pack(pop)
