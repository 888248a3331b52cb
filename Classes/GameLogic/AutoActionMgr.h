// The automatic action, as far as the world calls it so far: its life-cycle
// calls (noted for the tests) and its switch. It acts on nothing yet.
#pragma once

class AutoActionMgr {
 public:
  static AutoActionMgr* getInstance();

  void Init();
  void Destroy();
  void Set_Auto_Action(bool on) { b_auto_action = on; }

  bool b_auto_action = false;

  AutoActionMgr(const AutoActionMgr&) = delete;
  AutoActionMgr& operator=(const AutoActionMgr&) = delete;

 private:
  AutoActionMgr() = default;
};
