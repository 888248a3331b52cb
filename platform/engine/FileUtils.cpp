// std::filesystem with error codes does the folder work; plain stdio does the
// whole-file reads and writes. Failures log one line with the path and why.
#include "platform/engine/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/android/Log.h"
#include "platform/engine/Plist.h"
#include "platform/engine/base/EngineLog.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using android::LogPriority;

// An empty path stays empty; adding a slash would turn it into the root folder.
std::string with_slash(std::string path) {
  if (!path.empty() && path.back() != '/') path += '/';
  return path;
}

// stat follows symbolic links, so a link to a file counts as one and a dangling link does not.
bool is_regular_file(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool is_directory(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string current_folder() {
  std::error_code ec;
  fs::path cwd = fs::current_path(ec);
  return ec ? std::string("./") : with_slash(cwd.string());
}

std::string make_temp_folder() {
  const char* tmp = std::getenv("TMPDIR");
  // mkdtemp writes the final name over the six X's, so the pattern has to be a writable string. An
  // unset or empty TMPDIR means /tmp.
  std::string pattern = with_slash(tmp && *tmp ? tmp : "/tmp") + "game-writable-XXXXXX";
  if (!::mkdtemp(pattern.data())) {
    android::log_print(LogPriority::Error, kLogTag, "FileUtils: temporary folder %s: %s",
                       pattern.c_str(), std::strerror(errno));
    return current_folder();
  }
  return with_slash(pattern);
}

std::string why(const std::string& what, int err) {
  // An err of 0 would read as "Success" in a failure line, so EIO stands in for it.
  return what + ": " + std::strerror(err ? err : EIO);
}

// On failure errno tells why.
bool write_all(int fd, const char* data, size_t size) {
  size_t done = 0;
  while (done < size) {
    ssize_t n = ::write(fd, data + done, size - done);
    // A signal came before any byte was written; the same piece is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write of zero bytes sets no errno, and the caller reads errno for the reason.
      if (n == 0) errno = EIO;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// The file is already in place when this runs: a folder that cannot be
// synced is logged, and the replacement still counts as done.
void sync_folder_of(const std::string& path) {
  size_t slash = path.find_last_of('/');
  // The slash is kept so that a file in the root works: "/a.txt" gives "/", "d/a.txt" gives "d/",
  // and a bare "a.txt" gives ".".
  std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  bool synced = fd >= 0 && ::fsync(fd) == 0;
  // Saved before close(), which may overwrite it.
  int err = errno;
  if (fd >= 0) ::close(fd);
  if (!synced)
    android::log_failure(kLogTag, "FileUtils: cannot sync the folder of", path, std::strerror(err));
}

// Reads a whole file into a string or a byte vector; on failure `why`
// says what went wrong.
template <class Buffer>
bool read_whole_file(const std::string& path, Buffer& out, std::string* why) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    *why = std::strerror(errno);
    return false;
  }
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
  // fread returns 0 both at the end of the file and on an error, and only ferror tells them apart.
  // A folder, for one, opens for reading and fails here. Whatever was read before the error is
  // still in out.
  bool ok = !std::ferror(f);
  if (!ok) *why = std::strerror(errno ? errno : EIO);
  std::fclose(f);
  return ok;
}

// The same, logging a failure.
template <class Buffer>
bool read_whole_file(const std::string& path, Buffer& out) {
  std::string why;
  if (read_whole_file(path, out, &why)) return true;
  android::log_failure(kLogTag, "FileUtils: cannot read", path, why);
  return false;
}

}  // namespace

FileUtils* FileUtils::getInstance() {
  static FileUtils instance;
  return &instance;
}

// Members are initialised in the order the class declares them, so m_resourceRoot must be declared
// before m_searchPaths, which copies it.
FileUtils::FileUtils() : m_resourceRoot(current_folder()), m_searchPaths{m_resourceRoot} {}

FileUtils::~FileUtils() {
  if (m_tempWritablePath.empty()) return;
  std::error_code ec;
  fs::remove_all(m_tempWritablePath, ec);
}

void FileUtils::setDefaultResourceRootPath(const std::string& path) {
  std::lock_guard<std::mutex> lock(m_mutex);
  std::string root = with_slash(path);
  // The new root takes the old one's place in the search order: with root "/a/" and paths "/p/",
  // "/a/", setting "/b" gives "/p/", "/b/". Entries built from the old root, such as "/a/res/",
  // stay as they are. If the old root is not listed, the list does not change.
  auto it = std::find(m_searchPaths.begin(), m_searchPaths.end(), m_resourceRoot);
  if (it != m_searchPaths.end()) *it = root;
  m_resourceRoot = root;
}

std::string FileUtils::getDefaultResourceRootPath() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_resourceRoot;
}

