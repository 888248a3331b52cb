// Flowers, joint practice, marriage and the own role card.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>

#include "Base/ItemDefine.h"
#include "Base/StringHelpers.h"
#include "Base/message_id.h"
#include "GameLogic/AutoActionMgr.h"
#include "GameLogic/FilterMgr.h"
#include "GameLogic/PackageManager.h"
#include "GameLogic/TeamMgr.h"
#include "Proto/InspectMsg.h"
#include "Proto/RoleManagerMsg.h"
#include "Proto/SocialMsg.h"
#include "Social/SocialCalls.h"
#include "Social/SocialMgr.h"
#include "Socket/net_view.h"

using namespace socialcalls;

namespace {

constexpr int kCharm = 10017;     // ERA_MEILI_POINT
constexpr int kSex = 10007;       // ERA_SEX
constexpr int kPractice = 10010;  // ERA_ShuangXiu
constexpr int kStall = 10011;     // ERA_Stall
// Compared with the whole eState of an unset message, not tested as a bit inside it.
constexpr uint64_t kPracticeState = 0x1000000;
constexpr uint32_t kRing = 1300018;
// The highest amount that still refuses a divorce: PlayerDivorce tests with <=, so 4999999 is
// turned down and 5000000 passes.
constexpr int64_t kDivorceGold = 4999999;
constexpr float kPracticeReach = 48.0f;
constexpr int kPracticeLevel = 20;
constexpr int kMarryLevel = 35;

// Empty while there is no local player, so each caller has to choose its own fallback.
std::optional<uint32_t> me() { return managerRoles().localPlayerId(); }

// Also false when there is no local player, so a false result alone does not prove that the id
// belongs to somebody else.
bool isMe(uint32_t id) {
  const auto id0 = me();
  return id0 && *id0 == id;
}

// A missing attribute reads as 0, so tests such as > 0 take it for a state that is not active.
int64_t localValue(int attribute) { return managerRoles().localAttribute(attribute).value_or(0); }

int64_t roleValue(Role* role, int attribute) {
  return managerRoles().roleAttribute(role, attribute).value_or(0);
}

// A role without facts counts as level 0 and therefore fails the minimum levels for practice and
// marriage.
int roleLevel(Role* role) {
  const auto facts = managerRoles().roleFacts(role);
  return facts ? facts->level : 0;
}

void autoActionOff() {
  AutoActionMgr* automatic = AutoActionMgr::getInstance();
  if (automatic->b_auto_action) automatic->Set_Auto_Action(false);
}

}  // namespace

// Flowers.

void SocialMgr::ConfirmSendFlowers() {
  // The addressee comes from m_TempRoleID, the same field a received proposal writes, so it must
  // hold the intended receiver at the moment of this call.
  auto msg = net_cmd_of<NET_SIC_send_gift>("NET_SIC_send_gift");
  msg.dwDestRoleID = m_TempRoleID;
  msg.byLevel = bySendLevel;
  send(msg, NP_INSIGNIFICANT);
}

// The charm grows by the gift, up to the attribute's limit.
unsigned SocialMgr::OnServerSendFlowers(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_send_gift_to_friend>(cmd, "NET_SIS_send_gift_to_friend");
  if (!m) return 0;
  if (m->dw_error_code != 0) {
    ShowError(m->dw_error_code, 0);
    return 0;
  }
  int count = 0;
  // The message carries a level, not a number of flowers: level 2, for example, is shown as 9. An
  // unknown level leaves before the charm is touched.
  switch (m->byLevel) {
    case 1:
      count = 1;
      break;
    case 2:
      count = 9;
      break;
    case 3:
      count = 99;
      break;
    default:
      return 0;
  }
  const auto local = me();
  if (!local) return 0;
  const uint32_t added = m->byAddValue;
  // Sender and receiver share this handler. A source other than the local player means the gift
  // was received; the sender's side skips the charm and only gets a notice.
  if (m->dwSrcRoleID != *local) {
    constexpr int64_t kLimit = std::numeric_limits<int32_t>::max();
    // The sum is made in 64 bits so that it cannot wrap before the limit applies: 2147483600 + 99
    // gives 2147483699, which is cut to 2147483647 and then fits the int.
    const int64_t charm = std::min<int64_t>(localValue(kCharm) + int64_t{added}, kLimit);
    managerRoles().setLocalAttribute(kCharm, static_cast<int>(charm));
    std::string name;
    // The charm is already stored here, so an unknown sender name costs only the notice and the
    // chat line.
    if (!NameMgr2::getInstance()->queryName(m->dwSrcRoleID, name)) return 0;
    const std::string line = name + text(141) + std::to_string(count) + text(142);
    notice(line);
    managerChat().ShowInfoByChatChannel(
        systemChatLine(line + "," + replaceStr(text(2126), "**", std::to_string(added))), false);
    return 0;
  }
  notice(text(140) + std::to_string(count) + text(142));
  return 0;
}

