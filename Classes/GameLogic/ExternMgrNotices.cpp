// The growth manager's server messages: the upgrade results, the growth
// report, the common notices (error code, error and switch texts, the
// bottom-left line) and the per-role extend data; with the numerals and
// the script texts of "GoToData".
//
// Texts from the wire are read within their fields: the error and switch
// texts up to their 512 bytes, converted from GBK with invalid bytes
// replaced; the bottom-left line up to 256 units and each extend text up
// to 32, converted to UTF-8 into bounded buffers cut at whole characters.
#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

#include "Base/ChatInfo.h"
#include "Base/TextEncoding.h"
#include "Base/utf_text.h"
#include "DB/DB_CMD.h"
#include "GameLogic/ExternMgr.h"
#include "GameLogic/ManagerSources.h"
#include "GameLogic/StringMgr.h"
#include "Socket/c_tcp_client.h"
#include "Socket/net_view.h"

namespace {

using Handler = unsigned (ExternMgr::*)(s_net_cmd*);
// Pairs a message name with the member that handles it. Init and Destroy walk the same table, so a
// row added here is both registered and unregistered.
struct Binding {
  const char* name;
  Handler handler;
};
const Binding kBindings[] = {
    {"NET_SIS_role_xf_levelup", &ExternMgr::onRoleXinFaLevelup},
    {"NET_SIS_wings_add_value", &ExternMgr::onRoleWingLevelupResult},
    {"NET_SIS_role_sw_levelup", &ExternMgr::OnRoleSWLevelup},
    {"NET_SIS_role_qh_levelup", &ExternMgr::onRoleQiHunLevelUp},
    {"NET_SIS_role_EqStrengthen_levelup", &ExternMgr::onRoleEqStrengthenLevelUp},
    {"NET_SIS_lingbao_level_up", &ExternMgr::onRoleLingBaoLevelUp},
    {"NET_SIS_role_extern_value", &ExternMgr::onSetRole_extern_value},
    {"NET_SIS_common_error", &ExternMgr::on_common_error},
    {"NET_SIS_common_error_string", &ExternMgr::on_common_error_string},
    {"NET_SIS_common_switch_string", &ExternMgr::on_common_error_string},
    {"NET_SIS_left_bottom_string", &ExternMgr::on_left_bottom_string},
    {"NET_SIS_role_strdw_extern_data", &ExternMgr::RoleStrdwExternData},
};
// The count has to change together with the table; a row added or dropped without it stops the
// build.
static_assert(std::size(kBindings) == 12);

// A result code and the text it shows.
struct CodeText {
  uint32_t code;
  int text;
};
// Code 0 has no row because onRoleXinFaLevelup treats it as success and shows no notice. The other
// tables do list 0, so their successes are announced.
const CodeText kXinFaTexts[] = {{1, 13568}, {2, 13569},   {3, 13570},
                                {4, 13571}, {100, 13644}, {101, 13066}};
const CodeText kWingTexts[] = {{0, 13572}, {1, 13573}, {2, 13574}, {3, 13575}, {4, 13576}};
const CodeText kShenWeiTexts[] = {{0, 13578}, {1, 13579}, {2, 13580}, {3, 13581}};
// Serves both the QiHun and the LingBao results; a changed row alters the notices of both.
const CodeText kSoulTexts[] = {{0, 13606}, {1, 13607}, {2, 13608}, {3, 13609}};
const CodeText kStrengthenTexts[] = {{0, 13606}, {1, 13607}, {2, 13608}, {3, 13609},
                                     {4, 13610}, {5, 13611}, {6, 13617}};

// N is deduced from the array, so tables of different lengths share this search. The first
// matching row ends it, and a code without a row shows nothing. Code 2 with kWingTexts shows text
// 13574.
template <size_t N>
void showResult(uint32_t code, const CodeText (&texts)[N]) {
  for (const CodeText& t : texts)
    if (t.code == code)
      return managerWidgets().pushNotice(StringMgr::getInstance()->getString(t.text), 2);
}

// One byte goes to the closing zero, so a line of three-byte characters is cut after 85 of them,
// long before its 256 units are used up.
constexpr int kBottomLineBytes = 256;
// The 32 units of an extend text need at most 96 bytes of UTF-8 plus the zero, so this size does
// not cut them.
constexpr int kExtendTextBytes = 512;
constexpr int kNumeralFirstText = 13589;    // 'a'
constexpr int kNumeralSectionText = 13638;  // 'p'

// The text of a UTF-16 field of `units` units at `at`, up to its zero
// unit, in at most `room` bytes of UTF-8 with its zero.
std::string unitsText(const void* at, size_t units, int room) {
  // The field is copied out first because `at` points into a message and need not be aligned for
  // char16_t. The view carries its own length, so a field filled to its last unit needs no zero.
  std::u16string field(units, u'\0');
  std::memcpy(field.data(), at, units * sizeof(char16_t));
  std::string text(static_cast<size_t>(room), '\0');
  Utf16ToUtf8(std::u16string_view(field), text.data(), room);
  // The string was created `room` bytes long; this drops the unused tail from the first zero on.
  text.resize(std::strlen(text.c_str()));
  return text;
}

c_tcp_client& client() { return c_tcp_client::getSingleton(); }

}  // namespace

