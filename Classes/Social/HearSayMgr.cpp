/*
 * Turns server broadcasts into lines on the notice board. Init binds four handlers: three show
 * their text at once, while OnServerReceiveHearSay passes most events to dispatch, which picks a
 * template by event type and fills in the names. When a role name is not cached, the event goes
 * into m_hearsay_name, and onGetName, called by the NameMgr2 signal, runs it again or completes
 * its pair of names. Templates come through ReadMsgStringFromDB and its cache. Waiting events and
 * cached templates survive Destroy and a later Init.
 */
#include "Social/HearSayMgr.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "Base/StringHelpers.h"
#include "Base/utf_text.h"
#include "DB/DB_CMD.h"
#include "GameLogic/ManagerSources.h"
#include "GameLogic/NameMgr2.h"
#include "GameLogic/PackageManager.h"
#include "GameLogic/StringMgr.h"
#include "Social/ChatMgr.h"
#include "Socket/c_tcp_client.h"
#include "Socket/net_view.h"
#include "platform/android/Log.h"

namespace {

// Marks a role id or parameter as absent; dispatch drops such events before it asks for a name.
constexpr uint32_t kNone = 0xFFFFFFFF;
// The most UTF-16 units taken from a castle event's tail, so at most 64 bytes are copied.
constexpr int kGuildNameUnits = 32;
constexpr int kBoardBytes = 512;  // 511 and the zero
constexpr int kAfficheBytes = 500;

using Handler = unsigned (HearSayMgr::*)(s_net_cmd*);
// One message name with its member handler. Init and Destroy walk the same table, so whatever is
// bound is also unbound.
struct Binding {
  const char* name;
  Handler handler;
};
// Bound by Init, in this order; the chat binds its own "NET_SIS_role_char".
const Binding kBindings[] = {
    {"NET_SIS_HearSayChannel", &HearSayMgr::OnServerReceiveHearSay},
    {"NET_SIS_paomadeng_string", &HearSayMgr::OnServerReceiveHearSay2},
    {"NET_SIS_role_char", &HearSayMgr::OnServer_Receive_Affiche_Info},
    {"NET_SIS_ShutDown_Time", &HearSayMgr::OnServer_Inform_ServerClose},
};

// Channel 0 carries the marquee, announcements and the shutdown notice, 1 the castle and free
// texts, 2 the deeds of players.
void show(const std::string& text, int channel) { managerWorld().PlayBoardMsg(text, channel); }
void toChat(const std::string& text) {
  ChatMgr::getInstance()->ShowInfoByChatChannel(systemChatLine(text), false);
}

// Empty when the type id is unknown; the rules in dispatch then show nothing instead of a sentence
// with a hole in it.
std::string itemName(uint32_t typeId) {
  const ItemTypeData* item = PackageManager::getInstance()->getPackateForTypeid(typeId);
  return item ? item->name : std::string();
}
std::string equipName(uint32_t typeId) {
  return PackageManager::getInstance()->getEquipTypeData(typeId).name;
}

// The buffer starts as all zeros and is returned through a char pointer, so the result ends at the
// first zero byte and carries no padding. bytes is the buffer's full size, the closing zero
// included.
std::string boardText(std::u16string_view units, int bytes) {
  std::vector<char> out(static_cast<size_t>(bytes), 0);
  Utf16ToUtf8(units, out.data(), bytes);
  return out.data();
}

// The special items: template, and whether the item's name goes in.
struct SpecialItem {
  uint32_t typeId;
  int templateId;
  bool named;
};
// Searched from front to back by typeId, so the rows need no order. Item 1500147, for example,
// takes template 3039 and has its own name put in, while 1500140 takes 3022 with the role name
// alone.
constexpr SpecialItem kSpecialItems[] = {
    {1500140, 3022, false}, {1500141, 3023, false}, {1500142, 3024, false}, {1500147, 3039, true},
    {1500148, 3040, true},  {1300022, 3037, true},  {1300023, 3036, true},  {1300024, 3035, true},
    {1300037, 3038, true},  {1400086, 3016, false},
};

// Must name the same types that dispatch hands to twoNames. onGetName relies on it to tell whether
// an event waits for a second name or can simply be dispatched again.
bool twoNameType(int type) { return type == 1 || type == 24; }
// Repeats the template ids that dispatch passes to twoNames (1 gives 3005, 24 gives 3002), because
// a waiting event does not store its template. Change both places together.
int twoNameTemplate(int type) { return type == 1 ? 3005 : 3002; }

}  // namespace

