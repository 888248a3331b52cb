// One mutex guards the stderr writes and the capture stack, so lines from
// the network threads never interleave with those of the main thread.
#include "platform/android/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace android {
namespace {

// A function-local static exists from its first use, so other files' static initialisers can log
// too.
std::mutex& sink_mutex() {
  static std::mutex m;
  return m;
}

// The innermost capture, linked to the outer ones through m_outer; null sends lines to stderr.
// Read and changed only under sink_mutex().
LogCapture* g_capture = nullptr;

char priority_letter(LogPriority prio) {
  switch (prio) {
    case LogPriority::Verbose:
      return 'V';
    case LogPriority::Debug:
      return 'D';
    case LogPriority::Info:
      return 'I';
    case LogPriority::Warn:
      return 'W';
    case LogPriority::Error:
      return 'E';
    case LogPriority::Fatal:
      return 'F';
  }
  return '?';
}

}  // namespace

void log_write(LogPriority prio, const char* tag, std::string_view text) {
  std::lock_guard<std::mutex> lock(sink_mutex());
  if (g_capture) {
    // Tag and text are copied, because the caller's buffers may be gone by the time the capture is
    // read.
    g_capture->m_lines.push_back({prio, tag ? tag : "", std::string(text)});
    return;
  }
  // A string_view need not end in a zero byte, so its length goes along as the precision.
  std::fprintf(stderr, "%c/%s: %.*s\n", priority_letter(prio), tag ? tag : "",
               static_cast<int>(text.size()), text.data());
}

void log_print(LogPriority prio, const char* tag, const char* fmt, ...) {
  char small[1024];
  va_list ap;
  va_start(ap, fmt);
  va_list copy;
  // The first vsnprintf uses up ap, so a second pass needs its own copy, taken beforehand.
  va_copy(copy, ap);
  int n = std::vsnprintf(small, sizeof small, fmt, ap);
  va_end(ap);
  if (n < 0) {
    va_end(copy);
    return;
  }
  // n is the full length without the closing zero, even when the output was cut: 1023 fits in
  // small, 1024 does not.
  if (static_cast<size_t>(n) < sizeof small) {
    va_end(copy);
    log_write(prio, tag, std::string_view(small, n));
    return;
  }
  // One byte more for the closing zero, which the resize drops again: 1500 characters use a buffer
  // of 1501.
  std::string big(static_cast<size_t>(n) + 1, '\0');
  std::vsnprintf(big.data(), big.size(), fmt, copy);
  va_end(copy);
  big.resize(n);
  log_write(prio, tag, big);
}

void log_failure(const char* tag, std::string_view what, std::string_view subject,
                 std::string_view reason) {
  std::string line;
  // The 3 covers the one space and the ": " between the parts.
  line.reserve(what.size() + subject.size() + reason.size() + 3);
  line.append(what).append(" ").append(subject).append(": ").append(reason);
  log_write(LogPriority::Error, tag, line);
}

LogCapture::LogCapture() {
  std::lock_guard<std::mutex> lock(sink_mutex());
  // The destructor puts this one back, so captures must end in the reverse order of their
  // creation, as local variables do.
  m_outer = g_capture;
  g_capture = this;
}

LogCapture::~LogCapture() {
  std::lock_guard<std::mutex> lock(sink_mutex());
  g_capture = m_outer;
}

std::vector<LogLine> LogCapture::lines() const {
  std::lock_guard<std::mutex> lock(sink_mutex());
  return m_lines;
}

bool LogCapture::contains(std::string_view fragment) const { return count(fragment) > 0; }

// Counts lines, not occurrences: a line holding the fragment twice adds one.
size_t LogCapture::count(std::string_view fragment) const {
  std::lock_guard<std::mutex> lock(sink_mutex());
  size_t n = 0;
  for (const auto& l : m_lines)
    if (l.text.find(fragment) != std::string::npos) ++n;
  return n;
}

void LogCapture::clear() {
  std::lock_guard<std::mutex> lock(sink_mutex());
  m_lines.clear();
}

void assert_failed(const char* file, const char* function, int line, const char* what) {
  log_print(LogPriority::Error, "assert", "%s function:%s line:%d", file, function, line);
  // Goes through log_write, so a percent sign in the text is not taken for a format.
  if (what && *what) log_write(LogPriority::Error, "assert", what);
}

}  // namespace android
