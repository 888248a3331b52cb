#include "Act/CActorRole.h"

#include "Base/NeighbourCalls.h"

namespace {

constexpr int kLoop = -1;
constexpr int kOnce = 1;

}  // namespace

CActorRole* CActorRole::create() { return engine::create<CActorRole>(); }

void CActorRole::onRoleStandUpdata(float) { noteNeighbourCall("CActorRole::onRoleStandUpdata"); }

int CActorRole::actorId(int action, int dir, bool doubleBody) {
  return (doubleBody ? 5000 : 0) + action * 100 + 1 + dir % 8;
}

void CActorRole::loadActor(const std::string& key) {
  if (key == _key) return;
  _key = key;
  if (_key.size() < 2) stop(false);
}

bool CActorRole::isTouchTest(const engine::Vec2&) { return false; }

void CActorRole::playActor(int actorId, int frames, float passTime, int repeat) {
  _nRepeat = repeat;
  _nFrameIndexID = 1;
  _nActorID = actorId;
  _nFrameMax = frames;
  _fTimeCur = 0;
  _fTimeEnd = passTime;
  if (_key.size() < 2)
    stop(false);
  else
    _bRunning = true;
}

void CActorRole::stop(bool) {
  _nFrameIndexID = 0;
  _bRunning = false;
  setVisible(false);
}

CActorMonster* CActorMonster::create() { return engine::create<CActorMonster>(); }

#define ACTOR_PLAY(Kind, op, action, frames, repeat)                                \
  void Kind::op(int dir, float passTime) {                                          \
    playActor(actorId(action, dir, doubleBodyOf(*this)), frames, passTime, repeat); \
  }

namespace {
bool doubleBodyOf(const CActorMonster& actor) { return actor.isDoubleBody(); }
bool doubleBodyOf(const CActorRole&) { return false; }
}  // namespace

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
