// Formats once and hands the line to the log sink.
#include "platform/engine/base/EngineLog.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/android/Log.h"
#include "platform/engine/base/StringUtils.h"

namespace engine {

void logLine(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  std::string text = StringUtils::vformat(fmt, ap);
  va_end(ap);
  android::log_write(android::LogPriority::Debug, kLogTag, text);
}

}  // namespace engine
