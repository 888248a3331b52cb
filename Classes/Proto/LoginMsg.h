// The messages of the login: the proofs and the registration to the login
// server, its answer with the game server's port and a verify code, and
// the join of the game server. Byte-packed, little-endian, after the
// message header; sent messages are zero-filled before their fields are
// set, and each char array holds a zero-ended text.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Base/s_net_cmd.h"

#pragma pack(push, 1)

constexpr size_t kUserNameBytes = 32;
constexpr size_t kPasswordBytes = 36;  // 32 hexadecimal digits of the digest and a zero
constexpr size_t kRegistTextBytes = 128;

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
