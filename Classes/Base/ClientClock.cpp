#include "Base/ClientClock.h"

#include <atomic>

#include "Base/MissingSource.h"

float g_doubleClickTime = kDefaultDoubleClickTime;

namespace {

class NoClock final : public ClientClockSource {
 public:
  int64_t clientMillis() const override { return 0; }
};

std::atomic<const ClientClockSource*> g_clock{nullptr};
MissingSource g_missing("ClientClockSource", "the client clock reads 0");

}  // namespace

const ClientClockSource* setClientClockSource(const ClientClockSource* source) {
  g_missing.rearm();
  return g_clock.exchange(source);
}

const ClientClockSource& clientClockSource() {
  static const NoClock none;
  // Loaded once, so the null check and the returned reference use the same pointer even if another
  // thread swaps it.
  const ClientClockSource* source = g_clock;
  if (source) return *source;
  g_missing.note();
  return none;
}

int64_t clientClockMillis() { return clientClockSource().clientMillis(); }
