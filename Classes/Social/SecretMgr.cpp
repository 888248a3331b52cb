/*
 * Keeps the private-talk history in a map by partner id, with a queue of the same ids that gives
 * the order, most recent first. ReadData fills both from the settings store once the local player
 * is known, and the chat lines, the window's queries and Init go through it first. AddData files a
 * line under the other party, moves that partner to the front and raises the UI events. SaveData
 * writes the queue's order back, and saveAndForget runs it before dropping the state. Map and
 * queue must change together: an id missing from either is not saved.
 */
#include "Social/SecretMgr.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>

#include "Base/SecretTalkCfg.h"
#include "Base/StringHelpers.h"
#include "GameLogic/AutoGameSetMgr.h"
#include "GameLogic/ManagerSources.h"
#include "GameLogic/NameMgr2.h"
#include "Social/ChatMgr.h"
#include "platform/android/Log.h"

namespace {

// The first argument of "UPDATE_RED_POINT_TIP"; the second is 1 to light the point and 0 to put it
// out.
constexpr int kSecretTalkRedPoint = 10;
// Never stored (a value with a line feed is refused), so it marks a
// missing key.
const std::string kAbsent = "\n";

// The file's format cuts values at "[", "]", "=" and line breaks, so those
// bytes are written as 0xFF and a letter (0xFF itself doubled). 0xFF never
// occurs in UTF-8, so a file written without the escape reads as before.
constexpr char kEscape = '\xFF';
// The table serves both directions, so raw bytes and codes must each stay unique. A code must also
// not be a byte the file cuts at, or the escaped text would be cut again.
constexpr struct {
  char raw;
  char code;
} kEscapes[] = {{'[', 'L'}, {']', 'R'}, {'=', 'E'}, {'\n', 'N'}, {'\r', 'C'}, {kEscape, kEscape}};

// Each listed byte becomes two, the rest pass unchanged: "a=b" is stored as a, 0xFF, E, b. The
// reserve is only a first guess, since the result can be up to twice as long.
std::string escaped(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const auto* e = std::find_if(std::begin(kEscapes), std::end(kEscapes),
                                 [c](const auto& entry) { return entry.raw == c; });
    if (e == std::end(kEscapes)) {
      out += c;
    } else {
      out += kEscape;
      out += e->code;
    }
  }
  return out;
}

std::string unescaped(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // A 0xFF that ends the text has no code after it and is kept as it is, so the read below never
    // runs past the end.
    if (text[i] != kEscape || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char code = text[++i];
    const auto* e = std::find_if(std::begin(kEscapes), std::end(kEscapes),
                                 [code](const auto& entry) { return entry.code == code; });
    // An unknown code loses its 0xFF and stands for itself: 0xFF followed by X reads as X.
    out += e == std::end(kEscapes) ? code : e->raw;
  }
  return out;
}

std::string key(const char* format, int a) {
  char buf[64];
  std::snprintf(buf, sizeof buf, format, a);
  return buf;
}

// The longest key used here is 22 fixed characters and two numbers of at most 11 each, 44 in all,
// so 64 bytes hold it with its terminator. A longer format would be cut by snprintf, and different
// keys could then become equal.
std::string key(const char* format, int a, int b) {
  char buf[64];
  std::snprintf(buf, sizeof buf, format, a, b);
  return buf;
}

std::string sectionOf(uint32_t roleId) { return "Secret_" + std::to_string(roleId); }

void event(const char* name, const std::vector<ScriptArg>& args) {
  managerScriptHost().dispatchEvent(name, args);
}

}  // namespace

SecretMgr* SecretMgr::getInstance() {
  static SecretMgr instance;
  return &instance;
}

SecretMgr::SecretMgr() {
  // The signal is given this object's address, so the destructor has to disconnect with the same
  // pair of object and method.
  NameMgr2::getInstance()->_sigGetName.connect(this, &SecretMgr::onGetName);
}

SecretMgr::~SecretMgr() {
  NameMgr2::getInstance()->_sigGetName.disconnect(this, &SecretMgr::onGetName);
}

