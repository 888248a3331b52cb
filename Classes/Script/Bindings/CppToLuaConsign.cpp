// The consignment and auction globals: the market's shown lists screened
// and read through ConsignManager, its goods put into item slots, and the
// four auction requests built and sent here. Serials pass as GBK decimal
// text, except the shown list's and the auction's, which are plain Lua
// numbers (exact up to 2^53).
#include <cstring>
#include <string>

#include "Base/message_id.h"
#include "Base/utf_text.h"
#include "GameLogic/ConsignManager.h"
#include "GameLogic/GoodsNameManager.h"
#include "GameLogic/PackageManager.h"
#include "Proto/ConsignMsg.h"
#include "Role/LocalPlayer.h"
#include "Role/RoleManager.h"
#include "Script/Bindings/BindingArgs.h"
#include "Script/Bindings/Registrations.h"
#include "Script/Bindings/TradeArgs.h"
#include "Script/LuaControl.h"
#include "Socket/c_tcp_client.h"
#include "ZrExtend/ItemNode.h"

namespace {

using bindings::int64Arg;
using bindings::pushGBK;
using bindings::serialArg;
using bindings::serialNumberArg;

// Bytes of the auction's name filter that carry text.
constexpr int kNameFilterBytes = 128;

ConsignManager* market() { return ConsignManager::getInstance(); }

// The record belongs to the manager and is null when the serial is unknown, so each caller tests
// it before reading.
const tagStallGoodsInfo* goodsArg(lua_State* L, int index) {
  return market()->GetGoodsInfo(serialArg(L, index));
}

ItemNode* slotArg(lua_State* L, int index) {
  return bindings::widgetArg<ItemNode>(L, index, NT_ItemNode);
}

LocalPlayer* localPlayer() { return RoleManager::getInstance()->getLocalPlayer(); }

template <class T>
void send(const T& msg) {
  c_tcp_client::getSingleton().send_net_cmd(&msg, NP_NORMAL, false);
}

int toLua_Consign_AskAll(lua_State*) {
  market()->AskServerForAllGoods();
  return 0;
}

// Argument 1 picks the list: 0 searches all goods and also uses the text in argument 5, anything
// else searches the player's own goods and ignores that text. Nothing is returned; the count and
// the serials are read through the calls below.
int toLua_Consign_ScreenItem(lua_State* L) {
  const int part = LuaGetInt(L, 2);
  const int job = LuaGetInt(L, 3);
  const int order = LuaGetInt(L, 4);
  if (LuaGetInt(L, 1) == 0)
    market()->SearchAllGoods(part, job, order, LuaGetString(L, 5));
  else
    market()->SearchMyGoods(part, job, order);
  return 0;
}

int toLua_Consign_GetAllCount(lua_State* L) {
  lua_pushinteger(L, market()->GetAllGoodsCount(LuaGetInt(L, 1)));
  return 1;
}

// Scripts count from 1 and the manager from 0, so index 1 reads entry 0. An index of 0 or less
// gives serial 0 without asking the manager.
int toLua_Consign_GetItemID(lua_State* L) {
  const int index = LuaGetInt(L, 2);
  const long long serial = index >= 1 ? market()->GetConsignGoodsID(LuaGetInt(L, 1), index - 1) : 0;
  lua_pushnumber(L, static_cast<lua_Number>(serial));
  return 1;
}

// Needs both a slot and a known serial; if either is missing the slot keeps what it showed. The
// auction's counterpart further down blanks the slot instead.
int toLua_Consign_SetItem(lua_State* L) {
  ItemNode* node = slotArg(L, 1);
  const tagStallGoodsInfo* goods = goodsArg(L, 2);
  // The slot keeps the record it shows; the market's own stays const.
  if (node && goods) node->initWithItem(const_cast<tagStallGoodsInfo*>(goods), false);
  return 0;
}

int toLua_Consign_GetItemTypeID(lua_State* L) {
  const tagStallGoodsInfo* goods = goodsArg(L, 1);
  lua_pushnumber(L, goods ? goods->typeID : 0);
  return 1;
}

int toLua_Consign_GetItemCount(lua_State* L) {
  const tagStallGoodsInfo* goods = goodsArg(L, 1);
  lua_pushinteger(L, goods ? goods->goodsNum : 0);
  return 1;
}

// Returns two values, the money type first and then the price, both 0 for an unknown serial. The
// returned count must match the number of pushes.
int toLua_Consign_CostTypeAndPrice(lua_State* L) {
  const tagStallGoodsInfo* goods = goodsArg(L, 1);
  lua_pushinteger(L, goods ? goods->iMoneyType : 0);
  lua_pushnumber(L, goods ? static_cast<lua_Number>(goods->nPrice) : 0);
  return 2;
}

int toLua_Consign_GetItemLeftTime(lua_State* L) {
  const tagStallGoodsInfo* goods = goodsArg(L, 1);
  lua_pushnumber(L, goods ? static_cast<lua_Number>(goods->tLeftTime) : 0);
  return 1;
}

// Answers 1 only when the goods are known, a local player exists and the owner's id is that
// player's. Without a player everything counts as someone else's.
int toLua_Consign_IsMyItem(lua_State* L) {
  const tagStallGoodsInfo* goods = goodsArg(L, 1);
  const LocalPlayer* player = localPlayer();
  lua_pushinteger(L, goods && player && goods->unOwnerID == player->_id ? 1 : 0);
  return 1;
}

// Takes the time through serialArg, the way the serials arrive, while the getter below hands it
// back as a plain number.
int toLua_Consign_SetNextUpdateTime(lua_State* L) {
  market()->SetNextUpdateTime(serialArg(L, 1));
  return 0;
}

int toLua_Consign_GetNextUpdateTime(lua_State* L) {
  lua_pushnumber(L, static_cast<lua_Number>(market()->GetNextUpdateTime()));
  return 1;
}

// The result is an error code, not a truth value: 0 means SendGoods succeeded and 1 that it did
// not.
int toLua_Consign_SendItem(lua_State* L) {
  const bool sent = market()->SendGoods(serialArg(L, 1), LuaGetInt(L, 2), LuaGetInt(L, 3));
  lua_pushinteger(L, sent ? 0 : 1);
  return 1;
}

int toLua_Consign_PutOff(lua_State* L) {
  market()->PutOutGoods(serialArg(L, 1));
  return 0;
}

int toLua_Consign_Buy(lua_State* L) {
  market()->BuyGoods(serialArg(L, 1), LuaGetInt(L, 2));
  return 0;
}

int toLua_Consign_doLocalPlayerXiulian(lua_State* L) {
  LocalPlayer* player = localPlayer();
  int meditates = 0;
  // A locked player answers 1 without doMeditationEvent being called, since the test stops at the
  // first true side. Swapping the two would call it for locked players as well.
  if (player) meditates = player->isLockLocalPlayer() || player->doMeditationEvent() ? 1 : 0;
  lua_pushinteger(L, meditates);
  return 1;
}

// An unknown type gives an empty string rather than nil, so a script can join the result to other
// text without a test. The part and job names below do the same.
int toLua_Consign_GetItemNameFromTypeID(lua_State* L) {
  const ItemTypeData* type = PackageManager::getInstance()->getPackateForTypeid(LuaGetUInt(L, 1));
  pushGBK(L, type ? type->name : std::string());
  return 1;
}

// Null when the type has no name record; both callers test for that.
const GoodsNameInfo* goodsNameArg(lua_State* L, int index) {
  return GoodsNameManager::getInstance()->GetGoodsNameInfo(LuaGetUInt(L, index));
}

int toLua_Consign_GetItemPartName(lua_State* L) {
  const GoodsNameInfo* info = goodsNameArg(L, 1);
  pushGBK(L, info ? info->PartName : std::string());
  return 1;
}

int toLua_Consign_GetItemJobName(lua_State* L) {
  const GoodsNameInfo* info = goodsNameArg(L, 1);
  pushGBK(L, info ? info->JobName : std::string());
  return 1;
}

// The auction requests read the serial with serialNumberArg, not with the serialArg used for
// market goods, so a script has to pass a number here. The call returns nothing to Lua.
int toLua_PM_ReqBuyItem(lua_State* L) {
  auto msg = net_cmd_of<NET_PM_CIS_BUY_ITEM>("NET_PM_CIS_BUY_ITEM");
  msg.n64_serial = serialNumberArg(L, 1);
  msg.price = int64Arg(L, 2);
  msg.dwRoleId = LuaGetUInt(L, 3);
  send(msg);
  return 0;
}

// The arguments are read by position, serial, role, count, pay type, discount, lowest and highest
// money, then the no-bid flag. Pay type and discount go through uint16Arg and the two sums through
// int64Arg, so changing a field's width means changing its reader too.
int toLua_PM_ReqAddItem(lua_State* L) {
  auto msg = net_cmd_of<NET_PM_CIS_ADD_ITEM_EX>("NET_PM_CIS_ADD_ITEM_EX");
  msg.n64_serial = serialNumberArg(L, 1);
  msg.dwRoleId = LuaGetUInt(L, 2);
  msg.dwCount = LuaGetUInt(L, 3);
  msg.usPayType = bindings::uint16Arg(L, 4);
  msg.guildDicount = bindings::uint16Arg(L, 5);
  msg.minMoney = int64Arg(L, 6);
  msg.maxMoney = int64Arg(L, 7);
  msg.notBid = LuaGetUInt(L, 8);
  send(msg);
  return 0;
}

int toLua_PM_ReqDelItem(lua_State* L) {
  auto msg = net_cmd_of<NET_PM_CIS_DELETE_ITEM>("NET_PM_CIS_DELETE_ITEM");
  msg.n64_serial = serialNumberArg(L, 1);
  msg.dwRoleId = LuaGetUInt(L, 2);
  send(msg);
  return 0;
}

// The seven numbers go into the request as given, with no range check on page size or index here.
int toLua_PM_ReqItemList(lua_State* L) {
  auto msg = net_cmd_of<NET_PM_ASK_ITEM>("NET_PM_ASK_ITEM");
  msg.groupType = LuaGetUInt(L, 1);
  msg.itemType = LuaGetUInt(L, 2);
  msg.itemChildType = LuaGetUInt(L, 3);
  msg.payType = LuaGetUInt(L, 4);
  msg.priceOrder = LuaGetUInt(L, 5);
  msg.PageSize = LuaGetUInt(L, 6);
  msg.PageIndex = LuaGetUInt(L, 7);
  // UTF-8 as given, cut at a whole character; text that is not UTF-8
  // leaves the field zero.
  WCHAR filter[kNameFilterBytes / 2] = {};
  const std::string name = LuaGetString(L, 8);
  // The limit is in bytes, not characters: 128 bytes are 64 two-byte units, which is the length of
  // the array. Passing the element count instead would halve the usable text.
  Utf8ToUtf16(name.c_str(), filter, kNameFilterBytes, 0);
  // Copies the whole array, not just the text, so the units after a short name are zero. The field
  // must be at least as large as the array.
  std::memcpy(msg.ItemNameFilter, filter, sizeof filter);
  send(msg);
  return 0;
}

int toLua_PM_GetItemCount(lua_State* L) {
  lua_pushinteger(L, market()->getPMItemCount());
  return 1;
}

// Expects the table on top of the stack. Pushing the value moves the table to -2, and lua_setfield
// pops the value again, so calls can follow one another without cleanup.
void setNumber(lua_State* L, const char* key, double value) {
  lua_pushnumber(L, value);
  lua_setfield(L, -2, key);
}

// Returns no value when there is no such record, which a script sees as nil. The index goes to the
// manager unshifted, unlike the one in UI_ConsignGetItemID.
int toLua_PM_GetItemInfo(lua_State* L) {
  const tagPMItem* record = market()->getPMItemInfo(LuaGetInt(L, 1));
  if (!record) return 0;
  const tagPMItemPrice& p = record->info;
  // The 13 is room for the fields set below; it is a size hint, so a new field still works without
  // changing it.
  lua_createtable(L, 0, 13);
  // The 64-bit values become doubles, which hold whole numbers exactly only up to 2^53:
  // 9007199254740993 would arrive as 9007199254740992.
  setNumber(L, "serialID", static_cast<double>(p.n64_serial));
  setNumber(L, "roleID", p.dwRole);
  setNumber(L, "bidRoleID", p.dwBidRole);
  setNumber(L, "notBid", p.notBid);
  setNumber(L, "payType", p.payType);
  setNumber(L, "guildDiscount", p.guildDiscount);
  setNumber(L, "dwGuildID", p.dwGuildID);
  setNumber(L, "minPrice", static_cast<double>(p.minPrice));
  setNumber(L, "maxPrice", static_cast<double>(p.maxPrice));
  setNumber(L, "curPrice", static_cast<double>(p.currentPrice));
  setNumber(L, "realPrice", static_cast<double>(p.realPrice));
  setNumber(L, "ShowTime", static_cast<double>(p.ShowTime));
  setNumber(L, "PMTime", static_cast<double>(p.PMTime));
  return 1;
}

// A missing record blanks the slot, so a slot reused while paging does not go on showing the item
// it held before.
int toLua_Consign_SetPMItemNode(lua_State* L) {
  ItemNode* node = slotArg(L, 1);
  if (!node) return 0;
  const tagPMItem* record = market()->getPMItemInfo(LuaGetInt(L, 2));
  if (record)
    node->initWithItem(const_cast<tagStallGoodsInfo*>(&record->goods), false);
  else
    node->setBlank();
  return 0;
}

}  // namespace

