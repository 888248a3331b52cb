// A job that holds a loader thread until the test lets it go.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "Texture/CThreadInstance.h"
#include "support/Deadline.h"

class BusyJob : public CThreadInstance {
 public:
  // The test waits for the job to have left its stage before it goes.
  ~BusyJob() override {
    open();
    const auto deadline = testwait::deadline();
    while (!m_done.load() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::yield();
    }
  }
  bool doThreadWork() override {
    {
      std::unique_lock<std::mutex> lock(m_mutex);
      m_running = true;
      m_cv.notify_all();
      m_cv.wait_for(lock, testwait::kDeadline, [&] { return m_open; });
    }
    m_done = true;  // the job's last touch of itself
    return true;
  }
  void waitRunning() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_cv.wait_for(lock, testwait::kDeadline, [&] { return m_running; });
  }
  void open() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_open = true;
    m_cv.notify_all();
  }

 private:
  std::mutex m_mutex;
  std::condition_variable m_cv;
  bool m_running = false;
  bool m_open = false;
  std::atomic<bool> m_done{false};
};
