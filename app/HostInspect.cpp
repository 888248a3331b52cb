// The host's inspection and keys: what the scripts would do to look at
// another player (ask for him, then read what his window shows once it
// opened) and to press the PK-mode key. The host stands in for the
// window's bindings and the key's button.
#include <string>

#include "GameLogic/AutoGameSetMgr.h"
#include "GameLogic/PackageManager.h"
#include "GameLogic/RemoteRoleStateMgr.h"
#include "HostJob.h"
#include "Script/CppLua.h"

namespace {

void trace(const std::string& line) { hostTrace(line); }

constexpr uint32_t kInspected = 9001;
constexpr const char* kInspectedName = "Lin";
constexpr int kPkKey = 31;
constexpr int kPresses = 2;

const char* const kModes[] = {"peace",   "guild", "all",          "team",
                              "justice", "camp",  "man and wife", "alliance"};

std::string modeName(int mode) {
  return mode >= 0 && mode < 8 ? kModes[mode] : "mode " + std::to_string(mode);
}

}  // namespace

bool HostJob::inspect() {
  RemoteRoleStateMgr* look = RemoteRoleStateMgr::getInstance();
  switch (m_inspectAct) {
    case 0:
      trace("inspect: asking for player " + std::to_string(kInspected) + " " + kInspectedName);
      look->RefreshRemoteRoleAllInfo(kInspected, kInspectedName);
      m_inspectAct = 1;
      return false;
    case 1: {
      // The window opens with the view; the guild's name may come a little later.
      if (!CppLua::getInstance()->GetUsedLayer("OtherRoleEquip")) return false;
      if ((look->getGuildID() & 0xFFFFFFFFu) != 0xFFFFFFFFu && look->m_GuildName.empty())
        return false;
      const std::string guild = look->m_GuildName.empty() ? "no guild" : look->m_GuildName;
      trace("inspect: " + look->GetRoleName() + ", level " +
            std::to_string(look->m_RemoteRole_Tag.level) + ", guild " + guild + ", power " +
            std::to_string(look->getFightLi()));
      PackageManager* items = PackageManager::getInstance();
      for (const auto& [slot, piece] : look->m_map_remote_role_equip)
        trace("inspect: worn " + std::to_string(slot) + ": " +
              items->getItemTypeData(piece.typeID).name);
      m_inspectAct = 2;
      return false;
    }
    default: {
      AutoGameSetMgr* keys = AutoGameSetMgr::getInstance();
      keys->DoOldFun(kPkKey);
      trace("keys: the PK-mode key sends " + modeName(keys->m_iPlayerMode));
      return ++m_inspectAct == 2 + kPresses;
    }
  }
}
