// The guild manager's handlers of the server's guild messages and the
// name service's answers. Every message is read through the checked view;
// lists read only the entries inside the message.
#include <algorithm>
#include <cstddef>
#include <string>

#include "Base/ChatInfo.h"
#include "Base/TextEncoding.h"
#include "GameLogic/NameMgr2.h"
#include "Proto/GuildMsg.h"
#include "Proto/SelectRoleMsg.h"
#include "Social/ChatMgr.h"
#include "Social/GuildMgr.h"
#include "Social/GuildMgrParts.h"
#include "Socket/net_view.h"
#include "platform/android/Log.h"

using namespace guildparts;

namespace {

// Goes into eType of the request that onRemoteGuildChanged sends when the local player has just
// gained a guild.
constexpr int kGuildInitState = 9;  // ERIT_Guild

// A text that runs to the end of the message, as UTF-8 of at most 511 bytes.
template <class T, size_t N>
std::string tailText(const s_net_cmd* cmd, const char* name, WCHAR (T::*field)[N], bool& ok) {
  // There is no count field here, so the text takes whatever follows the fixed part of the
  // message. The ok flag lets a caller tell an empty text from a refused message, and it must be
  // tested before cmd is cast to the message struct for its other fields.
  const auto units = net_view_tail(cmd, name, field);
  ok = static_cast<bool>(units);
  if (!ok) return {};
  return unitsText(units.bytes(), units.size(), kLongTextBytes);
}

// Logs and nothing more. The handlers that call it return before they have changed any state.
void noPlayer(const char* message) {
  android::log_failure("GuildMgr", "cannot handle", message, "no local player");
}

// A header-only request. onGetGuildMember rebuilds the whole roster from the list message, so
// callers need not patch the roster themselves before asking.
void askMemberList() { send(net_cmd_of<s_net_cmd>("NET_SIC_guild_get_all_member")); }

// Changes the guild on the role object alone. _localGuildDesc is a separate record that the
// callers have to keep in step.
void setLocalGuild(const LocalPlayerFacts& lp, uint32_t guildId) {
  ManagerRoles& roles = managerRoles();
  roles.setRoleGuild(roles.findRole(lp.id), guildId);
}

void chatLine(const std::string& line) {
  ChatMgr::getInstance()->ShowInfoByChatChannel(systemChatLine(line), false);
}

// A name that is not at hand yet is filled in later by onGetName, which looks the entry up by its
// role id.
std::string nameOf(uint32_t roleId) {
  std::string name;
  NameMgr2::getInstance()->queryName(roleId, name);
  return name;
}

}  // namespace

// Guild list and applications.

unsigned GuildMgr::onServerFretchAllGuild(s_net_cmd* cmd) {
  // With clamp, a count larger than the message can hold is cut to the entries really present
  // instead of refusing the whole list.
  const auto list =
      net_view_tail(cmd, "NET_SIS_get_all_guild_info", &NET_SIS_get_all_guild_info::nNum,
                    &NET_SIS_get_all_guild_info::guilds, net_overrun::clamp);
  // Tested before anything is cleared, so a refused message leaves the old list in place.
  if (!list) return 0;
  // The three containers describe one answer and are rebuilt together: the map finds a guild by
  // id, the vector keeps the order of the message, and the last one holds the guilds signed up for
  // the siege.
  _mapOverGuild.clear();
  _vecOverGuildList.clear();
  _allCastleAttackGuild.clear();
  // The entry is copied out of the message, which gives fieldText a whole record to take its
  // offsets from.
  for (const tagGuildWarInfo e : list) {
    GuildInfo info;
    info.id = e.dwGuildID;
    info.name =
        fieldText(e, offsetof(tagGuildWarInfo, szGuildName), kGuildNameUnits, kListNameBytes);
    info.leaderName =
        fieldText(e, offsetof(tagGuildWarInfo, szLeaderName), kGuildNameUnits, kListNameBytes);
    info.conditionLevel = e.nApplyLevel;
    info.level = e.byLevel;
    info.maxMemberCount = static_cast<int16_t>(getMaxMember(e.byLevel));
    // The count shown is capped by the limit for the guild's level: 60 members reported against a
    // limit of 50 are stored as 50.
    info.memberCount = std::min(static_cast<int16_t>(e.nMemberNumber), info.maxMemberCount);
    info.bRefuseApply = e.b_refuse_apply != 0;
    // The lowest bit alone decides: bits of 3 means online, bits of 2 does not.
    info.onLine = (e.bits & 1) != 0;
    _mapOverGuild.emplace(info.id, info);
    _vecOverGuildList.push_back(info.id);
    // This is a copy, so a later change to the map entry, such as the applied mark or the
    // announcement, does not reach the siege list.
    if (e.bAttack != 0) _allCastleAttackGuild.push_back(info);
  }
  // Sent last, when the containers are complete, so whoever reacts to the event reads the new
  // list.
  tell("RecvGuildList");
  return 0;
}

