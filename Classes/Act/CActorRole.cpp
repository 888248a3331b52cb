/*
 * Turns a resource key, an actor id and elapsed time into the picture a role shows. The play
 * methods store an action through playActor, load finds the package of its first frame, and update
 * takes over a finished package, computes the frame number and looks the frame up by name. Each
 * non-null entry of the package map stands for one use to give back. The owner's wish for
 * visibility is kept apart from the actor's own hiding, and update reconciles the two.
 */
#include "Act/CActorRole.h"

#include <cmath>
#include <cstdio>

#include "GameLogic/ZrAnimationCache.h"
#include "ZrExtend/CZPKData.h"
#include "ZrExtend/CZPKDataElement.h"
#include "ZrExtend/ZrSpriteFrame.h"
#include "ZrExtend/ZrTool.h"
#include "platform/android/Log.h"
#include "platform/engine/base/Clock.h"

namespace {

constexpr int kLoop = -1;
constexpr int kOnce = 1;
// A pass shorter than this is played as this long.
constexpr double kShortestPass = 0.01;
// Screen blending: one minus the destination colour, and one.
constexpr engine::BlendFunc kScreenBlend{0x307, 1};
// The names of a frame (key, actor id, frame number) and of an action's
// package set (key, actor id).
constexpr const char* kFrameName = "%s%04d%03d";
// composeName passes the frame number to this format too; snprintf ignores the surplus argument.
// Key "ab" with actor id 804 gives ab0804, and its first frame is ab0804001.
constexpr const char* kSetName = "%s%04d";

}  // namespace

float CActorRole::_sRoleStandTime = 0;
char CActorRole::_szUpdateText[CActorRole::kNameBuffer] = {};

CActorRole* CActorRole::create() { return engine::create<CActorRole>(); }

void CActorRole::onRoleStandUpdata(float dt) {
  _sRoleStandTime += dt;
  // The wrap keeps the float fine enough to add frame times: near 86400 its steps are about 0.008
  // s, and they double at each power of two.
  if (_sRoleStandTime > kDayLength) _sRoleStandTime -= kDayLength;
}

int CActorRole::actorId(int action, int dir, bool doubleBody) {
  // A walk (9) of a double body in direction 11 gives 5000 + 900 + 1 + 3 = 5904. The direction
  // must not be negative, since % keeps the sign.
  return (doubleBody ? 5000 : 0) + action * 100 + 1 + dir % 8;
}

CActorRole::~CActorRole() { giveBackUses(); }

bool CActorRole::init() {
  if (!ZrSprite::init()) return false;
  // A fresh sprite has no texture; clearing it again would change nothing.
  if (getTexture()) clearTexture2D();
  return true;
}

bool CActorRole::composeName(char* out, const char* format, int frame) {
  // snprintf returns the length the whole name needs, without its terminator, so 255 characters
  // fit and 256 do not. A cut name is emptied, as it could name another frame.
  const int written = std::snprintf(out, kNameBuffer, format, _key.c_str(), _nActorID, frame);
  if (written >= 0 && static_cast<size_t>(written) < kNameBuffer) return true;
  out[0] = '\0';
  if (!_bNameTooLongLogged) {
    _bNameTooLongLogged = true;
    android::log_print(android::LogPriority::Error, "CActorRole",
                       "frame name of key \"%.32s...\" (%zu characters) does not fit; not shown",
                       _key.c_str(), _key.size());
  }
  return false;
}

// Null entries took no use. Emptying the map keeps a second call, such as the destructor's after a
// stop, from giving a use back twice.
void CActorRole::giveBackUses() {
  for (auto& [name, package] : _mapAcotrZPK)
    if (package) package->doFreeWork();
  _mapAcotrZPK.clear();
}

void CActorRole::loadActor(const std::string& key) {
  if (key == _key) return;
  _key = key;
  _bNameTooLongLogged = false;
  if (_key.size() < 2) {
    stop(false);
    return;
  }
  // The memory mark and the use both go: the map that counted them empties.
  for (auto& [name, package] : _mapAcotrZPK)
    if (package) package->freeMemory();
  giveBackUses();
  _time = engine::Clock::millis();
  engine::Node::setVisible(_bBodyVisible);
  load(false);
  update(0);
}

bool CActorRole::isTouchTest(const engine::Vec2& point) {
  if (!_bRunning || !isVisible() || _nFrameIndex == 0) return false;
  const engine::Rect frame(engine::Vec2::ZERO, getContentSize());
  return frame.containsPoint(point) && ZrTool::pointInPolygon(getPolygonInfo(), point);
}

void CActorRole::setGray(bool gray) {
  _bGray = gray;
  ZrSprite::setGray(gray);
}

