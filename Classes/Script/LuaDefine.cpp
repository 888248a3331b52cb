// The shared argument readers, the handle scheme and the table setters.
#include "Script/LuaDefine.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>

#include "Base/TextEncoding.h"
#include "platform/android/Log.h"
#include "platform/engine/base/LuaObjcet.h"
#include "platform/engine/base/Ref.h"

namespace {

// The largest magnitude below which every whole double is exact.
constexpr double kExactLimit = 9007199254740992.0;  // 2^53

// Both tests also keep the cast defined: an infinity fails the first, and NaN, which equals
// nothing, fails the second. 4096.5 gives 0 as well, so a fraction never names a neighbouring
// address.
long long handleOfNumber(lua_State* L, int index) {
  double value = lua_tonumber(L, index);
  if (std::fabs(value) >= kExactLimit || std::trunc(value) != value) return 0;
  return static_cast<long long>(value);
}

long long handleOfText(lua_State* L, int index) {
  size_t length = 0;
  const char* text = lua_tolstring(L, index, &length);
  const char* end = text + length;
  while (text < end && std::isspace(static_cast<unsigned char>(*text))) ++text;
  // from_chars accepts neither leading spaces nor a plus sign, so both are stepped over by hand.
  if (text < end && *text == '+') ++text;
  long long value = 0;
  auto [stop, ec] = std::from_chars(text, end, value);
  // The text must be the number and nothing else: "<handle>x" names nothing.
  if (ec != std::errc() || stop != end) return 0;
  return value;
}

}  // namespace

std::string LuaGetString(lua_State* L, int index) {
  int type = lua_type(L, index);
  if (type != LUA_TSTRING && type != LUA_TNUMBER) return "";
  // A copy, so that a number argument stays a number for later reads.
  lua_pushvalue(L, index);
  size_t length = 0;
  const char* text = lua_tolstring(L, -1, &length);
  // Copied before the pop, because Lua guarantees the characters only while their value is on the
  // stack.
  std::string value(text, length);
  lua_pop(L, 1);
  return value;
}

int LuaGetInt(lua_State* L, int index) {
  lua_Number value = lua_tonumber(L, index);
  // NaN would pass both range tests below and reach a cast that is undefined for it. In range the
  // cast cuts toward zero: 3.9 gives 3 and -3.9 gives -3, while 1e12 gives INT_MAX.
  if (std::isnan(value)) return 0;
  if (value >= static_cast<lua_Number>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<lua_Number>(INT_MIN)) return INT_MIN;
  return static_cast<int>(value);
}

double LuaGetNumber(lua_State* L, int index) {
  lua_Number value = lua_tonumber(L, index);
  return std::isfinite(value) ? value : 0;
}

float LuaGetFloat(lua_State* L, int index) {
  constexpr double kFloatMax = FLT_MAX;
  // The clamp works on the double, before narrowing, since converting a value outside the float
  // range is undefined: 1e300 becomes FLT_MAX.
  return static_cast<float>(std::clamp(LuaGetNumber(L, index), -kFloatMax, kFloatMax));
}

uint32_t LuaGetUInt(lua_State* L, int index) {
  // 2^63 as a double; every double below it in magnitude fits int64_t.
  constexpr double kInt64Limit = 9223372036854775808.0;
  double value = std::trunc(LuaGetNumber(L, index));
  int64_t whole = value >= kInt64Limit    ? INT64_MAX
                  : value <= -kInt64Limit ? INT64_MIN
                                          : static_cast<int64_t>(value);
  // Unsigned conversion keeps the low 32 bits: -1 becomes 4294967295, and 4294967297 becomes 1.
  return static_cast<uint32_t>(static_cast<uint64_t>(whole));
}

// The integer is compared after truncation, so 1.9 and the text "1" are yes. The Lua value true is
// no, because it does not convert to a number and reads as 0.
bool LuaGetFlag(lua_State* L, int index) { return LuaGetInt(L, index) == 1; }

// Unlike LuaGetFlag, the number 0 and an empty text count as yes here, as they do in Lua.
bool LuaGetTruth(lua_State* L, int index) { return lua_toboolean(L, index) != 0; }

void LuaReserve(lua_State* L, int count, const char* binding) {
  if (!lua_checkstack(L, count)) luaL_error(L, "%s: too many results for the Lua stack", binding);
}