unsigned GuildMgr::onServerJoinGuildRecruit(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_join_guild_recruit>(cmd, "NET_SIS_join_guild_recruit");
  if (!m) return 0;
  // Remembered because onServerLeaveGuildRecruit takes no guild id from its own message and finds
  // the guild through this field.
  _ApplyGuildID = m->dw_guild_id;
  if (m->dw_error != 0) {
    ShowError(static_cast<int>(m->dw_error));
    return 0;
  }
  // The guild may be absent from the list held here. Then there is nothing to mark, but the event
  // still goes out.
  const auto at = _mapOverGuild.find(m->dw_guild_id);
  if (at != _mapOverGuild.end()) at->second.isStateAskFor = true;
  tell("RecvJoin");
  return 0;
}

unsigned GuildMgr::onServerLeaveGuildRecruit(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_leave_guild_recruit>(cmd, "NET_SIS_leave_guild_recruit");
  // A failed withdrawal changes nothing and raises no event, so the guild stays marked as applied
  // for.
  if (!m || m->dw_error != 0) return 0;
  const auto at = _mapOverGuild.find(_ApplyGuildID);
  // The mark is tested too, because _ApplyGuildID is also set by an application that the server
  // turned down. The id is forgotten when a mark was really removed.
  if (at != _mapOverGuild.end() && at->second.isStateAskFor) {
    at->second.isStateAskFor = false;
    _ApplyGuildID = 0;
  }
  tell("RecvCancelJoin");
  return 0;
}

unsigned GuildMgr::onServerGuildSymbol(s_net_cmd* cmd) {
  bool ok = false;
  const std::string symbol =
      tailText(cmd, "NET_SIS_get_guild_symbol", &NET_SIS_get_guild_symbol::bySymbol, ok);
  if (!ok) return 0;
  // The cast is allowed here because tailText has accepted the message, and the guild id lies in
  // the fixed part before the text.
  const uint32_t guildId = reinterpret_cast<const NET_SIS_get_guild_symbol*>(cmd)->dwGuildID;
  // The text of another guild goes to its entry in the guild list, if there is one. The own
  // guild's text is held twice, in _bringStr and in the description, and leaveOwnGuild clears just
  // the first.
  if (guildId != _localGuildDesc.id) {
    const auto at = _mapOverGuild.find(guildId);
    if (at != _mapOverGuild.end()) at->second.announcement = symbol;
  } else {
    _bringStr = symbol;
    _localGuildDesc.announcement = symbol;
  }
  // Event arguments are signed 32-bit numbers, so an id from 0x80000000 up arrives negative:
  // 0xFFFFFFFF becomes -1.
  tell("RecvSymbol", static_cast<int32_t>(guildId));
  return 0;
}

unsigned GuildMgr::onWantJoinList(s_net_cmd* cmd) {
  const auto list =
      net_view_tail(cmd, "NET_SIS_query_guild_recruit", &NET_SIS_query_guild_recruit::n_num,
                    &NET_SIS_query_guild_recruit::entries, net_overrun::clamp);
  // Returns before the clear, so the applicants already held survive a message that cannot be
  // read.
  if (!list) return 0;
  _wantJoinList.clear();
  for (const tag_guild_recrguit_info e : list) {
    guildRecruitInfo info;
    info.dw_role_id = e.dw_role_id;
    info.n_level = e.n_level;
    info.e_class = e.e_class;
    info.b_line = e.b_line;
    // May still be empty at this point; the applicant is listed anyway and onGetName fills the
    // name in.
    info.name = nameOf(e.dw_role_id);
    _wantJoinList.push_back(info);
  }
  tell("RecvJoinList");
  return 0;
}

unsigned GuildMgr::onNewJoinTip(s_net_cmd* cmd) {
  // No field is used: the arrival of a valid message is the whole signal. The tip stays on until
  // sendWantJoinList turns it off.
  if (net_view<NET_SIS_join_guild_recruit_to_leader>(cmd, "NET_SIS_join_guild_recruit_to_leader"))
    setNewJoinTip(true);
  return 0;
}

