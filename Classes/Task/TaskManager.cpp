/*
 * Keeps the client's picture of its quests: a table of static rows loaded from the database, and
 * beside it the states, progress counters and lists that messages and callers change. The lists
 * hold pointers into that table, so initDB comes before anything that looks up a row. Init clears
 * the session data and binds the message handlers, and Destroy undoes both. Server counts arrive
 * in the handlers and pass through SetTaskDoing, which marks a quest done once its total is
 * reached. Requests go the other way and name the NPC remembered from the last click that
 * DoNPCScript accepted for an NPC without a script.
 */
#include "Task/TaskManager.h"

#include <algorithm>
#include <cstdio>

#include "Base/ClientClock.h"
#include "Base/message_id.h"
#include "DB/DB_CMD.h"
#include "GameLogic/ManagerSources.h"
#include "GameLogic/PackageManager.h"
#include "Proto/TaskMsg.h"
#include "Script/CppLua.h"
#include "Socket/c_tcp_client.h"
#include "Socket/net_view.h"

namespace {

using Handler = unsigned (TaskManager::*)(s_net_cmd*);

struct Binding {
  const char* name;
  Handler handler;
};

// Used for both binding and unbinding, so a handler added here is also released by Destroy. Where
// a handler reads its message through net_view, the name it passes must equal the one in this
// table, including the SIC or SIS part.
const Binding kBindings[] = {
    {"NET_SIS_accept_quest", &TaskManager::RcvAccept},
    {"NET_SIS_complete_quest", &TaskManager::RcvFinish},
    {"NET_SIS_get_role_init_state_complete_quest", &TaskManager::RcvInitTaskByDone},
    {"NET_SIS_get_role_init_state_incomplete_quest", &TaskManager::RcvInitTaskByUndone},
    {"NET_SIS_add_quest", &TaskManager::RcvAddTask},
    {"NET_SIS_delete_quest", &TaskManager::RcvRemoveTask},
    {"NET_SIC_Add_Can_Accept_Quest", &TaskManager::RcvAddCanAcceptTask},
    {"NET_SIS_Del_Can_Accept_Quest", &TaskManager::RcvDelCanAcceptTask},
    {"NET_SIS_quest_update_kill_creature", &TaskManager::RcvUpdateKillTask},
    {"NET_SIS_quest_update_item", &TaskManager::RcvUpdateItemTask},
    {"NET_SIS_skill_interrupt", &TaskManager::RcvGatherInterruptBySkill},
    {"NET_SIS_interrupt_begin_ride", &TaskManager::RcvGatherInterruptByRide},
    {"NET_SIS_use_item_interrupt", &TaskManager::RcvGatherInterruptByUseItem},
    {"NET_SIS_map_limit", &TaskManager::EmterMapLimit},
};

// The creature function type that marks an NPC as run by script; see IsLuaNpc.
constexpr int kScriptNpcFunction = 14;
// Types 6 to 12. ResetData gives each a zero counter, and the presence of that counter is what
// makes a type a script type, so the range depends on the order of ETaskType.
constexpr int kFirstScriptType = TaskType_FuBen_EXP;
constexpr int kLastScriptType = TaskType_FuBen_QiHun;
constexpr int kTaskContainer = 2;  // EICT_Task
constexpr int kBagContainer = 1;   // EICT_Bag

// Taken by reference so that a derived request is not sliced down to its s_net_cmd base.
void send(const s_net_cmd& msg) {
  c_tcp_client::getSingleton().send_net_cmd(&msg, NP_CRITICAL, false);
}

// The count in the objective's last three characters, read as atoi does;
// a text too short to hold one gives none.
int totalOf(const std::string& target) {
  if (target.size() < 5) return 0;
  int total = 0;
  // Reading stops at the first byte that is not a digit: an ending of "12)" gives 12, "005" gives
  // 5, and "x12" gives 0.
  for (char c : target.substr(target.size() - 3)) {
    if (c < '0' || c > '9') break;
    total = total * 10 + (c - '0');
  }
  return total;
}

}  // namespace

TaskManager* TaskManager::GetInstance() {
  static TaskManager instance;
  return &instance;
}

