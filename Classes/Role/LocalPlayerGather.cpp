// Gathering, collecting and stealing. Not built yet: the calls are noted,
// nothing is gathered and no step takes the frame.
#include "Base/NeighbourCalls.h"
#include "Role/LocalPlayer.h"

void LocalPlayer::SetClickGather(bool, const engine::Vec2&) {
  noteNeighbourCall("LocalPlayer::SetClickGather");
}
void LocalPlayer::StopGather() { noteNeighbourCall("LocalPlayer::StopGather"); }
bool LocalPlayer::ClickGather() { return false; }
bool LocalPlayer::DoGather() { return false; }
void LocalPlayer::DoCollect(unsigned) {}
void LocalPlayer::Collected(bool) {}
void LocalPlayer::onExitRoleAct(eRoleAct act) { Player::onExitRoleAct(act); }
bool LocalPlayer::StealRole(float) { return false; }
void LocalPlayer::SndStealSkill(int) {}
void LocalPlayer::SndGatherSkill(int) {}
