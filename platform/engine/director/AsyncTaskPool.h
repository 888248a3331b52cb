// The background task pool: one queue and one worker thread. A task is a
// work function run on the worker, in the order tasks were queued, and a
// completion posted to the main thread when the work is done.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

class AsyncTaskPool {
 public:
  static AsyncTaskPool* getInstance();

  void enqueue(std::function<void()> work, std::function<void()> completion);
  // Ends the worker after the task it is running; queued tasks are dropped.
  // A later enqueue starts a new worker.
  void stop();

  AsyncTaskPool(const AsyncTaskPool&) = delete;
  AsyncTaskPool& operator=(const AsyncTaskPool&) = delete;

 private:
  struct Task {
    std::function<void()> work;
    std::function<void()> completion;
  };

  AsyncTaskPool() = default;
  ~AsyncTaskPool();
  void run();

  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::deque<Task> m_tasks;
  bool m_stopping = false;
  std::thread m_worker;
};

}  // namespace engine
