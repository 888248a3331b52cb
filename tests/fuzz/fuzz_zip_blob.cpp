// The zip blob (a u32 unpacked length and a zlib stream) as the map loader
// and the resource index read it from files: CUtils::uncompressZip on
// arbitrary bytes, and compressZip's blob of the same bytes read back.
#include <cstring>

#include "FuzzSupport.h"
#include "Utils/CUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto* bytes = reinterpret_cast<const char*>(data);
  const auto length = static_cast<uint32_t>(size);
  CUtils* utils = CUtils::hInstance();

  if (auto zip = utils->uncompressZip(bytes, length)) {
    uint32_t declared;
    std::memcpy(&declared, bytes, sizeof declared);
    FUZZ_CHECK(zip->_nSize <= declared);
    FUZZ_CHECK(zip->_pszData[zip->_nSize] == '\0');
    fuzz::touch(zip->_pszData, zip->_nSize + 1);
  }

  auto packed = utils->compressZip(bytes, length);
  FUZZ_CHECK(packed != nullptr);
  auto back = utils->uncompressZip(packed->_pszData, packed->_nSize);
  FUZZ_CHECK(back != nullptr);
  FUZZ_CHECK(back->_nSize == length);
  FUZZ_CHECK(size == 0 || std::memcmp(back->_pszData, bytes, size) == 0);
  fuzz::quietLog().endInput();
  return 0;
}
