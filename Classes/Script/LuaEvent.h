// The names of the UI events that feature managers raise and script windows
// listen to. Each value is its own name; scripts register with exactly
// these texts (note the lower-case last letter of UPDATE_ROLE_LEVEl).
#pragma once

// Holds the event names as compile-time texts, so C++ code that raises an event and code that
// listens for it can share one spelling without creating an object. LuaEventManage uses such texts
// as map keys and compares them byte by byte, including case. A text that differs in one letter is
// therefore a separate event, and dispatching it finds no listeners and returns without an error.
// Renaming a constant affects C++ alone, but changing its text also cuts off scripts that register
// with the old one.
struct LuaEvent {
  static constexpr const char* RECONNECT_GAME = "RECONNECT_GAME";
  static constexpr const char* UPDATE_ROLE_LEVEl = "UPDATE_ROLE_LEVEl";
  static constexpr const char* UPDATE_SELECT_ROLE = "UPDATE_SELECT_ROLE";
  static constexpr const char* UPDATE_SELECT_ROLE_HP = "UPDATE_SELECT_ROLE_HP";
  static constexpr const char* UPDATE_SELECT_ROLE_BUFF = "UPDATE_SELECT_ROLE_BUFF";
  static constexpr const char* UPDATE_TEAM_LIST = "UPDATE_TEAM_LIST";
  static constexpr const char* UPDATE_TEAM_LEVEL = "UPDATE_TEAM_LEVEL";
  static constexpr const char* UPDATE_TEAM_LEADER = "UPDATE_TEAM_LEADER";
  static constexpr const char* UPDATE_NEARTEAM_INFO = "UPDATE_NEARTEAM_INFO";
  static constexpr const char* UPDATE_SECRET_TALK_MSG = "UPDATE_SECRET_TALK_MSG";
  static constexpr const char* UPDATE_RED_POINT_TIP = "UPDATE_RED_POINT_TIP";
  static constexpr const char* UPDATE_SKILL_UI = "UPDATE_SKILL_UI";
  static constexpr const char* UPDATE_SKILL_CD = "UPDATE_SKILL_CD";
  static constexpr const char* UPDATE_QUICK_ITEM = "UPDATE_QUICK_ITEM";
  static constexpr const char* UPDATE_TAKE_ITEM_INFO = "UPDATE_TAKE_ITEM_INFO";
  static constexpr const char* UPDATE_EmailUI_updateUI = "UPDATE_EmailUI_updateUI";
  static constexpr const char* GET_ENEMY_POSITION = "GET_ENEMY_POSITION";
  static constexpr const char* UPDATE_GUILD_TALK = "UPDATE_GUILD_TALK";
  static constexpr const char* UPDATE_RIDE_STATE = "UPDATE_RIDE_STATE";
  // The spelling is part of the key; a listener registered under "ATTRIBUTE" would not be reached.
  static constexpr const char* UPDATE_CHANGE_ARRIBUTE = "UPDATE_CHANGE_ARRIBUTE";
  static constexpr const char* UPDATE_NEW_ITEM = "UPDATE_NEW_ITEM";
  static constexpr const char* UPDATE_HP_TIPS = "UPDATE_HP_TIPS";
  static constexpr const char* UPDATE_LEFT_TIPS = "UPDATE_LEFT_TIPS";
  static constexpr const char* EVENT_HANDUP_TIP = "EVENT_HANDUP_TIP";
};
