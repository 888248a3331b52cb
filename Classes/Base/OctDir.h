// The eight tile directions and the step each makes: up is y + 1, so
// OD_UP, OD_UL and OD_UR raise y, OD_DL, OD_DOWN and OD_DR lower it, and x
// grows to the right. OD_Num (no direction) and any other value step
// nowhere.
#pragma once

#include "Base/CCMapPoint.h"

enum eOctDir {
  OD_UP = 0,
  OD_UL = 1,
  OD_LEFT = 2,
  OD_DL = 3,
  OD_DOWN = 4,
  OD_DR = 5,
  OD_RIGHT = 6,
  OD_UR = 7,
  OD_Num = 8,
};

// The step of one tile in the direction: each of x and y is -1, 0 or 1.
CCMapPoint stepForDir(int dir);
