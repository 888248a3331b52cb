// The transfer itself is the engine's (downloadToFile), so the loader's
// downloads and the engine downloader's keep one set of rules; this adds
// the loader's settings, its thread's abort flag and the progress record.
#include "Texture/CDownloader.h"

#include <algorithm>
#include <cstring>

#include "Texture/DownloadSettings.h"
#include "Texture/DownloaderMsg.h"
#include "platform/android/Log.h"
#include "platform/engine/FileUtils.h"

namespace {

using android::LogPriority;

constexpr const char* kTag = "CDownloader";

// Each thread has its own pointer, so one loader thread's flag never aborts another's transfer.
// The flag is not owned and must outlive the transfers of the thread that named it.
thread_local const std::atomic<bool>* t_abort = nullptr;

}  // namespace

void CDownloader::setThreadAbortFlag(const std::atomic<bool>* flag) { t_abort = flag; }

bool CDownloader::DownFile(const char* url, const char* savePath, uint64_t maxBytes) {
  if (!savePath || !*savePath) {
    android::log_write(LogPriority::Error, kTag, "#### the save path invalid");
    return false;
  }
  const DownloadSettings settings = getDownloadSettings();
  engine::network::HttpTransfer t;
  // A null address becomes an empty one, because a string cannot be built from a null pointer.
  t.url = url ? url : "";
  t.targetPath = savePath;
  t.tempPath = t.targetPath + ".tmp";
  // Only the temporary path is rewritten: for "a\b.zpk" the target keeps its backslash and the
  // temporary file is "a/b.zpk.tmp".
  std::replace(t.tempPath.begin(), t.tempPath.end(), '\\', '/');
  t.trustStore = settings.trustStore;
  t.connectTimeoutSeconds = settings.connectTimeoutSeconds;
  t.timeoutSeconds = settings.timeoutSeconds;
  t.maxBytes = maxBytes;
  t.abort = t_abort;
  t.logTag = kTag;
  t.progress = [](int64_t received, int64_t expected) {
    // The test keeps an unknown or zero length out of the division. The product is taken in 64
    // bits: 30,000,000 of 40,000,000 bytes passes through 3,000,000,000, too large for a signed
    // 32-bit int, and gives 75.
    if (expected > 0)
      DownloaderMsg::getInstance()->setProgress(static_cast<int>(received * 100 / expected),
                                                static_cast<int>(expected));
  };
  return engine::network::downloadToFile(t).ok();
}

bool CDownloader::getFileData(const std::string& fileName, stuDownReadFile& out) {
  // Emptied first, so a failed read leaves no bytes of an earlier file behind.
  out.pszBuffer.reset();
  out.nSize = 0;
  const engine::Bytes bytes = engine::FileUtils::getInstance()->getDataFromFile(fileName);
  if (bytes.empty() || bytes.size() > UINT32_MAX) return false;
  out.pszBuffer = std::make_unique<unsigned char[]>(bytes.size());
  std::memcpy(out.pszBuffer.get(), bytes.data(), bytes.size());
  out.nSize = static_cast<uint32_t>(bytes.size());
  return true;
}
