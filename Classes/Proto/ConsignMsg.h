// The consignment market and the auction pages, as the game server and the
// client speak them. Byte-packed, little-endian, after the message header.
#pragma once

#include <cstdint>

#include "Base/ItemDefine.h"
#include "Base/s_net_cmd.h"

#pragma pack(push, 1)

// The requests. `dwRoleId` is always the sender's own id.

struct NET_JM_CIS_ASK_JM_PRICE : s_net_cmd {};
static_assert(sizeof(NET_JM_CIS_ASK_JM_PRICE) == 8);

struct NET_JM_CIS_ASK_JM_ITEM : s_net_cmd {};
static_assert(sizeof(NET_JM_CIS_ASK_JM_ITEM) == 8);

template <class Money>
struct NET_JM_CIS_ADD_ITEM_OF : s_net_cmd {
  int64_t n64_serial;
  uint32_t dwRoleId;
  uint16_t usPayType;
  Money dwMoney;  // the unit price
};
using NET_JM_CIS_ADD_ITEM = NET_JM_CIS_ADD_ITEM_OF<uint32_t>;
using NET_JM_CIS_ADD_ITEM_EX = NET_JM_CIS_ADD_ITEM_OF<int64_t>;
static_assert(sizeof(NET_JM_CIS_ADD_ITEM) == 26);
static_assert(sizeof(NET_JM_CIS_ADD_ITEM_EX) == 30);

struct NET_JM_CIS_DELETE_ITEM : s_net_cmd {
  int64_t n64_serial;
  uint32_t dwRoleId;
};
static_assert(sizeof(NET_JM_CIS_DELETE_ITEM) == 20);

struct NET_JM_CIS_BUY_ITEM : s_net_cmd {
  int64_t n64_serial;
  uint32_t buyCount;
  uint32_t dwRoleId;
};
static_assert(sizeof(NET_JM_CIS_BUY_ITEM) == 24);

// The auction's requests, built by the script bindings.
struct NET_PM_CIS_BUY_ITEM : s_net_cmd {
  int64_t n64_serial;
  int64_t price;
  uint32_t dwRoleId;
};
static_assert(sizeof(NET_PM_CIS_BUY_ITEM) == 28);

struct NET_PM_CIS_ADD_ITEM_EX : s_net_cmd {
  int64_t n64_serial;
  uint32_t dwRoleId;
  uint32_t dwCount;
  uint16_t usPayType;
  uint16_t guildDicount;
  int64_t minMoney;
  int64_t maxMoney;
  uint32_t notBid;
};
static_assert(sizeof(NET_PM_CIS_ADD_ITEM_EX) == 48);

struct NET_PM_CIS_DELETE_ITEM : s_net_cmd {
  int64_t n64_serial;
  uint32_t dwRoleId;
};
static_assert(sizeof(NET_PM_CIS_DELETE_ITEM) == 20);

struct NET_PM_ASK_ITEM : s_net_cmd {
  uint32_t groupType;
  uint32_t itemType;
  uint32_t itemChildType;
  uint32_t payType;
  uint32_t priceOrder;
  uint32_t PageSize;
  uint32_t PageIndex;
  uint16_t ItemNameFilter[128];  // UTF-16; at most its first 128 bytes used
};
static_assert(sizeof(NET_PM_ASK_ITEM) == 292);

// The market's prices: a serial of 0 ends a batch.
template <class Value>
struct tagJMItemPriceOf {
  int64_t n64_serial;
  uint32_t dwRole;  // the seller
  uint32_t payType;
  Value Price;  // the unit price
  int64_t JMTime;
};
using tagJMItemPrice = tagJMItemPriceOf<uint32_t>;
using tagJMItemPriceNew = tagJMItemPriceOf<int64_t>;
static_assert(sizeof(tagJMItemPrice) == 28);
static_assert(sizeof(tagJMItemPriceNew) == 32);

inline constexpr int kConsignPriceBatch = 20;
inline constexpr int kConsignGoodsBatch = 3;

template <class Entry>
struct NET_JM_SIC_GET_PRICE_OF : s_net_cmd {
  uint8_t finish;  // non-zero on the last batch
  Entry Price[kConsignPriceBatch];
};
using NET_JM_SIC_GET_PRICE = NET_JM_SIC_GET_PRICE_OF<tagJMItemPrice>;
using NET_JM_SIC_GET_PRICE_EX = NET_JM_SIC_GET_PRICE_OF<tagJMItemPriceNew>;
static_assert(sizeof(NET_JM_SIC_GET_PRICE) == 569);
static_assert(sizeof(NET_JM_SIC_GET_PRICE_EX) == 649);