// Gives a search path the form the lookups rely on, absolute or under the root and ending in a
// slash. With root "/app/", "" gives "/app/", "res" gives "/app/res/" and "/sd" gives "/sd/".
// Reads m_resourceRoot directly, so the caller must hold m_mutex; the public getter would lock it
// a second time.
std::string FileUtils::normalizedSearchPath(const std::string& path) const {
  if (path.empty()) return m_resourceRoot;
  if (isAbsolutePath(path)) return with_slash(path);
  return with_slash(m_resourceRoot + path);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
  std::lock_guard<std::mutex> lock(m_mutex);
  // The list is replaced outright. The resource root is searched afterwards only if the caller
  // names it, for instance with an empty string.
  m_searchPaths.clear();
  for (const auto& p : paths) {
    std::string n = normalizedSearchPath(p);
    if (std::find(m_searchPaths.begin(), m_searchPaths.end(), n) == m_searchPaths.end())
      m_searchPaths.push_back(n);
  }
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
  std::lock_guard<std::mutex> lock(m_mutex);
  std::string n = normalizedSearchPath(path);
  // A path already listed keeps its place, even when front is asked for.
  if (std::find(m_searchPaths.begin(), m_searchPaths.end(), n) != m_searchPaths.end()) return;
  if (front)
    m_searchPaths.insert(m_searchPaths.begin(), n);
  else
    m_searchPaths.push_back(n);
}

std::vector<std::string> FileUtils::getSearchPaths() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_searchPaths;
}

bool FileUtils::isAbsolutePath(const std::string& path) const {
  return !path.empty() && path[0] == '/';
}

// Resolves a name to the first regular file found in search order, or "" when there is none. An
// absolute name is only checked, not searched for. The loop walks the copy that getSearchPaths()
// returns, so m_mutex is not held during the disk lookups.
std::string FileUtils::fullPathForFilename(const std::string& filename) const {
  if (filename.empty()) return "";
  if (isAbsolutePath(filename)) return is_regular_file(filename) ? filename : "";
  for (const auto& folder : getSearchPaths()) {
    std::string candidate = folder + filename;
    if (is_regular_file(candidate)) return candidate;
  }
  return "";
}

std::string FileUtils::getWritablePath() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  // The temporary folder is made on the first request, and only if no path has been set by then.
  // Holding the lock throughout keeps two threads from making one each.
  if (m_writablePath.empty()) {
    m_tempWritablePath = make_temp_folder();
    m_writablePath = m_tempWritablePath;
  }
  return m_writablePath;
}

void FileUtils::setWritablePath(const std::string& path) {
  std::string folder = with_slash(path);
  // Done before locking, so slow disk work does not hold up threads that need the paths.
  createDirectory(folder);
  std::lock_guard<std::mutex> lock(m_mutex);
  m_writablePath = folder;
}

bool FileUtils::isFileExist(const std::string& filename) const {
  return !fullPathForFilename(filename).empty();
}

bool FileUtils::isDirectoryExist(const std::string& dirPath) const {
  // Without this, an empty name would match the first search folder that exists.
  if (dirPath.empty()) return false;
  if (isAbsolutePath(dirPath)) return is_directory(dirPath);
  for (const auto& folder : getSearchPaths())
    if (is_directory(folder + dirPath)) return true;
  return false;
}

