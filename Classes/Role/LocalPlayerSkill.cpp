// Skills fired by the player: the request, the firing by the skill's
// target type, the next skill of an attack, the charged fire-wall skills,
// the progress window of a cast time and the interrupt.
//
// A requested skill waits in _nUseSkillID until the player stands still; a
// step end or an attack end fires it. Every firing is told to the server
// before it is animated.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Effect/CEffectManager.h"
#include "GameLogic/SkillAnimManager.h"
#include "GameLogic/SkillManager.h"
#include "GameLogic/StringMgr.h"
#include "GameUI/MyProgressUi.h"
#include "Proto/LocalPlayerMsg.h"
#include "Role/LocalPlayer.h"
#include "Role/LocalPlayerWire.h"
#include "Role/PlayerMapSource.h"
#include "Role/RoleManager.h"
#include "Role/RoleSources.h"
#include "Role/RoleStates.h"
#include "Social/ChatMgr.h"
#include "Socket/c_tcp_client.h"
#include "platform/engine/Engine.h"

namespace {

using localwire::position;
using localwire::send;

// Goes out when the skill has no role to hit. It differs from 0, which aimAt sends for a pet.
constexpr uint32_t kNoTarget = 0xFFFFFFFF;
constexpr int kTileRange = 40;  // a skill's range per tile
constexpr int kRampageVersion = 53641;
constexpr int kProgressZOrder = 10003;
constexpr int kProgressTag = 101;
constexpr int kShortOfManaText = 13099;

// The fire-wall kinds and their notices: charged, used up.
struct FlameNotice {
  int type;
  int charged;
  int removed;
};
constexpr FlameNotice kFlameNotices[] = {
    {10104, 101064, 101067}, {10105, 101062, 101066}, {10106, 101063, 101065}};

void notice(int textId, int r, int g, int b) {
  ChatMgr::DoLuaAddTempMsg(StringMgr::getInstance()->getString(textId), r, g, b, 2);
}

// Kinds outside the table change without a notice.
void flameNotice(int skillId, bool charged) {
  for (const FlameNotice& n : kFlameNotices)
    if (SkillManager::isSkill(n.type, skillId))
      notice(charged ? n.charged : n.removed, 255, 255, 255);
}

bool usable(eSkillQueryState state) { return state == SQS_SUCCESS || state == SQS_BUFFER; }

bool isZero(const engine::Vec2& v) { return v.x == 0 && v.y == 0; }

}  // namespace

// Stores the request and tries to fire it at once. If the player is moving or acting, it stays in
// _nUseSkillID for the end of the step or attack.
void LocalPlayer::onUserSkillActive(int skillId, const engine::Vec2& touchPos) {
  if (isStiffTime() || getRoleState(ES_DisArm)) return;
  SkillManager* skills = SkillManager::getInstance();
  const SkillData* skill = skills->getSkillData(skillId);
  if (!skill || skill->replaceId != -1) return;
  // An x of 0 means no touch. The mouse point then serves only for the check below and is not kept
  // as the aim.
  const bool touched = touchPos.x != 0;
  const engine::Vec2 aim = touched ? touchPos : playerMap().getMousePointForMap();
  const eSkillQueryState state = skills->userSkillHand(skillId, aim.x, aim.y, false);
  if (usable(state)) {
    _nUseSkillID = skillId;
    // An earlier request's touch never aims this one.
    _touchPos = touched ? touchPos : engine::Vec2{};
    doUserSkillActive(false);
  } else if (state == SQS_LESSMP) {
    notice(kShortOfManaText, 255, 0, 0);
  }
}

