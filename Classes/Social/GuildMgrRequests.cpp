// The guild manager's requests with their checks, the guild error texts,
// the castle siege, the alliance invitations and the talk log. Texts go
// into their fields through Utf8ToUtf16 into a zeroed buffer with room
// for a terminator; the units are counted after the conversion.
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "Base/message_id.h"
#include "GameLogic/FilterMgr.h"
#include "GameLogic/NameMgr2.h"
#include "GameLogic/PackageManager.h"
#include "Proto/GuildMsg.h"
#include "Social/GuildMgr.h"
#include "Social/GuildMgrParts.h"
#include "Socket/net_view.h"
#include "platform/android/Log.h"

using namespace guildparts;

namespace {

constexpr unsigned kGuildToken = 1400060;  // the item that founds a guild
constexpr int kNameBytes = 512;            // 256 units
constexpr int kNoticeBytes = 1024;         // 512 units
// Counted in UTF-16 units, so a character outside the basic plane uses up two.
constexpr size_t kMaxNameUnits = 7;
constexpr size_t kMaxNoticeUnits = 100;
constexpr int32_t kSiegeFunds = 9999;  // the sign-up needs more

// A text as UTF-16 units, cut at a whole character within `bytes`.
std::u16string unitsOf(const std::string& text, int bytes) {
  // One zeroed unit more than the conversion may fill: 512 bytes make a buffer of 257 units. A
  // text that takes up all 256 still ends in a zero for _utf_length to find.
  std::vector<WCHAR> buffer(static_cast<size_t>(bytes) / sizeof(WCHAR) + 1, u'\0');
  Utf8ToUtf16(text.c_str(), buffer.data(), bytes, 0);
  return std::u16string(buffer.data(), _utf_length(buffer.data()));
}

// A request of `size` bytes, zeroed, with the header filled in.
std::vector<unsigned char> requestOf(const char* name, size_t size) {
  // Bytes that the caller does not fill stay zero. The size must at least cover the header, which
  // is copied in here, and is written into the header as well.
  std::vector<unsigned char> bytes(size, 0);
  s_net_cmd head{};
  head.id = message_id_crc(name);
  head.size = static_cast<uint32_t>(size);
  std::memcpy(bytes.data(), &head, sizeof head);
  return bytes;
}

// The caller must have sized the buffer for the offset plus the units.
void putUnits(std::vector<unsigned char>& bytes, size_t offset, const std::u16string& units) {
  std::memcpy(bytes.data() + offset, units.data(), units.size() * sizeof(WCHAR));
}

// The reference is to the header type alone, so the length of the whole request is the one that
// requestOf wrote into head.size.
void sendBytes(const std::vector<unsigned char>& bytes) {
  send(*reinterpret_cast<const s_net_cmd*>(bytes.data()));
}

template <class M>
M request(const char* name) {
  return net_cmd_of<M>(name);
}

// Requests that carry a single role id share this layout; the name passed in is what tells the
// server which one it is.
void sendRole(const char* name, uint32_t roleId) {
  auto msg = request<NET_SIC_guild_role>(name);
  msg.dwRoleID = roleId;
  send(msg);
}

void sendValue(const char* name, int32_t value) {
  auto msg = request<NET_SIC_guild_value>(name);
  msg.nValue = value;
  send(msg);
}

void sendByte(const char* name, uint8_t value) {
  auto msg = request<NET_SIC_guild_byte>(name);
  msg.byValue = value;
  send(msg);
}

void sendHeader(const char* name, e_network_priority priority = NP_CRITICAL) {
  send(request<s_net_cmd>(name), priority);
}

// For requests that need the player: the failure is logged here under the request's name, and the
// caller just returns on an empty result.
std::optional<LocalPlayerFacts> playerFor(const char* request) {
  auto lp = localPlayer();
  if (!lp) android::log_failure("GuildMgr", "cannot send", request, "no local player");
  return lp;
}

// The error codes with a text: runs of codes and the first text id.
struct ErrorRun {
  int first, last, text;
};
// Within a run the text ids count up along with the codes. A code whose text is out of sequence
// needs a run of its own, as 6 does with 13650 between its neighbours.
constexpr ErrorRun kErrorRuns[] = {
    {1, 5, 13393},     {6, 6, 13650},     {10, 12, 13398}, {14, 14, 13401},   {20, 28, 13402},
    {30, 30, 13411},   {35, 36, 13412},   {40, 47, 13414}, {50, 51, 13422},   {60, 62, 13424},
    {70, 70, 13427},   {80, 83, 13428},   {90, 91, 13432}, {100, 105, 13434}, {110, 169, 13440},
    {180, 182, 13500}, {190, 192, 13503},
};

}  // namespace

