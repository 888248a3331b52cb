#include "Role/LocalPlayer.h"

#include "Base/NeighbourCalls.h"

void LocalPlayer::initFsm() { noteNeighbourCall("LocalPlayer::initFsm"); }

void LocalPlayer::updateCurMaxExp() { noteNeighbourCall("LocalPlayer::updateCurMaxExp"); }

void LocalPlayer::loadLocalPlayerTitleData() {
  noteNeighbourCall("LocalPlayer::loadLocalPlayerTitleData");
}
