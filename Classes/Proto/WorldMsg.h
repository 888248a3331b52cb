// The game server's world messages that the world manager binds while the
// player is in the world: the state records of other players and of
// creatures (each followed by its buff records), moves, turns and
// removals, HP, attribute, level and experience changes, deaths and
// revives, map changes and triggers, notices and the return to role
// selection. Byte-packed, little-endian. Positions are three floats (x,
// height, z); the map plane uses x and z. Layouts with 64-bit values carry
// the suffix _ex.
#pragma once

#include <cstdint>

#include "Base/s_net_cmd.h"
#include "Proto/LocalPlayerMsg.h"
#include "Proto/RemoteRoleMsg.h"
#include "Proto/RoleDisplayMsg.h"
#include "Proto/RoleInitStateMsg.h"

#pragma pack(push, 1)

// Another player's record in the practising layouts: the base record's
// fields with 32- or 64-bit attributes, then the practice partner.
template <class Att>
struct RemoteRoleData2 {
  uint32_t dwID;
  int32_t nLevel;
  float fPos[3];
  float fFaceTo[3];
  uint32_t dwState;  // bit 0: dead
  // Starts at offset 36 of the record, which is not a multiple of 8. Copy the value out rather
  // than pass a pointer to it to code that expects alignment.
  int64_t n64RoleState;
  int32_t ePKState;
  int32_t iPKValue;
  uint32_t dwGuildID;
  uint32_t dwTeamID;
  uint16_t u16CurActTitleID;
  tagDisplaySet sDisplaySet;
  tagAvatarAtt Avatar;
  tagAvatarEquip AvatarEquip;
  // The only part whose width depends on Att. The two asserted sizes differ by 600 bytes, which is
  // 150 attributes at 4 extra bytes each. The fields before it keep their offsets in both layouts
  // and those after it move by 600.
  Att nAtt[kRemoteRoleAttributes];
  int32_t eClassType;
  uint32_t dwMountRideTypeID;
  uint8_t bySolidateLevel;
  int32_t e_role_camp;
  uint8_t byLeader;
  uint32_t dwTargetID;
  uint32_t dwEquipRating;
  int32_t nBuffNum;
  uint32_t dwCompracticePartner;
  int32_t nVIPLevel;
  uint32_t dwRedZuiFlag;
  uint32_t dw_pricitce;
};
using tagRemoteRoleData2 = RemoteRoleData2<int32_t>;
using tagRemoteRoleData2Ex = RemoteRoleData2<int64_t>;
// 144 bytes before the attributes, 600 of attributes and 42 after them. A change to tagDisplaySet,
// tagAvatarAtt or tagAvatarEquip shows up here too.
static_assert(sizeof(tagRemoteRoleData2) == 786);
static_assert(sizeof(tagRemoteRoleData2Ex) == 1386);

// A monster, gatherable object or NPC.
template <class Att>
struct RemoteCreatureData {
  // The order differs from the player record: the type id comes second and dwState stands before
  // the position, so the two records share no common head beyond dwID.
  uint32_t dwID;
  uint32_t dw_data_id;  // creature type id
  int32_t nLevel;
  uint32_t dwState;  // bit 0: dead; bit 8: transformed
  float fPos[3];
  float fFaceTo[3];
  Att nAtt[kRemoteRoleAttributes];
  uint32_t dwGuildID;
  uint32_t dwTaggedOwner;
  int32_t eCreType;     // ECreatureType: 1 monster, 2 gatherable, 3 NPC, 4 pet
  uint32_t dwTargetID;  // owner or summoner
  // The creature's own fields follow this count, so the buff records start only after the whole
  // record and not right behind the count.
  int32_t nBuffNum;
  int32_t bNewCreate;
  int32_t bDynamic;
  uint32_t dwFirstHurtId;
};
using tagRemoteCreatureData = RemoteCreatureData<int32_t>;
using tagRemoteCreatureDataEx = RemoteCreatureData<int64_t>;
static_assert(sizeof(tagRemoteCreatureData) == 672);
static_assert(sizeof(tagRemoteCreatureDataEx) == 1272);

// The look of a player that a monster wears.
struct tagRemoteRoleLikeData {
  // Carries no position, attributes or buff count. Those come from the creature record that
  // follows it in CreatureLikeRoleMsg.
  uint32_t dwID;
  int32_t nLevel;
  int64_t n64RoleState;
  uint16_t u16CurActTitleID;
  tagDisplaySet sDisplaySet;
  tagAvatarAtt Avatar;
  tagAvatarEquip AvatarEquip;
  int32_t eClassType;
  uint32_t dwMountRideTypeID;
  uint8_t bySolidateLevel;
  int32_t e_role_camp;
  uint32_t dwEquipRating;
  char16_t Name[128];
};
static_assert(sizeof(tagRemoteRoleLikeData) == 373);

