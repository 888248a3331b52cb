// The engine's file downloader: file tasks (address, storage path,
// identifier) run on worker threads, at most countOfMaxProcessingTasks at
// once and the rest queued in order, each through downloadToFile into
// "<storage path><suffix>" before it replaces the storage path. The
// reports of a task (progress, then success or error) are posted to the
// main thread and run there by Director::tick, in the order they were made.
//
// Our rules:
// - The time-out bounds the connection and any stall: a transfer that gets
//   no byte for that long fails; a slow but steady one goes on.
// - A report looks up its callback when it runs, so a callback the owner
//   cleared, tasks cancelled with cancelAll and a destroyed downloader
//   report nothing more. Destruction ends the transfers in flight and
//   waits for their threads.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine::network {

struct DownloaderHints {
  uint32_t countOfMaxProcessingTasks = 6;
  uint32_t timeoutInSeconds = 45;
  // Appended to the storage path while the file downloads, as it stands.
  std::string tempFileNameSuffix = ".tmp";
  // A PEM file of the authorities HTTPS peers are checked against; empty
  // for the device's own store.
  std::string trustStore;
  uint64_t maxFileBytes = UINT64_MAX;
};

struct DownloadTask {
  std::string identifier;
  std::string requestURL;
  std::string storagePath;
};

class Downloader {
 public:
  // The error codes of onTaskError: the TransferError of the transfer; the
  // internal code is the HTTP status for Status, else the library's code.
  explicit Downloader(const DownloaderHints& hints = DownloaderHints{});
  ~Downloader();
  Downloader(const Downloader&) = delete;
  Downloader& operator=(const Downloader&) = delete;

  std::shared_ptr<const DownloadTask> createDownloadFileTask(const std::string& srcUrl,
                                                             const std::string& storagePath,
                                                             const std::string& identifier = "");
  // Queued tasks are dropped and transfers in flight end; none of them
  // reports again. Later tasks run as usual.
  void cancelAll();

  // Main thread only.
  std::function<void(const DownloadTask& task)> onFileTaskSuccess;
  std::function<void(const DownloadTask& task, int64_t totalReceived, int64_t totalExpected)>
      onTaskProgress;
  std::function<void(const DownloadTask& task, int errorCode, int internalCode,
                     const std::string& errorText)>
      onTaskError;

  struct Core;

 private:
  std::shared_ptr<Core> m_core;
};

}  // namespace engine::network
