// The engine's file downloader: file tasks (address, storage path,
// identifier) and their three reports, on the main thread. Not built yet:
// it starts no transfer; it keeps the tasks asked of it for the tests, which
// deliver the reports themselves.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::network {

struct DownloaderHints {
  uint32_t countOfMaxProcessingTasks = 6;
  uint32_t timeoutInSeconds = 45;
  std::string tempFileNameSuffix = ".tmp";
};

struct DownloadTask {
  std::string identifier;
  std::string requestURL;
  std::string storagePath;
};

class Downloader {
 public:
  Downloader();
  explicit Downloader(const DownloaderHints& hints);
  ~Downloader();

  std::shared_ptr<const DownloadTask> createDownloadFileTask(const std::string& srcUrl,
                                                             const std::string& storagePath,
                                                             const std::string& identifier = "");
  // Ends every transfer in flight; none of them reports after this.
  void cancelAll();

  const DownloaderHints& hints() const { return m_hints; }
  // The tasks asked for so far, in order.
  const std::vector<DownloadTask>& requested() const { return m_requested; }

  std::function<void(const DownloadTask& task)> onFileTaskSuccess;
  std::function<void(const DownloadTask& task, int64_t totalReceived, int64_t totalExpected)>
      onTaskProgress;
  std::function<void(const DownloadTask& task, int errorCode, int errorCodeInternal,
                     const std::string& errorStr)>
      onTaskError;

  Downloader(const Downloader&) = delete;
  Downloader& operator=(const Downloader&) = delete;

 private:
  DownloaderHints m_hints;
  std::vector<DownloadTask> m_requested;
};

}  // namespace engine::network
