// Reading follows the file format the game has always written; writing goes
// through a temporary file so that a crash or a full disk in the middle of a
// flush never costs the settings already saved.
#include "Base/CFGReader2.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "Base/CFGReader.h"
#include "platform/android/Log.h"
#include "platform/engine/FileUtils.h"

namespace {

void logFailure(const char* what, const std::string& path, int err) {
  android::log_print(android::LogPriority::Error, "CFGReader2", "%s %s: %s", what, path.c_str(),
                     std::strerror(err));
}

bool writeAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// Makes the rename itself durable; a folder that cannot be synced is no
// reason to report the new file as lost.
void syncFolderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Writes and syncs the temporary file; on failure errno tells why.
bool writeTemporary(const std::string& temp, const std::string& bytes) {
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
  int err = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  errno = err;
  return ok;
}

}  // namespace

// A missing file reads as empty; the file utilities log any other failure.
CFGReader2::CFGReader2(const char* path) {
  if (path) _prase(engine::FileUtils::getInstance()->getStringFromFile(path).c_str());
}

// 1. Cut at every "[": each piece is one section.
// 2. Cut a piece at every "]": the name, then the body; more parts are
//    ignored, and a piece without both is skipped.
// 3. Cut the body at every line feed; lines shorter than 3 bytes are ignored.
// 4. Cut a line at every "=": the key, then the value; more parts are
//    dropped, and a line without both is ignored.
// Runs of a cut byte count as one and empty parts vanish. A later key
// replaces an earlier one; a later section of the same name replaces the
// earlier section wholesale.
void CFGReader2::_prase(const char* text) {
  std::vector<std::string> pieces;
  CFGReader::tokenize(text ? text : "", "[", pieces);
  for (const auto& piece : pieces) parseSection(piece);
}

void CFGReader2::parseSection(const std::string& piece) {
  std::vector<std::string> parts;
  CFGReader::tokenize(piece, "]", parts);
  if (parts.size() < 2) return;
  std::vector<std::string> lines;
  CFGReader::tokenize(parts[1], "\n", lines);
  Section section;
  for (const auto& line : lines) {
    if (line.size() < 3) continue;
    std::vector<std::string> pair;
    CFGReader::tokenize(line, "=", pair);
    if (pair.size() >= 2) section[pair[0]] = pair[1];
  }
  m_sc_map[parts[0]] = std::move(section);
}

std::string CFGReader2::get_profile_string(const std::string& section, const std::string& key,
                                           const std::string& def) const {
  auto s = m_sc_map.find(section);
  if (s == m_sc_map.end()) return def;
  auto k = s->second.find(key);
  return k == s->second.end() ? def : k->second;
}

void CFGReader2::set_profile_string(const std::string& section, const std::string& key,
                                    const std::string& value) {
  m_sc_map[section][key] = value;
}

std::string CFGReader2::text() const {
  std::string out;
  for (const auto& [name, section] : m_sc_map) {
    out += "[" + name + "]\n";
    for (const auto& [key, value] : section) out.append(key).append("=").append(value).append("\n");
  }
  return out;
}

bool CFGReader2::write(const std::string& path) const {
  const std::string temp = path + ".tmp";
  if (!writeTemporary(temp, text())) {
    logFailure("cannot write", temp, errno);
    ::unlink(temp.c_str());
    return false;
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    logFailure("cannot replace", path, errno);
    ::unlink(temp.c_str());
    return false;
  }
  syncFolderOf(path);
  return true;
}