// Chosen anew at every call, so a store set with useStore is used from the next read or save on.
CfgStore& SecretMgr::store() const { return m_store ? *m_store : *SecretTalkCfg::getInstance(); }

void SecretMgr::Init() { ReadData(); }

void SecretMgr::Destroy() { saveAndForget(); }

// A reset (after a reconnection too) writes first, so no line of the play
// so far is lost to the next save.
void SecretMgr::Reset() { saveAndForget(); }

void SecretMgr::saveAndForget() {
  // With nothing loaded and nothing collected there is no role, and a save would write a count of
  // 0 under the section of kNone. A loaded but empty history is still written, so that deleted
  // partners do not come back at the next load.
  if (m_bLoaded || !m_mapSecretTalkData.empty()) SaveData();
  forget();
}

void SecretMgr::forget() {
  m_iMyRoleID = kNone;
  m_bLoaded = false;
  m_mapSecretTalkData.clear();
  m_deqPlayerID.clear();
}

// Once per role: a history emptied by deleting every partner stays empty.
// Counts are bounded by the keys present and by kMostPartners, so a
// damaged file cannot stall the world's start.
void SecretMgr::ReadData() {
  if (m_bLoaded) return;
  forget();
  // Without a local player m_bLoaded stays false, so a later call tries again. Once the id is
  // known the flag is set before reading, and even an empty section is not read twice.
  const auto me = managerRoles().localPlayerId();
  if (!me) return;
  m_iMyRoleID = *me;
  m_bLoaded = true;
  if (*me == 0) return;
  const CfgStore& cfg = store();
  const std::string section = sectionOf(*me);
  const int count = std::min(cfg.getInt(section, "Secret_Talk_Count", 0), kMostPartners);
  for (int i = 0; i < count; ++i) {
    const std::string idKey = key("Secret_Talk_%d_RoleID", i);
    // The slots were written without gaps, so the first missing key ends the list whatever the
    // count says.
    if (cfg.getString(section, idKey, kAbsent) == kAbsent) break;
    const auto id = static_cast<uint32_t>(cfg.getInt(section, idKey, 0));
    // A zero or repeated id is skipped, not taken as the end. The queue therefore holds each
    // partner once.
    if (id == 0 || m_mapSecretTalkData.count(id)) continue;
    // Ids above 0x7FFFFFFF turn negative here. SaveData casts the same way, so the keys still
    // match; changing only one side would orphan those partners' lines.
    const int p = static_cast<int>(id);
    SecretTalkDataList list;
    list.iTalkRoleID = id;
    const int lines = cfg.getInt(section, key("TalkPlayer_%d_TalkCount", p), 0);
    for (int k = 0; k < lines; ++k) {
      const std::string info =
          cfg.getString(section, key("TalkPlayer_%d_Talk_%d_Info", p, k), kAbsent);
      if (info == kAbsent) break;
      SecretTalkData line;
      line.strName = unescaped(cfg.getString(section, key("TalkPlayer_%d_Talk_%d_Name", p, k), ""));
      line.iIsITalk = cfg.getInt(section, key("TalkPlayer_%d_Talk_%d_Mine", p, k), 0);
      line.TalkTime = cfg.getInt64(section, key("TalkPlayer_%d_Talk_%d_Time", p, k), 0);
      line.strTalkInfo = unescaped(info);
      // SaveData swaps the "=" of an image tag for "|" before it escapes the text. Here the steps
      // run in reverse: unescape first, then restore the tag.
      replace_str(line.strTalkInfo, "<Image|", "<Image=");
      list.vecTalkList.push_back(std::move(line));
    }
    list.iNewTip = cfg.getInt(section, key("TalkPlayer_%d_Talk_New", p), 0);
    list.strName = unescaped(cfg.getString(section, key("TalkPlayer_%d_Info_Name", p), ""));
    list.iLevel = cfg.getInt(section, key("TalkPlayer_%d_Info_Level", p), 0);
    list.iJob = cfg.getInt(section, key("TalkPlayer_%d_Info_Job", p), -1);
    // The saved name, level and job are only a fallback: when the partner is in view, the current
    // ones replace them.
    ResetTalkInfo(list);
    m_deqPlayerID.push_back(id);
    m_mapSecretTalkData.emplace(id, std::move(list));
  }
}