// Scripts find these functions by the registered string alone, and most strings differ from the
// C++ names: toLua_Consign_PutOff is "UI_ConsignPutOff". Renaming a function is harmless, while
// changing a string breaks the scripts that call it.
void RegisterLuaConsign() {
  LuaControl* lua = LuaControl::GetInstance();
  lua->RegFunc("UI_ConsignAskAll", toLua_Consign_AskAll);
  lua->RegFunc("UI_ConsignScreenItem", toLua_Consign_ScreenItem);
  lua->RegFunc("UI_ConsignGetAllCount", toLua_Consign_GetAllCount);
  lua->RegFunc("UI_ConsignGetItemID", toLua_Consign_GetItemID);
  lua->RegFunc("UI_ConsignSetItem", toLua_Consign_SetItem);
  lua->RegFunc("UI_ConsignGetItemTypeID", toLua_Consign_GetItemTypeID);
  lua->RegFunc("UI_ConsignGetItemCount", toLua_Consign_GetItemCount);
  lua->RegFunc("UI_ConsignCostTypeAndPrice", toLua_Consign_CostTypeAndPrice);
  lua->RegFunc("UI_ConsignGetItemLeftTime", toLua_Consign_GetItemLeftTime);
  lua->RegFunc("UI_ConsignIsMyItem", toLua_Consign_IsMyItem);
  lua->RegFunc("UI_ConsignSetNextUpdateTime", toLua_Consign_SetNextUpdateTime);
  lua->RegFunc("UI_ConsignGetNextUpdateTime", toLua_Consign_GetNextUpdateTime);
  lua->RegFunc("UI_ConsignSendItem", toLua_Consign_SendItem);
  lua->RegFunc("UI_ConsignPutOff", toLua_Consign_PutOff);
  lua->RegFunc("UI_ConsignBuy", toLua_Consign_Buy);
  lua->RegFunc("UI_doLocalPlayerXiulian", toLua_Consign_doLocalPlayerXiulian);
  lua->RegFunc("UI_GetItemNameFromTypeID", toLua_Consign_GetItemNameFromTypeID);
  lua->RegFunc("UI_GetItemPartName", toLua_Consign_GetItemPartName);
  lua->RegFunc("UI_GetItemJobName", toLua_Consign_GetItemJobName);
  lua->RegFunc("PM_ReqBuyItem", toLua_PM_ReqBuyItem);
  lua->RegFunc("PM_ReqAddItem", toLua_PM_ReqAddItem);
  lua->RegFunc("PM_ReqDelItem", toLua_PM_ReqDelItem);
  lua->RegFunc("PM_ReqItemList", toLua_PM_ReqItemList);
  lua->RegFunc("PM_GetItemCount", toLua_PM_GetItemCount);
  lua->RegFunc("PM_GetItemInfo", toLua_PM_GetItemInfo);
  lua->RegFunc("UI_SetPMItemNode", toLua_Consign_SetPMItemNode);
}