// The goods behind the prices: a serial of 0 ends a batch.
template <class Item>
struct NET_JM_SIC_GET_NORMAL_ITEM_OF : s_net_cmd {
  Item item[kConsignGoodsBatch];
};
using NET_JM_SIC_GET_NORMAL_ITEM = NET_JM_SIC_GET_NORMAL_ITEM_OF<tagItem>;
using NET_JM_SIC_GET_NORMAL_ITEM_EX = NET_JM_SIC_GET_NORMAL_ITEM_OF<tagItem64>;
static_assert(sizeof(NET_JM_SIC_GET_NORMAL_ITEM) == 20711);
static_assert(sizeof(NET_JM_SIC_GET_NORMAL_ITEM_EX) == 21911);

template <class Equip>
struct NET_JM_SIC_GET_EQUIP_OF : s_net_cmd {
  Equip equip[kConsignGoodsBatch];
};
using NET_JM_SIC_GET_EQUIP = NET_JM_SIC_GET_EQUIP_OF<tagEquip>;
using NET_JM_SIC_GET_EQUIP_EX = NET_JM_SIC_GET_EQUIP_OF<tagEquip64>;
static_assert(sizeof(NET_JM_SIC_GET_EQUIP) == 24455);
static_assert(sizeof(NET_JM_SIC_GET_EQUIP_EX) == 27155);

template <class Value>
struct NET_JM_SIC_UPDATA_SINGE_PRICE_OF : s_net_cmd {
  int64_t n64_serial;
  uint32_t dwRole;
  uint32_t payType;
  Value Price;
  int64_t JMTime;
};
using NET_JM_SIC_UPDATA_SINGE_PRICE = NET_JM_SIC_UPDATA_SINGE_PRICE_OF<uint32_t>;
using NET_JM_SIC_UPDATA_SINGE_PRICE_EX = NET_JM_SIC_UPDATA_SINGE_PRICE_OF<int64_t>;
static_assert(sizeof(NET_JM_SIC_UPDATA_SINGE_PRICE) == 36);
static_assert(sizeof(NET_JM_SIC_UPDATA_SINGE_PRICE_EX) == 40);

// The market's and the auction's errors.
struct NET_JM_SIC_ERROR : s_net_cmd {
  uint32_t opType;
  uint32_t dwError;  // an enJMErrorCode
};
static_assert(sizeof(NET_JM_SIC_ERROR) == 16);

struct NET_PM_SIC_ERROR : s_net_cmd {
  uint32_t opType;
  uint32_t dwError;
};
static_assert(sizeof(NET_PM_SIC_ERROR) == 16);

enum enJMErrorCode : uint32_t {
  MJ_ERR_ITEM_NOT_EXIST = 1,
  MJ_ERR_PRICE = 2,
  MJ_ERR_ITEM_ALREAY = 3,
  MJ_ERR_ITEM_ADD_FAILED = 4,
  MJ_ERR_DELETE_ITEM_NOT_YOUERS = 5,
  MJ_ERR_DELETE_ITEM_BAG_FULL = 6,
  MJ_ERR_BUY_ITEM_COUNT = 7,
  MY_ERR_BUY_TIME_NOT_ENOUGH = 8,
  MY_ERR_CAN_FIND_PRICE = 9,
  MY_ERR_BUY_ITEM_BAG_FULL = 10,
  MY_ERR_BUY_ITEM_NO_MOENY = 11,
  MY_ERR_BUY_ITEM_NO_YUANBAO = 12,
  MY_ERR_ADD_ITME_MAX_COUNT = 13,
};

// An auction entry's price part; its wire item (tagEquip64 for equipment,
// else tagItem64) follows it.
struct tagPMItemPrice {
  int64_t n64_serial;
  uint32_t dwRole;  // all bits set: none
  uint32_t dwBidRole;
  uint32_t notBid;
  uint32_t payType;
  uint32_t guildDiscount;
  uint32_t dwGuildID;  // all bits set: none
  int64_t minPrice;
  int64_t maxPrice;
  int64_t currentPrice;
  int64_t realPrice;
  int64_t ShowTime;
  int64_t PMTime;
};
static_assert(sizeof(tagPMItemPrice) == 80);

// An auction page's head; `count` entries follow it.
struct NET_PM_SIC_GET_ITEM_EX : s_net_cmd {
  uint32_t groupType;
  uint32_t itemType;
  uint32_t itemChildType;
  uint32_t payType;
  uint32_t priceOrder;
  uint32_t PageSize;
  uint32_t PageIndex;
  uint16_t ItemNameFilter[128];  // UTF-16
  uint32_t totalCount;
  uint32_t count;
};
static_assert(sizeof(NET_PM_SIC_GET_ITEM_EX) == 300);

#pragma pack(pop)
