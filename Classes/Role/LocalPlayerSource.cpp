#include "Role/LocalPlayerSource.h"

#include "Role/LocalPlayer.h"
#include "Role/RoleManager.h"

std::optional<LocalPlayerFacts> RoleManagerLocalPlayer::localPlayer() const {
  LocalPlayer* player = RoleManager::getInstance()->getLocalPlayer();
  if (!player) return std::nullopt;
  LocalPlayerFacts facts;
  facts.roleClass = player->getAttribute(ERA_ROLETYPE);
  facts.roleType = player->getRoleType();
  facts.id = player->_id;
  facts.level = player->_level;
  facts.name = player->getNameUtf8();
  return facts;
}

const LocalPlayerSource& roleManagerLocalPlayer() {
  static const RoleManagerLocalPlayer player;
  return player;
}