// The reset has to come before the slots' prefill, which it would otherwise undo.
void ExternMgr::Init() {
  initNumerals();
  // A second Init without a Destroy in between keeps the first bindings instead of registering
  // each handler twice.
  if (!m_bound) {
    for (const Binding& b : kBindings) client().register_net_cmd(b.name, this, b.handler);
    m_bound = true;
  }
  initData();
  InitEquipData();
}

void ExternMgr::Destroy() {
  if (m_bound) {
    for (const Binding& b : kBindings) client().unregister_net_cmd(b.name, this, b.handler);
    m_bound = false;
  }
  initData();
}

// Numbers are first built from one-letter symbols: 'a' to 'j' are the digits 0 to 9, 'k' to 'm'
// mark tens, hundreds and thousands within a four-digit section, and 'n' to 'p' mark the sections
// above the lowest. The empty first entries leave the ones place and the lowest section without a
// unit.
void ExternMgr::initNumerals() {
  m_StrNum_1 = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"};
  m_StrNum_2 = {"", "k", "l", "m"};
  m_StrNum_3 = {"", "n", "o", "p"};
  StringMgr* texts = StringMgr::getInstance();
  // The text ids run in step with the letters, so 'c' takes 13589 + 2 = 13591. As emplace keeps a
  // word already present, a later Init changes none of them.
  for (char symbol = 'a'; symbol <= 'o'; ++symbol)
    m_MapNumWord.emplace(symbol, texts->getString(kNumeralFirstText + (symbol - 'a')));
  m_MapNumWord.emplace('p', texts->getString(kNumeralSectionText));
}

// Null when the view fails, when there is no local player yet or when the result belongs to
// another role; the handlers then leave everything as it is.
const NET_SIS_growth_result* ExternMgr::ownResult(s_net_cmd* cmd, const char* name) const {
  const auto* m = net_view<NET_SIS_growth_result>(cmd, name);
  if (!m) return nullptr;
  const std::optional<uint32_t> me = managerRoles().localPlayerId();
  return me && *me == m->dwRoleId ? m : nullptr;
}

// Needs two views of one message: ownResult checks the role, while the NET_SIS_growth_result_of
// form supplies dwValue, which replaces the current method id on success.
unsigned ExternMgr::onRoleXinFaLevelup(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_growth_result_of>(cmd, "NET_SIS_role_xf_levelup");
  if (!m || !ownResult(cmd, "NET_SIS_role_xf_levelup")) return 0;
  if (m->dwError == 0)
    m_iCurLearnMethodID = static_cast<int32_t>(m->dwValue);
  else
    showResult(m->dwError, kXinFaTexts);
  return 0;
}

unsigned ExternMgr::onRoleWingLevelupResult(s_net_cmd* cmd) {
  if (const auto* m = ownResult(cmd, "NET_SIS_wings_add_value")) showResult(m->dwError, kWingTexts);
  return 0;
}

unsigned ExternMgr::OnRoleSWLevelup(s_net_cmd* cmd) {
  if (net_view<NET_SIS_growth_result_of>(cmd, "NET_SIS_role_sw_levelup"))
    if (const auto* m = ownResult(cmd, "NET_SIS_role_sw_levelup"))
      showResult(m->dwError, kShenWeiTexts);
  return 0;
}

