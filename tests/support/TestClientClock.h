// The network pump's clock as a test sets it, in place of the pump's own
// while it lives.
#pragma once

#include <cstdint>

#include "Base/ClientClock.h"

class TestClientClock : public ClientClockSource {
 public:
  TestClientClock() : m_replaced(setClientClockSource(this)) {}
  ~TestClientClock() override { setClientClockSource(m_replaced); }
  TestClientClock(const TestClientClock&) = delete;
  TestClientClock& operator=(const TestClientClock&) = delete;

  int64_t clientMillis() const override { return now; }

  int64_t now = 0;

 private:
  const ClientClockSource* m_replaced;
};
