#include "Script/LuaDefine.h"

#include <cctype>
#include <charconv>

std::string LuaGetString(lua_State* L, int index) {
  int type = lua_type(L, index);
  if (type != LUA_TSTRING && type != LUA_TNUMBER) return "";
  // A copy, so that a number argument stays a number for later reads.
  lua_pushvalue(L, index);
  size_t length = 0;
  const char* text = lua_tolstring(L, -1, &length);
  std::string value(text, length);
  lua_pop(L, 1);
  return value;
}

uint64_t LuaGetInt64(lua_State* L, int index) {
  std::string text = LuaGetString(L, index);
  const char* begin = text.data();
  const char* end = begin + text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(*begin))) ++begin;
  uint64_t value = 0;
  if (std::from_chars(begin, end, value).ec != std::errc()) return 0;
  return value;
}

void LUA_PUSH_S_NUMBER(lua_State* L, const char* key, int64_t value) {
  lua_pushnumber(L, static_cast<lua_Number>(value));
  lua_setfield(L, -2, key);
}

void LUA_PUSH_N_NUMBER(lua_State* L, int index, int64_t value) {
  lua_pushinteger(L, index);
  lua_pushnumber(L, static_cast<lua_Number>(value));
  lua_settable(L, -3);
}

void LUA_PUSH_S_STRING(lua_State* L, const char* key, const std::string& value) {
  lua_pushlstring(L, value.data(), value.size());
  lua_setfield(L, -2, key);
}

void LUA_PUSH_N_STRING(lua_State* L, int index, const std::string& value) {
  lua_pushinteger(L, index);
  lua_pushlstring(L, value.data(), value.size());
  lua_settable(L, -3);
}

void LUA_PUSH_S_BOOLEAN(lua_State* L, const char* key, bool value) {
  lua_pushboolean(L, value);
  lua_setfield(L, -2, key);
}

void LUA_PUSH_N_BOOLEAN(lua_State* L, int index, bool value) {
  lua_pushinteger(L, index);
  lua_pushboolean(L, value);
  lua_settable(L, -3);
}

void LUA_PUSH_TABLE_BEGIN(lua_State* L, const char* key) {
  lua_pushstring(L, key);
  lua_newtable(L);
}

void LUA_PUSH_TABLE_N_BEGIN(lua_State* L, int index) {
  lua_pushinteger(L, index);
  lua_newtable(L);
}

void LUA_PUSH_TABLE_END(lua_State* L) { lua_settable(L, -3); }
