// The stall and exchange globals: requests forwarded to StallMgr and
// ExchangeBusinessMgr, their state read for the two windows, item slots
// filled from their goods, and the one Lua function each manager reports
// the server's answers to. Slots are checked here before any array is
// read: stall 0 to 31, exchange 0 to 9.
#include <cstring>
#include <string>

#include "Framework/ClientUpdate.h"
#include "GameLogic/ExchangeBusinessMgr.h"
#include "GameLogic/NameMgr2.h"
#include "GameLogic/PackageManager.h"
#include "GameLogic/StallMgr.h"
#include "GameLogic/StringMgr.h"
#include "Script/Bindings/BindingArgs.h"
#include "Script/Bindings/Registrations.h"
#include "Script/Bindings/TradeArgs.h"
#include "Script/CppLua.h"
#include "Script/LuaControl.h"
#include "ZrExtend/ItemNode.h"

namespace {

using bindings::pushGBK;
using bindings::pushText;

// The text id whose string takes in the sale time for the last value of Stall_GetLogInfo.
constexpr int kSoldTimeText = 13148;

StallMgr* stalls() { return StallMgr::getInstance(); }
ExchangeBusinessMgr* trade() { return ExchangeBusinessMgr::getInstance(); }

ItemNode* slotArg(lua_State* L, int index) {
  // The result may be null, so the callers test it before touching the widget.
  return bindings::widgetArg<ItemNode>(L, index, NT_ItemNode);
}

// The goods of a stall slot: the own stall's for the local player's id,
// the browsed one's for its seller's; null for anyone else or a slot
// outside the stall.
const tagStallGoodsInfo* stallSlot(uint32_t seller, int slot) {
  // Checked before the lookup, because GetStallGoodsInfo returns the start of an array and
  // indexing it past the last slot would read foreign memory. The pointer returned leads into the
  // manager's own goods.
  if (slot < 0 || slot >= StallMgr::kSlots) return nullptr;
  const tagStallGoodsInfo* goods = stalls()->GetStallGoodsInfo(seller);
  return goods ? &goods[slot] : nullptr;
}

std::string itemName(uint32_t typeId) {
  const ItemTypeData* type = PackageManager::getInstance()->getPackateForTypeid(typeId);
  // A type id that is not found gives an empty name, so callers need no null test.
  return type ? type->name : std::string();
}

int toLua_Stall_BindNetCB(lua_State* L) {
  stalls()->SetLuaCallFunc(LuaGetString(L, 1));
  return 0;
}

int toLua_Stall_ReqSetGoods(lua_State* L) {
  // Both serials are read through serialArg, not LuaGetInt, because the serial is wider than an
  // int.
  stalls()->StallSetGoods(bindings::serialArg(L, 1), bindings::serialArg(L, 2),
                          static_cast<unsigned char>(LuaGetInt(L, 3)), LuaGetUInt(L, 4),
                          static_cast<short>(LuaGetInt(L, 5)));
  return 0;
}

int toLua_Stall_ReqUnSetGoods(lua_State* L) {
  stalls()->StallUnSetGoods(static_cast<unsigned char>(LuaGetInt(L, 1)));
  return 0;
}

int toLua_Stall_ReqSetTitle(lua_State* L) {
  stalls()->StallSetTitle(LuaGetString(L, 1));
  return 0;
}

int toLua_Stall_ReqSetFinish(lua_State*) {
  stalls()->StallSetFinish();
  return 0;
}

int toLua_Stall_ReqSetClose(lua_State*) {
  stalls()->StallSetClose();
  return 0;
}

int toLua_Stall_ReqBuyItem(lua_State* L) {
  stalls()->BuyProduct(static_cast<unsigned char>(LuaGetInt(L, 1)),
                       static_cast<short>(LuaGetInt(L, 2)));
  return 0;
}

int toLua_Stall_IsInStalling(lua_State* L) {
  lua_pushboolean(L, stalls()->IsInStateStalling());
  return 1;
}

int toLua_Stall_CloseStallingState(lua_State*) {
  stalls()->CloseStallState();
  return 0;
}

int toLua_Stall_GetGoodsInfo(lua_State* L) {
  const tagStallGoodsInfo* goods = stallSlot(LuaGetUInt(L, 1), LuaGetInt(L, 2));
  // Anyone else's stall or a bad slot still yields four values, with the same types as a real
  // slot, so a script can unpack the results without testing first.
  if (!goods) {
    lua_pushstring(L, "0");
    lua_pushinteger(L, 0);
    lua_pushstring(L, "");
    lua_pushinteger(L, 1);
    return 4;
  }
  // The price leaves as text, matching the "0" above; a script that calculates with it has to
  // convert it.
  pushText(L, std::to_string(goods->nPrice));
  lua_pushinteger(L, goods->goodsNum);
  pushGBK(L, itemName(goods->typeID));
  lua_pushinteger(L, goods->iMoneyType);
  return 4;
}

int toLua_Stall_GetLogNum(lua_State* L) {
  lua_pushinteger(L, static_cast<lua_Integer>(stalls()->soldLog().size()));
  return 1;
}

int toLua_Stall_GetLogInfo(lua_State* L) {
  const auto& log = stalls()->soldLog();
  const int index = LuaGetInt(L, 1);
  // An index outside the log gives five empty strings, so the count, price and money type are
  // numbers only for a real entry. A script can tell the two apart by the empty name.
  if (index < 0 || static_cast<size_t>(index) >= log.size()) {
    for (int i = 0; i < 5; ++i) lua_pushstring(L, "");
    return 5;
  }
  const tagStallGoodsLog& entry = log[static_cast<size_t>(index)];
  pushGBK(L, entry.cItemName);
  lua_pushinteger(L, entry.num);
  // Here the price is a Lua number, not text as in Stall_GetGoodsInfo.
  lua_pushnumber(L, static_cast<lua_Number>(entry.price));
  lua_pushinteger(L, entry.nMoneyType);
  // strnlen stops at the size of the field, so a time that fills it without a closing zero is not
  // read past its end.
  const std::string time(entry.cSoldTime, strnlen(entry.cSoldTime, sizeof entry.cSoldTime));
  pushGBK(L, StringMgr::getInstance()->toString(kSoldTimeText, time));
  return 5;
}

int toLua_Stall_UpdataItemNode(lua_State* L) {
  ItemNode* node = slotArg(L, 1);
  const tagStallGoodsInfo* goods = stallSlot(LuaGetUInt(L, 2), LuaGetInt(L, 3));
  // Without a widget or goods the answer is 0 and the widget is left as it was, not blanked.
  if (!node || !goods) {
    lua_pushinteger(L, 0);
    return 1;
  }
  // A serial of 1 or more means the slot holds an item. One with serial 501 and a count of 0 is
  // still drawn, marked as sold out, and returns 0; a serial of 0 blanks the widget. A returned 0
  // thus does not tell an empty slot from a sold-out one.
  if (goods->n64_Serial >= 1) {
    // The widget keeps the record it shows; the stall's own stays const.
    node->initWithItem(const_cast<tagStallGoodsInfo*>(goods), false);
    node->setNum(goods->goodsNum);
    if (goods->goodsNum <= 0) node->ShowSellOut(true);
  } else {
    node->setBlank();
  }
  lua_pushinteger(L, goods->goodsNum);
  return 1;
}

int toLua_Stall_GetPlayerTitle(lua_State* L) {
  // The title is text typed by a player and takes pushPlayerText, as the exchange partner's name
  // does, while item names use pushGBK.
  bindings::pushPlayerText(L, stalls()->GetPlayerStallTitle());
  return 1;
}

int toLua_Exchange_BindNetCB(lua_State* L) {
  trade()->SetLuaCallFunc(LuaGetString(L, 1));
  return 0;
}

int toLua_Exchange_ReqSetCoin(lua_State* L) {
  trade()->AddExchangeMoney(static_cast<long long>(LuaGetInt(L, 1)));
  return 0;
}

int toLua_Exchange_ReqAddItem(lua_State* L) {
  const long long serial = bindings::serialArg(L, 1);
  trade()->AddExchangeItem(serial, LuaGetInt(L, 2));
  return 0;
}

int toLua_Exchange_ReqBackToBag(lua_State* L) {
  const int slot = LuaGetInt(L, 1);
  // Tested as an int before the cast: 256 would otherwise become slot 0 and -1 would become 255. A
  // slot outside 0 to 9 sends nothing.
  if (slot >= 0 && slot < ExchangeBusinessMgr::kSlots)
    trade()->CancelExchangeItemAny(static_cast<unsigned char>(slot));
  return 0;
}

int toLua_Exchange_ReqItemLock(lua_State*) {
  trade()->ExchangeItemLock();
  return 0;
}

int toLua_Exchange_ReqConfirm(lua_State*) {
  // The confirmation goes out only once both sides have locked. Before that the call does nothing
  // and the script gets no sign of it, so it should read Exchange_GetLockState.
  if (trade()->isLocalLock() && trade()->isRemoteLock()) trade()->ExchangeVertify();
  return 0;
}

int toLua_Exchange_ReqCancle(lua_State*) {
  trade()->CancleExchange();
  return 0;
}

int toLua_Exchange_GetName(lua_State* L) {
  // Without a partner there is no name to ask the server for.
  std::string name;
  const uint32_t partner = trade()->m_ExchangeRoleID;
  // The partner test comes first, so no name is queried for the no-partner id. If either test
  // fails the name is cleared, and the script gets an empty string, not nil.
  if (partner == ExchangeBusinessMgr::kNoPartner ||
      !NameMgr2::getInstance()->queryName(partner, name))
    name.clear();
  bindings::pushPlayerText(L, name);
  return 1;
}

int toLua_Exchange_GetLockState(lua_State* L) {
  lua_pushboolean(L, trade()->isLocalLock());
  lua_pushboolean(L, trade()->isRemoteLock());
  return 2;
}

// Whether a bag item may join the own offer. The cooldown test holds
// whatever the offer's first slot holds: an item still cooling is never
// offered.
int toLua_Exchange_CanAddItem(lua_State* L) {
  ItemNode* node = slotArg(L, 1);
  // A missing widget gives a null item and box -1, both of which refuse below, so the later steps
  // need no null test of their own.
  const tagStallGoodsInfo* item = node ? node->GetCurItemData() : nullptr;
  const int box = node ? node->m_iBoxID : -1;
  // The box must lie within 0 to 9 because it indexes the local offer two lines down.
  bool refused = !item || box < 0 || box >= ExchangeBusinessMgr::kSlots;
  // The item is refused when the offer slot with the same number as its box already holds that
  // serial. A serial of 0 skips this comparison.
  if (!refused && item->n64_Serial != 0)
    refused = trade()->m_LocalExchangeGoodsInfo[box].n64_Serial == item->n64_Serial;
  if (!refused) {
    const int end = CppLua::getInstance()->GetItemEndCD(item->typeID);
    // An end of -1 means no cooldown. With the clock at 1000, an end of 1500 refuses the item,
    // while an end of 1000 lets it through because the cooldown is over at that moment.
    refused = end != -1 && static_cast<int64_t>(getCurSysTime()) < end;
  }
  if (refused) {
    lua_pushinteger(L, 0);
    lua_pushstring(L, "");
    return 2;
  }
  // The item cannot be null here, since a null one was refused at the start. A refusal answers 0
  // and an empty string, so both paths give a number and a text.
  lua_pushinteger(L, item->goodsNum);
  // Sent as text because a Lua number held as a double is exact for whole numbers only up to
  // 9007199254740992, and a rounded serial would name another item. The script hands it back
  // through Exchange_ReqAddItem.
  pushText(L, std::to_string(item->n64_Serial));
  return 2;
}

int toLua_Exchange_UpdateItemNode(lua_State* L) {
  ItemNode* node = slotArg(L, 1);
  const int slot = LuaGetInt(L, 2);
  if (!node || slot < 0 || slot >= ExchangeBusinessMgr::kSlots) return 0;
  // A third argument of 1 picks the own offer, any other value the partner's. It is bound by
  // reference because the widget is given the record's address, which must outlive this call.
  tagStallGoodsInfo& goods = LuaGetInt(L, 3) == 1 ? trade()->m_LocalExchangeGoodsInfo[slot]
                                                  : trade()->m_RemoteExchangeGoodsInfo[slot];
  // An empty exchange slot is told by a type id of 0, whereas the stall's slots go by the serial.
  if (goods.typeID != 0)
    node->initWithItem(&goods, false);
  else
    node->setBlank();
  return 0;
}

}  // namespace