// The error texts.

int GuildMgr::errorTextId(int code) {
  // Both ends belong to the run. Code 22 lies in the run from 20 to 28 and gives 13402 + 2 =
  // 13404; code 13 falls into a gap and gives 0, which means no text.
  for (const ErrorRun& run : kErrorRuns)
    if (code >= run.first && code <= run.last) return run.text + (code - run.first);
  return 0;
}

// Codes without a text, 0 among them, are passed over in silence, so callers may hand in a success
// code.
void GuildMgr::ShowError(int code) {
  if (const int id = errorTextId(code)) notice(id);
}

// The requests.

void GuildMgr::sendAllGuildRequest(bool withSiege) {
  sendValue("NET_SIC_get_all_guild_info", withSiege ? 1 : 0);
}

void GuildMgr::sendGuildSymbol(uint32_t guildId) {
  sendValue("NET_SIC_get_guild_symbol", static_cast<int32_t>(guildId));
}

void GuildMgr::sendLocalGuildSymbol() { sendGuildSymbol(_localGuildDesc.id); }

// The guild is not marked as applied for here; onServerJoinGuildRecruit does that when the server
// agrees.
void GuildMgr::sendJoinGuild(uint32_t guildId) {
  const auto lp = playerFor("NET_SIC_join_guild_recruit");
  if (!lp) return;
  auto msg = request<NET_SIC_join_guild_recruit>("NET_SIC_join_guild_recruit");
  msg.dw_role_id = lp->id;
  msg.dw_guild_id = guildId;
  send(msg);
}

// Sends the player's id and no guild id, which is why the answer is matched through _ApplyGuildID.
void GuildMgr::sendCancelGuild() {
  const auto lp = playerFor("NET_SIC_leave_guild_recruit");
  if (!lp) return;
  sendRole("NET_SIC_leave_guild_recruit", lp->id);
}

void GuildMgr::sendWantJoinList() {
  // Looking at the applicants counts as having seen the tip that onNewJoinTip switched on.
  setNewJoinTip(false);
  sendHeader("NET_SIC_query_guild_recruit");
}

void GuildMgr::sendSomebodyJoin(uint32_t roleId) {
  const auto lp = playerFor("NET_SIC_agree_join");
  if (!lp) return;
  // A player in the position EGMP_BangZhong may not accept applicants: he gets a notice and
  // nothing is sent.
  if (lp->guildPos == EGMP_BangZhong) return notice(13025);
  sendRole("NET_SIC_agree_join", roleId);
}

void GuildMgr::sendSomebodyRefuse(uint32_t roleId) { sendRole("NET_SIC_noagree_join", roleId); }

void GuildMgr::InvatePlayerJoinGuildWithName(const std::string& name) {
  const std::u16string units = unitsOf(name, kNameBytes);
  // The size grows with the name: 72 bytes plus 2 for each unit, so 5 units make a request of 82
  // bytes.
  auto bytes = requestOf("NET_SIC_guild_join_request_by_name", 72 + 2 * units.size());
  putUnits(bytes, sizeof(s_net_cmd), units);
  sendBytes(bytes);
}

void GuildMgr::InvatePlayerJoinGuildWithID(uint32_t roleId) {
  sendRole("NET_SIC_guild_join_request", roleId);
}

void GuildMgr::sendAnswerToInvitation(uint32_t code, uint32_t inviter, uint32_t guildId) {
  auto msg = request<NET_SIC_guild_join_request_result>("NET_SIC_guild_join_request_result");
  msg.dw_error_code = code;
  msg.dwDstRoleID = inviter;
  msg.dwDstGuildID = guildId;
  send(msg);
}