void CActorRole::playActor(int actorId, int frames, float passTime, int repeat) {
  _nRepeat = repeat;
  _nFrameIndexID = 1;
  _nActorID = actorId;
  _nFrameMax = frames;
  _fTimeCur = 0;
  _fTimeEnd = passTime;
  // The action is already stored here, so one played before a usable key arrives is still loaded
  // by a later loadActor.
  if (_key.size() < 2) {
    stop(false);
    return;
  }
  _bRunning = true;
  load(false);
}

void CActorRole::setVisible(bool visible) {
  _bBodyVisible = visible;
  engine::Node::setVisible(visible);
}

void CActorRole::setColor(const engine::Color3B& colour) {
  _crColor = colour;
  ZrSprite::setColor(colour);
}

void CActorRole::setOpacity(uint8_t opacity) {
  _displayedOpacity = opacity;
  ZrSprite::setOpacity(opacity);
}

void CActorRole::stop(bool) {
  _nFrameIndexID = 0;
  _bRunning = false;
  clearTexture2D();
  hide();
  // update does not look at _bRunning; the null package is what keeps it from showing a frame
  // after a stop.
  _pAcotrZPK = nullptr;
  _pAcotrZPKLoading = nullptr;
  giveBackUses();
}

void CActorRole::load(bool) {
  if (_nActorID == 0) return;
  char setName[kNameBuffer];
  if (!composeName(setName, kSetName, 0)) {
    _pAcotrZPKLoading = nullptr;
    return;
  }
  auto known = _mapAcotrZPK.find(setName);
  // A null entry is a hit as well: the name was searched before without success and is not
  // searched again until the map is emptied.
  if (known != _mapAcotrZPK.end()) {
    _pAcotrZPKLoading = known->second;
  } else {
    char first[kNameBuffer];
    if (!composeName(first, kFrameName, 1)) {
      _pAcotrZPKLoading = nullptr;
      return;
    }
    CZPKDataElement* element = ZrAnimationCache::getInstance()->searchZPKDataElement(first, true);
    if (!element) {
      _pAcotrZPKLoading = nullptr;
      _mapAcotrZPK[setName] = nullptr;
      return;
    }
    CZPKData* package = element->getZPKData();
    if (package == _pAcotrZPK) {
      _pAcotrZPKLoading = nullptr;
      return;
    }
    if (package == _pAcotrZPKLoading) return;
    _pAcotrZPKLoading = package;
    package->done(1);
    _mapAcotrZPK[setName] = package;
  }
  // This catches a return to an earlier action: going back from walk to stand while the walk's
  // package still loads finds the shown package in the map and cancels the switch.
  if (_pAcotrZPKLoading == _pAcotrZPK)
    _pAcotrZPKLoading = nullptr;
  else if (_pAcotrZPKLoading)
    _pAcotrZPKLoading->doWork(false);
}

void CActorRole::update(float dt) {
  _nFrameIndex = 0;
  _nFrameIndexID = 0;
  _fTimeCur += dt;
  if (_pAcotrZPKLoading && _pAcotrZPKLoading->isStatusOK()) {
    hide();
    _pAcotrZPK = _pAcotrZPKLoading;
    _pAcotrZPKLoading = nullptr;
  }
  if (_nFrameMax < 1) return;
  // Undoes actorId: 5804 / 100 = 58, and 58 % 50 = 8, the stand, with or without the double body's
  // 5000.
  const int action = (_nActorID / 100) % 50;
  // A pass time of 0 (or below the shortest) is played as the shortest in
  // every step, so the clock and the pass count never divide by zero.
  const double pass = _fTimeEnd < kShortestPass ? kShortestPass : double(_fTimeEnd);
  // Stands take the shared clock, so those with equal pass times move in step: at 10.3 s with a
  // pass of 0.8 the time is 0.7, frame 4 of 4.
  if (action == ER_Stand) _fTimeCur = static_cast<float>(std::fmod(double(_sRoleStandTime), pass));
  int frame =
      static_cast<int>(std::fmod(std::trunc(_fTimeCur * _nFrameMax / pass), _nFrameMax)) + 1;
  // Passes are counted in single precision, as with the raw pass time.
  const float passes = _fTimeCur / static_cast<float>(pass);
  // With 6 frames over 0.6 s, 0.25 s gives trunc(2.5) + 1 = frame 3. At 0.65 s the remainder is
  // back at frame 1, which a loop (-1) shows, but 1.08 passes use up a repeat of 1, so that one
  // holds frame 6.
  if (_nRepeat >= 1 && std::trunc(passes) >= _nRepeat) frame = _nFrameMax;
  if (action == ER_Stand && _nLockStand >= 0) frame = _nLockStand + 1;
  if (!_pAcotrZPK || _key.empty()) return;
  _nFrameIndexID = frame;
  _nFrameIndex = frame + _nActorID;
  CZPKDataElement* element = nullptr;
  if (composeName(_szUpdateText, kFrameName, frame))
    element = ZrAnimationCache::getInstance()->searchZPKDataElement(_szUpdateText, true);
  if (!element) {
    hide();
    return;
  }
  if (!isVisible()) engine::Node::setVisible(_bBodyVisible);
  setSpriteFrame(element->getSpriteFrame());
  if (_bSceenAlpha) setBlendFunc(kScreenBlend);
}

