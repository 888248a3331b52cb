/*
 * Carries chat lines both ways between the player and the server. An outgoing line runs from
 * Send_Chat through a method for its channel to Send_ChatMsg2Server, which lays out the bytes;
 * nothing on that path files the line in a tab. An incoming line runs from
 * onServer_Receive_Chat_Info to pushReceiveInfo2Channel, which either files it or parks it in
 * m_receive_Temp until onGetName brings the sender's name. Both routes end in fileLine and
 * OnDoChatMsg, which keep the tabs bounded and report each change to the scripts. Init must run
 * before server lines can arrive, and Update must be called regularly for decree lines to expire.
 */
#include "Social/ChatMgr.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>

#include "Base/message_id.h"
#include "Base/utf_text.h"
#include "GameLogic/ManagerSources.h"
#include "GameLogic/NameMgr2.h"
#include "GameLogic/PackageManager.h"
#include "GameLogic/StringMgr.h"
#include "GameLogic/TeamMgr.h"
#include "Proto/ChatMsg.h"
#include "Social/GuildMgr.h"
#include "Social/SecretMgr.h"
#include "Social/SocialMgr.h"
#include "Socket/c_tcp_client.h"
#include "Socket/net_view.h"
#include "ZrExtend/VoiceChat.h"
#include "platform/android/Log.h"

