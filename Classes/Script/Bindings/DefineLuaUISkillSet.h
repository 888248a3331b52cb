// The skill-setting window's globals (DefineLuaUISkillSet.cpp): its skill
// slots and the quick-key table they bind.
#pragma once

#include <lua.hpp>

int cc_LuaSkillSetBoxCreate(lua_State* L);
int cc_LuaSkillSetBoxSetID(lua_State* L);
int cc_LuaSkillSetBoxGetID(lua_State* L);
int cc_LuaSkillSetBoxSetSkill(lua_State* L);
int cc_LuaSkillSetBoxGetSkill(lua_State* L);
int cc_LuaSkillSetBoxIsSelect(lua_State* L);
int cc_LuaSkillGetSkillIDWithKey(lua_State* L);
int cc_LuaSkillSetSkillIDWithKey(lua_State* L);
int cc_LuaSetQuickKey(lua_State* L);
