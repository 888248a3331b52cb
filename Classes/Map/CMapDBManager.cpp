// The MD5 file of a terrain's cache folder.
#include "Map/CMapDBManager.h"

#include <algorithm>

#include "platform/engine/FileUtils.h"

CMapDBManager* CMapDBManager::hInstance() {
  static CMapDBManager manager;
  return &manager;
}

std::string CMapDBManager::md5Path(const std::string& name) {
  // For the name "a1" this gives the writable path followed by map/a1/map.data. The replacement
  // runs over the whole string, so backslashes in the name or the writable path become slashes
  // too.
  std::string path =
      engine::FileUtils::getInstance()->getWritablePath() + "map\\" + name + "\\map.data";
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

bool CMapDBManager::isMapMD5(const std::string& name, const std::string& md5) const {
  engine::Bytes content;
  std::string why;
  if (!engine::FileUtils::getInstance()->readWholeFile(md5Path(name), &content, &why)) {
    return false;
  }
  return std::string(content.begin(), content.end()) == md5;
}

bool CMapDBManager::postMapMD5(const std::string& name, const std::string& md5) const {
  engine::FileUtils* files = engine::FileUtils::getInstance();
  const std::string path = md5Path(name);
  // The folder is everything before the last slash, which md5Path always puts in front of
  // map.data. If the folder can't be made, nothing is written.
  return files->createDirectory(path.substr(0, path.rfind('/'))) &&
         files->writeStringToFile(md5, path);
}