namespace {

// Gives voice messages a way into the chat without tying VoiceChat to ChatMgr. It holds no state,
// so the one static object made in Init can be handed out again each time.
class ChatSends : public VoiceChat {
 public:
  // Enters by the same door as a typed line, so orders, client commands and the word filter apply
  // to this text too.
  void Send_Chat(const std::string& text, int channel, uint32_t privateTargetId) override {
    ChatMgr::getInstance()->Send_Chat(text, channel, privateTargetId);
  }
  // Goes straight to the private send, past the order, command and filter steps of Send_Chat.
  void Send_Private_Chat(const std::string& text, int channel, const std::string& name,
                         uint32_t roleId) override {
    ChatMgr::getInstance()->Send_Private_Chat(text, channel, name, roleId);
  }
};

// The chat as the managers write system lines into it.
class ChatLines : public ManagerChat {
 public:
  void ShowInfoByChatChannel(const s_receive_chat_info& record, bool bLeftTip) override {
    ChatMgr::getInstance()->ShowInfoByChatChannel(record, bLeftTip);
  }
  void DoLuaAddTempMsg(const std::string& text, int r, int g, int b, int kind) override {
    ChatMgr::DoLuaAddTempMsg(text, r, g, b, kind);
  }
  void Send_Chat(const std::string& text, int channel, uint32_t targetId) override {
    ChatMgr::getInstance()->Send_Chat(text, channel, targetId);
  }
  void BackLoginAsk() override { ChatMgr::getInstance()->BackLoginAsk(); }
  void ExitGameAsk() override { ChatMgr::getInstance()->ExitGameAsk(); }
  void ChangeToNextChannel() override { ChatMgr::getInstance()->ChangeToNextChannel(); }
};

// The bind in Init, the unbind in Destroy and the view in onServer_Receive_Chat_Info must all use
// this same name.
constexpr const char* kLineMsg = "NET_SIS_role_char";
constexpr uint32_t kDecreeItem = 1400034;
constexpr uint32_t kDecreeLife = 40000;  // ms
// The line's conversion room in bytes: 1500 UTF-16 units survive.
constexpr int kLineBytes = 3000;
// Counted in bytes like kLineBytes: 100 bytes hold 50 UTF-16 units.
constexpr int kAtLineBytes = 100;
constexpr int kReceivedBytes = 3000;
constexpr int kSpeakKept = 10;

// The clock gives whole seconds, so values move in steps of 1000, and the cut to 32 bits makes
// them wrap after about 49.7 days. Ages must therefore be taken by unsigned subtraction: from
// 4294967000 to 39704, just past the wrap, still gives 40000.
uint32_t nowMs() { return static_cast<uint32_t>(static_cast<uint64_t>(std::time(nullptr)) * 1000); }

void notice(int id) { managerWidgets().pushNotice(StringMgr::getInstance()->getString(id), 2); }

std::optional<uint32_t> me() { return managerRoles().localPlayerId(); }
// Without a local player nobody is "me", so the answer is false for every id, kNone included.
bool isMe(uint32_t id) {
  const auto mine = me();
  return mine && *mine == id;
}

// With no local player the type is -1, which lineMessage writes as 0xFFFFFFFF.
int32_t roleType() {
  const auto facts = managerRoles().localPlayer();
  return facts ? facts->roleType : -1;
}

// The bytes are sent as they stand, so the buffer must already begin with the message id and its
// own full size, as lineMessage and Send_ChatMsg2Server write them.
void send(const std::vector<uint8_t>& bytes) {
  c_tcp_client::getSingleton().send_net_cmd(reinterpret_cast<const s_net_cmd*>(bytes.data()),
                                            NP_NORMAL, false);
}

// Copied bytewise because fields may lie at offsets that are no multiple of 4, such as the role
// type at 18.
void putU32(uint8_t* at, uint32_t v) { std::memcpy(at, &v, 4); }

// A whole NET_SIC_role_char of the n units at `units`.
std::vector<uint8_t> lineMessage(const WCHAR* units, size_t n, int channel, uint32_t destId,
                                 uint8_t autoReply) {
  // 22 bytes of header, the text, and one zero unit that ends it. For "hi" n is 2: 28 bytes in
  // all, the text at 22 to 25 and the zero unit at 26 and 27. Starting from zeroes also fills the
  // bytes between 14 and 17, which nothing below writes.
  std::vector<uint8_t> bytes(2 * n + 24, 0);
  putU32(&bytes[0], message_id_crc("NET_SIC_role_char"));
  putU32(&bytes[4], static_cast<uint32_t>(bytes.size()));
  putU32(&bytes[8], destId);
  bytes[12] = static_cast<uint8_t>(channel);
  bytes[13] = autoReply;
  putU32(&bytes[18], static_cast<uint32_t>(roleType()));
  std::memcpy(&bytes[22], units, 2 * n);
  return bytes;
}

// The tab and cap a line of the channel is filed into; tab -1 drops it.
struct Filing {
  int tab;
  size_t cap;
};
// `named` is true for a line that was parked and is filed now that its sender's name has come.
Filing filingOf(int channel, bool named) {
  switch (channel) {
    case ESCC_Near:
      return {ERCC_Near, 20};
    case ESCC_Team:
      return {ERCC_Team, 20};
    case ESCC_Guild:
      return {ERCC_Guild, 40};
    case ESCC_Map:
      // Released lines can come in a burst. If 30 parked lines of one sender are filed into an
      // empty tab, a cap of 40 keeps them all, where 20 would push out the first 10.
      return {ERCC_Map, named ? 40u : 20u};
    case ESCC_Qianli:
      return {ERCC_Qianli, 20};
    case ESCC_Decree:
      return {ERCC_Decree, 3};
    case ESCC_Affiche:
      return {named ? ERCC_NULL : ERCC_All, 20};
    case ESCC_SiLiao:
      return {named ? ERCC_NULL : ERCC_SiLiao, 20};
    // System lines fall here as well, so fileLine drops them; they reach a tab only through
    // ShowInfoByChatChannel. The cap of 0 must never reach OnDoChatMsg, which would then take the
    // front of an empty list.
    default:
      return {ERCC_NULL, 0};
  }
}

}  // namespace

ChatMgr* ChatMgr::getInstance() {
  static ChatMgr instance;
  return &instance;
}

// The name signal stays connected for the life of the instance, while the server's lines are bound
// only between Init and Destroy. An answer that comes after Destroy finds the parked lines already
// cleared and releases nothing.
ChatMgr::ChatMgr() { NameMgr2::getInstance()->_sigGetName.connect(this, &ChatMgr::onGetName); }

ChatMgr::~ChatMgr() { NameMgr2::getInstance()->_sigGetName.disconnect(this, &ChatMgr::onGetName); }

// Touches only the values in memory. Quick-use slots saved in the client settings are not changed;
// kind 0 marks each slot here as empty until it is read again.
void ChatMgr::resetInput() {
  m_bLuaShald.fill(false);
  m_DeqLuaChatRecordID.clear();
  m_iLuaChatNodeID = 1;
  m_InputChannel = 0;
  m_roleName.clear();
  m_targetId = 0;
  m_QuickKey_ID.fill(0);
  m_QuickKeyType.fill(0);
}