unsigned GuildMgr::onGuildDisAgreeJoin(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_noagree_join>(cmd, "NET_SIS_noagree_join");
  const auto lp = localPlayer();
  if (!m || !lp) return 0;
  // The same message serves two readers. The refused applicant gets a notice, while anyone else
  // drops that applicant from the list held here.
  if (isLocal(lp, m->dwRoleID)) {
    notice(2137);
  } else {
    const uint32_t id = m->dwRoleID;
    std::erase_if(_wantJoinList, [id](const guildRecruitInfo& r) { return r.dw_role_id == id; });
  }
  tell("RecvRefuseJoin");
  return 0;
}

// Handles the answer to an accepted application, both for the applicant and for a member who holds
// the applicant list. After the error checks, both paths join to set the role's guild, ask for the
// member list and drop the applicant.
unsigned GuildMgr::onNewMemberJoin(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_agree_join>(cmd, "NET_SIS_agree_join");
  if (!m) return 0;
  const auto lp = localPlayer();
  if (!lp) {
    noPlayer("NET_SIS_agree_join");
    return 0;
  }
  const uint32_t id = m->dwRoleID;
  const auto code = static_cast<int32_t>(m->dwErrorCode);
  if (isLocal(lp, id)) {
    notice(2136);
    if (code != 0) return 0;
  } else {
    const auto applicant =
        std::find_if(_wantJoinList.begin(), _wantJoinList.end(),
                     [id](const guildRecruitInfo& r) { return r.dw_role_id == id; });
    // An applicant not on this client's list needs no notice and no update here.
    if (applicant == _wantJoinList.end()) return 0;
    // These four codes have texts that follow the applicant's name. They are picked out before
    // ShowError, which would give code 20 the text 13402 and would have none for -301.
    const int named = code == 20     ? 2141
                      : code == 21   ? 2142
                      : code == 161  ? 2143
                      : code == -301 ? 2140
                                     : 0;
    if (named != 0) {
      noticeText(applicant->name + text(named));
      return 0;
    }
    // On success this shows nothing, since code 0 lies in none of the runs that errorTextId
    // searches.
    ShowError(code);
    if (code != 0) return 0;
  }
  ManagerRoles& roles = managerRoles();
  roles.setRoleGuild(roles.findRole(id), lp->guildId);
  askMemberList();
  // erase returns the next element, so the loop steps forward by itself just when nothing was
  // removed. Each removed applicant adds one to the member count, which the requested member list
  // later replaces with its own size.
  for (auto at = _wantJoinList.begin(); at != _wantJoinList.end();) {
    if (at->dw_role_id != id) {
      ++at;
      continue;
    }
    _localGuildDesc.cur_member = heldSum(_localGuildDesc.cur_member, 1);
    at = _wantJoinList.erase(at);
  }
  tell("RecvAgreeJoin", static_cast<int32_t>(id));
  return 0;
}

unsigned GuildMgr::onGuildInvatePlayerJoin(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_guild_join_request>(cmd, "NET_SIS_guild_join_request");
  if (!m) return 0;
  const auto lp = localPlayer();
  if (!lp) {
    noPlayer("NET_SIS_guild_join_request");
    return 0;
  }
  // While an invitation from a guild is unanswered, another one from the same guild is ignored, so
  // the first inviter stays the one who gets the answer.
  if (isLocal(lp, m->dwSrcRoleID) || m_mapInvateGuild.count(m->dwGuildID)) return 0;
  sInvateData invitation;
  invitation.uRoleID = m->dwSrcRoleID;
  // Must come before askGuildName: a name already known is handed to onGetGuildName at once, and
  // that looks for the invitation in this map before it opens the dialog.
  m_mapInvateGuild.emplace(m->dwGuildID, invitation);
  askGuildName(m->dwGuildID);
  return 0;
}

unsigned GuildMgr::onGuildInvatePlayerJoinResult(s_net_cmd* cmd) {
  const auto* m =
      net_view<NET_SIS_guild_join_request_result>(cmd, "NET_SIS_guild_join_request_result");
  if (!m) return 0;
  const auto code = static_cast<int32_t>(m->dw_error_code);
  // The error text is for the inviter alone; the event with the code goes out on any client that
  // gets the message.
  if (isLocal(localPlayer(), m->dwInviterID) && code != 0) ShowError(code);
  tell("RecvReplyInvate", code);
  return 0;
}

