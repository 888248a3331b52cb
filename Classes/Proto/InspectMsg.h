// Inspecting another player: the requests for his equipment view and his
// role card, the equipment view in the 32-bit and the _ex layout (the _ex
// one with 64-bit attributes), the offline answer and the card.
// Byte-packed, little-endian, after the message header, with no padding.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Base/ItemDefine.h"
#include "Base/s_net_cmd.h"
#include "Proto/RoleDisplayMsg.h"

#pragma pack(push, 1)

constexpr int kInspectAttributes = 150;

struct NET_SIC_get_remote_role_equip_info : s_net_cmd {
  uint32_t dw_role_id;
};
static_assert(sizeof(NET_SIC_get_remote_role_equip_info) == 12);

struct NET_SIC_get_role_card : s_net_cmd {
  uint32_t dw_role_id;
};
static_assert(sizeof(NET_SIC_get_role_card) == 12);

// nEquipNum view records follow the head; the server's size counts at
// least one byte of them.
template <class Att, class View>
struct NET_SIS_get_remote_role_equip_info_of : s_net_cmd {
  uint32_t dw_role_id;
  int32_t nEquipNum;
  int32_t nLevel;
  Att nAtt[kInspectAttributes];  // by ERoleAttribute
  uint32_t dwGuildID;
  uint32_t dwSpouseID;
  uint8_t byClass;
  uint8_t bySex;
  int32_t Power;
  uint32_t dwMeili;
  int32_t nRongyu;
  int32_t nPKvalue;
  tagAvatarAtt Avatar;
  tagAvatarEquip AvatarEquip;
  View byEquip[1];
};
using NET_SIS_get_remote_role_equip_info =
    NET_SIS_get_remote_role_equip_info_of<int32_t, tagEquipViewInfo>;
using NET_SIS_get_remote_role_equip_info_ex =
    NET_SIS_get_remote_role_equip_info_of<int64_t, tagEquipViewInfoEx>;
// The records start at 727 and 1327.
static_assert(sizeof(NET_SIS_get_remote_role_equip_info) == 727 + sizeof(tagEquipViewInfo));
static_assert(sizeof(NET_SIS_get_remote_role_equip_info_ex) == 1327 + sizeof(tagEquipViewInfoEx));

// The least the server sends: the head and one byte.
constexpr size_t kEquipInfoSize = 728;
constexpr size_t kEquipInfoSizeEx = 1328;

struct NET_SIS_get_remote_role_equip_info_offline : s_net_cmd {};
static_assert(sizeof(NET_SIS_get_remote_role_equip_info_offline) == 8);

// The card's signature runs to the end of the message.
struct NET_SIS_get_role_card : s_net_cmd {
  uint32_t dw_error_code;
  uint32_t dw_role_id;
  uint8_t unread[24];
  uint8_t byStar;
  WCHAR chCity[7];
  uint8_t bySignatureLen;  // in bytes
  uint8_t bySignature[1];
};
static_assert(sizeof(NET_SIS_get_role_card) == 57);  // the signature from 56

#pragma pack(pop)