void GuildMgr::ApplyToJoinGuild(uint32_t guildId) {
  const auto at = m_mapInvateGuild.find(guildId);
  if (at == m_mapInvateGuild.end()) return;
  const auto lp = localPlayer();
  // The signed cast lets both marks of having no guild through: 0 stays 0 and 0xFFFFFFFF becomes
  // -1. A player who is in a guild returns here, and the invitation is kept.
  if (lp && static_cast<int32_t>(lp->guildId) >= 1) return;
  // Code 0 accepts and code 1 refuses. The inviter's id is read from the entry, so the answer has
  // to go out before the entry is erased.
  sendAnswerToInvitation(0, at->second.uRoleID, guildId);
  m_mapInvateGuild.erase(at);
}

void GuildMgr::RefuseToJoinGuild(uint32_t guildId) {
  const auto at = m_mapInvateGuild.find(guildId);
  if (at == m_mapInvateGuild.end()) return;
  sendAnswerToInvitation(1, at->second.uRoleID, guildId);
  m_mapInvateGuild.erase(at);
}

void GuildMgr::RefuseToJoinGuildALL() {
  for (const auto& [guildId, invitation] : m_mapInvateGuild)
    sendAnswerToInvitation(1, invitation.uRoleID, guildId);
  // Cleared after the loop, since erasing entries inside it would disturb the iteration.
  m_mapInvateGuild.clear();
}

void GuildMgr::sendLocalGuildMember() { sendHeader("NET_SIC_guild_get_all_member"); }

void GuildMgr::sendLocalGuildTenet() { sendHeader("NET_SIC_get_guild_tenet"); }

void GuildMgr::sendCreateGuild(const std::string& name, int64_t itemId) {
  int64_t serial = itemId;
  // An itemId of -1 asks for the founding item to be looked up in the bag; any other value is
  // taken as the item's serial.
  if (itemId == -1) {
    const tagStallGoodsInfo* token = PackageManager::getInstance()->getItem(EICT_Bag, kGuildToken);
    if (!token) return notice(13021);
    serial = token->n64_Serial;
  }
  const std::u16string units = unitsOf(name, kNameBytes);
  if (units.empty()) return notice(2047);
  // Together with the test above this leaves names of 2 to 7 units; an empty name has its own
  // text.
  if (units.size() == 1 || units.size() > kMaxNameUnits) return notice(13388);
  const FilterMgr* filter = FilterMgr::getInstance();
  if (filter->IsNameInNameFilterFile(name) != 0) return notice(189);
  if (filter->IsNameLegal(name, 100, 1) != 0) return notice(189);
  // Set after the last check, so a rejected name does not touch the flag. onInitLocalGuild clears
  // it.
  m_bApplyOrJoin = true;
  // The serial follows the header and the name follows the serial's head struct. A name of 4 units
  // gives 18 + 8 = 26 bytes.
  auto bytes = requestOf("NET_SIC_guild_create", 18 + 2 * units.size());
  std::memcpy(bytes.data() + sizeof(s_net_cmd), &serial, sizeof serial);
  putUnits(bytes, sizeof(NET_SIC_guild_create_head), units);
  sendBytes(bytes);
}

namespace {

// The notice and the symbol: 1 to 100 units, no banned word.
void sendLongText(const char* name, const std::string& text, int tooLong) {
  const std::u16string units = unitsOf(text, kNoticeBytes);
  if (units.empty()) return notice(2047);
  // Exactly 100 units still pass. The text for a longer one differs between the two callers, so
  // they hand it in.
  if (units.size() > kMaxNoticeUnits) return notice(tooLong);
  if (FilterMgr::getInstance()->IsNameInNameFilterFile(text) != 0) return notice(189);
  auto bytes = requestOf(name, 11 + 2 * units.size());
  putUnits(bytes, sizeof(s_net_cmd), units);
  sendBytes(bytes);
}

}  // namespace

