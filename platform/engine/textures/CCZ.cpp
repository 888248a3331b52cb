// One-shot zlib uncompress into a buffer of the announced length; a stream
// that would give more fails rather than grow the buffer.
#include "platform/engine/textures/CCZ.h"

#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <new>

#include "platform/android/Log.h"
#include "platform/engine/base/Configuration.h"
#include "platform/engine/base/EngineLog.h"

namespace engine {
namespace {

// The zlib stream starts at this offset.
constexpr size_t kHead = 16;

void log_refused(const char* why) {
  android::log_print(android::LogPriority::Error, kLogTag, "CCZ: %s", why);
}

}  // namespace

// Accepts the enciphered mark too, so Image hands such data to inflateCCZ, which refuses it with
// its own message rather than as an unknown picture.
bool isCCZ(const unsigned char* data, size_t length) {
  return data && length >= 4 && data[0] == 'C' && data[1] == 'C' && data[2] == 'Z' &&
         (data[3] == '!' || data[3] == 'p');
}

// `out` and `outLength` are written only on success; a failure leaves the caller's values as they
// were.
bool inflateCCZ(const unsigned char* data, size_t length, std::unique_ptr<unsigned char[]>& out,
                size_t& outLength) {
  if (!data || length < kHead || !isCCZ(data, length)) {
    log_refused("not a container");
    return false;
  }
  if (data[3] == 'p') {
    log_refused("an enciphered container needs its package's key");
    return false;
  }
  unsigned compression = (unsigned{data[4]} << 8) | data[5];
  unsigned version = (unsigned{data[6]} << 8) | data[7];
  if (compression != 0 || version > 2) {
    log_refused("unsupported compression or version");
    return false;
  }
  // Each byte is widened before its shift, so a first byte of 0x80 or more does not overflow a
  // signed int. Bytes 00 01 00 00 give 65536.
  uint32_t announced = (uint32_t{data[12]} << 24) | (uint32_t{data[13]} << 16) |
                       (uint32_t{data[14]} << 8) | data[15];
  if (announced == 0 || announced > Configuration::getInstance()->getMaxPageBytes()) {
    android::log_print(android::LogPriority::Error, kLogTag,
                       "CCZ: announced length %u outside 1..%u", announced,
                       Configuration::getInstance()->getMaxPageBytes());
    return false;
  }
  // The buffer is not zeroed, so bytes beyond the final `outLength` hold no meaningful data.
  std::unique_ptr<unsigned char[]> buffer(new (std::nothrow) unsigned char[announced]);
  if (!buffer) {
    log_refused("no memory");
    return false;
  }
  // Goes in as the buffer's capacity and comes back as the bytes written. A stream shorter than
  // announced is accepted with its real length; a longer one makes uncompress fail.
  uLongf got = announced;
  if (uncompress(buffer.get(), &got, data + kHead, static_cast<uLong>(length - kHead)) != Z_OK) {
    log_refused("damaged zlib stream");
    return false;
  }
  out = std::move(buffer);
  outLength = got;
  return true;
}

}  // namespace engine