// Joint practice.

void SocialMgr::InvitePlayerCompractice(uint32_t roleId) {
  if (roleId == kSocialNone) return;
  // Runs before the checks below, so even an invitation that is refused locally ends the automatic
  // action.
  autoActionOff();
  ManagerRoles& roles = managerRoles();
  Role* target = roles.findRole(roleId);
  const auto local = roles.localPlayer();
  if (!target || !local) return;
  // Practice and stall are read for the local player only; the target's own state is not checked
  // here.
  if (localValue(kPractice) > 0 || localValue(kStall) > 0) return notice(text(186));
  if (roleValue(target, kSex) == localValue(kSex)) return notice(text(111));
  if (roleLevel(target) < kPracticeLevel || local->level < kPracticeLevel) return notice(text(112));
  const auto facts = roles.roleFacts(target);
  // The reach is inclusive: a distance of exactly 48 is accepted, 48.5 is not.
  if (!facts || facts->position.getDistance(local->position) > kPracticeReach)
    return notice(text(113));
  auto msg = net_cmd_of<NET_SIC_invite_practice>("NET_SIC_invite_practice");
  msg.dwDestRoleID = roleId;
  send(msg, NP_NORMAL);
}

// Both sides receive this message. The invited player gets a question box, while the inviter gets
// the error or a confirmation text.
unsigned SocialMgr::OnServerInvitePlayerToBoth(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_invite_practice_to_both>(cmd, "NET_SIS_invite_practice_to_both");
  if (!m) return 0;
  if (!isMe(m->dwSrcRoleID)) {
    std::string name;
    if (!NameMgr2::getInstance()->queryName(m->dwSrcRoleID, name)) return 0;
    // The callbacks hold their own copy of the id. If role 7 invites and then role 9, the first
    // box still answers 7, while m_ComPracticePartner, which AgreeCompractice and
    // DisagreeCompractice use, is already 9.
    const uint32_t inviter = m->dwSrcRoleID;
    m_ComPracticePartner = inviter;
    // The box answers the inviter it names.
    managerWorld().askQuestion(
        kTitle, name + text(114), kOk, kCancel, [this, inviter] { answerPractice(inviter, 1); },
        [this, inviter] { answerPractice(inviter, 0); });
    return 0;
  }
  if (m->dw_error_code != 0) {
    ShowError(m->dw_error_code, 0);
    return 0;
  }
  notice(text(13043));
  return 0;
}

void SocialMgr::AgreeCompractice() { answerPractice(m_ComPracticePartner, 1); }

void SocialMgr::DisagreeCompractice() { answerPractice(m_ComPracticePartner, 0); }

// Only an agreement stops the automatic action; a refusal leaves it running. The practice state is
// not set here but when OnServerInvitePlayerReply handles the result.
void SocialMgr::answerPractice(uint32_t inviter, int agree) {
  if (agree) autoActionOff();
  auto msg = net_cmd_of<NET_SIC_invite_practice_reply>("NET_SIC_invite_practice_reply");
  msg.dwSrcRoleID = inviter;
  msg.bAgree = agree;
  send(msg, NP_NORMAL);
}

unsigned SocialMgr::OnServerInvitePlayerReply(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_invite_practice_to_src>(cmd, "NET_SIS_invite_practice_to_src");
  if (!m) return 0;
  if (m->dw_error_code != 0) {
    ShowError(m->dw_error_code, 0);
    return 0;
  }
  b_IsInStatePractice = true;
  // Stores the other side of the pair: with source 7 and destination 9, player 7 keeps 9 and
  // player 9 keeps 7. The id is needed later to cancel.
  m_ComPracticePartner = isMe(m->dwSrcRoleID) ? m->dwDesRoleID : m->dwSrcRoleID;
  return 0;
}