// The parameter hides the notice function inside this method; the checks that show notices are in
// sendLongText.
void GuildMgr::sendModifyGuild(const std::string& notice) {
  sendLongText("NET_SIC_guild_tenet_change", notice, 13023);
}

void GuildMgr::sendGuildBring(const std::string& symbol) {
  sendLongText("NET_SIC_guild_symbol", symbol, 13026);
}

void GuildMgr::sendModifyLevel(int32_t level) { sendValue("NET_SIC_Modify_ApplyLevel", level); }

void GuildMgr::sendGuildDonate(int type) {
  sendByte("NET_SIC_Guild_donate_fund", static_cast<uint8_t>(type));
}

void GuildMgr::sendUpgradeGuild() {
  const int32_t level = _localGuildDesc.cur_level;
  // The funds needed are read from iMemberCount in the row of the current level. A level outside
  // the table reads no row and needs 100. Funds equal to the need are enough.
  const int32_t needed = level < 0 || level >= GetGuildMaxLevel()
                             ? 100
                             : m_vecGuildLevelData[static_cast<size_t>(level)].iMemberCount;
  if (_localGuildDesc.money < needed) return notice(13020);
  sendValue("NET_SIC_upgrede_level", 0);  // EFT_Lobby
}

void GuildMgr::sendGuildAppoint(uint32_t roleId, int32_t position) {
  const auto lp = localPlayer();
  if (!lp) return;
  // Players cannot change their own position; they get a notice instead.
  if (lp->id == roleId) return notice(13024);
  auto msg = request<NET_SIC_guild_appoint>("NET_SIC_guild_appoint");
  msg.dw_role_id = roleId;
  msg.ePos = position;
  send(msg);
}

// An appointment to EGMP_BangZhong, sent with the same message as sendGuildAppoint. The member
// stays in the guild; expulsion is sendGuildFire.
void GuildMgr::sendGuildDismiss(uint32_t roleId) {
  auto msg = request<NET_SIC_guild_appoint>("NET_SIC_guild_appoint");
  msg.dw_role_id = roleId;
  msg.ePos = EGMP_BangZhong;
  send(msg);
}

void GuildMgr::confirmTrunover(uint32_t roleId) {
  auto msg = request<NET_SIC_guild_trunover>("NET_SIC_guild_trunover");
  msg.dw_role_id = roleId;
  send(msg);
}

void GuildMgr::sendGuildFire(uint32_t roleId) { sendRole("NET_SIC_guild_kick", roleId); }

void GuildMgr::sendLeaveGuild() { sendHeader("NET_SIC_guild_leave"); }

void GuildMgr::sendForbiddenApplyState() {
  // Asks for the opposite of the stored flag without changing it. Until
  // onForbiddenApplyStateChanged stores the new state, a second call sends the same value again.
  sendByte("NET_SIC_Modify_RefuseApply", _localGuildDesc.bRefulseApply ? 0 : 1);
}

void GuildMgr::sendDestroyGuild() { sendValue("NET_SIC_guild_dismiss", 0); }

// The castle siege.

void GuildMgr::sendCastleDataRequest() { sendHeader("NET_SIC_get_Castle_data", NP_CRITICAL); }

void GuildMgr::sendApplyAttackCastle() {
  const auto lp = playerFor("NET_SIC_sign_up_attack");
  if (!lp || lp->id == kNone) return;
  // The checks run in order and the first failure gives the notice: leadership, then funds. Funds
  // of 9999 are refused and 10000 pass.
  if (_localGuildDesc.leader_id != lp->id) return notice(226);
  if (_localGuildDesc.money <= kSiegeFunds) return notice(227);
  // Nothing is sent yet. The callback holds this and runs when the player confirms, so the manager
  // must still exist then.
  managerWorld().askTwoButton("提示", text(13035), "确定", "取消",
                              [this] { confirmApplyCastleAttack(); });
}

void GuildMgr::confirmApplyCastleAttack() {
  sendHeader("NET_SIC_sign_up_attack", NP_INSIGNIFICANT);
}

void GuildMgr::sendGetCastleReward() { sendHeader("NET_SIC_get_Castle_reward", NP_INSIGNIFICANT); }

