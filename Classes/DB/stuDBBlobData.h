// A copy of one blob column: the bytes followed by one zero byte, so text
// stored as a blob can be read as a C string.
#pragma once

#include <cstdint>
#include <memory>

struct stuDBBlobData {
  std::unique_ptr<char[]> _pszData;
  uint32_t _nSize = 0;  // bytes without the trailing zero
};
