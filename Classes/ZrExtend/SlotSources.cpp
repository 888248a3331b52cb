// The registered sources of the slots' roles and buffs, or ones that find
// nothing.
#include "ZrExtend/SlotSources.h"

#include "Base/MissingSource.h"

namespace {

class NoRoles : public SlotRoleSource {
 public:
  // None tells a missing player apart from real looks whose sex and hair are both 0, the defaults
  // of SlotPlayerLooks.
  std::optional<SlotPlayerLooks> localPlayer() const override { return std::nullopt; }
  std::optional<int> roleHair(uint32_t) const override { return std::nullopt; }
  std::string nudeModel(int) const override { return ""; }
};

class NoBuffs : public SlotBuffSource {
 public:
  SlotBuffIcons buffIcons(int) const override { return {}; }
};

const NoRoles g_noRoles;
const NoBuffs g_noBuffs;
const SlotRoleSource* g_roles = nullptr;
const SlotBuffSource* g_buffs = nullptr;

MissingSource g_missingRoles("SlotRoleSource", "no local player is found");
MissingSource g_missingBuffs("SlotBuffSource", "no buff has a row");

}  // namespace

void setSlotRoleSource(const SlotRoleSource* source) {
  // The pointer is stored without ownership, and null makes slotRoleSource answer with g_noRoles
  // again.
  g_roles = source;
  g_missingRoles.rearm();
}

void setSlotBuffSource(const SlotBuffSource* source) {
  g_buffs = source;
  g_missingBuffs.rearm();
}

const SlotRoleSource& slotRoleSource() {
  if (g_roles) return *g_roles;
  g_missingRoles.note();
  return g_noRoles;
}

const SlotBuffSource& slotBuffSource() {
  if (g_buffs) return *g_buffs;
  g_missingBuffs.note();
  return g_noBuffs;
}
