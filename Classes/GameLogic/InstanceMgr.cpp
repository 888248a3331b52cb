/*
 * Sends the player to and from dungeon instances and runs the timed sweep, through requests whose
 * answers reach the handlers bound in Init. Entry by table index and the start of a sweep pass
 * readyToGo first. Journeys go out through posthouse, at once or after a question whose answer
 * calls a Confirm method, with the choice kept in members meanwhile. m_Index and m_BeginTime carry
 * the sweep: handlers set them, and update reads them to tell when the end request is due. Init
 * must run before an index is used, since it loads the table.
 */
#include "GameLogic/InstanceMgr.h"

#include "Base/message_id.h"
#include "DB/DB_CMD.h"
#include "GameLogic/AutoActionMgr.h"
#include "GameLogic/ExchangeBusinessMgr.h"
#include "GameLogic/ManagerSources.h"
#include "GameLogic/StringMgr.h"
#include "Proto/InstanceMsg.h"
#include "Proto/SelectRoleMsg.h"
#include "Socket/c_tcp_client.h"
#include "Socket/net_view.h"

namespace {

using Handler = unsigned (InstanceMgr::*)(s_net_cmd*);

struct Binding {
  const char* name;
  Handler handler;
};

// One table serves both directions: bindHandlers registers and unregisters the same name, object
// and method, so a message added here is also released in Destroy.
const Binding kBindings[] = {
    {"NET_SIS_get_saodang_data", &InstanceMgr::OnServerGetSaodaoData},
    {"NET_SIS_instance_saodang", &InstanceMgr::OnServerSaodangBegin},
    {"NET_SIS_saodang_over", &InstanceMgr::OnServerSaodangOver},
    {"NET_SIS_set_instance_data", &InstanceMgr::OnServerGetInstanceData},
    {"NET_SIS_goto_new_map", &InstanceMgr::OnServerGotoNewMap},
    {"NET_SIS_enter_instance", &InstanceMgr::OnSeverGotoInstancemap},
};

// The local player's state attributes.
constexpr int kPairPractice = 10010;
constexpr int kStall = 10011;
constexpr int kTrading = 10012;

constexpr int kLevelText = 238;
constexpr int kPairPracticeText = 2101;
constexpr int kStallText = 2102;
constexpr int kAskEnterText = 13037;
constexpr int kAskLeaveText = 13038;
constexpr int kLastSweepIndex = 11;
constexpr uint32_t kNoLimit = 0xFFFFFFFF;

struct CodeText {
  uint32_t code;
  int text;
};

constexpr CodeText kSweepTexts[] = {{103, 2205}, {104, 2206}, {105, 2207}};
// Codes 14 and 15 both give text 238, the same as kLevelText, which GotoInstanceMap shows without
// asking the server. A code in no row shows nothing.
constexpr CodeText kEntryTexts[] = {{13, 2103}, {14, 238},  {15, 238},  {17, 239},  {29, 240},
                                    {35, 241},  {36, 2054}, {100, 242}, {101, 243}, {102, 244}};

void notice(int textId) {
  managerWidgets().pushNotice(StringMgr::getInstance()->getString(textId), 2);
}

template <size_t N>
void showResult(const CodeText (&table)[N], uint32_t code) {
  for (const CodeText& e : table)
    if (e.code == code) return notice(e.text);
}

void send(const s_net_cmd& msg) {
  c_tcp_client::getSingleton().send_net_cmd(&msg, NP_NORMAL, false);
}

// An attribute without a value counts as 0, so the state is taken as not active.
bool inState(int attribute) { return managerRoles().localAttribute(attribute).value_or(0) > 0; }

void ask(int textId, std::function<void()> onOk) {
  managerWorld().askTwoButton("提示", StringMgr::getInstance()->getString(textId), "确定", "取消",
                              std::move(onOk));
}

}  // namespace

InstanceMgr* InstanceMgr::getInstance() {
  static InstanceMgr instance;
  return &instance;
}

void InstanceMgr::bindHandlers(bool bind) {
  c_tcp_client& client = c_tcp_client::getSingleton();
  for (const Binding& b : kBindings) {
    if (bind)
      client.register_net_cmd(b.name, this, b.handler);
    else
      client.unregister_net_cmd(b.name, this, b.handler);
  }
}

