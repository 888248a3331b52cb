// The host's stall through the stall window's script, by taps: set up
// (Stall.Open, as the bag's stall button does), the goods taken from the
// bag into the window (Stall.Choose, as a drag would) and "Put" tapped,
// the title typed and "Open" tapped, each sale told with its buyer's name
// once the name came, then "Close" tapped.
#include <algorithm>
#include <string>

#include "Base/TextEncoding.h"
#include "GameLogic/PackageManager.h"
#include "GameLogic/StallMgr.h"
#include "HostJob.h"
#include "Role/LocalPlayer.h"
#include "Role/RoleManager.h"
#include "Script/LuaControl.h"

namespace {

void trace(const std::string& line) { hostTrace(line); }

StallMgr* stalls() { return StallMgr::getInstance(); }
PackageManager* inventory() { return PackageManager::getInstance(); }

constexpr const char* kTitle = "Scrolls by the lake";
constexpr int kSlot = 0;
constexpr const char* kWindow = "Stall";

const char* stateName(int state) {
  switch (state) {
    case Stall_Pri:
      return "set up";
    case Stall_Ing:
      return "open";
    default:
      return "closed";
  }
}

// "Return Scroll x2 at 30".
std::string goodsText(const tagStallGoodsInfo& goods) {
  std::string text = inventory()->getItemTypeData(goods.typeID).name;
  if (goods.goodsNum > 1) text += " x" + std::to_string(goods.goodsNum);
  return text + " at " + std::to_string(goods.nPrice);
}

// The bag's first stack, by slot, that is neither equipment nor a potion.
const tagStallGoodsInfo* goodsToSell() {
  PackageManager* p = inventory();
  for (const auto& [slot, item] : p->_pocket) {
    if (!item.isEquip() && p->getItemTypeData(item.typeID).type != PIT_YaoPin && !item.m_bBind)
      return &item;
  }
  return nullptr;
}

uint32_t ownId() {
  const LocalPlayer* me = RoleManager::getInstance()->getLocalPlayer();
  return me ? me->_id : 0;
}

}  // namespace

bool HostJob::stall() {
  StallMgr* s = stalls();
  switch (m_stallAct) {
    case 0:
      trace("stall: setting up");
      if (LuaControl::GetInstance()->ToExeFile("Script/Stall.lua") != 1 ||
          LuaControl::GetInstance()->CallFunc("Stall.Open", "") < 0) {
        trace("stall: the stall window's script did not run");
        return true;
      }
      m_stallAct = 1;
      return false;
    case 1: {
      if (s->stallState() != Stall_Pri || !hostWindowShows(kWindow)) return false;
      const tagStallGoodsInfo* goods = goodsToSell();
      if (!goods) {
        trace("stall: nothing to sell");
        m_stallAct = 6;
        return false;
      }
      const int price = std::max(inventory()->getItemTypeData(goods->typeID).iPrice, 1);
      const std::string& name = inventory()->getItemTypeData(goods->typeID).name;
      trace("stall: putting " + name + " x" + std::to_string(goods->goodsNum) +
            " on sale in slot 0 at " + std::to_string(price) + " each");
      // The scripts' texts are GBK.
      LuaControl::GetInstance()->CallFunc(
          "Stall.Choose", "%s%s%i%i%s", std::to_string(goods->n64_Serial).c_str(),
          std::to_string(price).c_str(), kSlot, static_cast<int>(goods->goodsNum),
          UTF8ToGBK(name).c_str());
      m_stallAct = 2;
      return false;
    }
    case 2:
      if (tap_button(kWindow, "put").empty()) return false;
      m_stallAct = 3;
      return false;
    case 3: {
      const tagStallGoodsInfo* own = s->GetStallGoodsInfo(ownId());
      if (!own || own[0].goodsNum < 1) return false;
      trace(std::string("stall: titling it \"") + kTitle + "\"");
      if (!hostType(kWindow, "title", kTitle) || tap_button(kWindow, "open").empty()) return false;
      m_stallAct = 5;
      return false;
    }
    case 5:
      // Open, and a sale told: the stall is closed.
      if (s->stallState() != Stall_Ing || m_salesTold == 0) return false;
      trace("stall: closing");
      m_stallAct = 6;
      return false;
    case 6:
      if (tap_button(kWindow, "close").empty()) return false;
      m_stallAct = 7;
      return false;
    default:
      return s->stallState() == Stall_null;
  }
}

void HostJob::follow_stall() {
  StallMgr* s = stalls();
  if (s->stallState() != m_stallState) {
    m_stallState = s->stallState();
    trace(std::string("stall: ") + stateName(m_stallState));
  }
  const tagStallGoodsInfo* slots = s->GetStallGoodsInfo(ownId());
  m_stallGoods.resize(StallMgr::kSlots);
  for (int i = 0; slots && i < StallMgr::kSlots; ++i) {
    const std::string now = slots[i].goodsNum > 0 ? goodsText(slots[i]) : std::string();
    if (now == m_stallGoods[i]) continue;
    trace("stall slot " + std::to_string(i) + ": " + (now.empty() ? "empty" : now));
    m_stallGoods[i] = now;
  }
  // Oldest first, each once its buyer's name came.
  const auto& sales = s->soldLog();
  while (m_salesTold < sales.size()) {
    const tagStallGoodsLog& sale = sales[sales.size() - 1 - m_salesTold];
    if (sale.cPlayerName[0] == 0) break;
    trace(std::string("stall: ") + sale.cPlayerName + " bought " + sale.cItemName + " x" +
          std::to_string(sale.num) + " at " + std::to_string(sale.price) + " each, at " +
          sale.cSoldTime);
    ++m_salesTold;
  }
}
