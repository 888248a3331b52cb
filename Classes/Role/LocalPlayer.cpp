// The local player's life, its per-frame update that orders the other
// local-player steps, its attribute changes and its small queries.
#include "Role/LocalPlayer.h"

#include <string>

#include "Act/CActorRole.h"
#include "Base/NeighbourCalls.h"
#include "DB/DB_CMD.h"
#include "GCloudVoice/AppGCVoice.h"
#include "GameLogic/AutoGameSetMgr.h"
#include "GameLogic/GroundItemManager.h"
#include "GameUI/RoleHeadBloodUi.h"
#include "Role/ERoleAttribute.h"
#include "Role/LocalPlayerStates.h"
#include "Role/RoleManager.h"
#include "Script/LuaControl.h"
#include "Utils/UIHelper.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/director/Scheduler.h"
#include "platform/engine/nodes/Node.h"

namespace {

constexpr float kVoicePollSeconds = 0.1f;
constexpr const char* kVoicePollKey = "LocalPlayer::DoGCVoicePoll";

}  // namespace

LocalPlayer::LocalPlayer() {
  m_dayClear[0] = 0xFF;
  m_dayClear[13] = 0xFF;
  OpenGCVoicePoll();
}

// The scheduled function captures this, so it has to be removed before the object goes.
LocalPlayer::~LocalPlayer() { CloseGCVoicePoll(); }

void LocalPlayer::OpenGCVoicePoll() {
  engine::Director::getInstance()->getScheduler()->schedule(
      [this](float dt) { DoGCVoicePoll(dt); }, this, kVoicePollSeconds, false, kVoicePollKey);
}

void LocalPlayer::CloseGCVoicePoll() {
  // Key and target must be the same pair as in OpenGCVoicePoll, or the timer is not found.
  engine::Director::getInstance()->getScheduler()->unschedule(kVoicePollKey, this);
}

void LocalPlayer::DoGCVoicePoll(float) { AppGCVoice::getInstance()->DoPoll(); }

void LocalPlayer::initFsm() {
  Player::initFsm();
  // The locks would make update return early, so a new start clears them.
  _bTransLock = false;
  _bRampageLock = false;
  _dwWantTriggerID = 0;
  _nRunCount = 0;
  _fWaitTriggerTime = -1;
  _nRoleIDThrust = 0;
  setRoleActive(true);
}

State<Role>* LocalPlayer::standState() { return LocalPlayerStateStand::getInstance(); }
State<Role>* LocalPlayer::deadState() { return LocalPlayerStateDead::getInstance(); }

void LocalPlayer::update(float dt) {
  // Counted before the locks are tested, so stiffness also runs out during a map switch. It may
  // end slightly below 0, which isStiffTime reads as over.
  if (_fStiffTime > 0) _fStiffTime -= dt;
  Player::update(dt);
  // While a lock holds, only the base update runs: no collecting, running, status report, trigger
  // check or protection.
  if (_bSwitchMapLock || _bTransLock || _bRampageLock) return;
  if (_nToCollectRoleID) {
    Collected(true);
    // The target is given up as soon as the attempt does not leave the player in the collecting
    // act.
    if (_eRoleAct != RA_COLLECT) _nToCollectRoleID = 0;
  }
  updateRun(dt);
  // Scripts hear of a change once per frame, leaving the old act before entering the new one. An
  // act that changes and changes back before this test is not reported.
  if (_eRoleAct != _eRoleActSave) {
    LuaControl* lua = LuaControl::GetInstance();
    lua->CallFunc("MainMenu.ExitStatus", "%i", static_cast<int>(_eRoleActSave));
    _eRoleActSave = _eRoleAct;
    lua->CallFunc("MainMenu.EnterStatus", "%i", static_cast<int>(_eRoleAct));
  }
  checkTrigger(dt);
  AutoGameSetMgr* settings = AutoGameSetMgr::getInstance();
  settings->updateProtect(dt);
  settings->updateTalk(dt);
  if (RoleHeadBloodUi* bar = getHeadBloodUi()) {
    bar->showNameLight(settings->GetAutoGameFunEvent(EAutoGame_ShowMySelf) != 0);
    bar->setHpVisiable(true, settings->GetAutoGameFunEvent(EAutoGame_ShowBlood) != 0);
  }
}

void LocalPlayer::setAttribute(int type, int value) {
  // Death takes its own way: the scene may turn grey, and no change is added up.
  if (type == ERA_DEAD) {
    if (_isDeadSceneGray) SetSceneGray(value != 0);
    Player::setAttribute(type, static_cast<int64_t>(value));
    return;
  }
  if (type < 10000) {
    // Read before the base call stores the new value, or the difference would be lost. Going from
    // 100 to 130 adds 30 to the running sum of this type.
    const int64_t before = getRoleData().peek(type);
    // The difference of two attribute values, and the sum of such
    // differences, need more than 32 bits.
    ChangeArributeData[type] += int64_t{value} - before;
  }
  Player::setAttribute(type, static_cast<int64_t>(value));
  // ERA_Speed holds the speed in force: the ride speed while riding, else the walk speed. With
  // walk 100 and ride 200, mounting sets 200, and a new walk speed then waits until the player
  // dismounts. It is written straight into _roledata, so this method does not run again for it.
  switch (type) {
    case ERA_RideState:
      _roledata[ERA_Speed] = getAttribute(value != 0 ? ERA_RideSpeed : ERA_WalkSpeed);
      break;
    case ERA_RideSpeed:
      if (getAttribute(ERA_RideState) != 0) _roledata[ERA_Speed] = value;
      break;
    case ERA_WalkSpeed:
      if (getAttribute(ERA_RideState) == 0) _roledata[ERA_Speed] = value;
      break;
    case ERA_BattleMode:
      // Each report of 0 restarts the six seconds, even when the battle mode was 0 before.
      if (value == 0) _rideTimer = 6.0f;
      break;
    default:
      break;
  }
}