// The own guild.

unsigned GuildMgr::onInitLocalGuild(s_net_cmd* cmd) {
  const auto* m =
      net_view<NET_SIS_get_role_init_state_guild>(cmd, "NET_SIS_get_role_init_state_guild");
  if (!m) return 0;
  const auto lp = localPlayer();
  if (!lp) {
    noPlayer("NET_SIS_get_role_init_state_guild");
    return 0;
  }
  const tagGuildBase base = m->sGuildBase;
  // The description is filled before any name is asked for, because the name answers are matched
  // against the ids stored in it.
  sGuildDesc& desc = _localGuildDesc;
  desc.cur_level = base.byLevel;
  desc.topten = base.n16Rank;
  desc.cur_member = base.n16MemberNum;
  desc.max_member = getMaxMember(base.byLevel);
  desc.money = static_cast<int32_t>(static_cast<uint64_t>(base.nFund));
  desc.id = base.dwID;
  desc.leader_id = base.dwLeaderRoleID;
  desc.bRefulseApply = base.b_refuse_apply != 0;
  // The position names lie back to back in slots of kGuildPosNameUnits units, so slot i begins i *
  // kGuildPosNameUnits * sizeof(WCHAR) bytes into the field. A shorter name ends at its first zero
  // unit.
  for (size_t i = 0; i < desc.szPosName.size(); ++i)
    desc.szPosName[i] =
        fieldText(base, offsetof(tagGuildBase, szPosName) + i * kGuildPosNameUnits * sizeof(WCHAR),
                  kGuildPosNameUnits, kListNameBytes);
  _joinLevel = base.nApplyLevel;
  // Needs desc.id already set: a known name comes back through onGetGuildName within this call and
  // is stored only if the ids match.
  askGuildName(base.dwID);
  // If the name is not known yet, onGetName delivers it later by comparing the role id with
  // desc.leader_id.
  NameMgr2::getInstance()->queryName(base.dwLeaderRoleID, desc.leader_name);
  setLocalGuild(*lp, base.dwID);
  const tagGuildMember member = m->sGuildMember;
  managerRoles().setLocalGuildPos(member.eGuildPos);
  // Ends the state that sendCreateGuild began when it sent its request.
  m_bApplyOrJoin = false;
  askMemberList();
  return 0;
}

// Refreshes the figures that change while the guild exists. The id, the leader and the names are
// left as onInitLocalGuild set them, and the member limit is again derived from the level rather
// than read from the message.
unsigned GuildMgr::onGuildUpdate(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_synchronize_guild_info>(cmd, "NET_SIS_synchronize_guild_info");
  if (!m) return 0;
  const tagGuildBase base = m->sGuildBase;
  _localGuildDesc.cur_level = base.byLevel;
  _localGuildDesc.topten = base.n16Rank;
  _localGuildDesc.cur_member = base.n16MemberNum;
  _localGuildDesc.max_member = getMaxMember(base.byLevel);
  _localGuildDesc.money = static_cast<int32_t>(static_cast<uint64_t>(base.nFund));
  return 0;
}

unsigned GuildMgr::onGetGuildMember(s_net_cmd* cmd) {
  const auto list =
      net_view_tail(cmd, "NET_SIS_guild_get_all_member", &NET_SIS_guild_get_all_member::n16Num,
                    &NET_SIS_guild_get_all_member::members, net_overrun::clamp);
  // An unreadable message or an error code leaves the present roster untouched.
  if (!list || list->dw_error_code != 0) return 0;
  // May be empty without stopping the rebuild: isLocal is then false for every entry, and the
  // local position is simply not updated.
  const auto lp = localPlayer();
  m_iTotalContribution = 0;
  _mapGuildMember.clear();
  _vecMemberList.clear();
  _guildMemIDMap.clear();
  for (const tagGuildMemInfo e : list) {
    GuildMemberInfo info;
    info.roleId = e.dw_role_id;
    info.position = e.n8GuildPos;
    info.roleType = e.byClass;
    info.level = e.byLevel;
    info.contribution = e.nCurContrib;
    info.sex = e.bySex;
    info.onLine = e.bOnline != 0;
    // Members whose name is still awaited are noted in _guildMemIDMap; onGetName removes them as
    // the answers come in.
    if (!NameMgr2::getInstance()->queryName(e.dw_role_id, info.name))
      _guildMemIDMap[e.dw_role_id] = e.dw_role_id;
    _mapGuildMember[e.dw_role_id] = info;
    _vecMemberList.push_back(e.dw_role_id);
    // The player's own position is also kept by the role manager, so it has to follow the roster.
    if (isLocal(lp, e.dw_role_id)) managerRoles().setLocalGuildPos(info.position);
    // Summed anew from zero and held at the 32-bit limits, so a very large total stops at the
    // maximum instead of wrapping.
    m_iTotalContribution = heldSum(m_iTotalContribution, info.contribution);
  }
  SetMemberSort(2);
  // Counted from the map, where a role id sent twice takes one place.
  _localGuildDesc.cur_member = static_cast<int32_t>(_mapGuildMember.size());
  tell("RecvMemberList");
  return 0;
}