void SocialMgr::CancelCompractice() {
  // The flag keeps a second box from opening while one is pending. It is set before the question
  // is asked, and ComfirmCancelCompractice clears it once the request is sent.
  if (b_CancelComfirming) return;
  if (!me() || localValue(kPractice) <= 0) return;
  b_CancelComfirming = true;
  managerWorld().askQuestion(
      kTitle, text(117), kOk, kCancel, [this] { ComfirmCancelCompractice(); },
      [this] { UnComfirmCancelCompractice(); });
}

// Partner and practice flag stay as they are after sending; OnServerCancleComPractice resets them
// when the server reports the state as unset.
void SocialMgr::ComfirmCancelCompractice() {
  auto msg = net_cmd_of<NET_SIC_cancel_practice>("NET_SIC_cancel_practice");
  msg.dwPartnerID = m_ComPracticePartner;
  send(msg, NP_NORMAL);
  b_CancelComfirming = false;
}

unsigned SocialMgr::OnServerCancleComPractice(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_unset_role_state>(cmd, "NET_SIS_unset_role_state");
  if (!m) return 0;
  // All three conditions are needed: unset messages for other roles or other states must not end
  // the practice recorded here.
  if (isMe(m->dw_role_id) && m->eState == kPracticeState && b_IsInStatePractice) {
    b_IsInStatePractice = false;
    m_ComPracticePartner = kSocialNone;
  }
  return 0;
}

// Marriage.

// The team's roster holds the local player's own record beside the
// others; a proposal needs exactly one other.
void SocialMgr::MalePropose() {
  // The checks run from the team to the partner, the sexes, the levels and the ring, and the first
  // one that fails decides which notice is shown.
  const auto local = me();
  if (!local) return;
  TeamMgr* team = TeamMgr::getInstance();
  if (team->m_TeamID == kTeamNone) return notice(text(120));
  std::vector<uint32_t> others;
  for (const tagTeammateData& t : team->m_TeammatesInfo)
    if (t.uRoleID != *local) others.push_back(t.uRoleID);
  // With the own record left out, a roster of the local player and role 12 gives one candidate,
  // while adding role 15 gives two and is refused, as is a team without others.
  if (others.size() != 1) return notice(text(120));
  const uint32_t partner = others.front();
  if (partner == kSocialNone) return;
  ManagerRoles& roles = managerRoles();
  Role* role = roles.findRole(partner);
  if (!role) return notice(text(13043));
  if (m_SpouseID != kSocialNone) return notice(text(121));
  // The code takes 1 as male and 0 as female: the proposer must be 1 and the partner 0.
  if (localValue(kSex) != 1) return notice(text(122));
  if (roleValue(role, kSex) != 0) return notice(text(123));
  const auto facts = roles.localPlayer();
  if (roleLevel(role) < kMarryLevel || !facts || facts->level < kMarryLevel)
    return notice(text(124));
  // The ring only has to be in the bag; nothing is taken from it here.
  if (PackageManager::getInstance()->getItemNumber(EICT_Bag, kRing) <= 0) return notice(text(125));
  auto msg = net_cmd_of<NET_SIC_male_propose>("NET_SIC_male_propose");
  msg.dwDestRoleID = partner;
  send(msg, NP_NORMAL);
}

unsigned SocialMgr::OnServerMaleProposeToBoth(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_propose_to_both>(cmd, "NET_SIS_propose_to_both");
  if (!m) return 0;
  if (m->dw_error_code != 0) {
    ShowError(m->dw_error_code, 0);
    return 0;
  }
  if (isMe(m->dwSrcRoleID)) {
    notice(text(2209), 1);
    return 0;
  }
  std::string name;
  if (!NameMgr2::getInstance()->queryName(m->dwSrcRoleID, name)) return 0;
  const uint32_t proposer = m->dwSrcRoleID;
  // Kept for AgreePropose and DisagreePropose, which have no id of their own. The name is stored
  // before any marriage exists, so m_SpouseID, not the name, tells whether the player is married.
  m_TempRoleID = proposer;
  m_SpouseNameStr = name;
  // The box answers the proposer it names.
  managerWorld().askQuestion(
      kTitle, name + text(135), kOk, kCancel, [this, proposer] { answerPropose(proposer, 1); },
      [this, proposer] { answerPropose(proposer, 0); });
  return 0;
}

