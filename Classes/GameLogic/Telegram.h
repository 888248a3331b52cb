// The messages of the role state machines. A telegram carries one message
// value and a pointer to the sender's data for it; the data lives only as
// long as the call that delivers the telegram. The numeric values matter:
// message n is bit n of every state's mask of accepted messages.
#pragma once

#include <cstdint>

class GameEntity;

enum eMessage : int {
  M_NULL = -1,
  M_JOYSTICKPRESS = 0,
  M_LpStand = 1,
  M_RUNTO = 2,  // stuRoleMoveData
  M_STAND = 3,  // the stand position, a point
  M_SIT = 4,
  M_UNSIT = 5,
  M_ATTACK = 6,    // RoleSkillStateData
  M_ATTACKED = 7,  // RoleSkillStateData
  M_MANUALATTACK = 8,
  M_ASSAULT = 9,  // the charge end point
  M_REPEL = 10,   // the push end point
  M_DEAD = 11,
  M_PATHFIND = 12,
  M_LIVE = 13,
  M_AutoUse = 14,
  M_Dizzy = 15,
  M_UnDizzy = 16,
  M_UpdateDis = 17,
  M_UnRide = 18,
  M_WALKDIR = 19,
  M_RUNDIR = 20,
  M_TURNHEAD = 21,
  M_TURNHEAD_NET = 22,  // the facing, a point
  M_TRANSMIT = 23,
};

struct Telegram {
  GameEntity* Sender = nullptr;
  GameEntity* Receiver = nullptr;
  uint32_t Msg = static_cast<uint32_t>(M_NULL);
  double DispatchTime = 0;  // 0 for an immediate telegram
  void* ExtraInfo = nullptr;

  // The same sender, receiver and message, due within a quarter of a unit.
  bool operator==(const Telegram& other) const;
  // Not equal, and due earlier.
  bool operator<(const Telegram& other) const;
};
