// The settings of every download: where the content server is, which
// authorities HTTPS peers are checked against, and how long a transfer may
// take, and how large an answer may be. The host sets them at start-up;
// download threads read them.
#pragma once

#include <cstdint>
#include <string>

struct DownloadSettings {
  // The content server's base address, ending with '/'; download addresses
  // are made below it.
  std::string contentServer;
  // A PEM file of the certificate authorities HTTPS peers are checked
  // against; empty for the device's own store.
  std::string trustStore;
  long connectTimeoutSeconds = 300;
  // The whole transfer, however steadily data keeps arriving.
  long timeoutSeconds = 300;
  // The largest answer for one page of a package or one map chunk; 0 for
  // the engine's largest page (Configuration::getMaxPageBytes) plus
  // kPageHeadBytes for the file's head and the page's own.
  uint64_t maxPageFileBytes = 0;
  // The largest answer for a mini map or a list.
  uint64_t maxSmallFileBytes = 8u << 20;
  // The largest answer to a request a script or the recharge bridge sends.
  uint64_t maxRequestAnswerBytes = 1u << 20;

  static constexpr uint64_t kPageHeadBytes = 64u << 10;
  // The cap of a file of `pages` pages (at least one).
  uint64_t pageFileCap(uint32_t pages = 1) const;
};

// Safe from any thread; a download takes the settings when it starts.
void setDownloadSettings(const DownloadSettings& settings);
DownloadSettings getDownloadSettings();
