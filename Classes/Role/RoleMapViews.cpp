/*
 * Copies the state of the roles into plain view structs, so that the map views work without role
 * pointers. Each call asks the RoleManager for its roles anew and stores nothing here. Without a
 * local player the answers are nullopt and an empty path, and a run request is dropped.
 */
#include "Role/RoleMapViews.h"

#include "Role/LocalPlayer.h"
#include "Role/Monster.h"
#include "Role/Player.h"
#include "Role/RoleManager.h"

namespace {

MapViewRole::Kind kindOf(eCreatureType type) {
  switch (type) {
    case CT_PLAYER:
      return MapViewRole::Player;
    case CT_MONSTER:
      return MapViewRole::Monster;
    case CT_Gather:
      return MapViewRole::Gather;
    case CT_NPC:
      return MapViewRole::Npc;
    default:
      return MapViewRole::Other;
  }
}

}  // namespace

std::optional<MapViewPlayer> RoleMapViews::localPlayer() const {
  LocalPlayer* player = RoleManager::getInstance()->getLocalPlayer();
  if (!player) return std::nullopt;
  return MapViewPlayer{player->getMapTitlePoint(), player->getPosition(), player->getRoleAngle(),
                       player->_guildID, player->_teamID};
}

void RoleMapViews::forEachRemote(const std::function<void(const MapViewRole&)>& visit) const {
  // One view is reused for the whole loop and overwritten for each role, so a visitor must copy
  // what it wants to keep.
  MapViewRole view;
  for (const auto& [id, role] : RoleManager::getInstance()->getRoleMap()) {
    view.id = id;
    view.kind = kindOf(role->_creatureType);
    view.canSelect = role->CanSelect();
    // The cast is tried only when the creature type says monster; for other roles, or if the cast
    // fails, boss reads 0.
    const auto* monster =
        view.kind == MapViewRole::Monster ? dynamic_cast<Monster*>(role) : nullptr;
    view.boss = monster ? monster->GetBoss() : 0;
    view.icon = role->getIconminimap();
    view.guildId = role->_guildID;
    const auto* player = view.kind == MapViewRole::Player ? dynamic_cast<Player*>(role) : nullptr;
    view.teamId = player ? player->_teamID : Player::kNoTeam;
    view.position = role->getPosition();
    visit(view);
  }
}

std::vector<CCMapPoint> RoleMapViews::autoRunPath() const {
  LocalPlayer* player = RoleManager::getInstance()->getLocalPlayer();
  return player ? player->_autoMap : std::vector<CCMapPoint>();
}

void RoleMapViews::runToPoint(const engine::Vec2& point) {
  if (LocalPlayer* player = RoleManager::getInstance()->getLocalPlayer()) {
    player->runToPoint(point, "");
  }
}

RoleMapViews& roleMapViews() {
  static RoleMapViews views;
  return views;
}
