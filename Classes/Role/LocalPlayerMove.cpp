// The local player's steps: the joystick's wish, the per-frame run step,
// the tiles of a walk or run, the start and end of a step, its time, the
// messages of moving, standing and facing, the correction after a refused
// step, the end of every move when the server places the player, and the
// footsteps.
//
// A step is told to the server before anything moves. A step whose speed
// attribute is 0 or less has no finite time: it does not start, no message
// goes out, and the player stands.
#include <cmath>
#include <string>

#include "Act/CActorRole.h"
#include "Base/NeighbourCalls.h"
#include "Base/message_id.h"
#include "GameLogic/GroundItemManager.h"
#include "GameLogic/MessageDispatcher.h"
#include "GameLogic/SkillManager.h"
#include "Proto/LocalPlayerMsg.h"
#include "Role/LocalPlayer.h"
#include "Role/LocalPlayerStates.h"
#include "Role/LocalPlayerWire.h"
#include "Role/PlayerMapSource.h"
#include "Script/LuaControl.h"
#include "Socket/c_tcp_client.h"
#include "Sound/CSoundMgr.h"
#include "platform/android/Log.h"
#include "platform/engine/nodes/Node.h"

namespace {

using localwire::position;
using localwire::send;

constexpr int kRideSounds = 1000;
constexpr uint32_t kSkillSerial = 1010001;
constexpr uint32_t kCollectSkill = 90400;

void sendMove(const char* name, const engine::Vec2& from, const engine::Vec2& to) {
  auto msg = net_cmd_of<NET_SIC_mouse_move>(name);
  position(msg.srcPos, from);
  position(msg.dstPos, to);
  send(msg);
}

// The unit facing of each direction, by eOctDir.
constexpr float kFaceX[8] = {0, -1, -1, -1, 0, 1, 1, 1};
// Both tables are read with the same index: entry 1 is (-1, 1), and a diagonal keeps a full 1 on
// each axis.
constexpr float kFaceZ[8] = {1, 1, 0, -1, -1, -1, 0, 1};

}  // namespace

void LocalPlayer::telegram(eMessage msg, void* data) {
  MessageDispatcher::Instance()->DispatchMsg(0, this, this, msg, data);
}

// A walk or run wish stays in _eOctDir, where updateRun reads it each frame and onRunCallBack
// reads it at a step's end. A pure turn is carried out at once and leaves no wish behind.
void LocalPlayer::runWithDir(eOctDir dir, bool bTurnDir, bool bRun) {
  // A refused call changes nothing, so an earlier wish stays in force.
  if (_bRampageLock || _fStiffTime > 0 || inStiffState() || getAttribute(ERA_Stall) > 0) return;
  _eOctDir = dir;
  _bRightMouse = bRun;
  _bTurnDir = bTurnDir;
  if (!bTurnDir) return;
  _eOctDir = OD_Num;
  // The range is checked first because OD_Num, the value for no direction, has no neighbouring
  // tile.
  if (dir >= OD_UP && dir < OD_Num && _eRoleAct == RA_STAND)
    turnTowards(playerMap().getPostionForDir(getPosition(), dir));
}

void LocalPlayer::TurnDirToPos(const engine::Vec2& point) {
  // The joystick's wish is dropped even when the turn below is refused.
  _eOctDir = OD_Num;
  if (!isDoneStatus()) return;
  const engine::Vec2 way = point - getPosition();
  // A point at the player's own position gives no direction to turn to.
  if (way.x == 0 && way.y == 0) return;
  turnTowards(playerMap().getPostionForDir(getPosition(), getDirForPoint(way)));
}

// Returns false when turnDir refuses the turn, and then M_TURNHEAD is not sent. CalculateRoleMove
// uses that answer to decide whether to stand instead.
bool LocalPlayer::turnTowards(const engine::Vec2& point) {
  if (!turnDir(point, -1)) return false;
  telegram(M_TURNHEAD);
  return true;
}

