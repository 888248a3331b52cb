// What the game server's world keeps of the item mall for a role, and how
// it answers the client's mall requests. Every message is written at its
// offsets; times are packed tagDWORDTime words, all bits set for unset.
//
// The requests, as the server does them:
// - "NET_SIC_mall_get": every good of the mall in one list
//   ("NET_SIS_mall_item"), in the order the scenario gave them;
// - "NET_SIC_mall_buy_item" and its _ex twin: the result
//   ("NET_SIS_mall_buy_item"); on success (0) the goods arrive in the first
//   free bag slot as a new record with a new serial (one count of them),
//   then the purse paid (gold 0, yuanbao 1, honour 2) says its new balance
//   and change; other currencies cost nothing. The total is the request's
//   unit price times its count, the unit price one of the good's two.
// The refusals: kMallNoGoods for a good the mall does not have (or a unit
// price that is neither of its prices, or no count), kMallBagFull when the
// bag has no free slot, kMallNoMoney when gold or yuanbao is short,
// kMallNoHonour when the honour is; the scenario's code when it refuses
// the request. Nothing is applied then.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "testserver/WorldInventory.h"

namespace testserver {

struct KeptRole;

inline constexpr int32_t kMallNoGoods = 1;
inline constexpr int32_t kMallBagFull = -100;
inline constexpr int32_t kMallNoMoney = -200;
inline constexpr int32_t kMallNoHonour = -201;
inline constexpr uint32_t kMallUnset = 0xFFFFFFFF;
inline constexpr size_t kMallRecord = 60;

// A good of the mall.
struct MallGoods {
  uint32_t id = 0;
  uint32_t typeId = 0;
  int8_t sheet = 0;
  int32_t payType = 0;
  int32_t price = 0;
  int32_t salePrice = 0;
  uint32_t saleStart = kMallUnset;  // the sale window
  uint32_t saleEnd = kMallUnset;
  uint32_t shelfBegin = kMallUnset;  // the on-shelf window
  uint32_t shelfEnd = kMallUnset;
  uint8_t index = 0;  // its index on the server
};

struct MallDesk {
  std::vector<MallGoods> goods;
};

// The goods list; `count` is what it says it holds (normally goods.size()).
Named mallGoods(const std::vector<MallGoods>& goods, std::optional<int32_t> count = std::nullopt);
Named mallResult(int32_t code);

inline constexpr const char* kMallRequests[] = {"NET_SIC_mall_get", "NET_SIC_mall_buy_item",
                                                "NET_SIC_mall_buy_item_ex"};
bool isMallRequest(const std::string& name);

// The answer to the role's request `name`; `refusal` is the scenario's
// code for it (0: none). `lines` get what was done, for the traces.
void answerMall(const std::string& name, const Bytes& msg, KeptRole& role, uint32_t roleId,
                uint32_t refusal, bool layout64, Sent& out, std::vector<std::string>& lines);

// A scenario line "mall ...", its words after the keyword: checked as the
// scenario loads (false with the line's form in `form`), then acted on
// when its step is due. Windows count in seconds from `clock`, the time
// the login gave (none: the server's own local time when the line is
// acted on):
//
//   mall goods 101 1001001 sheet 0 price 10 [sale 8 from -3600 to 3600]
//                          [shelf -86400 86400] [pay 1] [index 2]
//                     # a good kept in the mall (nothing sent): its id, item
//                     # type, sheet, price; its sale price and window, its
//                     # on-shelf window, its currency and server index
bool checkMallLine(const std::vector<std::string>& words, std::string& form);
void actOnMall(const std::vector<std::string>& words, KeptRole& role, std::optional<uint32_t> clock,
               std::vector<std::string>& lines);

}  // namespace testserver
