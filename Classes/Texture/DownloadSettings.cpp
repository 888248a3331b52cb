// One copy under a lock: the host writes it, download threads copy it out.
#include "Texture/DownloadSettings.h"

#include <algorithm>
#include <mutex>

#include "platform/engine/base/Configuration.h"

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

uint64_t DownloadSettings::pageFileCap(uint32_t pages) const {
  const uint64_t page =
      maxPageFileBytes ? maxPageFileBytes
                       : engine::Configuration::getInstance()->getMaxPageBytes() + kPageHeadBytes;
  return page * std::max<uint32_t>(pages, 1);
}
