// What the fuzz targets share: a quiet log (lines are captured and dropped
// after each input, but a failed GAME_ASSERT ends the run as a finding),
// checks that end the run with a message, a read of every byte of a buffer
// so that the sanitizer sees the whole of it, and the record format of the
// targets whose input is a list of messages.
//
// Record format: [type u8][length u16, little-endian][length bytes], one
// after another; a last record cut short keeps what is there.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/android/Log.h"

#define FUZZ_CHECK(cond)                                  \
  do {                                                    \
    if (!(cond)) ::fuzz::fail(__FILE__, __LINE__, #cond); \
  } while (0)

namespace fuzz {

using Bytes = std::vector<uint8_t>;

[[noreturn]] inline void fail(const char* file, int line, const char* what) {
  std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, what);
  std::abort();
}

// Set FUZZ_LOG=1 to see the log lines of a reproduced input.
class QuietLog {
 public:
  // Ends an input: stops the run when an assertion failed during it.
  void endInput() {
    const bool show = std::getenv("FUZZ_LOG") != nullptr;
    for (const auto& line : m_capture.lines()) {
      if (show) std::fprintf(stderr, "%s: %s\n", line.tag.c_str(), line.text.c_str());
      if (line.tag == "assert") fail("log", 0, line.text.c_str());
    }
    m_capture.clear();
  }

 private:
  android::LogCapture m_capture;
};

// Lives for the process; never destroyed, so no exit-time order matters.
inline QuietLog& quietLog() {
  static QuietLog* log = new QuietLog;
  return *log;
}
// Captures from the start, so the first input is quiet too.
inline QuietLog& g_quiet_from_start = quietLog();

inline volatile uint8_t g_touched;

inline void touch(const void* data, size_t size) {
  const auto* p = static_cast<const volatile uint8_t*>(data);
  uint8_t sum = 0;
  for (size_t i = 0; i < size; ++i) sum = static_cast<uint8_t>(sum + p[i]);
  g_touched = sum;
}

// Whether scanf's "%d" reads of the text are defined: every number fits,
// as 9 digits always do, and no zero byte cuts the text short.
inline bool scanfIntsDefined(std::string_view text) {
  if (text.find('\0') != std::string_view::npos) return false;
  size_t run = 0;
  for (char c : text) {
    run = c >= '0' && c <= '9' ? run + 1 : 0;
    if (run > 9) return false;
  }
  return true;
}

struct Record {
  uint8_t type;
  Bytes bytes;
};

inline std::vector<Record> readRecords(const uint8_t* data, size_t size) {
  std::vector<Record> out;
  size_t at = 0;
  while (at + 3 <= size) {
    const uint8_t type = data[at];
    const size_t length = data[at + 1] | size_t{data[at + 2]} << 8;
    at += 3;
    const size_t n = length < size - at ? length : size - at;
    out.push_back({type, Bytes(data + at, data + at + n)});
    at += n;
  }
  return out;
}

inline void appendRecord(Bytes& out, uint8_t type, const Bytes& bytes) {
  out.push_back(type);
  out.push_back(static_cast<uint8_t>(bytes.size()));
  out.push_back(static_cast<uint8_t>(bytes.size() >> 8));
  out.insert(out.end(), bytes.begin(), bytes.end());
}

}  // namespace fuzz