void TaskManager::bindHandlers(bool bind) {
  c_tcp_client& client = c_tcp_client::getSingleton();
  for (const Binding& b : kBindings) {
    if (bind)
      client.register_net_cmd(b.name, this, b.handler);
    else
      client.unregister_net_cmd(b.name, this, b.handler);
  }
}

// ---- Life cycle.

void TaskManager::initDB() {
  // Rows live in a std::map, whose nodes do not move, so pointers to them stay good while further
  // rows are added.
  DB_CMD rows("QuestInfo", "SELECT * FROM QuestInfo", true);
  char column[32];
  while (rows.retrieve_row()) {
    StTaskInfo row;
    // Ids are cut to 16 bits, the width used by the state maps and most requests; an id of 65537
    // would be stored as 1.
    row.id = static_cast<uint16_t>(rows.get_integer32("id"));
    row.next_id = static_cast<uint16_t>(rows.get_integer32("next_id"));
    row.accept_id = static_cast<uint32_t>(rows.get_integer32("accept_id"));
    row.submit_id = static_cast<uint32_t>(rows.get_integer32("submit_id"));
    row.type = rows.get_integer32("type");
    row.level = rows.get_integer32("level");
    row.title = rows.get_text("title");
    row.desc = rows.get_text("description");
    row.target = rows.get_text("target0");
    row.complete_talk = rows.get_text("complete_talk");
    row.iDo = rows.get_integer32("do");
    row.autoRun = rows.get_integer32("autoRun");
    row.autoSubmit = rows.get_integer32("autoSubmit");
    row.autoAttack = rows.get_integer32("autoAttack");
    row.attack_id = rows.get_integer32("attack_id");
    row.attack_mapid = rows.get_text("attack_mapid");
    row.attack_x = rows.get_integer32("attack_x");
    row.attack_y = rows.get_integer32("attack_y");
    row.gatherID = rows.get_integer32("GatherID");
    row.gatherSkill = rows.get_integer32("GatherSkill");
    row.gatherItemID = rows.get_integer32("GatherItemID");
    // Reads the columns reward0 to reward14 and their rewardBind and rewardCount partners. The
    // longest name, "rewardCount14", fits the 32-byte buffer easily.
    for (int i = 0; i < kTaskRewards; ++i) {
      std::snprintf(column, sizeof column, "reward%d", i);
      row.reward_itemID[i] = rows.get_integer32(column);
      std::snprintf(column, sizeof column, "rewardBind%d", i);
      row.reward_itemBind[i] = rows.get_integer32(column);
      std::snprintf(column, sizeof column, "rewardCount%d", i);
      row.reward_itemCount[i] = rows.get_integer32(column);
    }
    row.iFastFinishCost = rows.get_integer32("FastFinishCost");
    row.iDoubleGetCost = rows.get_integer32("DoubleGetCost");
    row.TripleGetCost = rows.get_integer32("TripleGetCost");
    row.AddTimesCost = rows.get_integer32("AddTimesCost");
    // A later row with the same id replaces the earlier.
    m_mapAllTaskInfo[row.id] = std::move(row);
  }
}

// The order matters: ResetData empties the state map that InitTask then writes to, and handlers
// are bound last so that no message lands in data about to be cleared. The flag keeps a second
// call from registering the handlers twice.
void TaskManager::Init() {
  if (m_bIsInit) return;
  ResetData();
  InitTask();
  bindHandlers(true);
  m_bIsInit = true;
}

// Handlers are released before the data is cleared. The quest table stays loaded, so a later Init
// can do without another initDB.
void TaskManager::Destroy() {
  if (!m_bIsInit) return;
  bindHandlers(false);
  ResetData();
  m_bIsInit = false;
}