// Only shows the text, even for code 0. The slot levels and their sums change when
// onSetRole_extern_value takes in a report.
unsigned ExternMgr::onRoleQiHunLevelUp(s_net_cmd* cmd) {
  if (net_view<NET_SIS_growth_result_of>(cmd, "NET_SIS_role_qh_levelup"))
    if (const auto* m = ownResult(cmd, "NET_SIS_role_qh_levelup"))
      showResult(m->dwError, kSoulTexts);
  return 0;
}

unsigned ExternMgr::onRoleEqStrengthenLevelUp(s_net_cmd* cmd) {
  if (net_view<NET_SIS_growth_result_of>(cmd, "NET_SIS_role_EqStrengthen_levelup"))
    if (const auto* m = ownResult(cmd, "NET_SIS_role_EqStrengthen_levelup"))
      showResult(m->dwError, kStrengthenTexts);
  return 0;
}

unsigned ExternMgr::onRoleLingBaoLevelUp(s_net_cmd* cmd) {
  if (const auto* m = ownResult(cmd, "NET_SIS_lingbao_level_up"))
    showResult(m->dwError, kSoulTexts);
  return 0;
}

unsigned ExternMgr::onSetRole_extern_value(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_role_extern_value>(cmd, "NET_SIS_role_extern_value");
  if (!m) return 0;
  const std::optional<uint32_t> me = managerRoles().localPlayerId();
  if (!me || *me != m->dwRoleId) return 0;
  // Values 0 to 4 fill the members below and 5 to 9 the JingHua types 0 to 4, so values[7] is the
  // amount of type 2.
  int32_t values[10];
  std::memcpy(values, m->extern_value, sizeof values);
  m_iCurLearnMethodID = values[0];
  m_iCurMethodValue = values[1];
  m_iCurShenWeiLevel = values[2];
  m_iCurHadGongXunValue = values[3];
  m_iCurSoulValue = values[4];
  tagRoleEquipPosInfo slots[kEquipPosSlots];
  std::memcpy(slots, m->equip_pos, sizeof slots);
  for (const tagRoleEquipPosInfo& slot : slots) {
    // A slot with both levels 0 is passed over and its map entry stays as it was. The key is the
    // slot's own equip_pos, not its index in the array.
    if (slot.equip_soul == 0 && slot.equip_Strengthen == 0) continue;
    m_MapQiHunInfo[static_cast<int>(slot.equip_pos)] = slot;
  }
  // Both sums are rebuilt from m_MapQiHunInfo, so they have to follow the loop or they would miss
  // the levels just stored.
  const int cls = localClass();
  UpdateTotalValue(cls);
  UpdateBuWeiTotalValue(cls);
  for (int type = 0; type < 5; ++type) m_mapJingHua[type] = values[5 + type];
  return 0;
}

// The fallback is cached like a found text, so an unknown code queries the table once. The key is
// signed: code 4294967295 is looked up as ID -1.
std::string ExternMgr::errorText(uint32_t code) {
  const int key = static_cast<int>(code);
  const auto cached = _mapStringErr.find(key);
  if (cached != _mapStringErr.end()) return cached->second;
  std::string text = "error";
  DB_CMD cmd("StringErr", "SELECT * FROM StringErr WHERE ID = ?1", key, true);
  if (cmd.retrieve_row()) text = cmd.get_text("str");
  _mapStringErr[key] = text;
  return text;
}

// The player reads the error as a 2-second notice, as the other result
// codes of the features show.
unsigned ExternMgr::on_common_error(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_common_error>(cmd, "NET_SIS_common_error");
  if (!m) return 0;
  managerWidgets().pushNotice(errorText(m->error_id), 2);
  return 0;
}

unsigned ExternMgr::on_common_error_string(s_net_cmd* cmd) {
  // Both bound messages share one layout, so the name decides which view to take and whether
  // m_show_switch_msg applies; error texts ignore that switch.
  const bool isSwitch = net_named(cmd, "NET_SIS_common_switch_string");
  const char* name = isSwitch ? "NET_SIS_common_switch_string" : "NET_SIS_common_error_string";
  const auto* m = net_view<NET_SIS_common_error_string>(cmd, name);
  if (!m || (isSwitch && !m_show_switch_msg)) return 0;
  // The text may fill the field without a closing zero, so the search for its end stops at the
  // field's size.
  const size_t length = strnlen(m->msg, sizeof m->msg);
  managerScriptHost().LuaAppendMsg(systemChatLine(GBKToUTF8Replacing({m->msg, length})));
  return 0;
}

