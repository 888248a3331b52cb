// Where a role stands and how it moves: the position and facing with their
// attribute mirrors, the drawing depth, the tile steps of players (timed by
// the caller's frames), the engine moves of monsters and NPCs, the teleport
// and the view test.
//
// A step's position is interpolated and cut to whole pixels each frame; the
// time beyond a step's end is dropped, so the next step starts from 0.
#include <cmath>
#include <cstdlib>
#include <limits>

#include "Effect/CEffectManager.h"
#include "Effect/CEffectSkill.h"
#include "GameUI/RoleHeadBloodUi.h"
#include "Role/LocalPlayer.h"
#include "Role/Role.h"
#include "Role/RoleManager.h"
#include "Role/RoleSources.h"
#include "Role/RoleStates.h"
#include "platform/android/Log.h"
#include "platform/engine/actions/InstantActions.h"
#include "platform/engine/actions/IntervalActions.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/nodes/Node.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr float kJumpDistance = 640;

// Whole pixels toward zero. Positions come from the server: not-a-number
// reads 0 and values beyond 32 bits are held at its bounds.
int64_t wholePixels(float value) {
  if (std::isnan(value)) return 0;
  // As a float the upper bound rounds up to 2147483648, which no longer fits 32 bits. Testing with
  // >= catches that value too and returns the exact integer bound.
  constexpr float kMax = static_cast<float>(std::numeric_limits<int32_t>::max());
  constexpr float kMin = static_cast<float>(std::numeric_limits<int32_t>::min());
  if (value >= kMax) return std::numeric_limits<int32_t>::max();
  if (value <= kMin) return std::numeric_limits<int32_t>::min();
  return static_cast<int64_t>(value);
}

// Angles of not-a-number read 0.
float angleOf(double y, double x) {
  const double angle = std::atan2(y, x);
  return std::isnan(angle) ? 0.0f : static_cast<float>(angle);
}

double toDegrees(float radians) { return static_cast<double>(radians) * 180.0 / kPi; }

// fmod keeps the sign, so -90 and -450 both leave -90 and become 270. A tiny negative angle can
// round up to 360 itself, which the last row of the sector tables still includes.
double inTurn(double degrees) {
  double d = std::fmod(degrees, 360.0);
  return d < 0 ? d + 360.0 : d;
}

struct Sector {
  double upTo;  // upper bound, inclusive; the lower bound is the previous row's
  eOctDir dir;
};

// The sector of OD_RIGHT straddles 0, so it is split: up to `from` it is caught before the loop,
// and its other half is the last row. The rows must rise, as the first bound that is not exceeded
// wins.
eOctDir sectorOf(double degrees, const Sector (&sectors)[8], double from) {
  const double d = inTurn(degrees);
  if (d <= from) return OD_RIGHT;
  for (const Sector& s : sectors)
    if (d <= s.upTo) return s.dir;
  // Reached only by not-a-number, which fails every comparison above.
  return OD_RIGHT;
}

// Facing favours the diagonals: they span 50 degrees each and the straight directions 40. An angle
// of 25 faces OD_UR here, while kSteps still reads it as OD_RIGHT.
constexpr Sector kFacing[8] = {{70, OD_UR},  {110, OD_UP},   {160, OD_UL}, {200, OD_LEFT},
                               {250, OD_DL}, {290, OD_DOWN}, {340, OD_DR}, {360, OD_RIGHT}};
// Steps favour the straight directions, with 60 degrees each against 30 for the diagonals. An
// angle of 65 steps OD_UP, while kFacing still reads it as OD_UR.
constexpr Sector kSteps[8] = {{60, OD_UR},  {120, OD_UP},   {150, OD_UL}, {210, OD_LEFT},
                              {240, OD_DL}, {300, OD_DOWN}, {330, OD_DR}, {360, OD_RIGHT}};

// The tile step of a direction; none for other values.
bool stepOf(int dir, int& dx, int& dy) {
  // The index turns counter-clockwise from up, with y growing upwards: 0 is (0, 1), 2 is (-1, 0),
  // 6 is (1, 0). The order must match eOctDir.
  static constexpr int kDx[8] = {0, -1, -1, -1, 0, 1, 1, 1};
  static constexpr int kDy[8] = {1, 1, 0, -1, -1, -1, 0, 1};
  if (dir < OD_UP || dir > OD_UR) return false;
  dx = kDx[dir];
  dy = kDy[dir];
  return true;
}

// Cut toward zero on each axis: from 100 to 164, a part of 0.3 gives 119.2 and so 119.
engine::Vec2 between(const engine::Vec2& from, const engine::Vec2& to, float part) {
  return {std::trunc(from.x + (to.x - from.x) * part), std::trunc(from.y + (to.y - from.y) * part)};
}

}  // namespace