// Drops what belongs to the session. The quest table and the per-type lists built from it are left
// alone, and clearing the pointer lists frees no rows because the table owns them.
void TaskManager::ResetData() {
  ClearTaskNavigate();
  m_unClickNPC_ID = 0;
  m_usMainTaskID = m_usGongXunTaskID = m_usYaBiaoID = m_usWeiWangTaskID = 0;
  m_iBiaoCheTaskNumber = m_iGongXunTaskNumber = 0;
  m_bBuyNoTip = m_bFastFinishNoTip = false;
  m_iBiaoCheQuality = m_iBiaoCheState = 1;
  m_strYunBiaoInfo_1.clear();
  m_strYunBiaoInfo_2.clear();
  m_mapTaskState.clear();
  m_mapTaskDoing.clear();
  m_setFinishedTaskID.clear();
  m_mapBranchTaskInfo.clear();
  m_mapOtherTaskInfo.clear();
  m_mapEmterMapCondition.clear();
  m_listTaskInfo.clear();
  m_mapScriptTimes.clear();
  // Must follow the clear above: IsScriptTask tests for the key, not the value, so a type without
  // its zero entry would no longer count as a script type.
  for (int type = kFirstScriptType; type <= kLastScriptType; ++type) m_mapScriptTimes[type] = 0;
}

// emplace leaves an existing entry untouched, so calling this again does not overwrite a state set
// in the meantime.
void TaskManager::InitTask() { m_mapTaskState.emplace(m_usYaBiaoID, TASK_DO_FINISH); }

// ---- The NPC click.

// The difference is taken unsigned, so the clock may wrap.
bool TaskManager::DoNPCScript(uint32_t npcTypeId, unsigned long npcRoleId, int waitMs) {
  const auto now = static_cast<uint32_t>(clientClockMillis());
  // With the last click at 4294967000 and the clock wrapped round to 200, the difference is 496,
  // so a wait of 300 has passed. A difference equal to the wait is still refused.
  if (now - m_unLastTime <= static_cast<uint32_t>(waitMs)) return false;
  m_unLastTime = now;
  const auto roleId = static_cast<uint32_t>(npcRoleId);
  ManagerRoles& roles = managerRoles();
  // Only a role that is found and known to be hidden stops the click. One that is not found, or
  // has no facts, still goes to the server.
  if (Role* role = roles.findRoleOny(roleId)) {
    const auto facts = roles.roleFacts(role);
    if (facts && !facts->visible) return true;
  }
  CppLua::getInstance()->SndLuaNpcMsg(roles.localPlayerId().value_or(0), npcTypeId, roleId);
  // A script NPC leaves m_unClickNPC_ID as it was, so quest requests go on naming the last
  // ordinary NPC clicked.
  if (IsLuaNpc(static_cast<int>(npcTypeId))) return true;
  m_unClickNPC_ID = roleId;
  return true;
}

bool TaskManager::IsLuaNpc(int npcTypeId) const {
  // Both values mean no NPC here. The test comes before the cast, which would turn -1 into
  // 4294967295.
  if (npcTypeId == 0 || npcTypeId == -1) return false;
  return managerRoles().creatureFunType(static_cast<unsigned>(npcTypeId)) == kScriptNpcFunction;
}

// ---- Queries.

ETaskState TaskManager::GetTaskState(uint16_t id) const {
  // The finished set wins over the state map, so a submitted quest reads as TASK_SUBMIT_FINISH
  // whatever state is still stored for it.
  if (m_setFinishedTaskID.contains(id)) return TASK_SUBMIT_FINISH;
  const auto found = m_mapTaskState.find(id);
  return found == m_mapTaskState.end() ? TASK_INVALID : found->second;
}

bool TaskManager::IsFinishTask(uint16_t id) const { return m_setFinishedTaskID.contains(id); }

// Null for an id the table lacks. The pointer leads into the table itself, so a change made
// through it is seen by every list holding the row.
StTaskInfo* TaskManager::GetTaskInfo(int id) {
  const auto found = m_mapAllTaskInfo.find(id);
  return found == m_mapAllTaskInfo.end() ? nullptr : &found->second;
}

int TaskManager::GetTaskType(uint16_t id) {
  const StTaskInfo* row = GetTaskInfo(id);
  return row ? row->type : 0;
}

