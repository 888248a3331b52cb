/*
 * Init groups the formula rows into menus, builds the option lists for NPC types and binds the
 * answer handler. From then on doTransScript records which NPC is open, and onSelect checks the
 * choice and either sends a forging request, sends a talk message or asks a question whose OK
 * returns through confirmTrans. These three share _npcID, _npcSID and _indexID, so they only work
 * in that order. Forging requests all leave through sendProduce, and onProduce reports refusals
 * only.
 */
#include "GameLogic/ExchangeMgr.h"

#include <cstdio>
#include <initializer_list>
#include <optional>

#include "Base/ItemDefine.h"
#include "Base/message_id.h"
#include "DB/DB_CMD.h"
#include "GameLogic/ManagerSources.h"
#include "GameLogic/PackageManager.h"
#include "GameLogic/StringMgr.h"
#include "Proto/ForgingMsg.h"
#include "Socket/c_tcp_client.h"
#include "Socket/net_view.h"

namespace {

constexpr int kNoticeSeconds = 2;

// The NPC types whose options differ in what choosing one does.
constexpr uint32_t kAskingNpcs[] = {1002001, 1003001, 1009007};
constexpr uint32_t kTitledNpc = 1003024;
// Both ends belong to the range, and the six ids in the role type table below lie inside it. An id
// added there but outside the range would fall through onSelect to a forging request for formula
// 0.
constexpr uint32_t kDailyNpcFirst = 1002012;
constexpr uint32_t kDailyNpcLast = 1002017;
constexpr uint32_t kSilentNpc = 1101001;

// The daily NPC of each role type, 0 to 5.
constexpr uint32_t kDailyNpcOfRoleType[] = {1002012, 1002015, 1002013, 1002016, 1002014, 1002017};

// Role states in which no option may be chosen.
constexpr int kBusyStates[] = {10010, 10011, 10012};

constexpr int kDailyCounter = 13;
constexpr int kDailyLowestLevel = 45;

enum Texts {
  kTextBagFull = 161,
  kTextConfirm = 2011,
  kTextDailyDone = 2179,
  kTextDailyLevel = 2183,
  kTextDailyOption = 10081,
  kTextSilentOption = 10082,
};
constexpr uint32_t kErrorBagFull = 28;

const char* const kTitle = "提示";
const char* const kOk = "确定";
const char* const kCancel = "取消";

c_tcp_client& client() { return c_tcp_client::getSingleton(); }

std::string text(int id) { return StringMgr::getInstance()->getString(id); }

void notice(int textId) { managerWidgets().pushNotice(text(textId), kNoticeSeconds); }

// An option by its formula and its name and info texts (0: empty).
struct OptionRow {
  uint32_t id;
  int name;
  int info;
};

// The texts are looked up here and stored as strings, so a list keeps the wording it had when it
// was built.
std::vector<sExchange> optionsOf(std::initializer_list<OptionRow> rows) {
  std::vector<sExchange> out;
  for (const OptionRow& r : rows) out.push_back({r.id, text(r.name), r.info ? text(r.info) : ""});
  return out;
}

// The two options of the class NPCs for a role type; none for another.
std::vector<sExchange> classOptions(int roleType) {
  switch (roleType) {
    case 0:
    case 1:
      return optionsOf({{10001, 12000, 2020}, {10002, 12001, 2020}});
    case 2:
    case 3:
      return optionsOf({{10003, 12002, 2020}, {10004, 12003, 2020}});
    case 4:
    case 5:
      return optionsOf({{10005, 12004, 2020}, {10006, 12005, 2020}});
    default:
      return {};
  }
}

bool isAskingNpc(uint32_t npcType) {
  for (uint32_t t : kAskingNpcs)
    if (t == npcType) return true;
  return false;
}

}  // namespace

ExchangeMgr* ExchangeMgr::getInstance() {
  static ExchangeMgr instance;
  return &instance;
}

void ExchangeMgr::Init() {
  // The menus must be emptied before readMenus, which appends to vecFormula: a second read on top
  // of the first would list each formula twice.
  m_mapComposeData.clear();
  m_mapComposeMenu.clear();
  readMenus();
  buildOptions();
  if (m_bound) return;
  client().register_net_cmd("NET_SIS_produce", this, &ExchangeMgr::onProduce);
  m_bound = true;
}

