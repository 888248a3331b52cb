// The host's automatic-play settings: the sample's Script/AutoPlay.lua
// sets them as the automatic-play window would, and the trace tells what
// the settings then hold and where the script sees the player stand.
#include <cstdio>
#include <string>

#include "GameLogic/AutoGameSetMgr.h"
#include "GameLogic/GroundItemManager.h"
#include "GameLogic/PackageManager.h"
#include "HostJob.h"
#include "Script/LuaControl.h"

namespace {

void trace(const std::string& line) { hostTrace(line); }

constexpr const char* kScript = "Script/AutoPlay.lua";

// A type without a name is shown by its number, such as "item 12", so the line still tells which
// one it was.
std::string typeName(uint32_t type) {
  const std::string& name = PackageManager::getInstance()->getItemTypeData(type).name;
  return name.empty() ? "item " + std::to_string(type) : name;
}

// "auto-play: slot 0 drinks Small HP Potion below 50 % HP".
std::string slotLine(const BaoHuData& slot, int valueType) {
  // Value type 1 reads the slot's percentage; any other type reads its absolute amount, printed
  // without a percent sign.
  const std::string below =
      valueType == 1 ? std::to_string(slot.iValuePercent) + " %" : std::to_string(slot.iValueNum);
  return "auto-play: slot 0 " + std::string(slot.iStartUp ? "drinks " : "keeps ") +
         typeName(slot.iItemTypeID) + " below " + below + " HP";
}

}  // namespace

// Returns false only while the package manager is not initialised. A script that does not run, or
// that finds no potion, is reported in the trace and still returns true.
bool HostJob::autoplay() {
  if (!PackageManager::getInstance()->_init) return false;
  LuaControl* lua = LuaControl::GetInstance();
  if (lua->ToExeFile(kScript) != 1) {
    trace(std::string("auto-play: ") + kScript + " did not run");
    return true;
  }
  // A result of 0 is taken as no potion found, and the settings are then not traced.
  if (lua->CallFunc("AutoPlay.Set", "") == 0) {
    trace("auto-play: no potion in the bag");
    return true;
  }
  // The values are read back from the managers rather than from the script, so the trace shows
  // what was really stored. Without data for slot 0 its line is left out and the rest still
  // follows.
  AutoGameSetMgr* settings = AutoGameSetMgr::getInstance();
  if (const BaoHuData* slot = settings->getOneBaoHuData(0))
    trace(slotLine(*slot, settings->GetBaoHuValueType()));
  const GroundItemManager* ground = GroundItemManager::getInstance();
  char interval[32];
  // One decimal is enough here; std::to_string would print 0.5 as 0.500000.
  std::snprintf(interval, sizeof interval, "%.1f", ground->pickInterval());
  trace("auto-play: fight range " +
        std::to_string(settings->GetAutoGameFunEvent(EAutoGame_AutoFightRange)) +
        " tiles; loot picked " +
        (settings->GetAutoGameFunEvent(EAutoGame_AutoPickAllItem) == 1 ? "up" : "by hand") +
        " within " + std::to_string(ground->pickRange()) + " tiles every " + interval + " s");
  // Both functions are asked through Lua, so these are the numbers a script sees. Row is called
  // twice, with 0 for the plain row and with 1 for the row counted from the map's foot.
  const int x = lua->CallFunc("AutoPlay.Column", "");
  trace("auto-play: the role stands at " + std::to_string(x) + "," +
        std::to_string(lua->CallFunc("AutoPlay.Row", "%i", 0)) + ", row " +
        std::to_string(lua->CallFunc("AutoPlay.Row", "%i", 1)) + " from the map's foot");
  return true;
}