// luaL_error never returns; the int result lets a binding write the call as its own return
// statement.
int LuaArgumentError(lua_State* L, const char* binding, int position, const char* what) {
  return luaL_error(L, "%s: argument %d must be %s", binding, position, what);
}

uint64_t LuaGetInt64(lua_State* L, int index) {
  std::string text = LuaGetString(L, index);
  const char* begin = text.data();
  const char* end = begin + text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(*begin))) ++begin;
  uint64_t value = 0;
  // Only the error code is checked, so reading ends at the first character that is not a digit:
  // "12ab" gives 12, where a handle text would be refused. A minus sign gives 0.
  if (std::from_chars(begin, end, value).ec != std::errc()) return 0;
  return value;
}

long long lua_objcet_handle(const engine::Ref* object) {
  long long handle = static_cast<long long>(reinterpret_cast<intptr_t>(object));
  // The same limit at which handleOfNumber refuses a value, so a handle that passes here can be
  // read back.
  GAME_ASSERT(std::fabs(static_cast<double>(handle)) < kExactLimit,
              "object address wider than a Lua number holds");
  return handle;
}

void lua_push_objcet(lua_State* L, engine::Ref* object) {
  // Registration comes with the push because lua_get_objcet takes back registered objects only.
  engine::LuaObjcet::insert(object);
  lua_pushnumber(L, static_cast<lua_Number>(lua_objcet_handle(object)));
}

engine::Color3B colorOfText(const std::string& text) {
  int parts[3] = {255, 255, 255};
  // sscanf stops at the first mismatch and leaves the later parts alone: "(10,20" gives 10, 20,
  // 255. The casts then keep the low byte, so 300 becomes 44.
  std::sscanf(text.c_str(), "(%d,%d,%d)", &parts[0], &parts[1], &parts[2]);
  return {static_cast<uint8_t>(parts[0]), static_cast<uint8_t>(parts[1]),
          static_cast<uint8_t>(parts[2])};
}

engine::Color3B LuaGetColor3B(lua_State* L, int index) {
  return colorOfText(LuaGetString(L, index));
}

engine::Ref* lua_get_objcet(lua_State* L, int index) {
  // The exact type is tested because Lua would convert numeric text to a number by itself; text
  // has to go through the stricter handleOfText.
  int type = lua_type(L, index);
  long long handle = type == LUA_TNUMBER   ? handleOfNumber(L, index)
                     : type == LUA_TSTRING ? handleOfText(L, index)
                                           : 0;
  auto* object = reinterpret_cast<engine::Ref*>(static_cast<intptr_t>(handle));
  // The address is only looked up here, never followed, until the registry has confirmed it.
  return engine::LuaObjcet::isNull(object) ? nullptr : object;
}

void LUA_PUSH_S_NUMBER(lua_State* L, const char* key, int64_t value) {
  lua_pushnumber(L, static_cast<lua_Number>(value));
  // With the value on top, the table is at -2; lua_setfield pops the value.
  lua_setfield(L, -2, key);
}

void LUA_PUSH_N_NUMBER(lua_State* L, int index, int64_t value) {
  lua_pushinteger(L, index);
  lua_pushnumber(L, static_cast<lua_Number>(value));
  // Key and value lie above the table, which puts it at -3; lua_settable pops both.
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

void LUA_PUSH_S_STRGBK(lua_State* L, const char* key, const std::string& utf8) {
  LUA_PUSH_S_STRING(L, key, UTF8ToGBK(utf8));
}

void LUA_PUSH_N_STRGBK(lua_State* L, int index, const std::string& utf8) {
  LUA_PUSH_N_STRING(L, index, UTF8ToGBK(utf8));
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

// Leaves two values on the stack, the key and the new table, so setters called next fill the
// sub-table.
void LUA_PUSH_TABLE_BEGIN(lua_State* L, const char* key) {
  lua_pushstring(L, key);
  lua_newtable(L);
}

void LUA_PUSH_TABLE_N_BEGIN(lua_State* L, int index) {
  lua_pushinteger(L, index);
  lua_newtable(L);
}

// The stack is parent, key, sub-table from the bottom up, so the parent is at -3. Each begin needs
// its own end, innermost first, or later setters write into the wrong table.
void LUA_PUSH_TABLE_END(lua_State* L) { lua_settable(L, -3); }
