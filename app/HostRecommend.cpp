// The host's new-equipment tip: the tip's script ("NewEquipTip.UpdateNewEquip",
// which the world calls when a better piece came into the bag) is watched,
// each call told with what the tip offers (the newest recommended piece and
// its slot); as a plan step, the host waits until the tip has offered one.
#include <lua.hpp>
#include <string>

#include "GameLogic/PackageManager.h"
#include "HostJob.h"
#include "Script/LuaControl.h"

namespace {

// Wraps the tip's function, whoever defined it (the sample's main window
// script does), so that each call is counted before it runs; again when
// the scripts define it anew.
constexpr const char* kWatch = R"lua(
NewEquipTip = NewEquipTip or {}
if NewEquipTip.UpdateNewEquip ~= HostTipWatch then
  local shown = NewEquipTip.UpdateNewEquip
  HostTipWatch = function(...)
    HostTipCalls = (HostTipCalls or 0) + 1
    if shown then return shown(...) end
  end
  NewEquipTip.UpdateNewEquip = HostTipWatch
end
local calls = HostTipCalls or 0
HostTipCalls = 0
return calls
)lua";

// The tip's calls since the last look.
int tipCalls() {
  lua_State* L = LuaControl::GetInstance()->GetLuaState();
  if (!L) return 0;
  const int top = lua_gettop(L);
  int calls = 0;
  if (luaL_dostring(L, kWatch) == 0) calls = static_cast<int>(lua_tointeger(L, -1));
  lua_settop(L, top);
  return calls;
}

// "Gold Ring (rank 4) for slot 9", or empty when nothing is offered.
std::string offerText() {
  PackageManager* p = PackageManager::getInstance();
  if (p->m_deqBestEquip.empty()) return {};
  const int64_t newest = p->m_deqBestEquip.back();
  const tagStallGoodsInfo* piece = p->getItem(EICT_Bag, newest);
  if (!piece) return {};
  std::string slots;
  for (const auto& [slot, serial] : p->m_mapBestEquipRecommend)
    if (serial == newest) slots += (slots.empty() ? "" : " and ") + std::to_string(slot);
  return p->getItemTypeData(piece->typeID).name + " (rank " +
         std::to_string(p->getEquipTypeData(piece->typeID).rankIndex) + ") for slot " + slots;
}

}  // namespace

void HostJob::follow_new_equip() {
  for (int i = tipCalls(); i > 0; --i) {
    const std::string offer = offerText();
    hostTrace(offer.empty() ? "new-equipment tip: nothing left to offer"
                            : "new-equipment tip: offers " + offer);
    if (!offer.empty()) m_tipOffered = true;
  }
}

bool HostJob::new_equip() { return m_tipOffered; }
