// The host's NPC list, through the sample's NpcList.lua: opened once the
// first NPC the map places is in view (so its talk answers the arrival),
// that NPC's row tapped through the touch input, which travels there; the
// arrival's talk window is answered by its option.
#include <mutex>
#include <string>

#include "HostJob.h"
#include "Map/MapManager.h"
#include "Role/LocalPlayer.h"
#include "Role/RoleManager.h"
#include "Script/CppLua.h"
#include "ZrExtend/ZrLayer.h"

namespace {

void trace(const std::string& line) { hostTrace(line); }

constexpr const char* kWindow = "NpcList";
constexpr const char* kTalkWindow = "NpcTalk";

bool shows(const char* window) {
  const ZrLayer* layer = CppLua::getInstance()->GetUsedLayer(window);
  return layer && layer->isVisible();
}

std::string tileText(const CCMapPoint& tile) {
  return std::to_string(tile._X) + "," + std::to_string(tile._Y);
}

}  // namespace

bool HostJob::npc_list() {
  CppLua* host = CppLua::getInstance();
  LocalPlayer* me = RoleManager::getInstance()->getLocalPlayer();
  if (!me) return false;
  switch (m_npcListAct) {
    case 0: {
      // The list is made once the map's load ends.
      MapManager* maps = MapManager::getInstance();
      if (maps->getMapStatus() != 0 || maps->isChangeMaping()) return false;
      c_safe_list<MapManager::CreatureInfo>& npcs = maps->getNpcInfo();
      std::lock_guard<c_safe_list<MapManager::CreatureInfo>> lock(npcs);
      if (npcs.empty()) {
        trace("npc list: no NPC on the map");
        return true;
      }
      const MapManager::CreatureInfo& first = npcs.front();
      if (!RoleManager::getInstance()->findNPC(static_cast<uint32_t>(first.typeID))) return false;
      std::string names;
      for (const MapManager::CreatureInfo& npc : npcs)
        names += (names.empty() ? "" : ", ") + npc.creatureName;
      trace("npc list: " + std::to_string(npcs.size()) + (npcs.size() == 1 ? " NPC: " : " NPCs: ") +
            names);
      trace("npc list: travelling to " + first.creatureName + " at " +
            tileText(CCMapPoint(static_cast<int>(first.pos.x), static_cast<int>(first.pos.y))));
      host->OpenLuaLayer(kWindow, "NpcList.Open");
      m_npcListAct = 1;
      return false;
    }
    case 1:
      if (!shows(kWindow) || tap_button(kWindow, "npc1").empty()) return false;
      if (!me->_bAutoRun) {
        m_failure = "the NPC list's row started no travel";
        return false;
      }
      m_npcListAct = 2;
      return false;
    case 2:
      if (me->_bAutoRun || !me->_bArrived) return false;
      trace("npc list: arrived at " + tileText(me->getMapTitlePoint()));
      m_npcListAct = 3;
      return false;
    case 3:
      // The arrival asked the server for the NPC's talk.
      if (!shows(kTalkWindow) || tap_button(kTalkWindow, "option").empty()) return false;
      m_npcListAct = 4;
      return false;
    default:
      return host->GetUsedLayer(kTalkWindow) == nullptr && host->GetUsedLayer(kWindow) == nullptr;
  }
}
