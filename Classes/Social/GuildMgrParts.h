// What the guild manager's sources share: the texts, notices and sends,
// the local player, and the readers of the messages' UTF-16 fields, which
// copy the units out first (a packed field may sit at any offset).
#pragma once

#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include "Base/s_net_cmd.h"
#include "Base/utf_text.h"
#include "GameLogic/ManagerSources.h"
#include "GameLogic/StringMgr.h"
#include "Socket/c_tcp_client.h"

namespace guildparts {

inline constexpr uint32_t kNone = 0xFFFFFFFF;
// Buffer sizes of converted texts, in bytes with the terminator.
inline constexpr int kListNameBytes = 256;
inline constexpr int kLongTextBytes = 512;

inline std::string text(int id) { return StringMgr::getInstance()->getString(id); }

inline void notice(int id) { managerWidgets().pushNotice(text(id), 2); }

inline void noticeText(const std::string& line) { managerWidgets().pushNotice(line, 2); }

inline void send(const s_net_cmd& msg, e_network_priority priority = NP_CRITICAL) {
  c_tcp_client::getSingleton().send_net_cmd(&msg, priority, false);
}

inline std::optional<LocalPlayerFacts> localPlayer() { return managerRoles().localPlayer(); }

inline bool isLocal(const std::optional<LocalPlayerFacts>& lp, uint32_t id) {
  return lp && lp->id == id;
}

// `units` UTF-16 units at `at` (or fewer: up to a zero unit), as UTF-8 of
// at most bytes - 1 bytes, cut at a whole character.
inline std::string unitsText(const unsigned char* at, size_t units, int bytes) {
  std::u16string copy(units, u'\0');
  std::memcpy(copy.data(), at, units * sizeof(WCHAR));
  std::string out(static_cast<size_t>(bytes), '\0');
  Utf16ToUtf8(std::u16string_view(copy), out.data(), bytes);
  out.resize(std::strlen(out.c_str()));
  return out;
}

// A fixed field of a record read by value.
template <class R>
std::string fieldText(const R& record, size_t offset, size_t units, int bytes) {
  return unitsText(reinterpret_cast<const unsigned char*>(&record) + offset, units, bytes);
}

// A value of a 32-bit field moved by a change, held at the field's limits.
inline int32_t heldSum(int32_t value, int64_t change) {
  const int64_t sum = int64_t{value} + change;
  if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(sum);
}

}  // namespace guildparts
