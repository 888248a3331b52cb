// What the friends' and the master's managers share of their neighbours:
// texts by id, notices, the questions' captions, sends, the 32-unit name
// fields and the name cache. Main thread only.
#pragma once

#include <cstring>
#include <string>
#include <string_view>

#include "Base/s_net_cmd.h"
#include "Base/utf_text.h"
#include "GameLogic/ManagerSources.h"
#include "GameLogic/NameMgr2.h"
#include "GameLogic/StringMgr.h"
#include "Socket/c_tcp_client.h"

namespace socialcalls {

inline constexpr const char* kTitle = "提示";
inline constexpr const char* kOk = "确定";
inline constexpr const char* kCancel = "取消";
inline constexpr int kPlayerKind = 0;  // CT_PLAYER

inline std::string text(int id) { return StringMgr::getInstance()->getString(id); }

inline void notice(const std::string& line, int seconds = 2) {
  managerWidgets().pushNotice(line, seconds);
}

template <class M>
void send(const M& msg, e_network_priority priority) {
  c_tcp_client::getSingleton().send_net_cmd(&msg, priority, false);
}

// A 32-unit name field: read within the field; written cut at a whole
// character, zero-padded, without a terminator when it fills the field.
// The records are packed, so a field may sit at any address: it is read
// and written through an aligned copy.
template <size_t N>
std::string nameOf(const WCHAR (&field)[N]) {
  WCHAR units[N];
  std::memcpy(units, field, sizeof units);
  char out[4 * N + 1] = {};
  Utf16ToUtf8(std::u16string_view(units, N), out, sizeof out);
  return out;
}

template <size_t N>
void putName(WCHAR (&field)[N], const std::string& name) {
  WCHAR units[N] = {};
  Utf8ToUtf16(name.c_str(), units, sizeof units, 0);
  std::memcpy(field, units, sizeof units);
}

inline std::string cachedName(uint32_t id) {
  std::string name;
  NameMgr2::getInstance()->queryName(id, name);
  return name;
}

inline void redPoint(int kind, bool on) {
  managerScriptHost().dispatchEvent("UPDATE_RED_POINT_TIP", {kind, on ? 1 : 0});
}

}  // namespace socialcalls
