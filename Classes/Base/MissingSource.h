// A narrow interface asked for while nothing is registered answers with
// its do-nothing stand-in; the first such answer writes one log line, so a
// missing registration shows in the log instead of silently doing nothing.
// Each registration (or unregistration) lets the next missing answer say so
// again.
#pragma once

#include <atomic>

class MissingSource {
 public:
  // `name` is the interface, `effect` what its stand-in's answers mean.
  // Constant-initialised, so it is ready before any static constructor.
  constexpr MissingSource(const char* name, const char* effect) : m_name(name), m_effect(effect) {}
  MissingSource(const MissingSource&) = delete;
  MissingSource& operator=(const MissingSource&) = delete;

  // Logs the line the first time only. Both are safe from any thread.
  void note();
  void rearm() { m_said = false; }

 private:
  const char* m_name;
  const char* m_effect;
  std::atomic<bool> m_said{false};
};
