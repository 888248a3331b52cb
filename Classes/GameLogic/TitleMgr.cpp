/*
 * Mirrors the server's view of the local player's titles in one map of records and passes each
 * change on to the roles and the script. The title table must be read first, because the handlers
 * look records up by id and mark nothing for an id that is missing. Requests travel the other way
 * and leave the records alone: a flag changes only when a server message arrives or the table is
 * read anew. Messages that name a role are compared with the local player's id before they touch a
 * record, and two handlers also update the title over another player's head.
 */
#include "GameLogic/TitleMgr.h"

#include <rapidjson/document.h>

#include <cstdio>
#include <iterator>
#include <optional>

#include "Base/message_id.h"
#include "DB/DB_CMD.h"
#include "GameLogic/ManagerSources.h"
#include "GameLogic/StringMgr.h"
#include "Proto/TitleMsg.h"
#include "Socket/c_tcp_client.h"
#include "Socket/net_view.h"

namespace {

constexpr int kNumberedBonuses = 15;
constexpr int kNoticeSeconds = 2;

using Handler = unsigned (TitleMgr::*)(s_net_cmd*);
// Registration and unregistration both walk the one table of these pairs, so whatever was bound is
// unbound with the same name and handler.
struct Binding {
  const char* name;
  Handler handler;
};
const Binding kBindings[] = {
    {"NET_SIS_get_role_titles", &TitleMgr::onGetRoleTitles},
    {"NET_SIS_use_role_title", &TitleMgr::onUseRoleTitle},
    {"NET_SIS_stop_role_title", &TitleMgr::onStopRoleTitle},
    {"NET_SIS_net_titles", &TitleMgr::onAddRoleTitle},
    {"NET_SIS_delete_title", &TitleMgr::ondeleteRoleTitle},
    {"NET_SIS_show_active_title", &TitleMgr::onShowRoleTitle},
    {"NET_SIS_role_title_change_broad", &TitleMgr::onOtherRoleTitleChange},
    {"NET_SIS_role_title_buy", &TitleMgr::onBuyTitleResult},
};
static_assert(std::size(kBindings) == 8);

// Attribute ids and their text ids; 4 and 5 have none, and the two maxima
// have texts of their own.
constexpr int kFirstNamedAfterGap = 6;
constexpr int kLastNamed = 75;
constexpr int kMaxHP = 8;
constexpr int kMaxMP = 10;

c_tcp_client& client() { return c_tcp_client::getSingleton(); }

// IsInt is also false for fractions, strings and integers outside 32 bits, so all of these count
// as missing and the caller picks the default.
std::optional<int> intMember(const rapidjson::Value& object, const char* name) {
  const auto m = object.FindMember(name);
  if (m == object.MemberEnd() || !m->value.IsInt()) return std::nullopt;
  return m->value.GetInt();
}

// The "attr" column: empty, the fifteen numbered pairs; 1 or 2 bytes,
// none; longer, its JSON.
std::vector<tagTitleAttr> bonusesOf(const DB_CMD& row) {
  const std::string attr = row.get_text("attr");
  if (attr.size() >= 3) return titleAttrList(attr);
  std::vector<tagTitleAttr> out;
  if (!attr.empty()) return out;
  char type[24];
  char value[24];
  // All fifteen pairs are kept whatever they hold, so this path yields a list of exactly 15
  // entries, from suffix 0 to 14.
  for (int i = 0; i < kNumberedBonuses; ++i) {
    std::snprintf(type, sizeof type, "AttriType_%d", i);
    std::snprintf(value, sizeof value, "AttriValue_%d", i);
    out.push_back({row.get_integer32(type), row.get_integer32(value)});
  }
  return out;
}

}  // namespace

// For example, {"attr":[{"t":6,"v":20},{"v":5},{"t":7}]} gives {6,20} and {7,-1}. Since -1 also
// stands for a missing "t", an element that spells out "t": -1 is dropped too.
std::vector<tagTitleAttr> titleAttrList(std::string_view text) {
  std::vector<tagTitleAttr> out;
  rapidjson::Document doc;
  // The iterative parser keeps its nesting on the heap, so deeply nested text cannot exhaust the
  // call stack. The explicit length matters because a string_view need not end in a zero byte.
  doc.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
  // FindMember may be called only on an object, so the root's type is tested before the lookup.
  if (doc.HasParseError() || !doc.IsObject()) return out;
  const auto attr = doc.FindMember("attr");
  if (attr == doc.MemberEnd() || !attr->value.IsArray()) return out;
  for (const rapidjson::Value& element : attr->value.GetArray()) {
    if (!element.IsObject()) continue;
    const int type = intMember(element, "t").value_or(-1);
    if (type == -1) continue;
    out.push_back({type, intMember(element, "v").value_or(-1)});
  }
  return out;
}