// A state message: its record, then the buff records that run to the end.
template <class Data, class BuffT>
struct RemoteStateMsg : s_net_cmd {
  // The record's size sets where the buffs begin: at 8 + 786 = 794 for tagRemoteRoleData2 and at 8
  // + 1386 = 1394 for its 64-bit form. Data and BuffT must therefore be of the same width family,
  // as the aliases below pair them.
  Data RoleData;
  // A placeholder for a run of records. sizeof counts one of them, so a message without buffs is
  // shorter than sizeof; the fixed part ends at the offset of Buff.
  BuffT Buff[1];
};
using RemoteRoleStateView = RemoteStateMsg<tagRemoteRoleData, tagBuffMsgInfo>;
using NET_SIS_get_remote_role_state_pricitce = RemoteStateMsg<tagRemoteRoleData2, tagBuffMsgInfo>;
using NET_SIS_get_remote_role_state_pricitce_ex =
    RemoteStateMsg<tagRemoteRoleData2Ex, tagBuffMsgInfoEx>;
using NET_SIS_get_remote_creature_state = RemoteStateMsg<tagRemoteCreatureData, tagBuffMsgInfo>;
using NET_SIS_get_remote_creature_state_ex =
    RemoteStateMsg<tagRemoteCreatureDataEx, tagBuffMsgInfoEx>;

// Two records in a row, the worn look first. The look has one layout for both widths, so the
// creature record starts at 8 + 373 = 381 either way, and the buffs at 1053 or, with 64-bit
// attributes, at 1653.
template <class Data, class BuffT>
struct CreatureLikeRoleMsg : s_net_cmd {
  tagRemoteRoleLikeData RoleData;
  Data CreatureData;
  BuffT Buff[1];
};
using NET_SIS_get_remote_creature_like_role_state =
    CreatureLikeRoleMsg<tagRemoteCreatureData, tagBuffMsgInfo>;
using NET_SIS_get_remote_creature_like_role_state_ex =
    CreatureLikeRoleMsg<tagRemoteCreatureDataEx, tagBuffMsgInfoEx>;

// Extends the plain stand message by appending, so the inherited fields keep their offsets and the
// added one sits at offset 36. A field added to the base would shift it and trip the assert.
struct NET_SIS_synchronize_stand_pricitce : NET_SIS_synchronize_stand {
  uint32_t dw_pricitce;
};
static_assert(sizeof(NET_SIS_synchronize_stand_pricitce) == 40);

struct NET_SIS_synchronize_teleport : s_net_cmd {
  uint32_t dw_role_id;
  float dstPos[3];
};
static_assert(sizeof(NET_SIS_synchronize_teleport) == 24);

struct NET_SIC_monster_change_face : s_net_cmd {
  uint32_t monster_map_id;
  float faceTo[3];
};
static_assert(sizeof(NET_SIC_monster_change_face) == 24);

// The values travel on the wire as eType of NET_SIS_special_move, so they must not be renumbered.
// The field is a plain int32_t and can hold numbers not named here.
enum ESpecialMoveType : int32_t {
  ESMT_Repel = 0,
  ESMT_Assault = 1,
  ESMT_Teleport = 2,
  ESMT_Pull = 3,
  ESMT_TenStepStrike = 4,
};

struct NET_SIS_special_move : s_net_cmd {
  int32_t eType;  // ESpecialMoveType
  uint32_t dw_role_id;
  float vDestPos[3];
};
static_assert(sizeof(NET_SIS_special_move) == 28);

struct NET_SIS_get_remote_role_leave_pricitce : s_net_cmd {
  uint32_t RoleID;
};
static_assert(sizeof(NET_SIS_get_remote_role_leave_pricitce) == 12);

struct NET_SIS_Collide_End : s_net_cmd {
  uint32_t roleID;
};
static_assert(sizeof(NET_SIS_Collide_End) == 12);

struct NET_SIS_remote_creature_first_hurt : s_net_cmd {
  uint32_t dwID;
  uint32_t dwFirstHurtId;
};
static_assert(sizeof(NET_SIS_remote_creature_first_hurt) == 16);

// HP, attributes, level and experience.

