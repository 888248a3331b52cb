// The checked message view: the struct only when the message holds it,
// counted tails held to the bytes that follow, tails that run to the end,
// and one log line naming each refused message.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Base/message_id.h"
#include "Socket/net_view.h"
#include "platform/android/Log.h"
#include "testserver/Frames.h"

namespace {

using testserver::Bytes;

constexpr const char* kName = "NET_SIS_view_probe";

#pragma pack(push, 1)
struct Fixed : s_net_cmd {
  uint32_t a;
  uint16_t b;
};
struct Entry {
  uint32_t id;
  uint8_t kind;
};
// The count at an odd offset, as packed heads allow.
struct Counted : s_net_cmd {
  uint8_t tag;
  int32_t n_num;
  Entry entries[1];
};
struct Texted : s_net_cmd {
  uint8_t tag;
  WCHAR text[1];  // at an odd offset: read by value
};
#pragma pack(pop)

constexpr uint32_t kCountedHead = 13;

// A message of exactly `size` bytes: the header, then the body cut or
// zero-padded to fit. The vector's own buffer is aligned as pool buffers are.
Bytes messageOf(uint32_t size, const Bytes& body) {
  Bytes msg = testserver::message(message_id_crc(kName), body);
  msg.resize(size, 0);
  const uint32_t field = size;
  std::memcpy(msg.data() + 4, &field, 4);
  return msg;
}

const s_net_cmd* cmdOf(const Bytes& msg) { return reinterpret_cast<const s_net_cmd*>(msg.data()); }

Bytes countedBody(int32_t count, size_t entries) {
  Bytes body(5 + 5 * entries);
  body[0] = 0xAB;
  std::memcpy(body.data() + 1, &count, 4);
  for (size_t i = 0; i < entries; ++i) {
    const auto id = static_cast<uint32_t>(100 + i);
    std::memcpy(body.data() + 5 + 5 * i, &id, 4);
    body[5 + 5 * i + 4] = static_cast<uint8_t>(i);
  }
  return body;
}

TEST(NetView, AFixedMessageIsGivenOnlyWhenItHoldsTheWholeStruct) {
  const struct {
    uint32_t size;
    bool given;
  } cases[] = {{sizeof(Fixed), true}, {sizeof(Fixed) - 1, false}, {8, false}, {40, true}};
  for (const auto& c : cases) {
    const Bytes msg = messageOf(c.size, {1, 0, 0, 0, 2, 0});
    android::LogCapture log;
    const Fixed* view = net_view<Fixed>(cmdOf(msg), kName);
    EXPECT_EQ(view != nullptr, c.given) << c.size;
    EXPECT_EQ(log.lines().size(), c.given ? 0u : 1u) << c.size;
    if (view) {
      EXPECT_EQ(view->a, 1u);
      EXPECT_EQ(view->b, 2u);
    } else {
      EXPECT_TRUE(log.contains("NET_SIS_view_probe: " + std::to_string(c.size) +
                               " bytes, below the 14 it needs; dropped"));
    }
  }
}

TEST(NetView, ACountedTailIsHeldToTheBytesThatFollow) {
  const struct {
    const char* what;
    int32_t count;
    int entries;         // entries the message holds
    uint32_t size;       // 0: exactly head and entries
    bool given;          // with the default, drop
    uint32_t clamped;    // entries read with clamp
    const char* logged;  // the line, or none
  } cases[] = {
      {"exact size", 3, 3, 0, true, 3, nullptr},
      {"count of zero", 0, 0, 0, true, 0, nullptr},
      {"count of zero, entries after", 0, 2, 0, true, 0, nullptr},
      {"fewer than the bytes hold", 1, 3, 0, true, 1, nullptr},
      {"one byte short", 3, 3, kCountedHead + 15 - 1, false, 2, "count 3, room for 2; "},
      {"count overruns", 5, 2, 0, false, 2, "count 5, room for 2; "},
      {"huge count", 0x7FFFFFFF, 1, 0, false, 1, "count 2147483647, room for 1; "},
      {"negative count", -1, 1, 0, false, 0, "count -1, room for 1; "},
      {"head one byte short", 0, 0, kCountedHead - 1, false, 0, "12 bytes, below the 13"},
  };
  for (const auto& c : cases) {
    const Bytes body = countedBody(c.count, c.entries);
    const Bytes msg = messageOf(c.size ? c.size : 8 + static_cast<uint32_t>(body.size()), body);
    for (net_overrun overrun : {net_overrun::drop, net_overrun::clamp}) {
      android::LogCapture log;
      const auto view =
          net_view_tail(cmdOf(msg), kName, &Counted::n_num, &Counted::entries, overrun);
      const bool clamp = overrun == net_overrun::clamp;
      const bool headHeld = msg.size() >= kCountedHead;
      EXPECT_EQ(bool(view), clamp ? headHeld : c.given) << c.what << " clamp " << clamp;
      EXPECT_EQ(log.lines().size(), c.logged ? 1u : 0u) << c.what << " clamp " << clamp;
      if (c.logged) {
        EXPECT_TRUE(log.contains(c.logged)) << c.what;
      }
      if (!view) continue;
      EXPECT_EQ(view->tag, 0xAB) << c.what;
      const uint32_t expected = c.given && c.count >= 0 ? uint32_t(c.count) : c.clamped;
      ASSERT_EQ(view.size(), expected) << c.what << " clamp " << clamp;
      uint32_t i = 0;
      for (const Entry e : view) {
        EXPECT_EQ(e.id, 100 + i) << c.what;
        EXPECT_EQ(e.kind, i) << c.what;
        ++i;
      }
      EXPECT_EQ(i, expected) << c.what;
    }
  }
}

TEST(NetView, ATailToTheEndTakesEveryWholeEntry) {
  const struct {
    uint32_t size;
    bool given;
    std::u16string text;
  } cases[] = {
      {9, true, u""},
      {13, true, u"ab"},
      {14, true, u"ab"},
      {8, false, u""},
  };
  const Bytes body = {7, 'a', 0, 'b', 0, 'c', 0};
  for (const auto& c : cases) {
    const Bytes msg = messageOf(c.size, body);
    android::LogCapture log;
    const auto view = net_view_tail(cmdOf(msg), kName, &Texted::text);
    EXPECT_EQ(bool(view), c.given) << c.size;
    EXPECT_EQ(log.lines().size(), c.given ? 0u : 1u) << c.size;
    if (!view) continue;
    EXPECT_EQ(view->tag, 7) << c.size;
    EXPECT_EQ(std::u16string(view.begin(), view.end()), c.text) << c.size;
  }
}

}  // namespace