engine::Vec2 Role::getPosition() const { return _node->getPosition(); }

// Writes only the attribute mirrors; the node is not moved.
void Role::storePosition(const engine::Vec2& point) {
  _roledata[ERA_POSX] = wholePixels(point.x);
  _roledata[ERA_POSY] = wholePixels(point.y);
}

// The node must move before the depth is updated, because updateRoleOrderOnMap reads the position
// back from it.
void Role::setPosition(const engine::Vec2& point) {
  storePosition(point);
  setPosition(point.x, point.y);
  updateRoleOrderOnMap();
}

// Moves the node and its head bar only. Mirrors and depth stay as they were, so callers that need
// them use the overload with a point or updateRealPosition afterwards.
void Role::setPosition(float x, float y) {
  _node->setPosition(x, y);
  placeHeadBar();
}

// The opposite way to setPosition: engine actions move the node by themselves, and this brings the
// mirrors and the depth up to its place.
void Role::updateRealPosition() {
  storePosition(getPosition());
  updateRoleOrderOnMap();
}

void Role::updateRoleOrderOnMap() {
  const engine::Vec2 at = getPosition();
  if (_node->getParent()) {
    float depth = roleMap().getZOrderAtPoint(at);
    // Puts a dead role behind living ones at about the same depth.
    if (isDead()) depth -= 10;
    const int z = _typeID == 2103019 ? 1 : static_cast<int>(wholePixels(depth));
    _node->setLocalZOrder(z);
    if (_roleHeadBloodUi) _roleHeadBloodUi->setLocalZOrder(z);
  }
  setAlpha(roleMap().isAlpha(at));
}

// A walking or running role already counts as standing at its destination, so isRoleBlock holds
// the tile it is heading for and not the one it is leaving.
engine::Vec2 Role::getRoleRealPoint() const {
  return _eRoleAct == RA_WALK || _eRoleAct == RA_RUN ? _ptRoleMoveDet : getPosition();
}

CCMapPoint Role::getRoleRealMapPoint() const {
  return roleMap().getTitleForMap(getRoleRealPoint());
}
CCMapPoint Role::getMapTitlePoint() const { return roleMap().getTitleForMap(getPosition()); }
CCMapPoint Role::getMapTitleDstPoint() const { return roleMap().getTitleForMap(_ptRoleMoveDet); }

bool Role::isRoleBlock(const CCMapPoint& tile) const {
  if (getRoleRealMapPoint() == tile) return true;
  // Queued walks and runs hold their target tiles as well, before they have begun.
  for (const tagRoleAction& action : _vecRoleAction) {
    if (action._eRoleAct != RA_RUN && action._eRoleAct != RA_WALK) continue;
    if (roleMap().getTitleForMap(action._ptMoveTarget) == tile) return true;
  }
  return false;
}

// The attributes are integers, so the vector is scaled by 1000 to keep its fractions: (0.5, -1) is
// stored as 500 and -1000. getDirection does not undo the scale; the angle is the same either way.
void Role::setDirection(const engine::Vec2& direction) {
  _roledata[ERA_DIRX] = wholePixels(direction.x * 1000);
  _roledata[ERA_DIRY] = wholePixels(direction.y * 1000);
}

engine::Vec2 Role::getDirection() {
  return {static_cast<float>(getAttribute(ERA_DIRX)), static_cast<float>(getAttribute(ERA_DIRY))};
}

float Role::getRoleAngle() {
  return angleOf(static_cast<double>(getAttribute(ERA_DIRY)),
                 static_cast<double>(getAttribute(ERA_DIRX)));
}

eOctDir Role::getRoleDir() {
  // A zero vector has the angle 0 and would read as OD_RIGHT; a role that was never turned faces
  // down instead.
  if (getAttribute(ERA_DIRX) == 0 && getAttribute(ERA_DIRY) == 0) return OD_DOWN;
  return facingForDegrees(toDegrees(getRoleAngle()));
}

float Role::getAngle(const engine::Vec2& vector) { return getAngle(vector.x, vector.y); }
float Role::getAngle(float x, float y) { return angleOf(y, x); }
eOctDir Role::getDirForPoint(const engine::Vec2& vector) {
  return getDirForAngle(getAngle(vector));
}
eOctDir Role::getDirForAngle(float radians) { return stepDirForDegrees(toDegrees(radians)); }
eOctDir Role::facingForDegrees(double degrees) { return sectorOf(degrees, kFacing, 20); }
eOctDir Role::stepDirForDegrees(double degrees) { return sectorOf(degrees, kSteps, 30); }

