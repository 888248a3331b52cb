// The container's own head (16 bytes after the file's) announces the
// picture's inflated length; a zlib stream of that length is at most
// zlib's compress bound long, so any longer file is refused unread.
#include "ZrExtend/MapPictureFile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/android/Log.h"
#include "platform/engine/base/Configuration.h"

namespace {

constexpr const char* kTag = "MapPictureFile";
constexpr size_t kNameField = 4;
constexpr size_t kMD5Field = 64;
constexpr size_t kContainerHead = 16;

// Worked for 4096 bytes: 4096 + 1 + 0 + 0 + 13 = 4110. The 64-bit sum cannot wrap for a 32-bit
// length.
uint64_t streamBound(uint64_t length) {
  return length + (length >> 12) + (length >> 14) + (length >> 25) + 13;
}

}  // namespace

// The buffer is emptied first and again on a failed read, so it holds bytes only when Read is
// returned.
MapPictureRead readMapPicture(const std::string& path, const std::string& md5, engine::Bytes* out) {
  out->clear();
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(path, error);
  // A file that ends with its head has no picture and counts as Short; past this point the
  // subtractions of the head size cannot wrap.
  if (error || size <= kMapPictureHead) return MapPictureRead::Short;
  std::ifstream file(path, std::ios::binary);
  unsigned char head[kMapPictureHead + kContainerHead] = {};
  const size_t headBytes = std::min<uintmax_t>(size, sizeof head);
  if (!file.read(reinterpret_cast<char*>(head), static_cast<std::streamsize>(headBytes)))
    return MapPictureRead::Short;
  const char* field = reinterpret_cast<const char*>(head + kNameField);
  // strnlen lets the sum fill all 64 bytes without a terminating zero.
  if (std::string(field, strnlen(field, kMD5Field)) != md5) return MapPictureRead::OtherMD5;
  if (headBytes == sizeof head) {
    // The last four bytes of the container's head, high byte first: 0, 1, 0, 0 is 65536.
    const unsigned char* length = head + kMapPictureHead + 12;
    const uint64_t announced = (uint64_t{length[0]} << 24) | (uint64_t{length[1]} << 16) |
                               (uint64_t{length[2]} << 8) | length[3];
    const uint64_t limit = engine::Configuration::getInstance()->getMaxPageBytes();
    // The smaller of the two lengths counts, and the test comes before the buffer is sized.
    if (size - sizeof head > streamBound(std::min(announced, limit))) {
      android::log_print(android::LogPriority::Error, kTag,
                         "%s: %ju bytes cannot hold the picture of %ju bytes its head announces",
                         path.c_str(), size, static_cast<uintmax_t>(announced));
      return MapPictureRead::Oversized;
    }
  }
  out->resize(size);
  std::memcpy(out->data(), head, headBytes);
  if (size > headBytes && !file.read(reinterpret_cast<char*>(out->data() + headBytes),
                                     static_cast<std::streamsize>(size - headBytes))) {
    out->clear();
    return MapPictureRead::Short;
  }
  // The first three container bytes are overwritten, fewer if the file ends sooner.
  std::memcpy(out->data() + kMapPictureHead, "CCZ", std::min<size_t>(3, size - kMapPictureHead));
  return MapPictureRead::Read;
}