enum ERoleHPChangeCause : int32_t {
  ERHPCC_SkillDamage = 0,
  ERHPCC_BuffDamage = 1,
  ERHPCC_Other = 2,
  ERHPCC_NotPlayAnim = 3,
};

template <class Value>
struct RoleHpChange : s_net_cmd {
  uint32_t dw_role_id;
  int32_t eCause;  // ERoleHPChangeCause
  uint8_t bMiss;
  uint8_t bCrit;
  uint8_t bBlocked;
  // Begins at offset 19, after three one-byte flags. In the _ex form it is 8 bytes and each later
  // field moves by 4, while nHPChangeOther stays 32 bits in both.
  Value nHPChange;
  int32_t nHPChangeOther;
  uint32_t dwSrcRoleID;
  uint32_t dwMisc;
  uint32_t dwMisc2;
  uint32_t dwSerial;
};
using NET_SIS_role_hp_change = RoleHpChange<int32_t>;
using NET_SIS_role_hp_change_ex = RoleHpChange<int64_t>;
static_assert(sizeof(NET_SIS_role_hp_change) == 43);
static_assert(sizeof(NET_SIS_role_hp_change_ex) == 47);

// Has no role id, unlike SingleRemoteAttChange, whose value therefore sits 4 bytes further on, at
// offset 16 instead of 12.
template <class Value>
struct SingleRoleAttChange : s_net_cmd {
  int32_t eType;  // ERoleAttribute
  Value nValue;
};
using NET_SIS_single_role_att_change = SingleRoleAttChange<int32_t>;
using NET_SIS_single_role_att_change_ex = SingleRoleAttChange<int64_t>;
static_assert(sizeof(NET_SIS_single_role_att_change) == 16);
static_assert(sizeof(NET_SIS_single_role_att_change_ex) == 20);

// The stride of the lists below: 8 bytes, or 12 with a 64-bit value. Without the packing the
// 64-bit form would normally be padded to 16, and each entry after the first would be read from
// the wrong place.
template <class Value>
struct RoleAttValue {
  int32_t eType;
  Value nValue;
};
using tagRoleAttValue = RoleAttValue<int32_t>;
using tagRoleAttValue64 = RoleAttValue<int64_t>;

template <class Value>
struct MultipleRoleAttChange : s_net_cmd {
  // 16 bits wide, so the list starts at offset 14. Three entries end at 14 + 3 * 8 = 38, or at 14
  // + 3 * 12 = 50 in the _ex form.
  int16_t type;
  int32_t n_num;
  RoleAttValue<Value> value[1];
};
using NET_SIS_mutiple_role_att_change = MultipleRoleAttChange<int32_t>;
using NET_SIS_mutiple_role_att_change_ex = MultipleRoleAttChange<int64_t>;
static_assert(sizeof(NET_SIS_mutiple_role_att_change) == 14 + 8);
static_assert(sizeof(NET_SIS_mutiple_role_att_change_ex) == 14 + 12);

template <class Value>
struct SingleRemoteAttChange : s_net_cmd {
  uint32_t dw_role_id;
  int32_t eType;
  Value nValue;
};
using NET_SIS_single_remote_att_change = SingleRemoteAttChange<int32_t>;
using NET_SIS_single_remote_att_change_ex = SingleRemoteAttChange<int64_t>;
static_assert(sizeof(NET_SIS_single_remote_att_change) == 20);
static_assert(sizeof(NET_SIS_single_remote_att_change_ex) == 24);

template <class Value>
struct MultipleRemoteAttChange : s_net_cmd {
  uint32_t dw_role_id;
  // Signed, and the layout sets no upper bound, so the received length has to limit the list.
  // Three entries need 16 + 3 * 8 = 40 bytes, or 52 in the _ex form.
  int32_t n_num;
  RoleAttValue<Value> value[1];
};
using NET_SIS_mutiple_remote_att_change = MultipleRemoteAttChange<int32_t>;
using NET_SIS_mutiple_remote_att_change_ex = MultipleRemoteAttChange<int64_t>;
static_assert(sizeof(NET_SIS_mutiple_remote_att_change) == 16 + 8);
static_assert(sizeof(NET_SIS_mutiple_remote_att_change_ex) == 16 + 12);

// The guild's member position message is read in this layout as well, so a change here reaches
// that reader too.
struct NET_SIS_change_role_level : s_net_cmd {
  uint32_t dw_role_id;
  int32_t nLevel;
  int32_t bKill;
};
static_assert(sizeof(NET_SIS_change_role_level) == 20);