engine::Vec2 Role::PosForDir(const engine::Vec2& point, int dir) {
  int dx = 0, dy = 0;
  if (!stepOf(dir, dx, dy)) return point;
  const engine::Size tile = roleMap().getTileSize();
  return {point.x + static_cast<float>(dx) * tile.width,
          point.y + static_cast<float>(dy) * tile.height};
}

CCMapPoint Role::MapForDir(const CCMapPoint& tile, int dir) {
  int dx = 0, dy = 0;
  if (!stepOf(dir, dx, dy)) return tile;
  return {tile._X + dx, tile._Y + dy};
}

// A point exactly kViewWidth or kViewHeight away is still in view.
bool Role::isOutsideView(const engine::Vec2& look, const engine::Vec2& local) {
  return std::fabs(look.x - local.x) > kViewWidth || std::fabs(look.y - local.y) > kViewHeight;
}

// The range is a square and not a circle: with range 3, the tile (3, 3) is reached from (0, 0) and
// (4, 0) is not. The wider type keeps the difference from overflowing.
bool Role::isOutSkillView(const CCMapPoint& a, const CCMapPoint& b, int range) {
  return std::llabs(static_cast<long long>(a._X) - b._X) > range ||
         std::llabs(static_cast<long long>(a._Y) - b._Y) > range;
}

// Without a local player nothing is in view.
bool Role::viewed(const engine::Vec2& point) const {
  Role* local = RoleManager::getInstance()->getLocalPlayer();
  return local && !isOutsideView(point, local->getPosition());
}

void Role::setRoleMoveTo(const engine::Vec2& point, float time) {
  _bMoveRun = true;
  // Times add up, so a target set before the last move has ended extends the running time.
  _fTimeMove += time;
  _ptRoleMoveDet = point;
}

void Role::updateMove(float dt) {
  if (_eRoleAct == RA_DEATH || isDead()) return;
  _fTime += dt;
  // This test also guards the division below: past it, _fTimeMove is greater than the elapsed
  // time. The times are cleared before the callback, so that a move it starts is not wiped.
  if (_fTimeMove <= _fTime) {
    _fTimeMove = 0;
    _fTime = 0;
    _ptRoleMoveRes = _ptRoleMoveDet;
    setPosition(_ptRoleMoveDet);
    onRunCallBack();
    return;
  }
  setPosition(between(_ptRoleMoveRes, _ptRoleMoveDet, std::fmin(_fTime, _fTimeMove) / _fTimeMove));
}

void Role::startMoveRole(const engine::Vec2& dst, bool run) {
  _ptRoleMoveDet = dst;
  // Taken before any jump to dst, after which the difference would be zero.
  setDirection(dst - getPosition());
  setRoleFast(false);
  // A step is skipped only if both of its ends are out of view; a role that is entering or leaving
  // the view is still animated.
  const bool unseen = !viewed(dst) && !viewed(getPosition());
  if (unseen || roleWorld().isGotoNewMap() || !isCreateTextrue()) {
    setPosition(dst);
    resetMove();
    onRunCallBack();
    return;
  }
  const float time = getRoleTime(run ? RM_Run : RM_Walk);
  if (run)
    playRunAniForTime(time);
  else
    playWalkAniForTime(time);
  _bMoveRun = true;
  _fTimeMove = time;
  // Places the role for the first frame. With a time of 0, which getRoleTime gives for a speed of
  // 0 or less, the step ends here at once.
  onMoveRole(0);
}

void Role::onMoveRole(float dt) {
  if (_eRoleAct == RA_DEATH || isDead()) return;
  _fTime += dt;
  // With >= a step of no length finishes here and never reaches the division. resetMove comes
  // before the callback, which may start the next step.
  if (_fTime >= _fTimeMove) {
    _ptRoleMoveRes = _ptRoleMoveDet;
    setPosition(_ptRoleMoveDet);
    resetMove();
    onRunCallBack();
    return;
  }
  setPosition(between(_ptRoleMoveRes, _ptRoleMoveDet, _fTime / _fTimeMove));
}

// An engine move at walking time, whose end is CallStandBack; out of view or without textures the
// role jumps and stands at once.
void Role::runTo(const engine::Vec2& dst, bool) {
  _ptRoleMoveDet = dst;
  setDirection(dst - getPosition());
  if (isCreateTextrue() && (viewed(dst) || viewed(getPosition()))) {
    playWalkAni();
    doMoveAction(dst, getRoleTime(RM_Walk), &Role::CallStandBack);
    return;
  }
  setPosition(dst);
  changeToState(RoleStateStand::getInstance());
}

void Role::gotoPos(const engine::Vec2& dst, bool, bool run) {
  GAME_ASSERT(!isLocalPlayer() && _stateMechine,
              "a move of the local player or of a role without states");
  _ptRoleMoveDet = dst;
  if (!viewed(dst) && !viewed(getPosition())) {
    setPosition(dst);
    CallStandBack();
    return;
  }
  doneWalkRun(_destMovePoint, !run, getRoleTime(run ? RM_Run : RM_Walk));
}

