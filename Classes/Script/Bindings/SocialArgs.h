// What the guild, friend, team and mail bindings share: the checked
// readers of their 64-bit numbers, the local-time texts of server times,
// and names of UTF-16 records as the scripts see them.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <limits>
#include <lua.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "Base/TextEncoding.h"
#include "Base/s_net_cmd.h"
#include "Base/utf_text.h"
#include "Script/LuaDefine.h"

namespace bindings {

// A number argument as a signed 64-bit integer: truncated toward zero and
// held within the range; 0 for NaN, for nothing and for what is no number.
inline int64_t int64Arg(lua_State* L, int index) {
  if (!lua_isnumber(L, index)) return 0;
  const double value = lua_tonumber(L, index);
  if (std::isnan(value)) return 0;
  if (value >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
  if (value <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(value);
}

// Seconds since the epoch broken down in local time; none when the
// calendar cannot hold them.
inline std::optional<std::tm> localTime(int64_t seconds) {
  if (seconds < std::numeric_limits<time_t>::min() || seconds > std::numeric_limits<time_t>::max())
    return std::nullopt;
  const time_t t = static_cast<time_t>(seconds);
  std::tm parts{};
  if (!localtime_r(&t, &parts)) return std::nullopt;
  return parts;
}

// "year-month-day hh:mm:ss " (with its trailing blank); "" for a time the
// calendar cannot break down.
inline std::string localTimeText(int64_t seconds) {
  const std::optional<std::tm> parts = localTime(seconds);
  if (!parts) return "";
  char text[64];
  std::snprintf(text, sizeof text, "%d-%d-%d %02d:%02d:%02d ", parts->tm_year + 1900,
                parts->tm_mon + 1, parts->tm_mday, parts->tm_hour, parts->tm_min, parts->tm_sec);
  return text;
}

// A UTF-16 name field as UTF-8 of at most 128 bytes, cut on a whole
// character.
inline std::string nameOf(std::u16string_view field) {
  char utf8[128] = {};
  Utf16ToUtf8(field, utf8, sizeof utf8);
  return utf8;
}

template <size_t N>
std::string nameOf(const WCHAR (&field)[N]) {
  return nameOf(std::u16string_view(field, N));
}

inline void pushGBK(lua_State* L, const std::string& utf8) {
  const std::string gbk = UTF8ToGBK(utf8);
  lua_pushlstring(L, gbk.data(), gbk.size());
}

inline void pushText(lua_State* L, const std::string& text) {
  lua_pushlstring(L, text.data(), text.size());
}

}  // namespace bindings
