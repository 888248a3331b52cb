// The network benchmarks' two ends: a sender that writes one batch of bytes
// on a test server's connection each time it is released, from a thread of
// its own, so the main thread only receives; and a handler that counts.
// A batch is timed from the sender's first write, so that the sender
// thread's own wake-up, which is the bench's and not the client's, stays
// outside the clock.
#pragma once

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <semaphore>
#include <thread>

#include "Base/s_net_cmd.h"
#include "testserver/Connection.h"

namespace bench {

class BatchSender {
 public:
  BatchSender(testserver::Connection& conn, testserver::Bytes wire)
      : m_wire(std::move(wire)), m_thread([this, &conn] {
          for (;;) {
            m_go.acquire();
            if (m_stop) return;
            m_wrote_at.store(Clock::now().time_since_epoch().count(), std::memory_order_relaxed);
            m_writes.fetch_add(1, std::memory_order_release);
            conn.send_bytes(m_wire);
          }
        }) {}
  ~BatchSender() {
    m_stop = true;
    m_go.release();
    m_thread.join();
  }
  BatchSender(const BatchSender&) = delete;
  BatchSender& operator=(const BatchSender&) = delete;

  void release() {
    ++m_released;
    m_go.release();
  }

  // Releases one batch, runs `wait` until the batch is handled, and gives
  // the seconds from the batch's first write to the end of `wait`.
  template <class Wait>
  double sendTimed(Wait wait) {
    release();
    wait();
    const auto end = Clock::now();
    while (m_writes.load(std::memory_order_acquire) < m_released) std::this_thread::yield();
    const Clock::time_point start{Clock::duration{m_wrote_at.load(std::memory_order_relaxed)}};
    return std::chrono::duration<double>(end - start).count();
  }

 private:
  using Clock = std::chrono::steady_clock;
  uint64_t m_released = 0;
  std::atomic<uint64_t> m_writes{0};
  std::atomic<Clock::rep> m_wrote_at{0};
  const testserver::Bytes m_wire;
  std::counting_semaphore<> m_go{0};
  std::atomic<bool> m_stop{false};
  std::thread m_thread;
};

struct Counter {
  uint64_t n = 0;
  unsigned int on_msg(s_net_cmd* cmd) {
    benchmark::DoNotOptimize(cmd->size);
    ++n;
    return 0;
  }
};

}  // namespace bench
