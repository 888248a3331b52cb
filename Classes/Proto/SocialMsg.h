// The friends' messages: the three lists and their changes, friend
// requests and answers, the foe's position, flowers, joint practice,
// marriage and the role card. Names are 32 UTF-16 units, zero-ended
// within the field unless they fill it. Ids of all bits set mean none.
// Byte-packed, little-endian. The card request and answer are the
// inspection's (Proto/InspectMsg.h); the end of a role state the role
// manager's (Proto/RoleManagerMsg.h).
#pragma once

#include <cstdint>

#include "Base/s_net_cmd.h"

#pragma pack(push, 1)

// Fixes the byte layout of the social messages and holds no logic, so a sender or handler works
// directly on these structs. Each message derives from s_net_cmd, whose 8 bytes come first, and
// one-byte packing puts every field right after the one before it. The size checks stop the build
// when an edit shifts a layout, which would otherwise break agreement with the server. Requests
// that can fail are answered by a message with an error code, while the list messages carry a
// count and then records.
inline constexpr int kSocialNameUnits = 32;

// The lists.

struct tagFriendInfo {
  uint32_t uFriendID;
  uint32_t dwFriVal;
  uint8_t byGroup;
  // Sits at offset 9 of the record because of the single byte before it. Copy such fields by
  // value; a plain int32_t pointer to one may be misaligned.
  int32_t bOnline;
  int32_t nLevel;
  int32_t eClassType;
  uint8_t bySex;
};
static_assert(sizeof(tagFriendInfo) == 22);

struct tagBlackInfo {
  uint32_t uBlackID;
  int32_t nLevel;
  int32_t eClassType;
  uint8_t bySex;
};
static_assert(sizeof(tagBlackInfo) == 13);

struct tagEnemyInfo {
  uint32_t dwEnemyID;
  int32_t nLevel;
  int32_t eClassType;
  uint8_t bySex;
  // Starts at offset 13 of the record (4 + 4 + 4 + 1), so it is not aligned to eight bytes.
  int64_t i64_time;
};
static_assert(sizeof(tagEnemyInfo) == 21);

struct tagFriUpdate {
  uint32_t dw_role_id;
  int32_t bOnline;
  int32_t nLevel;
};
static_assert(sizeof(tagFriUpdate) == 12);

// Record i starts at 12 + 22 * i, so three records need 78 bytes. The struct's own 34 bytes
// already count one record, while an empty list needs only 12. Check n_num against the received
// size before reading beyond the first record.
struct NET_SIS_send_friend_list : s_net_cmd {
  int32_t n_num;
  tagFriendInfo FriendInfo[1];
};
static_assert(sizeof(NET_SIS_send_friend_list) == 12 + 22);

struct NET_SIS_send_black_list : s_net_cmd {
  int32_t n_num;
  tagBlackInfo BlackInfo[1];
};
static_assert(sizeof(NET_SIS_send_black_list) == 12 + 13);

struct NET_SIS_send_enemy_list : s_net_cmd {
  int32_t n_num;
  tagEnemyInfo EnemyInfo[1];
};
static_assert(sizeof(NET_SIS_send_enemy_list) == 12 + 21);

// The records refresh only the online flag and level. Group, friendship value, class and sex have
// to come from the friend record with the same id.
struct NET_SIS_update_friend_state : s_net_cmd {
  int32_t n_num;
  tagFriUpdate FriUpdate[1];
};
static_assert(sizeof(NET_SIS_update_friend_state) == 12 + 12);

// The fields follow another order than tagFriendInfo and leave out group and friendship value, so
// a friend record must be filled field by field, not by a block copy.
struct NET_SIS_role_make_friend : s_net_cmd {
  uint32_t uDestRoleID;
  int32_t bOnline;
  int32_t nLevel;
  int32_t eClassType;
  uint8_t by_sex;
  uint32_t dw_error_code;
};
static_assert(sizeof(NET_SIS_role_make_friend) == 29);

struct NET_SIS_role_cancel_friend : s_net_cmd {
  uint32_t uDestRoleID;
  uint8_t byGroup;
  uint32_t dw_error_code;
};
static_assert(sizeof(NET_SIS_role_cancel_friend) == 17);

struct NET_SIS_move_to_black_list : s_net_cmd {
  uint32_t uDestRoleID;
  uint8_t byOldGroup;
  int32_t bOnline;
  int32_t nLevel;
  int32_t eClassType;
  uint8_t by_sex;
  uint32_t dw_error_code;
};
static_assert(sizeof(NET_SIS_move_to_black_list) == 30);

