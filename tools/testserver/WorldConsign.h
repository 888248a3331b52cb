// What the game server's world keeps of the consignment market for a role,
// and how it answers the client's market requests. Every message is written
// at its offsets, the market's in the 32-bit or the _EX layout as the world
// says; the auction's pages are _EX only.
//
// The requests, as the server does them:
// - "NET_JM_CIS_ASK_JM_PRICE": every price of the market in batches of 20
//   ("NET_JM_SIC_GET_PRICE"), `finish` set on the last; an empty market
//   gets one batch of none, finished;
// - "NET_JM_CIS_ASK_JM_ITEM": the goods behind them in batches of 3, items
//   ("NET_JM_SIC_GET_NORMAL_ITEM") first, then equipment
//   ("NET_JM_SIC_GET_EQUIP"), a batch's unused records with serial 0;
// - "NET_JM_CIS_ADD_ITEM" and its _EX twin: the role's item of that serial
//   leaves its container ("NET_SIS_item_remove", none left), its price
//   goes out ("NET_JM_SIC_UPDATA_SINGE_PRICE"), then it arrives in the
//   consignment container (a new record in container 13), and the market
//   keeps it as the role's;
// - "NET_JM_CIS_DELETE_ITEM": the role's own goods leave the consignment
//   container (a removal, none left) and come back as a new record in the
//   first free bag slot;
// - "NET_JM_CIS_BUY_ITEM": the goods (or `buyCount` of them) go into the
//   first free bag slot as a new record with a new serial; the market keeps
//   what is left.
// A request that cannot be done, or that the scenario refuses with a code,
// gets "NET_JM_SIC_ERROR" with the request's operation (kConsignAdd,
// kConsignDelete, kConsignBuy) and the code: kConsignNoItem for goods the
// market (or, for a sale, the role) does not hold, kConsignNotYours for
// another's goods withdrawn, kConsignBuyCount for more than there are,
// kConsignBagFull when the bag has no free slot.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "testserver/ItemRecords.h"
#include "testserver/WorldInventory.h"

namespace testserver {

struct KeptRole;

inline constexpr uint32_t kConsignAdd = 1;
inline constexpr uint32_t kConsignDelete = 2;
inline constexpr uint32_t kConsignBuy = 3;
inline constexpr uint32_t kConsignNoItem = 1;
inline constexpr uint32_t kConsignNotYours = 5;
inline constexpr uint32_t kConsignBagFull = 6;
inline constexpr uint32_t kConsignBuyCount = 7;

inline constexpr size_t kConsignPrices = 20;  // per price batch
inline constexpr size_t kConsignGoods = 3;    // per goods batch

// Goods on the market: the record (its serial the market's), the seller,
// the pay type, the unit price and the consignment time.
struct Consigned {
  ItemRecord item;
  uint32_t seller = 0;
  uint32_t payType = 0;
  int64_t price = 0;
  int64_t time = 0;
};

// An entry of an auction page; its record's kind decides its layout.
struct AuctionEntry {
  ItemRecord item;
  uint32_t seller = 0xFFFFFFFF;  // all bits: none
  uint32_t guild = 0xFFFFFFFF;
  int64_t price = 0;  // the page's minimum, maximum, current and real price
};

// The market as the role sees it, in order of consignment.
struct ConsignDesk {
  std::vector<Consigned> goods;
};

// The market's messages.
std::vector<Named> priceBatches(const std::vector<Consigned>& goods, bool layout64);
std::vector<Named> goodsBatches(const std::vector<Consigned>& goods, bool layout64);
Named singlePrice(const Consigned& goods, bool layout64);
Named consignError(uint32_t opType, uint32_t code);
// `count`: what the page says it holds (normally entries.size()).
Named auctionPage(const std::vector<AuctionEntry>& entries, uint32_t totalCount, uint32_t count);
Named auctionError(uint32_t opType, uint32_t code);

// The client's requests answered here.
inline constexpr const char* kConsignRequests[] = {
    "NET_JM_CIS_ASK_JM_PRICE", "NET_JM_CIS_ASK_JM_ITEM", "NET_JM_CIS_ADD_ITEM",
    "NET_JM_CIS_ADD_ITEM_EX",  "NET_JM_CIS_DELETE_ITEM", "NET_JM_CIS_BUY_ITEM"};
bool isConsignRequest(const std::string& name);

// The answer to the role's request `name`; `refusal` is the scenario's
// code for it (0: none). `lines` get what was done, for the traces.
void answerConsign(const std::string& name, const Bytes& msg, KeptRole& role, uint32_t roleId,
                   uint32_t refusal, bool layout64, Sent& out, std::vector<std::string>& lines);

// A scenario line "consign ...", its words after the keyword: checked as the
// scenario loads (false with the line's form in `form`), then acted on
// when its step is due. The lines (a seller or `role`, the connection's):
//
//   consign goods 7001 1001001 price 50 [count 3] [seller 9001] [pay 1] [time 86400] [equip]
//                     # goods kept on the market (nothing sent); the seller
//                     # is the role unless given
//   consign price 7001 price 60 [seller 9001] [pay 1] [time 86400]
//                     # a single price update ("NET_JM_SIC_UPDATA_SINGE_PRICE"),
//                     # kept when the market holds the serial
//   consign error 3 11          # "NET_JM_SIC_ERROR": operation, code
//   consign auction total 40 [count 5] item 7101 1001001 [price 90] equip 7102 2001001 ...
//                     # an auction page ("NET_PM_SIC_GET_ITEM_EX") of its
//                     # entries in order; `count` says more (or fewer) than
//                     # it holds
//   consign auctionerror 2 4    # "NET_PM_SIC_ERROR": operation, code
bool checkConsignLine(const std::vector<std::string>& words, std::string& form);
void actOnConsign(const std::vector<std::string>& words, KeptRole& role, uint32_t roleId,
                  bool layout64, Sent& out, std::vector<std::string>& lines);

}  // namespace testserver
