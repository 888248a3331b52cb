// One mutex guards the writes and the capture stack.
#include "platform/engine/base/Console.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "platform/engine/base/StringUtils.h"

namespace engine {
namespace {

// Built on first use, so code that writes during static initialisation finds the mutex ready.
std::mutex& console_mutex() {
  static std::mutex m;
  return m;
}

// The innermost capture; the outer ones hang from it through m_outer.
ConsoleCapture* g_capture = nullptr;

}  // namespace

void Console::write(std::string_view text) {
  std::lock_guard<std::mutex> lock(console_mutex());
  if (g_capture) {
    g_capture->m_text.append(text);
    return;
  }
  // Written by length, because a string_view need not end in a zero byte.
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

void Console::print(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  std::string text = StringUtils::vformat(fmt, ap);
  va_end(ap);
  // The lock is taken only here, after formatting, so slow formatting does not hold up other
  // writers.
  write(text);
}

ConsoleCapture::ConsoleCapture() {
  std::lock_guard<std::mutex> lock(console_mutex());
  m_outer = g_capture;
  g_capture = this;
}

ConsoleCapture::~ConsoleCapture() {
  std::lock_guard<std::mutex> lock(console_mutex());
  // Puts back the outer capture whatever is on top, so captures must end in the reverse order of
  // their creation.
  g_capture = m_outer;
}

std::string ConsoleCapture::text() const {
  std::lock_guard<std::mutex> lock(console_mutex());
  return m_text;
}

void ConsoleCapture::clear() {
  std::lock_guard<std::mutex> lock(console_mutex());
  m_text.clear();
}

}  // namespace engine