void LocalPlayer::stopRoleAct() {
  StopTask();
  _pEnemyRoleID = 0;
  telegram(M_LpStand);
}

// Works down a fixed order of priority: stealing, a pending attack, the joystick, then the
// automatic actions and gathering. The first that applies ends the frame, so moving a check
// changes what overrides what.
bool LocalPlayer::updateRun(float dt) {
  if (_bSwitchMapMove && (_eRoleAct == RA_RUN || _eRoleAct == RA_WALK)) _bSwitchMapMove = false;
  if (StealRole(dt)) return true;
  if (!isDoneStatus()) return true;
  const bool stiff = isStiffTime();
  if (_nAttactStatus != 0 && !stiff && !(_eRoleAct == RA_PERATTACK && _nPreAttackStatus == 1)) {
    doShiftAttack();
    return true;
  }
  // A held direction ends the frame even while stiff, so no automatic action can slip in under the
  // joystick.
  if (_eOctDir != OD_Num) {
    if (!stiff) CalculateRoleMove(_eOctDir, false);
    return true;
  }
  if (_bSwitchMapLock || _bTransLock || stiff) return true;
  if (_eRoleAct == RA_STAND && getAttribute(ERA_Stall) <= 0) {
    DoHangUpGuardianShield();
    DoAutoMagicShield();
  }
  if (_eRoleAct == RA_PERATTACK && _nPreAttackStatus == 1) return true;
  // The calls short-circuit: once one of them acts, the later ones do not run in this frame.
  if (ToHangUp(dt) || CalculateAutoRun() || CalculateRoleRunAttack(dt) || RunToAim(dt)) return true;
  if (_bClickGather) {
    if (ClickGather()) {
      DoGather();
    } else {
      _bClickGather = false;
      _ptClickFace = {0, 0};
    }
  }
  return true;
}

// The direction comes from _eOctDir, not from the unnamed parameter. standWhenBlocked is true when
// a step has just ended, so a player who can neither step nor turn stops running on the spot.
bool LocalPlayer::CalculateRoleMove(eOctDir, bool standWhenBlocked) {
  if (_eOctDir == OD_Num) {
    telegram(M_LpStand);
    return false;
  }
  // Steering by hand discards the rest of an automatic path.
  _autoMap.clear();
  const engine::Vec2 at = getPosition();
  const engine::Vec2 next = playerMap().getPostionForDir(at, _eOctDir);
  if (_bTurnDir) {
    turnTowards(next);
    return true;
  }
  // getRunDirVector only appends, so points left from an earlier step must go first.
  _vecMovePoint.clear();
  if (getRunDirVector(at, _vecMovePoint, _eOctDir, _bRightMouse, false) && !_vecMovePoint.empty()) {
    telegram(M_JOYSTICKPRESS, &_data);
    return true;
  }
  if (!turnTowards(next) && standWhenBlocked) telegram(M_LpStand);
  return true;
}

// Gives one point for a walk and two for a run; startMove tells the two apart by that count. A
// blocked first tile fails the step, while a blocked second tile only shortens a run to a walk.
bool LocalPlayer::getRunDirVector(const engine::Vec2& from, std::vector<engine::Vec2>& out,
                                  eOctDir dir, bool bRun, bool) {
  if (_eOctDir == OD_Num) return false;
  PlayerMapSource& map = playerMap();
  const CCMapPoint t0 = map.getTitleForMap(from);
  const CCMapPoint t1 = MapForDir(t0, dir);
  const CCMapPoint t2 = MapForDir(t1, dir);
  if (map.isBlock(t1._X, t1._Y, true)) return false;
  out.push_back(map.getMapForTitle(t1));
  if (onlyWalk() || !bRun) return true;
  if (!map.isBlock(t2._X, t2._Y, true)) out.push_back(map.getMapForTitle(t2));
  return true;
}

// With gRoleBaseWeight off, only _bWalkOnly forces walking. With it on, 10 hit points or fewer, or
// a full load, also do.
bool LocalPlayer::onlyWalk() {
  if (_bWalkOnly) return true;
  return gRoleBaseWeight && (getRoleHP() < 11 || getRoleWeightFull());
}

