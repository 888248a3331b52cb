#include "GameLogic/ShopMgr.h"

#include <string>

#include "Base/NeighbourCalls.h"

ShopMgr* ShopMgr::getInstance() {
  static ShopMgr instance;
  return &instance;
}

void ShopMgr::onNpcTalk(unsigned npcTypeId, unsigned npcId) {
  noteNeighbourCall("ShopMgr::onNpcTalk " + std::to_string(npcTypeId) + " " +
                    std::to_string(npcId));
}
