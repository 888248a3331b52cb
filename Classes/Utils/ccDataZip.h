// The result of the zip blob helpers: a byte buffer and the length of its
// contents. Unpacked buffers carry one zero byte past _nSize, so text blobs
// read as zero-terminated strings. The record owns its buffer.
#pragma once

#include <cstdint>

struct ccDataZip {
  ccDataZip() = default;
  ccDataZip(const ccDataZip&) = delete;
  ccDataZip& operator=(const ccDataZip&) = delete;
  ~ccDataZip() { delete[] _pszData; }

  char* _pszData = nullptr;
  uint32_t _nSize = 0;
};
