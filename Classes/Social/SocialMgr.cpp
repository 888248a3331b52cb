/*
 * Holds the player's friends, black list and foes, and turns server messages and window actions
 * into changes of them. A request checks the lists, may ask the player to confirm, and sends a
 * message; the list itself changes only when the server's answer reaches its handler. Between the
 * two, m_TempName keeps the name for the new entry, while m_TempRoleID and m_strBlackName keep the
 * target for the Send methods. Names come from the name cache or later through onGetName. Init
 * binds the handlers and Destroy unbinds them, and the script window is told of changes through
 * notify.
 */
#include "Social/SocialMgr.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <string_view>

#include "Base/TextEncoding.h"
#include "Base/message_id.h"
#include "Base/utf_text.h"
#include "GameLogic/ManagerSources.h"
#include "GameLogic/NameMgr2.h"
#include "GameLogic/StringMgr.h"
#include "GameLogic/TeamMgr.h"
#include "Proto/InspectMsg.h"
#include "Proto/SocialMsg.h"
#include "Social/MasterPrenticeMgr.h"
#include "Social/SocialCalls.h"
#include "Socket/c_tcp_client.h"
#include "Socket/net_view.h"
#include "platform/android/Log.h"

using namespace socialcalls;

namespace {

using Handler = unsigned (SocialMgr::*)(s_net_cmd*);

// A message name and the method that takes it. Init and Destroy walk the same table, so a row
// added there is both bound and unbound.
struct Binding {
  const char* name;
  Handler handler;
};

// Bound by Init, in this order.
const Binding kBindings[] = {
    {"NET_SIS_role_make_friend", &SocialMgr::onServerAddFriend},
    {"NET_CIS_make_friend_request", &SocialMgr::onServerAddFriendRequest},
    {"NET_SIC_make_friend_answer", &SocialMgr::onServerAddFriendAnswer},
    {"NET_SIS_role_cancel_friend", &SocialMgr::onServerDelFriend},
    {"NET_SIS_move_to_black_list", &SocialMgr::onServerAddBlack},
    {"NET_SIS_delete_black_list", &SocialMgr::onServerDelBlack},
    {"NET_SIS_send_friend_list", &SocialMgr::onServerInitFriendInfo},
    {"NET_SIS_send_black_list", &SocialMgr::onServerInitBlackInfo},
    {"NET_SIS_send_enemy_list", &SocialMgr::onServerInitFoeInfo},
    {"NET_SIS_get_enemy_position", &SocialMgr::onServerFindOutFoePos},
    {"NET_SIS_add_enemy", &SocialMgr::onServerAddFoe},
    {"NET_SIS_remove_enemy", &SocialMgr::onServerDelFoe},
    {"NET_SIS_delete_enemy_list", &SocialMgr::onServerDelFoe},
    {"NET_SIS_update_friend_state", &SocialMgr::onServerUpdateFriendState},
    {"NET_SIS_login_to_friend", &SocialMgr::onServerFriendLogin},
    {"NET_SIS_logout_to_friend", &SocialMgr::onServerFriendLogout},
    {"NET_SIS_send_gift_to_friend", &SocialMgr::OnServerSendFlowers},
    {"NET_SIS_invite_practice_to_both", &SocialMgr::OnServerInvitePlayerToBoth},
    {"NET_SIS_invite_practice_to_src", &SocialMgr::OnServerInvitePlayerReply},
    {"NET_SIS_unset_role_state", &SocialMgr::OnServerCancleComPractice},
    {"NET_SIS_propose_to_both", &SocialMgr::OnServerMaleProposeToBoth},
    {"NET_SIS_propose_reply_to_both", &SocialMgr::OnServerFemaleReplyToBoth},
    {"NET_SIS_role_divorce_to_both", &SocialMgr::OnServerPlayerDivorce},
    {"NET_SIS_set_role_card", &SocialMgr::OnServerSetRoleSocialData},
    {"NET_SIS_get_role_card", &SocialMgr::OnServerInitRoleSocialData},
    {"NET_SIS_get_qbjj_reward", &SocialMgr::OnServerGetQbjjReward},
    {"NET_SIS_update_role_script_data", &SocialMgr::OnServerSetRedZuiFlag},
    {"NET_SIS_login_to_spouse", &SocialMgr::OnServerSpouseLogin},
    {"NET_SIS_logout_to_spouse", &SocialMgr::OnServerSpouseLogout},
};

constexpr const char* kTag = "SocialMgr";
constexpr int kAddFriendRedPoint = 8;
// Friends and black list are held to their limits in the requests, which refuse at the full count;
// foes are trimmed when one is added.
constexpr size_t kMaxFriends = 100;
constexpr size_t kMaxBlack = 20;
constexpr size_t kMaxFoes = 50;
constexpr size_t kAroundRows = 10;

// What the friend requests of the key actions and automatic play reach.
class SocialRequests : public ManagerSocial {
 public:
  // Passes the request on to the manager, so callers need only the ManagerSocial interface.
  void onAddFriend(unsigned roleId, const std::string& name) override {
    SocialMgr::getInstance()->onAddFriend(roleId, name);
  }
};

// The error texts of codes 1 to 57: 0 for none; -1 and -2 the chat lines
// of codes 24 and 25, -3 the gift line of code 32.
constexpr int kErrorTexts[] = {
    13149, 13150, 103,   102,   101,  13153, 13154, 13151, 13152, 13155,  // 1-10
    0,     0,     0,     0,     0,    0,     0,     0,     0,     13156,  // 11-20
    104,   105,   13157, -1,    -2,   0,     0,     0,     0,     110,    // 21-30
    13158, -3,    2220,  13159, 180,  181,   182,   183,   184,   185,    // 31-40
    113,   126,   127,   129,   124,  125,   2031,  120,   128,   112,    // 41-50
    111,   2039,  2144,  2177,  2176, 2174,  2073};                       // 51-57

// The id field has a different name in each record type, so the caller passes a pointer to it.
// This one search then serves vectors and deques alike.
template <class T>
bool hasId(const T& list, uint32_t id, uint32_t T::value_type::*field) {
  return std::any_of(list.begin(), list.end(), [&](const auto& r) { return r.*field == id; });
}

// Removes every match and keeps the order of the rest; a list without a match is left as it was.
template <class T, class F>
void eraseIf(T& list, F pred) {
  list.erase(std::remove_if(list.begin(), list.end(), pred), list.end());
}

}  // namespace

