// One HTTP or HTTPS download into a file, with the rules every download of
// the app keeps: certificates always checked (against a given trust store
// or the device's), only http and https spoken, redirects included, at most
// kMaxRedirects followed, and a size cap checked against the announced
// length and the bytes as they arrive. The bytes go to a temporary file;
// only a finished transfer answered 200, written and closed in full,
// replaces the target, in one rename. Every failure leaves the old target
// whole and removes the temporary file. Blocks until the transfer ends; safe
// on any thread, one transfer per call.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

namespace engine::network {

inline constexpr long kMaxRedirects = 5;

struct HttpTransfer {
  std::string url;
  std::string targetPath;
  std::string tempPath;
  // A PEM file of the authorities HTTPS peers are checked against; empty
  // for the device's own store.
  std::string trustStore;
  long connectTimeoutSeconds = 300;
  // The whole transfer, however steadily data keeps arriving; 0 for none.
  long timeoutSeconds = 300;
  // The transfer ends when no byte arrives for this long; 0 for never.
  long stallSeconds = 0;
  uint64_t maxBytes = UINT64_MAX;
  // The transfer fails as soon as the flag is set (none when null).
  const std::atomic<bool>* abort = nullptr;
  // Received and expected byte counts (expected 0 while unknown), as the
  // library reports them, on the transferring thread.
  std::function<void(int64_t received, int64_t expected)> progress;
  // The tag of the transfer's log lines.
  const char* logTag = "HttpTransfer";
};

enum class TransferError {
  None,
  BadAddress,  // empty address
  NoHandle,    // the library could not start a transfer
  TempFile,    // the temporary file could not be opened
  Option,      // the library refused an option
  Network,     // the transfer failed, timed out, was cut or aborted
  Status,      // the server answered other than 200
  TooLong,     // the answer is longer than the cap
  Write,       // writing, closing or renaming the file failed
};

struct TransferResult {
  TransferError error = TransferError::None;
  int libraryCode = 0;  // the library's result of the transfer
  long status = 0;      // the HTTP status, 0 when none came
  std::string text;     // why it failed, "" on success

  bool ok() const { return error == TransferError::None; }
};

// Runs the transfer; each failure logs one line with the transfer's tag.
TransferResult downloadToFile(const HttpTransfer& transfer);

// Sets the HTTP library up for the process while at least one holder lives.
class HttpLibrary {
 public:
  HttpLibrary();
  ~HttpLibrary();
  HttpLibrary(const HttpLibrary&) = delete;
  HttpLibrary& operator=(const HttpLibrary&) = delete;
};

}  // namespace engine::network
