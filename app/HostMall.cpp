// The host's mall through the mall window's script, by taps: the script
// loaded and its window opened (Mall.main, as the menu's mall button
// does), which asks for the mall; once its goods came each sheet's tab
// tapped and the sheet told with its goods on the shelf now and their
// prices, then sheet 0's tab again, the count 2 typed and the "Buy" of its
// first potion's row tapped, and the purchase's result; then "Close". The
// bag and the purse that change are told by the inventory's lines.
#include <lua.hpp>
#include <string>

#include "GameLogic/MallMgr.h"
#include "GameLogic/PackageManager.h"
#include "HostJob.h"
#include "Proto/MallMsg.h"
#include "Script/LuaControl.h"
#include "Socket/net_view.h"
#include "Utils/ServerTime.h"

namespace {

void trace(const std::string& line) { hostTrace(line); }

MallMgr* mall() { return MallMgr::getInstance(); }

constexpr int kPotionSheet = 0;
constexpr int16_t kPotions = 2;
constexpr const char* kWindow = "Mall";

const ItemTypeData& typeOf(uint32_t type) {
  return PackageManager::getInstance()->getItemTypeData(type);
}

// How often the window's script heard that the goods came.
int goodsHeard() {
  lua_State* L = LuaControl::GetInstance()->GetLuaState();
  if (!L) return 0;
  const int top = lua_gettop(L);
  lua_getglobal(L, "MallCalls");
  int count = 0;
  if (lua_istable(L, -1)) {
    lua_getfield(L, -1, "Mall.Fun_OpenResult");
    count = static_cast<int>(lua_tointeger(L, -1));
  }
  lua_settop(L, top);
  return count;
}

const char* currencyName(int type) {
  switch (type) {
    case 0:
      return "gold";
    case 1:
      return "yuanbao";
    case 2:
      return "honour";
    default:
      return "unchecked";
  }
}

bool onSale(const Tag_MallItemInfo& info) {
  const auto now =
      static_cast<uint32_t>(ServerTime::getInstance()->cal_current_server_dword_time());
  return info.dwTimeSaleStart != kMallTimeUnset && info.dwTimeSaleEnd != kMallTimeUnset &&
         info.dwTimeSaleStart < now && now < info.dwTimeSaleEnd;
}

// "Small HP Potion at 10 gold, 8 on sale".
std::string goodsText(int sheet, uint64_t id) {
  const MallMgr::Sheet* goods = mall()->GetSheetItemsByIndex(static_cast<char>(sheet));
  const auto at = goods->find(id);
  if (at == goods->end()) return "good " + std::to_string(id);
  const Tag_MallItemInfo& info = at->second;
  std::string text = typeOf(info.uItemTypeID).name + " at " +
                     std::to_string(mall()->GetMallItemPrice(sheet, id, 0)) + " " +
                     currencyName(mall()->GetMallItemCostType(sheet, id));
  if (onSale(info))
    text += ", " + std::to_string(mall()->GetMallItemPrice(sheet, id, 1)) + " on sale";
  return text;
}

// The sheet's goods on the shelf now, as the window's script arranged
// them at its tab's tap, in one line.
void tellSheet(int sheet) {
  std::string line = "mall sheet " + std::to_string(sheet) + ":";
  const int count = mall()->GetMallItemCount(sheet);
  if (count == 0) line += " nothing on the shelf";
  for (int i = 0; i < count; ++i)
    line += (i == 0 ? " " : "; ") + goodsText(sheet, mall()->GetMallItemID(sheet, i));
  trace(line);
}

// The position of the first potion the sheet lists; -1 when none.
int firstPotion(int sheet) {
  for (int i = 0; i < mall()->GetMallItemCount(sheet); ++i) {
    const uint64_t id = mall()->GetMallItemID(sheet, i);
    if (typeOf(mall()->GetMallItemTypeID(sheet, id)).type == PIT_YaoPin) return i;
  }
  return -1;
}

std::string tab(int sheet) { return "sheet" + std::to_string(sheet); }

}  // namespace

bool HostJob::mall() {
  switch (m_mallAct) {
    case 0:
      LuaControl::GetInstance()->ToExeFile("Script/Mall.lua");
      m_mallHeard = goodsHeard();
      trace("mall: opening the mall");
      if (LuaControl::GetInstance()->CallFunc("Mall.main", "") < 0) {
        trace("mall: the mall window's script did not run");
        return true;
      }
      m_mallAct = 1;
      return false;
    case 1: {
      if (goodsHeard() == m_mallHeard || !hostWindowShows(kWindow)) return false;
      for (int sheet = 0; sheet < MallMgr::kSheets; ++sheet) {
        if (tap_button(kWindow, tab(sheet)).empty())
          trace("mall: sheet " + std::to_string(sheet) + " has no tab");
        else
          tellSheet(sheet);
      }
      const int potion = firstPotion(kPotionSheet);
      if (potion < 0) {
        trace("mall: no potion on sheet " + std::to_string(kPotionSheet));
        m_mallAct = 3;
        return false;
      }
      trace("mall: buying " + std::to_string(kPotions) + " of " +
            goodsText(kPotionSheet, ::mall()->GetMallItemID(kPotionSheet, potion)));
      m_mallResult = -1;
      m_mallResultCame = false;
      // The window's rows count from 1.
      if (tap_button(kWindow, tab(kPotionSheet)).empty() ||
          !hostType(kWindow, "count", std::to_string(kPotions)) ||
          tap_button(kWindow, "buy" + std::to_string(potion + 1)).empty()) {
        trace("mall: the potion's row is not there");
        m_mallAct = 3;
        return false;
      }
      m_mallAct = 2;
      return false;
    }
    case 2:
      if (!m_mallResultCame) return false;
      trace("mall: the purchase's result: " + std::to_string(m_mallResult));
      m_mallAct = 3;
      return false;
    case 3:
      if (hostWindowShows(kWindow) && tap_button(kWindow, "close").empty()) return false;
      m_mallAct = 4;
      return false;
    default:
      return !hostWindowShows(kWindow);
  }
}

unsigned int HostJob::on_mall_result(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_mall_buy_item>(cmd, "NET_SIS_mall_buy_item");
  if (!m) return 0;
  m_mallResult = static_cast<int32_t>(m->dw_error_code);
  m_mallResultCame = true;
  return 0;
}
