// The player's own character. So far a bare player with the head bar of
// the local kind; its stepping, states and automatic play come with the
// local player's own Parts.
#pragma once

#include "Role/Player.h"

class LocalPlayer : public Player {
 public:
  void initBloodUi() override { initBloodUiEx(1); }
};
