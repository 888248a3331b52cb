// The engine's log: one debug line with the tag "engine" on the log sink.
// The system's named lines that go "through the engine's log" use it.
#pragma once

namespace engine {

constexpr const char* kLogTag = "engine";

void logLine(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

}  // namespace engine
