// The guild's messages: the guild list and applications, the own guild
// (its base record, members and applicants), the changes the server
// broadcasts, invitations, the castle siege, and every guild request.
// Fixed texts are UTF-16 fields, zero-ended within the field unless they
// fill it; a text declared with one unit at the end runs to the end of
// the message. Dates are the packed 32-bit date-time. Byte-packed,
// little-endian.
#pragma once

#include <cstdint>

#include "Base/s_net_cmd.h"

#pragma pack(push, 1)

// Wire sizes, not just limits: changing one moves the fields behind it and fails the size checks.
// A name may use all 32 units and then has no zero unit, so a reader has to stop at the field's
// end and a terminated copy needs 33 units.
inline constexpr int kGuildNameUnits = 32;
inline constexpr int kGuildPositions = 10;
inline constexpr int kGuildPosNameUnits = 12;

// Records.

struct tagGuildWarInfo {
  uint32_t dwGuildID;
  uint8_t byLevel;
  int32_t nMemberNumber;
  int32_t nApplyLevel;
  int16_t nRank;
  // Test the bit with a mask, not by comparing the whole value: 3 has bit 0 set and still means
  // online.
  int16_t bits;     // bit 0: online
  int32_t bAttack;  // signed up for the castle siege
  WCHAR szGuildName[kGuildNameUnits];
  WCHAR szLeaderName[kGuildNameUnits];
  uint8_t b_refuse_apply;  // a flag byte: any value but 0 is yes
};
static_assert(sizeof(tagGuildWarInfo) == 150);

// The same 786-byte record is embedded in the initial guild state and in the later
// synchronization, so a layout change here affects both messages. The size check catches a changed
// total, but not two fields of equal width that trade places.
struct tagGuildBase {
  uint32_t dwID;
  uint32_t dwFounderNameID;
  uint32_t dwLeaderRoleID;
  uint32_t dwSpecState;
  uint8_t byLevel;
  uint8_t byHoldCity[3];
  int32_t nApplyLevel;
  int64_t nFund;
  int32_t nMaterial;
  int32_t nReputation;
  int32_t nGroupPurchase;
  int16_t n16Peace;
  int16_t n16MemberNum;
  int16_t n16Rank;
  uint8_t byMinJoinLevel;
  uint8_t byAffairRemainTimes;
  int32_t bCommendation;
  int32_t nDailyCost;
  int32_t nProsperity;
  int32_t bFormal;
  // A byte can hold more than the 12 slots of the array behind it, so limit it before using it as
  // a loop bound.
  uint8_t bySignatoryNum;
  uint32_t dwSignRoleID[12];
  uint32_t dwCreateTime;
  uint32_t dwMianzhanTime;
  uint32_t dwJujueTime;
  WCHAR szPosName[kGuildPositions][kGuildPosNameUnits];
  // Sized by its own literal, which equals kGuildPositions. Changing that constant resizes
  // szPosName but not this array.
  uint32_t dwPosPower[10];
  uint32_t dwEnemyID[10];
  uint32_t dwLeagueID;
  uint32_t dwUnLeagueBeginTime;
  int16_t n16DKP[5];
  int32_t bSignUpAttack;
  uint32_t dwValue;
  // One unit in place, not a text running to the message's end, because fixed fields follow: this
  // unit is at offset 475 and n32ScriptData starts at 477. Reading on past it would take script
  // data for text.
  WCHAR szText[1];
  int32_t n32ScriptData[64];
  int32_t n_family_name[6];
  int32_t n_name[6];
  int32_t b_hasOpenServerReceive;
  uint8_t b_refuse_apply;  // a flag byte: any value but 0 is yes
};
static_assert(sizeof(tagGuildBase) == 786);

struct tagGuildMember {
  uint32_t dw_role_id;
  int32_t eGuildPos;
  int32_t nTotalContribution;
  int32_t nContribution;
  int32_t nExploit;
  int32_t nSalary;
  int32_t bUseGuildWare;
  int32_t bBallot;
  int32_t bWar;
  int32_t nDKP;
  uint32_t dwJoinTime;
  int32_t nTotalFund;
};
static_assert(sizeof(tagGuildMember) == 48);

