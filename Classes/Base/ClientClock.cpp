#include "Base/ClientClock.h"

#include <atomic>

#include "platform/android/Log.h"

float g_doubleClickTime = kDefaultDoubleClickTime;

namespace {

std::atomic<const ClientClockSource*> g_clock{nullptr};
std::atomic<bool> g_missingLogged{false};

}  // namespace

const ClientClockSource* setClientClockSource(const ClientClockSource* source) {
  return g_clock.exchange(source);
}

int64_t clientClockMillis() {
  const ClientClockSource* source = g_clock;
  if (source) return source->clientMillis();
  if (!g_missingLogged.exchange(true))
    android::log_write(android::LogPriority::Warn, "ClientClock",
                       "no client clock registered: it reads 0");
  return 0;
}
