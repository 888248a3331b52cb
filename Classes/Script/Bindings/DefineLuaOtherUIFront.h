// The further screen globals of the settings windows and the device: sound
// and music switches and volumes, the map zoom, the scripts' stored values,
// the NPC talk button and distance listeners, the tutorial guide, the
// download strip, screenshots and opening a web page.
#pragma once

#include <lua.hpp>

int cc_LuaSetAllSoundMute(lua_State* L);
int cc_LuaGetAllSoundMute(lua_State* L);
int cc_LuaSetMusicMute(lua_State* L);
int cc_LuaGetMusicMute(lua_State* L);
int cc_LuaSetSoundMute(lua_State* L);
int cc_LuaGetSoundMute(lua_State* L);
int cc_LuaSetMusicValue(lua_State* L);
int cc_LuaGetMusicValue(lua_State* L);
int cc_LuaSetSoundValue(lua_State* L);
int cc_LuaGetSoundValue(lua_State* L);
int cc_LuaGetMapScaleValue(lua_State* L);
int cc_LuaSetMapScaleValue(lua_State* L);

int cc_LuaSetAutoPlayVoice(lua_State* L);
int cc_LuaGetAutoPlayVoice(lua_State* L);
int cc_LuaGetCustomDataValue(lua_State* L);
int cc_LuaSetCustomDataValue(lua_State* L);
int cc_LuaSaveCustomDataValue(lua_State* L);
int cc_LuaGetGeneralValue(lua_State* L);
int cc_LuaSetGeneralValue(lua_State* L);

int cc_LuaSocialOpenNet(lua_State* L);
int cc_LuaAddNpcDistListener(lua_State* L);
int cc_LuaRemoveNpcDistListener(lua_State* L);
int cc_LuaSetNpcButton(lua_State* L);
int cc_LuaDoNPCScript(lua_State* L);
int cc_LuaSetGuideWndName(lua_State* L);
int cc_LuaSetCurGuideWnd(lua_State* L);
int cc_LuaIsShowGuide(lua_State* L);
int cc_LuaShowDownloadProgress(lua_State* L);
int cc_LuaScreenCapture(lua_State* L);
