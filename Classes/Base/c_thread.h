// A thread object with a stop flag and a guarded user-data pointer.
//
// The thread starts in the constructor and runs the entry function with the
// c_thread itself; the function loops while is_running() holds. The
// destructor is the stop sequence: clear the flag under the lock, call the
// wake-up function (when there is one) so a waiting thread notices, then
// join.
#pragma once

#include <atomic>
#include <thread>

#include "Base/c_mutex.h"

class c_thread {
 public:
  using thread_cb = void* (*)(c_thread*);
  using wakeup_cb = void (*)(c_thread*);

  c_thread(thread_cb threadfunc, wakeup_cb wakeupfunc, void* userdata);
  ~c_thread();
  c_thread(const c_thread&) = delete;
  c_thread& operator=(const c_thread&) = delete;

  bool is_running() const { return m_running; }
  // False when the system thread could not be started.
  bool started() const { return m_handle.joinable(); }

  // None when there is no user data; otherwise the lock is held until
  // unlock_user_data().
  void* lock_user_data();
  void unlock_user_data();

  static void yield() { std::this_thread::yield(); }

 private:
  std::thread m_handle;
  thread_cb m_thread_func;
  wakeup_cb m_wakeup_func;
  c_mutex m_mutex;
  void* m_user_data;
  std::atomic<bool> m_running;
};
