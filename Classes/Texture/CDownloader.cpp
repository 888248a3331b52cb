// libcurl's easy interface, one handle per transfer. The write callback
// reports only what reached the file, so a full disk aborts the transfer
// rather than leaving a cut file that looks whole; the close and the
// rename are checked for the same reason. The file utilities' replaceFile
// is not used: it removes its temporary on failure (the error page must
// stay) and runs one replacement at a time in the process, which would
// queue every download thread behind the slowest transfer.
#include "Texture/CDownloader.h"

#include <curl/curl.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>

#include "Texture/DownloadSettings.h"
#include "Texture/DownloaderMsg.h"
#include "platform/android/Log.h"
#include "platform/engine/FileUtils.h"

namespace {

using android::LogPriority;

constexpr const char* kTag = "CDownloader";
constexpr const char* kProtocols = "http,https";

// Downloaders are made and destroyed on several threads; the library's
// set-up and tear-down follow the count of live ones.
std::mutex g_countMutex;
int g_count = 0;

thread_local const std::atomic<bool>* t_abort = nullptr;

bool aborted() { return t_abort && t_abort->load(); }

// Where the bytes go, and how many may still come: a chunked answer or one
// longer than it announced is stopped here.
struct Sink {
  FILE* file = nullptr;
  uint64_t cap = 0;
  uint64_t written = 0;
  bool overCap = false;
};

size_t getUrlDataCallback(char* data, size_t size, size_t count, void* target) {
  auto* sink = static_cast<Sink*>(target);
  const size_t bytes = size * count;
  if (bytes > sink->cap - sink->written) {
    sink->overCap = true;
    return 0;
  }
  const size_t wrote = std::fwrite(data, 1, bytes, sink->file);
  sink->written += wrote;
  return wrote;
}

int ProgressCallback(void* path, curl_off_t dltotal, curl_off_t dlnow, curl_off_t, curl_off_t) {
  if (aborted()) return 1;
  if (path && dltotal > 0)
    DownloaderMsg::getInstance()->setProgress(static_cast<int>(dlnow * 100 / dltotal),
                                              static_cast<int>(dltotal));
  return 0;
}

struct EasyCleanup {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
using Easy = std::unique_ptr<CURL, EasyCleanup>;

// Sets the transfer's options in order; false, with the refused option's
// line, at the first the library refuses.
bool setOptions(CURL* curl, const char* url, Sink* sink, const std::string& tempPath) {
  const DownloadSettings settings = getDownloadSettings();
  bool ok = true;
  auto set = [&](CURLoption option, auto value, const char* name) {
    if (ok && curl_easy_setopt(curl, option, value) != CURLE_OK) {
      android::log_print(LogPriority::Error, kTag, "#### failed to curl_easy_setopt %s!", name);
      ok = false;
    }
  };
  set(CURLOPT_URL, url, "CURLOPT_URL");
  set(CURLOPT_PROTOCOLS_STR, kProtocols, "CURLOPT_PROTOCOLS_STR");
  set(CURLOPT_FOLLOWLOCATION, 1L, "CURLOPT_FOLLOWLOCATION");
  set(CURLOPT_REDIR_PROTOCOLS_STR, kProtocols, "CURLOPT_REDIR_PROTOCOLS_STR");
  set(CURLOPT_MAXREDIRS, CDownloader::kMaxRedirects, "CURLOPT_MAXREDIRS");
  set(CURLOPT_TIMEOUT, settings.timeoutSeconds, "CURLOPT_TIMEOUT");
  set(CURLOPT_CONNECTTIMEOUT, settings.connectTimeoutSeconds, "CURLOPT_CONNECTTIMEOUT");
  set(CURLOPT_FRESH_CONNECT, 1L, "CURLOPT_FRESH_CONNECT");
  set(CURLOPT_SSL_VERIFYPEER, 1L, "CURLOPT_SSL_VERIFYPEER");
  set(CURLOPT_SSL_VERIFYHOST, 2L, "CURLOPT_SSL_VERIFYHOST");
  if (!settings.trustStore.empty())
    set(CURLOPT_CAINFO, settings.trustStore.c_str(), "CURLOPT_CAINFO");
  set(CURLOPT_NOSIGNAL, 1L, "CURLOPT_NOSIGNAL");
  set(CURLOPT_WRITEFUNCTION, getUrlDataCallback, "CURLOPT_WRITEFUNCTION");
  set(CURLOPT_WRITEDATA, static_cast<void*>(sink), "CURLOPT_WRITEDATA");
  set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(std::min<uint64_t>(sink->cap, INT64_MAX)),
      "CURLOPT_MAXFILESIZE_LARGE");
  set(CURLOPT_XFERINFOFUNCTION, ProgressCallback, "CURLOPT_XFERINFOFUNCTION");
  set(CURLOPT_XFERINFODATA, static_cast<const void*>(tempPath.c_str()), "CURLOPT_XFERINFODATA");
  set(CURLOPT_NOPROGRESS, 0L, "CURLOPT_NOPROGRESS");
  return ok;
}

// Runs the transfer into the open file; true when it finished and the
// server answered 200.
bool transfer(CURL* curl, const char* url, const Sink& sink) {
  const CURLcode result = curl_easy_perform(curl);
  if (sink.overCap) {
    android::log_print(LogPriority::Error, kTag, "#### the answer is longer than %llu bytes[%s]",
                       static_cast<unsigned long long>(sink.cap), url);
    return false;
  }
  long code = 0;
  const CURLcode info = curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
  if (info != CURLE_OK)
    android::log_print(LogPriority::Error, kTag, "#### failed to get info[%d][%s]", info, url);
  if (result == CURLE_OK && code == 200) return true;
  android::log_print(LogPriority::Error, kTag, "#### failed to get code[%d][%s]", result, url);
  return false;
}

}  // namespace