SocialMgr* SocialMgr::getInstance() {
  static SocialMgr manager;
  return &manager;
}

SocialMgr::SocialMgr() {
  NameMgr2::getInstance()->_sigGetName.connect(this, &SocialMgr::onGetName);
}

SocialMgr::~SocialMgr() {
  NameMgr2::getInstance()->_sigGetName.disconnect(this, &SocialMgr::onGetName);
}

void SocialMgr::Init() {
  // Static because setManagerSocial is given its address, which has to stay good after Init
  // returns.
  static SocialRequests requests;
  setManagerSocial(&requests);
  // A second Init without Destroy must not bind the handlers twice, but it still resets the lists
  // through InitData.
  if (!m_bound)
    for (const Binding& b : kBindings)
      c_tcp_client::getSingleton().register_net_cmd(b.name, this, b.handler);
  m_bound = true;
  InitData();
}

void SocialMgr::Destroy() {
  m_AddFriendAsk.clear();
  m_friend_vector.clear();
  m_black_vector.clear();
  m_Foe_Deque.clear();
  std::memset(m_TempName, 0, sizeof m_TempName);
  m_RoleSocialData = ownCardReset();
  // Unbinds only what Init bound, so a Destroy without an Init, or a second one, leaves the
  // client's table alone.
  if (m_bound)
    for (const Binding& b : kBindings)
      c_tcp_client::getSingleton().unregister_net_cmd(b.name, this, b.handler);
  m_bound = false;
  setManagerSocial(nullptr);
}

void SocialMgr::InitData() {
  m_AddFriendAsk.clear();
  m_friend_vector.clear();
  m_black_vector.clear();
  m_Foe_Deque.clear();
  InitRoleSocialData();
  if (m_SpouseID == kSocialNone) {
    m_SpouseNameStr.clear();
  } else {
    // When the query fails the old name stays, and onGetName replaces it if the spouse's name is
    // signalled later.
    std::string name;
    if (NameMgr2::getInstance()->queryName(m_SpouseID, name)) m_SpouseNameStr = name;
  }
}