// Null until a counter exists. The pointer is good until ResetData clears the map.
StTaskDoing* TaskManager::GetTaskDoing(uint16_t id) {
  const auto found = m_mapTaskDoing.find(id);
  return found == m_mapTaskDoing.end() ? nullptr : &found->second;
}

// Searches the quests in progress, not the whole table, so a gather id whose quest is not in that
// list gives null.
StTaskInfo* TaskManager::GetTaskInfoByGather(int gatherId) {
  for (StTaskInfo* row : m_listTaskInfo)
    if (row->gatherID == gatherId) return row;
  return nullptr;
}

StTaskInfo* TaskManager::GetDoingTaskInfo(int id) {
  for (StTaskInfo* row : m_listTaskInfo)
    if (row->id == id) return row;
  return nullptr;
}

void TaskManager::AddDoingTask(int id) {
  if (StTaskInfo* row = GetTaskInfo(id)) m_listTaskInfo.push_back(row);
}

// Takes out every entry with the id, since AddDoingTask does not check for duplicates.
void TaskManager::RemoveDoingTask(int id) {
  m_listTaskInfo.remove_if([id](const StTaskInfo* row) { return row->id == id; });
}

void TaskManager::ClearDoingTask() { m_listTaskInfo.clear(); }

// Means the objective is met, not that the quest was handed in. The counter in m_mapTaskDoing is
// kept, so the progress can still be shown.
void TaskManager::finish(uint16_t id) {
  m_mapTaskState[id] = TASK_DO_FINISH;
  RemoveDoingTask(id);
}

void TaskManager::SetTaskDoing(int id, int count) {
  if (id == 0) return;
  const auto quest = static_cast<uint16_t>(id);
  // Creates the counter if there is none, with a total of 0 that any count from 0 up meets.
  // AppendTaskToUI should therefore have stored the real total first.
  StTaskDoing& doing = m_mapTaskDoing[quest];
  doing.iCurrent = count;
  // With a total of 10, a count of 9 leaves the state alone and 10 finishes the quest.
  if (doing.iCurrent >= doing.iTotal) finish(quest);
}

void TaskManager::AppendTaskToUI(int id, int count) {
  if (id <= 0) return;
  AppendTaskToUI(GetTaskInfo(id), count);
}

void TaskManager::AppendTaskToUI(StTaskInfo* row, int count) {
  if (!row || row->id == 0) return;
  // A starting value, replaced below when there is nothing to do or the count is already reached.
  m_mapTaskState[row->id] = TASK_GET_DOING;
  // A quest with nothing to do is done at once and gets no progress counter.
  if (row->iDo == 0) {
    m_mapTaskState[row->id] = TASK_DO_FINISH;
    return;
  }
  const int total = totalOf(row->target);
  int current = count;
  // The main quest's item, as the quest rows have it.
  if (m_mainTaskInfo.gatherItemID >= 1)
    current = PackageManager::getInstance()->getItemNumber(
        static_cast<EItemConType>(kTaskContainer),
        static_cast<unsigned>(m_mainTaskInfo.gatherItemID));
  // An objective ending in "12)" with a count of 5 stays in progress and is stored as 5 of 12. A
  // text that yields no total gives 0, so a count of 0 already completes it.
  if (current >= total) m_mapTaskState[row->id] = TASK_DO_FINISH;
  m_mapTaskDoing[row->id] = {current, total};
}

// Recounts the collecting quests from the bag. The finished ones are gathered during the walk and
// settled after it.
void TaskManager::UpdateItemTask() {
  std::vector<uint16_t> done;
  for (auto& [id, doing] : m_mapTaskDoing) {
    const StTaskInfo* row = GetTaskInfo(id);
    // Quests without an item to collect, such as kill quests, keep the count the server last sent.
    if (!row || row->gatherItemID < 1) continue;
    doing.iCurrent = PackageManager::getInstance()->getItemNumber(
        static_cast<EItemConType>(kBagContainer), static_cast<unsigned>(row->gatherItemID));
    if (doing.iCurrent >= doing.iTotal) done.push_back(id);
  }
  for (uint16_t id : done) finish(id);
}

bool TaskManager::IsScriptTask(int type) const { return m_mapScriptTimes.contains(type); }

