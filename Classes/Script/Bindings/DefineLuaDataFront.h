// The data globals of the front end and the device: the server list, the
// login, the device ids, the scripts' HTTP requests, and the system's text,
// time, sound and leaving services.
#pragma once

#include <lua.hpp>
#include <string>

int cc_LuaGetServerList(lua_State* L);
int cc_LuaSelectServerList(lua_State* L);
int cc_LuaSetLoginInfo(lua_State* L);
int cc_LuaLuaLogin(lua_State* L);
int cc_LuaMakeMD5(lua_State* L);
int cc_LuaGetSystemType(lua_State* L);
int cc_LuaGetIosIDFA(lua_State* L);
int cc_LuaGetAndroidIMEI(lua_State* L);
int cc_LuaGetAndroidID(lua_State* L);
int cc_LuaGetExtAgentsID(lua_State* L);
int cc_LuaPostToUrl(lua_State* L);

int cc_LuaUTF8ToGBK(lua_State* L);
int cc_LuaGBKToUTF8(lua_State* L);
int cc_LuaWordsCut(lua_State* L);
int cc_LuaCopyWord(lua_State* L);
int cc_LuaCopyNameByRoleID(lua_State* L);
int cc_LuaGetWritablePath(lua_State* L);
int cc_LuaEventListener(lua_State* L);
int cc_LuaRegisterLua(lua_State* L);
int cc_LuaDeleteLua(lua_State* L);
int cc_LuaGetCurTime(lua_State* L);
int cc_LuaGetSystemTimeData(lua_State* L);
int cc_LuaGetEquipLeftTime(lua_State* L);
int cc_LuaGetSysPower(lua_State* L);
int cc_LuaGetSysWifi(lua_State* L);
int cc_LuaPlaySoundEffect(lua_State* L);
int cc_LuaStopSoundEffect(lua_State* L);
int cc_LuaPlayBackGround(lua_State* L);
int cc_LuaStopBackGround(lua_State* L);
int cc_LuaBackToLogin(lua_State* L);
int cc_LuaExitGame(lua_State* L);

// The text shortened to `count` UTF-8 characters followed by "...", or the
// whole text when it has no more; the text itself for a count below 1.
std::string WordsCut(const std::string& utf8, int count);