void SocialMgr::notify(const std::string& what) {
  // Without a bound window function nothing is told.
  if (!luaCallFunc.empty()) managerScriptHost().callFunction(luaCallFunc, {what});
}

// The queries.

bool SocialMgr::has_friend(uint32_t roleId) const {
  return hasId(m_friend_vector, roleId, &tagFriendInfo_::uFriendID);
}

bool SocialMgr::has_black(uint32_t roleId) const {
  return hasId(m_black_vector, roleId, &tagBlackInfo_::uBlackID);
}

bool SocialMgr::has_fox(uint32_t roleId) const {
  return hasId(m_Foe_Deque, roleId, &tagFoeInfo_::uFoeID);
}

bool SocialMgr::friend_is_online(uint32_t roleId) const {
  // The all-ones id means no role, so it never counts as online, even if an entry carried it.
  if (roleId == kSocialNone) return false;
  for (const tagFriendInfo_& f : m_friend_vector)
    if (f.uFriendID == roleId) return f.bOnline != 0;
  return false;
}

// Fills the window's rows afresh; a type not handled below leaves them empty. The online filter
// works on friends only, and black-list and nearby rows are always given as offline.
void SocialMgr::ShowOnlineRoleOrNot(EFriendTypeList type, std::vector<tagFriendGeneralInfo>& out,
                                    bool bOnLine) const {
  out.clear();
  const auto row = [&](const WCHAR* name, uint32_t id, int level, int cls, int sex, bool on) {
    tagFriendGeneralInfo r;
    // Copies a whole name field, so the pointer passed must lead to a full-sized array, not to a
    // shorter string.
    std::memcpy(r.name, name, sizeof r.name);
    r.uRoleID = id;
    r.nLevel = level;
    r.eClassType = (cls);
    r.bySex = sex;
    r.bOnline = on;
    out.push_back(r);
  };
  switch (type) {
    case EF_FRIEND:
      // A name field that starts with zero is still unknown, and its row is held back until
      // onGetName has filled it.
      for (const tagFriendInfo_& f : m_friend_vector)
        if (f.friendName[0] != 0 && (!bOnLine || f.bOnline != 0))
          row(f.friendName, f.uFriendID, f.nLevel, f.eClassType, f.bySex, f.bOnline != 0);
      break;
    case EF_BLACK:
      for (const tagBlackInfo_& b : m_black_vector)
        if (b.blackName[0] != 0)
          row(b.blackName, b.uBlackID, b.nLevel, b.eClassType, b.bySex, false);
      break;
    case EF_SURROUNDBY:
      for (const ManagerRoles::NearPlayer& p : managerRoles().remotePlayers()) {
        // Tested against the rows already made, so players without a name do not use up one of the
        // ten places.
        if (out.size() >= kAroundRows) break;
        if (p.name.empty()) continue;
        WCHAR name[kSocialNameLen] = {};
        putName(name, p.name);
        row(name, p.id, p.level, p.roleType, p.sex, false);
      }
      break;
    default:
      break;
  }
}

// Names.

void SocialMgr::onGetName(unsigned int roleId, const std::string& name) {
  // The same role may stand in several lists, for example as friend and as foe, so all three are
  // searched. Within one list the search ends at the first match.
  for (tagFriendInfo_& f : m_friend_vector)
    if (f.uFriendID == roleId) {
      putName(f.friendName, name);
      break;
    }
  for (tagBlackInfo_& b : m_black_vector)
    if (b.uBlackID == roleId) {
      putName(b.blackName, name);
      break;
    }
  for (tagFoeInfo_& f : m_Foe_Deque)
    if (f.uFoeID == roleId) {
      putName(f.FoeName, name);
      break;
    }
  if (roleId == m_SpouseID) m_SpouseNameStr = name;
  if (luaCallFunc.empty()) return;
  // The name is converted to GBK for the script side, while the lists keep it in 16-bit units.
  managerScriptHost().callFunction(
      luaCallFunc, {std::string("onGetName"), static_cast<int32_t>(roleId), UTF8ToGBK(name)});
}

// Loading the lists: only the entries wholly inside the message; a
// negative count reads none.