// Writing a type that has no counter yet adds its key, and IsScriptTask then answers true for it
// until the next reset.
void TaskManager::SetScriptTaskTimes(int type, int n) { m_mapScriptTimes[type] = n; }

int TaskManager::GetScriptTaskTimes(int type) { return m_mapScriptTimes[type]; }

// Null when no limit has been received for the map since the last reset.
TaskMapData* TaskManager::GetMapCondition(uint32_t mapId) {
  const auto found = m_mapEmterMapCondition.find(mapId);
  return found == m_mapEmterMapCondition.end() ? nullptr : &found->second;
}

// The list is built on the first request for a type and then reused, even when empty, so the table
// has to be loaded by then. Rows come in ascending id order, and the returned reference stays good
// because map nodes do not move.
std::vector<StTaskInfo*>& TaskManager::GetTaskList(int type) {
  const auto found = m_mapTaskType.find(type);
  if (found != m_mapTaskType.end()) return found->second;
  std::vector<StTaskInfo*>& list = m_mapTaskType[type];
  for (auto& [id, row] : m_mapAllTaskInfo)
    if (row.type == type) list.push_back(&row);
  return list;
}

std::vector<StTaskInfo*>& TaskManager::GetTaskList(std::vector<uint16_t>& out, int type) {
  std::vector<StTaskInfo*>& list = GetTaskList(type);
  // Appends to out without clearing it, so ids the caller already had remain in front.
  for (const StTaskInfo* row : list) out.push_back(row->id);
  return list;
}

// Stores the pointer, not a copy, so the row must outlive the entry; rows from GetTaskInfo do. Id
// 0 is refused because GetBranchTaskID returns 0 for no match.
void TaskManager::AddBranchTask(StTaskInfo* row) {
  if (row && row->id != 0) m_mapBranchTaskInfo[row->id] = row;
}

void TaskManager::AddOtherTask(StTaskInfo* row) {
  if (row && row->id != 0) m_mapOtherTaskInfo[row->id] = row;
}

void TaskManager::RemoveBranchTask(uint16_t id) { m_mapBranchTaskInfo.erase(id); }

void TaskManager::RemoveOtherTask(uint16_t id) { m_mapOtherTaskInfo.erase(id); }

StTaskInfo* TaskManager::GetBranchTask(uint16_t id) {
  const auto found = m_mapBranchTaskInfo.find(id);
  return found == m_mapBranchTaskInfo.end() ? nullptr : found->second;
}

const StTaskInfo* TaskManager::GetOtherTask(uint16_t id) {
  const auto found = m_mapOtherTaskInfo.find(id);
  return found == m_mapOtherTaskInfo.end() ? nullptr : found->second;
}

// When several branch quests are handed in at the same NPC, the lowest id is returned, following
// the map's order.
uint16_t TaskManager::GetBranchTaskID(uint32_t npcId) const {
  for (const auto& [id, row] : m_mapBranchTaskInfo)
    if (row->submit_id == npcId) return id;
  return 0;
}

uint16_t TaskManager::GetOtherTaskID(uint32_t npcId) const {
  for (const auto& [id, row] : m_mapOtherTaskInfo)
    if (row->submit_id == npcId) return id;
  return 0;
}

std::string TaskManager::GetYaBiaoPrompt(int which) const {
  // Any value other than 0 selects the second text.
  return which == 0 ? m_strYunBiaoInfo_1 : m_strYunBiaoInfo_2;
}

void TaskManager::SetYaBiaoQualityState(int quality, int state) {
  m_iBiaoCheQuality = quality;
  m_iBiaoCheState = state;
}

void TaskManager::GetYaBiaoQualityState(int& quality, int& state) const {
  quality = m_iBiaoCheQuality;
  state = m_iBiaoCheState;
}

// The target is stored even when there is no local player yet; the walk is then left for
// ResumeTaskNavigate to start.
void TaskManager::DoTaskNavigate(uint16_t id, const std::string& mapName, CCMapPoint pt) {
  m_unNavigateID = id;
  m_iNavigateAim = -1;
  // On a resume, mapName refers to this same member, and assigning a std::string to itself leaves
  // it unchanged.
  m_strNavigateMapName = mapName;
  m_navigateMapPt = pt;
  if (managerRoles().localPlayerId()) managerRoles().gotoMapForName(mapName, pt, id);
}

