// Where the chosen server's own resources live: a custom folder inside the
// writable folder ("Custom/<server id>/"), its database folder ("DB/" inside
// it) and the server's number used in custom package paths. Choosing a server
// sets all three; they are read by the data tables, the package loader, the
// resource index and the update of a server's own resources.
#pragma once

#include <atomic>
#include <mutex>
#include <string>

#include "Base/c_safe_map.h"
#include "DB/CustomFolderSource.h"

// The data tables and the packages see it only as their CustomFolderSource, which the host
// registers at start-up.
class CMgrResource : public CustomFolderSource {
 public:
  static CMgrResource* getInstance();
  ~CMgrResource() override;

  // The server list's choice, in the order the readers expect: checks the
  // id first, then sets the custom folder "Custom/<id>/", stores the id in
  // the animation cache and runs init(). A bad id changes nothing.
  bool chooseServer(const std::string& serverId);

  // A non-empty sub-path: the custom folder becomes writable folder +
  // sub-path and is created; an empty one makes the writable folder itself
  // the custom folder. A sub-path that is absolute or climbs out with ".."
  // is refused.
  bool setCustom(const std::string& subPath);
  // Takes the selected server id from the animation cache: the database
  // folder and the custom id follow it. Without an id nothing changes.
  void init();

  // The custom folder + name once a custom folder is set, else the name.
  std::string getCustomPath(const std::string& name) const override;
  std::string getCustomPath() const;
  // The custom database folder (custom folder + "DB/"); empty until init().
  std::string getCustomDBPath() const override;
  // The selected server id as a number; 0 until init().
  int getCustomID() const override { return _nCustomID.load(); }

  // Package MD5 bookkeeping: records the MD5 of a package; tells whether the
  // recorded MD5 equals `md5`, recording an unknown name with an empty one.
  bool saveZPK(const std::string& name, const std::string& md5);
  bool chekZPK(const std::string& name, const std::string& md5);

  CMgrResource(const CMgrResource&) = delete;
  CMgrResource& operator=(const CMgrResource&) = delete;

 private:
  CMgrResource() = default;

  c_safe_map<std::string, std::string> _mapZPKMD5;
  mutable std::mutex m_mutexPath;  // loader threads read the paths
  std::string _strPathCustom;
  std::string _strPathCustomDB;
  std::atomic<int> _nCustomID{0};
};