CDownloader::CDownloader() {
  std::lock_guard<std::mutex> lock(g_countMutex);
  if (g_count++ == 0 && curl_global_init(CURL_GLOBAL_ALL) != CURLE_OK)
    android::log_write(LogPriority::Error, kTag, "#### failed to init the HTTP library!");
}

CDownloader::~CDownloader() {
  std::lock_guard<std::mutex> lock(g_countMutex);
  if (--g_count == 0) curl_global_cleanup();
}

void CDownloader::setThreadAbortFlag(const std::atomic<bool>* flag) { t_abort = flag; }

bool CDownloader::DownFile(const char* url, const char* savePath, uint64_t maxBytes) {
  if (!savePath || !*savePath) {
    android::log_write(LogPriority::Error, kTag, "#### the save path invalid");
    return false;
  }
  std::string tempPath = std::string(savePath) + ".tmp";
  std::replace(tempPath.begin(), tempPath.end(), '\\', '/');
  engine::FileUtils* files = engine::FileUtils::getInstance();
  const size_t slash = tempPath.find_last_of('/');
  if (slash != std::string::npos && slash > 0) files->createDirectory(tempPath.substr(0, slash));
  if (!url || !*url) {
    android::log_write(LogPriority::Error, kTag, "#### the url invalid");
    return false;
  }
  if (aborted()) {
    android::log_print(LogPriority::Error, kTag, "#### downloads are ending[%s]", url);
    return false;
  }
  Easy curl(curl_easy_init());
  if (!curl) {
    android::log_write(LogPriority::Error, kTag, "#### failed to init curl!");
    return false;
  }
  FILE* file = std::fopen(tempPath.c_str(), "wb");
  if (!file) {
    android::log_write(LogPriority::Error, kTag, "#### failed to fopen!");
    return false;
  }
  Sink sink{file, maxBytes};
  bool done = setOptions(curl.get(), url, &sink, tempPath) && transfer(curl.get(), url, sink);
  curl.reset();
  if (std::fclose(file) != 0 && done) {
    android::log_failure(kTag, "cannot close", tempPath, std::strerror(errno));
    done = false;
  }
  // rename replaces the old file in one step and logs why it could not.
  if (done && files->renameFile(tempPath, savePath)) return true;
  std::error_code ignored;
  std::filesystem::remove(tempPath, ignored);
  return false;
}

bool CDownloader::getFileData(const std::string& fileName, stuDownReadFile& out) {
  out.pszBuffer.reset();
  out.nSize = 0;
  const engine::Bytes bytes = engine::FileUtils::getInstance()->getDataFromFile(fileName);
  if (bytes.empty() || bytes.size() > UINT32_MAX) return false;
  out.pszBuffer = std::make_unique<unsigned char[]>(bytes.size());
  std::memcpy(out.pszBuffer.get(), bytes.data(), bytes.size());
  out.nSize = static_cast<uint32_t>(bytes.size());
  return true;
}
