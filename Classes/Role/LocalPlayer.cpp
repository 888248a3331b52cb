#include "Role/LocalPlayer.h"

#include "Base/NeighbourCalls.h"

void LocalPlayer::initFsm() { noteNeighbourCall("LocalPlayer::initFsm"); }

void LocalPlayer::updateCurMaxExp() { noteNeighbourCall("LocalPlayer::updateCurMaxExp"); }

void LocalPlayer::loadLocalPlayerTitleData() {
  noteNeighbourCall("LocalPlayer::loadLocalPlayerTitleData");
}

void LocalPlayer::inNewMap() { noteNeighbourCall("LocalPlayer::inNewMap"); }

void LocalPlayer::CancelClickAim() { noteNeighbourCall("LocalPlayer::CancelClickAim"); }

void LocalPlayer::setAutoRun(bool) { noteNeighbourCall("LocalPlayer::setAutoRun"); }

void LocalPlayer::SetPickItemID(int64_t) { noteNeighbourCall("LocalPlayer::SetPickItemID"); }

void LocalPlayer::StopGather() { noteNeighbourCall("LocalPlayer::StopGather"); }

void LocalPlayer::onUserSkillActive(int, const engine::Vec2&) {
  noteNeighbourCall("LocalPlayer::onUserSkillActive");
}

void LocalPlayer::setExitAttackState() {
  _attackState = false;
  noteNeighbourCall("LocalPlayer::setExitAttackState");
}

void LocalPlayer::DownMouseStatus(int) { noteNeighbourCall("LocalPlayer::DownMouseStatus"); }

void LocalPlayer::runPathTo(const engine::Vec2&, int) {
  noteNeighbourCall("LocalPlayer::runPathTo");
}

void LocalPlayer::runToPoint(const engine::Vec2&, const std::string&) {
  noteNeighbourCall("LocalPlayer::runToPoint");
}

void LocalPlayer::SetClickGather(bool, const engine::Vec2&) {
  noteNeighbourCall("LocalPlayer::SetClickGather");
}