unsigned GuildMgr::onGuildContributionChanged(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_guild_contribution>(cmd, "NET_SIS_guild_contribution");
  if (!m) return 0;
  const auto at = _mapGuildMember.find(m->dw_role_id);
  if (at == _mapGuildMember.end()) return 0;
  // The total moves by the difference, so the old value must be read before the next statement
  // overwrites it. A member going from 300 to 450 takes a total of 1000 to 1150. The subtraction
  // is done in 64 bits so that it cannot overflow.
  m_iTotalContribution =
      heldSum(m_iTotalContribution, int64_t{m->nContribution} - int64_t{at->second.contribution});
  at->second.contribution = m->nContribution;
  return 0;
}

// Shared by leaving and by expulsion. An id that is not on the roster removes nothing, and the
// count is set to the length of the list either way.
void GuildMgr::removeMember(uint32_t roleId) {
  _mapGuildMember.erase(roleId);
  std::erase(_vecMemberList, roleId);
  _localGuildDesc.cur_member = static_cast<int32_t>(_vecMemberList.size());
}

// The announcement and the position names stay.
void GuildMgr::leaveOwnGuild() {
  // On the role, having no guild is kNone; in the description below it is an id of 0. Without a
  // local player the role step is skipped and the description is still cleared.
  if (const auto lp = localPlayer()) setLocalGuild(*lp, kNone);
  _boradcast.clear();
  _bringStr.clear();
  sGuildDesc& desc = _localGuildDesc;
  desc.id = desc.leader_id = 0;
  desc.guild_name.clear();
  desc.leader_name.clear();
  desc.cur_level = desc.topten = desc.money = desc.cur_member = desc.max_member = 0;
}

unsigned GuildMgr::onLeaveGuild(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_guild_leave_broad>(cmd, "NET_SIS_guild_leave_broad");
  if (!m) return 0;
  const auto lp = localPlayer();
  if (!lp) {
    noPlayer("NET_SIS_guild_leave_broad");
    return 0;
  }
  // The broadcast covers the player's own departure as well as that of others: the first resets
  // the whole guild state, the second takes one member off the roster.
  if (isLocal(lp, m->dwSrcRoleID))
    leaveOwnGuild();
  else
    removeMember(m->dwSrcRoleID);
  tell("RecvLeave", static_cast<int32_t>(m->dwSrcRoleID));
  return 0;
}

unsigned GuildMgr::onGuildFire(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_guild_kick_broad>(cmd, "NET_SIS_guild_kick_broad");
  if (!m) return 0;
  const auto lp = localPlayer();
  if (!lp) {
    noPlayer("NET_SIS_guild_kick_broad");
    return 0;
  }
  // Unlike leaving, being expelled is not the player's own doing, so a notice comes before the
  // reset.
  if (isLocal(lp, m->dwDstRoleID)) {
    notice(13034);
    leaveOwnGuild();
  } else {
    removeMember(m->dwDstRoleID);
  }
  tell("RecvFire", static_cast<int32_t>(m->dwDstRoleID));
  return 0;
}

unsigned GuildMgr::onDismissBroad(s_net_cmd* cmd) {
  bool ok = false;
  // The name itself is not used. The call is here for its check, which must pass before the guild
  // id is read.
  tailText(cmd, "NET_SIS_guild_dismiss_broad", &NET_SIS_guild_dismiss_broad::szGuildName, ok);
  if (!ok) return 0;
  const uint32_t guildId = reinterpret_cast<const NET_SIS_guild_dismiss_broad*>(cmd)->dwGuildID;
  ManagerRoles& roles = managerRoles();
  // Clears guild and position name on the remote players of the dismissed guild; the local
  // player's state is not handled in this method.
  for (Role* role : roles.remotePlayersOfGuild(guildId)) {
    roles.setRoleGuild(role, kNone);
    roles.setRoleGuildPosName(role, "");
  }
  return 0;
}

