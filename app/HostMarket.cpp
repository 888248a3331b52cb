// The host's market through the market window's script: a piece of
// equipment put up for sale (Consign.Sell), then, once it is listed as
// the role's own, the whole market asked for (Consign.Ask), which the
// window's script screens as it comes; the listing it shows is told in
// price order.
#include <algorithm>
#include <string>

#include "GameLogic/ConsignManager.h"
#include "GameLogic/PackageManager.h"
#include "HostJob.h"
#include "Role/LocalPlayer.h"
#include "Role/RoleManager.h"
#include "Script/LuaControl.h"

namespace {

void trace(const std::string& line) { hostTrace(line); }

ConsignManager* market() { return ConsignManager::getInstance(); }
PackageManager* inventory() { return PackageManager::getInstance(); }

constexpr long long kPrice = 500;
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

}  // namespace

bool HostJob::market() {
  ConsignManager* m = ::market();
  switch (m_marketAct) {
    case 0: {
      const tagStallGoodsInfo* piece = equipmentToSell();
      m_marketAct = 2;
      if (!piece) {
        trace("market: no equipment to sell");
        return true;
      }
      m_marketSerial = piece->n64_Serial;
      trace("market: putting " + inventory()->getItemTypeData(piece->typeID).name +
            " up for sale at " + std::to_string(kPrice));
      // The window's sale answers 0 once the offer went out.
      if (!openWindowScript() ||
          LuaControl::GetInstance()->CallFunc(
              "Consign.Sell", "%s%ll", std::to_string(m_marketSerial).c_str(), kPrice) != 0) {
        trace("market: the sale was not sent");
        return true;
      }
      m_marketAct = 1;
      return false;
    }
    case 1: {
      const tagStallGoodsInfo* mine = m->GetGoodsInfo(m_marketSerial);
      const auto& own = m->GetMyList();
      if (!mine || mine->typeID == 0 ||
          std::find(own.begin(), own.end(), m_marketSerial) == own.end())
        return false;
      trace("market: listed as the role's own: " + listingText(*mine) + "; asking for the market");
      m_marketListed = false;
      LuaControl::GetInstance()->CallFunc("Consign.Ask", "");
      m_marketAct = 3;
      return false;
    }
    case 3: {
      if (!m_marketListed) return false;
      const int count = m->GetAllGoodsCount(0);
      trace("market: " + std::to_string(count) + (count == 1 ? " listing" : " listings"));
      for (int i = 0; i < count; ++i)
        if (const tagStallGoodsInfo* goods = m->GetGoodsInfo(m->GetConsignGoodsID(0, i)))
          trace("market " + std::to_string(i + 1) + ": " + listingText(*goods));
      m_marketAct = 4;
      return true;
    }
    default:
      return true;
  }
}

void HostJob::follow_market() {
  for (const char* name : kComplete)
    if (!hostScriptCalls(name).empty()) m_marketListed = true;
  for (const auto& call : hostScriptCalls(kErrors))
    trace("market: error " + (call.size() > 1 ? call[1] : std::string("?")) + " of operation " +
          (call.empty() ? std::string("?") : call[0]));
}
