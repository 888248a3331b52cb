// A received chat record, as the chat shows it and as the managers below
// the chat build their system lines.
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

// A system chat line: both role ids all ones, channel ESCC_System, no
// names, no time, job -1.
inline s_receive_chat_info systemChatLine(const std::string& text) {
  s_receive_chat_info line;
  line.send_role_id = 0xFFFFFFFF;
  line.receive_role_id = 0xFFFFFFFF;
  line.send_channel = ESCC_System;
  line.chat_text = text;
  line.receive_Time = 0xFFFFFFFF;
  line.iJob = -1;
  return line;
}