void ChatMgr::Init() {
  // Function statics, because the pointers handed over are used long after Init returns.
  static ChatSends sends;
  setVoiceChat(&sends);
  static ChatLines lines;
  setManagerChat(&lines);
  // A second Init without a Destroy between them must not register the handler twice.
  if (!m_bound)
    c_tcp_client::getSingleton().register_net_cmd(kLineMsg, this,
                                                  &ChatMgr::onServer_Receive_Chat_Info);
  m_bound = true;
  resetInput();
}

void ChatMgr::Destroy() {
  // Both faces are withdrawn before the lists go, so no voice or manager line is sent here through
  // them afterwards.
  setVoiceChat(nullptr);
  setManagerChat(nullptr);
  m_receive_Temp.clear();
  // The tabs are emptied without DoLuaDeleteMsg, so the scripts hear nothing of these removals.
  // m_shown, m_shownTotal and m_tempLines are left as they are.
  for (auto& tab : m_receive_chat_array) tab.clear();
  for (auto& record : m_vector_speak) record.clear();
  if (m_bound)
    c_tcp_client::getSingleton().unregister_net_cmd(kLineMsg, this,
                                                    &ChatMgr::onServer_Receive_Chat_Info);
  m_bound = false;
  resetInput();
}

// --- Sending ---

void ChatMgr::Send_Chat(const std::string& text, int channel, uint32_t targetId) {
  // Orders and client commands are taken out before the word filter runs, since the filter could
  // alter their text, and before any channel is looked at, so they work from every channel.
  if (is_gmorder(text)) return;
  std::string line = text;
  if (clientCommand(line)) return;

  // Lines carrying item markup go out unfiltered.
  if (line.size() < 3 || line.find("<*E") == std::string::npos) managerWorld().FilterText(line);

  switch (channel) {
    case ESCC_Near:
      return Send_Map_Chat(line, ESCC_Near);
    case ESCC_Team:
      return Send_Team_Chat(line, ESCC_Team);
    case ESCC_Guild:
      return Send_Guild_Chat(line, ESCC_Guild);
    case ESCC_Map:
      return Send_World_Chat(line, ESCC_Map);
    case ESCC_Qianli:
      return Send_Qili_Chat(line, ESCC_Qianli);
    case ESCC_Decree:
      return Send_Decree_Chat(line, ESCC_Decree);
    case ESCC_SiLiao:
      // No name is given, so the partner is addressed by id alone and the line goes out without
      // the secret wrapper.
      return Send_Private_Chat(line, ESCC_SiLiao, "", targetId);
    // An unlisted channel is sent like a nearby line but keeps its own number in the message.
    default:
      return Send_Map_Chat(line, channel);
  }
}

// Matched on the raw bytes.
bool ChatMgr::clientCommand(const std::string& line) {
  if (line.size() >= 12 && line.find("/qdv loadxml") != std::string::npos) return true;
  if (line.size() >= 9 && line.find("/qdv npc ") != std::string::npos) {
    // The id is read from byte 9 of the whole line wherever the command stands.
    const int npc = static_cast<int>(std::strtol(line.c_str() + 9, nullptr, 10));
    managerRoles().GotoNPCForID("", npc, 0);
    return true;
  }
  // The comma runs the call, which yields no value, and then returns true to mark the line as
  // consumed. These five commands must match the whole line exactly; a trailing space makes it
  // ordinary chat.
  if (line == "/qdv pos") return managerRoles().qdvpos(engine::Vec2(0, 0)), true;
  if (line == "/qdv noblock") return managerMap().setTestBlock(false), true;
  if (line == "/qdv reset") return managerRoles().qdvreset(), true;
  if (line == "/qdv login") return managerWorld().logoutToLogin(), true;
  if (line == "/qdv block") return managerMap().setTestBlock(true), true;
  return false;
}

