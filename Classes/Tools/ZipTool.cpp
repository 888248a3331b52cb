// minizip reads the format; every file goes through FileUtils::replaceFile,
// whose filler copies the entry in 8192-byte chunks and checks the size and
// the CRC-32 (at the entry's close) before the rename.
#include "Tools/ZipTool.h"

#include <unzip.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "Tools/Tools.h"
#include "platform/android/Log.h"
#include "platform/engine/FileUtils.h"

namespace {

using android::LogPriority;

constexpr const char* kTag = "ZipTool";
constexpr size_t kNameBuffer = 512;
constexpr size_t kChunk = 8192;

void logLine(const char* fmt, const std::string& a, long b = 0) {
  android::log_print(LogPriority::Error, kTag, fmt, a.c_str(), b);
}

// A name that stays below the root as it stands: not empty, not absolute,
// no backslash, no ".." part, no byte cut off by a zero.
bool safeName(const std::string& name, size_t storedLength) {
  if (name.empty() || name.size() != storedLength || name[0] == '/' ||
      name.find('\\') != std::string::npos)
    return false;
  size_t start = 0;
  for (;;) {
    const size_t end = name.find('/', start);
    if (name.compare(start, end == std::string::npos ? std::string::npos : end - start, "..") == 0)
      return false;
    if (end == std::string::npos) return true;
    start = end + 1;
  }
}

// Copies the open entry into the temporary file; "" when all of it was
// written and it matched its size and CRC-32.
std::string copyEntry(unzFile zip, const std::string& name, uint64_t size, const std::string& temp,
                      const std::string& target) {
  FILE* out = std::fopen(temp.c_str(), "wb");
  if (!out) {
    const int err = errno;
    android::log_print(LogPriority::Error, kTag,
                       "ZipFile : can not create decompress destination file %s (errno: %d)\n",
                       target.c_str(), err);
    return std::strerror(err);
  }
  char buffer[kChunk];
  uint64_t copied = 0;
  std::string failure;
  for (;;) {
    const int got = unzReadCurrentFile(zip, buffer, sizeof buffer);
    if (got < 0) {
      logLine("ZipFile : can not read zip file %s, error code is %ld\n", name, got);
      failure = "cannot read the entry";
      break;
    }
    if (got == 0) break;
    if (std::fwrite(buffer, 1, static_cast<size_t>(got), out) != static_cast<size_t>(got)) {
      failure = std::strerror(errno);
      break;
    }
    copied += static_cast<uint64_t>(got);
  }
  if (std::fclose(out) != 0 && failure.empty()) failure = std::strerror(errno);
  const int closed = unzCloseCurrentFile(zip);
  if (failure.empty() && (closed == UNZ_CRCERROR || copied != size)) {
    logLine("ZipFile : the content of %s does not match its record\n", name);
    failure = "size or CRC mismatch";
  } else if (failure.empty() && closed != UNZ_OK) {
    failure = "cannot close the entry";
  }
  return failure;
}

// minizip will not open an archive without entries: one that is only the
// end record, with no entry and its comment, is read here.
bool emptyArchive(const std::string& path) {
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(path, ec);
  engine::Bytes bytes;
  std::string why;
  if (ec || size < 22 || size > 22 + 0xffff ||
      !engine::FileUtils::getInstance()->readWholeFile(path, &bytes, &why) || bytes.size() < 22)
    return false;
  auto u16 = [&](size_t at) { return static_cast<size_t>(bytes[at] | (bytes[at + 1] << 8)); };
  static const unsigned char kEnd[] = {'P', 'K', 5, 6};
  return std::equal(kEnd, kEnd + 4, bytes.begin()) && u16(8) == 0 && u16(10) == 0 &&
         u16(20) == bytes.size() - 22;
}

// Writes one entry below the root; false once it has logged why not.
bool extractEntry(unzFile zip, const std::string& root) {
  unz_file_info64 info;
  char name[kNameBuffer];
  if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) {
    android::log_write(LogPriority::Error, kTag, "ZipFile : can not read compressed file info\n");
    return false;
  }
  const size_t stored = info.size_filename;
  const std::string entry(name, strnlen(name, std::min(stored, sizeof name - 1)));
  if (stored >= kNameBuffer || !safeName(entry, stored)) {
    logLine("ZipFile : refused the entry name %s\n", entry);
    return false;
  }
  engine::FileUtils* files = engine::FileUtils::getInstance();
  const std::string target = root + entry;
  if (entry.back() == '/') {
    if (files->createDirectory(target.substr(0, target.size() - 1))) return true;
    logLine("ZipFile : can not create directory %s\n", target);
    return false;
  }
  const std::string folder = Tools::basename(target);
  if (!files->isDirectoryExist(folder) && !files->createDirectory(folder)) {
    logLine("ZipFile : can not create the folder of %s\n", target);
    return false;
  }
  if (unzOpenCurrentFile(zip) != UNZ_OK) {
    logLine("ZipFile : can not extract file %s\n", entry);
    return false;
  }
  bool opened = true;
  const bool written = files->replaceFile(target, [&](const std::string& temp) {
    opened = false;
    return copyEntry(zip, entry, info.uncompressed_size, temp, target);
  });
  if (opened) unzCloseCurrentFile(zip);
  return written;
}

}  // namespace

bool ZipTool::decompress(const std::string& zipPath) {
  const size_t slash = zipPath.find_last_of("/\\");
  if (slash == std::string::npos) {
    logLine("ZipTool : no root path specified for zip file %s\n", zipPath);
    return false;
  }
  const std::string root = zipPath.substr(0, slash + 1);
  unzFile zip = unzOpen64(engine::FileUtils::getInstance()->getNativePath(zipPath).c_str());
  if (!zip) {
    if (emptyArchive(zipPath)) return true;
    logLine("ZipFile : can not open zip file %s\n", zipPath);
    return false;
  }
  unz_global_info64 global;
  bool ok = unzGetGlobalInfo64(zip, &global) == UNZ_OK;
  if (!ok) logLine("ZipFile : can not read file global info of %s\n", zipPath);
  for (uint64_t i = 0; ok && i < global.number_entry; ++i) {
    ok = extractEntry(zip, root);
    if (ok && i + 1 < global.number_entry) ok = unzGoToNextFile(zip) == UNZ_OK;
  }
  unzClose(zip);
  return ok;
}