unsigned SocialMgr::onServerInitFriendInfo(s_net_cmd* cmd) {
  const auto list = net_view_tail(cmd, "NET_SIS_send_friend_list", &NET_SIS_send_friend_list::n_num,
                                  &NET_SIS_send_friend_list::FriendInfo, net_overrun::clamp);
  // A message that cannot be read leaves the present list in place; clearing comes only after this
  // test.
  if (!list) return 0;
  m_friend_vector.clear();
  for (const tagFriendInfo e : list) {
    tagFriendInfo_& f = m_friend_vector.emplace_back();
    f.uFriendID = e.uFriendID;
    f.bOnline = e.bOnline;
    f.nLevel = e.nLevel;
    f.eClassType = (e.eClassType);
    f.bySex = e.bySex;
    // If the cache has no name yet, the field stays zeroed and ShowOnlineRoleOrNot skips the
    // friend for the time being.
    putName(f.friendName, cachedName(e.uFriendID));
  }
  return 0;
}

unsigned SocialMgr::onServerInitBlackInfo(s_net_cmd* cmd) {
  const auto list = net_view_tail(cmd, "NET_SIS_send_black_list", &NET_SIS_send_black_list::n_num,
                                  &NET_SIS_send_black_list::BlackInfo, net_overrun::clamp);
  if (!list) return 0;
  m_black_vector.clear();
  for (const tagBlackInfo e : list) {
    tagBlackInfo_& b = m_black_vector.emplace_back();
    b.uBlackID = e.uBlackID;
    b.nLevel = e.nLevel;
    b.eClassType = (e.eClassType);
    b.bySex = e.bySex;
    putName(b.blackName, cachedName(e.uBlackID));
  }
  return 0;
}

unsigned SocialMgr::onServerInitFoeInfo(s_net_cmd* cmd) {
  const auto list = net_view_tail(cmd, "NET_SIS_send_enemy_list", &NET_SIS_send_enemy_list::n_num,
                                  &NET_SIS_send_enemy_list::EnemyInfo, net_overrun::clamp);
  if (!list) return 0;
  m_Foe_Deque.clear();
  for (const tagEnemyInfo e : list) {
    tagFoeInfo_& f = m_Foe_Deque.emplace_back();
    f.uFoeID = e.dwEnemyID;
    f.nLevel = e.nLevel;
    f.eClassType = (e.eClassType);
    f.bySex = e.bySex;
    // The online flag is worked out from the level here: a foe sent with level 35 is online, one
    // with level 0 is not. The message for a single new foe has a flag of its own.
    f.bOnline = e.nLevel > 0;
    f.i64_time = e.i64_time;
    putName(f.FoeName, cachedName(e.dwEnemyID));
  }
  return 0;
}

// Changes of the lists.

unsigned SocialMgr::onServerAddFriend(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_role_make_friend>(cmd, "NET_SIS_role_make_friend");
  if (!m) return 0;
  if (m->dw_error_code != 0) {
    ShowError(m->dw_error_code, 0);
    return 0;
  }
  tagFriendInfo_& f = m_friend_vector.emplace_back();
  f.uFriendID = m->uDestRoleID;
  f.bOnline = m->bOnline;
  f.nLevel = m->nLevel;
  f.eClassType = (m->eClassType);
  f.bySex = m->by_sex;
  // The name kept from the request is the fallback; a cached name overrides it.
  std::memcpy(f.friendName, m_TempName, sizeof f.friendName);
  const std::string cached = cachedName(m->uDestRoleID);
  if (!cached.empty()) putName(f.friendName, cached);
  notice(nameOf(f.friendName) + text(235));
  notify("UpdateFriend");
  return 0;
}

unsigned SocialMgr::onServerDelFriend(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_role_cancel_friend>(cmd, "NET_SIS_role_cancel_friend");
  if (!m) return 0;
  if (m->dw_error_code != 0) {
    ShowError(m->dw_error_code, 0);
    return 0;
  }
  const uint32_t id = m->uDestRoleID;
  eraseIf(m_friend_vector, [id](const tagFriendInfo_& f) { return f.uFriendID == id; });
  notify("UpdateFriend");
  return 0;
}

