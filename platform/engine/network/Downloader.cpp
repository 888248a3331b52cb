#include "platform/engine/network/Downloader.h"

namespace engine::network {

Downloader::Downloader() : Downloader(DownloaderHints{}) {}

Downloader::Downloader(const DownloaderHints& hints) : m_hints(hints) {}

Downloader::~Downloader() = default;

std::shared_ptr<const DownloadTask> Downloader::createDownloadFileTask(
    const std::string& srcUrl, const std::string& storagePath, const std::string& identifier) {
  auto task = std::make_shared<DownloadTask>(DownloadTask{identifier, srcUrl, storagePath});
  m_requested.push_back(*task);
  return task;
}

void Downloader::cancelAll() {}

}  // namespace engine::network
