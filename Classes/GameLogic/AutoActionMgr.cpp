#include "GameLogic/AutoActionMgr.h"

AutoActionMgr* AutoActionMgr::getInstance() {
  static AutoActionMgr instance;
  return &instance;
}

AutoActionMgr::AutoActionMgr() = default;

void AutoActionMgr::Init() {}
void AutoActionMgr::Destroy() {}
void AutoActionMgr::Set_Auto_Action(bool) {}
bool AutoActionMgr::CanItemUse(uint32_t) { return true; }
std::string AutoActionMgr::pickUpErrorText(uint32_t) { return {}; }
unsigned AutoActionMgr::onServerMonsterKilled(s_net_cmd*) { return 0; }
unsigned AutoActionMgr::OnServerItemPickUp(s_net_cmd*) { return 0; }
unsigned AutoActionMgr::OnServerItemDisapper(s_net_cmd*) { return 0; }
