#include "GameLogic/FilterMgr.h"

#include <cstdint>

namespace {

std::string lowered(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

bool illegalUnit(char16_t u) {
  struct Range {
    char16_t first, last;
  };
  static constexpr Range kIllegal[] = {
      {0x0009, 0x000A}, {0x000D, 0x000D}, {0x0020, 0x002F}, {0x003A, 0x0040},
      {0x005B, 0x0060}, {0x007B, 0x007F}, {0x2000, 0x2050}, {0x3000, 0x301F},
      {0xFF00, 0xFF0F}, {0xFF1A, 0xFF20}, {0xFF3B, 0xFF40}, {0xFF5B, 0xFF65},
  };
  for (const Range& r : kIllegal)
    if (u >= r.first && u <= r.last) return true;
  return false;
}

}  // namespace

FilterMgr* FilterMgr::getInstance() {
  static FilterMgr manager;
  return &manager;
}

int FilterMgr::IsNameInNameFilterFile(const std::string& name) const {
  const std::string text = lowered(name);
  for (const std::string& word : m_vec_name_filter) {
    if (word.size() > text.size()) continue;
    if (word.empty() || text.find(lowered(word)) != std::string::npos) return -351;
  }
  return 0;
}

int FilterMgr::IsNameLegal(const WCHAR* name, int maxLen, int) const {
  if (!name || reinterpret_cast<uintptr_t>(name) == UINTPTR_MAX) return -353;
  size_t n = 0;
  while (name[n] != 0) ++n;
  if (n == 0) return -353;
  if (n > static_cast<unsigned>(maxLen)) return -352;
  for (size_t i = 0; i < n; ++i)
    if (illegalUnit(name[i])) return -354;
  return 0;
}