void LocalPlayer::setRoleBaseSpeed(int v) {
  _nRoleBaseSpeed = v;
  // Goes through setAttribute so that ERA_Speed follows at once when the player is not riding.
  setAttribute(ERA_WalkSpeed, v);
}

void LocalPlayer::setRoleRunBaseSpeed(int v) {
  _nRoleRunBaseSpeed = v;
  setAttribute(ERA_RunSpeed, v);
}

void LocalPlayer::setRoleRiderSpeed(int v) {
  _nRoleRiderSpeed = v;
  setAttribute(ERA_RideSpeed, v);
}

void LocalPlayer::setRoleRiderRunSpeed(int v) {
  _nRoleRiderRunSpeed = v;
  setAttribute(ERA_RideRunSpeed, v);
}

bool LocalPlayer::isDoneStatus() const {
  return _eRoleAct == RA_STAND || _eRoleAct == RA_PERATTACK || _eRoleAct == RA_MEDITATION ||
         _eRoleAct == RA_COLLECT;
}

bool LocalPlayer::inStiffState() const {
  // Without a state machine no state can hold the player, so the answer is false.
  const StateMachine<Role>* fsm = getStateMachine();
  return fsm && (fsm->isInState(LocalPlayerDizzyState::getInstance()) ||
                 fsm->isInState(RoleStateCollide::getInstance()) ||
                 fsm->isInState(RoleStateBeCollide::getInstance()));
}

// Either source is enough: the countdown that update runs, or one of the states that hold the
// player.
bool LocalPlayer::isStiffTime() const { return _fStiffTime > 0 || inStiffState(); }

void LocalPlayer::releaseRampage() {
  _bRampageLock = false;
  GroundItemManager::getInstance()->clearPickPickItemList();
}

bool LocalPlayer::isInstancePassByIndex(int i) const {
  // Bit i stands for instance i: data 5 is binary 101, so 0 and 2 are passed and 1 is not. The
  // range test comes first because a shift by a negative count is undefined.
  return i >= 0 && i < 12 && ((static_cast<unsigned>(m_InstanceData) >> i) & 1u) != 0;
}

void LocalPlayer::ReleaseMouse(int n) {
  // The sign of n picks which status is released: positive n clears a positive status, negative n
  // a negative one, and 0 changes nothing.
  if ((n >= 1 && _nMouseStatus > 0) || (n < 0 && _nMouseStatus < 0)) _nMouseStatus = 0;
}

int LocalPlayer::playDeadAni() {
  Player::playDeadAni();
  _pStealRoleID = 0;
  return 1;
}

void LocalPlayer::stopAni() {
  _node->stopAllActions();
  Player::stopAni();
  // Slots without an actor are null and are skipped.
  for (CActorRole* actor : _pActorBody)
    if (actor) actor->stopAction();
}

// A hit or a new action breaks off whatever the player was reading.
void LocalPlayer::onAttackedPlay() {
  Player::onAttackedPlay();
  RoleManager::getInstance()->StopReadProgress();
}

void LocalPlayer::doPlayAnimal(eRoleAct, float time, bool flag) {
  RoleManager::getInstance()->StopReadProgress();
  Player::doPlayAnimal(_eRoleAct, time, flag);
}

// Each class has its own curve, keyed 100000 apart; other role types share
// the plain level's row.
void LocalPlayer::updateCurMaxExp() {
  int key = _level;
  const int64_t type = getAttribute(ERA_ROLETYPE);
  // Type 2 at level 35 gives 200035, while a type outside 1 to 3 keeps 35.
  if (type >= 1 && type <= 3) key += 100000 * static_cast<int>(type);
  // The key covers both class and level, so the cache needs no clearing when either changes, and
  // each row found is read from the database once.
  auto cached = _mapPlayerMaxExp.find(key);
  if (cached != _mapPlayerMaxExp.end()) {
    _curMaxExp = cached->second;
    return;
  }
  DB_CMD cmd("PlayerMaxExp", "SELECT * FROM PlayerMaxExp WHERE Level = ?1", key, true);
  // Without a row _curMaxExp keeps its former value and nothing is cached, so the next call asks
  // the database again.
  if (cmd.retrieve_row()) {
    _curMaxExp = cmd.get_integer64("MaxExp");
    _mapPlayerMaxExp[key] = _curMaxExp;
  }
}