// Returns true only when the skill was sent. bAtOnce skips the wait for standing, but none of the
// other checks.
bool LocalPlayer::doUserSkillActive(bool bAtOnce) {
  if (_bClickGather) {
    _bClickGather = false;
    _ptClickFace = {0, 0};
  }
  if (_bRampageLock || _bTransLock || isStiffTime()) {
    // A locked or stiff player loses the request, whereas one who is merely busy keeps it at the
    // standing check below.
    _nUseSkillID = 0;
    return false;
  }
  if (_nUseSkillID < 1) return false;
  if (!bAtOnce && (isMoving() || _eRoleAct != RA_STAND)) return false;
  SkillManager* skills = SkillManager::getInstance();
  // StopTask also switches hang-up off, so it is left out while hang-up itself is casting.
  if (!skills->getHangUp()) StopTask();
  const int skillId = _nUseSkillID;
  // The request is taken before the remaining checks, so a skill refused below is not tried again
  // at every step end.
  _nUseSkillID = 0;
  const SkillData* skill = skills->getSkillData(skillId);
  if (!skill || skill->replaceId != -1 || skill->iPassive == 1) return false;

  PlayerMapSource& map = playerMap();
  RoleManager* roles = RoleManager::getInstance();
  const engine::Vec2 from = getPosition();
  const bool touched = _touchPos.x != 0;
  engine::Vec2 aim = touched ? _touchPos : from;
  // The touch serves one cast; the next one starts without it.
  _touchPos = {};
  // Going to a tile and back moves the aim to that tile's own map position.
  aim = map.getMapForTitle(map.getTitleForMap(aim));
  Role* target = nullptr;
  // A touched cast ignores the selected role, and the player is never their own target here.
  if (!touched) {
    target = roles->findRoleOny(roles->getSelectedRole());
    if (target == this) target = nullptr;
  }
  // Asked again because the state may have changed while the request waited, and the aim can
  // differ from the one checked then.
  if (!usable(skills->userSkillHand(skillId, aim.x, aim.y, false))) return false;

  auto msg = net_cmd_of<NET_SIC_skill>("NET_SIC_skill");
  msg.dwMapID = map.getCurMapId();
  msg.dwSkillID = static_cast<uint32_t>(skillId);
  msg.dwSerial = 0;
  msg.iflyTime = 0;
  // A buffer skill goes to the player and ends here, with no facing, stiffness or cast animation.
  if (skill->targetType == TARGET_Buffer) {
    position(msg.vSrcPos, from, 0);
    msg.dwTargetRoleID = _id;
    position(msg.vDstPos, from, 0);
    send(msg);
    skills->useSkill(skillId, false);
    return true;
  }
  skills->useSkill(skillId, true);

  const SkillEffectInfo info =
      SkillAnimManager::getInstance()->getSkillInfoFromDB(static_cast<unsigned>(skillId));
  // An odd effectModel flies: 3 does, 2 does not.
  const bool flies = info.effectModel % 2 != 0;
  uint32_t targetId = kNoTarget;
  Role* aimed = nullptr;  // the role the skill goes to
  bool outOfView = false;
  bool faced = false;
  // Its id, unless it is a pet, and its position.
  auto aimAt = [&](Role* role) {
    // The selection follows the target, except during an attack on a known enemy, where it stays
    // as it is.
    if (!(_attackState && _pEnemyRoleID != 0)) roles->setSelectedRole(role->_id);
    targetId = role->isKindMod(2) ? 0 : role->_id;
    aim = role->getPosition();
    aimed = role;
  };
  auto face = [&](const engine::Vec2& way) {
    // A zero way leaves faced false, which also keeps setDirection below from getting a vector
    // without direction.
    if (isZero(way)) return;
    SendChangeFace(way);
    faced = true;
  };
  const engine::Vec2 ahead = Role::PosForDir(from, getRoleDir());
  switch (skill->targetType) {
    case TARGET_Point: {
      // The nearest monster stands in for a missing target. With none around, a flying skill goes
      // straight ahead and any other keeps its aim.
      if (!target) target = roles->findNearestRole(CT_MONSTER);
      if (target)
        aimAt(target);
      else if (flies)
        aim = ahead;
      // The range becomes whole tiles: 200 / 40 gives 5, and so does 239.
      outOfView = Role::isOutSkillView(map.getTitleForMap(aim), getMapTitlePoint(),
                                       skill->range / kTileRange);
      if (target || flies) face(aim - from);
      break;
    }
    case TARGET_Self:
      targetId = _id;
      break;
    case TARGET_PointOrSelf:
    case TARGET_Unknown:
      // An Unknown skill without a target keeps kNoTarget, while PointOrSelf falls back to the
      // player.
      if (target)
        aimAt(target);
      else if (skill->targetType == TARGET_PointOrSelf)
        targetId = _id;
      break;
    case TARGET_FacePath:
      // The target only gives the direction here; targetId stays kNoTarget in the message.
      aim = target ? target->getPosition() : ahead;
      aimed = target;
      face(aim - from);
      break;
    case TARGET_FaceDash:
      // The player waits in this state until addBufferId sees the charge's buff arrive.
      changeToState(RoleStateBeforeCollide::getInstance());
      // The charge's point is the step's offset, not a place.
      aim = Role::PosForDir({0, 0}, getRoleDir());
      face(aim);
      break;
    default:
      break;
  }
  // A tile that blocks flight between the player and the target takes the target away but keeps
  // the aim, so the skill is still sent and animated towards that place.
  if (aimed && flies) {
    const CCMapPoint a = getMapTitlePoint();
    const CCMapPoint b = aimed->getMapTitlePoint();
    std::vector<CCMapPoint> line;
    if (map.GetGridCrossPoints(a._X, a._Y, b._X, b._Y, line))
      for (const CCMapPoint& tile : line)
        if (map.isFlyBlockOnly(tile)) {
          targetId = kNoTarget;
          break;
        }
  }
  if (outOfView) targetId = kNoTarget;
  // The third value marks the cast: -1 when the aim is out of view, otherwise 1.
  position(msg.vSrcPos, from, outOfView ? -1.0f : 1.0f);
  msg.dwTargetRoleID = targetId;
  position(msg.vDstPos, aim, 0);
  // Worked out only now because the cases above may have moved the aim.
  msg.iflyTime = localwire::flightTime(skillId, isRider(), aim, from);

  const SkillTypeData* type = skills->GetSkillTypeData(skillId);
  // Drops the last two digits of the id: 1030302 gives 10303, one of the two kinds that do not
  // shake the map.
  const int kind = skillId / 100;
  if (type && !outOfView && info.nShakeWait >= 1 && info.nShakeTime >= 1 && kind != 10303 &&
      kind != 10305)
    roleMap().playShake(info.nShakeWait, info.nShakeTime, type->_shakeX, type->_shakeY);
  if (type && type->stiffTime >= 1) {
    // Milliseconds become seconds, and the flight is added: a stiffTime of 500 with a flight of
    // 300 gives 0.8.
    _fStiffTime = static_cast<float>(type->stiffTime) / 1000.0f;
    if (msg.iflyTime >= 1) _fStiffTime += static_cast<float>(msg.iflyTime) / 1000.0f;
  }
  send(msg);

  if (skill->targetType == TARGET_Self) removeBufferID(skillId, true);
  // A charge leaves before the code below, since its aim is an offset and aim - from would mean
  // nothing.
  if (skill->targetType == TARGET_FaceDash) {
    if (roleWorld().getServerVersion() >= kRampageVersion) _bRampageLock = true;
    return true;
  }
  const engine::Vec2 way = aim - from;
  // A touched cast that no case has turned yet faces the touched tile.
  if (!faced && touched && !isZero(way)) {
    SendChangeFace(way);
    faced = true;
  }
  if (faced) setDirection(way.getNormalized());
  // Without type data the cast plays as an attack.
  playMagicActive(type ? type->_skillkind : 0);
  SkillAnimManager::getInstance()->useAnims(static_cast<uint32_t>(skillId), _id, targetId, aim.x,
                                            aim.y, false, 1.0f, true);
  return true;
}

