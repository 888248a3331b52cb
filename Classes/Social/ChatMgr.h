// The chat manager: turns a typed line (or one of automatic play, a shared
// item, a voice message) into a request to the server after its
// game-master orders, client commands, word filter and channel checks;
// files the server's lines and refusals, parks a line until its sender's
// name is known, keeps a bounded history per tab and tells the chat
// scripts of every line added or removed, the bubble, the guild log and
// the private talk. It reaches the roles, the map, the world and the
// scripts through the faces of ManagerSources.h. It also keeps the input
// line's channel and private target, the ten quick-use slots and the two
// questions asked before leaving the world (ChatMgrInput.cpp). Main thread
// only.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "Base/ChatInfo.h"
#include "Base/s_net_cmd.h"
#include "platform/engine/base/Vec2.h"

class ChatNode;

// The input line's channel, chosen by the prefix a typed line starts with.
enum eInputTag {
  IT_Near = 0,
  IT_SiLiao = 1,  // "/" name " "
  IT_Team = 2,    // "!!"
  IT_Guild = 3,   // "!~"
  IT_Map = 4,     // "!" and anything but "!" or "~"
  IT_Qianli = 5,  // "@传 "
  IT_System = 6,
};

class ChatMgr {
 public:
  static constexpr int kTabs = ERCC_END;
  static constexpr uint32_t kNone = 0xFFFFFFFF;

  static ChatMgr* getInstance();

  // World start: binds the server's lines and resets the input state;
  // the tabs are kept. Destroy empties them and unbinds.
  void Init();
  void Destroy();

  // Sending.
  void Send_Chat(const std::string& text, int channel, uint32_t targetId);
  bool is_gmorder(const std::string& text);
  void Send_Private_Chat(const std::string& text, int channel, const std::string& name,
                         uint32_t destId);
  void Send_World_Chat(const std::string& text, int channel);
  void Send_Map_Chat(const std::string& text, int channel);
  void Send_Guild_Chat(const std::string& text, int channel);
  void Send_Team_Chat(const std::string& text, int channel);
  void Send_Qili_Chat(const std::string& text, int channel);
  void Send_Decree_Chat(const std::string& text, int channel);
  void Send_ChatMsg2Server(const std::string& text, int channel, std::string name, uint32_t destId,
                           uint8_t autoReply);
  // The player's automatic reply to a partner, marked as one.
  void Send_AutoReply(const std::string& text, uint32_t partnerId);
  void OpenMall();
  void pushChatRecord(const std::string& text, uint32_t time, int channel);
  bool is_resaid(const std::string& text, int channel) const;

  // Receiving.
  unsigned onServer_Receive_Chat_Info(s_net_cmd* cmd);
  void pushReceiveInfo2Channel(const s_receive_chat_info& record);
  void OnDoChatMsg(const s_receive_chat_info& record, int tab, size_t cap);
  void DoLuaAppendMsg(const s_receive_chat_info& record);
  void DoLuaDeleteMsg(const s_receive_chat_info& record);
  // The record in the chat tab of its channel; channel 12 with bLeftTip
  // only in the bottom-left notices.
  void ShowInfoByChatChannel(const s_receive_chat_info& record, bool bLeftTip);
  // A temporary notice in the chat, in the colour: kept in m_tempLines,
  // and nothing shown.
  static void DoLuaAddTempMsg(const std::string& text, int r, int g, int b, int kind);
  void onGetName(unsigned id, const std::string& name);
  std::vector<s_receive_chat_info>* GetChatInfoByChannel(int tab);
  void Update();
  static bool LuaIsChatInfoEqual(const s_receive_chat_info* a, const s_receive_chat_info* b);

