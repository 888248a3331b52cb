// c_cmd_adapter: packing and unpacking round trips through real LZO data,
// incompressible bytes included.
#include <gtest/gtest.h>
#include <lzo/lzo1x.h>

#include <random>

#include "Socket/c_cmd_adapter.h"
#include "testserver/Frames.h"

using testserver::Bytes;

TEST(CmdAdapter, PackGivesLzoDataThatUnpackTurnsBackIntoTheMessage) {
  // LZO requires this call before its other functions.
  ASSERT_EQ(lzo_init(), LZO_E_OK);
  c_mem_pool pool;
  c_cmd_adapter adapter(&pool);
  // The fixed seed gives the same noise on every run, so a failure can be repeated.
  std::mt19937 rng(7);
  Bytes noise(size_t{64} * 1024);
  for (auto& b : noise) b = static_cast<uint8_t>(rng());
  const Bytes cases[] = {
      testserver::message("NET_SIC_get_delay"), testserver::message("NET_SIS_repeats", 5000),
      testserver::message(0x12345678u, noise),  // incompressible: the worst case
  };
  for (const Bytes& msg : cases) {
    uint32_t length = 0;
    c_pool_ptr<uint8_t> packed;
    ASSERT_TRUE(adapter.pack(reinterpret_cast<const s_net_cmd*>(msg.data()), length, packed));
    std::list<pooled_cmd> got;
    // The unpacked size is passed separately from the packed length.
    adapter.unpack(packed.get(), length, static_cast<uint32_t>(msg.size()), got);
    ASSERT_EQ(got.size(), 1u);
    const auto* p = reinterpret_cast<const uint8_t*>(got.front().get());
    EXPECT_EQ(Bytes(p, p + msg.size()), msg);
  }
  // Each round's packed buffer and unpacked commands are released at the end of the loop body, so
  // the pool must have every block back.
  EXPECT_EQ(pool.held_blocks(), 0u);
}