void ExchangeMgr::Destroy() {
  _exMap.clear();
  m_mapComposeMenu.clear();
  m_mapComposeData.clear();
  if (!m_bound) return;
  client().unregister_net_cmd("NET_SIS_produce", this, &ExchangeMgr::onProduce);
  m_bound = false;
}

void ExchangeMgr::readMenus() {
  DB_CMD row("ForgingFormula", "SELECT * FROM ForgingFormula", true);
  while (row.retrieve_row()) {
    const int type = row.get_integer32("TypeID");
    // Rows of one type need not be adjacent: types 1, 2, 1 give two menus, the first with two
    // formulas.
    auto [at, fresh] = m_mapComposeMenu.try_emplace(type);
    if (fresh) {
      at->second.MenuType = type;
      at->second.MenuTypeName = row.get_text("TypeName");
    }
    at->second.vecFormula.push_back(row.get_integer32("peifangid"));
  }
}

// The class-dependent lists follow the role type of this moment; without
// a local player there are none.
void ExchangeMgr::buildOptions() {
  const std::optional<LocalPlayerFacts> player = managerRoles().localPlayer();
  // The value -1 matches no class case and fails the range check for the daily NPC below.
  const int roleType = player ? player->roleType : -1;
  const std::vector<sExchange> byClass = classOptions(roleType);
  const auto store = [this](std::initializer_list<uint32_t> npcs,
                            const std::vector<sExchange>& options) {
    for (uint32_t npc : npcs) _exMap[npc] = options;
  };
  // An empty list is not stored, because an entry without options would still make doTransScript
  // accept the NPC.
  if (!byClass.empty()) store({1002001, 1003001, 1009007}, byClass);
  // The first row has id 0 because it is a heading, not a formula; onSelect refuses index 0 at
  // this NPC.
  std::vector<sExchange> titled = optionsOf({{0, 12006, 0},
                                             {10007, 12007, 2021},
                                             {10008, 12008, 2022},
                                             {10009, 12009, 2023},
                                             {10010, 12010, 2024}});
  store({kTitledNpc}, titled);
  store({1003017, 1009010}, optionsOf({{10011, 12011, 2025},
                                       {10012, 12012, 2025},
                                       {10013, 12013, 2025},
                                       {10014, 12014, 2025},
                                       {10015, 12015, 2025}}));
  store({1101002}, optionsOf({{10016, 12016, 2169}, {10018, 12018, 2186}}));
  // Only one daily NPC gets an option, the one of the player's role type: type 2 gives 1002013.
  // The check keeps -1 and types above 5 from indexing past the table.
  if (roleType >= 0 && roleType < static_cast<int>(std::size(kDailyNpcOfRoleType)))
    store({kDailyNpcOfRoleType[roleType]}, optionsOf({{0, kTextDailyOption, 0}}));
  store({kSilentNpc}, optionsOf({{0, kTextSilentOption, 0}}));
  store({1002018}, optionsOf({{10019, 12019, 2295}, {10020, 12020, 2296}, {10021, 12021, 2297}}));
}

// The pointer stays good while further recipes are added, since std::map does not move its
// entries. Clearing the map, in Init or Destroy, ends it.
const sComposeData* ExchangeMgr::getComposeData(int formulaId) {
  const auto known = m_mapComposeData.find(formulaId);
  if (known != m_mapComposeData.end()) return &known->second;
  sComposeData recipe;
  recipe.iComposeMenuID = formulaId;
  DB_CMD row("ForgingFormula", "SELECT * FROM ForgingFormula WHERE peifangid = ?1", formulaId,
             true);
  while (row.retrieve_row()) {
    recipe.iComposeMenuID = row.get_integer32("peifangid");
    recipe.iComposeItemID = row.get_integer32("ItemId");
    recipe.iComposeCount = row.get_integer32("ItemNumber");
    // Columns count from 1 and the arrays from 0, so i = 0 reads "cailiao1Id" and
    // "cailiao1Number".
    for (int i = 0; i < 5; ++i) {
      const std::string n = std::to_string(i + 1);
      recipe.iNeedItemID[i] = row.get_integer32("cailiao" + n + "Id");
      recipe.iNeedCount[i] = row.get_integer32("cailiao" + n + "Number");
    }
    recipe.iCost = row.get_integer32("GoldCost");
    recipe.iSuccess = row.get_integer32("Success");
  }
  // Stored under the id asked for even when no row was found, so a missing formula is queried only
  // once.
  return &m_mapComposeData.emplace(formulaId, recipe).first->second;
}

