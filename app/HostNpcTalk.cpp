// The host at an NPC's talk, by taps as a player would: the window of the
// first NPC in view opened once one is (as a tap on the NPC opens it), its
// "Talk" tapped, which asks the server for the NPC's script; the server's
// answer opens the talk window, whose option is tapped and answers back.
// The windows' lines are told by follow_windows.
#include <string>

#include "Base/TextEncoding.h"
#include "HostJob.h"
#include "Role/Role.h"
#include "Role/RoleDefine.h"
#include "Role/RoleManager.h"
#include "Script/CppLua.h"
#include "Script/LuaControl.h"
#include "ZrExtend/ZrLayer.h"

namespace {

void trace(const std::string& line) { hostTrace(line); }

constexpr const char* kNpcWindow = "NpcMenu";
constexpr const char* kTalkWindow = "NpcTalk";

const Role* firstNpc() {
  for (const auto& [id, role] : RoleManager::getInstance()->getAllRemoteRole())
    if (role && role->_creatureType == CT_NPC) return role;
  return nullptr;
}

bool shows(const char* window) {
  const ZrLayer* layer = CppLua::getInstance()->GetUsedLayer(window);
  return layer && layer->isVisible();
}

}  // namespace

bool HostJob::npc_talk() {
  switch (m_npcTalkAct) {
    case 0: {
      // The plan puts the step where an NPC comes into view.
      const Role* npc = firstNpc();
      if (!npc) return false;
      trace("npc talk: opening the window of " + hostRoleName(*npc));
      // The scripts' texts are GBK.
      LuaControl* lua = LuaControl::GetInstance();
      if (lua->ToExeFile("Script/NpcTalk.lua") != 1 ||
          lua->CallFunc("NpcTalk.Menu", "%ui%ui%s", npc->_typeID, npc->_id,
                        UTF8ToGBK(npc->getNameUtf8()).c_str()) < 0) {
        trace("npc talk: the NPC's window did not open");
        return true;
      }
      m_npcTalkAct = 1;
      return false;
    }
    case 1:
      if (!shows(kNpcWindow) || tap_button(kNpcWindow, "Talk").empty()) return false;
      m_npcTalkAct = 2;
      return false;
    case 2:
      // The server's answer opens the talk window.
      if (!shows(kTalkWindow) || tap_button(kTalkWindow, "option").empty()) return false;
      m_npcTalkAct = 3;
      return false;
    default:
      return CppLua::getInstance()->GetUsedLayer(kTalkWindow) == nullptr &&
             CppLua::getInstance()->GetUsedLayer(kNpcWindow) == nullptr;
  }
}