HearSayMgr* HearSayMgr::getInstance() {
  static HearSayMgr instance;
  return &instance;
}

// The name signal is connected for the object's whole life, not by Init, so waiting events can
// still complete while the broadcasts are unbound.
HearSayMgr::HearSayMgr() {
  NameMgr2::getInstance()->_sigGetName.connect(this, &HearSayMgr::onGetName);
}

HearSayMgr::~HearSayMgr() {
  NameMgr2::getInstance()->_sigGetName.disconnect(this, &HearSayMgr::onGetName);
}

void HearSayMgr::Init() {
  // A second call would register the same handlers twice, so it returns at once until Destroy has
  // run.
  if (m_bound) return;
  for (const Binding& b : kBindings)
    c_tcp_client::getSingleton().register_net_cmd(b.name, this, b.handler);
  m_bound = true;
}

void HearSayMgr::Destroy() {
  if (!m_bound) return;
  for (const Binding& b : kBindings)
    c_tcp_client::getSingleton().unregister_net_cmd(b.name, this, b.handler);
  m_bound = false;
}

// Keyed by the whole id: ids 65,536 apart are different templates.
std::string HearSayMgr::ReadMsgStringFromDB(int id) {
  const auto key = static_cast<uint32_t>(id);
  const auto found = m_LocalMsgMatchInfo_Map.find(key);
  if (found != m_LocalMsgMatchInfo_Map.end()) return found->second;
  std::string text;
  DB_CMD cmd("Msg", "SELECT * FROM Msg WHERE ID = ?1", id, true);
  if (cmd.retrieve_row()) text = cmd.get_text("Msg");
  // A missing row is cached too, as an empty text, so the table is not asked again for that id.
  m_LocalMsgMatchInfo_Map.emplace(key, text);
  return text;
}

void HearSayMgr::CombineToRunMsg2(const std::string& name1, int id, const std::string& name2) {
  show(replaceStr(replaceStr(ReadMsgStringFromDB(id), "**", name1), "***", name2), 2);
}

// Makes room before adding, so the list stays within m_maxWaiting: with 200 waiting, the next
// event pushes out the first and the count remains 200.
void HearSayMgr::wait(const s_hearsay_info& info) {
  if (m_hearsay_name.size() >= m_maxWaiting) {
    android::log_print(android::LogPriority::Warn, "HearSayMgr",
                       "NET_SIS_HearSayChannel: %zu events wait for names; the oldest goes",
                       m_hearsay_name.size());
    m_hearsay_name.erase(m_hearsay_name.begin());
  }
  m_hearsay_name.push_back(info);
}

// False means the event has been queued and the caller must return without showing anything. Both
// names stay empty in the entry, since a one-name event is later run from the start by dispatch.
bool HearSayMgr::nameOrWait(const HearSayChannel& event, std::string& name) {
  if (NameMgr2::getInstance()->queryName(event.dwRoleID, name)) return true;
  wait({event, "", ""});
  return false;
}

void HearSayMgr::twoNames(const HearSayChannel& event, int templateId) {
  s_hearsay_info info{event, "", ""};
  NameMgr2* names = NameMgr2::getInstance();
  // Both queries run before the test, so a missing first name does not skip the second. A name
  // already found is kept in the waiting entry, and onGetName then needs only the other one.
  const bool first = names->queryName(event.dwRoleID, info.srcRoleName);
  const bool second = names->queryName(event.dwParam0, info.desRoleName);
  if (first && second)
    CombineToRunMsg2(info.srcRoleName, templateId, info.desRoleName);
  else
    wait(info);
}

void HearSayMgr::castle(const HearSayChannel& event, const std::string& guildName) {
  // A dwParam1 of 0 picks 2004 and 1 picks 2003; other values show nothing.
  const int id = event.dwParam1 == 0 ? 2004 : event.dwParam1 == 1 ? 2003 : 0;
  if (id == 0) return;
  show(replaceStr(ReadMsgStringFromDB(id), "***", guildName), 1);
}

