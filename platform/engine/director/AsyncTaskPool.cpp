// The worker sleeps on a condition variable while the queue is empty.
#include "platform/engine/director/AsyncTaskPool.h"

#include "platform/engine/director/Director.h"
#include "platform/engine/director/Scheduler.h"

namespace engine {

// Runs queued work on one lazily started thread and passes completions to the director's
// scheduler. The mutex guards the queue and the stop flag, and the condition variable wakes the
// worker when either changes.
AsyncTaskPool* AsyncTaskPool::getInstance() {
  static AsyncTaskPool pool;
  return &pool;
}

AsyncTaskPool::~AsyncTaskPool() { stop(); }

void AsyncTaskPool::enqueue(std::function<void()> work, std::function<void()> completion) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_tasks.push_back({std::move(work), std::move(completion)});
  // Not joinable means never started or already joined by stop, so the flag is cleared before a
  // new thread reads it.
  if (!m_worker.joinable()) {
    m_stopping = false;
    m_worker = std::thread([this] { run(); });
  }
  m_wake.notify_one();
}

void AsyncTaskPool::stop() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stopping = true;
    m_tasks.clear();
  }
  m_wake.notify_all();
  // Joined without the lock, which the worker needs to see the flag.
  if (m_worker.joinable()) m_worker.join();
}

void AsyncTaskPool::run() {
  for (;;) {
    Task task;
    {
      std::unique_lock<std::mutex> lock(m_mutex);
      m_wake.wait(lock, [this] { return m_stopping || !m_tasks.empty(); });
      if (m_stopping) return;
      task = std::move(m_tasks.front());
      m_tasks.pop_front();
    }
    // The lock is released by now, so work may itself call enqueue.
    if (task.work) task.work();
    if (task.completion)
      Director::getInstance()->getScheduler()->performFunctionInMainThread(
          std::move(task.completion));
  }
}

}  // namespace engine