void ExchangeMgr::sendProduce(uint32_t npcId, uint32_t formulaId, bool bind) {
  auto msg = net_cmd_of<NET_SIC_produce>("NET_SIC_produce");
  msg.dwNPCID = npcId;
  msg.dwFormulaID = formulaId;
  msg.bBind = bind ? 1 : 0;
  client().send_net_cmd(&msg, NP_NORMAL, false);
}

void ExchangeMgr::SendComposeItem(int formulaId, bool bind) {
  // NPC id 0 is sent here because the request comes from no dialogue.
  sendProduce(0, static_cast<uint32_t>(formulaId), bind);
}

void ExchangeMgr::doTransScript(unsigned int npcType, unsigned int npcId) {
  if (!_exMap.contains(npcType)) {
    // Type 0 has no list, so onSelect returns at once and option finds nothing.
    _npcID = 0;
    return;
  }
  if (npcType == kSilentNpc && !managerRoles().localPlayer()) return;
  _npcSID = npcId;
  _npcID = npcType;
}

const sExchange* ExchangeMgr::option(uint32_t index) const {
  const auto list = _exMap.find(_npcID);
  if (list == _exMap.end() || index >= list->second.size()) return nullptr;
  return &list->second[index];
}

void ExchangeMgr::onSelect(unsigned int index) {
  if (_npcID == 0) return;
  ManagerRoles& roles = managerRoles();
  const std::optional<LocalPlayerFacts> player = roles.localPlayer();
  if (!player) return;
  // A positive value in one of these attributes drops the choice without a notice; an absent
  // attribute counts as 0.
  for (int state : kBusyStates)
    if (roles.localAttribute(state).value_or(0) > 0) return;
  if (_npcID == kTitledNpc && index == 0) return;
  // The question's OK arrives later and carries no index, so confirmTrans finds the option through
  // this field.
  _indexID = index;
  // The free slot is needed for the daily talk as well as for forging, since this comes before the
  // NPC types part ways.
  if (PackageManager::getInstance()->getBlankCount(EICT_Bag) < 1) return notice(kTextBagFull);
  const sExchange* chosen = option(index);
  if (!chosen) return;
  if (_npcID >= kDailyNpcFirst && _npcID <= kDailyNpcLast) {
    // Level 45 itself passes. The level is tested before the day's counter, so a low-level player
    // sees the level notice whatever the counter holds.
    if (player->level < kDailyLowestLevel) return notice(kTextDailyLevel);
    if (roles.getRoleDayClearInfo(kDailyCounter) != 0) return notice(kTextDailyDone);
    auto msg = net_cmd_of<NET_SIC_npc_talk>("NET_SIC_npc_talk");
    msg.dwNPCId = _npcSID;
    client().send_net_cmd(&msg, NP_NORMAL, false);
    return;
  }
  // This NPC's option has id 0, so going on would request formula 0.
  if (_npcID == kSilentNpc) return;
  if (isAskingNpc(_npcID)) {
    // The callback captures nothing: the chosen pointer leads into a list that may be replaced
    // before the player answers, so the option is looked up again then.
    managerWorld().askTwoButton(kTitle, text(kTextConfirm) + chosen->name, kOk, kCancel,
                                [] { ExchangeMgr::getInstance()->confirmTrans(); });
    return;
  }
  sendProduce(_npcSID, chosen->id, false);
}

void ExchangeMgr::confirmTrans() {
  if (_indexID == 0xFFFFFFFF) return;
  // If the dialogue was closed meanwhile, option gives null and nothing is sent.
  if (const sExchange* chosen = option(_indexID)) sendProduce(_npcSID, chosen->id, false);
}

unsigned ExchangeMgr::onProduce(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_produce>(cmd, "NET_SIS_produce");
  if (!m || m->dw_error_code == 0) return 0;
  if (m->dw_error_code == kErrorBagFull) {
    notice(kTextBagFull);
    return 0;
  }
  // The longest int, -2147483648, takes 11 characters and the terminator, so 16 bytes are enough.
  char line[16];
  std::snprintf(line, sizeof line, "%d", static_cast<int>(m->dw_error_code));
  managerWidgets().pushNotice(line, kNoticeSeconds);
  return 0;
}
