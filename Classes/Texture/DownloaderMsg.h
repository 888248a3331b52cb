// The process-wide record of download progress, which the download
// progress bar reads and clears each time it looks. All transfers report
// into the one record, so concurrent ones overwrite each other; the lock
// only keeps a percentage and its total together.
#pragma once

#include <atomic>
#include <mutex>

// The kind of resource a download fetches, as the progress bar names it.
enum ResType : int {
  ResType_Map = 0,
  ResType_NPC = 1,
  ResType_Monster = 2,
  ResType_Player = 3,
  ResType_Equip = 4,
  ResType_Icon = 5,
  ResType_Effact = 6,
  ResType_UI = 7,
  ResType_Other = 8,
};

struct DownloadProgress {
  int progress = 0;  // percent, 0 to 100
  int dltotal = 0;   // the size the server announced, in bytes
  ResType type = ResType_Map;
};

class DownloaderMsg {
 public:
  static DownloaderMsg* getInstance();

  void setProgress(int progress, int total);
  // The progress reported since the previous read, which it clears; zeros
  // when nothing was reported since.
  DownloadProgress getCurProgress();
  // The last announced total, read without the lock.
  int getProgressNum() const { return _dltotal.load(); }

  DownloaderMsg(const DownloaderMsg&) = delete;
  DownloaderMsg& operator=(const DownloaderMsg&) = delete;

 private:
  DownloaderMsg() = default;

  std::mutex _mutex;
  int _progress = 0;             // guarded by _mutex
  std::atomic<int> _dltotal{0};  // written under _mutex
  ResType _type = ResType_Map;   // nothing sets it
};