template <class Value>
struct ChangeRoleExp : s_net_cmd {
  // Both amounts widen together, so the _ex message is 8 bytes longer and bKill moves from offset
  // 16 to 24.
  Value nExp;
  Value nChange;
  int32_t bKill;
  int32_t nSpecial;
};
using NET_SIS_change_role_exp = ChangeRoleExp<int32_t>;
using NET_SIS_change_role_exp_ex = ChangeRoleExp<int64_t>;
static_assert(sizeof(NET_SIS_change_role_exp) == 24);
static_assert(sizeof(NET_SIS_change_role_exp_ex) == 32);

enum EHitTargetCause : int32_t { EHTC_Skill = 0, EHTC_Item = 1 };

struct NET_SIS_hit_target : s_net_cmd {
  uint32_t dw_role_id;
  uint32_t dwSrcRoleID;
  int32_t eCause;   // EHitTargetCause
  uint32_t dwMisc;  // the skill id
  uint32_t dwSerial;
};
static_assert(sizeof(NET_SIS_hit_target) == 28);

constexpr int kDayClearCounters = 40;

struct NET_SIS_role_day_claer : s_net_cmd {
  // One byte per counter, so a count tops out at 255. Only types 0 to 39 may be used as an index.
  uint8_t byDayClear[kDayClearCounters];  // by ERoleDayClearType
};
static_assert(sizeof(NET_SIS_role_day_claer) == 48);

struct NET_SIS_get_active_info : s_net_cmd {
  int32_t n32_active_num;
  int32_t n32_active_data[20];
  // Flags of 4 bytes each: 8 + 4 + 80 + 20 gives the 112 asserted below.
  int32_t b_active_receive[5];
};
static_assert(sizeof(NET_SIS_get_active_info) == 112);

struct NET_SIS_leave_exp_clueon : s_net_cmd {
  int32_t nExp;
  int32_t dw_logout_time;
};
static_assert(sizeof(NET_SIS_leave_exp_clueon) == 16);

struct NET_SIS_pickup_leave_exp : s_net_cmd {
  int32_t nExp;
  uint32_t dwError;
};
static_assert(sizeof(NET_SIS_pickup_leave_exp) == 16);

// Shares its name with the answer above but not its layout: two 16-bit fields here, two 32-bit
// ones there.
struct NET_SIC_pickup_leave_exp : s_net_cmd {
  int16_t n16Type;
  int16_t nLeaveTime;
};
static_assert(sizeof(NET_SIC_pickup_leave_exp) == 12);

// Carries no text despite its name, just two ids.
struct NET_SIS_set_tempt_creature_name : s_net_cmd {
  uint32_t dw_creature_id;
  uint32_t dw_TargetID;
};
static_assert(sizeof(NET_SIS_set_tempt_creature_name) == 16);

struct NET_SIS_move_speed_change : s_net_cmd {
  uint32_t dw_role_id;
  float m_walk_speed;
  float m_run_speed;
  float m_ride_walk_speed;
  float m_ride_run_speed;
  float curPos[3];
  float faceTo[3];
};
static_assert(sizeof(NET_SIS_move_speed_change) == 52);

struct NET_SIS_move_speed_change_ex : s_net_cmd {
  uint32_t dw_role_id;
  // Only the two speeds on foot widen, to double, while the riding speeds stay float. The position
  // thus moves from offset 28 to 36, and one value type for all speeds, as in the templates above,
  // would not describe both layouts.
  double m_walk_speed;
  double m_run_speed;
  float m_ride_walk_speed;
  float m_ride_run_speed;
  float curPos[3];
  float faceTo[3];
};
static_assert(sizeof(NET_SIS_move_speed_change_ex) == 60);

struct NET_SIS_HangUp : s_net_cmd {
  uint32_t ulRoleId;
  uint32_t ulOpen;
  // Fixed at 512 bytes. The layout does not promise a terminating zero, so bound reads by the
  // array's size.
  char szParameter[512];
};
static_assert(sizeof(NET_SIS_HangUp) == 528);

struct NET_SIS_Nickname_Color : s_net_cmd {
  uint32_t ulRoleId;
  uint32_t ulRed;
  uint32_t ulGreen;
  uint32_t ulBlue;
  uint32_t ulAlpha;
};
static_assert(sizeof(NET_SIS_Nickname_Color) == 28);

constexpr int kNameColors = 10;

