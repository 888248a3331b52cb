/*
 * Turns a direction into a tile step, one axis at a time: OD_UR passes a test on each and gives
 * {1, 1}.
 */
#include "Base/OctDir.h"

CCMapPoint stepForDir(int dir) {
  int dx = 0;
  int dy = 0;
  if (dir == OD_DR || dir == OD_RIGHT || dir == OD_UR) dx = 1;
  if (dir == OD_UL || dir == OD_LEFT || dir == OD_DL) dx = -1;
  if (dir == OD_UP || dir == OD_UL || dir == OD_UR) dy = 1;
  if (dir == OD_DL || dir == OD_DOWN || dir == OD_DR) dy = -1;
  return {dx, dy};
}
