// The plain, non-recursive mutex that the network client and the loader
// threads share. It is BasicLockable, so std::lock_guard works with it.
#pragma once

#include <mutex>

class c_mutex {
 public:
  c_mutex() = default;
  c_mutex(const c_mutex&) = delete;
  c_mutex& operator=(const c_mutex&) = delete;

  void lock() { m_handle.lock(); }
  void unlock() { m_handle.unlock(); }

 private:
  std::mutex m_handle;
};
