// The content server's files for the hot update, made the way the server
// makes them: zip archives (minizip's writer), update lists, version files
// and digest files (c_md5_creator). The archives may also hold what the
// zip command never writes, for the extraction's tests: any entry name
// (parent parts, absolute, backslashes, 600 bytes), link entries, a wrong
// CRC-32, an understated size, and a huge run of zeros streamed without
// holding it in memory.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace contentbuilder {

struct ZipEntry {
  enum class Kind { File, Folder, Link };

  std::string name;  // as stored; a folder's ends with '/'
  std::string data;  // a link's is its target
  Kind kind = Kind::File;
  bool badCrc = false;      // the recorded CRC-32 is off by one
  bool understate = false;  // the recorded size is one byte short (the CRC is the data's)
  uint64_t zeros = 0;       // when not 0, the data is this many zero bytes
  bool stored = false;      // not compressed
};

// Writes the archive; false, with one log line, when it cannot.
bool writeZip(const std::string& path, const std::vector<ZipEntry>& entries);
// Every file below the folder, named by its path relative to it with '/'.
std::vector<ZipEntry> entriesOfFolder(const std::string& folder);

// The file's MD5 as 32 lower-case hexadecimal digits; "" when unreadable.
std::string md5OfFile(const std::string& path);

// An update list: one "data" element per key (ascending) with its "key"
// and "md5" attributes under the root "root".
bool writeUpdateList(const std::string& path, const std::map<std::string, std::string>& digests);

struct VersionFile {
  std::string version;
  std::string app;
  std::string serverlisturl;
  std::string id;
};
// The version file's JSON object; empty members are left out.
bool writeVersionFile(const std::string& path, const VersionFile& version);

// A digest file: the text as given (a digest, perhaps with white space).
bool writeDigestFile(const std::string& path, const std::string& text);

}  // namespace contentbuilder
