// One copy under a lock: the host writes it, download threads copy it out.
#include "Texture/DownloadSettings.h"

#include <mutex>

namespace {

std::mutex& settingsMutex() {
  static std::mutex mutex;
  return mutex;
}

DownloadSettings& stored() {
  static DownloadSettings settings;
  return settings;
}

}  // namespace

void setDownloadSettings(const DownloadSettings& settings) {
  std::lock_guard<std::mutex> lock(settingsMutex());
  stored() = settings;
}

DownloadSettings getDownloadSettings() {
  std::lock_guard<std::mutex> lock(settingsMutex());
  return stored();
}