bool Role::doneWalkRun(const engine::Vec2& dst, bool walk, float time) {
  setDirection(dst - getPosition());
  if (!isCreateTextrue()) {
    setPosition(dst);
    CallStandBack();
    return true;
  }
  // A distance of exactly 640 is still walked; anything longer is a jump.
  if (getPosition().getDistance(dst) > kJumpDistance) {
    setPosition(dst);
    return true;
  }
  setRoleFast(false);
  if (walk)
    playWalkAniForTime(time);
  else
    playRunAniForTime(time);
  doMoveAction(dst, time, &Role::CallStandBack);
  return true;
}

// The callback runs on the role at the end of the move; a role stops its
// node's actions before it is pooled or destroyed.
void Role::doMoveAction(const engine::Vec2& dst, float time, void (Role::*callback)()) {
  if (!_node->isVisible()) showWithHeadBar();
  _stateMovePosition = true;
  // Drops an earlier move together with its callback, which would otherwise pull the node
  // elsewhere and end the new move early.
  _node->stopAllActions();
  _node->runAction(engine::Sequence::create(
      engine::MoveTo::create(time, dst),
      engine::CallFunc::create([this, callback] { (this->*callback)(); })));
}

// Start and target both become the current position, so a caller that jumps must set the position
// first.
void Role::resetMove() {
  _fTime = 0;
  _fTimeMove = 0;
  _fTimeRunOver = 0;
  _ptRoleMoveRes = getPosition();
  _ptRoleMoveDet = _ptRoleMoveRes;
  _bMoveRun = false;
}

// The role is put into the stand state before onRoleAction runs; the other way round, the change
// to standing would override whatever that call starts.
void Role::CallStandBack() {
  _fTimeRunOver = 0;
  _node->stopAllActions();
  standCallback();
  onRoleAction();
}

void Role::standCallback() {
  GAME_ASSERT(!isLocalPlayer(), "the stand of a remote role asked of the local player");
  _stateMovePosition = true;
  _node->stopAllActions();
  changeToState(RoleStateStand::getInstance());
}

// Counts engine actions on the node, so a step that is timed only by onMoveRole does not show
// here.
bool Role::isMoving() const { return _node->getNumberOfRunningActions() > 0; }

// Seconds for one step. The kind is only checked for its range; the time depends on the speed
// alone, and a speed of 120 gives 60 / 120 = 0.5.
float Role::getRoleTime(emRoleMove kind) {
  if (kind < RM_Walk || kind > RM_RiderRun) {
    GAME_ASSERT(false, "a move kind outside walk to riding run");
    return 1.0f;
  }
  const int64_t speed = getAttribute(ERA_Speed);
  if (speed <= 0) return 0;
  return 60.0f / static_cast<float>(speed);
}

// The inverse of the step time, so a speed of 120 gives 2; a role that cannot move gives 0 instead
// of a division by zero.
float Role::getRoleSpeedScale(emRoleMove kind) {
  const float time = getRoleTime(kind);
  return time > 0 ? 1 / time : 0;
}

void Role::RoleTransport(const engine::Vec2& dst, int effectId) {
  // The position is set first because resetMove takes it as the new start and target, which ends
  // any step under way.
  setPosition(dst);
  resetMove();
  if (!isLocalPlayer() && !viewed(dst)) return;
  CEffectSkill* effect = CEffectManager::getInsatance()->createEffect(effectId);
  if (effect) effect->playEffectFallDown(this, getPosition());
}

// Acts only when the visibility changes. The local player counts as in view unless _bHideNode is
// set, and without a local player the role is hidden.
void Role::updateDistanceLocal() {
  Role* local = RoleManager::getInstance()->getLocalPlayer();
  const bool inView = !_bHideNode && local &&
                      (local == this || !isOutsideView(getPosition(), local->getPosition()));
  if (inView) {
    if (_node->isVisible()) return;
    showWithHeadBar();
    if (isStandStatus()) playStandAni();
    return;
  }
  if (!_node->isVisible()) return;
  _node->setVisible(false);
  if (_roleHeadBloodUi) _roleHeadBloodUi->setVisible(false);
}

void Role::setVisiable(bool visible) {
  if (_node->isVisible() == visible) return;
  _node->setVisible(visible);
  // The bar of a dead monster stays hidden even when its body is shown.
  if (_roleHeadBloodUi) _roleHeadBloodUi->setVisible(visible && !isDeadMonster());
}

bool Role::isVisible() const { return _node->isVisible(); }
