#include "Role/Role.h"

#include <cmath>

#include "Base/OctDir.h"

int Role::gRoleBaseSpeed = 0;
float Role::gDoubleClickTime = 0.4f;
std::string Role::gStrRoleSelect;
bool Role::gShowSkeletion = false;

bool Role::isOutsideView(const engine::Vec2& point, const engine::Vec2& centre) {
  return std::fabs(point.x - centre.x) > 780 || std::fabs(point.y - centre.y) > 440;
}

CCMapPoint Role::MapForDir(const CCMapPoint& tile, int dir) { return tile + stepForDir(dir); }