void LocalPlayer::setNextSkill(uint32_t target, uint32_t skill) {
  _dwNextSkillTarget = target;
  _dwNextSkillID = skill;
}

// Kind 0 plays as an attack and any other as magic. The same time drives the animation and the
// delay, so callStandBack runs when the action is over.
void LocalPlayer::playMagicActive(int kind) {
  const eRoleAct act = kind == 0 ? RA_ATTACK : RA_MAGIC;
  const float time = getActionTime(act);
  setRoleAct(act);
  doPlayAnimal(act, time, false);
  _node->runAction(engine::Sequence::create(engine::DelayTime::create(time),
                                            engine::CallFunc::create([this] { callStandBack(); })));
}

// Keeps the pointer from SkillManager without copying the data. The same skill can be added twice,
// and RemoveFlameBlade takes out one entry per call.
void LocalPlayer::AddFlameBlade(int skillId) {
  const SkillData* skill = SkillManager::getInstance()->getSkillData(skillId);
  if (!skill || skill->targetType != TARGET_Buffer) return;
  _vSkillFlameblade.push_back(skill);
  flameNotice(skillId, true);
}

bool LocalPlayer::RemoveFlameBlade(int skillId) {
  for (auto it = _vSkillFlameblade.begin(); it != _vSkillFlameblade.end(); ++it) {
    if ((*it)->id != skillId) continue;
    _vSkillFlameblade.erase(it);
    flameNotice(skillId, false);
    // Returning right after the erase matters, because the iterator is no longer valid.
    return true;
  }
  return false;
}

