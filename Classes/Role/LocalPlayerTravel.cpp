// The map switch, the trigger check, the automatic mount and the travel
// requests.
//
// A trigger is used only by a player who stopped on it: every step start
// forgets the trigger, and the request goes out once the player has stood
// on it for 0.1 s with no automatic run or battle. The request locks the
// player until the server unlocks it or moves it.
#include <string>

#include "Base/message_id.h"
#include "GameLogic/GroundItemManager.h"
#include "GameLogic/SkillManager.h"
#include "Proto/LocalPlayerMsg.h"
#include "Role/ERoleAttribute.h"
#include "Role/LocalPlayer.h"
#include "Role/LocalPlayerWire.h"
#include "Role/PlayerMapSource.h"
#include "Role/RoleManager.h"
#include "Role/RoleSources.h"
#include "Socket/c_tcp_client.h"
#include "platform/android/Log.h"
#include "platform/engine/nodes/Node.h"

namespace {

using localwire::position;
using localwire::send;

constexpr float kTriggerWait = 0.1f;
constexpr int kRideLevel = 50;
constexpr float kRideEvery = 2.0f;
// The area kind where the map forbids riding.
constexpr int kNoRideArea = 15;

// Travel may end after the player it was asked for is gone: the arrival
// goes to the local player of the moment.
void arriveAtNpc(int result, int data) {
  if (LocalPlayer* player = RoleManager::getInstance()->getLocalPlayer())
    player->onGotoNPCCallBack(result, data);
}

void arriveAtPoint(int result, int data) {
  if (LocalPlayer* player = RoleManager::getInstance()->getLocalPlayer())
    player->onGotoMapCallBack(result, data);
}

}  // namespace

// The server's placement holds: a step left running would go on from
// its own start to its own end over the placed position, and the rest of
// the run would follow from there.
void LocalPlayer::switchMap() {
  _pStealRoleID = 0;
  _bShiftAttack = false;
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
  // The loot of the map left.
  _iPickSeriallID = 0;
  _AimPickInfo = AimInfo{};
  GroundItemManager* items = GroundItemManager::getInstance();
  items->clearMyItems();
  items->clearMyPickItems();
}

void LocalPlayer::inNewMap() {
  _bSwitchMapLock = false;
  _vecMovePoint.clear();
  _autoMap.clear();
}

void LocalPlayer::checkTrigger(float dt) {
  const auto free = [this] {
    return !_bAutoRun && !SkillManager::getInstance()->getHangUp() && _eRoleAct == RA_STAND;
  };
  if (_nRunCount != 0 && free()) {
    _nRunCount = 0;
    _fWaitTriggerTime = kTriggerWait;
    _dwWantTriggerID = playerMap().CheckTriggerID(getPosition());
  }
  if (_dwWantTriggerID == 0) return;
  if (_fWaitTriggerTime >= 0) _fWaitTriggerTime -= dt;
  if (_fWaitTriggerTime >= 0 || !free()) return;
  auto msg = net_cmd_of<NET_SIC_role_map_trigger>("NET_SIC_role_map_trigger");
  msg.dwTriggerID = _dwWantTriggerID;
  msg.dwMisc = 0;
  send(msg);
  telegram(M_TRANSMIT);
  android::log_print(android::LogPriority::Debug, "LocalPlayer", "player M_TRANSMIT----[%u]",
                     _dwWantTriggerID);
  _bTransLock = true;
  _dwWantTriggerID = 0;
}

void LocalPlayer::checkToRide(float dt) {
  if (_level < kRideLevel || getAttribute(ERA_RideState) != 0) return;
  _rideTimer -= dt;
  if (_rideTimer >= 0) return;
  _rideTimer = kRideEvery;
  // The map manager answers the area test with a truth value, taken as 1.
  const int area = static_cast<int>(roleMap().checkRoleArea(this));
  if (_canRide && (area != kNoRideArea || _canRideInSafe))
    RoleManager::getInstance()->sendRideMsg();
}

bool LocalPlayer::GotoMapForName(const std::string& map, const CCMapPoint& tile, int taskId) {
  _nAutoTaskID = taskId;
  return playerMap().AutoFindMap(map, tile, arriveAtPoint, taskId);
}

bool LocalPlayer::GotoNPCForID(const std::string& map, int npcId, int taskId) {
  m_iFindNPC = npcId;
  std::string npcMap;
  CCMapPoint tile;
  if (!playerMap().findRelationNpc(map, npcId, npcMap, tile)) {
    m_iFindNPC = 0;
    return false;
  }
  _findNpcMap = map;
  _nAutoTaskID = taskId;
  return playerMap().AutoFindMap(npcMap, tile, arriveAtNpc, taskId);
}

void LocalPlayer::onGotoNPCCallBack(int result, int data) {
  if (result != 0 || m_iFindNPC < 1) return;
  std::string npcMap;
  CCMapPoint tile;
  if (playerMap().findRelationNpc(_findNpcMap, m_iFindNPC, npcMap, tile)) {
    _ptClickAim = playerMap().getMapForTitle(tile);
    _bClickAim = true;
    _nAutoTaskID = data;
  }
  m_iFindNPC = 0;
}
