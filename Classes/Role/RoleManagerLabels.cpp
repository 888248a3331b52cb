// The least of the guild names and the kept speech that the role labels
// need.
#include <string>
#include <utility>

#include "GameLogic/NameMgr2.h"
#include "Role/RoleManager.h"

std::string RoleManager::getGuildName(uint32_t, uint32_t guildId) {
  std::string name;
  NameMgr2::getInstance()->queryGuildName(guildId, name);
  return name;
}

std::string RoleManager::getSayRecode(uint32_t id) {
  auto found = _mapSayRecode.find(id);
  if (found == _mapSayRecode.end()) return {};
  std::string text = std::move(found->second);
  _mapSayRecode.erase(found);
  return text;
}
