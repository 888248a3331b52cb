// The quick-key bar: the server sends the whole bar, the client sends each
// slot it changes. A slot's value holds the bound id times 16 plus the kind
// in the low four bits. Byte-packed, little-endian.
#pragma once

#include <cstdint>

#include "Base/s_net_cmd.h"

#pragma pack(push, 1)

struct stShortcutKey {
  uint32_t dwKey;
  uint32_t dwVaule;
};
static_assert(sizeof(stShortcutKey) == 8);

constexpr int kQuickKeyEntries = 30;

struct NET_SIS_hot_keys : s_net_cmd {
  int32_t icount;
  stShortcutKey shortcut_key[kQuickKeyEntries];
};
static_assert(sizeof(NET_SIS_hot_keys) == 252);

struct NET_SIC_hot_keys : s_net_cmd {
  stShortcutKey shortcut_key;
};
static_assert(sizeof(NET_SIC_hot_keys) == 16);

#pragma pack(pop)
