// The requests a test server's connection received since the last look: a
// fence the client sends last shows that everything queued before it has
// arrived.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "Base/message_id.h"
#include "Base/s_net_cmd.h"
#include "Socket/c_tcp_client.h"
#include "support/ExpectedBytes.h"
#include "support/ServerLink.h"
#include "testserver/Connection.h"

namespace testnet {

class FencedRequests {
 public:
  std::vector<testserver::Bytes> since(testserver::Connection& conn) {
    const testserver::Bytes fence = Expected("NET_SIC_request_fence").done();
    auto cmd = net_cmd_of<s_net_cmd>("NET_SIC_request_fence");
    c_tcp_client::getSingleton().send_net_cmd(&cmd, NP_NORMAL, false);
    std::vector<testserver::Bytes> all;
    const bool arrived = waitFor([&] {
      all = conn.received();
      return all.size() > m_seen && all.back() == fence;
    });
    EXPECT_TRUE(arrived) << "the fence never came";
    std::vector<testserver::Bytes> out;
    if (arrived) out.assign(all.begin() + static_cast<long>(m_seen), all.end() - 1);
    m_seen = all.size();
    return out;
  }

 private:
  size_t m_seen = 0;
};

}  // namespace testnet
