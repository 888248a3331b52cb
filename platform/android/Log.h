// The Android log, on Linux: one sink for every log line of the process.
// Lines go to stderr in the host; a test can capture them instead.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace android {

enum class LogPriority { Verbose = 2, Debug, Info, Warn, Error, Fatal };

// Writes one line. Safe from any thread.
void log_write(LogPriority prio, const char* tag, std::string_view text);
void log_print(LogPriority prio, const char* tag, const char* fmt, ...)
    __attribute__((format(printf, 3, 4)));
// The one shape of a failure line, at error priority: what failed, on
// which file or message, and why ("cannot open DB/String.db: no such file").
void log_failure(const char* tag, std::string_view what, std::string_view subject,
                 std::string_view reason);

struct LogLine {
  LogPriority prio;
  std::string tag;
  std::string text;
};

// While a capture lives, lines are kept in it rather than written to stderr.
// Captures nest; the innermost one receives the lines.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogLine> lines() const;
  // True when some captured line's text contains the fragment.
  bool contains(std::string_view fragment) const;
  size_t count(std::string_view fragment) const;
  void clear();

 private:
  friend void log_write(LogPriority, const char*, std::string_view);
  LogCapture* m_outer;
  std::vector<LogLine> m_lines;
};

// Assertions log where they failed and let the program go on.
void assert_failed(const char* file, const char* function, int line, const char* what);

}  // namespace android

#define GAME_ASSERT(cond, what)                                                \
  do {                                                                         \
    if (!(cond)) ::android::assert_failed(__FILE__, __func__, __LINE__, what); \
  } while (0)