bool ChatMgr::is_gmorder(const std::string& text) {
  // A line starting with "@" is an order unless the next byte is 0xE4, the first UTF-8 byte of 传
  // (E4 BC A0), which opens the shout prefix "@传 ". The test sees only that byte, so other
  // characters beginning with 0xE4 also pass on as chat. A lone "@" counts as an order.
  if (!text.empty() && text[0] == '@' &&
      (text.size() < 2 || static_cast<uint8_t>(text[1]) != 0xE4)) {
    WCHAR units[kAtLineBytes / 2] = {};
    Utf8ToUtf16(text.c_str(), units, kAtLineBytes, 0);
    // The search is bounded by the array, so an order that fills all 50 units without a closing
    // zero is still sent, with a count of 50.
    const size_t n = std::u16string_view(units, std::size(units)).find(u'\0');
    const size_t count = n == std::u16string_view::npos ? std::size(units) : n;
    if (count > 0) send(lineMessage(units, count, ESCC_Near, kNone, 0));
    return true;
  }
  // compare clips to the text's length, so a text shorter than four bytes simply differs.
  if (text.compare(0, 4, "~~gm") != 0) return false;
  // The fifth byte is skipped whatever it is.
  const std::string order = text.size() > 5 ? text.substr(5) : std::string();
  // A bare "~~gm" is consumed without a message, so it never shows up as chat. "~~gm abc" sends
  // "abc".
  if (order.empty()) return true;
  auto msg = net_cmd_of<NET_SIC_gm_command>("NET_SIC_gm_command");
  Utf8ToUtf16(order.c_str(), msg.szCommand, sizeof msg.szCommand, 0);
  c_tcp_client::getSingleton().send_net_cmd(&msg, NP_NORMAL, false);
  return true;
}

void ChatMgr::Send_Private_Chat(const std::string& text, int channel, const std::string& name,
                                uint32_t destId) {
  // Unlike the public channels, an empty private line is dropped without a notice.
  if (text.empty() || text == " ") return;
  Send_ChatMsg2Server(text, channel, name, destId, 0);
}

void ChatMgr::Send_AutoReply(const std::string& text, uint32_t partnerId) {
  std::string line = text;
  if (line.size() < 3 || line.find("<*E") == std::string::npos) managerWorld().FilterText(line);
  // Tested after the filter, because the filter may change the text.
  if (line.empty() || line == " ") return;
  Send_ChatMsg2Server(line, ESCC_SiLiao, "", partnerId, 1);
}

void ChatMgr::Send_World_Chat(const std::string& text, int channel) {
  if (text.empty()) return notice(2047);
  Send_ChatMsg2Server(text, channel, "", kNone, 0);
  // Stamped after the send call whether or not that call produced a message.
  m_last_world_chat_time = nowMs();
}

void ChatMgr::Send_Map_Chat(const std::string& text, int channel) {
  if (text.empty()) return notice(2047);
  Send_ChatMsg2Server(text, channel, "", kNone, 0);
  m_last_map_chat_time = nowMs();
}

void ChatMgr::Send_Guild_Chat(const std::string& text, int channel) {
  if (text.empty()) return notice(2047);
  // Notice 175 is also what the server's refusals 40 and 50 show, so the player reads the same
  // text whether the client or the server refuses.
  if (GuildMgr::getInstance()->getGuildDesc().id == kNone) return notice(175);
  Send_ChatMsg2Server(text, channel, "", kNone, 0);
}

void ChatMgr::Send_Team_Chat(const std::string& text, int channel) {
  if (text.empty()) return notice(2047);
  const TeamMgr* team = TeamMgr::getInstance();
  // Both are required: a team id with no teammates listed still counts as having no team.
  if (team->m_TeamID == kNone || team->m_TeammatesInfo.empty()) return notice(175);
  Send_ChatMsg2Server(text, channel, "", kNone, 0);
}

void ChatMgr::Send_Decree_Chat(const std::string& text, int channel) {
  if (text.empty()) return notice(2047);
  // Only checks that the item is in the bag; nothing here removes it. The server can still refuse
  // with code 10, which shows the same text 233 as a notice.
  if (PackageManager::getInstance()->getItem(EICT_Bag, kDecreeItem))
    return Send_ChatMsg2Server(text, channel, "", kNone, 0);
  // The line is not kept while the question is open. After buying, the player has to send it
  // again.
  managerWorld().askTwoButton("提示", StringMgr::getInstance()->getString(233), "购买", "取消",
                              [this] { OpenMall(); });
}

void ChatMgr::Send_Qili_Chat(const std::string& text, int channel) {
  if (text.empty()) return notice(2047);
  const auto cost = static_cast<unsigned>(PackageManager::MsgCostId);
  PackageManager* bag = PackageManager::getInstance();
  if (bag->getItem(EICT_Bag, cost)) return Send_ChatMsg2Server(text, channel, "", kNone, 0);
  const ItemTypeData* proto = bag->getPackateForTypeid(cost);
  // The question needs the item's name, so without its type data the line is dropped silently.
  if (!proto) return;
  managerWorld().askTwoButton("提示", StringMgr::getInstance()->toString(234, proto->name), "购买",
                              "取消", [this] { OpenMall(); });
}