void SocialMgr::AgreePropose() { answerPropose(m_TempRoleID, 1); }

void SocialMgr::DisagreePropose() { answerPropose(m_TempRoleID, 0); }

void SocialMgr::answerPropose(uint32_t proposer, int agree) {
  auto msg = net_cmd_of<NET_SIC_propose_reply>("NET_SIC_propose_reply");
  msg.dwSrcRoleID = proposer;
  msg.bAgree = agree;
  send(msg, NP_NORMAL);
}

unsigned SocialMgr::OnServerFemaleReplyToBoth(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_propose_reply_to_both>(cmd, "NET_SIS_propose_reply_to_both");
  if (!m) return 0;
  if (m->dw_error_code != 0) {
    ShowError(m->dw_error_code, 0);
    return 0;
  }
  // Both partners get this message, so each picks the id that is not its own. Id and name are set
  // together, after the name lookup has succeeded.
  const uint32_t spouse = isMe(m->dwSrcRoleID) ? m->dwDesRoleID : m->dwSrcRoleID;
  std::string name;
  if (!NameMgr2::getInstance()->queryName(spouse, name)) return 0;
  m_SpouseNameStr = name;
  m_SpouseID = spouse;
  notice(text(132) + name + text(133));
  return 0;
}

// Asks first and sends nothing itself; declining has an empty callback and changes nothing.
void SocialMgr::PlayerDivorce() {
  if (!me()) return;
  if (m_SpouseID == kSocialNone) return notice(text(13045));
  if (PackageManager::getInstance()->_jinBi <= kDivorceGold) return notice(text(2031));
  managerWorld().askQuestion(kTitle, text(13046) + m_SpouseNameStr + text(13047), kOk, kCancel,
                             [this] { ConfirmDivorce(); }, {});
}

// The spouse fields stay until OnServerPlayerDivorce reports success, since its notice still needs
// the name.
void SocialMgr::ConfirmDivorce() {
  send(net_cmd_of<NET_SIC_role_divorce>("NET_SIC_role_divorce"), NP_NORMAL);
}

unsigned SocialMgr::OnServerPlayerDivorce(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_role_divorce_to_both>(cmd, "NET_SIS_role_divorce_to_both");
  if (!m) return 0;
  if (m->dw_error_code != 0) {
    ShowError(m->dw_error_code, 0);
    return 0;
  }
  if (!me()) return 0;
  // Must come before the clearing below, because the text is filled with the spouse's name. The
  // side that asked for the divorce gets text 2048, the other 2049.
  notice(replaceStr(text(isMe(m->dw_SrcRole_ID) ? 2048 : 2049), "**", m_SpouseNameStr));
  m_SpouseID = kSocialNone;
  m_SpouseNameStr.clear();
  return 0;
}

unsigned SocialMgr::OnServerSpouseLogin(s_net_cmd*) {
  notice(text(13048));
  return 0;
}

unsigned SocialMgr::OnServerSpouseLogout(s_net_cmd*) {
  notice(text(13049));
  return 0;
}

// The red lip flag that counts is the wife's: a male player needs it on his spouse, a female
// player on herself. Unmarried players never reach the request and get a notice that depends on
// sex and flag.
void SocialMgr::GetQbjjReward() {
  const auto local = me();
  if (!local) return;
  ManagerRoles& roles = managerRoles();
  const bool male = localValue(kSex) == 1;
  const bool ownLips = roles.redLip(roles.findRole(*local));
  if (m_SpouseID == kSocialNone) {
    if (male) return notice(text(2172));
    return notice(text(ownLips ? 2178 : 2174));
  }
  Role* spouse = roles.findRole(m_SpouseID);
  // The spouse must be among the roles findRole knows, for a female player too, although her own
  // flag decides.
  if (!spouse) return notice(text(2173));
  const bool lips = male ? roles.redLip(spouse) : ownLips;
  if (!lips) return notice(text(2174));
  send(net_cmd_of<NET_SIC_get_qbjj_reward>("NET_SIC_get_qbjj_reward"), NP_NORMAL);
}

unsigned SocialMgr::OnServerGetQbjjReward(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_get_qbjj_reward>(cmd, "NET_SIS_get_qbjj_reward");
  if (!m) return 0;
  if (m->dw_error_code != 0) {
    ShowError(m->dw_error_code, 0);
    return 0;
  }
  notice(text(2175));
  return 0;
}