struct NET_SIS_delete_black_list : s_net_cmd {
  uint32_t uDestRoleID;
  uint32_t dw_error_code;
};
static_assert(sizeof(NET_SIS_delete_black_list) == 16);

// Unlike tagEnemyInfo this has an online flag and no time, and its sex byte comes last.
struct NET_SIS_add_enemy : s_net_cmd {
  uint32_t dwDestRoleID;
  int32_t nLevel;
  int32_t eClassType;
  int32_t bOnline;
  uint8_t by_sex;
};
static_assert(sizeof(NET_SIS_add_enemy) == 25);

struct NET_SIS_remove_enemy : s_net_cmd {
  uint32_t dwDestRoleID;
};
static_assert(sizeof(NET_SIS_remove_enemy) == 12);

// Answers the delete request and so has an error code; NET_SIS_remove_enemy has the id alone.
struct NET_SIS_delete_enemy_list : s_net_cmd {
  uint32_t dwDestRoleID;
  uint32_t dw_error_code;
};
static_assert(sizeof(NET_SIS_delete_enemy_list) == 16);

struct NET_SIS_login_to_friend : s_net_cmd {
  uint32_t dw_role_id;
};
static_assert(sizeof(NET_SIS_login_to_friend) == 12);
// Adds no fields, so the layout stays at 12 bytes, yet it is a type of its own and can have its
// own handler.
struct NET_SIS_logout_to_friend : NET_SIS_login_to_friend {};

// Requests of the lists.

struct NET_SIC_role_make_friend : s_net_cmd {
  uint32_t uDestRoleID;  // all bits set: by name
  WCHAR scr_name[kSocialNameUnits];
};
static_assert(sizeof(NET_SIC_role_make_friend) == 76);

struct NET_CIS_make_friend_answer : s_net_cmd {
  uint32_t dw_scr_id;
  uint8_t agreed;
};
static_assert(sizeof(NET_CIS_make_friend_answer) == 13);

struct NET_SIC_role_cancel_friend : s_net_cmd {
  uint32_t uDestRoleID;
};
static_assert(sizeof(NET_SIC_role_cancel_friend) == 12);

struct NET_SIC_move_to_black_list : s_net_cmd {
  uint32_t uDestRoleID;
  WCHAR target_name[kSocialNameUnits];
};
static_assert(sizeof(NET_SIC_move_to_black_list) == 76);

struct NET_SIC_delete_black_list : s_net_cmd {
  uint32_t uDestRoleID;
};
static_assert(sizeof(NET_SIC_delete_black_list) == 12);

struct NET_SIC_delete_enemy_list : s_net_cmd {
  uint32_t dwDestRoleID;
};
static_assert(sizeof(NET_SIC_delete_enemy_list) == 12);

struct NET_SIC_get_enemy_position : s_net_cmd {
  uint32_t dwDestRoleID;
};
static_assert(sizeof(NET_SIC_get_enemy_position) == 12);

struct NET_SIC_update_friend_state : s_net_cmd {};
static_assert(sizeof(NET_SIC_update_friend_state) == 8);

// Requests of others and answers.

struct NET_CIS_make_friend_request : s_net_cmd {
  uint32_t dw_scr_id;  // the asking role
  WCHAR scr_name[kSocialNameUnits];
};
static_assert(sizeof(NET_CIS_make_friend_request) == 76);

struct NET_SIC_make_friend_answer : s_net_cmd {
  WCHAR target_name[kSocialNameUnits];
  // Follows the name directly at offset 72. A name of 32 units has no zero before this byte, so
  // reading the name must stop at 32 units.
  int8_t agreed;
};
static_assert(sizeof(NET_SIC_make_friend_answer) == 73);

// Gives the map plane only, without a height; the coordinates mean something only together with
// dwMapID.
struct NET_SIS_get_enemy_position : s_net_cmd {
  float fx;
  float fz;
  uint32_t dw_role_id;
  uint32_t dwMapID;
  uint32_t dw_error_code;
};
static_assert(sizeof(NET_SIS_get_enemy_position) == 28);

// Flowers.

struct NET_SIC_send_gift : s_net_cmd {
  uint32_t dwDestRoleID;
  uint8_t byLevel;
};
static_assert(sizeof(NET_SIC_send_gift) == 13);

struct NET_SIS_send_gift_to_friend : s_net_cmd {
  uint32_t dwSrcRoleID;
  uint8_t byLevel;
  // Four bytes wide despite its prefix: it covers offsets 13 to 16, and the error code starts at
  // 17.
  uint32_t byAddValue;
  uint32_t dw_error_code;
};
static_assert(sizeof(NET_SIS_send_gift_to_friend) == 21);

