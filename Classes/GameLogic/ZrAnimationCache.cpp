// The selected server id of the animation cache.
#include "GameLogic/ZrAnimationCache.h"

#include <algorithm>
#include <cctype>

#include "platform/android/Log.h"

namespace {
constexpr size_t kMaxServerIDDigits = 9;  // fits an int
}

ZrAnimationCache* ZrAnimationCache::getInstance() {
  static ZrAnimationCache cache;
  return &cache;
}

bool ZrAnimationCache::isValidServerID(const std::string& text) {
  if (text.empty() || text.size() > kMaxServerIDDigits) return false;
  bool digits =
      std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
  return digits && text.find_first_not_of('0') != std::string::npos;
}

void ZrAnimationCache::setServerID(const std::string& text) {
  if (!isValidServerID(text)) {
    android::log_print(android::LogPriority::Warn, "ZrAnimationCache",
                       "setServerID: refused server id \"%.32s\"", text.c_str());
    return;
  }
  std::lock_guard<std::mutex> lock(m_mutexServer);
  _strServerID = text;
}

std::string ZrAnimationCache::getServerID() const {
  std::lock_guard<std::mutex> lock(m_mutexServer);
  return _strServerID;
}
