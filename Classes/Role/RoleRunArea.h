// Retreat tiles and bodies by direction, for the local player's fighting:
// the free tiles of the half of a square round a centre that lies away
// from a foe, and how many steps in one of the eight directions lead from
// one tile to another. Tiles are map tiles with y growing towards OD_UP.
// Candidate tiles come in scan order: rows of growing y, each by growing x.
// The role manager's three operations over these are in RoleManager.h.
#pragma once

#include <vector>

#include "Base/CCMapPoint.h"

// The run direction of an offset, by its signs: 1 (+,+), 2 (0,+), 3 (-,+),
// 4 (-,0), 5 (-,-), 6 (0,-), 7 (+,-), 8 (+,0), 0 for no offset.
int getRunDirection(int dx, int dy);
// The run direction of (x1 - x2, y1 - y2).
int getRunDirection(int x1, int y1, int x2, int y2);

// Appends the tiles of the retreat region of direction 1 ... 8 round the
// centre, within `distance` on each axis, that the map does not block:
// the half of the square on the far side from the offset's direction,
// border included, cut at 0 on both axes. Any other direction appends
// nothing.
void getRunAreaEx_D(const CCMapPoint& centre, int distance, int dir, std::vector<CCMapPoint>* out);
void getRunAreaEx_D1(const CCMapPoint& centre, int distance, std::vector<CCMapPoint>* out);
void getRunAreaEx_D2(const CCMapPoint& centre, int distance, std::vector<CCMapPoint>* out);
void getRunAreaEx_D3(const CCMapPoint& centre, int distance, std::vector<CCMapPoint>* out);
void getRunAreaEx_D4(const CCMapPoint& centre, int distance, std::vector<CCMapPoint>* out);
void getRunAreaEx_D5(const CCMapPoint& centre, int distance, std::vector<CCMapPoint>* out);
void getRunAreaEx_D6(const CCMapPoint& centre, int distance, std::vector<CCMapPoint>* out);
void getRunAreaEx_D7(const CCMapPoint& centre, int distance, std::vector<CCMapPoint>* out);
void getRunAreaEx_D8(const CCMapPoint& centre, int distance, std::vector<CCMapPoint>* out);

// The first entry equal to the tile; nothing for none or an empty list.
void removeEmptyPt(const CCMapPoint& tile, std::vector<CCMapPoint>* list);
// Every entry within one tile of the tile on both axes.
void removeRoleAttackPt(const CCMapPoint& tile, std::vector<CCMapPoint>* list);

// k when `to` lies k = 0 ... 3 steps from `from` in direction 0 ... 7;
// otherwise -1.
int isDirMapPosToPos(const CCMapPoint& from, const CCMapPoint& to, int dir);