// Scripts reach the handlers only by these strings, so a spelling such as Stall_UpdataItemNode or
// Exchange_ReqCancle has to stay as the scripts write it.
void RegisterLuaStallAndExchange() {
  LuaControl* lua = LuaControl::GetInstance();
  lua->RegFunc("Stall_BindNetCB", toLua_Stall_BindNetCB);
  lua->RegFunc("Stall_ReqSetGoods", toLua_Stall_ReqSetGoods);
  lua->RegFunc("Stall_ReqUnSetGoods", toLua_Stall_ReqUnSetGoods);
  lua->RegFunc("Stall_ReqSetTitle", toLua_Stall_ReqSetTitle);
  lua->RegFunc("Stall_ReqSetFinish", toLua_Stall_ReqSetFinish);
  lua->RegFunc("Stall_ReqSetClose", toLua_Stall_ReqSetClose);
  lua->RegFunc("Stall_ReqBuyItem", toLua_Stall_ReqBuyItem);
  lua->RegFunc("Stall_IsInStalling", toLua_Stall_IsInStalling);
  lua->RegFunc("Stall_CloseStallingState", toLua_Stall_CloseStallingState);
  lua->RegFunc("Stall_GetGoodsInfo", toLua_Stall_GetGoodsInfo);
  lua->RegFunc("Stall_GetLogNum", toLua_Stall_GetLogNum);
  lua->RegFunc("Stall_GetLogInfo", toLua_Stall_GetLogInfo);
  lua->RegFunc("Stall_UpdataItemNode", toLua_Stall_UpdataItemNode);
  lua->RegFunc("Stall_GetPlayerTitle", toLua_Stall_GetPlayerTitle);
  lua->RegFunc("Exchange_BindNetCB", toLua_Exchange_BindNetCB);
  lua->RegFunc("Exchange_ReqSetCoin", toLua_Exchange_ReqSetCoin);
  lua->RegFunc("Exchange_ReqAddItem", toLua_Exchange_ReqAddItem);
  lua->RegFunc("Exchange_ReqBackToBag", toLua_Exchange_ReqBackToBag);
  lua->RegFunc("Exchange_ReqItemLock", toLua_Exchange_ReqItemLock);
  lua->RegFunc("Exchange_ReqConfirm", toLua_Exchange_ReqConfirm);
  lua->RegFunc("Exchange_ReqCancle", toLua_Exchange_ReqCancle);
  lua->RegFunc("Exchange_GetName", toLua_Exchange_GetName);
  lua->RegFunc("Exchange_GetLockState", toLua_Exchange_GetLockState);
  lua->RegFunc("Exchange_CanAddItem", toLua_Exchange_CanAddItem);
  lua->RegFunc("Exchange_UpdateItemNode", toLua_Exchange_UpdateItemNode);
}
