// The host's potion protection: slot 0 set as the protection window's
// script would, and each potion the protection uses told with the HP it
// was used at and the HP it brought back.
#include <string>

#include "GameLogic/AutoGameSetMgr.h"
#include "GameLogic/PackageManager.h"
#include "HostJob.h"
#include "Proto/InventoryMsg.h"
#include "Role/ERoleAttribute.h"
#include "Role/LocalPlayer.h"
#include "Role/RoleManager.h"
#include "Socket/net_view.h"

namespace {

void trace(const std::string& line) { hostTrace(line); }

constexpr int kSlot = 0;
constexpr int kPercent = 1;  // the slots' thresholds in percent
constexpr int kBelow = 50;

PackageManager* inventory() { return PackageManager::getInstance(); }

std::string typeName(uint32_t type) {
  const std::string& name = inventory()->getItemTypeData(type).name;
  return name.empty() ? "item " + std::to_string(type) : name;
}

LocalPlayer* player() { return RoleManager::getInstance()->getLocalPlayer(); }

// "500/1200".
std::string hpText(LocalPlayer* me, int64_t hp) {
  return std::to_string(hp) + "/" + std::to_string(me->getAttribute(ERA_MaxHP));
}

}  // namespace

bool HostJob::potions() {
  PackageManager* p = inventory();
  if (!p->_init) return false;
  const tagStallGoodsInfo* stack = nullptr;
  for (const auto& [slot, item] : p->_pocket)
    if (p->getItemTypeData(item.typeID).type == PIT_YaoPin &&
        (!stack || item.goodsNum > stack->goodsNum))
      stack = &item;
  if (!stack) {
    trace("potion protection: no potion in the bag");
    return true;
  }
  AutoGameSetMgr* settings = AutoGameSetMgr::getInstance();
  settings->SetBaoHuValueType(kPercent);
  settings->SetBaoHuItem(kSlot, stack->typeID);
  settings->SetBaoHuValue(kSlot, kBelow);
  settings->SetBaoHuStartUp(kSlot, 1);
  trace("potion protection: slot " + std::to_string(kSlot) + " uses " + typeName(stack->typeID) +
        " below " + std::to_string(kBelow) + " % HP");
  return true;
}

// The answer comes before the HP the potion brings: the HP then is the
// one it was used at.
unsigned int HostJob::on_use(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_use_item>(cmd, "NET_SIS_use_item");
  LocalPlayer* me = player();
  if (!m || !me || m->dwSrcRoleID != me->_id) return 0;
  m_potionUses.push_back({m->dw_data_id, m->dw_error_code, me->getAttribute(ERA_HP), false});
  return 0;
}

void HostJob::follow_potions() {
  LocalPlayer* me = player();
  for (PotionUse& use : m_potionUses) {
    if (use.code != 0) {
      trace(typeName(use.type) + " not used: code " + std::to_string(use.code));
      use.answered = true;
    } else if (me->getAttribute(ERA_HP) > use.hp) {
      trace(typeName(use.type) + " used at HP " + hpText(me, use.hp) + ": HP " +
            hpText(me, me->getAttribute(ERA_HP)) + " after it");
      use.answered = true;
    }
  }
  std::erase_if(m_potionUses, [](const PotionUse& use) { return use.answered; });
}
