// The zip blob is read from outside files and databases, so its declared
// length is checked before anything is allocated for it.
#include "Utils/CUtils.h"

#include <zlib.h>

#include <cstring>

#include "Base/StringHelpers.h"
#include "platform/android/Log.h"

namespace {

// Reading through unsigned char keeps bytes above 0x7F from being sign-extended. Bytes 10 27 00 00
// (hex) give 10000; a top byte of 0x80 or more gives a negative length, which uncompressZip
// refuses.
int32_t readLength(const char* data) {
  const auto* b = reinterpret_cast<const unsigned char*>(data);
  uint32_t v = b[0] | b[1] << 8 | b[2] << 16 | uint32_t(b[3]) << 24;
  return static_cast<int32_t>(v);
}

void writeLength(char* out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<char>(v >> (8 * i) & 0xFF);
}

void logRefused(const char* what, long long value) {
  android::log_print(android::LogPriority::Error, "CUtils", "uncompressZip: %s %lld refused", what,
                     value);
}

}  // namespace

CUtils* CUtils::hInstance() {
  static CUtils instance;
  return &instance;
}

std::string CUtils::getNameForFullPath(const std::string& path) const {
  return pictureNameOf(path);
}

std::unique_ptr<ccDataZip> CUtils::uncompressZip(const char* data, uint32_t length) const {
  if (!data || length < 4) {
    logRefused("blob length", length);
    return nullptr;
  }
  int32_t declared = readLength(data);
  if (declared < 0 || static_cast<uint32_t>(declared) > kMaxUnzipSize) {
    logRefused("declared length", declared);
    return nullptr;
  }
  auto zip = std::make_unique<ccDataZip>();
  // The extra byte and the zero fill leave a terminating zero behind the data, even for a declared
  // length of 0.
  zip->_pszData = new char[static_cast<size_t>(declared) + 1]();
  // zlib reads this as the room available and overwrites it with the bytes written. The extra byte
  // is not offered, and a stream shorter than declared is accepted with its real size.
  uLongf produced = static_cast<uLongf>(declared);
  int rc = ::uncompress(reinterpret_cast<Bytef*>(zip->_pszData), &produced,
                        reinterpret_cast<const Bytef*>(data + 4), length - 4);
  if (rc != Z_OK) {
    android::log_print(android::LogPriority::Error, "CUtils", "uncompressZip: zlib error %d", rc);
    return nullptr;
  }
  zip->_nSize = static_cast<uint32_t>(produced);
  return zip;
}

std::unique_ptr<ccDataZip> CUtils::compressZip(const char* data, uint32_t length) const {
  // Null is accepted only together with length 0. The upper limit exists because readLength takes
  // the stored length as signed.
  if ((!data && length > 0) || length > INT32_MAX) {
    android::log_print(android::LogPriority::Error, "CUtils", "compressZip: length %u refused",
                       length);
    return nullptr;
  }
  // Gives zlib a valid address to read from when empty input comes as null.
  static const Bytef kNothing = 0;
  const Bytef* source = data ? reinterpret_cast<const Bytef*>(data) : &kNothing;
  // First the worst-case size for the scratch buffer, then, after compress, the real one, so the
  // blob is allocated to fit.
  uLongf packed = ::compressBound(length);
  std::unique_ptr<Bytef[]> scratch(new Bytef[packed]);
  int rc = ::compress(scratch.get(), &packed, source, length);
  if (rc != Z_OK) {
    android::log_print(android::LogPriority::Error, "CUtils", "compressZip: zlib error %d", rc);
    return nullptr;
  }
  auto zip = std::make_unique<ccDataZip>();
  zip->_pszData = new char[packed + 4];
  // The prefix holds the unpacked length, while _nSize counts the whole blob including these 4
  // bytes.
  writeLength(zip->_pszData, length);
  std::memcpy(zip->_pszData + 4, scratch.get(), packed);
  zip->_nSize = static_cast<uint32_t>(packed + 4);
  return zip;
}
