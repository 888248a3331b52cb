// The game server's messages about other roles in view: a player's state
// record, the walk, run and stand synchronisation and the removal.
// Byte-packed, little-endian. Positions are three floats (x, height, z);
// the map plane uses x and z.
#pragma once

#include <cstdint>

#include "Base/s_net_cmd.h"
#include "Proto/RoleDisplayMsg.h"
#include "Proto/RoleInitStateMsg.h"

#pragma pack(push, 1)

constexpr int kRemoteRoleAttributes = 150;

// The fixed part of another player's record: nBuffNum tagBuffMsgInfo
// records follow it (the server's 798 counts one of them).
struct tagRemoteRoleData {
  uint32_t dwID;
  int32_t nLevel;
  float fPos[3];
  float fFaceTo[3];
  uint32_t dwState;  // bit 0: dead
  int64_t n64RoleState;
  int32_t ePKState;
  int32_t iPKValue;
  uint32_t dwGuildID;
  uint32_t dwTeamID;
  uint16_t u16CurActTitleID;
  tagDisplaySet sDisplaySet;
  tagAvatarAtt Avatar;
  tagAvatarEquip AvatarEquip;
  int32_t nAtt[kRemoteRoleAttributes];  // by ERoleAttribute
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
};
static_assert(sizeof(tagRemoteRoleData) == 782);

// 790 + 16 * RoleData.nBuffNum bytes.
struct NET_SIS_get_remote_role_state : s_net_cmd {
  tagRemoteRoleData RoleData;
};
static_assert(sizeof(NET_SIS_get_remote_role_state) == 790);

struct NET_SIS_synchronize_walk : s_net_cmd {
  uint32_t dw_role_id;
  float srcPos[3];
  float dstPos[3];
  float curTime;  // seconds already spent on the move
  float fXZSpeed;
  uint8_t bCollide;
};
static_assert(sizeof(NET_SIS_synchronize_walk) == 45);

struct NET_SIS_synchronize_run : NET_SIS_synchronize_walk {};
static_assert(sizeof(NET_SIS_synchronize_run) == 45);

struct NET_SIS_synchronize_stand : s_net_cmd {
  uint32_t dw_role_id;
  float curPos[3];
  float faceTo[3];
};
static_assert(sizeof(NET_SIS_synchronize_stand) == 36);

// 8 + 4 * n bytes: the ids run to the end of the message.
struct NET_SIS_remove_remote : s_net_cmd {
  uint32_t dw_role_id[1];
};
static_assert(sizeof(NET_SIS_remove_remote) == 12);

#pragma pack(pop)
