// The automatic kill-and-pick-up mode. What carries behaviour here: the
// handler of every pick-up answer, which releases the ground item and
// reports a refusal in the system chat and to the scripts, and the stop
// that every feature interrupting automatic action calls. The mode itself
// has no driver: nothing sets b_auto_action, and the kill loop is not
// built. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/engine/base/Vec2.h"

struct s_net_cmd;

class AutoActionMgr {
 public:
  static AutoActionMgr* getInstance();
  AutoActionMgr(const AutoActionMgr&) = delete;
  AutoActionMgr& operator=(const AutoActionMgr&) = delete;

  void Init();
  void Destroy();
  // false stops the mode; true does nothing (nothing starts it).
  void Set_Auto_Action(bool on);
  static bool CanItemUse(uint32_t typeId);
  // The chat text of a refused pick-up's code.
  static std::string pickUpErrorText(uint32_t code);

  // The handlers; Init binds them, Destroy unbinds them.
  unsigned onServerMonsterKilled(s_net_cmd* cmd);
  unsigned OnServerItemPickUp(s_net_cmd* cmd);
  unsigned OnServerItemDisapper(s_net_cmd* cmd);

  bool b_auto_action = false;
  bool b_moving_to_target = false;
  uint32_t m_TargetMonsterID = 0xFFFFFFFF;
  uint32_t m_LastHitMonsterTime = 0;
  bool b_Auto_PickingUP_Item = false;
  std::map<int64_t, engine::Vec2> m_CurItem_Map;

 private:
  AutoActionMgr();
  // Erases a listed item and ends its fetch; an unlisted one changes nothing.
  void forgetItem(int64_t serial);
  bool _bound = false;
};