unsigned SocialMgr::onServerAddBlack(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_move_to_black_list>(cmd, "NET_SIS_move_to_black_list");
  if (!m) return 0;
  if (m->dw_error_code != 0) {
    ShowError(m->dw_error_code, 0);
    return 0;
  }
  tagBlackInfo_& b = m_black_vector.emplace_back();
  b.uBlackID = m->uDestRoleID;
  b.nLevel = m->nLevel;
  b.eClassType = (m->eClassType);
  b.bySex = m->by_sex;
  // The name is the one onAddBlack put aside when the player chose the target.
  std::memcpy(b.blackName, m_TempName, sizeof b.blackName);
  notify("UpdateBlack");
  return 0;
}

unsigned SocialMgr::onServerDelBlack(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_delete_black_list>(cmd, "NET_SIS_delete_black_list");
  if (!m) return 0;
  if (m->dw_error_code != 0) {
    ShowError(m->dw_error_code, 0);
    return 0;
  }
  const uint32_t id = m->uDestRoleID;
  eraseIf(m_black_vector, [id](const tagBlackInfo_& b) { return b.uBlackID == id; });
  notify("UpdateBlack");
  return 0;
}

unsigned SocialMgr::onServerAddFoe(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_add_enemy>(cmd, "NET_SIS_add_enemy");
  if (!m) return 0;
  tagFoeInfo_ f;
  f.uFoeID = m->dwDestRoleID;
  f.nLevel = m->nLevel;
  f.eClassType = (m->eClassType);
  f.bySex = m->by_sex;
  f.bOnline = m->bOnline != 0;
  // The time is taken from the device's clock, whereas the full list brings the server's times.
  f.i64_time = static_cast<int64_t>(std::time(nullptr));
  putName(f.FoeName, cachedName(m->dwDestRoleID));
  const uint32_t id = f.uFoeID;
  // A foe already listed is taken out first, so it moves to the front with fresh values and is not
  // listed twice. That also keeps the limit right: with 50 foes, a known one gives 49 and then 50,
  // while a new one gives 51 and the last entry is dropped.
  eraseIf(m_Foe_Deque, [id](const tagFoeInfo_& e) { return e.uFoeID == id; });
  m_Foe_Deque.push_front(f);
  if (m_Foe_Deque.size() > kMaxFoes) m_Foe_Deque.pop_back();
  notify("UpdateFoe");
  return 0;
}

// "NET_SIS_remove_enemy" carries no error code.
unsigned SocialMgr::onServerDelFoe(s_net_cmd* cmd) {
  uint32_t id = 0;
  uint32_t error = 0;
  // Two messages share this handler and differ in layout, so the name decides which view is taken.
  // For the one without an error code, error stays 0 and the removal goes ahead.
  if (net_named(cmd, "NET_SIS_delete_enemy_list")) {
    const auto* m = net_view<NET_SIS_delete_enemy_list>(cmd, "NET_SIS_delete_enemy_list");
    if (!m) return 0;
    id = m->dwDestRoleID;
    error = m->dw_error_code;
  } else {
    const auto* m = net_view<NET_SIS_remove_enemy>(cmd, "NET_SIS_remove_enemy");
    if (!m) return 0;
    id = m->dwDestRoleID;
  }
  if (error != 0) {
    ShowError(error, id);
    return 0;
  }
  eraseIf(m_Foe_Deque, [id](const tagFoeInfo_& f) { return f.uFoeID == id; });
  notify("UpdateFoe");
  return 0;
}

unsigned SocialMgr::onServerUpdateFriendState(s_net_cmd* cmd) {
  const auto list =
      net_view_tail(cmd, "NET_SIS_update_friend_state", &NET_SIS_update_friend_state::n_num,
                    &NET_SIS_update_friend_state::FriUpdate, net_overrun::clamp);
  if (!list) return 0;
  // Ids that are not in the list are passed over; this message updates friends but adds none.
  for (const tagFriUpdate e : list)
    for (tagFriendInfo_& f : m_friend_vector)
      if (f.uFriendID == e.dw_role_id) {
        f.bOnline = e.bOnline;
        f.nLevel = e.nLevel;
      }
  return 0;
}