// A different layout from tagGuildMember, so convert field by field: the position is one byte here
// and an int32 there. byLevel is a full int32 in spite of its prefix, at the unaligned offset 5.
struct tagGuildMemInfo {
  uint32_t dw_role_id;
  int8_t n8GuildPos;
  int32_t byLevel;
  uint8_t bySex;
  uint8_t byClass;
  int32_t nCurContrib;
  int32_t nDKP;
  uint32_t dwTimeLastLogout;
  uint8_t bOnline;  // a flag byte: any value but 0 is yes
  uint32_t dwJoinTime;
  uint32_t dwMapID;
  uint8_t bInWar;  // a flag byte: any value but 0 is yes
  int32_t n32_Rating;
  int32_t nTotalFund;
};
static_assert(sizeof(tagGuildMemInfo) == 41);

struct tag_guild_recrguit_info {
  uint32_t dw_role_id;
  int32_t n_level;
  int32_t e_class;
  int32_t b_line;
};
static_assert(sizeof(tag_guild_recrguit_info) == 16);

// Answers and news.

struct NET_SIS_get_all_guild_info : s_net_cmd {
  int32_t nNum;
  // The first of nNum records, which start at offset 12. The message needs 12 + 150 * nNum bytes,
  // so 3 guilds take 462. sizeof already counts one record, so an empty list of 12 bytes is
  // shorter than the struct. nNum is signed: rule out negative values before multiplying.
  tagGuildWarInfo guilds[1];
};

struct NET_SIS_join_guild_recruit : s_net_cmd {
  uint32_t dw_guild_id;
  uint32_t dw_error;
};
static_assert(sizeof(NET_SIS_join_guild_recruit) == 16);

struct NET_SIS_leave_guild_recruit : s_net_cmd {
  uint32_t dw_error;
};
static_assert(sizeof(NET_SIS_leave_guild_recruit) == 12);

struct NET_SIS_get_guild_symbol : s_net_cmd {
  uint32_t dwGuildID;
  // The text starts at offset 12, and its length is the message size less 12, halved for UTF-16
  // units. No zero unit is promised within the message, so the size has to bound the read.
  WCHAR bySymbol[1];
};

struct NET_SIS_get_role_init_state_guild : s_net_cmd {
  tagGuildBase sGuildBase;
  // Starts at offset 794, directly behind the base record.
  tagGuildMember sGuildMember;
};
static_assert(sizeof(NET_SIS_get_role_init_state_guild) == 842);

struct NET_SIS_guild_dismiss_broad : s_net_cmd {
  uint32_t dwGuildID;
  WCHAR szGuildName[1];
};

struct NET_SIS_guild_get_all_member : s_net_cmd {
  uint32_t dw_error_code;
  int16_t n16Num;
  // Records start at offset 14 and take 41 bytes each, so 2 members make a message of 96 bytes.
  // Check n16Num against the message size before walking them.
  tagGuildMemInfo members[1];
};

struct NET_SIS_guild_leave_broad : s_net_cmd {
  uint32_t dwSrcRoleID;
};
static_assert(sizeof(NET_SIS_guild_leave_broad) == 12);

struct NET_SIS_guild_upgrade : s_net_cmd {
  int32_t eType;
  uint8_t byNewLevel;
};
static_assert(sizeof(NET_SIS_guild_upgrade) == 13);

struct NET_SIS_guild_tenet_change_broad : s_net_cmd {
  uint32_t dw_role_id;
  WCHAR szTenet[1];
};

struct NET_SIS_Guild_donate_fund : s_net_cmd {
  uint32_t dw_error_code;
};
static_assert(sizeof(NET_SIS_Guild_donate_fund) == 12);

struct NET_SIS_synchronize_guild_info : s_net_cmd {
  tagGuildBase sGuildBase;
};
static_assert(sizeof(NET_SIS_synchronize_guild_info) == 794);

struct NET_SIS_guild_appoint_broad : s_net_cmd {
  uint32_t dwSrcRoleID;
  uint32_t dwDstRoleID;
  int32_t ePos;
};
static_assert(sizeof(NET_SIS_guild_appoint_broad) == 20);

struct NET_SIS_Modify_ApplyLevel : s_net_cmd {
  int32_t nLevel;
  uint32_t dwErrorCode;
};
static_assert(sizeof(NET_SIS_Modify_ApplyLevel) == 16);