// Picks the earliest charged skill that reaches the target, or -1. The target must lie in a
// straight or diagonal line: offsets (3, 0) and (3, 3) pass, (3, 1) does not.
int LocalPlayer::UseFlameBlade(Role* target) const {
  if (_vSkillFlameblade.empty() || !target) return -1;
  const CCMapPoint from = getMapTitlePoint();
  const CCMapPoint to = target->getRoleRealMapPoint();
  // Widened before subtracting, so distant tile numbers cannot overflow.
  const long long dx = std::llabs(static_cast<long long>(to._X) - from._X);
  const long long dy = std::llabs(static_cast<long long>(to._Y) - from._Y);
  if (dx != 0 && dy != 0 && dx != dy) return -1;
  const long long tiles = dx > dy ? dx : dy;
  for (const SkillData* skill : _vSkillFlameblade)
    if (skill->range / kTileRange >= tiles) return skill->id;
  return -1;
}

// Fractions of a second are cut off: 2500 gives 2, and anything under 1000 gives 0. Without a
// scene no window is made.
void LocalPlayer::openSkillProgressUI(int timeMs, unsigned skillId) {
  engine::Node* scene = roleWorld().getScene();
  if (!scene) return;
  MyProgressUi* bar = MyProgressUi::create();
  bar->setSkill(skillId);
  bar->setOKCallBack(this,
                     static_cast<MyProgressUi::OKCallback>(&LocalPlayer::onSkillProgressComplete));
  // The window counts whole seconds.
  bar->Start(static_cast<float>(timeMs / 1000));
  scene->addChild(bar, kProgressZOrder, kProgressTag);
  // The window is added hidden; _pSkillProgressUI keeps it within reach for later.
  bar->setVisible(false);
  _pSkillProgressUI = bar;
}

void LocalPlayer::sndInterruptSkill(unsigned skillId) {
  // An id of 0 means there is no skill to interrupt, so nothing is sent.
  if (skillId == 0) return;
  auto msg = net_cmd_of<NET_SIC_skill_interrupt>("NET_SIC_skill_interrupt");
  msg.dwSkillID = skillId;
  send(msg);
}

// Ends the automatic activities: running, hang-up, path finding, the click's aim and the task. A
// step under way and a waiting skill are left alone, which lets doUserSkillActive call this before
// it reads _nUseSkillID.
void LocalPlayer::StopTask() {
  _bAutoRun = false;
  SkillManager::getInstance()->setHangUp(false, 0);
  playerMap().SetAutoFindMap(false);
  _bClickAim = false;
  _nAutoTaskID = 0;
}
