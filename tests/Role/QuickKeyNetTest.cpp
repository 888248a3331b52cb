// The quick-key bar over a real connection: the bar the test server sends,
// short and lying bars, and each slot change as its exact bytes on the
// wire with the script event beside it.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Base/message_id.h"
#include "Role/QuickKeyMgr.h"
#include "Script/LuaEventManage.h"
#include "platform/android/Log.h"
#include "support/LuaTest.h"
#include "support/ServerLink.h"
#include "testserver/PlayerMoves.h"

namespace {

using testnet::appendU32;
using testserver::Bytes;
using testserver::PlayerMoves;

using Entries = std::vector<std::pair<uint32_t, uint32_t>>;

// Builds the expected bytes of one slot change from four 32-bit words. The value is given already
// packed as id * 16 + kind, so id 101 with kind 0 is written as 1616 and id 5 with kind 1 as 0x51.
Bytes slotBytes(uint32_t key, uint32_t value) {
  Bytes out;
  appendU32(out, message_id_crc("NET_SIC_hot_keys"));
  appendU32(out, 16);
  appendU32(out, key);
  appendU32(out, value);
  return out;
}

class QuickKeyNetTest : public LuaTest {
 protected:
  // The order matters: old event registrations are thrown away first, the server listens before
  // the client connects, and the Lua handler exists before it is registered by name.
  void SetUp() override {
    LuaTest::SetUp();
    LuaEventManage::destroyInstance();
    ASSERT_TRUE(link.start());
    ASSERT_NE(link.connect(), nullptr);
    bar()->init();
    // Each event is kept as "key:id:kind", so a test can compare the joined list and see both the
    // order and the number of events.
    run("events = {} function OnSkillUi(k, i, t) events[#events + 1] = k .. ':' .. i .. ':' .. t "
        "end");
    LuaEventManage::getInstance()->Register("SkillBar", "UPDATE_SKILL_UI", "OnSkillUi");
    // The bar is a singleton, so an empty bar from the server gives each test the same starting
    // point.
    ASSERT_TRUE(link.deliver({PlayerMoves::hotKeys(0, {})}));
  }
  void TearDown() override {
    bar()->destroy();
    link.server().stop();
    LuaEventManage::destroyInstance();
    LuaTest::TearDown();
  }

  static QuickKeyMgr* bar() { return QuickKeyMgr::getInstance(); }
  // Copies the slots in the order the bar's map yields them. The wanted lists are compared by
  // position and are therefore written in ascending key order.
  std::vector<std::pair<int, QuickKeyMgr::QuickKeyData>> slots() const {
    std::vector<std::pair<int, QuickKeyMgr::QuickKeyData>> out;
    for (const auto& [key, data] : bar()->keys()) out.emplace_back(key, data);
    return out;
  }
  // Waits for at least n messages but returns the whole record, so a surplus message that has
  // already arrived makes the caller's comparison fail too.
  std::vector<Bytes> sent(size_t n) {
    EXPECT_TRUE(link.pumpUntil([&] { return moves.count() >= n; }));
    std::vector<Bytes> out;
    for (const auto& r : moves.recorded()) out.push_back(r.bytes);
    return out;
  }

