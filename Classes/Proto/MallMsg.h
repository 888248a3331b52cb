// The item mall as the game server and the client speak it: the request
// for the goods, the goods themselves in one counted list, a purchase in
// the 32-bit or the _ex layout, and its result. Times are packed
// tagDWORDTime words, all bits set for unset. Byte-packed, little-endian,
// after the message header, with no padding.
#pragma once

#include <cstdint>

#include "Base/s_net_cmd.h"

#pragma pack(push, 1)

// One good of the mall as the server lists it.
struct tagMallItemProto {
  uint32_t dwID;       // the mall's own id
  int32_t nPriceType;  // 0 gold, 1 yuanbao, 2 honour
  int32_t nPrice;
  int32_t nSalePrice;
  uint32_t dwTimeSaleStart;  // the sale window
  uint32_t dwTimeSaleEnd;
  uint32_t dwSaleBegin;  // the on-shelf window
  uint32_t dwSaleEnd;
  uint32_t dwPresentID;
  uint8_t byNum;
  uint8_t byPresentNum;
  uint8_t byExAssign;
  uint8_t byExNum;
  uint8_t bySmallGroupHeadcount;
  uint8_t bySmallGroupDiscount;
  uint8_t byMediumGroupHeadcount;
  uint8_t byMediumGroupDiscount;
  uint8_t byBigGroupHeadcount;
  uint8_t byBigGroupDiscount;
  uint8_t byFlags;  // bit 0 new, bit 1 hot
  uint8_t byIndexInServer;
  uint32_t dwPersistTime;
  uint32_t dw_data_id;  // the item type
  int8_t n8Kind;        // the sheet
  uint8_t byRank;
  uint8_t byGroupPurchaseAmount;
  uint8_t byDummy;
};
static_assert(sizeof(tagMallItemProto) == 60);

struct NET_SIC_mall_get : s_net_cmd {};
static_assert(sizeof(NET_SIC_mall_get) == 8);

// `nItemNum` records follow the head.
struct NET_SIS_mall_item : s_net_cmd {
  int32_t nItemNum;
  tagMallItemProto byData[1];
};
static_assert(sizeof(NET_SIS_mall_item) == 12 + 60);

template <class Id, class Price>
struct NET_SIC_mall_buy_item_of : s_net_cmd {
  Id dw_data_id;  // the good's mall id
  Price nPrice;   // the unit price
  int16_t n16BuyNum;
  uint8_t byIndexInServer;
};
using NET_SIC_mall_buy_item = NET_SIC_mall_buy_item_of<uint32_t, int32_t>;
using NET_SIC_mall_buy_item_ex = NET_SIC_mall_buy_item_of<uint64_t, int64_t>;
static_assert(sizeof(NET_SIC_mall_buy_item) == 19);
static_assert(sizeof(NET_SIC_mall_buy_item_ex) == 27);

struct NET_SIS_mall_buy_item : s_net_cmd {
  uint32_t dw_error_code;  // read as signed
};
static_assert(sizeof(NET_SIS_mall_buy_item) == 12);

#pragma pack(pop)
