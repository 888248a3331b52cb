// The custom resource location. The folder name comes from outside (the
// server list), so it is built only from a checked server id or a sub-path
// that stays inside the writable folder.
#include "GameLogic/CMgrResource.h"

#include <charconv>

#include "Base/StringHelpers.h"
#include "GameLogic/ZrAnimationCache.h"
#include "platform/android/Log.h"
#include "platform/engine/FileUtils.h"

namespace {

constexpr const char* kTag = "CMgrResource";

}  // namespace

CMgrResource* CMgrResource::getInstance() {
  static CMgrResource manager;
  return &manager;
}

CMgrResource::~CMgrResource() {
  // The map serves as its own mutex: lock_guard locks the map object itself, here and in saveZPK()
  // and chekZPK().
  std::lock_guard<c_safe_map<std::string, std::string>> lock(_mapZPKMD5);
  _mapZPKMD5.clear();
}

bool CMgrResource::saveZPK(const std::string& name, const std::string& md5) {
  std::lock_guard<c_safe_map<std::string, std::string>> lock(_mapZPKMD5);
  _mapZPKMD5[name] = md5;
  return true;
}

bool CMgrResource::chekZPK(const std::string& name, const std::string& md5) {
  std::lock_guard<c_safe_map<std::string, std::string>> lock(_mapZPKMD5);
  // A name without a recorded MD5 compares as empty, so it matches only an empty md5.
  return _mapZPKMD5[name] == md5;
}

bool CMgrResource::chooseServer(const std::string& serverId) {
  if (!ZrAnimationCache::isValidServerID(serverId)) {
    android::log_print(android::LogPriority::Warn, kTag,
                       "chooseServer: refused server id \"%.32s\"", serverId.c_str());
    return false;
  }
  // The order matters: init() appends "DB/" to the folder set here and reads the id stored on the
  // next line. Id "12" gives "Custom/12/", then "Custom/12/DB/" and the number 12. A refused
  // folder leaves the old id in place.
  if (!setCustom("Custom/" + serverId + "/")) return false;
  ZrAnimationCache::getInstance()->setServerID(serverId);
  init();
  return true;
}

bool CMgrResource::setCustom(const std::string& subPath) {
  engine::FileUtils* files = engine::FileUtils::getInstance();
  std::string folder = files->getWritablePath();
  if (!subPath.empty()) {
    if (!staysBelow(subPath, "/\\")) {
      android::log_print(android::LogPriority::Warn, kTag, "setCustom: refused sub-path \"%.64s\"",
                         subPath.c_str());
      return false;
    }
    folder += subPath;
    if (!files->createDirectory(folder)) {
      android::log_print(android::LogPriority::Error, kTag, "setCustom: cannot create %s",
                         folder.c_str());
    }
  }
  // The lock is taken only after the directory work, so threads reading the paths don't wait for
  // the disk.
  std::lock_guard<std::mutex> lock(m_mutexPath);
  _strPathCustom = folder;
  return true;
}

void CMgrResource::init() {
  std::string id = ZrAnimationCache::getInstance()->getServerID();
  if (id.empty()) return;
  int number = 0;
  // Parsing stops at the first character that is no digit; an id that doesn't start with a number,
  // or overflows int, leaves 0.
  std::from_chars(id.data(), id.data() + id.size(), number);
  std::lock_guard<std::mutex> lock(m_mutexPath);
  _strPathCustomDB = _strPathCustom + "DB/";
  _nCustomID = number;
}

std::string CMgrResource::getCustomPath(const std::string& name) const {
  std::lock_guard<std::mutex> lock(m_mutexPath);
  // Folder and name are joined without a separator, so the custom folder has to end in a slash.
  return _strPathCustom.empty() ? name : _strPathCustom + name;
}

std::string CMgrResource::getCustomPath() const {
  std::lock_guard<std::mutex> lock(m_mutexPath);
  return _strPathCustom;
}

std::string CMgrResource::getCustomDBPath() const {
  std::lock_guard<std::mutex> lock(m_mutexPath);
  return _strPathCustomDB;
}
