// libcurl's easy interface, one handle per transfer. The write callback
// reports only what reached the file, so a full disk aborts the transfer
// rather than leaving a cut file that looks whole; the close and the
// rename are checked for the same reason. FileUtils::replaceFile is not
// used: it runs one replacement at a time in the process, which would queue
// every transfer behind the slowest one.
#include "platform/engine/network/HttpTransfer.h"

#include <curl/curl.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>

#include "platform/android/Log.h"
#include "platform/engine/FileUtils.h"

namespace engine::network {
namespace {

using android::LogPriority;

constexpr const char* kProtocols = "http,https";

std::mutex g_libraryMutex;
int g_holders = 0;

// Where the bytes go, and how many may still come: a chunked answer or one
// longer than it announced is stopped here.
struct Sink {
  FILE* file = nullptr;
  uint64_t cap = 0;
  uint64_t written = 0;
  bool overCap = false;
  int writeErrno = 0;
};

size_t writeCallback(char* data, size_t size, size_t count, void* target) {
  auto* sink = static_cast<Sink*>(target);
  const size_t bytes = size * count;
  if (bytes > sink->cap - sink->written) {
    sink->overCap = true;
    return 0;
  }
  const size_t wrote = std::fwrite(data, 1, bytes, sink->file);
  if (wrote != bytes) sink->writeErrno = errno ? errno : EIO;
  sink->written += wrote;
  return wrote;
}

int progressCallback(void* data, curl_off_t dltotal, curl_off_t dlnow, curl_off_t, curl_off_t) {
  const auto* transfer = static_cast<const HttpTransfer*>(data);
  if (transfer->abort && transfer->abort->load()) return 1;
  if (transfer->progress) transfer->progress(dlnow, dltotal);
  return 0;
}

struct EasyCleanup {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
using Easy = std::unique_ptr<CURL, EasyCleanup>;

// Sets the transfer's options in order; false, with the refused option's
// line, at the first the library refuses.
bool setOptions(CURL* curl, const HttpTransfer& t, Sink* sink) {
  bool ok = true;
  auto set = [&](CURLoption option, auto value, const char* name) {
    if (ok && curl_easy_setopt(curl, option, value) != CURLE_OK) {
      android::log_print(LogPriority::Error, t.logTag, "#### failed to curl_easy_setopt %s!", name);
      ok = false;
    }
  };
  set(CURLOPT_URL, t.url.c_str(), "CURLOPT_URL");
  set(CURLOPT_PROTOCOLS_STR, kProtocols, "CURLOPT_PROTOCOLS_STR");
  set(CURLOPT_FOLLOWLOCATION, 1L, "CURLOPT_FOLLOWLOCATION");
  set(CURLOPT_REDIR_PROTOCOLS_STR, kProtocols, "CURLOPT_REDIR_PROTOCOLS_STR");
  set(CURLOPT_MAXREDIRS, kMaxRedirects, "CURLOPT_MAXREDIRS");
  set(CURLOPT_TIMEOUT, t.timeoutSeconds, "CURLOPT_TIMEOUT");
  set(CURLOPT_CONNECTTIMEOUT, t.connectTimeoutSeconds, "CURLOPT_CONNECTTIMEOUT");
  if (t.stallSeconds > 0) {
    set(CURLOPT_LOW_SPEED_LIMIT, 1L, "CURLOPT_LOW_SPEED_LIMIT");
    set(CURLOPT_LOW_SPEED_TIME, t.stallSeconds, "CURLOPT_LOW_SPEED_TIME");
  }
  set(CURLOPT_FRESH_CONNECT, 1L, "CURLOPT_FRESH_CONNECT");
  set(CURLOPT_SSL_VERIFYPEER, 1L, "CURLOPT_SSL_VERIFYPEER");
  set(CURLOPT_SSL_VERIFYHOST, 2L, "CURLOPT_SSL_VERIFYHOST");
  if (!t.trustStore.empty()) set(CURLOPT_CAINFO, t.trustStore.c_str(), "CURLOPT_CAINFO");
  set(CURLOPT_NOSIGNAL, 1L, "CURLOPT_NOSIGNAL");
  set(CURLOPT_WRITEFUNCTION, writeCallback, "CURLOPT_WRITEFUNCTION");
  set(CURLOPT_WRITEDATA, static_cast<void*>(sink), "CURLOPT_WRITEDATA");
  set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(std::min<uint64_t>(sink->cap, INT64_MAX)),
      "CURLOPT_MAXFILESIZE_LARGE");
  set(CURLOPT_XFERINFOFUNCTION, progressCallback, "CURLOPT_XFERINFOFUNCTION");
  set(CURLOPT_XFERINFODATA, static_cast<const void*>(&t), "CURLOPT_XFERINFODATA");
  set(CURLOPT_NOPROGRESS, 0L, "CURLOPT_NOPROGRESS");
  return ok;
}

TransferResult failed(TransferError error, std::string text) {
  TransferResult r;
  r.error = error;
  r.text = std::move(text);
  return r;
}

// Runs the transfer into the open file: fine when it finished, all of it
// reached the file, and the server answered 200.
TransferResult perform(CURL* curl, const HttpTransfer& t, const Sink& sink) {
  const CURLcode code = curl_easy_perform(curl);
  TransferResult r;
  r.libraryCode = code;
  const CURLcode info = curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
  if (sink.overCap) {
    android::log_print(LogPriority::Error, t.logTag,
                       "#### the answer is longer than %llu bytes[%s]",
                       static_cast<unsigned long long>(sink.cap), t.url.c_str());
    r.error = TransferError::TooLong;
    r.text = "the answer is longer than " + std::to_string(sink.cap) + " bytes";
    return r;
  }
  if (info != CURLE_OK)
    android::log_print(LogPriority::Error, t.logTag, "#### failed to get info[%d][%s]", info,
                       t.url.c_str());
  if (code == CURLE_OK && r.status == 200 && !sink.writeErrno) return r;
  android::log_print(LogPriority::Error, t.logTag, "#### failed to get code[%d][%s]", code,
                     t.url.c_str());
  if (sink.writeErrno) {
    r.error = TransferError::Write;
    r.text = std::string("cannot write: ") + std::strerror(sink.writeErrno);
  } else if (code != CURLE_OK) {
    r.error = TransferError::Network;
    r.text = curl_easy_strerror(code);
  } else {
    r.error = TransferError::Status;
    r.text = "HTTP status " + std::to_string(r.status);
  }
  return r;
}

TransferResult transferInto(const HttpTransfer& t, FileUtils* files) {
  if (t.url.empty()) {
    android::log_write(LogPriority::Error, t.logTag, "#### the url invalid");
    return failed(TransferError::BadAddress, "the url invalid");
  }
  if (t.abort && t.abort->load()) {
    android::log_print(LogPriority::Error, t.logTag, "#### downloads are ending[%s]",
                       t.url.c_str());
    return failed(TransferError::Network, "downloads are ending");
  }
  Easy curl(curl_easy_init());
  if (!curl) {
    android::log_write(LogPriority::Error, t.logTag, "#### failed to init curl!");
    return failed(TransferError::NoHandle, "failed to init curl");
  }
  FILE* file = std::fopen(t.tempPath.c_str(), "wb");
  if (!file) {
    android::log_write(LogPriority::Error, t.logTag, "#### failed to fopen!");
    return failed(TransferError::TempFile, std::string("failed to fopen: ") + std::strerror(errno));
  }
  Sink sink{file, t.maxBytes};
  TransferResult r = setOptions(curl.get(), t, &sink) ? perform(curl.get(), t, sink)
                                                      : failed(TransferError::Option, "option");
  curl.reset();
  if (std::fclose(file) != 0 && r.ok()) {
    android::log_failure(t.logTag, "cannot close", t.tempPath, std::strerror(errno));
    return failed(TransferError::Write, std::string("cannot close: ") + std::strerror(errno));
  }
  // rename replaces the old file in one step and logs why it could not.
  if (r.ok() && !files->renameFile(t.tempPath, t.targetPath))
    return failed(TransferError::Write, "cannot rename");
  return r;
}

}  // namespace

HttpLibrary::HttpLibrary() {
  std::lock_guard<std::mutex> lock(g_libraryMutex);
  if (g_holders++ == 0 && curl_global_init(CURL_GLOBAL_ALL) != CURLE_OK)
    android::log_write(LogPriority::Error, "HttpTransfer", "#### failed to init the HTTP library!");
}

HttpLibrary::~HttpLibrary() {
  std::lock_guard<std::mutex> lock(g_libraryMutex);
  if (--g_holders == 0) curl_global_cleanup();
}

TransferResult downloadToFile(const HttpTransfer& t) {
  FileUtils* files = FileUtils::getInstance();
  const size_t slash = t.tempPath.find_last_of('/');
  if (slash != std::string::npos && slash > 0) files->createDirectory(t.tempPath.substr(0, slash));
  TransferResult r = transferInto(t, files);
  if (!r.ok()) {
    std::error_code ignored;
    std::filesystem::remove(t.tempPath, ignored);
  }
  return r;
}

}  // namespace engine::network
