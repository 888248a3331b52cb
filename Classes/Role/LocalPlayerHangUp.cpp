// The automatic battle. Not built yet: nothing is decided, no step takes
// the frame, and the calls from elsewhere are noted.
#include <string>

#include "Base/NeighbourCalls.h"
#include "Role/LocalPlayer.h"

bool LocalPlayer::ToHangUp(float) { return false; }
bool LocalPlayer::DoHangUpRunToPickItemsAim(float) { return false; }
bool LocalPlayer::RunToPickItemAim(float) { return false; }
bool LocalPlayer::DoHangUpGuardianShield() { return false; }
bool LocalPlayer::DoHangUpMagicShield() { return false; }
bool LocalPlayer::DoHangUpTaoistSummon() { return false; }
bool LocalPlayer::DoHangUpTaoistGhostShield() { return false; }
bool LocalPlayer::DoHangUpTaoistHolyBattlegear() { return false; }
bool LocalPlayer::DoHangUpTaoistZhiLiao(float) { return false; }
bool LocalPlayer::DoHangUpTaoistZhiLiaoPet(float) { return false; }
void LocalPlayer::DoHangUpBattle() {}
uint32_t LocalPlayer::DoHangUpRunToSearchPath() { return 0; }
LocalPlayer::AimInfo LocalPlayer::DoHangUpSearchAim(bool) { return {}; }
bool LocalPlayer::RunToSearchAimPt(const engine::Vec2&) { return false; }
void LocalPlayer::ClearSearchAim() { noteNeighbourCall("LocalPlayer::ClearSearchAim"); }
bool LocalPlayer::IsSearchAim(unsigned long roleId) const {
  noteNeighbourCall("LocalPlayer::IsSearchAim " + std::to_string(roleId));
  return false;
}
void LocalPlayer::SetAutoWaitTime(unsigned long ms) { m_autoWaitTime = ms; }
bool LocalPlayer::IsAutoTimeOut() const { return true; }
bool LocalPlayer::hasTypeBuff(int) const { return false; }
void LocalPlayer::SetPickItemID(int64_t) { noteNeighbourCall("LocalPlayer::SetPickItemID"); }
void LocalPlayer::PickAim(const engine::Vec2& point, int64_t serial, unsigned typeId) {
  _ptPickAim = point;
  _iPickSeriallID = serial;
  _iPickTypeId = typeId;
  _bPickAim = true;
}
bool LocalPlayer::ToGather(float) { return false; }
int LocalPlayer::DoHangUpProtect() { return 0; }
void LocalPlayer::DoHangUpProtectAutoSkill() {}
void LocalPlayer::DoHangUpProtectAutoMagic() {}
void LocalPlayer::DoHangUpProtectAutoTaoist() {}
void LocalPlayer::DoAutoPlay() {}
void LocalPlayer::DoAutoGuardianShield() {}
void LocalPlayer::DoAutoMagic() {}
Role* LocalPlayer::DoHangUpSearch(bool) { return nullptr; }
void LocalPlayer::DoHangUpRunToSearch(bool) {}
bool LocalPlayer::DoHangUpMove(Role*, float) { return false; }
void LocalPlayer::DoHangUpAttack(Role*, int) {}
bool LocalPlayer::DoHangUpPickItems() { return false; }
bool LocalPlayer::DoHangUpRunToPickItems(float) { return false; }
bool LocalPlayer::RunToPickAim(float) { return false; }