// Runs for fresh events and again from onGetName, so a rule must do nothing visible before its
// name is known. A rule that returns after nameOrWait fails will start over from the top.
void HearSayMgr::dispatch(const HearSayChannel& e) {
  const bool noRole = e.dwRoleID == kNone;
  std::string name;
  switch (e.eType) {
    case 0: {  // equipment identified
      // The parameter is checked before the name, so an event that has no template is never
      // queued.
      if (noRole || e.dwParam1 > 1 || !nameOrWait(e, name)) return;
      const std::string item = itemName(e.dwParam0);
      if (item.empty()) return;
      // The role name is put in front of the template here, so only the item has a placeholder to
      // fill.
      show(replaceStr(name + ReadMsgStringFromDB(e.dwParam1 == 0 ? 3003 : 3004), "***", item), 2);
      return;
    }
    case 1:
      if (noRole || e.dwParam0 == kNone) return;
      return twoNames(e, 3005);
    case 24:
      return twoNames(e, 3002);
    case 4: {  // a mount's level
      if (noRole || !nameOrWait(e, name)) return;
      // Levels 3 to 12 map to templates 3025 to 3034. The neighbours on both sides belong to
      // kSpecialItems: 2 would give 3024 and 13 would give 3035.
      if (e.dwParam0 < 3 || e.dwParam0 > 12) return;
      const std::string text =
          replaceStr(ReadMsgStringFromDB(3022 + static_cast<int>(e.dwParam0)), "**", name);
      show(text, 2);
      return toChat(text);
    }
    case 5:
    case 6:
    case 8:
    case 14:
    case 23: {  // strengthening
      if (noRole || e.dwParam0 == kNone || !nameOrWait(e, name)) return;
      // Only the values 6, 10 and 15 have a template (3015, 3014 and 3007); other values are
      // dropped.
      const int id = e.dwParam1 == 6 ? 3015 : e.dwParam1 == 15 ? 3007 : e.dwParam1 == 10 ? 3014 : 0;
      if (id == 0) return;
      const std::string equip = equipName(e.dwParam0);
      if (equip.empty()) return;
      show(replaceStr(replaceStr(ReadMsgStringFromDB(id), "**", name), "***", equip), 2);
      return;
    }
    case 10:
    case 12:
    case 13:
    case 15:
    case 17: {  // an item used on a map
      if (noRole || !nameOrWait(e, name)) return;
      if (e.dwParam1 != 1) return;
      const auto map = managerMap().mapFacts(e.dwParam0);
      if (!map || map->name.empty()) return;
      const std::string text =
          replaceStr(replaceStr(ReadMsgStringFromDB(2103), "**", name), "***", map->name);
      show(text, 2);
      return toChat(text);
    }
    case 16: {  // a free text by id
      // The parameter is itself the template id. No role is involved, so this rule neither checks
      // dwRoleID nor waits.
      const std::string text = ReadMsgStringFromDB(static_cast<int>(e.dwParam0));
      if (!text.empty()) show(text, 1);
      return;
    }
    case 18:
    case 21:
    case 22:  // titles
      // Parameters 0 to 5 map to templates 3008 to 3013; 6 would reach 3014, which belongs to
      // strengthening.
      if (noRole || e.dwParam0 > 5 || !nameOrWait(e, name)) return;
      show(replaceStr(ReadMsgStringFromDB(3008 + static_cast<int>(e.dwParam0)), "***", name), 2);
      return;
    case 19: {  // a lottery prize
      if (noRole || !nameOrWait(e, name)) return;
      const std::string item = itemName(e.dwParam0);
      if (item.empty()) return;
      show(replaceStr(name + ReadMsgStringFromDB(3001), "***", item), 2);
      return;
    }
    case 20:  // a VIP rank
      if (noRole || !nameOrWait(e, name)) return;
      // Ranks 2 to 4 map to templates 2100 to 2102; 5 would reach 2103, the map template above.
      if (e.dwParam0 < 2 || e.dwParam0 > 4) return;
      show(replaceStr(ReadMsgStringFromDB(2098 + static_cast<int>(e.dwParam0)), "***", name), 2);
      return;
    case 25: {  // a special item used
      if (noRole || !nameOrWait(e, name)) return;
      const auto* row = std::find_if(std::begin(kSpecialItems), std::end(kSpecialItems),
                                     [&](const SpecialItem& s) { return s.typeId == e.dwParam0; });
      if (row == std::end(kSpecialItems)) return;
      std::string text = replaceStr(ReadMsgStringFromDB(row->templateId), "**", name);
      if (row->named) {
        const std::string item = itemName(e.dwParam0);
        if (item.empty()) return;
        text = replaceStr(text, "***", item);
      }
      show(text, 2);
      return toChat(text);
    }
    case 9:  // guild creation: only a waiting event comes here, and none is ever kept
      if (noRole || !nameOrWait(e, name)) return;
      show(replaceStr(replaceStr(ReadMsgStringFromDB(3006), "**", name), "***", m_GuildName_Str),
           2);
      return;
    default:
      return;
  }
}

