// The purses and the honour points over a real connection: the initial
// balances in both layouts, each change with its chat line, the label
// refresh after every change, and short messages.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Base/StringHelpers.h"
#include "platform/android/Log.h"
#include "support/InventoryNetFixture.h"

namespace {

using testserver::Bytes;
using testserver::Fields;

// Feeds money messages through the test link and compares what the item manager stored with the
// calls and chat lines the recorded faces received. Bodies are built field by field from byte 8
// on, so the offsets in the tests spell out each layout. The order in a test is clear, deliver,
// then compare: faces gathers calls across deliveries, and labels() reads the purses as they
// stand, so it has to be asked after the delivery.
class MoneyNetTest : public testinventory::InventoryNetTest {
 protected:
  // Known zeros at the start: a purse that a message leaves alone shows up as 0 in the expected
  // labels.
  void SetUp() override {
    InventoryNetTest::SetUp();
    items()->_jinBi = items()->_BangjinBi = items()->_yuanBao = items()->_bangDingYuanBao = 0;
  }
  // The expected chat line comes from the text table, with the amount in place of the stars, so a
  // test fixes the text id and the amount but not the wording.
  std::string line(int id, const std::string& amount) {
    return replaceStr(text(id), "***", amount);
  }
  // Built from the purses' present values, so a match proves that the labels show what was stored,
  // not that the right value was stored; the tests check the purses separately. The order counts,
  // since whole lists are compared.
  std::vector<std::string> labels() const {
    return {"initBingLabel", "UpdateGold " + std::to_string(items()->_jinBi),
            "UpdateYuanbao " + std::to_string(items()->_yuanBao),
            "UpdateBindGold " + std::to_string(items()->_BangjinBi),
            "UpdateBindYuanbao " + std::to_string(items()->_bangDingYuanBao)};
  }
};

TEST_F(MoneyNetTest, InitialBalancesInBothLayouts) {
  const int64_t big = 5'000'000'000;
  // The 48-byte layout mixes widths: 32 bits at 8 and 36, 64 bits at 12, 20 and 28. The 99 at 28
  // belongs to none of the four purses checked.
  ASSERT_TRUE(link.deliver({Fields(48)
                                .put<int32_t>(8, -5)
                                .put<int64_t>(12, 1500)
                                .put<int64_t>(20, 70)
                                .put<int64_t>(28, 99)
                                .put<int32_t>(36, 300)
                                .message("NET_SIS_get_role_init_state_money")}));
  // The 32-bit -5 has to be widened as a signed value; widened as unsigned it would arrive as
  // 4294967291.
  EXPECT_EQ(items()->_bangDingYuanBao, -5) << "sign-extended";
  EXPECT_EQ(items()->_jinBi, 1500);
  EXPECT_EQ(items()->_BangjinBi, 70);
  EXPECT_EQ(items()->_yuanBao, 300);
  EXPECT_EQ(faces.calls, labels());
  faces.clear();
  // Here the balances are all 64 bits wide, which moves the yuanbao from 36 to 40. The amounts
  // exceed 32 bits, so a cut would show: 5000000001 would become 705032705. Four different endings
  // also reveal swapped fields.
  ASSERT_TRUE(link.deliver({Fields(56)
                                .put<int64_t>(8, big + 1)
                                .put<int64_t>(16, big + 2)
                                .put<int64_t>(24, big + 3)
                                .put<int64_t>(32, 99)
                                .put<int64_t>(40, big + 4)
                                .message("NET_SIS_get_role_init_state_money_ex")}));
  EXPECT_EQ(items()->_bangDingYuanBao, big + 1);
  EXPECT_EQ(items()->_jinBi, big + 2);
  EXPECT_EQ(items()->_BangjinBi, big + 3);
  EXPECT_EQ(items()->_yuanBao, big + 4);
  EXPECT_EQ(faces.calls, labels());
  // An initial balance is not a change, so the labels are refreshed but nothing is told.
  EXPECT_TRUE(faces.chat.empty());
}

TEST_F(MoneyNetTest, GoldChangesSetTheirPurseAndTellTheChange) {
  // balance is the new total to store, and change serves just the chat line. gold and bound are
  // both purses afterwards, where 10 means untouched.
  struct Case {
    int64_t balance;
    int64_t change;
    int32_t bind;
    int64_t gold;
    int64_t bound;
    std::vector<std::string> told;
  };
  // bind picks the purse, the sign of change picks the text, and the amount is told without its
  // sign: -200 gives "200". A change of 0 is silent. Kind 2 stores nothing but still tells its
  // gain with the text of kind 1. INT64_MIN has no positive counterpart in 64 signed bits, so its
  // amount needs unsigned arithmetic.
  const Case cases[] = {
      {1500, -200, 0, 1500, 10, {line(101049, "200")}},
      {1500, 300, 0, 1500, 10, {line(101045, "300")}},
      {80, 70, 1, 10, 80, {line(101044, "70")}},
      {80, -20, 1, 10, 80, {line(101048, "20")}},
      {1500, 0, 0, 1500, 10, {}},
      {900, 5, 2, 10, 10, {line(101044, "5")}},                         // no purse of that kind
      {5, INT64_MIN, 0, 5, 10, {line(101049, "9223372036854775808")}},  // a lying change
  };
  for (const Case& c : cases) {
    faces.clear();
    // Both purses go back to 10, otherwise the balance of the case before would hide a write to
    // the wrong purse.
    items()->_jinBi = items()->_BangjinBi = 10;
    ASSERT_TRUE(link.deliver({Fields(28)
                                  .put<int64_t>(8, c.balance)
                                  .put<int64_t>(16, c.change)
                                  .put<int32_t>(24, c.bind)
                                  .message("NET_SIS_bag_silver")}));
    EXPECT_EQ(items()->_jinBi, c.gold) << c.change;
    EXPECT_EQ(items()->_BangjinBi, c.bound) << c.change;
    // The refresh is expected in each case, also where the change is 0 or no purse was written.
    EXPECT_EQ(faces.calls, labels()) << c.change;
    EXPECT_EQ(faces.chatTexts(), c.told) << c.change;
  }
  // Each pass clears the faces first, so what remains is the single line of the last case. The
  // size is asserted before element 0 is read.
  ASSERT_EQ(faces.chat.size(), 1u);
  EXPECT_EQ(faces.chat[0].send_channel, ESCC_System);
  EXPECT_EQ(faces.chat[0].send_role_id, 0xFFFFFFFFu);
}

TEST_F(MoneyNetTest, YuanbaoChangesInBothLayouts) {
  // Above the 32-bit signed limit of 2147483647, so it fits the wide layouts alone.
  const int64_t big = 3'000'000'000;
  struct Case {
    const char* name;
    bool wide;
    int64_t balance;
    int64_t change;
    std::vector<std::string> told;
  };
  // Unlike the silver, a loss keeps its sign in the text: -50 is told as "-50". The two purses
  // differ at 0: the baibao messages stay silent, while the bag messages tell "0" with the text
  // used for losses.
  const Case cases[] = {
      {"NET_SIS_baibao_yuanbao", false, 800, 300, {line(101046, "300")}},
      {"NET_SIS_baibao_yuanbao", false, 750, -50, {line(101050, "-50")}},
      {"NET_SIS_baibao_yuanbao", false, 750, 0, {}},
      {"NET_SIS_baibao_yuanbao_ex", true, big, big - 1, {line(101046, std::to_string(big - 1))}},
      {"NET_SIS_bag_yuanbao", false, 70, 70, {line(101043, "70")}},
      {"NET_SIS_bag_yuanbao", false, 70, 0, {line(101047, "0")}},
      {"NET_SIS_bag_yuanbao_ex", true, big, -big, {line(101047, std::to_string(-big))}},
  };
  for (const Case& c : cases) {
    faces.clear();
    const bool bag = std::string(c.name).find("bag") != std::string::npos;
    // Eight bytes come before the fields, then two amounts of 4 or 8 bytes, and the baibao forms
    // add a 32-bit field: 8 + 8 + 8 + 4 = 28 for the wide one, 8 + 4 + 4 = 16 for the narrow bag
    // form.
    Fields m(c.wide ? (bag ? 24 : 28) : (bag ? 16 : 20));
    if (c.wide)
      m.put<int64_t>(8, c.balance).put<int64_t>(16, c.change);
    else
      m.put<int32_t>(8, static_cast<int32_t>(c.balance))
          .put<int32_t>(12, static_cast<int32_t>(c.change));
    if (!bag) m.put<int32_t>(c.wide ? 24 : 16, 1);  // bought: no difference
    ASSERT_TRUE(link.deliver({m.message(c.name)}));
    EXPECT_EQ(bag ? items()->_bangDingYuanBao : items()->_yuanBao, c.balance) << c.name;
    EXPECT_EQ(faces.calls, labels()) << c.name;
    EXPECT_EQ(faces.chatTexts(), c.told) << c.name << " " << c.change;
  }
}

TEST_F(MoneyNetTest, HonourNeedsALocalPlayer) {
  // A change of 0 counts as a gain here and is told, and a loss is told without its sign: -5
  // becomes "5" under text 2127.
  const std::pair<int32_t, std::string> cases[] = {
      {0, line(2125, "0")}, {25, line(2125, "25")}, {-5, line(2127, "5")}};
  for (const auto& [change, told] : cases) {
    faces.clear();
    ASSERT_TRUE(link.deliver(
        {Fields(16).put<int32_t>(8, 120).put<int32_t>(12, change).message("NET_SIS_exploits")}));
    // The total from byte 8 goes to the player's attribute before the labels are refreshed. The
    // change at byte 12 reaches the chat line alone.
    std::vector<std::string> want = {"setLocalAttribute 10018 120"};
    for (const std::string& l : labels()) want.push_back(l);
    EXPECT_EQ(faces.calls, want) << change;
    EXPECT_EQ(faces.chatTexts(), std::vector<std::string>{told}) << change;
  }
  faces.clear();
  // With no local player the same message has no effect at all: no attribute, no labels, no chat.
  faces.localId.reset();
  ASSERT_TRUE(link.deliver(
      {Fields(16).put<int32_t>(8, 120).put<int32_t>(12, 3).message("NET_SIS_exploits")}));
  EXPECT_TRUE(faces.calls.empty());
  EXPECT_TRUE(faces.chat.empty());
}

TEST_F(MoneyNetTest, ShortMessagesAreDroppedWithOneLine) {
  // The sizes are the full lengths the tests above build, so one byte less is the longest message
  // that must be refused.
  const std::pair<const char*, size_t> cases[] = {
      {"NET_SIS_get_role_init_state_money", 48},
      {"NET_SIS_get_role_init_state_money_ex", 56},
      {"NET_SIS_bag_silver", 28},
      {"NET_SIS_baibao_yuanbao", 20},
      {"NET_SIS_baibao_yuanbao_ex", 28},
      {"NET_SIS_bag_yuanbao", 16},
      {"NET_SIS_bag_yuanbao_ex", 24},
      {"NET_SIS_exploits", 16},
  };
  std::vector<Bytes> shorts;
  for (const auto& [name, size] : cases) shorts.push_back(testserver::message(name, size - 1));
  android::LogCapture log;
  ASSERT_TRUE(link.deliver(shorts));
  // The colon after the name keeps a line about NET_SIS_bag_yuanbao_ex from counting for
  // NET_SIS_bag_yuanbao.
  for (const auto& [name, size] : cases) EXPECT_EQ(log.count(std::string(name) + ": "), 1u) << name;
  EXPECT_TRUE(faces.calls.empty());
  EXPECT_TRUE(faces.chat.empty());
}

}  // namespace
