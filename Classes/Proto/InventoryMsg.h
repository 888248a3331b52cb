// The inventory messages the server sends as it changes the local player's
// items, and the key-information request. Item records are those of
// Base/ItemDefine.h; a container field is an EItemConType value, 32-bit
// signed. Byte-packed, little-endian; offsets count from the header.
#pragma once

#include <cstdint>

#include "Base/ItemDefine.h"
#include "Base/s_net_cmd.h"

#pragma pack(push, 1)

// The initial item list (and its _ex twin, the same head with the 64-bit
// records): item and equipment records back to back, each sized by its type.
struct NET_SIS_get_role_init_state_item : s_net_cmd {
  int16_t n16SzBag;
  int16_t n16SzRoleWare;
  int32_t n_num;
  uint8_t byData[1];
};
static_assert(sizeof(NET_SIS_get_role_init_state_item) == 17);

template <class Record>
struct NET_SIS_item_record_of : s_net_cmd {
  Record Item;
};
using NET_SIS_new_item_add = NET_SIS_item_record_of<tagItem>;
using NET_SIS_new_item_add_ex = NET_SIS_item_record_of<tagItem64>;
using NET_SIS_new_item_update = NET_SIS_item_record_of<tagItem>;
using NET_SIS_new_item_update_ex = NET_SIS_item_record_of<tagItem64>;
static_assert(sizeof(NET_SIS_new_item_add) == 6909);
static_assert(sizeof(NET_SIS_new_item_add_ex) == 7309);

template <class Record>
struct NET_SIS_new_equip_add_of : s_net_cmd {
  Record Equip;
  int32_t bPickUp;  // not read
};
using NET_SIS_new_equip_add = NET_SIS_new_equip_add_of<tagEquip>;
using NET_SIS_new_equip_add_ex = NET_SIS_new_equip_add_of<tagEquip64>;
static_assert(sizeof(NET_SIS_new_equip_add) == 8161);
static_assert(sizeof(NET_SIS_new_equip_add_ex) == 9061);

template <class Record>
struct NET_SIS_new_equip_update_of : s_net_cmd {
  Record Equip;
};
using NET_SIS_new_equip_update = NET_SIS_new_equip_update_of<tagEquip>;
using NET_SIS_new_equip_update_ex = NET_SIS_new_equip_update_of<tagEquip64>;
static_assert(sizeof(NET_SIS_new_equip_update) == 8157);
static_assert(sizeof(NET_SIS_new_equip_update_ex) == 9057);

// A stack's new count.
struct NET_SIS_item_add : s_net_cmd {
  int64_t n64_serial;
  int32_t eConType;
  int16_t n16Index;
  int16_t n16Num;
  uint8_t bOverlap;  // not read
  int32_t eCreateMode;
};
static_assert(sizeof(NET_SIS_item_add) == 29);

struct NET_SIS_item_remove : s_net_cmd {
  int32_t eConType;
  int64_t n64_serial;
  int16_t n16Index;
  int16_t n16Num;    // the count (or uses) left
  uint32_t dwCmdID;  // not read
};
static_assert(sizeof(NET_SIS_item_remove) == 28);

struct NET_SIS_role_putdown_item : s_net_cmd {
  int64_t n64_serial;
  uint32_t dw_error_code;  // not read
};
static_assert(sizeof(NET_SIS_role_putdown_item) == 20);

struct NET_SIS_use_item : s_net_cmd {
  uint32_t dwSrcRoleID;
  uint32_t dwTarRoleID;
  int64_t n64ItemID;
  uint32_t dw_data_id;
  uint32_t dwSerial;
  int32_t nSpellTime;
  uint32_t dw_error_code;
  uint8_t bInmmediate;
};
static_assert(sizeof(NET_SIS_use_item) == 41);

struct NET_SIS_bag_extend : s_net_cmd {
  uint32_t dw_error_code;  // not read
  int32_t n32_type;        // 0 the bag, 1 the storage
  int16_t n16BagNum;
};
static_assert(sizeof(NET_SIS_bag_extend) == 18);

struct NET_SIS_learn_skill : s_net_cmd {
  uint32_t dw_error_code;
  uint32_t dwSkillID;
};
static_assert(sizeof(NET_SIS_learn_skill) == 16);

// The header alone, both ways.
struct NET_SIS_key_info : s_net_cmd {};
struct NET_SIC_key_info : s_net_cmd {};
static_assert(sizeof(NET_SIC_key_info) == 8);

#pragma pack(pop)
