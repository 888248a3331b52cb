// A thread that cannot be started is logged and the object is left
// without one; its destructor then has nothing to join.
#include "Base/c_thread.h"

#include <system_error>

#include "platform/android/Log.h"

c_thread::c_thread(thread_cb threadfunc, wakeup_cb wakeupfunc, void* userdata)
    : m_thread_func(threadfunc), m_wakeup_func(wakeupfunc), m_user_data(userdata), m_running(true) {
  try {
    m_handle = std::thread([this] { m_thread_func(this); });
  } catch (const std::system_error& e) {
    android::log_print(android::LogPriority::Error, "thread", "thread start failed: %s", e.what());
  }
}

c_thread::~c_thread() {
  m_mutex.lock();
  m_running = false;
  m_mutex.unlock();
  if (m_wakeup_func) m_wakeup_func(this);
  if (m_handle.joinable()) m_handle.join();
}

void* c_thread::lock_user_data() {
  if (!m_user_data) return nullptr;
  m_mutex.lock();
  return m_user_data;
}

void c_thread::unlock_user_data() {
  if (m_user_data) m_mutex.unlock();
}
