// What every binding shares: reading texts and 64-bit ids from Lua
// arguments, handing engine objects to Lua as handles and taking them
// back, and filling result tables.
//
// Lua-side texts are GBK; native texts are UTF-8. The GBK setters convert.
#pragma once

#include <cstdint>
#include <lua.hpp>
#include <string>

#include "platform/engine/base/Color.h"

namespace engine {
class Ref;
}

// The value's text: strings as they are, numbers in Lua's text form, ""
// for anything else or an empty slot. The value itself is left unchanged.
std::string LuaGetString(lua_State* L, int index);
// The value as a number truncated toward zero and held within int; 0 for
// anything that is not a number or numeric text.
int LuaGetInt(lua_State* L, int index);
// The value as a finite number: 0 for anything that is not a number or
// numeric text, and for NaN and the infinities.
double LuaGetNumber(lua_State* L, int index);
// A number bound for a float (a position, size, scale or time): as
// LuaGetNumber, held within the float range.
float LuaGetFloat(lua_State* L, int index);
// An unsigned id: the number's integer part taken as a 64-bit integer
// (held within its range), then its low 32 bits, so that -1 is the id with
// every bit set that scripts use for none.
uint32_t LuaGetUInt(lua_State* L, int index);
// A flag that means yes only when the integer equals 1 (2 and -1 are no).
bool LuaGetFlag(lua_State* L, int index);
// A Lua truth value: only nil, false and a missing argument are no.
bool LuaGetTruth(lua_State* L, int index);
// Room for `count` more values before a binding pushes a variable number
// of them; past the stack's limit it raises a Lua error naming the binding
// (and does not return).
void LuaReserve(lua_State* L, int count, const char* binding);
// The Lua error a binding raises for an argument of the wrong kind, for
// the bindings that refuse one: "<binding>: argument <n> must be <what>".
int LuaArgumentError(lua_State* L, const char* binding, int position, const char* what);
// The value's text read as a decimal unsigned 64-bit number; 0 when there
// is no text, it does not start with digits, or it does not fit. Scripts
// pass 64-bit ids as text, since a Lua number cannot hold every one.
uint64_t LuaGetInt64(lua_State* L, int index);

// A colour written "(r,g,b)": a part not read stays 255 (no text, or no
// opening parenthesis, gives white) and each keeps its low 8 bits.
engine::Color3B colorOfText(const std::string& text);
// The colour argument at the position.
engine::Color3B LuaGetColor3B(lua_State* L, int index);

// Handles. An engine object travels to Lua as its address, a number a
// double holds exactly (user-space addresses stay below 2^53), and a
// binding takes it back only while the object is in the live-object
// registry, which the object leaves when it is destroyed. Handles are read
// as numbers, or as the full decimal text of one; never through Lua's own
// text of a number, whose 14 digits would cut an address short.
//
// The number of an object, for the "%ll" arguments of CallFunc; the same
// number lua_push_objcet gives. 0 for null.
long long lua_objcet_handle(const engine::Ref* object);
// Enters the object into the live-object registry and pushes its handle;
// pushes 0 for null.
void lua_push_objcet(lua_State* L, engine::Ref* object);
// The live object a handle argument designates; null for 0, nil, a value
// that is not a whole number or its whole decimal text (leading spaces and
// a "+" allowed, nothing after the digits), or an object not (or no longer)
// in the registry.
engine::Ref* lua_get_objcet(lua_State* L, int index);
// The same, checked against the class a binding needs.
template <class T>
T* lua_get_objcet_as(lua_State* L, int index) {
  return dynamic_cast<T*>(lua_get_objcet(L, index));
}

// Table setters: each stores one field into the table on top of the stack
// and leaves the stack as it found it. 64-bit numbers become doubles.
void LUA_PUSH_S_NUMBER(lua_State* L, const char* key, int64_t value);
void LUA_PUSH_N_NUMBER(lua_State* L, int index, int64_t value);
void LUA_PUSH_S_STRING(lua_State* L, const char* key, const std::string& value);
void LUA_PUSH_N_STRING(lua_State* L, int index, const std::string& value);
// UTF-8 text stored as GBK, for the Lua side.
void LUA_PUSH_S_STRGBK(lua_State* L, const char* key, const std::string& utf8);
void LUA_PUSH_N_STRGBK(lua_State* L, int index, const std::string& utf8);
void LUA_PUSH_S_BOOLEAN(lua_State* L, const char* key, bool value);
void LUA_PUSH_N_BOOLEAN(lua_State* L, int index, bool value);
// Opens a sub-table under the key; it becomes the table on top until the
// matching LUA_PUSH_TABLE_END stores it into the table below.
void LUA_PUSH_TABLE_BEGIN(lua_State* L, const char* key);
void LUA_PUSH_TABLE_N_BEGIN(lua_State* L, int index);
void LUA_PUSH_TABLE_END(lua_State* L);