CActorMonster* CActorMonster::create() { return engine::create<CActorMonster>(); }

namespace {

// Monsters and NPCs stand a little below their middle.
bool initLowered(CActorRole* actor) {
  actor->setAnchorPoint(engine::Vec2(0.5f, 0.45f));
  return true;
}

}  // namespace

bool CActorMonster::init() { return CActorRole::init() && initLowered(this); }

#define ACTOR_PLAY(Kind, op, action, frames, repeat)                                \
  void Kind::op(int dir, float passTime) {                                          \
    playActor(actorId(action, dir, doubleBodyOf(*this)), frames, passTime, repeat); \
  }

namespace {
// Overload resolution picks this one for monsters alone; NPCs and players convert to the base and
// take the overload below, which ignores setDoubleBody.
bool doubleBodyOf(const CActorMonster& actor) { return actor.isDoubleBody(); }
bool doubleBodyOf(const CActorRole&) { return false; }
}  // namespace

// Actions played once hold their last frame until the next play call, while looped ones wrap.
ACTOR_PLAY(CActorMonster, playStand, ER_Stand, 4, kLoop)
ACTOR_PLAY(CActorMonster, playWalk, ER_Walk, 6, kOnce)
ACTOR_PLAY(CActorMonster, playRun, ER_Run, 12, kOnce)
ACTOR_PLAY(CActorMonster, playAttacked, ER_Acttacked, 3, kOnce)
ACTOR_PLAY(CActorMonster, playAttack, ER_Acttack, 6, kOnce)
ACTOR_PLAY(CActorMonster, playMagic, ER_Magic, 6, kOnce)
ACTOR_PLAY(CActorMonster, playMeditation, ER_Magic, 6, kLoop)
ACTOR_PLAY(CActorMonster, playCollect, ER_Collect, 4, kLoop)
ACTOR_PLAY(CActorMonster, playAttackEnd, ER_Ready, 1, kOnce)
ACTOR_PLAY(CActorMonster, playDeath, ER_Death, 10, kOnce)
ACTOR_PLAY(CActorMonster, playTrans, ER_Trans, 10, kOnce)

CActorNPC* CActorNPC::create() { return engine::create<CActorNPC>(); }

bool CActorNPC::init() { return CActorRole::init() && initLowered(this); }

ACTOR_PLAY(CActorNPC, playStand, ER_Stand, 4, kLoop)
ACTOR_PLAY(CActorNPC, playWalk, ER_Walk, 6, kOnce)
ACTOR_PLAY(CActorNPC, playRun, ER_Run, 12, kOnce)
ACTOR_PLAY(CActorNPC, playAttacked, ER_Acttacked, 3, kOnce)
ACTOR_PLAY(CActorNPC, playAttack, ER_Acttack, 6, kOnce)
ACTOR_PLAY(CActorNPC, playMagic, ER_Magic, 6, kOnce)
ACTOR_PLAY(CActorNPC, playMeditation, ER_Magic, 6, kLoop)
ACTOR_PLAY(CActorNPC, playCollect, ER_Collect, 4, kLoop)
ACTOR_PLAY(CActorNPC, playAttackEnd, ER_Ready, 1, kOnce)
ACTOR_PLAY(CActorNPC, playDeath, ER_Death, 4, kOnce)

CActorPlayer* CActorPlayer::create() { return engine::create<CActorPlayer>(); }

// ER_Sit and ER_JumpActtack are both 7, so meditation and jump attack share actor ids (701 in
// direction 0); they differ in frame count, 4 against 8, and in the repeat.
ACTOR_PLAY(CActorPlayer, playStand, ER_Stand, 4, kLoop)
ACTOR_PLAY(CActorPlayer, playWalk, ER_Walk, 6, kOnce)
ACTOR_PLAY(CActorPlayer, playRun, ER_Run, 12, kOnce)
ACTOR_PLAY(CActorPlayer, playAttacked, ER_Acttacked, 3, kOnce)
ACTOR_PLAY(CActorPlayer, playAttack, ER_Acttack, 6, kOnce)
ACTOR_PLAY(CActorPlayer, playMagic, ER_Magic, 6, kOnce)
ACTOR_PLAY(CActorPlayer, playMeditation, ER_Sit, 4, kLoop)
ACTOR_PLAY(CActorPlayer, playCollect, ER_Collect, 4, kLoop)
ACTOR_PLAY(CActorPlayer, playAttackEnd, ER_Ready, 1, kOnce)
ACTOR_PLAY(CActorPlayer, playJumpAttack, ER_JumpActtack, 8, kOnce)

void CActorPlayer::playDeath(int dir, float passTime) {
  playActor(actorId(ER_Death, dir, false), 4, passTime / 2, kOnce);
}
