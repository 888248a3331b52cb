#include "GameUI/NPCMgr.h"

NPCMgr* NPCMgr::getInstance() {
  static NPCMgr instance;
  return &instance;
}

void NPCMgr::doExternNPCScript(uint32_t npcTypeId, uint32_t, bool) { m_iNPCID = npcTypeId; }
