// The map switch, the trigger check, the automatic mount and the travel
// requests. The trigger check, the mount and travel are not built yet:
// they do nothing, and travel is noted and reports no walk started.
#include <string>

#include "Base/NeighbourCalls.h"
#include "GameLogic/SkillManager.h"
#include "Role/LocalPlayer.h"
#include "Role/PlayerMapSource.h"
#include "platform/engine/nodes/Node.h"

// The server's placement holds: a step left running would go on from
// its own start to its own end over the placed position, and the rest of
// the run would follow from there.
void LocalPlayer::switchMap() {
  _pStealRoleID = 0;
  _ptSearchAim = {-1, -1};
  _bSwitchMapMove = true;
  _bSwitchMapLock = true;
  _nAttactStatus = 0;
  telegram(M_LpStand);
  _node->stopAllActions();
  _vecMovePoint.clear();
  stopAni();
  resetMove();
  playStandAni();
  _bAutoRun = false;
  SkillManager::getInstance()->setHangUp(false, 0);
  playerMap().SetAutoFindMap(false);
  _bClickGather = false;
}

void LocalPlayer::inNewMap() {
  _bSwitchMapLock = false;
  _vecMovePoint.clear();
  _autoMap.clear();
}

bool LocalPlayer::GotoMapForName(const std::string& map, const CCMapPoint& tile, int taskId) {
  noteNeighbourCall("LocalPlayer::GotoMapForName " + map + " " + std::to_string(tile._X) + " " +
                    std::to_string(tile._Y) + " " + std::to_string(taskId));
  return false;
}

bool LocalPlayer::GotoNPCForID(const std::string& map, int npcId, int taskId) {
  noteNeighbourCall("LocalPlayer::GotoNPCForID '" + map + "' " + std::to_string(npcId) + " " +
                    std::to_string(taskId));
  return false;
}

void LocalPlayer::checkTrigger(float) {}
void LocalPlayer::checkToRide(float) {}
void LocalPlayer::onGotoNPCCallBack(int, int) {}
