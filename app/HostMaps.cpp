// The host at the map views of the sample's MiniMap.lua and WorldMap.lua,
// as a player: the mini map on the main window, told once its picture has
// come and it marks every role in view; the world map opened by the HUD's
// button, a tap on the field's wall (the player runs to the free tile
// beside it), then a press held on a tile until the script's long-press
// function runs the player there with NET_RunToPoint; the world map
// closed. Then the village head, tapped on the map, and reached by the
// automatic run: each click asks the server for his script, whose answer
// opens the talk window, closed by its option. Tiles are told as the
// views show them, rows from the top.
#include <string>
#include <vector>

#include "HostJob.h"
#include "Map/MapManager.h"
#include "Role/LocalPlayer.h"
#include "Role/Role.h"
#include "Role/RoleDefine.h"
#include "Role/RoleManager.h"
#include "Script/CppLua.h"
#include "Script/LuaControl.h"
#include "ZrExtend/CLuaNode.h"
#include "ZrExtend/MapViewSources.h"
#include "ZrExtend/ZrBigMap.h"
#include "ZrExtend/ZrLabel.h"
#include "ZrExtend/ZrLayer.h"
#include "ZrExtend/ZrMiniMapNodeUI.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/events/TouchInput.h"

namespace {

void trace(const std::string& line) { hostTrace(line); }

// The field's wall, the first free tile of the ring around the tapped
// one (where the tap runs the player), and a free tile west of it for the
// long press. A run may stop on its way, between path searches: the
// player is done when it stands where it was sent.
const CCMapPoint kWall(20, 22);
const CCMapPoint kBesideWall(19, 21);
const CCMapPoint kPressed(8, 12);
constexpr const char* kLongPress = "WorldMap.OnLongPress";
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

ZrMiniMapNodeUI* miniMap() {
  return dynamic_cast<ZrMiniMapNodeUI*>(CppLua::getInstance()->GetNode("MainUI", "miniMap"));
}

ZrBigMap* worldMap() {
  return dynamic_cast<ZrBigMap*>(CppLua::getInstance()->GetNode("WorldMap", "map"));
}

LocalPlayer* me() { return RoleManager::getInstance()->getLocalPlayer(); }

// Standing, with no automatic run left.
bool idle() {
  const LocalPlayer* player = me();
  return player && player->isStandStatus() && !player->isMoving() && mapViewRoles() &&
         mapViewRoles()->autoRunPath().empty();
}

std::string shown(const CCMapPoint& tile) {
  const MapManager* maps = MapManager::getInstance();
  const stdBaseMapInfoDB* box = maps->GetMapBoxSize(maps->getMapCopyName(maps->getCurMapId()));
  return mapViewTileText(tile, box ? static_cast<float>(box->h) : 0.0f, ",");
}

// The roles the mini map marks: those that can be selected, but for
// bosses and the monsters of a map that hides them; 0 until the field's
// two players and an NPC are among them (the players come once the
// server has answered the client's question about them).
size_t marked() {
  size_t n = 0, players = 0;
  bool npc = false;
  const bool hideMonsters = mapViewMaps() && mapViewMaps()->getHideMonster() > 0;
  mapViewRoles()->forEachRemote([&](const MapViewRole& role) {
    if (!role.canSelect) return;
    if (role.kind == MapViewRole::Monster && (hideMonsters || role.boss >= 10)) return;
    players += role.kind == MapViewRole::Player ? 1 : 0;
    npc = npc || role.kind == MapViewRole::Npc;
    ++n;
  });
  return players >= 2 && npc ? n : 0;
}

std::string counted(size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// "mini map sample_field 5,25: 2 players, 1 NPC, 1 monster, 1
// gatherable": the markers shown, by the kind of their role and, for
// players, by their picture.
std::string markersLine(const ZrMiniMapNodeUI& map) {
  const sMapPointPic pictures = map.getPictures();
  size_t players = 0, team = 0, guild = 0, npcs = 0, monsters = 0, gatherables = 0;
  for (const auto& [id, dot] : map.getMarkers()) {
    if (!dot.NodePic->isVisible()) continue;
    const Role* role = RoleManager::getInstance()->findRoleOny(id);
    if (!role) continue;
    switch (role->_creatureType) {
      case CT_PLAYER:
        (dot.strPicName == pictures.strPic_Team    ? team
         : dot.strPicName == pictures.strPic_Guild ? guild
                                                   : players)++;
        break;
      case CT_NPC:
        ++npcs;
        break;
      case CT_Gather:
        ++gatherables;
        break;
      default:
        ++monsters;
        break;
    }
  }
  std::string line = "mini map " + map.getNameLabel()->getString() + " " +
                     map.getPositionLabel()->getString() + ": " +
                     counted(players, "player", "players");
  if (team) line += ", " + counted(team, "teammate", "teammates");
  if (guild) line += ", " + counted(guild, "guild member", "guild members");
  line += ", " + counted(npcs, "NPC", "NPCs") + ", " + counted(monsters, "monster", "monsters") +
          ", " + counted(gatherables, "gatherable", "gatherables");
  return line;
}

size_t markersShown(const ZrMiniMapNodeUI& map) {
  size_t n = 0;
  for (const auto& [id, dot] : map.getMarkers()) n += dot.NodePic->isVisible() ? 1 : 0;
  return n;
}

engine::Vec2 onView(const ZrBigMap& view, const CCMapPoint& tile) {
  return view.convertToWorldSpace(
      view.GetCorrectPosToMap(MapManager::getInstance()->getMapForTitle(tile)));
}

// The window's own input, which keeps a held finger across frames.
engine::TouchInput& touches() { return *engine::Director::getInstance()->getTouchInput(); }

}  // namespace

bool HostJob::maps() {
  LuaControl* lua = LuaControl::GetInstance();
  switch (m_mapsAct) {
    case 0:
      if (!CppLua::getInstance()->GetUsedLayer("MainUI")) return false;
      if (lua->ToExeFile("Script/MiniMap.lua") != 1 || !miniMap()) {
        trace("maps: the mini map's script did not make it");
        return true;
      }
      m_mapsAct = 1;
      return false;
    case 1: {
      // Told once the picture is in and every role in view has its marker.
      const ZrMiniMapNodeUI* map = miniMap();
      if (!map || !map->isVisible() || map->getMapHolder()->getChildren().empty()) return false;
      const size_t roles = marked();
      if (roles == 0 || markersShown(*map) != roles) return false;
      trace(markersLine(*map));
      m_mapsAct = 2;
      return false;
    }
    case 2:
      // The world map goes over the main window: once the board's notice
      // came and its link was tapped, no tap of the host's falls on it.
      if (!m_noticeRose || !m_noticeLink.empty()) return false;
      if (!idle() || tap_button("MainUI", "worldMap").empty()) return false;
      m_mapsAct = 3;
      return false;
    case 3: {
      const ZrBigMap* view = worldMap();
      if (!view || !view->getPicture() || !hostWatchScript(kLongPress, kLongPress)) return false;
      hostScriptCalls(kLongPress);
      trace("world map: " + view->getBoundMapName()->getString() + ", the player at " +
            view->getBoundRolePos()->getString());
      m_mapsDrops = m_drops;
      const bool blocked = MapManager::getInstance()->isBlock(kWall);
      touches().tap(1, onView(*view, kWall));
      trace("world map: tapped " + shown(kWall) + (blocked ? " on the wall" : ""));
      m_mapsAct = 4;
      return false;
    }
    case 4: {
      // A dropped connection's replay ends the run: it goes out again.
      if (idle() && m_drops != m_mapsDrops && !(me()->getMapTitlePoint() == kBesideWall)) {
        m_mapsDrops = m_drops;
        trace("world map: the run was lost with the connection; running again");
        mapViewRoles()->runToPoint(MapManager::getInstance()->getMapForTitle(kBesideWall));
      }
      if (!idle() || !(me()->getMapTitlePoint() == kBesideWall)) return false;
      trace("world map: the player ran to " + shown(me()->getMapTitlePoint()));
      const ZrBigMap* view = worldMap();
      if (!view) return true;
      touches().touchBegan(1, onView(*view, kPressed));
      m_mapsAct = 5;
      return false;
    }
    case 5: {
      const std::vector<std::vector<std::string>> calls = hostScriptCalls(kLongPress);
      if (calls.empty()) return false;
      const ZrBigMap* view = worldMap();
      if (view) touches().touchEnded(1, onView(*view, kPressed));
      const std::vector<std::string>& call = calls.front();
      trace("world map: held " + shown(kPressed) + ", " + kLongPress + "(" +
            (call.size() == 2 ? call[0] + ", " + call[1] : std::string("?")) + ")");
      m_mapsAct = 6;
      return false;
    }
    case 6: {
      if (idle() && m_drops != m_mapsDrops && !(me()->getMapTitlePoint() == kPressed)) {
        m_mapsDrops = m_drops;
        trace("world map: the run was lost with the connection; NET_RunToPoint again");
        // The script's call again, with the row as the press named it.
        const MapManager* maps = MapManager::getInstance();
        const stdBaseMapInfoDB* box =
            maps->GetMapBoxSize(maps->getMapCopyName(maps->getCurMapId()));
        if (box) lua->CallFunc("NET_RunToPoint", "%i%i", kPressed._X, box->h - kPressed._Y);
      }
      if (!idle() || !(me()->getMapTitlePoint() == kPressed)) return false;
      const ZrMiniMapNodeUI* map = miniMap();
      trace("world map: the press ran the player to " + shown(me()->getMapTitlePoint()) +
            "; the mini map shows " + (map ? map->getPositionLabel()->getString() : "nothing"));
      lua->CallFunc("WorldMap.Close", "");
      m_mapsAct = 7;
      return false;
    }
    case 7: {
      // The village head, tapped on the map: the click asks the server for
      // his script, whose answer opens the talk window.
      if (CppLua::getInstance()->GetUsedLayer("WorldMap")) return false;
      const Role* npc = firstNpc();
      if (!npc || lua->ToExeFile("Script/NpcTalk.lua") != 1) {
        trace("maps: no NPC to tap");
        return true;
      }
      m_mapsNpc = npc->_id;
      trace("maps: tapping " + hostRoleName(*npc) + " on the map");
      tap(npc->getMapTitlePoint());
      m_mapsAct = 8;
      return false;
    }
    case 8:
    case 10:
      if (!shows(kTalkWindow) || tap_button(kTalkWindow, "option").empty()) return false;
      ++m_mapsAct;
      return false;
    case 9: {
      // Then the automatic run to him: its arrival clicks him.
      if (CppLua::getInstance()->GetUsedLayer(kTalkWindow)) return false;
      const Role* npc = RoleManager::getInstance()->findRoleOny(m_mapsNpc);
      if (!npc) return true;
      trace("maps: running to " + hostRoleName(*npc) + " with NET_RunToRoleID");
      lua->CallFunc("NET_RunToRoleID", "%ui", m_mapsNpc);
      m_mapsAct = 10;
      return false;
    }
    default:
      return CppLua::getInstance()->GetUsedLayer(kTalkWindow) == nullptr;
  }
}
