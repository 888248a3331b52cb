// A received chat record, as the chat shows it and as the managers below
// the chat build their system lines.
#pragma once

#include <cstdint>
#include <string>

// The channels on the wire; the value travels in one byte.
enum ESendChatChannel : int32_t {
  ESCC_NULL = -1,
  ESCC_Near = 0,
  ESCC_Secret = 1,
  ESCC_Team = 2,
  ESCC_Guild = 3,
  ESCC_Map = 4,
  ESCC_World = 5,
  ESCC_Qianli = 6,
  ESCC_Decree = 7,
  ESCC_Hearsay = 8,
  ESCC_Combat = 9,
  ESCC_Affiche = 10,
  ESCC_GM = 11,
  ESCC_System = 12,
  ESCC_SiLiao = 13,
  ESCC_System_Online_Remain = 14,
  ESCC_System_No_System = 15,
  ESCC_System_White = 16,
  ESCC_System_White_Yellow = 17,
  ESCC_System_White_Green = 18,
  ESCC_System_White_Pink = 19,
  ESCC_System_White_Purple = 20,
  ESCC_Red_Cue = 21,
  ESCC_End = 22,
};

// The history tabs of the chat window.
enum EReceiveChatChannel : int32_t {
  ERCC_NULL = -1,
  ERCC_All = 0,
  ERCC_Decree = 1,
  ERCC_Qianli = 2,
  ERCC_Map = 3,
  ERCC_Guild = 4,
  ERCC_Team = 5,
  ERCC_Near = 6,
  ERCC_SiLiao = 7,
  ERCC_System = 8,
  ERCC_END = 9,
};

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

  void Copy(const s_receive_chat_info& other) {
    if (this != &other) *this = other;
  }
};

// One line the player sent; the time in milliseconds of the 32-bit clock.
struct s_send_chat_info {
  uint32_t send_time = 0;
  ESendChatChannel send_channel = ESCC_Near;
  std::string send_text;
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
