// The client's quest model: the quest table, the state of every quest the
// client knows, progress counters, the main, branch, merit, renown, escort
// and other quests, per-type lists, counters of script quests, map entry
// limits, quest navigation and the quest requests. It owns the NPC click,
// through which every tap on an NPC reaches the server as
// "NET_SIC_lua_npc", at most once per wait on the network pump's clock.
//
// initDB and Init at world start, Destroy at its end; received messages
// are read through the checked view. Main thread only.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Base/CCMapPoint.h"
#include "Base/c_signal.h"
#include "Base/s_net_cmd.h"

enum ETaskState {
  TASK_INVALID = 0,
  TASK_CAN_GET = 1,
  TASK_GET_DOING = 2,
  TASK_DO_FINISH = 3,
  TASK_SUBMIT_FINISH = 4,
};

enum ETaskType {
  TaskType_Main = 1,
  TaskType_BranchLine = 2,
  TaskType_GongXun = 3,
  TaskType_WeiWang = 4,
  TaskType_YaBiao = 5,
  TaskType_FuBen_EXP = 6,
  TaskType_FuBen_XinFa = 7,
  TaskType_FuBen_Strengthen = 8,
  TaskType_FuBen_Wing = 9,
  TaskType_FuBen_HeavenSword = 10,
  TaskType_FuBen_SageSword = 11,
  TaskType_FuBen_QiHun = 12,
  TaskType_Other = 13,
};

inline constexpr int kTaskRewards = 15;

struct StTaskInfo {
  uint16_t id = 0;
  uint16_t next_id = 0;
  uint32_t accept_id = 0;
  uint32_t submit_id = 0;
  int type = 0;
  int level = 0;
  std::string title;
  std::string desc;
  std::string target;  // its last three characters hold the count
  std::string complete_talk;
  int iDo = 0;
  int autoRun = 0;
  int autoSubmit = 0;
  int autoAttack = 0;
  int attack_id = -1;
  std::string attack_mapid;
  int attack_x = 0;
  int attack_y = 0;
  int gatherID = 0;
  int gatherSkill = 0;
  int gatherItemID = 0;
  int reward_itemID[kTaskRewards] = {};
  int reward_itemBind[kTaskRewards] = {};
  int reward_itemCount[kTaskRewards] = {};
  int iFastFinishCost = 0;
  int iDoubleGetCost = 0;
  int TripleGetCost = 0;
  int AddTimesCost = 0;
};

struct StTaskDoing {
  int iCurrent = 0;
  int iTotal = 0;
};

struct TaskMapData {
  uint32_t iMapID = 0;
  int iValue = 0;
  int iCondition = 0;
};

class TaskManager {
 public:
  static TaskManager* GetInstance();

  void initDB();
  void Init();
  void Destroy();
  void ResetData();

  // The NPC click: false, changing nothing, within waitMs of the last
  // accepted one; a hidden NPC restarts the wait and sends nothing.
  bool DoNPCScript(uint32_t npcTypeId, unsigned long npcRoleId, int waitMs);
  bool IsLuaNpc(int npcTypeId) const;

  ETaskState GetTaskState(uint16_t id) const;
  bool IsFinishTask(uint16_t id) const;
  StTaskInfo* GetTaskInfo(int id);
  int GetTaskType(uint16_t id);
  StTaskDoing* GetTaskDoing(uint16_t id);
  StTaskInfo* GetTaskInfoByGather(int gatherId);
  StTaskInfo* GetDoingTaskInfo(int id);
  // An id the table lacks adds nothing.
  void AddDoingTask(int id);
  void RemoveDoingTask(int id);
  void ClearDoingTask();
  void SetTaskDoing(int id, int count);
  void AppendTaskToUI(int id, int count);
  void AppendTaskToUI(StTaskInfo* row, int count);
  void UpdateItemTask();
  bool IsScriptTask(int type) const;
  void SetScriptTaskTimes(int type, int n);
  int GetScriptTaskTimes(int type);
  TaskMapData* GetMapCondition(uint32_t mapId);
  std::vector<StTaskInfo*>& GetTaskList(int type);
  std::vector<StTaskInfo*>& GetTaskList(std::vector<uint16_t>& out, int type);
  void AddBranchTask(StTaskInfo* row);
  void AddOtherTask(StTaskInfo* row);
  void RemoveBranchTask(uint16_t id);
  void RemoveOtherTask(uint16_t id);
  StTaskInfo* GetBranchTask(uint16_t id);
  const StTaskInfo* GetOtherTask(uint16_t id);
  uint16_t GetBranchTaskID(uint32_t npcId) const;
  uint16_t GetOtherTaskID(uint32_t npcId) const;
  StTaskInfo GetMainInfo() const { return m_mainTaskInfo; }
  uint16_t GetMainTaskID() const { return m_usMainTaskID; }
  uint16_t GetGongXunTaskID() const { return m_usGongXunTaskID; }
  uint16_t GetWeiWangTaskID() const { return m_usWeiWangTaskID; }
  uint16_t GetYaBiaoTaskID() const { return m_usYaBiaoID; }
  uint16_t GetRandomGongXunTaskID() const { return 0; }
  std::vector<uint16_t>& GetAllWeiWangTaskID() { return m_vectorWeiWangTaskID; }
  std::set<uint16_t>& GetFinishTask() { return m_setFinishedTaskID; }
  std::string GetYaBiaoPrompt(int which) const;
  void SetYaBiaoQualityState(int quality, int state);
  void GetYaBiaoQualityState(int& quality, int& state) const;
  void SetYaBiaoTaskNumber(int n) { m_iBiaoCheTaskNumber = n; }
  int GetYaBiaoTaskNumber() const { return m_iBiaoCheTaskNumber; }
  void SetGongXunTaskNumber(int n) { m_iGongXunTaskNumber = n; }
  int GetGongXunTaskNumber() const { return m_iGongXunTaskNumber; }
  void SetBuyNoTip(bool on) { m_bBuyNoTip = on; }
  bool IsNoBuyTip() const { return m_bBuyNoTip; }
  void SetFastFinishNoTip(bool on) { m_bFastFinishNoTip = on; }
  bool IsFastFinishNoTip() const { return m_bFastFinishNoTip; }
  void DoTaskNavigate(uint16_t id, const std::string& mapName, CCMapPoint pt);
  void ResumeTaskNavigate();
  void ClearTaskNavigate();
  void InitTask();

