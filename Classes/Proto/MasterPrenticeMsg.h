// The master-and-apprentice messages: applications both ways and their
// answers, the member list, a new apprentice, breaking a relation,
// graduation, teaching and the log-ins. Ids are 64-bit; all bits set
// mean none. Byte-packed, little-endian.
#pragma once

#include <cstdint>

#include "Base/s_net_cmd.h"

#pragma pack(push, 1)

// The single-byte fields put eClass at offset 10 and eMemberType at 15, so both are unaligned and
// have to be copied out by value.
struct tagMPMember {
  uint64_t dw_role_id;
  uint8_t byLevel;
  uint8_t bOnline;
  int32_t eClass;
  uint8_t bySex;
  int32_t eMemberType;
};
static_assert(sizeof(tagMPMember) == 19);

// Requests.

struct NET_SIC_make_master : s_net_cmd {
  uint64_t dwMaster;
};
static_assert(sizeof(NET_SIC_make_master) == 16);

// The reply to an application: dwPrentice names the applicant, as NET_SIS_make_master_extend does,
// and byAck carries the decision.
struct NET_SIC_make_master_extend : s_net_cmd {
  uint64_t dwPrentice;
  uint8_t byAck;
};
static_assert(sizeof(NET_SIC_make_master_extend) == 17);

struct NET_SIC_make_prentice : s_net_cmd {
  uint64_t dwPrentice;
};
static_assert(sizeof(NET_SIC_make_prentice) == 16);

struct NET_SIC_make_prentice_extend : s_net_cmd {
  uint64_t dwMaster;
  uint8_t byAck;
};
static_assert(sizeof(NET_SIC_make_prentice_extend) == 17);

struct NET_SIC_master_prentice_break : s_net_cmd {
  // All 64 bits have to be set; a 32-bit all-ones value would widen to 0x00000000FFFFFFFF, which
  // is not the mark for none.
  uint64_t dwNpcID;  // always all bits set
  uint64_t dw_role_id;
};
static_assert(sizeof(NET_SIC_master_prentice_break) == 24);

struct NET_SIC_say_goodbye_to_master : s_net_cmd {
  uint8_t byAck;  // always 1
};
static_assert(sizeof(NET_SIC_say_goodbye_to_master) == 9);

struct NET_SIC_Master_teach_Prentice : s_net_cmd {
  uint64_t dwPrentice;
};
static_assert(sizeof(NET_SIC_Master_teach_Prentice) == 16);

// Answers and news.

struct NET_SIS_make_master : s_net_cmd {
  uint64_t dwMaster;
  uint64_t dwError;
};
static_assert(sizeof(NET_SIS_make_master) == 24);

struct NET_SIS_make_master_extend : s_net_cmd {
  uint64_t dwPrentice;  // the applicant
};
static_assert(sizeof(NET_SIS_make_master_extend) == 16);

struct NET_SIS_make_master_result_to_master : s_net_cmd {
  uint64_t dwPrentice;
};
static_assert(sizeof(NET_SIS_make_master_result_to_master) == 16);

struct NET_SIS_make_prentice : s_net_cmd {
  uint64_t dwPrentice;
  uint64_t dwError;
};
static_assert(sizeof(NET_SIS_make_prentice) == 24);

struct NET_SIS_make_prentice_extend : s_net_cmd {
  uint64_t dwMaster;  // the inviting master
};
static_assert(sizeof(NET_SIS_make_prentice_extend) == 16);

struct NET_SIS_make_prentice_result_to_prentice : s_net_cmd {
  uint64_t dwMaster;
};
static_assert(sizeof(NET_SIS_make_prentice_result_to_prentice) == 16);

struct NET_SIS_new_prentice : s_net_cmd {
  tagMPMember stMember;
};
static_assert(sizeof(NET_SIS_new_prentice) == 27);

// The byNumber records start at offset 9: three members take 9 + 3 * 19 = 66 bytes. The one-byte
// count limits a list to 255 members.
struct NET_SIS_master_and_prentices : s_net_cmd {
  uint8_t byNumber;
  tagMPMember stMember[1];
};
static_assert(sizeof(NET_SIS_master_and_prentices) == 9 + 19);

// Only one id travels, despite the name.
struct NET_SIS_master_moral_and_gradates : s_net_cmd {
  uint64_t dwMasterID;
};
static_assert(sizeof(NET_SIS_master_moral_and_gradates) == 16);

// The leading byte puts dw_role_id at the odd offset 9, while the request of the same name has it
// at 16, so the two need separate reads.
struct NET_SIS_master_prentice_break : s_net_cmd {
  uint8_t byMasterOP;
  uint64_t dw_role_id;
};
static_assert(sizeof(NET_SIS_master_prentice_break) == 17);

struct NET_SIS_prentice_graduate : s_net_cmd {
  uint64_t dwPrentice;
};
static_assert(sizeof(NET_SIS_prentice_graduate) == 16);

// The error comes last, at offset 24 behind the experience, not at 16 as in the make_master and
// make_prentice answers.
struct NET_SIS_Master_teach_Prentice : s_net_cmd {
  uint64_t dwPrentice;
  uint64_t dwAddExp;
  uint64_t dw_error;
};
static_assert(sizeof(NET_SIS_Master_teach_Prentice) == 32);

struct NET_SIS_Prentice_Login : s_net_cmd {
  uint64_t dwPrentice;
};
static_assert(sizeof(NET_SIS_Prentice_Login) == 16);
// Adds no member, so it keeps the log-in's 16 bytes yet stays a type of its own; a field added to
// the base changes both messages.
struct NET_SIS_Prentice_Logout : NET_SIS_Prentice_Login {};

#pragma pack(pop)
