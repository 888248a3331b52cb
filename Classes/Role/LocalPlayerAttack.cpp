// The attack approach, the attacks on a role and on a point, the
// animation sequence of an attack and the run to a tapped aim. Not built
// yet: nothing attacks, and no step takes the frame.
#include "Base/NeighbourCalls.h"
#include "Role/LocalPlayer.h"

bool LocalPlayer::CalculateRoleRunAttack(float) { return false; }
bool LocalPlayer::CalculateRoleRunAttackWarrior(float) { return false; }
bool LocalPlayer::AttackToRole(Role*) { return false; }
bool LocalPlayer::WarriorAttackToRole(Role*) { return false; }
void LocalPlayer::MagicAttackToRole(Role*, int) {}
void LocalPlayer::TaoistAttackToRole(Role*, int) {}
bool LocalPlayer::ThrustToRole(Role*) { return false; }
void LocalPlayer::AttackToPoint(const engine::Vec2&) {}
bool LocalPlayer::doShiftAttack() { return false; }
int LocalPlayer::RunToPoint(const engine::Vec2&, int) { return 0; }
bool LocalPlayer::RunToAim(float) { return false; }
void LocalPlayer::clickAim(const engine::Vec2& point, bool autoAttack) {
  _ptClickAim = point;
  _bAutoAttack = autoAttack;
  _bClickAim = true;
}
void LocalPlayer::clickAim(const engine::Vec2& point, unsigned autoTaskId) {
  _ptClickAim = point;
  _nAutoTaskID = static_cast<int>(autoTaskId);
  _bClickAim = true;
}
void LocalPlayer::CancelClickAim() { noteNeighbourCall("LocalPlayer::CancelClickAim"); }
void LocalPlayer::DoAutoMagicShield() {}
int LocalPlayer::DoHangUpTaoistPoison(bool) { return -1; }
bool LocalPlayer::DoHangUpTaoistProtect() { return false; }
void LocalPlayer::playAttackAni(int skillId) { Player::playAttackAni(skillId); }
void LocalPlayer::playMagicAni() { Player::playMagicAni(); }
void LocalPlayer::callStandBack() {}
void LocalPlayer::doAttackEnd() {}
void LocalPlayer::doPreAttack() {}
void LocalPlayer::ToStandCallForTime(float) {}
CCMapPoint LocalPlayer::getActRound(int dir) const { return MapForDir(getMapTitlePoint(), dir); }
void LocalPlayer::SendMsgAttackToRole(int, uint32_t, const engine::Vec2&) {}
void LocalPlayer::SendMsgAttackToSelf(int) {}