void TaskManager::ResumeTaskNavigate() {
  // The aim is negative only after DoTaskNavigate, so nothing restarts once ClearTaskNavigate has
  // set it to 0.
  if (m_iNavigateAim < 0)
    DoTaskNavigate(static_cast<uint16_t>(m_unNavigateID), m_strNavigateMapName, m_navigateMapPt);
}

void TaskManager::ClearTaskNavigate() {
  m_unNavigateID = 0;
  m_iNavigateAim = 0;
  m_strNavigateMapName.clear();
  m_navigateMapPt = {0, 0};
}

// ---- Requests.

void TaskManager::SndAccept(uint16_t id) {
  auto msg = net_cmd_of<NET_SIC_npc_accept_quest>("NET_SIC_npc_accept_quest");
  // Comes from the last accepted click on an ordinary NPC, so that click must precede the request.
  // After a reset it is 0.
  msg.dwNPCID = m_unClickNPC_ID;
  msg.u16QuestID = id;
  send(msg);
}

void TaskManager::SndAcceptYaBiaoTask() { SndAccept(m_usYaBiaoID); }

// A plain submission passes 0 for both cost and twice, as SndFinishYaBiaoTask does.
void TaskManager::SndFinish(uint16_t id, uint16_t cost, uint16_t twice) {
  auto msg = net_cmd_of<NET_SIC_complete_quest>("NET_SIC_complete_quest");
  msg.dwNPCID = m_unClickNPC_ID;
  msg.u16QuestID = id;
  msg.nRewChoicesItemIndex = 0;
  msg.bNeedBuy = cost;
  msg.bdouble = twice;
  msg.dw_safe_code = 0;
  send(msg);
}

void TaskManager::SndFinishYaBiaoTask() { SndFinish(m_usYaBiaoID, 0, 0); }

void TaskManager::SndRemove(uint16_t id) {
  auto msg = net_cmd_of<NET_SIC_delete_quest>("NET_SIC_delete_quest");
  // The field is signed, so id 40000 travels as -25536 with the same 16 bits; RcvRemoveTask casts
  // the reply back in the same way.
  msg.u16QuestID = static_cast<int16_t>(id);
  send(msg);
}

void TaskManager::SndBuyGongXunTask(uint32_t roleId) {
  // This struct also serves the escort refresh below; the message name is what tells the two
  // requests apart.
  auto msg = net_cmd_of<NET_SIC_quest_role>("NET_SIC_buy_loop_quest");
  msg.role_id = roleId;
  send(msg);
}

void TaskManager::SndRefreshBiaoCheLevel() {
  const auto local = managerRoles().localPlayerId();
  if (!local) return;
  auto msg = net_cmd_of<NET_SIC_quest_role>("NET_SIC_refresh_biaoche_level");
  msg.role_id = *local;
  send(msg);
}

// ---- Handlers.

// Merit, renown and escort quests and script quest types keep their state.
bool TaskManager::keepsOnRemoval(uint16_t id) {
  // Covers types 3 to 5 through the enum's order and the script types through their counters. An
  // id missing from the table has type 0 and is not kept.
  const int type = GetTaskType(id);
  return (type >= TaskType_GongXun && type <= TaskType_YaBiao) || IsScriptTask(type);
}

unsigned TaskManager::RcvRemoveTask(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_delete_quest>(cmd, "NET_SIS_delete_quest");
  // A reply that fails the checked view or carries an error code changes nothing, so the quest
  // stays as it was.
  if (!m || m->dw_error_code != 0) return 0;
  // The 16 bits are the quest id, compared unsigned as the ids are stored.
  const auto id = static_cast<uint16_t>(m->u16QuestID);
  if (keepsOnRemoval(id)) return 0;
  // Both places have to be cleared for GetTaskState to return TASK_INVALID, since it looks in the
  // finished set first.
  m_setFinishedTaskID.erase(id);
  m_mapTaskState.erase(id);
  return 0;
}

