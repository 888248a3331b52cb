/*
 * Numbers role attributes for reading and writing by id; LocalPlayer::setAttribute adds to
 * ChangeArributeData only for ids below 10000, ERA_DEAD being handled before that.
 */
#pragma once

enum ERoleAttribute {
  ERA_Speed_XZ = 29,
  ERA_Speed_Mount = 32,
  ERA_End = 150,
  ERA_PKVALUE = 10000,
  ERA_POSX = 10001,
  ERA_POSY = 10002,
  ERA_DIRX = 10003,
  ERA_DIRY = 10004,
  ERA_RideState = 10005,
  ERA_ROLETYPE = 10006,
  ERA_SEX = 10007,
  ERA_DEAD = 10008,
  ERA_Stall = 10011,
  ERA_BattleMode = 10013,
  ERA_PK_MODE = 10014,
  ERA_RideSpeed = 10015,
  ERA_BATTLE_POINT = 10016,
  ERA_MEILI_POINT = 10017,
  ERA_RONGYU_POINT = 10018,
  ERA_Hair = 10019,
};
