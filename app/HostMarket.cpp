// The host's market through the market window's script, by taps: the
// window opened (Consign.Open, as the market's button would), a piece of
// equipment taken from the bag into it (Consign.Choose, as a drag would),
// its price typed and "Sell" tapped; once it is listed as the role's own,
// "Market" tapped, which asks for the whole market, which the window's
// script screens as it comes; the listing it shows is told in price
// order, and the window closed by its "Close".
#include <algorithm>
#include <string>

#include "Base/TextEncoding.h"
#include "GameLogic/ConsignManager.h"
#include "GameLogic/PackageManager.h"
#include "HostJob.h"
#include "Role/LocalPlayer.h"
#include "Role/RoleManager.h"
#include "Script/CppLua.h"
#include "Script/LuaControl.h"
#include "ZrExtend/ZrLabel.h"

namespace {

void trace(const std::string& line) { hostTrace(line); }

ConsignManager* market() { return ConsignManager::getInstance(); }
PackageManager* inventory() { return PackageManager::getInstance(); }

constexpr long long kPrice = 500;
constexpr const char* kWindow = "Consign";
constexpr const char* kErrors = "Consign.Fun_SendOutResultError";

// Each market list is complete when one of these is called.
constexpr const char* kComplete[] = {"Consign.MsgShowAllItems", "Consign.OpenFrameResult"};

// The market window's script loaded, and the calls of its own functions
// watched; its errors stay with the stand-in, which the script keeps.
bool openWindowScript() {
  if (LuaControl::GetInstance()->ToExeFile("Script/Consign.lua") != 1) return false;
  for (const char* name : kComplete)
    if (!hostWatchScript(name, name)) return false;
  return true;
}

std::string sellerName(uint32_t id) {
  const LocalPlayer* me = RoleManager::getInstance()->getLocalPlayer();
  if (me && me->_id == id) return "the role";
  const Role* role = RoleManager::getInstance()->findRole(id, false, true);
  const std::string name = role ? role->getNameUtf8() : std::string();
  return name.empty() ? "player " + std::to_string(id) : name;
}

// "Wolf Bracer x1 at 500 by the role".
std::string listingText(const tagStallGoodsInfo& goods) {
  return inventory()->getItemTypeData(goods.typeID).name + " x" + std::to_string(goods.goodsNum) +
         " at " + std::to_string(goods.nPrice) + " by " + sellerName(goods.unOwnerID);
}

// The bag's first piece of equipment, by slot.
const tagStallGoodsInfo* equipmentToSell() {
  for (const auto& [slot, item] : inventory()->_pocket)
    if (item.isEquip() && !item.m_bBind) return &item;
  return nullptr;
}

std::string labelText(const char* name) {
  const auto* label = dynamic_cast<const ZrLabel*>(CppLua::getInstance()->GetNode(kWindow, name));
  return label ? label->getString() : std::string();
}

}  // namespace

bool HostJob::market() {
  ConsignManager* m = ::market();
  switch (m_marketAct) {
    case 0: {
      const tagStallGoodsInfo* piece = equipmentToSell();
      if (!piece) {
        trace("market: no equipment to sell");
        m_marketAct = 9;
        return true;
      }
      m_marketSerial = piece->n64_Serial;
      const std::string& name = inventory()->getItemTypeData(piece->typeID).name;
      trace("market: putting " + name + " up for sale at " + std::to_string(kPrice));
      // The scripts' texts are GBK.
      if (!openWindowScript() || LuaControl::GetInstance()->CallFunc("Consign.Open", "") < 0 ||
          LuaControl::GetInstance()->CallFunc("Consign.Choose", "%s%s",
                                              std::to_string(m_marketSerial).c_str(),
                                              UTF8ToGBK(name).c_str()) < 0) {
        trace("market: the market window's script did not run");
        m_marketAct = 9;
        return true;
      }
      m_marketAct = 1;
      return false;
    }
    case 1:
      if (!hostWindowShows(kWindow) || !hostType(kWindow, "price", std::to_string(kPrice)) ||
          tap_button(kWindow, "sell").empty())
        return false;
      // The window's script tells at once whether the offer went out.
      if (labelText("state") != "offered") {
        trace("market: the sale was not sent");
        m_marketAct = 8;
        return false;
      }
      m_marketAct = 2;
      return false;
    case 2: {
      const tagStallGoodsInfo* mine = m->GetGoodsInfo(m_marketSerial);
      const auto& own = m->GetMyList();
      if (!mine || mine->typeID == 0 ||
          std::find(own.begin(), own.end(), m_marketSerial) == own.end())
        return false;
      trace("market: listed as the role's own: " + listingText(*mine) + "; asking for the market");
      m_marketListed = false;
      m_marketAct = 3;
      if (tap_button(kWindow, "market").empty()) {
        trace("market: the market window is gone");
        m_marketAct = 9;
      }
      return false;
    }
    case 3: {
      if (!m_marketListed) return false;
      const int count = m->GetAllGoodsCount(0);
      trace("market: " + std::to_string(count) + (count == 1 ? " listing" : " listings"));
      for (int i = 0; i < count; ++i)
        if (const tagStallGoodsInfo* goods = m->GetGoodsInfo(m->GetConsignGoodsID(0, i)))
          trace("market " + std::to_string(i + 1) + ": " + listingText(*goods));
      m_marketAct = 8;
      return false;
    }
    case 8:
      if (hostWindowShows(kWindow) && tap_button(kWindow, "close").empty()) return false;
      m_marketAct = 9;
      return false;
    default:
      return !hostWindowShows(kWindow);
  }
}

void HostJob::follow_market() {
  for (const char* name : kComplete)
    if (!hostScriptCalls(name).empty()) m_marketListed = true;
  for (const auto& call : hostScriptCalls(kErrors))
    trace("market: error " + (call.size() > 1 ? call[1] : std::string("?")) + " of operation " +
          (call.empty() ? std::string("?") : call[0]));
}
