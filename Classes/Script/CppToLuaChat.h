// The chat's entry into the chat windows' scripts: the names of the three
// Lua functions the scripts bind (a new line in short form, a new line in
// full, a removed line; empty until bound, kept for the process), and the
// calls that hand a line to them. The script kinds number the tabs their
// own way: 0 system, 1 everything without a kind of its own, 2 guild,
// 3 team, 4 map, 5 long-range. A line with a player as its sender reaches
// them with its Lua-calling links made plain (ZrExtend/PlayerText.h).
// Main thread only.
#pragma once

#include <string>

#include "Base/ChatInfo.h"

extern std::string strLiteAddFunc;
extern std::string strAddFunc;
extern std::string strDelFunc;

// The script kind a line of the channel is told as.
int chatKindOf(int channel);
// Calls the named function with the line; 0 when the name is empty.
int to_LuaDoChatMsg(const s_receive_chat_info& record, const std::string& functionName);
void to_LuaAppendMsgLite(const s_receive_chat_info& record);
// The short form, then the full one.
void to_LuaAppendMsg(const s_receive_chat_info& record);
void to_LuaDeleteMsg(const s_receive_chat_info& record);