struct NET_SIS_Nickname_Colors_New : s_net_cmd {
  uint32_t ulRoleId;
  float iIntervalTime;
  uint8_t iShowType;
  // A byte can say up to 255, but the array has kNameColors rows; clamp it to 10 before using it
  // as a loop bound.
  uint8_t nCount;
  // All ten rows are part of the message whatever nCount says: 8 + 4 + 4 + 1 + 1 + 30 = 48.
  // Channels are single bytes here, against 32 bits each in NET_SIS_Nickname_Color.
  uint8_t nColors[kNameColors][3];  // red, green, blue
};
static_assert(sizeof(NET_SIS_Nickname_Colors_New) == 48);

// Death and revive.

struct NET_SIS_role_dead : s_net_cmd {
  uint32_t dw_role_id;
  int32_t eCause;
  uint32_t dwSrcRoleID;  // the killer; 0xFFFFFFFF for none
  uint32_t dwMisc;
  uint32_t dwMisc2;
  uint32_t dwSerial;
  int32_t eSuggestRevive;
  // 32 bits here, while the flag of the same name in RoleHpChange is one byte.
  int32_t bCrit;
  int32_t bHitFly;  // the killing creature's type id; -1 for a named role
  int32_t nCoolDownRevive;
};
static_assert(sizeof(NET_SIS_role_dead) == 48);

struct NET_SIS_role_revive : s_net_cmd {
  uint32_t dw_error_code;
  uint32_t dw_role_id;
};
static_assert(sizeof(NET_SIS_role_revive) == 16);

// Names just two of the possible values and leaves a gap between them, so it is no basis for a
// table index or a range check.
enum ERoleReviveType : int32_t { ERRT_ReturnCity = 0, ERRT_Perfection = 6 };

struct NET_SIC_role_revive : s_net_cmd {
  int32_t eType;  // ERoleReviveType
  // At offset 12, unaligned; the packing keeps the message at 8 + 4 + 8 + 4 = 24 bytes.
  int64_t n64ItemID;
  uint32_t dw_safe_code;
};
static_assert(sizeof(NET_SIC_role_revive) == 24);

// Map change and triggers.

struct NET_SIS_SendAdd_Trigger : s_net_cmd {
  uint32_t dw_att_id;
  float boxPos[3];
  uint32_t dw_map_id;
  int64_t modelID;
  float boxSize[3];
};
static_assert(sizeof(NET_SIS_SendAdd_Trigger) == 48);

// Not the body of NET_SIS_SendAdd_Trigger: that one has the map id between boxPos and modelID, so
// the two must be converted field by field and not by copying bytes.
struct OneTrigger {
  uint32_t dw_att_id;
  float boxPos[3];
  int64_t modelID;
  float boxSize[3];
};
static_assert(sizeof(OneTrigger) == 36);

struct NET_SIS_SendAll_Trigger : s_net_cmd {
  uint32_t dw_map_id;
  // The number of 36-byte records from offset 16: two triggers make 16 + 72 = 88 bytes. The count
  // is a full 32 bits, so the product needs 64-bit arithmetic when it is compared with the
  // received length.
  uint32_t nSize;
  OneTrigger triggers[1];
};
static_assert(sizeof(NET_SIS_SendAll_Trigger) == 16 + 36);

struct NET_SIS_SendDel_Trigger : s_net_cmd {
  // The trigger id comes first and the map id second, the reverse of the order of ideas in
  // SendAll_Trigger, where one map id heads the whole list.
  uint32_t dw_att_id;
  uint32_t dw_map_id;
};
static_assert(sizeof(NET_SIS_SendDel_Trigger) == 16);

// Notices, sounds and the return to role selection.

struct NET_SIS_paomadeng_string_vertical : s_net_cmd {
  // char16_t keeps a unit at 2 bytes on every platform where wchar_t may take 4, which gives 8 +
  // 512 = 520. Text that fills all 256 units leaves no room for a terminating zero.
  char16_t msg[256];
};
static_assert(sizeof(NET_SIS_paomadeng_string_vertical) == 520);

struct NET_SIS_sound_help : s_net_cmd {
  uint32_t roleid;
  uint32_t soundID;
};
static_assert(sizeof(NET_SIS_sound_help) == 16);

struct NET_SIS_return_role_select : s_net_cmd {
  uint32_t dw_error_code;
};
static_assert(sizeof(NET_SIS_return_role_select) == 12);

// Header only.
struct NET_SIC_return_role_select : s_net_cmd {};
// A derived struct without members adds no bytes to the 8-byte header, so sizeof is the length to
// send.
static_assert(sizeof(NET_SIC_return_role_select) == 8);

// Header only.
struct NET_SIC_load_complete : s_net_cmd {};
static_assert(sizeof(NET_SIC_load_complete) == 8);

#pragma pack(pop)
