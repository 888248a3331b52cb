// The host's inspection and keys: what a player does to look at another
// one (ask for him, then read what his window shows once it opened) and
// to press the PK-mode key. The window is the sample's script's; its
// labels are read as the player sees them.
#include <string>

#include "GameLogic/AutoGameSetMgr.h"
#include "GameLogic/RemoteRoleStateMgr.h"
#include "HostJob.h"
#include "Script/CppLua.h"
#include "ZrExtend/ZrLabel.h"

namespace {

void trace(const std::string& line) { hostTrace(line); }

constexpr uint32_t kInspected = 9001;
constexpr const char* kInspectedName = "Lin";
constexpr const char* kWindow = "OtherRoleEquip";
constexpr int kSlots = 16;
constexpr int kPkKey = 31;
constexpr int kPresses = 2;

const char* const kModes[] = {"peace",   "guild", "all",          "team",
                              "justice", "camp",  "man and wife", "alliance"};

std::string modeName(int mode) {
  return mode >= 0 && mode < 8 ? kModes[mode] : "mode " + std::to_string(mode);
}

const ZrLabel* windowLabel(const std::string& name) {
  return dynamic_cast<const ZrLabel*>(CppLua::getInstance()->GetNode(kWindow, name));
}

// The guild's name comes after the view that opened the window; a window
// opened before it shows none.
bool guildShown(const RemoteRoleStateMgr& look, const std::string& shown) {
  if ((look.getGuildID() & 0xFFFFFFFFu) == 0xFFFFFFFFu) return true;
  return !look.m_GuildName.empty() &&
         shown.find(", guild " + look.m_GuildName + ",") != std::string::npos;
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
    case 1:
    case 2: {
      // Asked again within fifteen seconds, the window opens anew from
      // what came, without a request. Twice in one frame, the second
      // window takes the place of the first one, which is still alive.
      const ZrLabel* shown = windowLabel("look");
      if (!shown) return false;
      if (!guildShown(*look, shown->getString())) {
        if (m_inspectAct == 1 && !look->m_GuildName.empty()) {
          // Twice in one frame, as a double tap on the button does.
          look->RefreshRemoteRoleAllInfo(kInspected, kInspectedName);
          look->RefreshRemoteRoleAllInfo(kInspected, kInspectedName);
          m_inspectAct = 2;
        }
        return false;
      }
      trace("inspect: " + shown->getString());
      for (int slot = 0; slot < kSlots; ++slot)
        if (const ZrLabel* worn = windowLabel("worn" + std::to_string(slot)))
          trace("inspect: worn " + worn->getString());
      m_inspectAct = 3;
      return false;
    }
    default: {
      AutoGameSetMgr* keys = AutoGameSetMgr::getInstance();
      keys->DoOldFun(kPkKey);
      trace("keys: the PK-mode key sends " + modeName(keys->m_iPlayerMode));
      return ++m_inspectAct == 3 + kPresses;
    }
  }
}
