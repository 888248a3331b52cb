// The mail messages: the mailbox list, one mail, its content and
// attachments, reading, deleting and taking attachments, the three send
// layouts the mail window builds, and the server's notices of new and
// deleted mail. Byte-packed, little-endian.
#pragma once

#include <cstdint>

#include "Base/s_net_cmd.h"

#pragma pack(push, 1)

// Both lengths count 16-bit units, so the fields take 38 and 256 bytes. This one sizes the name in
// the list records and also the recipient in the send layouts; changing it shifts the fields
// behind both.
inline constexpr int kMailTitleUnits = 19;
inline constexpr int kMailContentUnits = 128;

// The flags travel as 32-bit integers; as bool they would take one byte each and pull the later
// fields forward.
struct tagClientMailInfo {
  uint32_t dwID;
  uint32_t dwSendRoleID;
  int32_t bReed;
  int32_t bWithdrawal;
  uint32_t dwSolve;
  uint32_t dwGiveMoney;
  uint8_t byType;
};
static_assert(sizeof(tagClientMailInfo) == 25);

// Same field order as tagClientMailInfo with both amounts as signed 64-bit. The two agree up to
// offset 16; after it dwGiveMoney moves from 20 to 24 and byType from 24 to 32, so neither can be
// read through the other.
struct tagClientMailInfoEx {
  uint32_t dwID;
  uint32_t dwSendRoleID;
  int32_t bReed;
  int32_t bWithdrawal;
  int64_t dwSolve;
  int64_t dwGiveMoney;
  uint8_t byType;
};
static_assert(sizeof(tagClientMailInfoEx) == 33);

// The single byte that ends the embedded record leaves dwType at the odd offset 38 + 25 = 63. Copy
// such fields out by value, since an ordinary pointer to them would be misaligned.
struct tagMailInfo {
  char16_t szName[kMailTitleUnits];
  tagClientMailInfo stMailInfo;
  uint32_t dwType;
  uint32_t dwFreeTime;
};
static_assert(sizeof(tagMailInfo) == 71);

struct tagMailInfoEx {
  char16_t szName[kMailTitleUnits];
  tagClientMailInfoEx stMailInfo;
  uint32_t dwType;
  uint32_t dwFreeTime;
};
static_assert(sizeof(tagMailInfoEx) == 79);

// The n_num records start at offset 12 and [1] only marks the place: three mails take 12 + 3 * 71
// = 225 bytes. An empty list is 12 bytes, shorter than sizeof, so a length check has to start from
// the head.
struct NET_SIS_get_own_mail : s_net_cmd {
  int32_t n_num;
  tagMailInfo stMailInfo[1];
};
static_assert(sizeof(NET_SIS_get_own_mail) == 12 + 71);

struct NET_SIS_get_own_mail_ex : s_net_cmd {
  int32_t n_num;
  tagMailInfoEx stMailInfo[1];
};
static_assert(sizeof(NET_SIS_get_own_mail_ex) == 12 + 79);

struct NET_SIS_send_mail : s_net_cmd {
  uint32_t dwError;
};
static_assert(sizeof(NET_SIS_send_mail) == 12);

struct NET_SIS_inform_new_mail : s_net_cmd {
  uint32_t dwMailID;
};
static_assert(sizeof(NET_SIS_inform_new_mail) == 12);

struct NET_SIS_get_one_mail : s_net_cmd {
  tagMailInfo stMailInfo;
};
static_assert(sizeof(NET_SIS_get_one_mail) == 79);

struct NET_SIS_get_one_mail_ex : s_net_cmd {
  tagMailInfoEx stMailInfo;
};
static_assert(sizeof(NET_SIS_get_one_mail_ex) == 87);

struct NET_SIS_inform_delete_mail : s_net_cmd {
  uint32_t dwMailID;
};
static_assert(sizeof(NET_SIS_inform_delete_mail) == 12);

struct NET_SIS_delete_mail : s_net_cmd {
  uint32_t dwError;
};
static_assert(sizeof(NET_SIS_delete_mail) == 12);

// Here the error comes before the mail id, while the read and accept answers put the id first.
// Either order makes 16 bytes, so the size assertion doesn't notice a swap.
struct NET_SIS_delete_mail_Ex : s_net_cmd {
  uint32_t dwError;
  uint32_t dwMailID;
};
static_assert(sizeof(NET_SIS_delete_mail_Ex) == 16);

struct NET_SIS_read_mail : s_net_cmd {
  uint32_t dwMailID;
  uint32_t dwError;
};
static_assert(sizeof(NET_SIS_read_mail) == 16);

struct NET_SIS_get_mail_content : s_net_cmd {
  uint32_t dwMailID;
  char16_t szContent[1];  // zero-terminated, up to the message's end
};
static_assert(sizeof(NET_SIS_get_mail_content) == 14);

