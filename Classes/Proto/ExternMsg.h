// The server's messages about the role's growth systems (upgrade results,
// the periodic report of growth values) and the common notices every
// feature uses (an error code, an error or switch text in GBK, a
// bottom-left line, the per-role extend data). Byte-packed, little-endian.
#pragma once

#include <cstdint>

#include "Base/ItemDefine.h"  // tagExtendData, as items carry it
#include "Base/s_net_cmd.h"

#pragma pack(push, 1)

// An upgrade's result: heart method, ShenWei, QiHun and slot strengthening
// carry a third value (the method's id or the slot).
struct NET_SIS_growth_result : s_net_cmd {
  uint32_t dwError;
  uint32_t dwRoleId;
};
static_assert(sizeof(NET_SIS_growth_result) == 16);

struct NET_SIS_growth_result_of : NET_SIS_growth_result {
  uint32_t dwValue;  // dwXFId, dwSWId or dwEquipPos
};
static_assert(sizeof(NET_SIS_growth_result_of) == 20);

// One equipment slot's levels; also the client's in-memory record.
struct tagRoleEquipPosInfo {
  uint32_t equip_pos = 0;
  uint32_t equip_soul = 0;
  uint32_t equip_Strengthen = 0;
};
static_assert(sizeof(tagRoleEquipPosInfo) == 12);

constexpr int kExternValues = 200;
constexpr int kEquipPosSlots = 20;

struct NET_SIS_role_extern_value : s_net_cmd {
  uint32_t dwRoleId;
  int32_t extern_value[kExternValues];
  tagRoleEquipPosInfo equip_pos[kEquipPosSlots];
};
static_assert(sizeof(NET_SIS_role_extern_value) == 1052);

struct NET_SIS_common_error : s_net_cmd {
  uint32_t error_id;
};
static_assert(sizeof(NET_SIS_common_error) == 12);

constexpr int kCommonTextBytes = 512;

// "NET_SIS_common_error_string" and "NET_SIS_common_switch_string".
struct NET_SIS_common_error_string : s_net_cmd {
  char msg[kCommonTextBytes];  // GBK, ended by a zero byte or the field's end
};
static_assert(sizeof(NET_SIS_common_error_string) == 520);

constexpr int kBottomLineUnits = 256;

struct NET_SIS_left_bottom_string : s_net_cmd {
  WCHAR msg[kBottomLineUnits];
};
static_assert(sizeof(NET_SIS_left_bottom_string) == 520);

constexpr int kExtendTextUnits = 32;  // of tagExtendData's text
constexpr int kExtendEntries = 100;

struct NET_SIS_role_strdw_extern_data : s_net_cmd {
  uint32_t dwRoleId;
  tagExtendData strDwdata[kExtendEntries];
};
static_assert(sizeof(NET_SIS_role_strdw_extern_data) == 6812);

#pragma pack(pop)