void InstanceMgr::Init() {
  bindHandlers(true);
  LoadInstanceInfoFromDB();
}

void InstanceMgr::Destroy() {
  m_InstanceInfo_Vec.clear();
  bindHandlers(false);
}

// Rows are appended in the order the query returns them, and that position is the index
// GotoInstanceMap takes. Nothing is cleared here, so a second load without Destroy would double
// the table.
void InstanceMgr::LoadInstanceInfoFromDB() {
  DB_CMD rows("InstanceInfo", "SELECT * FROM InstanceInfo", true);
  while (rows.retrieve_row()) {
    tagInstanceInfo row;
    row.title = rows.get_text("Title");
    row.level = static_cast<short>(rows.get_integer32("Level"));
    row.iconName = rows.get_text("Icon");
    row.instanceDescript = rows.get_text("BossDropInfo");
    row.udakID = static_cast<uint32_t>(rows.get_integer32("DakID"));
    m_InstanceInfo_Vec.push_back(std::move(row));
  }
}

// ---- Entering, sweeping and leaving.

void InstanceMgr::posthouse(uint32_t destination) {
  auto msg = net_cmd_of<NET_SIC_posthouse>("NET_SIC_posthouse");
  msg.dwNPCID = 0;
  msg.nIndex = 0;
  msg.dwPosID = destination;
  msg.by_type = 0;
  msg.dwMapID = 0;
  send(msg);
}

bool InstanceMgr::readyToGo() {
  AutoActionMgr* action = AutoActionMgr::getInstance();
  if (action->b_auto_action) action->Set_Auto_Action(false);
  if (inState(kPairPractice)) {
    notice(kPairPracticeText);
    return false;
  }
  if (inState(kStall)) {
    notice(kStallText);
    return false;
  }
  if (inState(kTrading)) {
    ExchangeBusinessMgr::getInstance()->CancleExchange();
    return false;
  }
  return true;
}

void InstanceMgr::GotoInstanceMap(uint8_t index) {
  const auto player = managerRoles().localPlayer();
  if (index >= m_InstanceInfo_Vec.size() || !player) return;
  const tagInstanceInfo& row = m_InstanceInfo_Vec[index];
  // Tested before readyToGo, so a player below the level keeps automatic action running. With
  // row.level 30, level 29 gets the notice and level 30 goes on.
  if (row.level >= 1 && player->level < row.level) return notice(kLevelText);
  if (!readyToGo()) return;
  if (managerMap().curMapId() != kAskingMap) return posthouse(row.udakID);
  // The index, not the row, is kept while the question is open; ConfirmGotoZhenYaoT checks it
  // against the table again.
  m_InstanceIndex_Temp = index;
  ask(kAskEnterText, [this] { ConfirmGotoZhenYaoT(); });
}

void InstanceMgr::ConfirmGotoZhenYaoT() {
  if (m_InstanceIndex_Temp < m_InstanceInfo_Vec.size())
    posthouse(m_InstanceInfo_Vec[m_InstanceIndex_Temp].udakID);
}

void InstanceMgr::ConfirmGotoInstanceMap() {
  if (m_dakID != 0xFFFFFFFF) posthouse(m_dakID);
}

// Only asks: m_Index and m_BeginTime change when the server's answer arrives. Valid indexes are 0
// to 11.
void InstanceMgr::InstanceSaodangBegin(int index) {
  if (!managerRoles().localPlayerId()) return;
  if (!readyToGo()) return;
  if (index < 0 || index > kLastSweepIndex) return;
  auto msg = net_cmd_of<NET_SIC_instance_saodang>("NET_SIC_instance_saodang");
  msg.nIndex = index;
  send(msg);
}

void InstanceMgr::InstanceSaodangOver() {
  const auto msg = net_cmd_of<NET_SIC_saodang_over>("NET_SIC_saodang_over");
  send(msg);
}

int InstanceMgr::getContinueSecond() const {
  return static_cast<int>(CalcTimeDiff(managerWorld().currentServerTime(), m_BeginTime));
}