  testnet::ServerLink link;
  // Built from the link's server, so it has to stay declared after the link: members are
  // constructed in declaration order.
  PlayerMoves moves{link.server()};
};

// Compares position by position. The size check comes first because the loop uses the index on
// both lists.
bool same(const std::vector<std::pair<int, QuickKeyMgr::QuickKeyData>>& got,
          const std::vector<std::pair<int, std::pair<int, int>>>& want) {
  if (got.size() != want.size()) return false;
  for (size_t i = 0; i < got.size(); ++i)
    if (got[i].first != want[i].first || got[i].second.Id != want[i].second.first ||
        got[i].second.iType != want[i].second.second)
      return false;
  return true;
}

// A packed value splits into id = value / 16 and kind = value % 16: 0x1234 gives id 0x123 and kind
// 4, and 17 gives id 1 and kind 1.
TEST_F(QuickKeyNetTest, TheServersBarReplacesTheWholeBar) {
  struct Case {
    const char* what;
    int32_t count;
    Entries entries;
    std::vector<std::pair<int, std::pair<int, int>>> bar;
  };
  Entries thirty;
  for (uint32_t k = 1; k <= 30; ++k) thirty.emplace_back(k, k * 16 + 1);
  std::vector<std::pair<int, std::pair<int, int>>> thirtyBar;
  for (int k = 1; k <= 30; ++k) thirtyBar.push_back({k, {k, 1}});
  // The count and the entries are set separately so that they can disagree. In the last case
  // 0xFFFFFFF0 must be shifted as unsigned to give 0x0FFFFFFF; a signed shift would give -1.
  const Case cases[] = {
      {"decodes id and kind", 2, {{11, 0x1234}, {3, 17}}, {{3, {1, 1}}, {11, {0x123, 4}}}},
      {"count 0 leaves it empty", 0, {{11, 0x1234}}, {}},
      {"the first of a key given twice wins", 2, {{5, 32}, {5, 48}}, {{5, {2, 0}}}},
      {"a count above 30 reads the 30 entries", 45, thirty, thirtyBar},
      {"a negative count reads none", -3, {{11, 0x1234}}, {}},
      {"a value with the top bit set stays unsigned",
       1,
       {{12, 0xFFFFFFF0u}},
       {{12, {0x0FFFFFFF, 0}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Key 40 is in none of the wanted bars, so a case passes only if the delivered bar removes
    // what was there before, even when it brings no entries.
    bar()->SetQuickKey(40, 9, 0);
    ASSERT_TRUE(link.deliver({PlayerMoves::hotKeys(c.count, c.entries)}));
    EXPECT_TRUE(same(slots(), c.bar));
  }
}

// A bar is 12 bytes and then 8 for each entry, so three entries need 36. The cuts end inside the
// first 12 bytes (8 and 11) or one byte before the end (35).
TEST_F(QuickKeyNetTest, AShortBarIsDroppedAndTheOldBarStays) {
  ASSERT_TRUE(link.deliver({PlayerMoves::hotKeys(1, {{11, 1616}})}));
  android::LogCapture log;
  const size_t cuts[] = {8, 11, 12 + 8 * 3 - 1};
  for (size_t cut : cuts) {
    SCOPED_TRACE(cut);
    ASSERT_TRUE(link.deliver({PlayerMoves::hotKeys(3, {{1, 16}, {2, 32}, {3, 48}}, cut)}));
    EXPECT_TRUE(same(slots(), {{11, {101, 0}}}));
  }
  EXPECT_EQ(log.count("NET_SIS_hot_keys"), 3u);
  // Cut at 28 bytes, which is exactly 12 + 2 * 8, the bar is complete. It is taken, which shows
  // that the earlier drops left the connection usable.
  ASSERT_TRUE(link.deliver({PlayerMoves::hotKeys(2, {{1, 16}, {2, 32}}, 12 + 16)}));
  EXPECT_TRUE(same(slots(), {{1, {1, 0}}, {2, {2, 0}}}));
}

TEST_F(QuickKeyNetTest, ASlotChangeIsSentAndAnnounced) {
  bar()->SetQuickKey(11, 101, QuickKeyMgr::kSkill);
  EXPECT_EQ(sent(1), std::vector<Bytes>{slotBytes(11, 1616)});
  EXPECT_EQ(eval("table.concat(events, ',')"), "11:101:0");
  int id = -1, kind = -1;
  bar()->GetQuickKey(11, id, kind);
  EXPECT_EQ(id, 101);
  EXPECT_EQ(kind, 0);
  // The variables still hold 101 and 0 from key 11, so this also proves that an unset key
  // overwrites the id instead of leaving it alone.
  bar()->GetQuickKey(12, id, kind);
  EXPECT_EQ(id, 0);
  EXPECT_EQ(kind, 0);
  EXPECT_EQ(bar()->GetQuickKey(12), nullptr);
}

// 0x51 is id 5 with kind 1. The second key of the call is written first, and the emptied key
// follows as value 0. The exact event list also shows that the server's bar itself raised no
// event.
TEST_F(QuickKeyNetTest, SwappingWithAnEmptyKeySendsBothSlotsBFirst) {
  ASSERT_TRUE(link.deliver({PlayerMoves::hotKeys(1, {{2, 0x51}})}));
  bar()->SwitchQuickKey(2, 7);
  EXPECT_EQ(sent(2), (std::vector<Bytes>{slotBytes(7, 0x51), slotBytes(2, 0)}));
  EXPECT_EQ(eval("table.concat(events, ',')"), "7:5:1,2:0:0");
  EXPECT_EQ(bar()->GetKeySkill(7), 5);
  EXPECT_EQ(bar()->GetKeySkill(2), 0);
}

// Skill 101 sits on three keys. Key 3 is too low to count and key 14 holds 1617, which is id 101
// but kind 1, so key 12 is the answer. A skill found on no key above ten gives 0.
TEST_F(QuickKeyNetTest, SkillKeysAreLookedForAboveTen) {
  ASSERT_TRUE(link.deliver({PlayerMoves::hotKeys(
      4, {{3, 101 * 16}, {14, 101 * 16 + 1}, {12, 101 * 16}, {20, 7 * 16}})}));
  EXPECT_EQ(bar()->GetSkillKey(101), 12);
  EXPECT_EQ(bar()->GetSkillKey(7), 20);
  EXPECT_EQ(bar()->GetSkillKey(55), 0);
  ASSERT_TRUE(link.deliver({PlayerMoves::hotKeys(1, {{3, 101 * 16}})}));
  EXPECT_EQ(bar()->GetSkillKey(101), 0);
}

}  // namespace
