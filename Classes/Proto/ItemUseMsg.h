// The requests that consume or improve items: using a bag item (and the
// special uses of bag extensions, skill books, whetstones and luck oil),
// extending the bag or the storage, and the equipment enhancements
// (identify, socket, inlay, level up, remove gems). None has a 64-bit
// twin. The server answers with the use, equipment and inventory messages.
// Byte-packed, little-endian, after the message header, with no padding.
#pragma once

#include <cstdint>

#include "Base/s_net_cmd.h"

#pragma pack(push, 1)

struct NET_SIC_use_item : s_net_cmd {
  float vSrcPos[3];  // the user's pixel x, 0, pixel y
  uint32_t dwTargetRoleID;
  int64_t n64ItemID;  // the record's serial
  uint32_t dwSerial;
};
static_assert(sizeof(NET_SIC_use_item) == 36);

struct NET_SIC_bag_extend : s_net_cmd {
  int64_t n64ItemSerial;  // -1: paid with yuanbao
  int32_t n32_type;       // 0 the bag, 1 the storage
};
static_assert(sizeof(NET_SIC_bag_extend) == 20);

struct NET_SIC_learn_skill : s_net_cmd {
  uint32_t dwSkillID;
  uint32_t dwNPCID;
  int64_t n64ItemID;
};
static_assert(sizeof(NET_SIC_learn_skill) == 24);

struct NET_SIC_abrase_stone : s_net_cmd {
  int64_t n64AbraserSerial;
};
static_assert(sizeof(NET_SIC_abrase_stone) == 16);

struct NET_SIC_use_luck_you : s_net_cmd {
  int64_t n64Item;
};
static_assert(sizeof(NET_SIC_use_luck_you) == 16);

struct NET_SIC_identify_equip : s_net_cmd {
  int64_t n64SerialReel;
  int64_t n64SerialEquip;
};
static_assert(sizeof(NET_SIC_identify_equip) == 24);

struct NET_SIC_chisel : s_net_cmd {
  int64_t n64SrcItemID;
  uint32_t dwNPCID;
  int64_t n64StuffID;
  bool bUseYuanBao;
};
static_assert(sizeof(NET_SIC_chisel) == 29);

struct NET_SIC_inlay : s_net_cmd {
  int64_t n64DstItemID;
  int64_t n64SrcItemID[5];
};
static_assert(sizeof(NET_SIC_inlay) == 56);

// The three materials travel as 32-bit values despite their names.
struct NET_SIC_equip_type_change : s_net_cmd {
  int64_t n64EquipID;
  uint32_t n64Item1;
  uint32_t n64Item2;
  uint32_t n64Item3;
};
static_assert(sizeof(NET_SIC_equip_type_change) == 28);

struct NET_SIC_unbeset : s_net_cmd {
  int64_t n64SerialEquip;
  uint32_t dwNPCID;
  uint8_t byUnBesetPos;
};
static_assert(sizeof(NET_SIC_unbeset) == 21);

#pragma pack(pop)
