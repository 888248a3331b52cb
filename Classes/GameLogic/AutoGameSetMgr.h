// The automatic-play switches, as far as the roles and the world read
// them so far: a value per switch, 0 for a switch never set; a switch is
// on when its value is not 0. The settings screen that sets them comes
// with its own Part.
#pragma once

#include <map>

enum EAutoGameFnc {
  EAutoGame_OtherPlayerAct = 4,
  EAutoGame_ShowChangeAtti = 91,
  EAutoGame_Remove_Offline = 94,
};

class AutoGameSetMgr {
 public:
  static AutoGameSetMgr* getInstance();

  void Init();
  void Destroy();
  void Reset();
  int GetAutoGameFunEvent(EAutoGameFnc fn) const;
  void SetAutoGameFunEvent(EAutoGameFnc fn, int value) { m_values[fn] = value; }

  AutoGameSetMgr(const AutoGameSetMgr&) = delete;
  AutoGameSetMgr& operator=(const AutoGameSetMgr&) = delete;

 private:
  AutoGameSetMgr() = default;

  std::map<EAutoGameFnc, int> m_values;
};