TitleMgr* TitleMgr::getInstance() {
  static TitleMgr instance;
  return &instance;
}

// Clearing the map destroys every record, so a pointer obtained earlier from getTitleProto dangles
// after this call. Between calls the pointers stay good, as no other method adds or erases
// records.
void TitleMgr::initDB() {
  m_mapTitleInfo.clear();
  DB_CMD rows("TitleData", "SELECT * FROM TitleData", true);
  while (rows.retrieve_row()) {
    tagTitleProto title;
    title.dwID = static_cast<uint32_t>(rows.get_integer32("id"));
    title.stName = rows.get_text("name");
    title.stAtt = rows.get_text("att");
    title.stDesc = rows.get_text("desc");
    title.ActionPic = rows.get_text("AnimaterId");
    title.iJob = rows.get_integer32("Job");
    title.vecAttr = bonusesOf(rows);
    // A repeated id keeps its first row.
    m_mapTitleInfo.emplace(title.dwID, std::move(title));
  }
}

// Calling this twice is harmless: m_bound stops a second registration, and the name loader returns
// early once its map is filled.
void TitleMgr::Init() {
  if (!m_bound) {
    for (const Binding& b : kBindings) client().register_net_cmd(b.name, this, b.handler);
    m_bound = true;
  }
  loadTItleProto();
}

void TitleMgr::Destroy() {
  if (!m_bound) return;
  for (const Binding& b : kBindings) client().unregister_net_cmd(b.name, this, b.handler);
  m_bound = false;
}

// A map that is not empty marks the names as loaded, so texts that change later in the process are
// not picked up.
void TitleMgr::loadTItleProto() {
  if (!m_mapAttrNameStr.empty()) return;
  StringMgr* texts = StringMgr::getInstance();
  for (int a = 0; a < 4; ++a) m_mapAttrNameStr[a] = texts->getString(10001 + a);
  for (int a = kFirstNamedAfterGap; a <= kLastNamed; ++a) {
    // The text ids run on without the gap: attribute 3 has 10004, attribute 6 has 10005 and
    // attribute 75 has 10074. Attributes 8 and 10 would fall on 10007 and 10009 but take 11100 and
    // 11101 instead.
    const int text = a == kMaxHP ? 11100 : a == kMaxMP ? 11101 : 9999 + a;
    m_mapAttrNameStr[a] = texts->getString(text);
  }
}

const tagTitleProto* TitleMgr::getTitleProto(uint32_t id) const {
  const auto it = m_mapTitleInfo.find(id);
  return it == m_mapTitleInfo.end() ? nullptr : &it->second;
}

tagTitleProto* TitleMgr::find(uint32_t id) {
  const auto it = m_mapTitleInfo.find(id);
  return it == m_mapTitleInfo.end() ? nullptr : &it->second;
}

std::string TitleMgr::getAttrName(int attribute) const {
  const auto it = m_mapAttrNameStr.find(attribute);
  return it == m_mapAttrNameStr.end() ? std::string() : it->second;
}

void TitleMgr::UseThisTitle(uint32_t id) {
  if (getTitleProto(id)) managerRoles().sendSetTitle(id);
}

void TitleMgr::RemoveThisTitle(uint32_t id) {
  if (getTitleProto(id)) managerRoles().sendRemoveTitle(id);
}

// The record keeps its old value until the server answers, so a repeated call before then sends
// the request again.
void TitleMgr::SetThisTitleVisible(uint32_t id, bool show) {
  const tagTitleProto* title = getTitleProto(id);
  if (title && title->bShow != show) managerRoles().sendShowTitle(id, show);
}

void TitleMgr::BuyTitle(uint32_t id) {
  auto msg = net_cmd_of<NET_SIC_role_title_buy>("NET_SIC_role_title_buy");
  msg.dw_title_id = id;
  client().send_net_cmd(&msg, NP_NORMAL, false);
}

