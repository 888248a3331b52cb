// The process's standard output as one stream: the script host's print and
// error lines and the other plain-text notices go through it. It writes to
// stdout unless a test captures it. Safe from any thread.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class Console {
 public:
  // Writes the text as given; no line end is added.
  static void write(std::string_view text);
  static void print(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

  Console() = delete;
};

// While a capture lives, console text is kept in it instead of being
// written. Captures nest; the innermost one receives the text.
class ConsoleCapture {
 public:
  ConsoleCapture();
  ~ConsoleCapture();
  ConsoleCapture(const ConsoleCapture&) = delete;
  ConsoleCapture& operator=(const ConsoleCapture&) = delete;

  std::string text() const;
  void clear();

 private:
  friend class Console;
  ConsoleCapture* m_outer;
  std::string m_text;
};

}  // namespace engine