void SecretMgr::SaveData() {
  CfgStore& cfg = store();
  const std::string section = sectionOf(m_iMyRoleID);
  int written = 0;
  // Slots are numbered by what was written, not by place in the queue, because ReadData stops at
  // the first gap. With the queue 7, 9, 12 and no history for 9, slot 0 holds 7 and slot 1 holds
  // 12.
  for (uint32_t id : m_deqPlayerID) {
    if (written == kMostPartners) break;
    const auto found = m_mapSecretTalkData.find(id);
    if (found == m_mapSecretTalkData.end()) continue;
    const SecretTalkDataList& list = found->second;
    const int p = static_cast<int>(id);
    cfg.setInt(section, key("Secret_Talk_%d_RoleID", written), p);
    cfg.setInt(section, key("TalkPlayer_%d_TalkCount", p),
               static_cast<int>(list.vecTalkList.size()));
    for (size_t k = 0; k < list.vecTalkList.size(); ++k) {
      const SecretTalkData& line = list.vecTalkList[k];
      const int i = static_cast<int>(k);
      std::string info = line.strTalkInfo;
      replace_str(info, "<Image=", "<Image|");
      cfg.setString(section, key("TalkPlayer_%d_Talk_%d_Name", p, i), escaped(line.strName));
      cfg.setInt(section, key("TalkPlayer_%d_Talk_%d_Mine", p, i), line.iIsITalk);
      cfg.setInt64(section, key("TalkPlayer_%d_Talk_%d_Time", p, i), line.TalkTime);
      cfg.setString(section, key("TalkPlayer_%d_Talk_%d_Info", p, i), escaped(info));
    }
    cfg.setInt(section, key("TalkPlayer_%d_Talk_New", p), list.iNewTip);
    cfg.setString(section, key("TalkPlayer_%d_Info_Name", p), escaped(list.strName));
    cfg.setInt(section, key("TalkPlayer_%d_Info_Level", p), list.iLevel);
    cfg.setInt(section, key("TalkPlayer_%d_Info_Job", p), list.iJob);
    ++written;
  }
  // Keys left by a longer earlier save are not removed. This count, like each partner's TalkCount,
  // keeps ReadData from reaching them.
  cfg.setInt(section, "Secret_Talk_Count", written);
  cfg.flush();
}

// Removing first keeps the id unique: 3 moved in the queue 5, 8, 3 gives 3, 5, 8. A new id is
// simply put in front.
void SecretMgr::toFront(uint32_t id) {
  m_deqPlayerID.erase(std::remove(m_deqPlayerID.begin(), m_deqPlayerID.end(), id),
                      m_deqPlayerID.end());
  m_deqPlayerID.push_front(id);
}

void SecretMgr::AddData(const s_receive_chat_info& record) {
  if (record.send_channel != ESCC_SiLiao) return;
  const auto facts = managerRoles().localPlayer();
  if (!facts) {
    // The local player tells the line's direction; without one it has none.
    android::log_print(android::LogPriority::Warn, "SecretMgr",
                       "a private line without a local player; dropped");
    return;
  }
  // Must come before the line is filed, because a first load clears the map and the queue.
  ReadData();
  const bool mine = record.send_role_id == facts->id;
  // The history is keyed by the other party whichever way the line went: for player 7, a line from
  // 7 to 9 and one from 9 to 7 both land under 9.
  const uint32_t partner = mine ? record.receive_role_id : record.send_role_id;
  SecretTalkData line;
  line.strName = mine ? facts->name : record.send_role_name;
  line.iIsITalk = mine ? 1 : 0;
  line.TalkTime = static_cast<int64_t>(std::time(nullptr));
  line.strTalkInfo = record.chat_text;
  auto found = m_mapSecretTalkData.find(partner);
  if (found == m_mapSecretTalkData.end()) {
    SecretTalkDataList list;
    list.iTalkRoleID = partner;
    list.strName = mine ? record.receive_role_name : record.send_role_name;
    GetLevelJobFromFriend(partner, list.iLevel, list.iJob);
    found = m_mapSecretTalkData.emplace(partner, std::move(list)).first;
  }
  found->second.vecTalkList.push_back(std::move(line));
  found->second.iNewTip = 1;
  toFront(partner);
  if (!mine) {
    event("UPDATE_RED_POINT_TIP", {kSecretTalkRedPoint, 1});
    AutoGameSetMgr* settings = AutoGameSetMgr::getInstance();
    const std::string reply = settings->GetTalk_BackStrInfo();
    // A reply never answers a reply: two players' replies would run on.
    if (settings->GetAutoGameFunEvent(EAutoGame_TalkAutoBack) != 0 && !reply.empty() &&
        record.is_auto_reply == 0)
      ChatMgr::getInstance()->Send_AutoReply(reply, partner);
  }
  event("UPDATE_SECRET_TALK_MSG", {static_cast<int32_t>(partner)});
}

