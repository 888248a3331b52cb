// The host's market: what the market window's script would do to sell a
// piece of equipment (put it up, then look at the whole market once it is
// listed as the role's own), and the market's listing in price order. The
// host stands in for the window's "Consign" functions.
#include <algorithm>
#include <string>

#include "GameLogic/ConsignManager.h"
#include "GameLogic/PackageManager.h"
#include "HostJob.h"
#include "Role/LocalPlayer.h"
#include "Role/RoleManager.h"

namespace {

void trace(const std::string& line) { hostTrace(line); }

ConsignManager* market() { return ConsignManager::getInstance(); }
PackageManager* inventory() { return PackageManager::getInstance(); }

constexpr long long kPrice = 500;
constexpr int kGold = 0;
constexpr int kAscending = 1;

// Each market list is complete when one of these is called.
constexpr const char* kComplete[] = {"Consign.MsgShowAllItems", "Consign.OpenFrameResult"};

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
      if (!m->SendGoods(m_marketSerial, kPrice, kGold)) {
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
      m->AskServerForAllGoods();
      m_marketAct = 3;
      return false;
    }
    case 3: {
      if (!m_marketListed) return false;
      m->SearchAllGoods(ConsignManager::kAnyPosition, ConsignManager::kAnyJob, kAscending, "");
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
  for (const auto& call : hostScriptCalls("Consign.Fun_SendOutResultError"))
    trace("market: error " + (call.size() > 1 ? call[1] : std::string("?")) + " of operation " +
          (call.empty() ? std::string("?") : call[0]));
}