unsigned GuildMgr::onGuildUpgrade(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_guild_upgrade>(cmd, "NET_SIS_guild_upgrade");
  if (!m) return 0;
  _localGuildDesc.cur_level = m->byNewLevel;
  tell("RecvUpgrade");
  return 0;
}

unsigned GuildMgr::onGuildModify(s_net_cmd* cmd) {
  bool ok = false;
  std::string tenet = tailText(cmd, "NET_SIS_guild_tenet_change_broad",
                               &NET_SIS_guild_tenet_change_broad::szTenet, ok);
  if (!ok) return 0;
  // The same field that onGetGuildTenet fills. The two handlers differ in the event they raise:
  // this one reports a change, the other an answer.
  _boradcast = std::move(tenet);
  tell("RecvModifyNotice");
  return 0;
}

unsigned GuildMgr::onGetGuildTenet(s_net_cmd* cmd) {
  bool ok = false;
  std::string tenet =
      tailText(cmd, "NET_SIS_get_guild_tenet", &NET_SIS_get_guild_tenet::szGuildTenet, ok);
  if (!ok) return 0;
  _boradcast = std::move(tenet);
  tell("RecvNotice");
  return 0;
}

unsigned GuildMgr::onGuildBring(s_net_cmd* cmd) {
  bool ok = false;
  std::string symbol =
      tailText(cmd, "NET_SIS_guild_symbol_broad", &NET_SIS_guild_symbol_broad::szText, ok);
  if (!ok) return 0;
  _bringStr = std::move(symbol);
  tell("RecvModifySymbol");
  return 0;
}

unsigned GuildMgr::onGuildDonate(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_Guild_donate_fund>(cmd, "NET_SIS_Guild_donate_fund");
  if (!m) return 0;
  // Code 190 gets a text of its own here, not the 13503 that errorTextId would give it; any other
  // failure falls to 13032.
  notice(m->dw_error_code == 0 ? 2168 : m->dw_error_code == 190 ? 13031 : 13032);
  return 0;
}

unsigned GuildMgr::onJoinLevelModify(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_Modify_ApplyLevel>(cmd, "NET_SIS_Modify_ApplyLevel");
  if (!m) return 0;
  // A refused change leaves the old level standing. The event is raised all the same, so a
  // listener can show the level that is in force.
  if (m->dwErrorCode == 0) _joinLevel = m->nLevel;
  tell("RecvModifyLevel");
  return 0;
}

unsigned GuildMgr::onGuildMoneyChanged(s_net_cmd* cmd) {
  // The message carries a change, not a new balance. The result is held at the field's limits:
  // 2147483600 plus 100 gives 2147483647.
  if (const auto* m = net_view<NET_SIS_Guild_msg>(cmd, "NET_SIS_Guild_msg"))
    _localGuildDesc.money = heldSum(_localGuildDesc.money, m->nChangeValue);
  return 0;
}

unsigned GuildMgr::onGuildFailedDisposal(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_guild_failed_disposal>(cmd, "NET_SIS_guild_failed_disposal");
  if (m && m->dw_error_code != 0) ShowError(static_cast<int>(m->dw_error_code));
  return 0;
}

unsigned GuildMgr::onForbiddenApplyStateChanged(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_Modify_RefuseApply>(cmd, "NET_SIS_Modify_RefuseApply");
  if (!m) return 0;
  // sendForbiddenApplyState sends the opposite of this value, so the flag has to follow what the
  // server reports.
  _localGuildDesc.bRefulseApply = m->bRefuse != 0;
  tell("RecvRefuseApply", m->bRefuse != 0 ? 1 : 0);
  return 0;
}

unsigned GuildMgr::onGuildPositionName(s_net_cmd* cmd) {
  const auto* m =
      net_view<NET_SIS_guild_position_name_change>(cmd, "NET_SIS_guild_position_name_change");
  if (!m) return 0;
  constexpr size_t kNames = sizeof(s_net_cmd) + sizeof(uint32_t);  // after the guild id
  // The names are read as raw bytes behind the guild id, because unitsText copies the units out
  // and so does not care how they are aligned.
  const auto* at = reinterpret_cast<const unsigned char*>(m) + kNames;
  for (size_t i = 0; i < _localGuildDesc.szPosName.size(); ++i)
    _localGuildDesc.szPosName[i] =
        unitsText(at + i * kGuildPosNameUnits * sizeof(WCHAR), kGuildPosNameUnits, kListNameBytes);
  tell("RecvChangeName", static_cast<int32_t>(m->dwGuildID));
  return 0;
}