// Records the state first, then decides whether to tell the player, so a return further down
// silences the notice only. Someone who is no friend changes nothing.
void SocialMgr::friendOnline(uint32_t id, bool online) {
  auto at = std::find_if(m_friend_vector.begin(), m_friend_vector.end(),
                         [id](const tagFriendInfo_& f) { return f.uFriendID == id; });
  if (at == m_friend_vector.end()) return;
  at->bOnline = online ? 1 : 0;
  if (TeamMgr::getInstance()->is_teammate(id)) return;
  MasterPrenticeMgr* mp = MasterPrenticeMgr::getInstance();
  if (mp->isMember(id)) {
    const auto me = managerRoles().localPlayerId();
    // Silent when the player or the friend is the master. With master 10, player 11 hears nothing
    // here of 10, nor 10 of 11, but 11 is told of fellow apprentice 12. The ids are widened to 64
    // bits, so the master manager's "none" value matches no role.
    if (!me || uint64_t{*me} == mp->m_master_id || uint64_t{id} == mp->m_master_id) return;
  }
  notice(text(106) + nameOf(at->friendName) + text(online ? 108 : 107));
}

unsigned SocialMgr::onServerFriendLogin(s_net_cmd* cmd) {
  if (const auto* m = net_view<NET_SIS_login_to_friend>(cmd, "NET_SIS_login_to_friend"))
    friendOnline(m->dw_role_id, true);
  return 0;
}

unsigned SocialMgr::onServerFriendLogout(s_net_cmd* cmd) {
  if (const auto* m = net_view<NET_SIS_logout_to_friend>(cmd, "NET_SIS_logout_to_friend"))
    friendOnline(m->dw_role_id, false);
  return 0;
}

// The player's requests.

void SocialMgr::onAddFriend(uint32_t destRoleID, const std::string& name) {
  const auto sendRequest = [&] {
    auto msg = net_cmd_of<NET_SIC_role_make_friend>("NET_SIC_role_make_friend");
    msg.uDestRoleID = destRoleID;
    putName(msg.scr_name, name);
    send(msg, NP_INSIGNIFICANT);
  };
  // Without an id the request goes by name alone, and none of the checks below can be made.
  if (destRoleID == kSocialNone) {
    if (!name.empty()) sendRequest();
    return;
  }
  // The checks run from the most specific reason to the least, and the first that applies gives
  // the only notice.
  if (has_friend(destRoleID)) return notice(text(102));
  if (m_friend_vector.size() >= kMaxFriends) return notice(text(101));
  if (has_black(destRoleID)) return notice(text(103));
  ManagerRoles& roles = managerRoles();
  if (Role* role = roles.findRole(destRoleID)) {
    // The id may belong to something in view that is not a player, and such a role cannot be
    // befriended.
    if (roles.roleKind(role) != kPlayerKind) return;
    std::memset(m_TempName, 0, sizeof m_TempName);
    const auto sheet = roles.playerSheet(role);
    if (!sheet || sheet->name.empty()) return;
    putName(m_TempName, sheet->name);
    return sendRequest();
  }
  std::string cached;
  // For a player out of view the name has to come from the cache; if it is not there, nothing is
  // sent by this call.
  if (!NameMgr2::getInstance()->queryName(destRoleID, cached)) return;
  putName(m_TempName, cached);
  sendRequest();
}

unsigned SocialMgr::onServerAddFriendRequest(s_net_cmd* cmd) {
  const auto* m = net_view<NET_CIS_make_friend_request>(cmd, "NET_CIS_make_friend_request");
  if (!m) return 0;
  const uint32_t id = m->dw_scr_id;
  // One open question per applicant: a repeated request is dropped while the first is still
  // queued.
  if (std::any_of(m_AddFriendAsk.begin(), m_AddFriendAsk.end(),
                  [id](const AddFriendAsk& a) { return a.iRoleID == id; }))
    return 0;
  m_AddFriendAsk.push_back({id, nameOf(m->scr_name)});
  redPoint(kAddFriendRedPoint, true);
  return 0;
}

// With bNext false this looks at the front request; with bNext true it drops the front one and
// returns the next. The red point goes out only when that step finds the queue empty. The pointer
// leads into the queue, so it must not be used after the next step or a reset.
const AddFriendAsk* SocialMgr::GetAskFiendData(bool bNext) {
  if (bNext && !m_AddFriendAsk.empty()) m_AddFriendAsk.pop_front();
  if (!m_AddFriendAsk.empty()) return &m_AddFriendAsk.front();
  if (bNext) redPoint(kAddFriendRedPoint, false);
  return nullptr;
}

