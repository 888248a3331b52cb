// The trade windows' part of fuzz_bindings: their globals (the stall, the
// trade, the market, the auction, the mall, the script messages and the
// invitations) registered beside the screen globals, their managers bound,
// and the server's stall, trade and auction answers, as the test server
// writes them, handed to the managers' handlers between calls. An answer
// record's first byte picks the answer, the next bytes its numbers.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "GameLogic/ConsignManager.h"
#include "GameLogic/ExchangeBusinessMgr.h"
#include "GameLogic/MallMgr.h"
#include "GameLogic/StallMgr.h"
#include "Script/Bindings/Registrations.h"
#include "testserver/Fields.h"
#include "testserver/WorldConsign.h"
#include "testserver/WorldStalls.h"

namespace fuzz {

// Each test is a match at the start of the name, since rfind with position 0 looks nowhere else.
// bindingNames keeps what passes here, sorts it and indexes it by record type modulo the count, so
// a change to this set shifts which global a saved input calls.
inline bool isTradeWindowGlobal(const std::string& name) {
  for (const char* prefix : {"Stall_", "Exchange_", "PM_"})
    if (name.rfind(prefix, 0) == 0) return true;
  return name == "FilterText" || name == "SndLuaMessage" || name == "SndNpcMessage";
}

// Has to run before bindingNames walks the globals, because only names already registered in the
// Lua state are found there.
inline void openTradeWindows() {
  RegistLuaOtherUI();
  RegistLuaData();
  RegisterLuaStallAndExchange();
  RegisterLuaConsign();
  StallMgr::getInstance()->Init();
  ExchangeBusinessMgr::getInstance()->Init();
  ConsignManager::getInstance()->Init();
  MallMgr::getInstance()->Init();
}

// Takes the managers down in the reverse of the order openTradeWindows set them up. The caller
// compares the live-object count afterwards, so whatever the managers still hold must be let go
// here.
inline void closeTradeWindows() {
  MallMgr::getInstance()->Destroy();
  ConsignManager::getInstance()->Destroy();
  ExchangeBusinessMgr::getInstance()->Destroy();
  StallMgr::getInstance()->Destroy();
}

// Builds one answer in a local buffer and hands it straight to its handler. The buffer dies on
// return, so a handler must copy what it wants to keep. An empty record counts as answer 0 with
// every number zero.
inline void deliverTradeAnswer(const Bytes& record) {
  size_t at = 1;
  // Reads four bytes, lowest first, and zeros past the end, so a short record still fills a whole
  // message: the bytes 5, 1 and then nothing give 5 + 256 = 261.
  const auto next = [&]() -> uint32_t {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
      value |= uint32_t{at < record.size() ? record[at++] : uint8_t{0}} << (8 * i);
    return value;
  };
  // Uses up four bytes like next() and keeps only the lowest.
  const auto small = [&]() { return static_cast<uint8_t>(next()); };
  using testserver::Fields;
  StallMgr* stalls = StallMgr::getInstance();
  ExchangeBusinessMgr* trade = ExchangeBusinessMgr::getInstance();
  testserver::Bytes msg;
  const uint8_t pick = record.empty() ? 0 : record[0] % 8;
  if (pick == 0) {
    msg = testserver::stallSale(next(), next(), next(), static_cast<int16_t>(next()),
                                static_cast<int32_t>(next()), small())
              .second;
    stalls->OnServerBuyMsg(reinterpret_cast<s_net_cmd*>(msg.data()));
  } else if (pick == 1) {
    msg = testserver::stallRefresh(next(), static_cast<int16_t>(next()), small()).second;
    stalls->OnServerBuyRefresh(reinterpret_cast<s_net_cmd*>(msg.data()));
  } else if (pick == 2) {
    const uint32_t seller = next();
    // The one flag goes into the message and also picks the handler below, so the two agree.
    const bool soldOut = next() % 2 == 1;
    testserver::StallGoods goods;
    goods.item.serial = next();
    goods.item.typeId = next();
    goods.item.count = static_cast<int16_t>(next());
    goods.item.equip = next() % 2 == 1;
    goods.price = static_cast<int32_t>(next());
    msg = testserver::stallGoodsList(0, seller, {{small(), goods}}, soldOut, true).second;
    auto* cmd = reinterpret_cast<s_net_cmd*>(msg.data());
    if (soldOut)
      stalls->OnServerGetAllSelOutGoods(cmd);
    else
      stalls->OnServerGetAllGoods(cmd);
  } else if (pick == 3) {
    msg = Fields(12).put(8, next()).message("NET_SIS_exchange_request");
    trade->OnServerExchangeRequest(reinterpret_cast<s_net_cmd*>(msg.data()));
  } else if (pick == 4) {
    // The first number is held to 0 to 3, while the other two take any 32-bit value.
    msg = Fields(20)
              .put(8, next() % 4)
              .put(12, next())
              .put(16, next())
              .message("NET_SIS_exchange_request_result");
    trade->OnServerExchangeRequestResult(reinterpret_cast<s_net_cmd*>(msg.data()));
  } else if (pick == 5) {
    msg = Fields(16).put(8, next() % 4).put(12, next()).message("NET_SIS_exchange_item_lock");
    trade->OnServerExchangeLock(reinterpret_cast<s_net_cmd*>(msg.data()));
  } else if (pick == 6) {
    const int64_t money = (int64_t{next()} << 32) | next();
    // The 64-bit amount fills bytes 12 to 19, which puts the next field at 20.
    msg = Fields(24)
              .put(8, next() % 4)
              .put(12, money)
              .put(20, next())
              .message("NET_SIS_exchange_money");
    trade->OnServerAddMoney(reinterpret_cast<s_net_cmd*>(msg.data()));
  } else {
    // Picks 7 alone lands here, with 0 to 3 entries; a record of one byte gives an empty page.
    std::vector<testserver::AuctionEntry> entries(small() % 4);
    for (testserver::AuctionEntry& e : entries) {
      e.item.serial = next();
      e.item.typeId = next();
      e.item.equip = next() % 2 == 1;
      e.seller = next();
      e.price = static_cast<int32_t>(next());
    }
    // The number after the entries is arbitrary and need not agree with how many there are; the
    // last one is their true count.
    msg = testserver::auctionPage(entries, next(), static_cast<uint32_t>(entries.size())).second;
    ConsignManager::getInstance()->PM_GetItem(reinterpret_cast<s_net_cmd*>(msg.data()));
  }
}

}  // namespace fuzz
