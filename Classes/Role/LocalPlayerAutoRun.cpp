// Click-to-move and the automatic run: the requests, the poll of the
// path-search thread, each path step as a walk or run, and the arrival.
//
// The arrival actions (the NPC talk and the Lua function) run once per
// request: a run that waits next to its destination, for a search still
// under way or for ever next to a blocked destination, does not repeat
// them. A found path that is empty once a blocked destination is trimmed
// from it ends the run as an arrival does.
#include <cstdlib>

#include "GameLogic/ExchangeBusinessMgr.h"
#include "GameLogic/MessageDispatcher.h"
#include "GameLogic/SkillManager.h"
#include "GameUI/NPCMgr.h"
#include "Role/LocalPlayer.h"
#include "Role/NPC.h"
#include "Role/PlayerMapSource.h"
#include "Role/RoleManager.h"
#include "Script/LuaControl.h"
#include "Task/TaskManager.h"
#include "platform/engine/nodes/Node.h"

namespace {

constexpr int kNpcTalkWaitMs = 10;

bool busy(LocalPlayer* player) {
  return player->isInRoleStateAny(ERA_ShuangXiu) || player->isInRoleStateAny(ERA_Stall) ||
         player->isInRoleStateAny(ERA_Exchange);
}

bool aroundEachOther(const CCMapPoint& a, const CCMapPoint& b) {
  return std::abs(a._X - b._X) <= 1 && std::abs(a._Y - b._Y) <= 1;
}

}  // namespace

// During the automatic battle the point is only stored in _ptSearchAim, which
// DoHangUpRunToSearchPath then heads for. Otherwise _bAutoRun is armed and CalculateAutoRun does
// the rest from poll to poll.
void LocalPlayer::runToPoint(const engine::Vec2& point, const std::string& endFunc) {
  if (busy(this)) return;
  // Drops the NPC of an earlier request, so that arrive() does not open its talk at the end of a
  // plain run.
  _iAutoRunNPCTypeID = -1;
  _autoRunEndCallFunc = endFunc;
  if (SkillManager::getInstance()->getHangUp()) {
    _ptSearchAim = point;
    return;
  }
  _bAutoRun = true;
  _bArrived = false;
  _ptAutoRunDst = point;
  _attackState = false;
  // CalculateAutoRun walks what is left in _autoMap before it searches, so tiles of an older path
  // would be walked first.
  _autoMap.clear();
}

void LocalPlayer::runPathTo(const engine::Vec2& point, int mapId) {
  LocalPlayer* player = RoleManager::getInstance()->getLocalPlayer();
  if (!player) return;
  if (busy(player)) {
    // The exchange is cancelled, but this request is dropped all the same; the caller has to ask
    // again.
    if (player->isInRoleStateAny(ERA_Exchange))
      ExchangeBusinessMgr::getInstance()->CancleExchange();
    return;
  }
  player->_targetPathMapId = mapId;
  engine::Vec2 to = point;
  MessageDispatcher::Instance()->DispatchMsg(0, player, player, M_PATHFIND, &to);
}

// Returns true when a step was tried in this call. A blocked step empties _autoMap, so the next
// call searches afresh.
bool LocalPlayer::CalculateAutoRun() {
  if (SkillManager::getInstance()->getHangUp() || !_bAutoRun) return false;
  PlayerMapSource& map = playerMap();
  const CCMapPoint dest = map.getTitleForMap(_ptAutoRunDst);
  const CCMapPoint here = getMapTitlePoint();
  if (dest == here) {
    // Cleared before arrive(), so that a new run started from the end function keeps its flag.
    _bAutoRun = false;
    _autoMap.clear();
    map.StopMove(0);
    arrive();
    return false;
  }
  if (!_autoMap.empty()) {
    autoRunOrWalk();
    return true;
  }
  const CCMapPoint start = getMapPosForMap();
  const PlayerPathAnswer answer = map.ThreadSearchTilePath(start, dest);
  // The search has no answer yet; _bAutoRun stays set and the next call polls again.
  if (answer.iResult == -1) return false;
  _autoMap.insert(_autoMap.end(), answer.tiles.begin(), answer.tiles.end());
  removeBegin(_autoMap, start);
  const bool destBlocked = map.isBlock(dest._X, dest._Y, true);
  // From (5,5) to a blocked (7,5), the path (5,5), (6,5), (7,5) shrinks to (6,5), and the run ends
  // beside the destination.
  if (destBlocked) removeEnd(_autoMap, dest);
  if (!_autoMap.empty()) {
    autoRunOrWalk();
    return true;
  }
  map.reloadAstarFinder();
  if (!aroundEachOther(dest, here)) return false;
  if (_iAutoRunNPCTypeID >= 1 || (answer.iResult == 1 && destBlocked)) {
    _bAutoRun = false;
    map.StopMove(0);
  }
  arrive();
  return false;
}

void LocalPlayer::arrive() {
  if (_bArrived) return;
  // Set before the scripts run, so that a runToPoint called from them can reset it for its own
  // arrival.
  _bArrived = true;
  if (_iAutoRunNPCTypeID >= 1) {
    const auto type = static_cast<uint32_t>(_iAutoRunNPCTypeID);
    if (NPC* npc = RoleManager::getInstance()->findNPC(type)) {
      if (TaskManager::GetInstance()->DoNPCScript(type, npc->_id, kNpcTalkWaitMs))
        NPCMgr::getInstance()->doExternNPCScript(type, npc->_id, true);
    }
    _iAutoRunNPCTypeID = -1;
  }
  if (!_autoRunEndCallFunc.empty()) LuaControl::GetInstance()->CallFunc(_autoRunEndCallFunc, "");
}

// Takes one tile off the path for a walk, or two for a run, and queues their map points in
// _vecMovePoint.
bool LocalPlayer::autoRunOrWalk() {
  if (_autoMap.empty()) return true;
  PlayerMapSource& map = playerMap();
  const CCMapPoint t0 = _autoMap.front();
  if (map.isBlock(t0._X, t0._Y, true)) {
    map.reloadAstarFinder();
    _vecMovePoint.clear();
    _autoMap.clear();
    return false;
  }
  _vecMovePoint.push_back(map.getMapForTitle(t0));
  _autoMap.erase(_autoMap.begin());
  if (!_autoMap.empty()) {
    const CCMapPoint t1 = _autoMap.front();
    const CCMapPoint here = getMapTitlePoint();
    // From (5,5) with t0 (6,5), a t1 of (7,5) gives (1,0) twice and the player runs. A t1 of (7,6)
    // gives (1,1) against (1,0), so this step is a walk and the turn waits for the next one.
    const bool straight = (t0 - here) == (t1 - t0);
    if (!map.isBlock(t1._X, t1._Y, true) && straight && !onlyWalk()) {
      _vecMovePoint.push_back(map.getMapForTitle(t1));
      _autoMap.erase(_autoMap.begin());
    }
  }
  telegram(M_JOYSTICKPRESS, &_data);
  return true;
}

void LocalPlayer::removeBegin(std::vector<CCMapPoint>& path, const CCMapPoint& tile) {
  if (!path.empty() && path.front() == tile) path.erase(path.begin());
}

void LocalPlayer::removeEnd(std::vector<CCMapPoint>& path, const CCMapPoint& tile) {
  if (!path.empty() && path.back() == tile) path.pop_back();
}

void LocalPlayer::walkPath(bool) { beginStep(false); }

void LocalPlayer::RunPath() { beginStep(true); }

void LocalPlayer::runPathCallback() {
  _node->stopAllActions();
  RunPath();
}