unsigned GuildMgr::onGuildErrorMsg(s_net_cmd* cmd) {
  const auto bytes = net_view_tail(cmd, "NET_SIS_common_phone_error_string",
                                   &NET_SIS_common_phone_error_string::msg);
  if (!bytes) return 0;
  const auto* at = reinterpret_cast<const char*>(bytes.bytes());
  // This text is bytes, not UTF-16. It ends at the first zero byte, at kGuildErrorStringBytes or
  // at the end of the message, whichever comes first, and is passed on without conversion.
  const size_t room = std::min<size_t>(bytes.size(), kGuildErrorStringBytes);
  const std::string message(at, std::find(at, at + room, '\0'));
  // An empty luaCallFunc means that no script function is set to be called.
  if (!luaCallFunc.empty())
    managerScriptHost().callFunction(luaCallFunc, {std::string("RecvErrorMsg"), message});
  return 0;
}

unsigned GuildMgr::onGuildTurnover(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_guild_trunover_broad>(cmd, "NET_SIS_guild_trunover_broad");
  if (!m) return 0;
  _localGuildDesc.leader_id = m->dwDstRoleID;
  // Falls back on onGetName when the name is not known yet, which works because leader_id was set
  // just above.
  NameMgr2::getInstance()->queryName(m->dwDstRoleID, _localGuildDesc.leader_name);
  const auto lp = localPlayer();
  // The receiver of the leadership takes EGMP_BangZhu and the giver drops to EGMP_BangZhong. The
  // local player may be one of them or neither, so both are tested.
  if (isLocal(lp, m->dwDstRoleID)) managerRoles().setLocalGuildPos(EGMP_BangZhu);
  if (isLocal(lp, m->dwSrcRoleID)) managerRoles().setLocalGuildPos(EGMP_BangZhong);
  // The roster is corrected in place, so no new member list has to be requested.
  if (const auto at = _mapGuildMember.find(m->dwDstRoleID); at != _mapGuildMember.end())
    at->second.position = EGMP_BangZhu;
  if (const auto at = _mapGuildMember.find(m->dwSrcRoleID); at != _mapGuildMember.end())
    at->second.position = EGMP_BangZhong;
  tell("RecvChangeLeader");
  return 0;
}

unsigned GuildMgr::onGuildMemberModify(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_guild_appoint_broad>(cmd, "NET_SIS_guild_appoint_broad");
  if (!m) return 0;
  const uint32_t id = m->dwDstRoleID;
  const auto at = _mapGuildMember.find(id);
  // A member unknown to the roster has no entry to change and no name to announce; just the event
  // is sent.
  if (at == _mapGuildMember.end()) {
    tell("RecvModifyPos", static_cast<int32_t>(id));
    return 0;
  }
  at->second.position = m->ePos;
  const auto lp = localPlayer();
  if (!lp) return 0;
  const std::string position = getPosStrByIndex(m->ePos);
  // Without a name for the position there is no line to build. The roster entry has already been
  // changed by then.
  if (position.empty()) return 0;
  std::string line;
  if (isLocal(lp, id)) {
    managerRoles().setLocalGuildPos(m->ePos);
    // Text 10086 stands in the place of the member's name when the change concerns the local
    // player.
    line = text(10086);
  } else {
    line = at->second.name;
  }
  line += text(13033) + position;
  noticeText(line);
  chatLine(line);
  tell("RecvModifyPos", static_cast<int32_t>(id));
  return 0;
}

unsigned GuildMgr::onGuildNewPlayerJoinToAll(s_net_cmd* cmd) {
  bool ok = false;
  const std::string name =
      tailText(cmd, "NET_SIS_guild_join_broad", &NET_SIS_guild_join_broad::szRoleName, ok);
  if (!ok) return 0;
  const auto lp = localPlayer();
  const uint32_t id = reinterpret_cast<const NET_SIS_guild_join_broad*>(cmd)->dw_role_id;
  // The player's own joining is not announced in his own chat. The handler writes a chat line and
  // leaves the roster alone.
  if (!lp || isLocal(lp, id)) return 0;
  chatLine(name + text(13036));
  return 0;
}