// The role id comes before the code, while messages such as NET_SIS_guild_get_all_member put the
// code first. Swapping the two would keep the size at 16 and pass the check below.
struct NET_SIS_agree_join : s_net_cmd {
  uint32_t dwRoleID;
  uint32_t dwErrorCode;
};
static_assert(sizeof(NET_SIS_agree_join) == 16);

struct NET_SIS_get_guild_tenet : s_net_cmd {
  WCHAR szGuildTenet[1];
};

struct NET_SIS_guild_contribution : s_net_cmd {
  uint32_t dw_role_id;
  int32_t nContribution;
  int32_t nTotalContribution;
};
static_assert(sizeof(NET_SIS_guild_contribution) == 20);

struct NET_SIS_guild_symbol_broad : s_net_cmd {
  uint32_t dw_role_id;
  WCHAR szText[1];
};

struct NET_SIS_query_guild_recruit : s_net_cmd {
  int32_t n_num;
  // Records start at offset 12 and take 16 bytes each: 5 applicants make 92 bytes.
  tag_guild_recrguit_info entries[1];
};

struct NET_SIS_remote_role_guild_info_change : s_net_cmd {
  uint32_t dw_role_id;
  uint32_t dwGuildID;
  // One signed byte, where NET_SIS_guild_appoint_broad sends the position as an int32.
  int8_t n8GuildPos;
};
static_assert(sizeof(NET_SIS_remote_role_guild_info_change) == 17);

struct NET_SIS_guild_kick_broad : s_net_cmd {
  uint32_t dwDstRoleID;
};
static_assert(sizeof(NET_SIS_guild_kick_broad) == 12);

struct NET_SIS_guild_trunover_broad : s_net_cmd {
  uint32_t dwSrcRoleID;
  uint32_t dwDstRoleID;
};
static_assert(sizeof(NET_SIS_guild_trunover_broad) == 16);

struct NET_SIS_Guild_msg : s_net_cmd {
  int32_t nChangeValue;
  uint8_t byType;
};
static_assert(sizeof(NET_SIS_Guild_msg) == 13);

struct NET_SIS_guild_failed_disposal : s_net_cmd {
  uint32_t dw_error_code;
};
static_assert(sizeof(NET_SIS_guild_failed_disposal) == 12);

struct NET_SIS_noagree_join : s_net_cmd {
  uint32_t dwRoleID;
  uint32_t dwErrorCode;
};
static_assert(sizeof(NET_SIS_noagree_join) == 16);

struct NET_SIS_guild_join_broad : s_net_cmd {
  uint32_t dw_role_id;
  uint32_t dwRoleNameID;
  // The name starts at offset 16, behind both ids, and is bounded by the message size.
  WCHAR szRoleName[1];
};

struct NET_SIS_guild_join_request : s_net_cmd {
  uint32_t dwSrcRoleID;
  uint32_t dwGuildID;
  int32_t b_sign;
};
static_assert(sizeof(NET_SIS_guild_join_request) == 20);

struct NET_SIS_guild_join_request_result : s_net_cmd {
  uint32_t dw_error_code;
  uint32_t dwInviterID;
  uint32_t dwInviteeID;
};
static_assert(sizeof(NET_SIS_guild_join_request_result) == 20);

struct NET_SIS_Modify_RefuseApply : s_net_cmd {
  uint8_t bRefuse;  // a flag byte: any value but 0 is yes
};
static_assert(sizeof(NET_SIS_Modify_RefuseApply) == 9);

struct NET_SIS_join_guild_recruit_to_leader : s_net_cmd {};
static_assert(sizeof(NET_SIS_join_guild_recruit_to_leader) == 8);

struct NET_SIS_guild_position_name_change : s_net_cmd {
  uint32_t dwGuildID;
  WCHAR szPosName[kGuildPositions][kGuildPosNameUnits];
};
static_assert(sizeof(NET_SIS_guild_position_name_change) == 252);

// A byte text of at most 512 bytes, read within the message.
struct NET_SIS_common_phone_error_string : s_net_cmd {
  char msg[1];
};
// The field declares a single char, so the length comes from the message: the smaller of this cap
// and the bytes behind the 8-byte header. A 20-byte message holds at most 12 bytes of text.
inline constexpr size_t kGuildErrorStringBytes = 512;

// The castle siege.

struct NET_SIS_get_Castle_data : s_net_cmd {
  uint32_t dwData[6];
};
static_assert(sizeof(NET_SIS_get_Castle_data) == 32);