// Codes 1 to 14 map to texts 13553 to 13566, 15 to 18 to 13612 to 13615, and 20 to 13567. Code 19
// and everything else, including unsigned codes that turn negative in the cast, leave the text at
// 0 and show the bare number.
void TitleMgr::DoError(int code) {
  if (code == 0) return;
  int text = 0;
  if (code >= 1 && code <= 14)
    text = 13552 + code;
  else if (code >= 15 && code <= 18)
    text = 13597 + code;
  else if (code == 20)
    text = 13567;
  if (text != 0) {
    managerWidgets().pushNotice(StringMgr::getInstance()->getString(text), kNoticeSeconds);
    return;
  }
  char line[32];
  std::snprintf(line, sizeof line, "TitleError: %d", code);
  managerWidgets().pushNotice(line, kNoticeSeconds);
}

void TitleMgr::callLua(const char* event) {
  if (!luaCallFunc.empty()) managerScriptHost().callFunction(luaCallFunc, {std::string(event)});
}

void TitleMgr::callLua(const char* event, int32_t value) {
  if (!luaCallFunc.empty())
    managerScriptHost().callFunction(luaCallFunc, {std::string(event), value});
}

// Both values reach the script as signed 32-bit numbers, so an id above 2147483647 arrives
// negative.
void TitleMgr::callLua(const char* event, uint32_t titleId, uint32_t second) {
  if (!luaCallFunc.empty())
    managerScriptHost().callFunction(
        luaCallFunc,
        {std::string(event), static_cast<int32_t>(titleId), static_cast<int32_t>(second)});
}

// Handlers return at once on true, before touching a record or a role, so a refused request leaves
// the state as it was.
bool TitleMgr::refused(uint32_t code) {
  if (code == 0) return false;
  DoError(static_cast<int>(code));
  callLua("err", static_cast<int32_t>(code));
  return true;
}

// The list replaces everything known before. The roles' titles and all flags are reset first, so a
// title the server no longer lists ends up as not owned.
unsigned TitleMgr::onGetRoleTitles(s_net_cmd* cmd) {
  // A count past the end reads the titles that fit.
  const auto list =
      net_view_tail(cmd, "NET_SIS_get_role_titles", &NET_SIS_get_role_titles::u16TitleNum,
                    &NET_SIS_get_role_titles::byData, net_overrun::clamp);
  if (!list) return 0;
  ManagerRoles& roles = managerRoles();
  const std::optional<uint32_t> local = roles.localPlayerId();
  if (!local || list->dw_error_code != 0 || list->dw_role_id != *local) return 0;
  roles.clearTitle();
  for (auto& [id, title] : m_mapTitleInfo) {
    title.bHad = false;
    title.bEquipUp = false;
    title.bShow = true;
  }
  for (const tagTitleWire entry : list) {
    tagTitleProto* title = find(entry.dwTitleID);
    if (!title) continue;
    title->bHad = true;
    // State 0 is owned but not worn, 1 is worn and shown, and anything higher is worn but hidden.
    // State 2, for instance, gives bEquipUp true and bShow false, and only state 1 is handed to
    // the roles.
    title->bEquipUp = entry.dwState != 0;
    title->bShow = entry.dwState <= 1;
    if (entry.dwState == 1) roles.insterTitle(entry.dwTitleID, entry.dwTime, entry.dwState);
  }
  roles.UpdateShowTitle();
  return 0;
}

unsigned TitleMgr::onUseRoleTitle(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_use_role_title>(cmd, "NET_SIS_use_role_title");
  if (!m) return 0;
  if (refused(m->dw_error_code)) return 0;
  ManagerRoles& roles = managerRoles();
  const std::optional<uint32_t> local = roles.localPlayerId();
  if (!local) return 0;
  if (m->dw_role_id == *local) {
    // One title is worn at a time, so every record is cleared before the new one is marked. The
    // order matters, since clearing afterwards would wipe the new mark as well.
    for (auto& [id, title] : m_mapTitleInfo) title.bEquipUp = title.bShow = false;
    if (tagTitleProto* title = find(m->u16TitleID)) title->bEquipUp = title->bShow = true;
    roles.SetTitleShow(m->u16TitleID, 1);
  }
  // The script hears of other players' changes too; the role id in the second argument lets it
  // tell whose title changed.
  callLua("set", m->u16TitleID, m->dw_role_id);
  return 0;
}

unsigned TitleMgr::onStopRoleTitle(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_stop_role_title>(cmd, "NET_SIS_stop_role_title");
  if (!m) return 0;
  if (refused(m->dw_error_code)) return 0;
  ManagerRoles& roles = managerRoles();
  const std::optional<uint32_t> local = roles.localPlayerId();
  if (!local) return 0;
  if (m->dw_role_id == *local) {
    // Ownership stays: bHad is not touched, so the title can be put on again.
    if (tagTitleProto* title = find(m->u16TitleID)) title->bEquipUp = title->bShow = false;
    roles.SetTitleShow(m->u16TitleID, 0);
  }
  callLua("stop", m->u16TitleID, m->dw_role_id);
  return 0;
}