SecretMgr* SecretMgr::getTalkData() {
  ReadData();
  return this;
}

const std::deque<uint32_t>& SecretMgr::getTalkIndex() {
  ReadData();
  return m_deqPlayerID;
}

// Returns the number of lines with the partner, 0 for an unknown one, and marks them read. The
// unread partners are counted before the mark is cleared, so the red point goes out only when this
// was the last one. With 5 and 8 unread, asking for 5 counts two and leaves the point lit; asking
// for 8 then counts one and puts it out.
uint32_t SecretMgr::GetTalkNumByIndex(uint32_t id) {
  ReadData();
  int unread = 0;
  bool wasUnread = false;
  uint32_t lines = 0;
  for (auto& [partner, list] : m_mapSecretTalkData) {
    if (list.iNewTip == 1) ++unread;
    if (partner != id) continue;
    lines = static_cast<uint32_t>(list.vecTalkList.size());
    wasUnread = list.iNewTip == 1;
    list.iNewTip = 0;
  }
  if (unread == 1 && wasUnread) event("UPDATE_RED_POINT_TIP", {kSecretTalkRedPoint, 0});
  return lines;
}

std::string SecretMgr::toGetName(uint32_t id) {
  std::string name;
  NameMgr2::getInstance()->queryName(id, name);
  return name;
}

// Only the memory changes here; the partner leaves the file's list at the next SaveData.
void SecretMgr::DelTalkPlayer(uint32_t id) {
  m_mapSecretTalkData.erase(id);
  m_deqPlayerID.erase(std::remove(m_deqPlayerID.begin(), m_deqPlayerID.end(), id),
                      m_deqPlayerID.end());
}

// The friend and foe lists come with the social manager; until then a
// partner in view is the only source, here and for a new partner.
bool SecretMgr::ResetTalkInfo(SecretTalkDataList& list) {
  ManagerRoles& roles = managerRoles();
  const auto facts = roles.roleFacts(roles.findRole(list.iTalkRoleID));
  if (!facts) return false;
  return SetTalkInfo(list, facts->roleType, facts->level, facts->name);
}

void SecretMgr::GetLevelJobFromFriend(uint32_t id, int32_t& level, int32_t& job) {
  level = 0;
  job = -1;
  ManagerRoles& roles = managerRoles();
  const auto facts = roles.roleFacts(roles.findRole(id));
  if (!facts) return;
  level = facts->level;
  job = facts->roleType;
}

bool SecretMgr::SetTalkInfo(SecretTalkDataList& list, int32_t roleType, int32_t level,
                            const std::string& name) {
  // Compared before the assignments, which would otherwise hide the difference.
  const bool changed = list.iJob != roleType || list.iLevel != level || list.strName != name;
  list.iJob = roleType;
  list.iLevel = level;
  list.strName = name;
  return changed;
}

// Names arrive for roles of all kinds, so an id that is no partner is ignored and creates no
// entry.
void SecretMgr::onGetName(unsigned id, const std::string& name) {
  const auto found = m_mapSecretTalkData.find(id);
  if (found == m_mapSecretTalkData.end()) return;
  found->second.strName = name;
  event("UPDATE_SECRET_TALK_MSG", {static_cast<int32_t>(id)});
}