// Uses up the points in _vecMovePoint and returns false when no step begins.
bool LocalPlayer::startMove() {
  if (_vecMovePoint.empty()) return false;
  const bool run = _vecMovePoint.size() >= 2;
  if (getAttribute(run ? ERA_RunSpeed : ERA_WalkSpeed) <= 0) {
    // The points are dropped so that the refused step is not tried again later.
    _vecMovePoint.clear();
    return false;
  }
  // A new step cancels a skill that was still waiting. One requested during the step is kept and
  // fired by onRunCallBack.
  _nUseSkillID = 0;
  _bMoveRun = true;
  _destMovePoint = _vecMovePoint.back();
  // The message needs the starting position, so it is sent before beginStep touches the player.
  if (run)
    sendrunMsg(getPosition(), _destMovePoint);
  else
    sendwalkMsg(getPosition(), _destMovePoint);
  beginStep(run);
  _dwWantTriggerID = 0;
  _fWaitTriggerTime = -1;
  _nRunCount += run ? 2 : 1;
  _vecMovePoint.clear();
  return true;
}

void LocalPlayer::beginStep(bool run) {
  // The direction is set before the animation, because playOnActors passes getRoleDir on to the
  // body parts.
  setDirection((_destMovePoint - getPosition()).getNormalized());
  stopAni();
  const float t = getRoleTime(run ? RM_Run : RM_Walk);
  if (run)
    playRunAniForTime(t);
  else
    playWalkAniForTime(t);
  // The step starts where the player stands, whatever set it there.
  _ptRoleMoveRes = getPosition();
  setRoleMoveTo(_destMovePoint, t);
}

// The time is 60 divided by the speed attribute: a speed of 120 gives 0.5, and 0 or less gives 0.
// The animation and the movement share this value, so they end together.
float LocalPlayer::getRoleTime(emRoleMove kind) {
  static constexpr ERoleAttribute kSpeeds[RM_Max] = {ERA_WalkSpeed, ERA_RunSpeed, ERA_RideSpeed,
                                                     ERA_RideRunSpeed};
  if (kind < RM_Walk || kind >= RM_Max) {
    android::assert_failed(__FILE__, "getRoleTime", __LINE__, "a move kind outside the four");
    return 1.0f;
  }
  const int64_t speed = getAttribute(kSpeeds[kind]);
  return speed > 0 ? 60.0f / static_cast<float>(speed) : 0.0f;
}

// startMove empties the list, so once a step has begun this gives the current position and not the
// step's end.
engine::Vec2 LocalPlayer::getRunDestPoint() const {
  return _vecMovePoint.empty() ? getPosition() : _vecMovePoint.back();
}

// A waiting skill comes before the held joystick, and the joystick before standing.
void LocalPlayer::onRunCallBack() {
  updateMovePos();
  _bMoveRun = false;
  _vecMovePoint.clear();
  if (_nUseSkillID >= 1) {
    // The stand comes first because doUserSkillActive(false) refuses to fire unless the action is
    // RA_STAND.
    telegram(M_LpStand);
    doUserSkillActive(false);
  } else if (_eOctDir == OD_Num) {
    telegram(M_LpStand);
  } else {
    CalculateRoleMove(_eOctDir, true);
  }
}

// Finishes a step under way by putting the player at its destination. Without a step it does
// nothing, so an old _destMovePoint is not applied.
void LocalPlayer::DisMoveEvent() {
  if (!_bMoveRun) return;
  _bMoveRun = false;
  setPosition(_destMovePoint);
}

void LocalPlayer::updateMovePos() {
  const CCMapPoint tile = getMapTitlePoint();
  if (tile == _mpOldStand) return;
  GroundItemManager::getInstance()->updateLand(tile);
  // The tile is stored before the script runs, so a script that leads back here finds the tile
  // already handled.
  _mpOldStand = tile;
  if (!_movePosLuaFunc.empty()) LuaControl::GetInstance()->CallFunc(_movePosLuaFunc, "");
}

