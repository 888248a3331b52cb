// A read checks the total first, so an idle bar costs no lock.
#include "Texture/DownloaderMsg.h"

DownloaderMsg* DownloaderMsg::getInstance() {
  static DownloaderMsg instance;
  return &instance;
}

void DownloaderMsg::setProgress(int progress, int total) {
  std::lock_guard<std::mutex> lock(_mutex);
  _progress = progress;
  _dltotal = total;
}

DownloadProgress DownloaderMsg::getCurProgress() {
  if (_dltotal.load() < 1) return {};
  std::lock_guard<std::mutex> lock(_mutex);
  DownloadProgress taken{_progress, _dltotal.load(), _type};
  _progress = 0;
  _dltotal = 0;
  return taken;
}
