// The chat manager, as far as the world manager, the voice button and the
// key actions call it so far: its life-cycle calls, the chat lines it is
// handed, the lines it is asked to send and the questions it is asked to
// put, each noted for the tests (the lines also kept as records); it shows,
// asks and sends nothing yet. Init registers its
// faces of the sends for the widgets and of the system lines for the
// managers.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "Base/ChatInfo.h"

class ChatMgr {
 public:
  static ChatMgr* getInstance();

  void Init();
  void Destroy();
  // The record in the chat tab of its channel; with bLeftTip also as a
  // bottom-left notice.
  void ShowInfoByChatChannel(const s_receive_chat_info& record, bool bLeftTip);
  // The latest records handed to ShowInfoByChatChannel (at most
  // kShownKept), in order, and how many came in all.
  static constexpr size_t kShownKept = 1024;
  std::deque<s_receive_chat_info> m_shown;
  size_t m_shownTotal = 0;
  // `privateTargetId` 0xFFFFFFFF for none.
  void Send_Chat(const std::string& text, int channel, uint32_t privateTargetId);
  void Send_Private_Chat(const std::string& text, int channel, const std::string& name,
                         uint32_t roleId);
  // A temporary notice in the chat, in the colour; noted as the text, the
  // colour and the kind.
  static void DoLuaAddTempMsg(const std::string& text, int r, int g, int b, int kind);
  // The questions whether to go back to role selection and whether to
  // quit: noted, nothing asked yet. The next channel does nothing.
  void BackLoginAsk();
  void ExitGameAsk();
  void ChangeToNextChannel() {}

  ChatMgr(const ChatMgr&) = delete;
  ChatMgr& operator=(const ChatMgr&) = delete;

 private:
  ChatMgr() = default;
};
