// Worker threads are started as tasks need them, up to the hint's count,
// and wait on a condition variable between tasks. Every job carries the
// cancel flag that was current when it was queued; cancelAll and the
// destructor set that flag, which aborts the transfer and silences the
// reports already posted. A posted report holds the core only weakly, so
// one that runs after the downloader died finds nothing and returns.
#include "platform/engine/network/Downloader.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/engine/director/Director.h"
#include "platform/engine/director/Scheduler.h"
#include "platform/engine/network/HttpTransfer.h"

namespace engine::network {

namespace {

using Flag = std::shared_ptr<std::atomic<bool>>;

struct Job {
  std::shared_ptr<const DownloadTask> task;
  Flag cancelled;
};

}  // namespace

struct Downloader::Core {
  explicit Core(const DownloaderHints& h) : hints(h) {}

  const DownloaderHints hints;
  Downloader* owner = nullptr;  // main thread only; null once destroyed
  HttpLibrary library;

  std::mutex mutex;  // everything below
  std::condition_variable wake;
  std::deque<Job> queue;
  std::vector<std::thread> workers;
  size_t idle = 0;
  bool stopping = false;
  Flag cancelFlag = std::make_shared<std::atomic<bool>>(false);
};

namespace {

using Core = Downloader::Core;

// Runs `report` on the main thread with the owner, unless the downloader is
// gone or the job was cancelled by then.
void post(const std::weak_ptr<Core>& weak, const Job& job,
          std::function<void(Downloader&, const DownloadTask&)> report) {
  Director::getInstance()->getScheduler()->performFunctionInMainThread(
      [weak, job, report = std::move(report)] {
        const std::shared_ptr<Core> core = weak.lock();
        if (!core || !core->owner || job.cancelled->load()) return;
        report(*core->owner, *job.task);
      });
}

void runJob(const std::shared_ptr<Core>& core, const Job& job) {
  const std::weak_ptr<Core> weak = core;
  HttpTransfer t;
  t.url = job.task->requestURL;
  t.targetPath = job.task->storagePath;
  t.tempPath = t.targetPath + core->hints.tempFileNameSuffix;
  t.trustStore = core->hints.trustStore;
  t.connectTimeoutSeconds = static_cast<long>(core->hints.timeoutInSeconds);
  t.timeoutSeconds = 0;
  t.stallSeconds = static_cast<long>(core->hints.timeoutInSeconds);
  t.maxBytes = core->hints.maxFileBytes;
  t.abort = job.cancelled.get();
  t.logTag = "Downloader";
  int64_t lastReceived = -1;
  int64_t lastExpected = -1;
  t.progress = [&](int64_t received, int64_t expected) {
    if (received == lastReceived && expected == lastExpected) return;
    lastReceived = received;
    lastExpected = expected;
    post(weak, job, [received, expected](Downloader& d, const DownloadTask& task) {
      if (d.onTaskProgress) d.onTaskProgress(task, received, expected);
    });
  };
  const TransferResult r = downloadToFile(t);
  if (r.ok()) {
    post(weak, job, [](Downloader& d, const DownloadTask& task) {
      if (d.onFileTaskSuccess) d.onFileTaskSuccess(task);
    });
    return;
  }
  const int code = static_cast<int>(r.error);
  const int internal =
      r.error == TransferError::Status ? static_cast<int>(r.status) : r.libraryCode;
  post(weak, job, [code, internal, text = r.text](Downloader& d, const DownloadTask& task) {
    if (d.onTaskError) d.onTaskError(task, code, internal, text);
  });
}

void workerLoop(const std::shared_ptr<Core>& core) {
  for (;;) {
    Job job;
    {
      std::unique_lock<std::mutex> lock(core->mutex);
      ++core->idle;
      core->wake.wait(lock, [&] { return core->stopping || !core->queue.empty(); });
      --core->idle;
      if (core->stopping) return;
      job = std::move(core->queue.front());
      core->queue.pop_front();
    }
    runJob(core, job);
  }
}

}  // namespace

Downloader::Downloader(const DownloaderHints& hints) : m_core(std::make_shared<Core>(hints)) {
  m_core->owner = this;
}

Downloader::~Downloader() {
  m_core->owner = nullptr;
  std::vector<std::thread> workers;
  {
    std::lock_guard<std::mutex> lock(m_core->mutex);
    m_core->stopping = true;
    m_core->cancelFlag->store(true);
    m_core->queue.clear();
    workers.swap(m_core->workers);
  }
  m_core->wake.notify_all();
  for (std::thread& w : workers) w.join();
}

std::shared_ptr<const DownloadTask> Downloader::createDownloadFileTask(
    const std::string& srcUrl, const std::string& storagePath, const std::string& identifier) {
  auto task = std::make_shared<const DownloadTask>(DownloadTask{identifier, srcUrl, storagePath});
  std::lock_guard<std::mutex> lock(m_core->mutex);
  m_core->queue.push_back({task, m_core->cancelFlag});
  const size_t limit = std::max<uint32_t>(m_core->hints.countOfMaxProcessingTasks, 1);
  // Idle workers each take one queued job; start one more when none is left.
  if (m_core->idle < m_core->queue.size() && m_core->workers.size() < limit) {
    std::shared_ptr<Core> core = m_core;
    m_core->workers.emplace_back([core] { workerLoop(core); });
  }
  m_core->wake.notify_one();
  return task;
}

void Downloader::cancelAll() {
  std::lock_guard<std::mutex> lock(m_core->mutex);
  m_core->cancelFlag->store(true);
  m_core->cancelFlag = std::make_shared<std::atomic<bool>>(false);
  m_core->queue.clear();
}

}  // namespace engine::network
