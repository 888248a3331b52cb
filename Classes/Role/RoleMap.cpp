/*
 * Keeps the registered map as a borrowed pointer; roleMap falls back to one shared NoMap while it
 * is null.
 */
#include "Role/RoleMap.h"

namespace {

class NoMap : public RoleMap {
 public:
  bool isBlockOnly(const CCMapPoint&) const override { return false; }
};

const RoleMap* g_map = nullptr;

}  // namespace

void setRoleMap(const RoleMap* map) { g_map = map; }

const RoleMap& roleMap() {
  static const NoMap none;
  return g_map ? *g_map : none;
}