Bytes FileUtils::getDataFromFile(const std::string& filename) const {
  std::string full = fullPathForFilename(filename);
  Bytes data;
  // A missing file, a failed read and an empty file all give empty data; of these only the failed
  // read is logged. Bytes read before an error are dropped.
  if (full.empty() || !read_whole_file(full, data)) return {};
  return data;
}

// Takes the path as given, without the search paths, and logs nothing: the reason goes to the
// caller through why.
bool FileUtils::readWholeFile(const std::string& fullPath, Bytes* out, std::string* why) const {
  out->clear();
  if (read_whole_file(fullPath, *out, why)) return true;
  out->clear();
  return false;
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
  std::string full = fullPathForFilename(filename);
  std::string text;
  if (full.empty() || !read_whole_file(full, text)) return "";
  return text;
}

bool FileUtils::writeBytes(const char* data, size_t size, const std::string& fullPath) const {
  // The filler runs before replaceFile() returns, so capturing the bare data pointer is enough.
  return replaceFile(fullPath, [data, size](const std::string& temp) {
    // No O_CREAT: replaceFile() has already made the temporary and holds it open.
    int fd = ::open(temp.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) return why("cannot open", errno);
    bool ok = write_all(fd, data, size);
    int err = errno;
    // close() can report a write error that came late. It counts only if the writing itself went
    // well, so the first error is the one kept.
    if (::close(fd) != 0 && ok) {
      ok = false;
      err = errno;
    }
    return ok ? std::string() : why("cannot write", err);
  });
}

// Replaces a file through a temporary beside it, so the old content stays under its name until the
// new content is complete. The filler gets the temporary's path and returns an empty string on
// success or the reason it failed. It must write into that very file, since the descriptor held
// here is the one synced, and must not call replaceFile() or the write methods itself, because the
// lock is held while it runs.
bool FileUtils::replaceFile(const std::string& fullPath, const FileFiller& fill) const {
  // One lock for all paths: two writers of the same file would otherwise share one ".tmp" name and
  // mix their bytes.
  static std::mutex replacing;
  std::lock_guard<std::mutex> lock(replacing);
  const std::string temp = fullPath + ".tmp";
  // Opened before the filler writes, so a late write-back error still
  // reaches the fsync below.
  int fd = ::open(temp.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    android::log_failure(kLogTag, "FileUtils: cannot replace", fullPath,
                         why("cannot make " + temp, errno));
    return false;
  }
  // The usual mode of a data file, whatever a leftover temporary had.
  std::string failure = ::fchmod(fd, 0644) == 0 ? fill(temp) : why("cannot make " + temp, errno);
  // Must come before the rename; otherwise a power loss could leave the real name on a file whose
  // data had not reached the disk.
  if (failure.empty() && ::fsync(fd) != 0) failure = why("cannot sync " + temp, errno);
  // close() stands first in the condition so that it runs on failure too, while failure keeps the
  // earliest reason.
  if (::close(fd) != 0 && failure.empty()) failure = why("cannot close " + temp, errno);
  // rename swaps the name in one step, so a reader opens either the whole old file or the whole
  // new one.
  if (failure.empty() && std::rename(temp.c_str(), fullPath.c_str()) != 0)
    failure = why("cannot rename " + temp, errno);
  if (!failure.empty()) {
    ::unlink(temp.c_str());
    android::log_failure(kLogTag, "FileUtils: cannot replace", fullPath, failure);
    return false;
  }
  // The new name is an entry in the folder, which the file's own fsync need not cover.
  sync_folder_of(fullPath);
  return true;
}

bool FileUtils::writeDataToFile(const Bytes& data, const std::string& fullPath) const {
  // An empty vector may hand over a null pointer. With size 0 the write loop does not run, and the
  // result is an empty file.
  return writeBytes(reinterpret_cast<const char*>(data.data()), data.size(), fullPath);
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& fullPath) const {
  return writeBytes(text.data(), text.size(), fullPath);
}

