// What every binding shares: reading texts and 64-bit ids from Lua
// arguments, handing engine objects to Lua as handles and taking them
// back, and filling result tables.
//
// Lua-side texts are GBK; native texts are UTF-8. The GBK setters convert.
#pragma once

#include <cstdint>
#include <lua.hpp>
#include <string>

// The value's text: strings as they are, numbers in Lua's text form, ""
// for anything else or an empty slot. The value itself is left unchanged.
std::string LuaGetString(lua_State* L, int index);
// The value's text read as a decimal unsigned 64-bit number; 0 when there
// is no text, it does not start with digits, or it does not fit. Scripts
// pass 64-bit ids as text, since a Lua number cannot hold every one.
uint64_t LuaGetInt64(lua_State* L, int index);

// Table setters: each stores one field into the table on top of the stack
// and leaves the stack as it found it. 64-bit numbers become doubles.
void LUA_PUSH_S_NUMBER(lua_State* L, const char* key, int64_t value);
void LUA_PUSH_N_NUMBER(lua_State* L, int index, int64_t value);
void LUA_PUSH_S_STRING(lua_State* L, const char* key, const std::string& value);
void LUA_PUSH_N_STRING(lua_State* L, int index, const std::string& value);
void LUA_PUSH_S_BOOLEAN(lua_State* L, const char* key, bool value);
void LUA_PUSH_N_BOOLEAN(lua_State* L, int index, bool value);
// Opens a sub-table under the key; it becomes the table on top until the
// matching LUA_PUSH_TABLE_END stores it into the table below.
void LUA_PUSH_TABLE_BEGIN(lua_State* L, const char* key);
void LUA_PUSH_TABLE_N_BEGIN(lua_State* L, int index);
void LUA_PUSH_TABLE_END(lua_State* L);
