// The settings of every download: where the content server is, which
// authorities HTTPS peers are checked against, and how long a transfer may
// take. The host sets them at start-up; download threads read them.
#pragma once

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
};

// Safe from any thread; a download takes the settings when it starts.
void setDownloadSettings(const DownloadSettings& settings);
DownloadSettings getDownloadSettings();
