/*
 * Keeps the ids of the dialog last opened; another NPC's type resets only _npcID, so _npcSID is
 * current only while _npcID equals kNpc.
 */
#include "Social/UpMgr.h"

#include "GameLogic/ManagerSources.h"

UpMgr* UpMgr::getInstance() {
  static UpMgr instance;
  return &instance;
}

void UpMgr::doTransScript(uint32_t npcTypeId, uint32_t scriptId) {
  if (npcTypeId != kNpc) {
    _npcID = 0xFFFFFFFF;
    return;
  }
  _npcSID = scriptId;
  _npcID = kNpc;
}

void UpMgr::onSelect(int) {
  // ERA_ShuangXiu, ERA_Stall, ERA_Exchange: read, and nothing follows.
  ManagerRoles& roles = managerRoles();
  for (const int state : {10010, 10011, 10012}) (void)roles.localAttribute(state);
}