  // The input line (no window drives it yet). Texts are UTF-8.
  void SetChannel(int tag) { m_InputChannel = tag; }
  void SetForbiddenChatChannel(int tag, bool forbidden);
  // The forbidden flag of the tag the send channel belongs to.
  bool LuaCheckShield(int channel) const;
  static ESendChatChannel LuaGetSendChannel(int tag);
  void ChangeTalkChannel(const std::string& text);
  // The text without the current tag's prefix; a private line's target
  // name goes to `name`. A text shorter than its prefix gives "".
  std::string LuaCutSendInfoText(const std::string& text, std::string& name) const;
  // The prefix to put back into the input box after a send.
  std::string LuaBackChatInput(const std::string& text) const;
  static std::string GetOldInputInfoText(const std::string& text);
  void GetChatTargetInfo(uint32_t& id, std::string& name) const;
  void SetChatTargetInfo(uint32_t id, const std::string& name);
  // Sends a typed line on the channel its prefix chooses.
  void SendTalk(const std::string& text);
  static int my_strnicmp(const char* a, const char* b, size_t n);
  // The private prefix "/name " of a clicked line's sender or of the
  // player under the point; nothing keeps it.
  static std::string SetChatClickToInput(const ChatNode* node);
  static std::string SetAltClickUserToInput(const engine::Vec2& point);
  void ChangeToNextChannel() {}
  void RightChatClick(ChatNode*) {}
  void LeftChatClick(ChatNode*) {}

  // The quick-use slots 0 to 9 of the local player, kept in the client
  // settings: kind 0 empty, 1 an item type, 2 a skill type.
  void ReadQuickKey();
  void SaveQuickKey(int slot, int32_t id, uint32_t kind);
  void GetQuickKey(int slot, int32_t& id, uint32_t& kind) const;
  void SwitchQuickKey(int a, int b);
  void LuaInputFromBag(int slot, int16_t bagIndex);
  void LuaInputFromSkill(int slot, int skillIndex);
  void OnUseItemIndex(int slot);
  void setMedicineId(int) {}
  void LuaSwitchItem(int, int) {}
  void UpdateLuaChatItem() {}
  void UpdateLuaChatSkillCD(int) {}

  // The questions whether to go back to role selection and whether to
  // quit, in a two-button box; OK decides.
  void BackLoginAsk();
  void DesideBackLogin();
  void ExitGameAsk();
  void DesideExitGame();

  // Every record handed to ShowInfoByChatChannel (at most kShownKept), in
  // order, and how many came in all: what the host's trace reads.
  static constexpr size_t kShownKept = 1024;
  std::deque<s_receive_chat_info> m_shown;
  size_t m_shownTotal = 0;
  // The temporary notices given, at most kShownKept, in order.
  struct TempLine {
    std::string text;
    int r = 0, g = 0, b = 0;
    int kind = 0;
  };
  std::deque<TempLine> m_tempLines;
  // The server's lines are bound (from Init to Destroy).
  bool bound() const { return m_bound; }

  std::array<std::vector<s_receive_chat_info>, kTabs> m_receive_chat_array;
  std::array<std::vector<s_send_chat_info>, kTabs> m_vector_speak;
  std::vector<s_receive_chat_info> m_receive_Temp;
  // Lines parked for names that never come are kept to this many; the
  // oldest go first.
  size_t m_maxParked = 200;
  uint32_t m_last_world_chat_time = 0;
  uint32_t m_last_map_chat_time = 0;
  uint32_t m_iLuaChatNodeID = 1;
  std::deque<uint32_t> m_DeqLuaChatRecordID;
  std::array<bool, 7> m_bLuaShald{};
  int m_InputChannel = 0;
  std::string m_roleName;
  uint32_t m_targetId = 0;
  std::array<int32_t, 10> m_QuickKey_ID{};
  std::array<uint32_t, 10> m_QuickKeyType{};

  ChatMgr(const ChatMgr&) = delete;
  ChatMgr& operator=(const ChatMgr&) = delete;

 private:
  ChatMgr();
  ~ChatMgr();

  void resetInput();
  // Consumes the client's own commands ("/qdv ..."); true when it was one.
  bool clientCommand(const std::string& line);
  void ask(int textId, void (ChatMgr::*decide)());
  void bindQuickKey(int slot, int32_t id, uint32_t kind);
  void fileLine(s_receive_chat_info record, bool named);
  void park(const s_receive_chat_info& record);
  bool m_bound = false;
};