void SocialMgr::onAllowFriend(uint32_t destRoleID, bool bAllow) {
  // Already friends, so there is nothing to answer. The request itself stays queued until
  // GetAskFiendData moves on.
  if (has_friend(destRoleID)) return;
  auto msg = net_cmd_of<NET_CIS_make_friend_answer>("NET_CIS_make_friend_answer");
  msg.dw_scr_id = destRoleID;
  msg.agreed = bAllow ? 1 : 0;
  send(msg, NP_INSIGNIFICANT);
}

unsigned SocialMgr::onServerAddFriendAnswer(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIC_make_friend_answer>(cmd, "NET_SIC_make_friend_answer");
  if (!m) return 0;
  notice(StringMgr::getInstance()->toString(m->agreed ? 13108 : 13109, nameOf(m->target_name)));
  return 0;
}

void SocialMgr::onDelFriend(uint32_t destRoleID) {
  if (destRoleID == kSocialNone) return;
  auto at = std::find_if(m_friend_vector.begin(), m_friend_vector.end(),
                         [&](const tagFriendInfo_& f) { return f.uFriendID == destRoleID; });
  if (at == m_friend_vector.end()) return;
  // Kept for SendDelFriend, which has no argument; the box below carries its own copy of the id.
  m_TempRoleID = destRoleID;
  // The box answers for the friend it names, whatever is asked after it.
  managerWorld().askQuestion(kTitle, text(116) + nameOf(at->friendName), kOk, kCancel,
                             [this, destRoleID] { sendDelFriend(destRoleID); }, {});
}

void SocialMgr::SendDelFriend() { sendDelFriend(m_TempRoleID); }

void SocialMgr::sendDelFriend(uint32_t id) {
  auto msg = net_cmd_of<NET_SIC_role_cancel_friend>("NET_SIC_role_cancel_friend");
  msg.uDestRoleID = id;
  send(msg, NP_INSIGNIFICANT);
}

void SocialMgr::onAddBlack(uint32_t destRoleID, const std::string& strBlackName) {
  // The former target is dropped before any check, so a call that is refused below cannot leave it
  // behind for SendAddBlack.
  m_TempRoleID = kSocialNone;
  m_strBlackName.clear();
  if (destRoleID == kSocialNone) {
    if (strBlackName.empty()) return;
    m_strBlackName = strBlackName;
    // By name only: the id stays kSocialNone, and the name alone identifies the target in the
    // message.
    putName(m_TempName, strBlackName);
  } else {
    ManagerRoles& roles = managerRoles();
    const auto me = roles.localPlayerId();
    if (!me || destRoleID == *me) return;
    if (has_black(destRoleID)) return notice(text(105));
    if (m_black_vector.size() >= kMaxBlack) return notice(text(104));
    m_TempRoleID = destRoleID;
    // The name is sought in the friend list first, then in the role in view, then in the cache. If
    // the source chosen gives none, no question is asked.
    auto fr = std::find_if(m_friend_vector.begin(), m_friend_vector.end(),
                           [&](const tagFriendInfo_& f) { return f.uFriendID == destRoleID; });
    if (fr != m_friend_vector.end()) {
      std::memcpy(m_TempName, fr->friendName, sizeof m_TempName);
    } else if (Role* role = roles.findRole(destRoleID)) {
      if (roles.roleKind(role) != kPlayerKind) return;
      const auto sheet = roles.playerSheet(role);
      std::memset(m_TempName, 0, sizeof m_TempName);
      if (!sheet || sheet->name.empty()) return;
      putName(m_TempName, sheet->name);
    } else {
      std::string cached;
      if (!NameMgr2::getInstance()->queryName(destRoleID, cached)) return;
      putName(m_TempName, cached);
    }
    // Read back from the fixed field, so the question shows the name already cut to the length
    // that will be sent.
    m_strBlackName = nameOf(m_TempName);
  }
  // Copied into the box's answer, so choosing another target while the box is open does not change
  // what it confirms.
  const uint32_t id = m_TempRoleID;
  const std::string name = m_strBlackName;
  managerWorld().askQuestion(kTitle, text(10088) + name + text(10089), kOk, kCancel,
                             [this, id, name] { sendAddBlack(id, name); }, {});
}

void SocialMgr::SendAddBlack() { sendAddBlack(m_TempRoleID, m_strBlackName); }