unsigned ExternMgr::on_left_bottom_string(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_left_bottom_string>(cmd, "NET_SIS_left_bottom_string");
  if (!m) return 0;
  const std::string text = unitsText(m->msg, kBottomLineUnits, kBottomLineBytes);
  if (!text.empty()) managerWorld().AddNewTakeInfo(text);
  return 0;
}

// Appends instead of replacing: a second message for a role adds its entries behind the earlier
// ones. Unlike the growth results, these are kept for other roles too.
unsigned ExternMgr::RoleStrdwExternData(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_role_strdw_extern_data>(cmd, "NET_SIS_role_strdw_extern_data");
  if (!m) return 0;
  // This creates the list even if each entry is skipped below, and GetRoleStrdwExternData then
  // returns an empty list, not null.
  std::vector<ExtendData>& list = m_RoleExtendData[static_cast<int>(m->dwRoleId)];
  for (int i = 0; i < kExtendEntries; ++i) {
    tagExtendData entry;
    std::memcpy(&entry, &m->strDwdata[i], sizeof entry);
    if (entry.dw_value == 0) continue;
    ExtendData data;
    data.value = entry.dw_value;
    data.strValue = unitsText(entry.str_value, kExtendTextUnits, kExtendTextBytes);
    list.push_back(std::move(data));
  }
  return 0;
}

// The pointer leads into the map. Lists added for other roles leave it valid, but new entries for
// this role may move the elements it reaches.
const std::vector<ExtendData>* ExternMgr::GetRoleStrdwExternData(int roleID) const {
  const auto found = m_RoleExtendData.find(roleID);
  return found == m_RoleExtendData.end() ? nullptr : &found->second;
}

// A missing row is cached as an empty text, so the table is asked once per id.
std::string ExternMgr::GetGoToLua(int id) {
  const auto cached = _mapGetGoToLua.find(id);
  if (cached != _mapGetGoToLua.end()) return cached->second;
  std::string text;
  DB_CMD cmd("GoToData", "SELECT * FROM GoToData WHERE id = ?1", id, true);
  if (cmd.retrieve_row()) text = cmd.get_text("StrLua");
  _mapGetGoToLua[id] = text;
  return text;
}

// Works from the lowest digit up, inserting in front. 1005 gives "f", then "af" for the first
// zero, nothing for the second, and "bmaf" at the end.
void ExternMgr::SectionToChinese(uint32_t section, std::string& out) const {
  out.clear();
  // Starting as true keeps trailing zeros silent, so 1000 is just "bm", and a section of 0 gives
  // an empty text.
  bool zero = true;
  for (size_t position = 0; section > 0; ++position, section /= 10) {
    const uint32_t digit = section % 10;
    if (digit != 0) {
      out.insert(0, m_StrNum_1[digit] + m_StrNum_2[std::min<size_t>(position, 3)]);
      zero = false;
    } else if (!zero) {
      out.insert(0, m_StrNum_1[0]);
      zero = true;
    }
  }
}

// Splits the number into sections of four digits, lowest first. 10005 gives the section 5 as "f";
// the next section, 1, adds the zero and its own "bn", making "bnaf".
void ExternMgr::NumberToChinese(uint32_t n, std::string& out) const {
  out.clear();
  if (n == 0) {
    out = m_StrNum_1[0];
    return;
  }
  bool needZero = false;
  for (size_t index = 0; n > 0; ++index, n /= 10000) {
    const uint32_t section = n % 10000;
    if (needZero) out.insert(0, m_StrNum_1[0]);
    std::string symbols;
    SectionToChinese(section, symbols);
    // An empty section gets no unit; otherwise 100000000 would carry the unit of its empty middle
    // section beside "bo".
    symbols += section != 0 ? m_StrNum_3[std::min<size_t>(index, 3)] : m_StrNum_3[0];
    out.insert(0, symbols);
    // A section below 1000 has a gap in front of it, which the next round fills with a zero
    // symbol. If no higher section follows, the loop ends and none is written.
    needZero = section >= 1 && section <= 999;
  }
}

// Can go byte by byte because each symbol is a single ASCII letter; one without a word is dropped.
void ExternMgr::ChangeNumberToWord(uint32_t n, std::string& out) const {
  std::string symbols;
  NumberToChinese(n, symbols);
  out.clear();
  for (char symbol : symbols) {
    const auto word = m_MapNumWord.find(symbol);
    if (word != m_MapNumWord.end()) out += word->second;
  }
}