unsigned TaskManager::RcvAddCanAcceptTask(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_can_accept_quest>(cmd, "NET_SIC_Add_Can_Accept_Quest");
  if (!m || m->Quest_ID == 0) return 0;
  const auto id = static_cast<uint16_t>(m->Quest_ID);
  // Overwrites the stored state, but a quest in the finished set still reads as submitted.
  m_mapTaskState[id] = TASK_CAN_GET;
  StTaskInfo* row = GetTaskInfo(static_cast<int>(m->Quest_ID));
  if (row && row->type == TaskType_GongXun) m_mapGongXunTaskInfo.emplace(row->id, row);
  return 0;
}

unsigned TaskManager::RcvDelCanAcceptTask(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_can_accept_quest>(cmd, "NET_SIS_Del_Can_Accept_Quest");
  if (!m || m->Quest_ID == 0) return 0;
  const uint32_t id = m->Quest_ID;
  if (keepsOnRemoval(static_cast<uint16_t>(id))) return 0;
  // Compares the full 32-bit id with the 16-bit keys, so a value of 65537 matches nothing, where a
  // narrowed one would remove quest 1.
  std::erase_if(m_mapGongXunTaskInfo, [id](const auto& e) { return e.first == id; });
  std::erase_if(m_mapTaskState, [id](const auto& e) { return e.first == id; });
  return 0;
}

unsigned TaskManager::RcvUpdateKillTask(s_net_cmd* cmd) {
  const auto* m =
      net_view<NET_SIS_quest_update_kill_creature>(cmd, "NET_SIS_quest_update_kill_creature");
  // The message carries the new total of kills, not an increment, which is why it is assigned and
  // not added.
  if (m) SetTaskDoing(m->u16QuestID, m->n16NewKillNum);
  return 0;
}

unsigned TaskManager::RcvUpdateItemTask(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_quest_update_item>(cmd, "NET_SIS_quest_update_item");
  if (m) SetTaskDoing(m->u16QuestID, m->n16NewItemNum);
  return 0;
}

unsigned TaskManager::RcvGatherInterruptBySkill(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_skill_interrupt>(cmd, "NET_SIS_skill_interrupt");
  if (!m) return 0;
  ManagerRoles& roles = managerRoles();
  const auto local = roles.localPlayerId();
  if (!local) return 0;
  // For the local player the progress bar of the interrupted skill is closed. Another role goes
  // back to its standing animation, and a role that is not found is ignored.
  if (m->dw_role_id == *local)
    roles.closeSkillProgressUI(m->dwSkillID);
  else if (Role* role = roles.findRole(m->dw_role_id))
    roles.playStandAni(role);
  return 0;
}

unsigned TaskManager::RcvGatherInterruptByRide(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_interrupt_begin_ride>(cmd, "NET_SIS_interrupt_begin_ride");
  const auto local = managerRoles().localPlayerId();
  // The message is not asked for a skill here, so 0 is passed as the skill id. Interruptions of
  // other roles are ignored.
  if (m && local && m->dwRoleID == *local) managerRoles().closeSkillProgressUI(0);
  return 0;
}

unsigned TaskManager::RcvGatherInterruptByUseItem(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_use_item_interrupt>(cmd, "NET_SIS_use_item_interrupt");
  const auto local = managerRoles().localPlayerId();
  if (m && local && m->dw_role_id == *local) managerRoles().closeSkillProgressUI(0);
  return 0;
}

unsigned TaskManager::EmterMapLimit(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_map_limit>(cmd, "NET_SIS_map_limit");
  if (!m) return 0;
  const s_enter_map_limit limit = m->limit;
  // Creates the map's entry or overwrites it, so the latest limit received is the one
  // GetMapCondition returns.
  TaskMapData& entry = m_mapEmterMapCondition[limit.dw_map_id_];
  entry.iMapID = limit.dw_map_id_;
  entry.iValue = static_cast<int>(limit.dw_enter_num_);
  entry.iCondition = limit.e_enter_limit_;
  return 0;
}
