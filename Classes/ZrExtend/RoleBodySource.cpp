// The registered source of role bodies, or one that finds no role.
#include "ZrExtend/RoleBodySource.h"

#include "Base/MissingSource.h"

namespace {

class NoRoles : public RoleBodySource {
 public:
  int bodyFrame(uint32_t) const override { return -1; }
};

NoRoles g_noRoles;
RoleBodySource* g_source = nullptr;

MissingSource g_missing("RoleBodySource", "no role is found");

}  // namespace

void setRoleBodySource(RoleBodySource* source) {
  g_source = source;
  g_missing.rearm();
}

const RoleBodySource& roleBodySource() {
  if (g_source) return *g_source;
  g_missing.note();
  return g_noRoles;
}