unsigned SocialMgr::OnServerSetRedZuiFlag(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_update_role_script_data>(cmd, "NET_SIS_update_role_script_data");
  if (!m) return 0;
  // Only index 10 of the script data concerns the red lip flag. A value of 1 sets it and any other
  // value clears it.
  if (isMe(m->dw_role_id) && m->nindex == 10) managerRoles().setLocalRedLip(m->dwvalue == 1);
  return 0;
}

// The role card.

void SocialMgr::InitRoleSocialData() {
  const auto local = me();
  auto msg = net_cmd_of<NET_SIC_get_role_card>("NET_SIC_get_role_card");
  // The request goes out even without a local player, then with kSocialNone as the id.
  msg.dw_role_id = local.value_or(kSocialNone);
  send(msg, NP_INSIGNIFICANT);
}

// The signature takes what the message holds, at most the size it
// announces and the 62 bytes of the field; the rest keeps its content.
unsigned SocialMgr::OnServerInitRoleSocialData(s_net_cmd* cmd) {
  const auto card =
      net_view_tail(cmd, "NET_SIS_get_role_card", &NET_SIS_get_role_card::bySignature);
  if (!card) return 0;
  if (!isMe(card->dw_role_id)) return 0;
  m_RoleSocialData.byStar = card->byStar;
  std::memcpy(m_RoleSocialData.chCity, card->chCity, sizeof m_RoleSocialData.chCity);
  // Three limits apply in turn: for an announced length of 80 and 50 bytes present, 80 is cut to
  // the field's 62 and then to 50. Dropping either cut would let the copy trust the announced
  // length.
  size_t n = std::min<size_t>(card->bySignatureLen, sizeof m_RoleSocialData.bySignature);
  n = std::min<size_t>(n, card.size());
  auto* out = reinterpret_cast<unsigned char*>(m_RoleSocialData.bySignature);
  size_t i = 0;
  for (const uint8_t byte : card) {
    if (i >= n) break;
    out[i++] = byte;
  }
  return 0;
}

void SocialMgr::SetRoleSocialData(const tagRoleSocialInfo& info) {
  // Stars outside 1 to 13 are dropped silently, before any text is checked or sent.
  if (info.byStar < 1 || info.byStar > 13) return;
  // The card is packed: its texts are read through aligned copies.
  const auto* bytes = reinterpret_cast<const unsigned char*>(&info);
  WCHAR cityUnits[7];
  WCHAR signatureUnits[31];
  std::memcpy(cityUnits, bytes + offsetof(tagRoleSocialInfo, chCity), sizeof cityUnits);
  std::memcpy(signatureUnits, bytes + offsetof(tagRoleSocialInfo, bySignature),
              sizeof signatureUnits);
  const std::string city = nameOf(cityUnits);
  const std::string signature = nameOf(signatureUnits);
  const FilterMgr* filter = FilterMgr::getInstance();
  // City and signature are both tested, and a hit in either stops the whole card: nothing is sent
  // and the stored card stays unchanged.
  if (filter->IsNameInNameFilterFile(city) != 0 || filter->IsNameInNameFilterFile(signature) != 0)
    return notice(text(189));
  auto msg = net_cmd_of<NET_SIC_set_role_card>("NET_SIC_set_role_card");
  msg.dw_role_id = me().value_or(kSocialNone);
  msg.customVCardData.byConstellation = info.byStar;
  std::memcpy(msg.customVCardData.chCity, info.chCity, sizeof msg.customVCardData.chCity);
  // The size sent is that of the full field, not the length of the text in it.
  msg.customVCardData.bySignatureSize = sizeof msg.customVCardData.byData;
  std::memcpy(msg.customVCardData.byData, info.bySignature, sizeof msg.customVCardData.byData);
  send(msg, NP_NORMAL);
  // The new card is stored at once, without waiting for the server; OnServerSetRoleSocialData
  // handles a refusal.
  m_RoleSocialData = info;
}

unsigned SocialMgr::OnServerSetRoleSocialData(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_set_role_card>(cmd, "NET_SIS_set_role_card");
  if (!m) return 0;
  // An error puts a default card in place of the one stored early; the card from before the change
  // is not kept. Success needs no action, as the data is already there.
  if (isMe(m->dw_role_id) && m->dw_error_code != 0) m_RoleSocialData = tagRoleSocialInfo();
  return 0;
}
