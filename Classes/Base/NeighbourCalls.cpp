/*
 * Keeps a bounded, ordered log of call names and runs an optional probe ahead of each entry. One
 * mutex guards both the log and the probe.
 */
#include "Base/NeighbourCalls.h"

#include <deque>
#include <mutex>

namespace {

constexpr size_t kKept = 4096;

std::mutex g_mutex;
std::deque<std::string> g_calls;
std::function<void(const std::string&)> g_probe;

}  // namespace

void noteNeighbourCall(std::string name) {
  std::unique_lock<std::mutex> lock(g_mutex);
  if (g_probe) {
    // Run unlocked: the probe may read neighbours that take locks of their own.
    const std::function<void(const std::string&)> probe = g_probe;
    lock.unlock();
    probe(name);
    // Other threads may have added or cleared entries meanwhile, so the log's order follows this
    // second locking, not the order of arrival.
    lock.lock();
  }
  g_calls.push_back(std::move(name));
  if (g_calls.size() > kKept) g_calls.pop_front();
}

std::vector<std::string> neighbourCalls() {
  std::lock_guard<std::mutex> lock(g_mutex);
  return {g_calls.begin(), g_calls.end()};
}

void clearNeighbourCalls() {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_calls.clear();
}

void setNeighbourCallProbe(std::function<void(const std::string&)> probe) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_probe = std::move(probe);
}
