// The host's trade through the trade windows' scripts, by taps: a
// player's invitation asked about (Trade.Ask, as the invitation's icon
// would) and "Accept" tapped; in the trade window an item taken from the
// bag (Trade.Choose, as a drag would), the gold typed and "Offer" tapped;
// the window's script locks the own side once the partner locked and
// confirms once both are locked. Each trade event the window hears, and
// each lock and confirmation it asks for, is told with what it names, as
// is the window's opening ("MainMenu.OpenDealUI").
#include <cstdlib>
#include <string>
#include <vector>

#include "Base/TextEncoding.h"
#include "GameLogic/ExchangeBusinessMgr.h"
#include "GameLogic/PackageManager.h"
#include "HostJob.h"
#include "Role/Role.h"
#include "Role/RoleManager.h"
#include "Script/LuaControl.h"

namespace {

void trace(const std::string& line) { hostTrace(line); }

ExchangeBusinessMgr* trades() { return ExchangeBusinessMgr::getInstance(); }

// What the window hears and asks for is kept under this name.
constexpr const char* kCallback = "HostTrade.OnEvent";
constexpr const char* kOpenWindow = "MainMenu.OpenDealUI";
constexpr const char* kWindow = "Trade";
constexpr int kOfferCount = 2;
constexpr const char* kOfferGold = "100";

// The trade window's script loaded, and what it hears and asks watched.
bool openWindowScript() {
  return LuaControl::GetInstance()->ToExeFile("Script/Trade.lua") == 1 &&
         hostWatchScript("Trade.OnEvent", kCallback) &&
         hostWatchScript("Exchange_ReqItemLock", kCallback, "ReqItemLock") &&
         hostWatchScript("Exchange_ReqConfirm", kCallback, "ReqConfirm") &&
         hostWatchScript(kOpenWindow, kOpenWindow);
}

std::string nameOf(uint32_t id) {
  const Role* role = RoleManager::getInstance()->findRole(id, false, true);
  const std::string name = role ? role->getNameUtf8() : std::string();
  return name.empty() ? "player " + std::to_string(id) : name;
}

int number(const std::vector<std::string>& call, size_t at) {
  return at < call.size() ? std::atoi(call[at].c_str()) : 0;
}

// "Wolf Fang x2".
std::string goodsText(const tagStallGoodsInfo& goods) {
  std::string text = PackageManager::getInstance()->getItemTypeData(goods.typeID).name;
  if (goods.goodsNum > 1) text += " x" + std::to_string(goods.goodsNum);
  return text;
}

// The bag's first unbound potion stack of more than the offer, by slot,
// other than the largest, which the potion protection drinks.
const tagStallGoodsInfo* itemToOffer() {
  PackageManager* p = PackageManager::getInstance();
  const tagStallGoodsInfo* largest = nullptr;
  for (const auto& [slot, item] : p->_pocket)
    if (p->getItemTypeData(item.typeID).type == PIT_YaoPin &&
        (!largest || item.goodsNum > largest->goodsNum))
      largest = &item;
  for (const auto& [slot, item] : p->_pocket)
    if (&item != largest && !item.m_bBind && item.goodsNum > kOfferCount &&
        p->getItemTypeData(item.typeID).type == PIT_YaoPin)
      return &item;
  return nullptr;
}

}  // namespace

bool HostJob::trade() {
  ExchangeBusinessMgr* t = trades();
  switch (m_tradeAct) {
    case 0: {
      const InviteBusinessData* invitation = t->GetInviteBusinessAskData(false);
      if (!invitation) return false;
      const uint32_t inviter = invitation->iRoleID;
      trace("trade: " + (invitation->strName.empty() ? nameOf(inviter) : invitation->strName) +
            " invites the role; agreeing");
      if (!openWindowScript() || LuaControl::GetInstance()->CallFunc("Trade.Ask", "") < 0) {
        trace("trade: the trade window's script did not run");
        return true;
      }
      m_tradeAct = 1;
      return false;
    }
    case 1:
      if (!hostWindowShows("TradeAsk") || tap_button("TradeAsk", "accept").empty()) return false;
      m_tradeAct = 2;
      return false;
    case 2: {
      if (m_tradeOver) return true;
      if (!hostWindowShows(kWindow)) return false;
      const tagStallGoodsInfo* item = itemToOffer();
      if (!item) {
        trace("trade: nothing to offer");
        m_tradeAct = 4;
        return false;
      }
      const std::string& name = PackageManager::getInstance()->getItemTypeData(item->typeID).name;
      trace("trade: offering " + name + " x" + std::to_string(kOfferCount) + " and " + kOfferGold +
            " gold");
      // The scripts' texts are GBK.
      LuaControl::GetInstance()->CallFunc("Trade.Choose", "%s%i%s",
                                          std::to_string(item->n64_Serial).c_str(), kOfferCount,
                                          UTF8ToGBK(name).c_str());
      m_tradeAct = 3;
      return false;
    }
    case 3:
      if (!hostType(kWindow, "gold", kOfferGold) || tap_button(kWindow, "offer").empty())
        return false;
      m_tradeAct = 4;
      return false;
    default:
      return m_tradeOver;
  }
}

void HostJob::follow_trade() {
  ExchangeBusinessMgr* t = trades();
  for (const auto& call : hostScriptCalls(kOpenWindow)) {
    (void)call;
    m_tradePartner = t->m_ExchangeRoleID;
    trace("trade: the trade window opens with " + nameOf(m_tradePartner));
  }
  const std::string partner = nameOf(m_tradePartner);
  for (const auto& call : hostScriptCalls(kCallback)) {
    const std::string verb = call.empty() ? std::string() : call[0];
    // The side is the last argument: 1 the role's.
    const bool own = number(call, verb == "RecvItemLock" ? 1 : 2) == 1;
    const std::string who = own ? "the role" : partner;
    if (verb == "RecvAddItem" || verb == "RecvBackBag") {
      const int slot = number(call, 1);
      const tagStallGoodsInfo* offer =
          own ? t->m_LocalExchangeGoodsInfo : t->m_RemoteExchangeGoodsInfo;
      const bool inside = slot >= 0 && slot < ExchangeBusinessMgr::kSlots;
      trace("trade: " + who + (verb == "RecvAddItem" ? " offers " : " takes back slot ") +
            (verb == "RecvAddItem" && inside ? goodsText(offer[slot]) + " in slot " : "") +
            std::to_string(slot));
    } else if (verb == "RecvSetCion") {
      trace("trade: " + who + " offers " + (call.size() > 1 ? call[1] : "0") + " gold");
    } else if (verb == "RecvItemLock") {
      trace("trade: " + who + " locked");
    } else if (verb == "ReqItemLock") {
      trace("trade: locking the role's side");
    } else if (verb == "ReqConfirm") {
      trace("trade: confirming");
    } else if (verb == "RecvCancel") {
      trace("trade: cancelled");
      m_tradeOver = true;
    } else if (verb == "RecvConfirm") {
      trace("trade: finished with " + partner + ", code " + std::to_string(number(call, 1)));
      m_tradeOver = true;
    }
  }
}