// Clears the step's points, the automatic path, the joystick and the queued actions before placing
// the player, so nothing continues from the refused position.
void LocalPlayer::moveFail(const engine::Vec2& pos) {
  _vecMovePoint.clear();
  _autoMap.clear();
  playerMap().reloadAstarFinder();
  _eOctDir = OD_Num;
  _vecRoleAction.clear();
  setPosition(pos);
  changeToState(LocalPlayerStateStand::getInstance());
}

// _bRoleLive lets one stand message out and is then cleared, so repeated calls send nothing until
// it is set again.
void LocalPlayer::OnMsgPos() {
  if (!_bRoleLive) return;
  SendStand();
  _bRoleLive = false;
}

void LocalPlayer::SendStand() { sendStandMsg("NET_SIC_stop_walk"); }

void LocalPlayer::sendStandMsg(const char* name) {
  auto msg = net_cmd_of<NET_SIC_stand_at>(name);
  position(msg.curPos, getPosition());
  // This field carries the facing, not a destination.
  position(msg.dstPos, getDirection());
  send(msg);
}

// Reduces a vector of any length to one of the eight table facings. A zero vector is sent as a
// zero facing.
void LocalPlayer::SendChangeFace(const engine::Vec2& v) {
  const engine::Vec2 unit = v.getNormalized();
  const bool none = unit.x == 0 && unit.y == 0;
  const eOctDir dir = none ? OD_Num : getDirForPoint(unit);
  const engine::Vec2 face = dir == OD_Num ? engine::Vec2{} : engine::Vec2{kFaceX[dir], kFaceZ[dir]};
  sendFace(_id, face);
}

void LocalPlayer::sendFace(uint32_t roleId, const engine::Vec2& faceTo) {
  auto msg = net_cmd_of<NET_SIC_change_face>("NET_SIC_change_face");
  msg.dw_role_id = roleId;
  position(msg.faceTo, faceTo);
  msg.iBeChange = 0;
  send(msg);
}

void LocalPlayer::sendwalkMsg(const engine::Vec2& from, const engine::Vec2& to) {
  sendMove("NET_SIC_mouse_walk", from, to);
}

void LocalPlayer::sendrunMsg(const engine::Vec2& from, const engine::Vec2& to) {
  sendMove("NET_SIC_mouse_run", from, to);
}

void LocalPlayer::sendSkillMsg(uint32_t skillId, uint32_t targetId) {
  send(localwire::skillMessage(playerMap().getCurMapId(), getPosition(), targetId, skillId,
                               kSkillSerial, {}));
}

void LocalPlayer::sendSkillInterrupt() { sndInterruptSkill(kCollectSkill); }

// A ground has four keys in a row: two for walking, then two for running. With base 20, a mounted
// run plays 20 + 1000 + 2 = 1022 and then 1023, which is given half the step's time.
void LocalPlayer::playFootsteps(bool run, float t) {
  const unsigned base = playerMap().getSoundUnit(getPosition());
  if (base == 0) return;
  if (run && isStiffTime()) return;
  const int key = static_cast<int>(base) + (isRider() ? kRideSounds : 0) + (run ? 2 : 0);
  CSoundMgr::getHinstance()->playSoundEffect(key);
  CSoundMgr::getHinstance()->playSoundEffect(key + 1, t / 2);
}

// Reads the action and direction at the moment of the call, so both animation methods call it
// last.
void LocalPlayer::playOnActors(float t) {
  for (CActorRole* actor : _pActorBody)
    if (actor) actor->playAction(_eRoleAct, getRoleDir(), t);
}

void LocalPlayer::playRunAniForTime(float t) {
  playFootsteps(true, t);
  Player::playRunAniForTime(t);
  playOnActors(t);
}

void LocalPlayer::playWalkAniForTime(float t) {
  playFootsteps(false, t);
  Player::playWalkAniForTime(t);
  playOnActors(t);
}
