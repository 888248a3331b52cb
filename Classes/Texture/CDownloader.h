// Downloads one file over HTTP or HTTPS into a path of the writable
// folder: a resource package, a mini map, a map chunk or a sound file. A
// loader thread makes a downloader per file and blocks in DownFile until
// the transfer ends.
//
// The transfer goes to "<savePath>.tmp" (with backslashes turned into
// slashes) and only a finished transfer answered 200, written and closed
// in full, replaces the file at the save path, in one rename: every
// failure leaves the old file whole and removes the temporary file.
// Certificates are always checked (against the trust store of the download
// settings), only http and https are spoken, redirects included, and at
// most kMaxRedirects are followed. Every transfer has a size cap, checked
// against the announced length and against the bytes as they arrive, so a
// server cannot fill the memory or the disk. A thread may name a flag that
// aborts its transfers once set (the loader threads' end), so no join
// waits for a slow server. There are no retries here; the callers decide.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/network/HttpTransfer.h"

// A whole file's bytes (getFileData).
struct stuDownReadFile {
  std::unique_ptr<unsigned char[]> pszBuffer;
  uint32_t nSize = 0;
};

class CDownloader {
 public:
  static constexpr long kMaxRedirects = engine::network::kMaxRedirects;

  // The HTTP library is set up while at least one downloader exists.
  CDownloader() = default;
  virtual ~CDownloader() = default;
  CDownloader(const CDownloader&) = delete;
  CDownloader& operator=(const CDownloader&) = delete;

  // Downloads the address into the save path, refusing an answer of more
  // than maxBytes; true once the new file is in place. Each failure logs
  // one line.
  bool DownFile(const char* url, const char* savePath, uint64_t maxBytes);

  // The calling thread's transfers fail as soon as the flag is set (none
  // when null); a transfer started with it set fails at once.
  static void setThreadAbortFlag(const std::atomic<bool>* flag);

  // The whole file (through the search paths) into `out`, replacing what
  // it held; false when there are no bytes to read.
  static bool getFileData(const std::string& fileName, stuDownReadFile& out);

 private:
  engine::network::HttpLibrary m_library;
};