// A name not known yet arrives later through onGetGuildName, which stores it because the id in
// slot 0 matches.
void GuildMgr::askCastleHolderName() {
  const uint32_t holder = _CastleOwnerGuildInfo.dwData[0];
  std::string name;
  if (NameMgr2::getInstance()->queryGuildName(holder, name)) onGetGuildName(holder, name);
}

unsigned GuildMgr::onGetCastleOwnerData(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_get_Castle_data>(cmd, "NET_SIS_get_Castle_data");
  if (!m) return 0;
  guildCastleAttackData& data = _CastleOwnerGuildInfo;
  data.dwData.fill(kNone);
  // The old names go together with the old ids; otherwise a former holder's name would stand
  // beside a new id until its answer came.
  data.sName.fill(std::string());
  for (size_t i = 0; i < data.dwData.size(); ++i) data.dwData[i] = m->dwData[i];
  // Must follow the copying of the ids, since slot 0 is both what it asks for and what the answer
  // is compared with.
  askCastleHolderName();
  // The slots after the first hold role ids. Both 0 and kNone mark an empty slot, for which no
  // name is requested.
  for (size_t slot = 1; slot < data.dwData.size(); ++slot)
    if (data.dwData[slot] != 0 && data.dwData[slot] != kNone)
      NameMgr2::getInstance()->queryName(data.dwData[slot], data.sName[slot]);
  managerRoles().updateRoleGuildName();
  return 0;
}

unsigned GuildMgr::onGetCastleOwnerTempData(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_Castle_ID_Tmp>(cmd, "NET_SIS_Castle_ID_Tmp");
  if (!m) return 0;
  android::log_print(android::LogPriority::Debug, "GuildMgr", "castle holder for now: %u",
                     m->dwGuildID);
  // Replaces the holding guild alone; the role slots keep what onGetCastleOwnerData stored.
  _CastleOwnerGuildInfo.dwData[0] = m->dwGuildID;
  askCastleHolderName();
  managerRoles().updateRoleGuildName();
  return 0;
}

unsigned GuildMgr::onApplyCastleAttack(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_sign_up_attack>(cmd, "NET_SIS_sign_up_attack");
  if (!m) return 0;
  // Indexed by the error code: 0 shows 2109 and 5 shows 2121. Code 4 has no text, and codes from 8
  // up are stopped by the bounds test before the table is read.
  constexpr int kTexts[] = {2109, 226, 228, 229, 0, 2121, 2120, 2043};
  if (m->dw_error_code < std::size(kTexts) && kTexts[m->dw_error_code] != 0)
    notice(kTexts[m->dw_error_code]);
  return 0;
}

unsigned GuildMgr::onGetCastleReward(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_get_Castle_reward>(cmd, "NET_SIS_get_Castle_reward");
  if (m && m->dw_error_code == 5) notice(230);
  return 0;
}

// The alliance invitations and the talk log.

void GuildMgr::clearAlliaList() { _vecAlliaList.clear(); }

void GuildMgr::AddAlliaListInfo(const AlliaListInfo& info) { _vecAlliaList.push_back(info); }

const GuildMgr::AlliaListInfo* GuildMgr::getAlliaListInfo(int index) const {
  if (index < 0 || index >= getAlliaListCount()) return nullptr;
  // The pointer leads into the vector, so it must not be kept across AddAlliaListInfo or
  // clearAlliaList.
  return &_vecAlliaList[static_cast<size_t>(index)];
}

void GuildMgr::AddTalkData(const GuildTalkData& line) {
  _vecTalkDataList.push_back(line);
  // Sent after the line is stored, so the count includes it and the new line's index is the count
  // minus one.
  managerScriptHost().dispatchEvent("UPDATE_GUILD_TALK", {GetTalkDataCount()});
}

const GuildTalkData* GuildMgr::getTalkDataByIndex(int index) const {
  // A bad index gives a null pointer, which the caller has to test. A valid pointer may dangle
  // after the next AddTalkData, because the vector can move its elements as it grows.
  if (index < 0 || index >= GetTalkDataCount()) return nullptr;
  return &_vecTalkDataList[static_cast<size_t>(index)];
}
