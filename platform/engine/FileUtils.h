// The file utilities: search paths and full-path lookup for the packaged
// files, the writable folder the app owns, whole-file reads and writes,
// folders, and plist dictionaries. Every operation is safe from any thread
// (loader threads resolve and read files too).
//
// Our rules:
// - The search paths start as one entry, the resource root (the current
//   folder unless set). Every entry ends with '/'; a relative entry is taken
//   relative to the resource root. Adding an entry already listed does nothing.
// - The writable path is a fresh temporary folder until one is set; the
//   temporary folder is removed at process exit.
// - Every write replaces its file through replaceFile: a failed or cut write
//   never leaves a half-written file in its place, and a finished one lasts
//   a power loss.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/Value.h"

namespace engine {

using Bytes = std::vector<unsigned char>;

class FileUtils {
 public:
  static FileUtils* getInstance();

  void setDefaultResourceRootPath(const std::string& path);
  std::string getDefaultResourceRootPath() const;
  void setSearchPaths(const std::vector<std::string>& paths);
  void addSearchPath(const std::string& path, bool front = false);
  std::vector<std::string> getSearchPaths() const;
  // The first search folder that holds the file, joined with the name; an
  // absolute path that exists comes back unchanged; "" when not found.
  std::string fullPathForFilename(const std::string& filename) const;
  bool isAbsolutePath(const std::string& path) const;

  // Always ends with '/'.
  std::string getWritablePath() const;
  // Creates the folder (with its parents) when it is missing.
  void setWritablePath(const std::string& path);

  // Both resolve relative names through the search paths.
  bool isFileExist(const std::string& filename) const;
  bool isDirectoryExist(const std::string& dirPath) const;

  // Reads resolve through the search paths; a missing file gives nothing.
  Bytes getDataFromFile(const std::string& filename) const;
  std::string getStringFromFile(const std::string& filename) const;
  // The whole file at a path as given, or false with why it could not be
  // read. Nothing is logged, so the caller's one line can say what the
  // file was for; an empty file reads as true and no bytes.
  bool readWholeFile(const std::string& fullPath, Bytes* out, std::string* why) const;
  // Writes, folders, removal and renames take paths as given.
  bool writeDataToFile(const Bytes& data, const std::string& fullPath) const;
  bool writeStringToFile(const std::string& text, const std::string& fullPath) const;
  // Writes the empty temporary file at the path it is given; gives "" when
  // it is written, otherwise why not.
  using FileFiller = std::function<std::string(const std::string& tempPath)>;
  // Replaces a file through "<fullPath>.tmp": fill writes the temporary,
  // which is then synced and renamed over the file, and the folder is
  // synced so that the rename lasts. A failure is logged once with the path
  // and why and gives false; the old file then stays whole and the
  // temporary is removed. Replacements run one at a time in the process, so
  // two threads never share a temporary.
  bool replaceFile(const std::string& fullPath, const FileFiller& fill) const;
  bool createDirectory(const std::string& path) const;
  bool removeDirectory(const std::string& path) const;
  bool removeFile(const std::string& path) const;
  bool renameFile(const std::string& oldPath, const std::string& newPath) const;
  // A path the C library's fopen accepts; on Linux the path itself.
  std::string getNativePath(const std::string& path) const;

  // Plist dictionaries; an unreadable or malformed plist gives an empty map.
  ValueMap getValueMapFromFile(const std::string& filename) const;
  ValueMap getValueMapFromData(const char* data, size_t size) const;
  // The same; `parsed` (when given) tells whether the data was a plist
  // dictionary, an empty one included.
  ValueMap getValueMapFromData(const char* data, size_t size, bool* parsed) const;
  bool writeValueMapToFile(const ValueMap& map, const std::string& fullPath) const;

  FileUtils(const FileUtils&) = delete;
  FileUtils& operator=(const FileUtils&) = delete;

 private:
  FileUtils();
  ~FileUtils();
  std::string normalizedSearchPath(const std::string& path) const;
  bool writeBytes(const char* data, size_t size, const std::string& fullPath) const;

  mutable std::mutex m_mutex;
  std::string m_resourceRoot;
  std::vector<std::string> m_searchPaths;
  mutable std::string m_writablePath;
  mutable std::string m_tempWritablePath;
};

}  // namespace engine