void ChatMgr::OpenMall() {
  ManagerScriptHost& host = managerScriptHost();
  // The script file is run before Mall.main is called by name, as running it is what can define
  // that function.
  host.ToExeFile("Script/Mall.lua");
  host.callFunction("Mall.main", {});
  host.OpenShowLayer("Mall");
}

void ChatMgr::Send_ChatMsg2Server(const std::string& text, int channel, std::string name,
                                  uint32_t destId, uint8_t autoReply) {
  // The buffer has 3000 units but the conversion may fill only 3000 bytes, that is 1500 units. The
  // rest stays zero, so _utf_length always finds an end.
  std::vector<WCHAR> units(kLineBytes, 0);
  Utf8ToUtf16(text.c_str(), units.data(), kLineBytes, 0);
  const size_t n = _utf_length(units.data());
  if (n == 0) return;
  std::vector<uint8_t> line = lineMessage(units.data(), n, channel, destId, autoReply);
  // Only a private line with a name is wrapped; any other goes out as the plain message, where
  // destId alone tells the partner.
  if (channel != ESCC_SiLiao || name.empty()) return send(line);
  // The wrapper is 8 bytes of id and size, 64 bytes of name and then the complete plain message
  // with its own id and size. For "hi" that is 72 + 28 = 100 bytes, and the outer size field must
  // say 100, not 28.
  std::vector<uint8_t> secret(72 + line.size(), 0);
  putU32(&secret[0], message_id_crc("NET_SIC_role_char_secret"));
  putU32(&secret[4], static_cast<uint32_t>(secret.size()));
  WCHAR field[kChatNameUnits] = {};
  // At most 16 units of the name, the rest of the field zero.
  Utf8ToUtf16(name.c_str(), field, kChatNameUnits, 0);
  std::memcpy(&secret[8], field, sizeof field);
  std::memcpy(&secret[72], line.data(), line.size());
  send(secret);
}

void ChatMgr::pushChatRecord(const std::string& text, uint32_t time, int channel) {
  // Only these three channels keep a record of what was said; is_resaid must use the same mapping
  // to look in the list this method fills.
  const int tab = channel == ESCC_Near    ? ERCC_Near
                  : channel == ESCC_Team  ? ERCC_Team
                  : channel == ESCC_Guild ? ERCC_Guild
                                          : ERCC_NULL;
  if (tab == ERCC_NULL) return;
  auto& record = m_vector_speak[tab];
  // Dropping one before adding one holds the list at ten entries, oldest first.
  if (record.size() == kSpeakKept) record.erase(record.begin());
  record.push_back({time, static_cast<ESendChatChannel>(channel), text});
}

bool ChatMgr::is_resaid(const std::string& text, int channel) const {
  const int tab = channel == ESCC_Near    ? ERCC_Near
                  : channel == ESCC_Team  ? ERCC_Team
                  : channel == ESCC_Guild ? ERCC_Guild
                                          : ERCC_NULL;
  // A channel without a record can never count as repeated.
  if (tab == ERCC_NULL) return false;
  const uint32_t now = nowMs();
  return std::any_of(m_vector_speak[tab].begin(), m_vector_speak[tab].end(),
                     [&](const s_send_chat_info& line) {
                       return line.send_text == text && now - line.send_time < 2;
                     });
}

// --- Receiving ---