  // Requests.
  void SndAccept(uint16_t id);
  void SndAcceptYaBiaoTask();
  void SndFinish(uint16_t id, uint16_t cost, uint16_t twice);
  void SndFinishYaBiaoTask();
  void SndRemove(uint16_t id);
  void SndBuyGongXunTask(uint32_t roleId);
  void SndRefreshBiaoCheLevel();

  // Handlers.
  unsigned RcvAccept(s_net_cmd*) { return 0; }
  unsigned RcvFinish(s_net_cmd*) { return 0; }
  unsigned RcvInitTaskByDone(s_net_cmd*) { return 0; }
  unsigned RcvInitTaskByUndone(s_net_cmd*) { return 0; }
  unsigned RcvAddTask(s_net_cmd*) { return 0; }
  unsigned RcvRemoveTask(s_net_cmd* cmd);
  unsigned RcvAddCanAcceptTask(s_net_cmd* cmd);
  unsigned RcvDelCanAcceptTask(s_net_cmd* cmd);
  unsigned RcvUpdateKillTask(s_net_cmd* cmd);
  unsigned RcvUpdateItemTask(s_net_cmd* cmd);
  unsigned RcvGatherInterruptBySkill(s_net_cmd* cmd);
  unsigned RcvGatherInterruptByRide(s_net_cmd* cmd);
  unsigned RcvGatherInterruptByUseItem(s_net_cmd* cmd);
  unsigned EmterMapLimit(s_net_cmd* cmd);

  c_signal<void, uint16_t, Nil, Nil> m_sigAcceptTask;
  c_signal<void, uint16_t, Nil, Nil> m_sigFinishTask;
  c_signal<void, uint16_t, Nil, Nil> m_sigTaskPathFindEnd;
  bool m_bIsInit = false;
  uint32_t m_unClickNPC_ID = 0;  // the NPC of the quest requests
  uint32_t m_unLastTime = 0;     // the pump's clock at the last accepted click
  uint32_t m_unNavigateID = 0;
  int m_iNavigateAim = 0;  // -1 while a navigation is set
  std::string m_strNavigateMapName;
  CCMapPoint m_navigateMapPt;
  std::map<uint16_t, ETaskState> m_mapTaskState;
  std::set<uint16_t> m_setFinishedTaskID;
  std::list<StTaskInfo*> m_listTaskInfo;
  std::map<uint16_t, StTaskDoing> m_mapTaskDoing;
  std::map<int, int> m_mapScriptTimes;
  uint16_t m_usMainTaskID = 0;
  StTaskInfo m_mainTaskInfo;
  std::map<uint16_t, StTaskInfo*> m_mapBranchTaskInfo;
  uint16_t m_usGongXunTaskID = 0;
  int m_iGongXunTaskNumber = 0;
  bool m_bBuyNoTip = false;
  bool m_bFastFinishNoTip = false;
  std::map<uint16_t, StTaskInfo*> m_mapGongXunTaskInfo;
  std::map<uint32_t, TaskMapData> m_mapEmterMapCondition;
  std::vector<uint16_t> m_vectorWeiWangTaskID;
  uint16_t m_usWeiWangTaskID = 0;
  uint16_t m_usYaBiaoID = 0;
  std::string m_strYunBiaoInfo_1;
  std::string m_strYunBiaoInfo_2;
  int m_iBiaoCheQuality = 0;
  int m_iBiaoCheState = 0;
  int m_iBiaoCheTaskNumber = 0;
  std::map<uint16_t, const StTaskInfo*> m_mapOtherTaskInfo;
  std::map<int, StTaskInfo> m_mapAllTaskInfo;
  std::map<int, std::vector<StTaskInfo*>> m_mapTaskType;

  TaskManager(const TaskManager&) = delete;
  TaskManager& operator=(const TaskManager&) = delete;

 private:
  TaskManager() = default;
  void bindHandlers(bool bind);
  bool keepsOnRemoval(uint16_t id);
  void finish(uint16_t id);
};