unsigned GuildMgr::onRemoteGuildChanged(s_net_cmd* cmd) {
  const auto* m =
      net_view<NET_SIS_remote_role_guild_info_change>(cmd, "NET_SIS_remote_role_guild_info_change");
  if (!m) return 0;
  const auto lp = localPlayer();
  if (!lp) {
    noPlayer("NET_SIS_remote_role_guild_info_change");
    return 0;
  }
  const uint32_t id = m->dw_role_id;
  const uint32_t guildId = m->dwGuildID;
  ManagerRoles& roles = managerRoles();
  if (!isLocal(lp, id)) {
    roles.setRoleGuild(roles.findRole(id), guildId);
    // Players of other guilds matter only for the role just updated. For the own guild the
    // position is corrected in the roster, and a member not yet listed makes the client ask for
    // the list again.
    if (guildId != lp->guildId) return 0;
    const auto at = _mapGuildMember.find(id);
    if (at != _mapGuildMember.end()) at->second.position = m->n8GuildPos;
    if (std::find(_vecMemberList.begin(), _vecMemberList.end(), id) == _vecMemberList.end())
      askMemberList();
    return 0;
  }
  // Taken from the facts read before the role is changed; the comparison below depends on the old
  // value.
  const uint32_t old = lp->guildId;
  setLocalGuild(*lp, guildId);
  roles.setLocalGuildPos(m->n8GuildPos);
  // Old and new guild decide what follows. From a guild to none, the guild state is reset and a
  // notice shown. From none to a guild, the guild's data and members are requested. A change that
  // fits neither case just updates the role and position.
  if (old != kNone && guildId == kNone) {
    leaveOwnGuild();
    notice(13651);
  } else if (old == kNone && guildId != kNone) {
    auto request = net_cmd_of<NET_SIC_get_role_init_state>("NET_SIC_get_role_init_state");
    request.eType = kGuildInitState;
    send(request);
    askMemberList();
  }
  return 0;
}

// The name service's answers.

void GuildMgr::onGetName(unsigned int roleId, const std::string& name) {
  // One answer may be awaited in several places, so each is tried in turn: applicants, leader,
  // roster and castle slots. The search stops at the first matching applicant.
  for (guildRecruitInfo& r : _wantJoinList)
    if (r.dw_role_id == roleId) {
      r.name = name;
      break;
    }
  if (roleId == _localGuildDesc.leader_id) _localGuildDesc.leader_name = name;
  if (const auto at = _mapGuildMember.find(roleId); at != _mapGuildMember.end()) {
    at->second.name = name;
    _guildMemIDMap.erase(roleId);
  }
  // Slot 0 holds a guild id, not a role id, and is served by onGetGuildName.
  for (size_t slot = 1; slot < _CastleOwnerGuildInfo.dwData.size(); ++slot)
    if (_CastleOwnerGuildInfo.dwData[slot] == roleId) {
      _CastleOwnerGuildInfo.sName[slot] = name;
      break;
    }
  // The manager keeps names in UTF-8; the script is given them in GBK.
  if (!luaCallFunc.empty())
    managerScriptHost().callFunction(
        luaCallFunc, {std::string("onGetName"), static_cast<int32_t>(roleId), UTF8ToGBK(name)});
}

void GuildMgr::onGetGuildName(unsigned int guildId, const std::string& name) {
  const auto at = m_mapInvateGuild.find(guildId);
  // An empty guild name marks an invitation whose dialog has not been opened. Filling it makes
  // sure that a repeated answer does not open the dialog again.
  if (at != m_mapInvateGuild.end() && at->second.strGuildName.empty()) {
    at->second.strGuildName = name;
    ManagerScriptHost& host = managerScriptHost();
    // The layer in use is removed first, so a new invitation replaces the open dialog instead of
    // lying on top of it.
    managerWorld().DoDeleteLayer(host.GetUsedLayer("GuildInvateUI"), true);
    host.OpenLuaLayer("GuildInvateUI", "GuildInvateUIOpen");
  }
  if (guildId == _localGuildDesc.id) _localGuildDesc.guild_name = name;
  if (guildId == _CastleOwnerGuildInfo.dwData[0]) _CastleOwnerGuildInfo.sName[0] = name;
}

// A name known at once takes the same path as a later answer, so callers must have stored the id
// that onGetGuildName compares before they call this.
void GuildMgr::askGuildName(uint32_t guildId) {
  std::string name;
  if (NameMgr2::getInstance()->queryGuildName(guildId, name)) onGetGuildName(guildId, name);
}