unsigned TitleMgr::onAddRoleTitle(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_net_titles>(cmd, "NET_SIS_net_titles");
  if (!m) return 0;
  ManagerRoles& roles = managerRoles();
  const std::optional<uint32_t> local = roles.localPlayerId();
  if (!local || m->dw_role_id != *local) return 0;
  // State 0 enters the new title as not worn. The roles receive it even when the table has no such
  // id, in which case no record is marked.
  roles.insterTitle(m->dw_title_id, m->dw_time, 0);
  if (tagTitleProto* title = find(m->dw_title_id)) title->bHad = true;
  callLua("add", m->dw_title_id, m->dw_role_id);
  return 0;
}

unsigned TitleMgr::ondeleteRoleTitle(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_delete_title>(cmd, "NET_SIS_delete_title");
  if (!m) return 0;
  ManagerRoles& roles = managerRoles();
  Role* role = roles.findRole(m->dw_role_id);
  const std::optional<RoleFacts> facts = roles.roleFacts(role);
  if (!facts || !facts->player) return 0;
  const uint32_t id = m->dw_title_id;
  // Read before anything is removed, because the removal below may change which title the role
  // wears.
  const bool shown = roles.getCurTitle(role) == id;
  // With no local player the optional is empty and compares unequal to any id, so the role is then
  // handled as another player's.
  if (facts->id != roles.localPlayerId()) {
    if (shown) roles.setCurTille(role, 0, 0, false);
    return 0;
  }
  // Either sign is enough to remove the title: it is the role's current one, or its record says
  // worn. For an id outside the table only the first can apply.
  tagTitleProto* title = find(id);
  // Only the worn title leaves the head: another one expiring keeps it.
  if (shown || (title && title->bEquipUp)) roles.removeTitle(id);
  if (title) title->bHad = title->bEquipUp = title->bShow = false;
  return 0;
}

unsigned TitleMgr::onShowRoleTitle(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_show_active_title>(cmd, "NET_SIS_show_active_title");
  if (!m) return 0;
  const uint32_t code = m->dwErrorCode;
  if (code != 0) {
    DoError(static_cast<int>(code));
    // The event goes out without the code here, unlike in refused(), so a script function must
    // cope with "err" on its own.
    callLua("err");
    return 0;
  }
  ManagerRoles& roles = managerRoles();
  if (!roles.localPlayerId()) return 0;
  const uint32_t id = m->dwTitleID;
  const bool show = m->bShow != 0;
  if (tagTitleProto* title = find(id)) {
    // Hiding a title does not take it off, so it counts as worn whichever way the switch went.
    title->bEquipUp = true;
    title->bShow = show;
  }
  // The second argument is 1 for worn and shown and 2 for worn but hidden; the stop handler passes
  // 0.
  roles.SetTitleShow(id, show ? 1 : 2);
  callLua("show", id, show ? 1u : 0u);
  return 0;
}

unsigned TitleMgr::onOtherRoleTitleChange(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_role_title_change_broad>(cmd, "NET_SIS_role_title_change_broad");
  if (!m) return 0;
  ManagerRoles& roles = managerRoles();
  Role* role = roles.findRole(m->dw_role_id);
  const std::optional<RoleFacts> facts = roles.roleFacts(role);
  if (!facts || !facts->player) return 0;
  const uint32_t id = m->dwTitleID;
  if (facts->id != roles.localPlayerId()) {
    roles.setCurTille(role, roles.GetTitleIndex(role, id), id, m->nIndex != 0);
    return 0;
  }
  // For the local player an index of 0 means worn but hidden and 1 or more means shown, recorded
  // just as in onShowRoleTitle but with no script event.
  const bool show = m->nIndex >= 1;
  if (tagTitleProto* title = find(id)) {
    title->bEquipUp = true;
    title->bShow = show;
  }
  roles.SetTitleShow(id, show ? 1 : 2);
  return 0;
}

// The notice shows the raw code for every answer, 0 included. No record changes here; bHad becomes
// true only through the title list or the add message.
unsigned TitleMgr::onBuyTitleResult(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_role_title_buy>(cmd, "NET_SIS_role_title_buy");
  if (!m) return 0;
  char line[48];
  std::snprintf(line, sizeof line, "But TitleResult: %d", static_cast<int>(m->dwErrorCode));
  managerWidgets().pushNotice(line, kNoticeSeconds);
  return 0;
}