bool FileUtils::createDirectory(const std::string& path) const {
  if (path.empty()) return false;
  if (is_directory(path)) return true;
  std::error_code ec;
  fs::create_directories(path, ec);
  // The folder is checked again as well as ec, hence the second text for a clear ec.
  if (ec || !is_directory(path)) {
    android::log_print(LogPriority::Error, kLogTag, "FileUtils: create folder %s: %s", path.c_str(),
                       ec ? ec.message().c_str() : "not a folder");
    return false;
  }
  return true;
}

bool FileUtils::removeDirectory(const std::string& path) const {
  if (path.empty()) return false;
  struct stat st {};
  // A folder that is already gone counts as removed. lstat looks at a symbolic link itself, so a
  // path naming one is refused below instead of having its target emptied.
  if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT;
  if (!S_ISDIR(st.st_mode)) {
    android::log_print(LogPriority::Error, kLogTag, "FileUtils: remove folder %s: not a folder",
                       path.c_str());
    return false;
  }
  std::error_code ec;
  fs::remove_all(path, ec);
  if (ec) {
    android::log_print(LogPriority::Error, kLogTag, "FileUtils: remove folder %s: %s", path.c_str(),
                       ec.message().c_str());
    return false;
  }
  return true;
}

// Unlike removeDirectory(), a missing file gives false, though without a log line. unlink does not
// remove folders, so a folder's path fails and is logged.
bool FileUtils::removeFile(const std::string& path) const {
  if (::unlink(path.c_str()) == 0) return true;
  if (errno != ENOENT)
    android::log_print(LogPriority::Error, kLogTag, "FileUtils: remove %s: %s", path.c_str(),
                       std::strerror(errno));
  return false;
}

bool FileUtils::renameFile(const std::string& oldPath, const std::string& newPath) const {
  // An existing file at newPath is replaced. A move to another file system fails, since rename
  // does not copy.
  if (std::rename(oldPath.c_str(), newPath.c_str()) == 0) return true;
  android::log_print(LogPriority::Error, kLogTag, "FileUtils: rename %s to %s: %s", oldPath.c_str(),
                     newPath.c_str(), std::strerror(errno));
  return false;
}

std::string FileUtils::getNativePath(const std::string& path) const { return path; }

ValueMap FileUtils::getValueMapFromFile(const std::string& filename) const {
  std::string full = fullPathForFilename(filename);
  if (full.empty()) {
    android::log_print(LogPriority::Error, kLogTag, "FileUtils: plist %s: not found",
                       filename.c_str());
    return {};
  }
  std::string text;
  if (!read_whole_file(full, text)) return {};
  std::string error;
  // An error is logged, and the map the parser returned is passed on either way. The log is what
  // tells a failed parse from an empty dictionary here.
  ValueMap map = Plist::parseDictionary(text.data(), text.size(), &error);
  if (!error.empty())
    android::log_print(LogPriority::Error, kLogTag, "FileUtils: plist %s: %s", full.c_str(),
                       error.c_str());
  return map;
}

ValueMap FileUtils::getValueMapFromData(const char* data, size_t size) const {
  return getValueMapFromData(data, size, nullptr);
}

ValueMap FileUtils::getValueMapFromData(const char* data, size_t size, bool* parsed) const {
  std::string error;
  ValueMap map = Plist::parseDictionary(data, size, &error);
  if (!error.empty())
    android::log_print(LogPriority::Error, kLogTag, "FileUtils: plist data: %s", error.c_str());
  // Lets the caller tell an empty dictionary from data that did not parse, which the map alone may
  // not show.
  if (parsed) *parsed = error.empty();
  return map;
}

bool FileUtils::writeValueMapToFile(const ValueMap& map, const std::string& fullPath) const {
  // Ends up in replaceFile(), so a failed save leaves the previous plist in place.
  return writeStringToFile(Plist::writeDictionary(map), fullPath);
}

}  // namespace engine
