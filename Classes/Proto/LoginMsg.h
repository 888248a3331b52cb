// The messages of the login: the proofs, the identity check and the
// registration to the login server, its answers (the proof's with the game
// server's port and a verify code, the queue, the server's facts and
// clock, JSON documents), and the join of the game server. Byte-packed,
// little-endian, after the message header; sent messages are zero-filled
// before their fields are set, and each char array holds a zero-ended
// text.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Base/s_net_cmd.h"

#pragma pack(push, 1)

constexpr size_t kUserNameBytes = 32;
constexpr size_t kPasswordBytes = 36;  // 32 hexadecimal digits of the digest and a zero
constexpr size_t kRegistTextBytes = 128;
constexpr size_t kRealNameBytes = 32;

struct NET_C2L_proof : s_net_cmd {
  char szUserName[kUserNameBytes];
  uint32_t dwType;
  uint32_t dwCurVersionID;
  uint32_t dw_world_name_crc;
  char szPsd[kPasswordBytes];
  char szGUID[256];
};
static_assert(sizeof(NET_C2L_proof) == 344);

// 13 + n bytes: the n bytes of a JSON text, then one zero byte.
struct NET_C2L_json_proof : s_net_cmd {
  uint32_t oJsonLength;
  char oJson[1];
};
static_assert(sizeof(NET_C2L_json_proof) == 13);

struct NET_C2L_regist_account_spreader : s_net_cmd {
  uint32_t dw_world_name_crc;
  char szUserName[kUserNameBytes];
  char szPsd[kPasswordBytes];
  char szRealName[kRegistTextBytes];
  char szIdentity[kRegistTextBytes];
  uint32_t dwQuestionID;
  char szAnswer[kRegistTextBytes];
  char szMail[kRegistTextBytes];
  char szPhone[kRegistTextBytes];
  uint32_t dwSpreaderID;
};
static_assert(sizeof(NET_C2L_regist_account_spreader) == 728);

// The proof's fields, then the legal name (GBK) and the identity number.
struct NET_C2L_realName : s_net_cmd {
  char szUserName[kUserNameBytes];
  uint32_t dwType;
  uint32_t dwCurVersionID;
  uint32_t dw_world_name_crc;
  char szPsd[kPasswordBytes];
  char szGUID[256];
  char szRealName[kRealNameBytes];
  char szShenFenZhen[kRealNameBytes];
};
static_assert(sizeof(NET_C2L_realName) == 408);

struct NET_L2C_proof_result : s_net_cmd {
  uint32_t dw_error_code;
  int32_t bGuard;
  uint32_t dwIndex;
  uint32_t dwVerifyCode;
  uint32_t dw_account_id;
  uint32_t dw_ip;
  uint32_t dwPort;
  uint8_t special_account;
};
static_assert(sizeof(NET_L2C_proof_result) == 37);

struct NET_L2C_queue : s_net_cmd {
  uint32_t dwPosition;
  uint32_t dw_time;
};
static_assert(sizeof(NET_L2C_queue) == 16);

struct NET_L2C_realName_result : s_net_cmd {
  uint32_t dw_error_code;
  char szAccountName[32];
};
static_assert(sizeof(NET_L2C_realName_result) == 44);

struct NET_L2C_regist_result : s_net_cmd {
  uint32_t dw_error_code;
};
static_assert(sizeof(NET_L2C_regist_result) == 12);

// Header only; its arrival announces a 64-bit server.
struct NET_SIS_server_type : s_net_cmd {};
static_assert(sizeof(NET_SIS_server_type) == 8);

struct NET_SIS_server_version : s_net_cmd {
  uint32_t ver;
};
static_assert(sizeof(NET_SIS_server_version) == 12);

struct NET_SIS_synchronize_time : s_net_cmd {
  uint32_t dw_time;  // a tagDWORDTime word
};
static_assert(sizeof(NET_SIS_synchronize_time) == 12);

// 8 + n bytes: a JSON text up to the end of the message.
struct NET_SIS_json_base_msg : s_net_cmd {
  char msgRoot[1];
};
static_assert(sizeof(NET_SIS_json_base_msg) == 9);

struct NET_SIC_join_game : s_net_cmd {
  uint32_t dw_account_id;
  uint32_t dwVerifyCode;
  uint8_t deviceType;
};
static_assert(sizeof(NET_SIC_join_game) == 17);

struct NET_SIS_join_game : s_net_cmd {
  uint32_t dw_error_code;
  int32_t nGMPrivilege;
};
static_assert(sizeof(NET_SIS_join_game) == 16);

#pragma pack(pop)
