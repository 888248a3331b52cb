// c_thread: the destructor's stop sequence (flag, wake-up, join) and the
// user-data lock.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "Base/c_thread.h"
#include "support/Deadline.h"

namespace {

// What a worker thread shares with the test: it waits on the condition
// until told to stop, as the client's threads do.
struct Work {
  std::mutex m;
  std::condition_variable cv;
  bool started = false;
  std::atomic<int> wakeups{0};
  std::atomic<bool> saw_stop{false};
};

void* worker(c_thread* t) {
  auto* w = static_cast<Work*>(t->lock_user_data());
  t->unlock_user_data();
  std::unique_lock<std::mutex> lock(w->m);
  w->started = true;
  w->cv.notify_all();
  while (t->is_running()) w->cv.wait_for(lock, std::chrono::milliseconds(5));
  w->saw_stop = true;
  return nullptr;
}

void wake(c_thread* t) {
  auto* w = static_cast<Work*>(t->lock_user_data());
  t->unlock_user_data();
  ++w->wakeups;
  w->cv.notify_all();
}

void wait_started(Work& w) {
  std::unique_lock<std::mutex> lock(w.m);
  ASSERT_TRUE(w.cv.wait_for(lock, testwait::kDeadline, [&] { return w.started; }));
}

}  // namespace

TEST(Thread, DestructionStopsWakesAndJoins) {
  Work w;
  {
    c_thread t(worker, wake, &w);
    EXPECT_TRUE(t.started());
    wait_started(w);
  }
  EXPECT_TRUE(w.saw_stop);
  EXPECT_EQ(w.wakeups, 1);
}

TEST(Thread, DestructionWithoutAWakeUpFunctionStillJoins) {
  Work w;
  {
    c_thread t(worker, nullptr, &w);
    wait_started(w);
  }
  EXPECT_TRUE(w.saw_stop);
  EXPECT_EQ(w.wakeups, 0);
}

TEST(Thread, NoUserDataMeansNoneAndNoLock) {
  static std::atomic<bool> seen_none;
  seen_none = false;
  {
    c_thread t(
        [](c_thread* self) -> void* {
          seen_none = self->lock_user_data() == nullptr;
          self->unlock_user_data();
          return nullptr;
        },
        nullptr, nullptr);
  }
  EXPECT_TRUE(seen_none);
}