// Checks the elapsed time about twice a second while a sweep runs. At 600 nothing is sent; from
// 601 the end request goes once, and _isSaodangOver holds back repeats until a later sweep's
// shorter time resets it. m_Index stays set until the server confirms the end.
void InstanceMgr::update(float dt) {
  if (m_Index == -1) return;
  _time += dt;
  if (!(_time > 0.5f)) return;
  _time = 0;
  if (getContinueSecond() < kSweepSeconds) {
    _isSaodangOver = false;
  } else if (!_isSaodangOver) {
    InstanceSaodangOver();
    _isSaodangOver = true;
  }
}

bool InstanceMgr::IsPlayerInInstanceMap() const {
  const ManagerMap& map = managerMap();
  return map.isInstanceMap(map.curMapId());
}

void InstanceMgr::LeaveInstanceMap(int outId, bool askFirst, bool deleteTask, int taskId) {
  if (!IsPlayerInInstanceMap()) return;
  // Stored before the question, because ConfirmLeaveInstance takes no arguments and may run much
  // later.
  _iOutMap = outId;
  _iTaskID = taskId;
  _bDeleteTask = deleteTask;
  if (askFirst)
    ask(kAskLeaveText, [this] { ConfirmLeaveInstance(); });
  else
    ConfirmLeaveInstance();
}

// Looks the player up again, as it may be gone by the time the question is answered. The leave
// message goes out before the journey to _iOutMap.
void InstanceMgr::ConfirmLeaveInstance() {
  const auto local = managerRoles().localPlayerId();
  if (!local) return;
  auto leave = net_cmd_of<NET_SIS_initiative_leave_map>("NET_SIS_initiative_leave_map");
  leave.dwRoleId = *local;
  send(leave);
  posthouse(static_cast<uint32_t>(_iOutMap));
}

// ---- Handlers.

unsigned InstanceMgr::OnServerGetSaodaoData(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_get_saodang_data>(cmd, "NET_SIS_get_saodang_data");
  if (!m) return 0;
  // The begin time comes from the message, so a sweep already under way goes on counting from its
  // earlier start.
  m_BeginTime = tagDWORDTime(m->dwBeginTime);
  m_Index = m->nIndex;
  return 0;
}

unsigned InstanceMgr::OnServerSaodangBegin(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_instance_saodang>(cmd, "NET_SIS_instance_saodang");
  if (!m) return 0;
  if (m->dw_error_code == 0) {
    // Counting starts when the answer arrives, not when the request was sent. A refusal leaves the
    // present sweep state alone.
    m_BeginTime = managerWorld().currentServerTime();
    m_Index = m->nIndex;
    return 0;
  }
  showResult(kSweepTexts, m->dw_error_code);
  return 0;
}

unsigned InstanceMgr::OnServerSaodangOver(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_saodang_over>(cmd, "NET_SIS_saodang_over");
  if (!m || m->dw_error_code != 0) return 0;
  m_BeginTime = tagDWORDTime();
  m_Index = -1;
  return 0;
}

unsigned InstanceMgr::OnServerGetInstanceData(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_set_instance_data>(cmd, "NET_SIS_set_instance_data");
  if (!m) return 0;
  const auto local = managerRoles().localPlayerId();
  if (local && *local == m->dw_role_id) managerRoles().setInstanceData(m->nInstanceData);
  return 0;
}

unsigned InstanceMgr::OnServerGotoNewMap(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_goto_new_map>(cmd, "NET_SIS_goto_new_map");
  if (!m) return 0;
  // The crossing rules are taken over only once an entry has set a time limit, as m_YanHuoTimeLeft
  // starts at -1.
  if (m_YanHuoTimeLeft >= 0 && m->dwMapID != kAskingMap)
    managerMap().setCross(m->nCrossPeople, m->nCrossMonster);
  return 0;
}

unsigned InstanceMgr::OnSeverGotoInstancemap(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_enter_instance>(cmd, "NET_SIS_enter_instance");
  if (!m) return 0;
  if (m->dw_error_code == 0) {
    if (m->dwTimeLimit != kNoLimit) {
      m_YanHuoTimeLeft = static_cast<int>(m->dwTimeLimit);
      m_IsInYanHuo = true;
    }
    return 0;
  }
  managerMap().setCross(m->nCrossPeople, m->nCrossMonster);
  showResult(kEntryTexts, m->dw_error_code);
  return 0;
}
