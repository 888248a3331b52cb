// The chat manager: turns a typed line (or one of automatic play, a shared
// item, a voice message) into a request to the server after its
// game-master orders, client commands, word filter and channel checks;
// files the server's lines and refusals, parks a line until its sender's
// name is known, keeps a bounded history per tab and tells the chat
// scripts of every line added or removed, the bubble, the guild log and
// the private talk. It reaches the roles, the map, the world and the
// scripts through the faces of ManagerSources.h. The input line and the
// leave-game questions are only noted yet. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "Base/ChatInfo.h"
#include "Base/s_net_cmd.h"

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
  // A temporary notice in the chat, in the colour: noted as the text, the
  // colour and the kind, and nothing shown.
  static void DoLuaAddTempMsg(const std::string& text, int r, int g, int b, int kind);
  void onGetName(unsigned id, const std::string& name);
  std::vector<s_receive_chat_info>* GetChatInfoByChannel(int tab);
  void Update();
  static bool LuaIsChatInfoEqual(const s_receive_chat_info* a, const s_receive_chat_info* b);

  // The questions whether to go back to role selection and whether to
  // quit: noted, nothing asked yet. The next channel does nothing.
  void BackLoginAsk();
  void ExitGameAsk();
  void ChangeToNextChannel() {}

  // Every record handed to ShowInfoByChatChannel (at most kShownKept), in
  // order, and how many came in all: what the host's trace reads.
  static constexpr size_t kShownKept = 1024;
  std::deque<s_receive_chat_info> m_shown;
  size_t m_shownTotal = 0;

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
  void fileLine(s_receive_chat_info record, bool named);
  void park(const s_receive_chat_info& record);
  bool m_bound = false;
};