struct NET_SIS_get_mail_item : s_net_cmd {
  uint32_t dwMailID;
  uint32_t dwGiveMoney;
  int32_t n32ItemNum;
  uint8_t byData[1];  // item and equipment records back to back
};
static_assert(sizeof(NET_SIS_get_mail_item) == 21);

// The wider money moves the count from offset 16 to 20 and the records from 20 to 24.
struct NET_SIS_get_mail_item_ex : s_net_cmd {
  uint32_t dwMailID;
  int64_t dwGiveMoney;
  int32_t n32ItemNum;
  uint8_t byData[1];
};
static_assert(sizeof(NET_SIS_get_mail_item_ex) == 25);

struct NET_SIS_accept_mail : s_net_cmd {
  uint32_t dwMailID;
  uint32_t dwError;
};
static_assert(sizeof(NET_SIS_accept_mail) == 16);

struct NET_SIS_get_mail_num : s_net_cmd {
  uint32_t dwMainNum;
  int32_t bRead;
};
static_assert(sizeof(NET_SIS_get_mail_num) == 16);

struct NET_SIC_get_own_mail : s_net_cmd {};
static_assert(sizeof(NET_SIC_get_own_mail) == 8);

// One mail named by its id: get_one_mail, get_mail_content, read_mail,
// delete_mail.
struct NET_SIC_mail_id : s_net_cmd {
  uint32_t dwMailID;
};
static_assert(sizeof(NET_SIC_mail_id) == 12);

struct NET_SIC_accept_accessory_mail : s_net_cmd {
  uint32_t dwMailID;
  uint32_t dw_safe_code;
};
static_assert(sizeof(NET_SIC_accept_accessory_mail) == 16);

struct NET_SIC_get_mail_num : s_net_cmd {
  uint32_t dw_role_id;
};
static_assert(sizeof(NET_SIC_get_mail_num) == 12);

struct tagMailBase {
  uint32_t dwID;
  uint32_t dwSendRoleID;
  uint32_t dwRecvRoleID;
  int32_t bAtOnce;
  int32_t bSend;
  int32_t bReed;
  int32_t bWithdrawal;
  uint32_t dwSolve;
  uint32_t dwGiveMoney;
  uint8_t byType;
  int32_t n_yuanbao_type;
  // Unlike the arrays that end a message, this is really one element: the two times follow at
  // offset 49, and a second serial would overwrite them.
  int64_t n64ItemSerial[1];
  uint32_t dwSendTime;
  uint32_t dwRecvTime;
};
static_assert(sizeof(tagMailBase) == 57);

struct tagMailBaseClientEx {
  uint32_t dwID;
  uint32_t dwSendRoleID;
  uint32_t dwRecvRoleID;
  int32_t bAtOnce;
  int32_t bSend;
  int32_t bReed;
  int32_t bWithdrawal;
  int64_t dwSolve;
  int64_t dwGiveMoney;
  uint8_t byType;
  int32_t n_yuanbao_type;
  int64_t n64ItemSerial[1];
  uint32_t dwSendTime;
  uint32_t dwRecvTime;
};
static_assert(sizeof(tagMailBaseClientEx) == 65);

// Ten serial slots in place of one add 9 * 8 = 72 bytes, 65 + 72 = 137. No field counts the slots
// in use, and all ten travel.
struct tagMailBaseClientEx2 {
  uint32_t dwID;
  uint32_t dwSendRoleID;
  uint32_t dwRecvRoleID;
  int32_t bAtOnce;
  int32_t bSend;
  int32_t bReed;
  int32_t bWithdrawal;
  int64_t dwSolve;
  int64_t dwGiveMoney;
  uint8_t byType;
  int32_t n_yuanbao_type;
  int64_t n64ItemSerial[10];
  uint32_t dwSendTime;
  uint32_t dwRecvTime;
};
static_assert(sizeof(tagMailBaseClientEx2) == 137);

// The three send layouts, built by the mail window.
template <class Mail>
struct NET_SIC_send_mail_of : s_net_cmd {
  uint32_t dwNPCID;
  char16_t szName[kMailTitleUnits];  // the recipient
  char16_t szContent[kMailContentUnits];
  uint32_t dwRecvCrc;
  // Starts at offset 310 in each of the three layouts; its size alone decides where dw_safe_code
  // lands: 367, 375 or 447.
  Mail stMail;
  uint32_t dw_safe_code;
};
using NET_SIC_send_mail = NET_SIC_send_mail_of<tagMailBase>;
using NET_SIC_send_mail_ex = NET_SIC_send_mail_of<tagMailBaseClientEx>;
using NET_SIC_send_mail_ex2 = NET_SIC_send_mail_of<tagMailBaseClientEx2>;
static_assert(sizeof(NET_SIC_send_mail) == 371);
static_assert(sizeof(NET_SIC_send_mail_ex) == 379);
static_assert(sizeof(NET_SIC_send_mail_ex2) == 451);

#pragma pack(pop)