unsigned ChatMgr::onServer_Receive_Chat_Info(s_net_cmd* cmd) {
  // The view gives the fixed fields and, through begin and end, the text units that follow them.
  const auto msg = net_view_tail(cmd, kLineMsg, &NET_SIS_role_char::szMsg);
  if (!msg) return 0;
  const int channel = msg->byChannel;
  // Only code 0 carries a line to file. Every other code ends here, with a notice where one is
  // known and silently otherwise.
  switch (msg->dw_error_code) {
    case 0:
      break;
    case 1:
      notice(177);
      return 0;
    case 3:
      notice(179);
      return 0;
    case 10:
      // Code 10 speaks only for the two paid channels, each with its own text; on other channels
      // it shows nothing.
      if (channel == ESCC_Qianli) notice(234);
      if (channel == ESCC_Decree) notice(233);
      return 0;
    case 21:
    case 35:
      notice(2029);
      return 0;
    case 30:
      notice(178);
      return 0;
    case 40:
    case 50:
      notice(175);
      return 0;
    default:
      return 0;
  }
  const uint32_t sender = msg->dwSrcRoleID;
  // The paid shouts reach the player whatever his black list says.
  if (channel != ESCC_Qianli && channel != ESCC_Decree && sender != kNone &&
      SocialMgr::getInstance()->has_black(sender))
    return 0;
  s_receive_chat_info record;
  record.send_role_id = sender;
  record.receive_role_id = msg->dwDestRoleID;
  record.send_channel = static_cast<ESendChatChannel>(channel);
  record.is_auto_reply = msg->byAutoReply;
  record.iJob = msg->iTag;
  // kNone means no time was set; fileLine puts in a real one for decree lines only.
  record.receive_Time = kNone;
  std::u16string units(msg.begin(), msg.end());
  std::vector<char> text(kReceivedBytes + 1, 0);
  Utf16ToUtf8(std::u16string_view(units), text.data(), static_cast<int>(text.size()));
  // Read up to the first zero byte; the buffer was zeroed and has one byte beyond kReceivedBytes
  // for it.
  record.chat_text = text.data();
  pushReceiveInfo2Channel(record);
  return 0;
}

void ChatMgr::park(const s_receive_chat_info& record) {
  // Making room before adding keeps the parked lines within m_maxParked. The line that goes is
  // lost for good: it is neither filed nor shown.
  if (m_receive_Temp.size() >= m_maxParked) {
    android::log_print(android::LogPriority::Warn, "ChatMgr",
                       "%s: %zu lines wait for names; the oldest goes", kLineMsg,
                       m_receive_Temp.size());
    m_receive_Temp.erase(m_receive_Temp.begin());
  }
  m_receive_Temp.push_back(record);
}

void ChatMgr::pushReceiveInfo2Channel(const s_receive_chat_info& in) {
  s_receive_chat_info record = in;
  const int channel = record.send_channel;
  const uint32_t sender = record.send_role_id;
  NameMgr2* names = NameMgr2::getInstance();
  if (channel != ESCC_Affiche && channel != ESCC_SiLiao && sender != kNone) {
    // queryName comes first because it also fills in send_role_name when the name is known. The
    // player's own line is filed even when it is not known, so it never waits.
    if (!names->queryName(sender, record.send_role_name) && !isMe(sender)) return park(record);
  }
  if (channel == ESCC_SiLiao) {
    // Filed whether or not the partner's name is known yet.
    if (isMe(sender))
      names->queryName(record.receive_role_id, record.receive_role_name);
    else
      names->queryName(sender, record.send_role_name);
  }
  fileLine(std::move(record), false);
}

void ChatMgr::fileLine(s_receive_chat_info record, bool named) {
  const Filing at = filingOf(record.send_channel, named);
  if (at.tab == ERCC_NULL) return;
  // The time is taken on filing and not on arrival, so a decree line that waited for a name still
  // gets its full 40 seconds.
  if (at.tab == ERCC_Decree) record.receive_Time = nowMs();
  OnDoChatMsg(record, at.tab, at.cap);
}

void ChatMgr::OnDoChatMsg(const s_receive_chat_info& record, int tab, size_t cap) {
  auto& lines = m_receive_chat_array[tab];
  // At most one line goes for each one added, so a tab already longer than the given cap keeps its
  // length. A map tab of 30 lines stays at 30 when a line comes with cap 20.
  if (lines.size() >= cap) {
    // Copied so that the record handed to the scripts does not depend on the list while they run.
    const s_receive_chat_info oldest = lines.front();
    DoLuaDeleteMsg(oldest);
    lines.erase(lines.begin());
  }
  lines.push_back(record);
  // Told after the line is in the tab, so a script that reads the tab on this call finds it there.
  DoLuaAppendMsg(record);
}

