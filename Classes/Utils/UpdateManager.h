// The hot update. The public half fetches the app's version file, the
// server list and the published update list, downloads every archive that
// is new or changed (up to 32 at a time), extracts them one after another
// on the background task pool and saves the merged local list. The private
// half fetches the chosen server's digest file and, when it differs from
// the stored copy, that server's private archive into its custom folder.
//
// Main thread only: update(), the downloader's reports and the extraction
// completions. An extraction task touches only its own record, its archive
// and its target folder, and holds a reference on the manager until its
// completion has run.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/base/Ref.h"

namespace engine {
class FileUtils;
namespace network {
class Downloader;
}
}  // namespace engine

enum UpdateState {
  UNCHECKED = 0,
  D_VERSION,
  CHECK_VERSION,
  D_SERVERLIST,
  D_UPDATELIST,
  CHECK_UPDATE,
  DOWNLOAD_RES,
  DECOMPRESS,
  DOWNLOAD_FAIL,
  UPDATE_FAIL,
  UPDATE_END,
  D_PRIVATE_MD5,
  CHECK_PRIVATE_MD5,
  D_PRIVATE_RES,
  DECOMPRESS_RES,
  UPDATE_PRIVATE_END,
};

class UpdateInterface {
 public:
  virtual ~UpdateInterface() = default;
  virtual void onUpdatePercent(UpdateState state, float percent) = 0;
  // Only in CHECK_VERSION, when the app itself must be updated.
  virtual void onUpdateTips(UpdateState state, const std::string& text) = 0;
};

class UpdateManager : public engine::Ref {
 public:
  struct AsyncData {
    std::string zipFile;
    std::string md5;  // the digest the archive must have
    bool succeed = false;
  };

  // Auto-released; null when it cannot be allocated.
  static UpdateManager* create(const std::string& storagePath);
  ~UpdateManager() override;

  virtual void onError(const std::string& url, int code, const std::string& identifier,
                       const std::string& text);
  virtual void onProgress(double total, double downloaded, const std::string& url,
                          const std::string& identifier);
  virtual void onSuccess(const std::string& url, const std::string& path,
                         const std::string& identifier);

  void setStoragePath(const std::string& path);
  void setInterface(UpdateInterface* receiver) { _uiInterface = receiver; }
  // Starts the public half when nothing is done yet, the private half once
  // the public one has ended; nothing in any other state.
  void update();

  void changState(UpdateState state);
  void updateUIInterface();

  UpdateState getState() const { return _updateState; }
  UpdateState getBeforeState() const { return _beforState; }
  float getPercent() const { return _percent; }
  const std::string& getServerListUrl() const { return _serverlisturl; }
  engine::network::Downloader* downloader() const { return _downloader.get(); }

  // 1 when the first dotted version is newer, -1 when the second is, else 0.
  static int checkVersionString(const std::string& first, const std::string& second);
  // The tokens of text between any of the separator characters, empty
  // tokens dropped.
  static std::vector<std::string> SplitString(const std::string& text,
                                              const std::string& separators);
  // Parses an update list document held in memory: every child of the root
  // with both a "key" and an "md5" attribute. False when it is not XML.
  static bool readUpdateText(std::map<std::string, std::string>& out, const std::string& text);
  // Whether the key may be requested and written below the storage root.
  static bool isSafeKey(const std::string& key);

  bool readUpdate(std::map<std::string, std::string>& out, const std::string& path);
  bool saveUpdateList();
  std::string getMD5FilePath(const std::string& root) const;

  void updateTips(const std::string& text);
  int getDownLoadMax() const { return _nMaxLoadFIle; }
  int getDownLoadSize() const { return static_cast<int>(_mapUpdate.size()); }

 protected:
  UpdateManager();
  bool init(const std::string& storagePath);

 private:
  void downloadVersion();
  void checkVersion();
  void downloadServerList();
  void downloadUpdateList();
  void checkUpdate();
  void batchDownload();
  void onArchiveArrived(const std::string& path);
  void decompressZip();
  void decompressFinished(AsyncData* data);
  void downloadPrivateMD5();
  void downloadCheckMD5();
  void downloadPrivateRes();
  void decompressRes(const std::string& path);
  void decompressResFinished(AsyncData* data);
  void failDownload(const std::string& text);
  void request(const std::string& url, const std::string& path, const std::string& identifier);
  bool finished() const;
  std::string archiveDigest(const std::string& path) const;

  engine::FileUtils* _fileUtils;
  UpdateInterface* _uiInterface = nullptr;
  UpdateState _updateState = UNCHECKED;
  UpdateState _beforState = UNCHECKED;
  std::shared_ptr<engine::network::Downloader> _downloader;
  int _currConcurrentTask = 0;
  int _maxConcurrentTask = 32;
  std::string _storagePath;
  std::string _tempStoragePath;
  std::string _curUpdateList;
  std::string _downUpdateList;
  int _dwonlandTask = 0;
  std::vector<std::string> _verUpdateList;
  std::vector<std::string> _dwonlandList;
  float _percent = 0;
  double _totalSize = 0;
  std::map<std::string, double> _downloadedSize;
  std::map<std::string, std::string> _mapUpdate;
  int _nMaxLoadFIle = 0;
  std::string _version;
  std::string _serverlisturl;
  // The downloads whose expected size is in _totalSize.
  std::set<std::string> _sizeCounted;
  // Archive path to the digest its list entry gives.
  std::map<std::string, std::string> _archiveDigests;
  // Cleared by an end of the run in the tip or a failure: reports after it
  // change nothing.
  bool _stopped = false;
};

// The content server's base address, ending with "/": DownloadSettings'
// content server.
std::string g_serverturl();
