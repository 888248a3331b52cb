// The client's side of dungeon instances: entering through the posthouse
// (with the level and state checks, and a question first on one map),
// leaving, the timed sweep (the end request goes once the sweep time is
// up), the instance table, the time limit and crossing rules from the
// server's answers, and whether the player stands on an instance map.
//
// The world scene steps update every frame; the world starts it with Init
// and stops it with Destroy. It reaches the map, the roles and the world
// through the faces of ManagerSources.h. Received messages are read
// through the checked view. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Base/s_net_cmd.h"
#include "Base/tagDWORDTime.h"

struct tagInstanceInfo {
  std::string title;
  short level = 1;  // 0 or less: no limit
  std::string iconName;
  uint32_t udakID = 0xFFFFFFFF;  // the posthouse destination
  std::string instanceDescript;

  void Copy(const tagInstanceInfo& other) { *this = other; }
};

class InstanceMgr {
 public:
  // Entering an instance from this map asks first; a change onto it keeps
  // the crossing rules.
  static constexpr uint32_t kAskingMap = 0xA91FE4CC;
  static constexpr int kSweepSeconds = 601;

  static InstanceMgr* getInstance();

  void Init();
  void Destroy();
  void Init_Signal() {}
  void ToCharge() {}
  void LoadInstanceInfoFromDB();
  void GotoInstanceMap(uint8_t index);
  void ConfirmGotoZhenYaoT();
  void ConfirmGotoInstanceMap();
  void InstanceSaodangBegin(int index);
  void InstanceSaodangOver();
  int getContinueSecond() const;
  void update(float dt);
  void LeaveInstanceMap(int outId, bool ask, bool deleteTask, int taskId);
  void ConfirmLeaveInstance();
  bool IsPlayerInInstanceMap() const;

  // Handlers.
  unsigned OnServerGetSaodaoData(s_net_cmd* cmd);
  unsigned OnServerSaodangBegin(s_net_cmd* cmd);
  unsigned OnServerSaodangOver(s_net_cmd* cmd);
  unsigned OnServerGetInstanceData(s_net_cmd* cmd);
  unsigned OnServerGotoNewMap(s_net_cmd* cmd);
  unsigned OnSeverGotoInstancemap(s_net_cmd* cmd);

  std::vector<tagInstanceInfo> m_InstanceInfo_Vec;
  tagDWORDTime m_BeginTime;
  int m_Index = -1;  // the instance swept; -1 when no sweep runs
  uint32_t m_dakID = 0;
  int m_YanHuoTimeLeft = -1;  // the last entry's time limit; -1 for none
  bool m_IsInYanHuo = false;
  uint8_t m_InstanceIndex_Temp = 0;
  float _time = 0;
  bool _isSaodangOver = false;
  int _iOutMap = 0;
  bool _bDeleteTask = false;
  int _iTaskID = 0;

  InstanceMgr(const InstanceMgr&) = delete;
  InstanceMgr& operator=(const InstanceMgr&) = delete;

 private:
  InstanceMgr() = default;
  void bindHandlers(bool bind);
  // False, with its notice or the trade cancelled, when the player's state
  // forbids the step; automatic action is switched off first.
  bool readyToGo();
  void posthouse(uint32_t destination);
};
