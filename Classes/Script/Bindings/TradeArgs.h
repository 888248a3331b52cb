// The trade bindings' readers of serials, prices and counts. A serial text
// is GBK decimal read as a signed 64-bit number; a number from Lua cut
// toward zero into a field is held within the field's range first, so that
// NaN, the infinities and numbers past the range never reach a cast whose
// result C++ leaves undefined.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <lua.hpp>
#include <string>

#include "Base/TextEncoding.h"
#include "Script/LuaDefine.h"
#include "ZrExtend/PlayerText.h"

namespace bindings {

// The serial a script passes as text: 0 when there is none or it does not
// start with a number; past the 64-bit range it stops at the limits.
inline int64_t serialArg(lua_State* L, int index) {
  return std::strtoll(GBKToUTF8(LuaGetString(L, index)).c_str(), nullptr, 10);
}

// A number cut toward zero into a signed 64-bit value, held within its range.
inline int64_t int64Arg(lua_State* L, int index) {
  const double v = std::trunc(LuaGetNumber(L, index));
  if (v >= 9223372036854775808.0) return INT64_MAX;
  if (v < -9223372036854775808.0) return INT64_MIN;
  return static_cast<int64_t>(v);
}

// A number cut toward zero into a 16-bit field: held within 64 bits, then
// its low 16 bits, as a u32 field's are (LuaGetUInt).
inline uint16_t uint16Arg(lua_State* L, int index) {
  return static_cast<uint16_t>(static_cast<uint64_t>(int64Arg(L, index)));
}

// An id or serial given as a Lua number: taken only when it is whole
// after the cut and within [0, limit]; else 0, no such thing.
inline uint64_t idArg(lua_State* L, int index, double limit) {
  const double v = std::trunc(LuaGetNumber(L, index));
  return v >= 0 && v <= limit ? static_cast<uint64_t>(v) : 0;
}

// A signed serial given as a Lua number, 0 outside the positive INT64 range.
inline int64_t serialNumberArg(lua_State* L, int index) {
  return static_cast<int64_t>(idArg(L, index, 9223372036854774784.0));
}

// An unsigned 64-bit id given as a Lua number.
inline uint64_t uint64IdArg(lua_State* L, int index) {
  return idArg(L, index, 18446744073709549568.0);
}

inline void pushText(lua_State* L, const std::string& text) {
  lua_pushlstring(L, text.data(), text.size());
}

// UTF-8 text pushed as the GBK that scripts read.
inline void pushGBK(lua_State* L, const std::string& utf8) { pushText(L, UTF8ToGBK(utf8)); }

// Another player's text (a stall title, a name) as GBK, with the links
// that would call Lua made plain, as other players' chat lines reach
// scripts.
inline void pushPlayerText(lua_State* L, const std::string& utf8) {
  pushGBK(L, plainPlayerLinks(utf8));
}

}  // namespace bindings
