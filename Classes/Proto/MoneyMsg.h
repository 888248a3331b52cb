// The purses and the honour points as the server reports them. Each _ex
// twin carries the same fields with 64-bit amounts. Byte-packed,
// little-endian; offsets count from the header.
#pragma once

#include <cstdint>

#include "Base/s_net_cmd.h"

#pragma pack(push, 1)

struct NET_SIS_get_role_init_state_money : s_net_cmd {
  int32_t nBagYuanBao;
  int64_t n64BagSilver;
  int64_t n64BagBindSilver;
  int64_t n64WareSilver;  // not read
  int32_t nBaiBaoYuanBao;
  int32_t nExchangeVolume;  // not read
  int32_t n32Exploit;       // not read
};
static_assert(sizeof(NET_SIS_get_role_init_state_money) == 48);

struct NET_SIS_get_role_init_state_money_ex : s_net_cmd {
  int64_t nBagYuanBao;
  int64_t n64BagSilver;
  int64_t n64BagBindSilver;
  int64_t n64WareSilver;  // not read
  int64_t nBaiBaoYuanBao;
  int32_t nExchangeVolume;  // not read
  int32_t n32Exploit;       // not read
};
static_assert(sizeof(NET_SIS_get_role_init_state_money_ex) == 56);

struct NET_SIS_bag_silver : s_net_cmd {
  int64_t n64CurSilver;
  int64_t n64ChangeSilver;
  int32_t bBind;  // 0 gold, 1 bound gold
};
static_assert(sizeof(NET_SIS_bag_silver) == 28);

template <class Amount>
struct NET_SIS_baibao_yuanbao_of : s_net_cmd {
  Amount nCurYuanBao;
  Amount nChangeYuanBao;
  int32_t bBillYuanbao;  // the gain was bought; nothing for the client
};
using NET_SIS_baibao_yuanbao = NET_SIS_baibao_yuanbao_of<int32_t>;
using NET_SIS_baibao_yuanbao_ex = NET_SIS_baibao_yuanbao_of<int64_t>;
static_assert(sizeof(NET_SIS_baibao_yuanbao) == 20);
static_assert(sizeof(NET_SIS_baibao_yuanbao_ex) == 28);

template <class Amount>
struct NET_SIS_bag_yuanbao_of : s_net_cmd {
  Amount nCurYuanBao;
  Amount nChangeYuanBao;
};
using NET_SIS_bag_yuanbao = NET_SIS_bag_yuanbao_of<int32_t>;
using NET_SIS_bag_yuanbao_ex = NET_SIS_bag_yuanbao_of<int64_t>;
static_assert(sizeof(NET_SIS_bag_yuanbao) == 16);
static_assert(sizeof(NET_SIS_bag_yuanbao_ex) == 24);

struct NET_SIS_exploits : s_net_cmd {
  int32_t n32CurExploits;
  int32_t n32ChangeExploits;
};
static_assert(sizeof(NET_SIS_exploits) == 16);

#pragma pack(pop)
