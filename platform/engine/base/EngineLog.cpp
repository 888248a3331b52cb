// Formats once and hands the line to the log sink.
#include "platform/engine/base/EngineLog.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/android/Log.h"

namespace engine {

void logLine(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  va_list copy;
  va_copy(copy, ap);
  int n = std::vsnprintf(nullptr, 0, fmt, ap);
  va_end(ap);
  if (n >= 0) {
    std::string text(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), fmt, copy);
    text.resize(static_cast<size_t>(n));
    android::log_write(android::LogPriority::Debug, kLogTag, text);
  }
  va_end(copy);
}

}  // namespace engine
