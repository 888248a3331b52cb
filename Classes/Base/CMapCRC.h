// The per-process cache of message ids computed from names, one map for
// 8-bit names and one for UTF-16 texts, each guarded by its own lock.
#pragma once

#include <cstdint>
#include <string>

#include "Base/c_safe_map.h"

class CMapCRC {
 public:
  static CMapCRC& intance();

  // Keyed by the whole UTF-16 text, its units as bytes in memory order.
  c_safe_map<std::string, uint32_t> _mapCRC32;
  c_safe_map<std::string, uint32_t> _mapCRC;
};