unsigned HearSayMgr::OnServerReceiveHearSay(s_net_cmd* cmd) {
  const auto msg = net_view_tail(cmd, "NET_SIS_HearSayChannel", &NET_SIS_HearSayChannel::cBuffer);
  if (!msg) return 0;
  const HearSayChannel event = msg->stData;
  // Handled before dispatch because the guild name lies in the message's tail, not in the event,
  // and would be lost if the event were passed on alone.
  if (event.eType == EHST_GUILDFIRSTKILL) {
    // The guild name: UTF-16 units within the message, at most 32.
    const size_t units = std::min<size_t>(msg.size() / 2, kGuildNameUnits);
    std::u16string name(units, u'\0');
    std::memcpy(name.data(), msg.bytes(), units * 2);
    castle(event, boardText(name, kBoardBytes));
    return 0;
  }
  if (event.eType == EHST_CREATEGUILD) return 0;
  if (event.eType == 2 || event.eType == 3 || event.eType == 7) return 0;
  dispatch(event);
  return 0;
}

unsigned HearSayMgr::OnServerReceiveHearSay2(s_net_cmd* cmd) {
  const auto msg = net_view_tail(cmd, "NET_SIS_paomadeng_string", &NET_SIS_paomadeng_string::msg);
  if (!msg) return 0;
  std::u16string units(msg.begin(), msg.end());
  // A longer marquee is cut to the limit and still shown.
  if (units.size() > kMarqueeUnits) units.resize(kMarqueeUnits);
  show(boardText(units, kBoardBytes), 0);
  return 0;
}

unsigned HearSayMgr::OnServer_Receive_Affiche_Info(s_net_cmd* cmd) {
  const auto msg = net_view_tail(cmd, "NET_SIS_role_char", &NET_SIS_role_char::szMsg);
  // This message also carries ordinary chat, so anything outside the announcement channel is left
  // alone here.
  if (!msg || msg->byChannel != ESCC_Affiche) return 0;
  const std::u16string units(msg.begin(), msg.end());
  show(boardText(units, kAfficheBytes), 0);
  return 0;
}

unsigned HearSayMgr::OnServer_Inform_ServerClose(s_net_cmd* cmd) {
  const auto* msg = net_view<NET_SIS_ShutDown_Time>(cmd, "NET_SIS_ShutDown_Time");
  // A time below 1 shows nothing. The sentence comes from StringMgr, not from the "Msg" table.
  if (!msg || msg->nTime < 1) return 0;
  show(replaceStr(StringMgr::getInstance()->getString(2030), "**", std::to_string(msg->nTime)), 0);
  return 0;
}

// Each waiting event is looked at once; rules run now find the name cached.
void HearSayMgr::onGetName(unsigned id, const std::string& name) {
  // The list is taken out first because dispatch may call wait, which adds to m_hearsay_name;
  // looping over that same vector would leave the loop with invalid iterators.
  std::vector<s_hearsay_info> waiting = std::move(m_hearsay_name);
  m_hearsay_name.clear();
  std::vector<s_hearsay_info> kept;
  for (s_hearsay_info& info : waiting) {
    const HearSayChannel& e = info.hearSay_info;
    const bool pair = twoNameType(e.eType);
    // A one-name event is run again and leaves the list. A pair stores the name on its side and is
    // shown once the other side is filled: if the source was cached when the event came, the
    // arrival of dwParam0's name completes it. Otherwise it is kept for the next signal.
    if (e.dwRoleID == id) {
      if (!pair) {
        dispatch(e);
        continue;
      }
      info.srcRoleName = name;
      if (!info.desRoleName.empty()) {
        CombineToRunMsg2(info.srcRoleName, twoNameTemplate(e.eType), info.desRoleName);
        continue;
      }
    } else if (e.dwParam0 == id && pair) {
      info.desRoleName = name;
      if (!info.srcRoleName.empty()) {
        CombineToRunMsg2(info.srcRoleName, twoNameTemplate(e.eType), info.desRoleName);
        continue;
      }
    }
    kept.push_back(std::move(info));
  }
  // Events that came meanwhile stay behind the older ones.
  kept.insert(kept.end(), m_hearsay_name.begin(), m_hearsay_name.end());
  m_hearsay_name = std::move(kept);
}