struct NET_SIS_Castle_ID_Tmp : s_net_cmd {
  uint32_t dwGuildID;
};
static_assert(sizeof(NET_SIS_Castle_ID_Tmp) == 12);

struct NET_SIS_sign_up_attack : s_net_cmd {
  uint32_t dw_error_code;
};
static_assert(sizeof(NET_SIS_sign_up_attack) == 12);

struct NET_SIS_get_Castle_reward : s_net_cmd {
  uint32_t dw_error_code;
};
static_assert(sizeof(NET_SIS_get_Castle_reward) == 12);

// Requests. Those with a text are built in a buffer of their own size.

struct NET_SIC_get_all_guild_info : s_net_cmd {
  int32_t bCastleList;
};
static_assert(sizeof(NET_SIC_get_all_guild_info) == 12);

struct NET_SIC_get_guild_symbol : s_net_cmd {
  uint32_t dwGuildID;
};
static_assert(sizeof(NET_SIC_get_guild_symbol) == 12);

struct NET_SIC_join_guild_recruit : s_net_cmd {
  uint32_t dw_role_id;
  uint32_t dw_guild_id;
};
static_assert(sizeof(NET_SIC_join_guild_recruit) == 16);

struct NET_SIC_leave_guild_recruit : s_net_cmd {
  uint32_t dw_role_id;
};
static_assert(sizeof(NET_SIC_leave_guild_recruit) == 12);

// The agree, refuse, invitation by id, kick requests: one role id.
struct NET_SIC_guild_role : s_net_cmd {
  uint32_t dwRoleID;
};
static_assert(sizeof(NET_SIC_guild_role) == 12);

// Here dw_error_code carries the player's choice, not a failure, and a zeroed message would
// therefore accept the invitation.
struct NET_SIC_guild_join_request_result : s_net_cmd {
  uint32_t dw_error_code;  // 0 accept, 1 refuse
  uint32_t dwDstRoleID;    // the inviter
  uint32_t dwDstGuildID;
};
static_assert(sizeof(NET_SIC_guild_join_request_result) == 20);

// Only the fixed 16 bytes. sizeof covers no text, so a sender that appends one has to add its
// bytes to the buffer size.
struct NET_SIC_guild_create_head : s_net_cmd {
  int64_t n64ItemID;
};
static_assert(sizeof(NET_SIC_guild_create_head) == 16);

// The apply level and the dismissal (an NPC id, always 0), one int32.
struct NET_SIC_guild_value : s_net_cmd {
  int32_t nValue;
};
static_assert(sizeof(NET_SIC_guild_value) == 12);

struct NET_SIC_guild_byte : s_net_cmd {
  uint8_t byValue;
};
static_assert(sizeof(NET_SIC_guild_byte) == 9);

struct NET_SIC_guild_appoint : s_net_cmd {
  uint32_t dw_role_id;
  int32_t ePos;
};
static_assert(sizeof(NET_SIC_guild_appoint) == 16);

struct NET_SIC_guild_trunover : s_net_cmd {
  uint32_t dw_role_id;
  uint32_t dw_safe_code;
};
static_assert(sizeof(NET_SIC_guild_trunover) == 16);

// Built by the guild window's script itself.
struct NET_SIC_Request_Allia : s_net_cmd {
  uint32_t targetGuildID;
  uint32_t payType;
  int64_t count;
  int64_t dur;
};
static_assert(sizeof(NET_SIC_Request_Allia) == 32);

struct NET_SIC_Request_War : s_net_cmd {
  uint32_t targetGuildID;
  uint32_t payType;
  int64_t count;
  int64_t dur;
};
static_assert(sizeof(NET_SIC_Request_War) == 32);

struct NET_SIC_Agree_Allia : s_net_cmd {
  uint32_t targetGuildID;
  int32_t IsAgree;
};
static_assert(sizeof(NET_SIC_Agree_Allia) == 16);

// Carries the whole table of 10 names, 240 bytes, even when one name changes. The names start at
// offset 8 here but at 12 in the server's broadcast, which puts the guild id first.
struct NET_SIC_guild_position_name_change : s_net_cmd {
  WCHAR szPosName[kGuildPositions][kGuildPosNameUnits];
};
static_assert(sizeof(NET_SIC_guild_position_name_change) == 248);

#pragma pack(pop)
