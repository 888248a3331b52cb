// The network benchmarks' two ends: a sender that writes one batch of bytes
// on a test server's connection each time it is released, from a thread of
// its own, so the main thread only receives; and a handler that counts.
#pragma once

#include <benchmark/benchmark.h>

#include <atomic>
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

  void release() { m_go.release(); }

 private:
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
