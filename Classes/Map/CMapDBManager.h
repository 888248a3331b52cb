// The MD5 bookkeeping of the terrains' cache folders: the file
// map/<map copy>/map.data in the writable folder holds the MD5 text of the
// map data the folder was filled from, and nothing else. The map copy name
// must already be a plain name; these touch only that terrain's folder.
// Safe from any thread.
#pragma once

#include <string>

class CMapDBManager {
 public:
  static CMapDBManager* hInstance();

  // The terrain's MD5 file exists and holds exactly `md5`.
  bool isMapMD5(const std::string& name, const std::string& md5) const;
  // Makes the file's folder and writes `md5` as its whole content.
  bool postMapMD5(const std::string& name, const std::string& md5) const;

  // The MD5 file's path.
  static std::string md5Path(const std::string& name);

 private:
  CMapDBManager() = default;
};
