// The chat's messages: a line said on a channel, a private line addressed
// by name (a whole line message behind the name), a game-master order, and
// the server's line or refusal, and the server's broadcasts. Texts are UTF-16 units; a line's text
// runs to its zero unit or the message's end. Byte-packed, little-endian.
#pragma once

#include <cstdint>

#include "Base/s_net_cmd.h"

#pragma pack(push, 1)

inline constexpr int kChatNameUnits = 32;
inline constexpr int kGmCommandUnits = 128;

struct NET_SIC_role_char : s_net_cmd {
  uint32_t dwDestRoleID;  // all bits set: no single addressee
  uint8_t byChannel;
  uint8_t byAutoReply;
  uint32_t dw_safe_code;
  int32_t iTag;  // the sender's role type, -1 without a local player
  WCHAR szMsg[1];
};
static_assert(sizeof(NET_SIC_role_char) == 24);

struct NET_SIC_role_char_secret : s_net_cmd {
  WCHAR name[kChatNameUnits];
  // A whole NET_SIC_role_char follows.
  uint8_t role_char_p_message[1];
};
static_assert(sizeof(NET_SIC_role_char_secret) == 73);

struct NET_SIC_gm_command : s_net_cmd {
  WCHAR szCommand[kGmCommandUnits];
};
static_assert(sizeof(NET_SIC_gm_command) == 264);

struct NET_SIS_role_char : s_net_cmd {
  uint32_t dw_error_code;
  uint32_t dwSrcRoleID;
  uint32_t dwDestRoleID;
  uint8_t byChannel;
  uint8_t byAutoReply;
  int32_t iTag;
  uint8_t bGM;
  WCHAR szMsg[1];
};
static_assert(sizeof(NET_SIS_role_char) == 29);

// The broadcasts: an event of another player, the marquee string and the
// shutdown countdown.
struct HearSayChannel {
  uint32_t dwRoleID;  // all bits set: none
  uint32_t dwParam0;
  uint32_t dwParam1;
  uint32_t dwParam2;
  uint32_t dwParam3;
  int32_t bChatChannel;
  int32_t eType;  // an EHearSayType
};
static_assert(sizeof(HearSayChannel) == 28);

struct NET_SIS_HearSayChannel : s_net_cmd {
  HearSayChannel stData;
  uint8_t cBuffer[1];  // a guild name in UTF-16 for the castle event
};
static_assert(sizeof(NET_SIS_HearSayChannel) == 37);

inline constexpr int kMarqueeUnits = 256;

struct NET_SIS_paomadeng_string : s_net_cmd {
  WCHAR msg[kMarqueeUnits];
};
static_assert(sizeof(NET_SIS_paomadeng_string) == 520);

struct NET_SIS_ShutDown_Time : s_net_cmd {
  int32_t nTime;
};
static_assert(sizeof(NET_SIS_ShutDown_Time) == 12);

#pragma pack(pop)