void SocialMgr::sendAddBlack(uint32_t id, const std::string& name) {
  auto msg = net_cmd_of<NET_SIC_move_to_black_list>("NET_SIC_move_to_black_list");
  msg.uDestRoleID = id;
  putName(msg.target_name, name);
  send(msg, NP_INSIGNIFICANT);
}

void SocialMgr::onDelBlack(uint32_t destRoleID) {
  if (destRoleID == kSocialNone) return;
  auto msg = net_cmd_of<NET_SIC_delete_black_list>("NET_SIC_delete_black_list");
  msg.uDestRoleID = destRoleID;
  send(msg, NP_INSIGNIFICANT);
}

void SocialMgr::onDelFoe(uint64_t destRoleID) {
  auto msg = net_cmd_of<NET_SIC_delete_enemy_list>("NET_SIC_delete_enemy_list");
  // The message holds 32 bits, so only the low half is sent: 0x100000005 goes out as 5.
  msg.dwDestRoleID = static_cast<uint32_t>(destRoleID);
  send(msg, NP_INSIGNIFICANT);
}

void SocialMgr::FindFoePos(uint32_t RoleID) {
  auto msg = net_cmd_of<NET_SIC_get_enemy_position>("NET_SIC_get_enemy_position");
  msg.dwDestRoleID = RoleID;
  send(msg, NP_INSIGNIFICANT);
}

void SocialMgr::UpdateFriendsState() {
  send(net_cmd_of<NET_SIC_update_friend_state>("NET_SIC_update_friend_state"), NP_NORMAL);
}

// A position off the number line, or on a map without a size row, is
// reported nowhere.
unsigned SocialMgr::onServerFindOutFoePos(s_net_cmd* cmd) {
  const auto* m = net_view<NET_SIS_get_enemy_position>(cmd, "NET_SIS_get_enemy_position");
  if (!m) return 0;
  if (m->dw_error_code != 0) {
    // The foe's id is passed along because two of the error texts, for codes 24 and 25, contain
    // the name.
    ShowError(m->dw_error_code, m->dw_role_id);
    return 0;
  }
  std::string name;
  if (!NameMgr2::getInstance()->queryName(m->dw_role_id, name)) return 0;
  const float fx = m->fx;
  const float fz = m->fz;
  // Infinity and not-a-number have no tile, so they are stopped before the conversion.
  if (!std::isfinite(fx) || !std::isfinite(fz)) {
    android::log_print(android::LogPriority::Warn, kTag, "foe %u stands at no number",
                       m->dw_role_id);
    return 0;
  }
  const auto map = managerMap().mapFacts(m->dwMapID);
  if (!map) {
    android::log_print(android::LogPriority::Warn, kTag, "map %u has no size row", m->dwMapID);
    return 0;
  }
  const CCMapPoint tile = managerMap().getTitleForMap(engine::Vec2(fx, fz));
  // The vertical coordinate is turned over against the map's height: on a map 200 tiles high, row
  // 30 is reported as 170.
  managerScriptHost().dispatchEvent(
      "GET_ENEMY_POSITION", {UTF8ToGBK(name), UTF8ToGBK(map->name), static_cast<int32_t>(tile._X),
                             static_cast<int32_t>(map->height - tile._Y)});
  return 0;
}

// The error texts.

void SocialMgr::ShowError(uint32_t code, uint32_t roleId) {
  // The range is tested before the table is read, and code 1 is its first entry. Code 1 shows text
  // 13149, code 24 gives -1 and so chat text 13118 with the role's name, and code 11 or 58 ends at
  // the last line with the bare number.
  const int entry = code >= 1 && code <= 57 ? kErrorTexts[code - 1] : 0;
  if (entry > 0) return notice(text(entry));
  if (entry == -1 || entry == -2) {
    std::string name;
    // These two texts are built around a name, so without one nothing is shown.
    if (!NameMgr2::getInstance()->queryName(roleId, name)) return;
    managerChat().DoLuaAddTempMsg(
        StringMgr::getInstance()->toString(entry == -1 ? 13118 : 13119, name), 255, 0, 0, 2);
    return;
  }
  if (entry == -3) return notice(m_TempGiftReceiveName + text(2219));
  notice("UnknowError: SocialMgr_" + std::to_string(code));
}