void ChatMgr::DoLuaAppendMsg(const s_receive_chat_info& record) {
  managerScriptHost().LuaAppendMsg(record);
  // Chosen by the record's channel and not by its tab.
  switch (record.send_channel) {
    case ESCC_Near:
      if (!record.chat_text.empty() && record.send_role_id != kNone) {
        ManagerRoles& roles = managerRoles();
        // A sender who is not among the present roles gets no bubble, though the line is already
        // in the chat.
        if (Role* role = roles.findRole(record.send_role_id))
          roles.ShowTalkPaoPao(role, record.chat_text);
      }
      break;
    case ESCC_Guild: {
      GuildTalkData line;
      line.strName = record.send_role_name;
      line.iIsITalk = isMe(record.send_role_id) ? 1 : 0;
      // Taken from the clock, since receive_Time holds kNone for guild lines from the server.
      line.TalkTime = static_cast<int64_t>(std::time(nullptr));
      line.strTalkInfo = record.chat_text;
      GuildMgr::getInstance()->AddTalkData(line);
      break;
    }
    case ESCC_SiLiao:
      SecretMgr::getInstance()->AddData(record);
      break;
    default:
      break;
  }
}

void ChatMgr::DoLuaDeleteMsg(const s_receive_chat_info& record) {
  managerScriptHost().LuaDeleteMsg(record);
}

void ChatMgr::ShowInfoByChatChannel(const s_receive_chat_info& record, bool bLeftTip) {
  // Recorded before the channel is looked at, so records that are shown nowhere are counted too.
  // m_shownTotal keeps growing when old entries drop out.
  m_shown.push_back(record);
  if (m_shown.size() > kShownKept) m_shown.pop_front();
  ++m_shownTotal;
  if (record.send_channel == ESCC_SiLiao) return OnDoChatMsg(record, ERCC_SiLiao, 20);
  // Records of channels other than private and system end here, kept in m_shown only.
  if (record.send_channel != ESCC_System) return;
  if (bLeftTip) return managerWorld().AddNewTakeInfo(record.chat_text);
  // Shares the ERCC_All tab and its 20 places with the server's announcements.
  OnDoChatMsg(record, ERCC_All, 20);
}

void ChatMgr::DoLuaAddTempMsg(const std::string& text, int r, int g, int b, int kind) {
  auto& kept = getInstance()->m_tempLines;
  kept.push_back({text, r, g, b, kind});
  if (kept.size() > kShownKept) kept.pop_front();
}

// Every parked line of the sender is filed, oldest first: the name is
// cached from now on, so no later answer would release the others.
void ChatMgr::onGetName(unsigned id, const std::string& name) {
  std::vector<s_receive_chat_info> released;
  auto keep = m_receive_Temp.begin();
  for (auto& line : m_receive_Temp) {
    if (line.send_role_id == id)
      released.push_back(std::move(line));
    else
      *keep++ = std::move(line);
  }
  m_receive_Temp.erase(keep, m_receive_Temp.end());
  // Filing begins only after m_receive_Temp is no longer being walked, because fileLine calls the
  // scripts and other managers, and a line parked from there would change that list.
  for (s_receive_chat_info& line : released) {
    line.send_role_name = name;
    fileLine(std::move(line), true);
  }
}

std::vector<s_receive_chat_info>* ChatMgr::GetChatInfoByChannel(int tab) {
  if (tab < 0 || tab >= kTabs) return nullptr;
  // Points to the live list, so its contents shift whenever a line is filed or expires.
  return &m_receive_chat_array[tab];
}

void ChatMgr::Update() {
  const uint32_t now = nowMs();
  auto& decree = m_receive_chat_array[ERCC_Decree];
  std::vector<s_receive_chat_info> kept;
  // Only decree lines age; the other tabs lose lines through their caps alone.
  for (const s_receive_chat_info& line : decree) {
    // The limit is inclusive: a line filed at 10000 is kept at 49000 and removed at 50000.
    if (now - line.receive_Time >= kDecreeLife)
      DoLuaDeleteMsg(line);
    else
      kept.push_back(line);
  }
  decree = std::move(kept);
}

bool ChatMgr::LuaIsChatInfoEqual(const s_receive_chat_info* a, const s_receive_chat_info* b) {
  // Two null records are not equal either.
  if (!a || !b) return false;
  // Compares contents, not identity, and leaves out receive_Time and iJob. The same text sent
  // twice by one player on one channel therefore counts as equal.
  return a->send_role_id == b->send_role_id && a->receive_role_id == b->receive_role_id &&
         a->send_channel == b->send_channel && a->send_role_name == b->send_role_name &&
         a->receive_role_name == b->receive_role_name && a->chat_text == b->chat_text &&
         a->is_auto_reply == b->is_auto_reply && a->is_gm == b->is_gm;
}
