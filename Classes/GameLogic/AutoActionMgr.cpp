// The automatic-action manager: the answers to pick-up requests, the
// disappearance and kill reports it follows, and the stop.
#include "GameLogic/AutoActionMgr.h"

#include <ctime>
#include <iterator>

#include "Base/ChatInfo.h"
#include "GameLogic/GroundItemManager.h"
#include "GameLogic/ManagerSources.h"
#include "GameLogic/StringMgr.h"
#include "Proto/GroundItemMsg.h"
#include "Proto/WorldMsg.h"
#include "Socket/c_tcp_client.h"
#include "Socket/net_view.h"

namespace {

using Handler = unsigned (AutoActionMgr::*)(s_net_cmd*);

struct Binding {
  const char* name;
  Handler handler;
};

// Init and Destroy both walk this table, so a handler added here is bound and unbound under the
// same name.
const Binding kBindings[] = {
    {"NET_SIS_role_dead", &AutoActionMgr::onServerMonsterKilled},
    {"NET_SIS_role_pickup_item", &AutoActionMgr::OnServerItemPickUp},
    {"NET_SIS_role_ground_item_disappear", &AutoActionMgr::OnServerItemDisapper},
};
static_assert(std::size(kBindings) == 3);

constexpr uint32_t kNoRole = 0xFFFFFFFF;
// Codes 6 to 13 name texts from here on; any other code this one.
constexpr int kDefaultRefusal = 101068;
// The texts of codes 2 to 5.
const char* const kLiteralRefusals[] = {"拾取物品没找到", "拾取玩家没找到",
                                        "拾取玩家所在地图没找到", "加入背包不成功"};

// Whole seconds scaled to milliseconds, multiplied in 64 bits and then cut to 32. At 1700000000 s
// the product 1700000000000 is kept as 3487918080. The value wraps about every 49.7 days, so only
// unsigned differences between two readings mean anything.
uint32_t wallClockMs() {
  return static_cast<uint32_t>(static_cast<uint64_t>(std::time(nullptr)) * 1000);
}

}  // namespace

AutoActionMgr* AutoActionMgr::getInstance() {
  static AutoActionMgr instance;
  return &instance;
}

AutoActionMgr::AutoActionMgr() : m_LastHitMonsterTime(wallClockMs()) {}

void AutoActionMgr::Init() {
  // A second Init must not register the same handlers again; Destroy clears the flag, so Init can
  // bind anew after it.
  if (_bound) return;
  c_tcp_client& client = c_tcp_client::getSingleton();
  for (const Binding& b : kBindings) client.register_net_cmd(b.name, this, b.handler);
  _bound = true;
}

void AutoActionMgr::Destroy() {
  if (_bound) {
    c_tcp_client& client = c_tcp_client::getSingleton();
    for (const Binding& b : kBindings) client.unregister_net_cmd(b.name, this, b.handler);
    _bound = false;
  }
  // The stop also calls the role source and the scripts, so it is skipped when the mode is off;
  // the item list is cleared in either case.
  if (b_auto_action) Set_Auto_Action(false);
  m_CurItem_Map.clear();
}

void AutoActionMgr::Set_Auto_Action(bool on) {
  // A stop runs in full even when the mode is already off: the flags and the list are cleared and
  // the scripts' button is refreshed each time.
  if (on) return;
  b_auto_action = false;
  b_moving_to_target = false;
  b_Auto_PickingUP_Item = false;
  m_CurItem_Map.clear();
  if (managerRoles().localPlayer()) managerRoles().setExitAutoAttack();
  managerScriptHost().callFunction("Minimap.DoAutoFightBtnState", {});
}

bool AutoActionMgr::CanItemUse(uint32_t typeId) {
  // Both ends of each range count: 1400042 gives false, 1400043 gives true.
  const bool kept = (typeId >= 1300001 && typeId <= 1300004) ||
                    (typeId >= 1400040 && typeId <= 1400042) || typeId == 1400113;
  return !kept;
}

std::string AutoActionMgr::pickUpErrorText(uint32_t code) {
  StringMgr* texts = StringMgr::getInstance();
  std::string text;
  // Code 3 takes the second literal (index 1), code 8 takes text 101070 and code 13 takes 101075.
  // Code 14 matches no branch and leaves the text empty.
  if (code >= 2 && code <= 5)
    text = kLiteralRefusals[code - 2];
  else if (code == 1)
    text = texts->getString(6008);
  else if (code >= 6 && code <= 13)
    text = texts->getString(kDefaultRefusal + static_cast<int>(code - 6));
  // Also catches a listed code whose text came back empty, so a refusal falls back to the general
  // text.
  if (text.empty()) text = texts->getString(kDefaultRefusal);
  return text;
}

void AutoActionMgr::forgetItem(int64_t serial) {
  if (m_CurItem_Map.erase(serial) == 0) return;
  b_Auto_PickingUP_Item = false;
  b_moving_to_target = false;
}

unsigned AutoActionMgr::OnServerItemPickUp(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_role_pickup_item>(cmd, "NET_SIS_role_pickup_item");
  if (!m) return 0;
  const int64_t serial = m->n64_serial;
  const uint32_t code = m->dw_error_code;
  GroundItemManager* ground = GroundItemManager::getInstance();
  // Success ends here: the item leaves the ground manager's picks, the fetch ends and the player's
  // pick target is reset, with nothing sent to chat.
  if (code == 0) {
    ground->removePickItem(serial, true);
    forgetItem(serial);
    if (managerRoles().localPlayer()) managerRoles().SetPickItemID(0);
    return 0;
  }
  ground->removePickItem(serial, false);
  if (code == 2 || code == 3) ground->releaseItem(serial);
  // These codes drop the whole list and end the current fetch, not just this serial. Other
  // refusals leave the list and the flags as they were.
  if (code >= 1 && code <= 3) {
    m_CurItem_Map.clear();
    b_Auto_PickingUP_Item = false;
    b_moving_to_target = false;
  }
  if (code == 12) {
    ground->removeMyPickItem(serial);
    if (managerRoles().localPlayer()) managerRoles().SetPickItemID(0);
  }
  const std::string text = pickUpErrorText(code);
  managerScriptHost().LuaAppendMsg(systemChatLine(text));
  managerScriptHost().dispatchEvent("UPDATE_TAKE_ITEM_INFO", {text});
  return 0;
}

unsigned AutoActionMgr::OnServerItemDisapper(s_net_cmd* cmd) {
  const auto serials = net_view_tail(cmd, "NET_SIS_role_ground_item_disappear",
                                     &NET_SIS_role_ground_item_disappear::serial);
  // The emptiness test has to come before serials[0] is read.
  if (!serials || serials.empty()) return 0;
  forgetItem(serials[0]);
  return 0;
}

unsigned AutoActionMgr::onServerMonsterKilled(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_role_dead>(cmd, "NET_SIS_role_dead");
  if (!m) return 0;
  // The first test keeps a report that carries 0xFFFFFFFF from matching the "no target" value.
  if (m_TargetMonsterID == kNoRole || m_TargetMonsterID != m->dw_role_id) return 0;
  b_moving_to_target = false;
  m_TargetMonsterID = kNoRole;
  b_Auto_PickingUP_Item = false;
  m_LastHitMonsterTime = wallClockMs();
  return 0;
}
