// The registered source of role bodies, or one that finds no role.
#include "ZrExtend/RoleBodySource.h"

namespace {

class NoRoles : public RoleBodySource {
 public:
  int bodyFrame(uint32_t) const override { return -1; }
};

NoRoles g_noRoles;
RoleBodySource* g_source = nullptr;

}  // namespace

void setRoleBodySource(RoleBodySource* source) { g_source = source; }

const RoleBodySource& roleBodySource() { return g_source ? *g_source : g_noRoles; }