// Joint practice.

struct NET_SIC_invite_practice : s_net_cmd {
  uint32_t dwDestRoleID;
};
static_assert(sizeof(NET_SIC_invite_practice) == 12);

struct NET_SIS_invite_practice_to_both : s_net_cmd {
  uint32_t dwSrcRoleID;
  uint32_t dw_error_code;
};
static_assert(sizeof(NET_SIS_invite_practice_to_both) == 16);

// Returns the inviter's id from NET_SIS_invite_practice_to_both, which ties the answer to its
// invitation. The flag takes four bytes here, unlike the one-byte flag of the friend answers.
struct NET_SIC_invite_practice_reply : s_net_cmd {
  uint32_t dwSrcRoleID;  // the inviter
  int32_t bAgree;
};
static_assert(sizeof(NET_SIC_invite_practice_reply) == 16);

struct NET_SIS_invite_practice_to_src : s_net_cmd {
  uint32_t dwSrcRoleID;
  uint32_t dwDesRoleID;
  uint32_t dw_error_code;
};
static_assert(sizeof(NET_SIS_invite_practice_to_src) == 20);

struct NET_SIC_cancel_practice : s_net_cmd {
  uint32_t dwPartnerID;
};
static_assert(sizeof(NET_SIC_cancel_practice) == 12);

// Marriage.

struct NET_SIC_male_propose : s_net_cmd {
  uint32_t dwDestRoleID;
};
static_assert(sizeof(NET_SIC_male_propose) == 12);

struct NET_SIS_propose_to_both : s_net_cmd {
  uint32_t dwSrcRoleID;  // the proposer
  uint32_t dw_error_code;
};
static_assert(sizeof(NET_SIS_propose_to_both) == 16);

struct NET_SIC_propose_reply : s_net_cmd {
  uint32_t dwSrcRoleID;  // the proposer
  int32_t bAgree;
};
static_assert(sizeof(NET_SIC_propose_reply) == 16);

struct NET_SIS_propose_reply_to_both : s_net_cmd {
  uint32_t dwSrcRoleID;  // the proposer
  uint32_t dwDesRoleID;  // the answering role
  uint32_t dw_error_code;
};
static_assert(sizeof(NET_SIS_propose_reply_to_both) == 20);

// The header alone is enough, since the request names no partner.
struct NET_SIC_role_divorce : s_net_cmd {};
static_assert(sizeof(NET_SIC_role_divorce) == 8);

struct NET_SIS_role_divorce_to_both : s_net_cmd {
  uint32_t dw_SrcRole_ID;  // the role that asked
  uint32_t dw_error_code;
};
static_assert(sizeof(NET_SIS_role_divorce_to_both) == 16);

struct NET_SIC_get_qbjj_reward : s_net_cmd {};
static_assert(sizeof(NET_SIC_get_qbjj_reward) == 8);

struct NET_SIS_get_qbjj_reward : s_net_cmd {
  uint32_t dw_error_code;
};
static_assert(sizeof(NET_SIS_get_qbjj_reward) == 12);

struct NET_SIS_update_role_script_data : s_net_cmd {
  uint32_t dw_role_id;
  // Signed, so a handler that uses it as an array index has to check both ends of the range.
  int32_t nindex;
  uint32_t dwvalue;
};
static_assert(sizeof(NET_SIS_update_role_script_data) == 20);

// The role card.

inline constexpr int kCityUnits = 7;
inline constexpr int kSignatureUnits = 31;

struct tagCustomVCardData {
  uint8_t byConstellation;
  WCHAR chCity[kCityUnits];
  // Counts bytes, not characters: a signature of 10 UTF-16 units gives 20, and the full 31 units
  // give 62. The byte can hold up to 255, so limit it to the size of byData before copying.
  uint8_t bySignatureSize;  // bytes that follow
  uint8_t byData[kSignatureUnits * 2];
};
static_assert(sizeof(tagCustomVCardData) == 78);

// The card starts at offset 12 and has a fixed 78 bytes (1 + 14 + 1 + 62), however short the
// signature is.
struct NET_SIC_set_role_card : s_net_cmd {
  uint32_t dw_role_id;
  tagCustomVCardData customVCardData;
};
static_assert(sizeof(NET_SIC_set_role_card) == 90);

struct NET_SIS_set_role_card : s_net_cmd {
  uint32_t dw_error_code;
  uint32_t dw_role_id;
};
static_assert(sizeof(NET_SIS_set_role_card) == 16);

#pragma pack(pop)
