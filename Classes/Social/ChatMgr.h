// The chat manager, as far as the world manager calls it so far: its
// life-cycle calls and the chat lines it is handed, each noted for the
// tests; it shows nothing yet.
#pragma once

#include <cstdint>
#include <string>

enum ESendChatChannel : int32_t { ESCC_Near = 0, ESCC_System = 12, ESCC_SiLiao = 13 };

// A received chat record; the texts are UTF-8.
struct s_receive_chat_info {
  uint32_t send_role_id = 0;
  uint32_t receive_role_id = 0;
  ESendChatChannel send_channel = ESCC_Near;
  std::string send_role_name;
  std::string receive_role_name;
  std::string chat_text;
  uint8_t is_auto_reply = 0;
  uint8_t is_gm = 0;
  uint32_t receive_Time = 0;
  int32_t iJob = 0;
};

class ChatMgr {
 public:
  static ChatMgr* getInstance();

  void Init();
  void Destroy();
  // The record in the chat tab of its channel; with bLeftTip also as a
  // bottom-left notice.
  void ShowInfoByChatChannel(const s_receive_chat_info& record, bool bLeftTip);

  ChatMgr(const ChatMgr&) = delete;
  ChatMgr& operator=(const ChatMgr&) = delete;

 private:
  ChatMgr() = default;
};
