// Item use, extension and enhancement requests over a real connection to
// the test server: each request's exact bytes from the call that sends it
// (the same for a 64-bit server), the rules that send nothing or show a
// notice instead, the use answer's notices through its handler, the shared
// cooldown of an item group, the extension question and the bulk-sale list.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/ItemUseNetFixture.h"

namespace {

using testserver::Bytes;
using testuse::ItemUseNetTest;
using testuse::kBigPotion;
using testuse::kBook;
using testuse::kExtension;
using testuse::kLocal;
using testuse::kManaPotion;
using testuse::kOil;
using testuse::kPotion;
using testuse::kStone;
using testuse::kSword;
using testuse::u64;
using testuse::useAnswer;
using testuse::useRequest;

// The 64-bit append writes into the expectation passed to it and returns it, which is why the
// calls can be chained or their result dropped.
Bytes serialOnly(const char* name, int64_t serial) {
  Expected e(name);
  return u64(e, serial).done();
}

// Type 0 extends the bag and 1 the storage. A serial of -1 stands where no charm is spent and the
// slots are paid for in yuanbao.
Bytes extendRequest(int64_t serial, int32_t type) {
  Expected e("NET_SIC_bag_extend");
  return u64(e, serial).u32(static_cast<uint32_t>(type)).done();
}

Bytes chiselRequest(int64_t equip) {
  Expected e("NET_SIC_chisel");
  u64(e, equip).u32(0);
  return u64(e, -1).u8(0).done();
}

// The parameter is the server's wide flag, so the whole table runs once per value, under the names
// narrow and wide.
class ItemUseRequestsNetTest : public ItemUseNetTest, public ::testing::WithParamInterface<bool> {};

INSTANTIATE_TEST_SUITE_P(Servers, ItemUseRequestsNetTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "wide" : "narrow"; });

// No request has a 64-bit twin: the server's flag changes no byte.
TEST_P(ItemUseRequestsNetTest, EachRequestHasItsLayout) {
  faces.wide = GetParam();
  // Every byte differs from its neighbours, so a swapped order or a serial cut to 32 bits would
  // show in the comparison. The potion's serial below is built the same way.
  constexpr int64_t kEquip = 0x0102030405060708;
  place(items()->_pocket, 0, 0x1112131415161718, kPotion, 5);
  // Two stacks of the same charm, 8 and 3, let the extension cases show which one is picked: the
  // smaller, serial 502, although it lies in the later slot.
  place(items()->_pocket, 1, 501, kExtension, 8);
  place(items()->_pocket, 2, 502, kExtension, 3);
  place(items()->_pocket, 3, 503, kBook);
  place(items()->_pocket, 4, 504, kStone);
  place(items()->_pocket, 5, 505, kOil);
  place(items()->_equipment, 0, kEquip, kSword).byLuck = 6;
  // The bound purse alone covers the socket here, since 4 is below the 5 that
  // ASocketWithoutYuanbaoAsksForARecharge finds to be enough.
  items()->_yuanBao = 4;
  items()->_bangDingYuanBao = 10;
  PackageManager* pm = items();
  struct Case {
    const char* what;
    std::function<void()> act;
    std::vector<Bytes> want;
  };
  // The five gem serials include -1, 0 and the largest signed 64-bit value, and all five are
  // expected unchanged and in order: an empty or odd entry is neither skipped nor moved up.
  const int64_t gems[5] = {601, -1, 0x7FFFFFFFFFFFFFFF, 0, 602};
  // The last two stuff ids do not fit a signed 32-bit integer, so they show that the ids go out
  // bit for bit.
  const unsigned stuff[3] = {1, 0xFFFFFFFF, 0x80000000};
  Expected learn("NET_SIC_learn_skill");
  learn.u32(10205).u32(0xFFFFFFFF);
  Expected identify("NET_SIC_identify_equip");
  u64(u64(identify, 777), kEquip);
  Expected inlay("NET_SIC_inlay");
  u64(inlay, kEquip);
  for (int64_t g : gems) u64(inlay, g);
  Expected levelUp("NET_SIC_equip_type_change");
  u64(levelUp, kEquip).u32(1).u32(0xFFFFFFFF).u32(0x80000000);
  Expected unbeset("NET_SIC_unbeset");
  u64(unbeset, kEquip).u32(0).u8(3);
  const Case cases[] = {
      {"a potion by slot", [pm] { pm->useBagItem(int16_t{0}); }, {useRequest(0x1112131415161718)}},
      {"a skill book", [pm] { pm->useBagItem(int64_t{503}); }, {u64(learn, 503).done()}},
      {"a whetstone",
       [pm] { pm->useBagItem(int16_t{4}); },
       {serialOnly("NET_SIC_abrase_stone", 504)}},
      {"luck oil on a weapon of luck 6",
       [pm] { pm->useBagItem(int16_t{5}); },
       {serialOnly("NET_SIC_use_luck_you", 505)}},
      {"the bag by the smallest charm stack",
       [pm] { pm->useItemToExpendPackage(); },
       {extendRequest(502, 0)}},
      {"the storage by charm, then by yuanbao",
       [pm] {
         // Three calls make one case because sent() hands back everything since it was last read,
         // in order. No answer has changed the bag, so charm 502 is still there to be named again,
         // now with type 1.
         pm->useItemToExpendStorage();
         pm->useYuanbaoToExpendStorage();
         pm->useYuanbaoToExpendPackage();
       },
       {extendRequest(502, 1), extendRequest(-1, 1), extendRequest(-1, 0)}},
      {"identify", [pm] { pm->indentifyEquip(kEquip, 777); }, {identify.done()}},
      {"a socket with bound yuanbao 10",
       [pm] { pm->chiselEquip(kEquip); },
       {chiselRequest(kEquip)}},
      {"inlay", [pm, &gems] { pm->inlayEquip(kEquip, gems); }, {inlay.done()}},
      {"level up", [pm, &stuff] { pm->equipLevelUp(kEquip, stuff); }, {levelUp.done()}},
      {"gem removal", [pm] { pm->unbesetEquip(kEquip, 3); }, {unbeset.done()}},
  };
  // The cases share one inventory and run in order without a reset. Reading sent() also empties
  // it, otherwise the second case would see the first one's potion request.
  for (const Case& c : cases) {
    c.act();
    EXPECT_EQ(sent(), c.want) << c.what;
  }
  // Checked once after the loop, so a notice from any of the cases fails here without naming its
  // case.
  EXPECT_TRUE(faces.notices.empty());
}

// A bag-extension item (its kind) goes out as the bag's extension.
TEST_F(ItemUseNetTest, AnExtensionKindAsksForTheBag) {
  // The row sets nothing but its id and its kind, so it is the kind that turns an ordinary use
  // into an extension request for type 0.
  ItemTypeData row;
  row._typeid = 1400070;
  row.type = PIT_BagExtand;
  testitems::addItemType(row);
  place(items()->_pocket, 7, 507, 1400070);
  items()->useBagItem(int16_t{7});
  EXPECT_EQ(sent(), (std::vector<Bytes>{extendRequest(507, 0)}));
}

TEST_F(ItemUseNetTest, UseFollowsTheRulesOfThePlayerAndTheItem) {
  // Each case first changes the default state through set and then acts; want, notices and calls
  // are compared in full, so an empty list means that nothing of that sort may happen.
  struct Case {
    const char* what;
    std::function<void()> set;
    std::function<void()> act;
    std::vector<Bytes> want;
    std::vector<std::string> notices;
    std::vector<std::string> calls;
  };
  PackageManager* pm = items();
  // This returns a closure instead of placing the weapon at once. The loop empties the containers
  // before every case, so a weapon placed while the table is built would be gone by the time it is
  // needed.
  const auto weapon = [](int luck) {
    return [luck] { place(items()->_equipment, 0, 900, kSword).byLuck = luck; };
  };
  const auto nothing = [] {};
  const Case cases[] = {
      {"luck 6",
       weapon(6),
       [pm] { pm->useBagItem(int16_t{5}); },
       {serialOnly("NET_SIC_use_luck_you", 505)},
       {},
       {}},
      {"luck 7", weapon(7), [pm] { pm->useBagItem(int16_t{5}); }, {}, {"Luck is full"}, {}},
      {"no weapon", nothing, [pm] { pm->useBagItem(int16_t{5}); }, {}, {"No weapon"}, {}},
      {"a potion",
       nothing,
       [pm] { pm->useBagItem(int16_t{0}); },
       {useRequest(500)},
       {},
       {"playSoundEffect 77"}},
      {"stiff", [this] { faces.stiff = true; }, [pm] { pm->useBagItem(int16_t{0}); }, {}, {}, {}},
      {"locked", [this] { faces.locked = true; }, [pm] { pm->useBagItem(int16_t{0}); }, {}, {}, {}},
      {"dead", [this] { faces.dead = true; }, [pm] { pm->useBagItem(int16_t{0}); }, {}, {}, {}},
      {"no local player",
       [this] { faces.localId.reset(); },
       [pm] { pm->useBagItem(int16_t{0}); },
       {},
       {},
       {}},
      {"an empty slot", nothing, [pm] { pm->useBagItem(int16_t{9}); }, {}, {}, {}},
      {"an absent serial", nothing, [pm] { pm->useBagItem(int64_t{999}); }, {}, {}, {}},
      {"by type: the smallest stack",
       nothing,
       [pm] { EXPECT_TRUE(pm->useBagItem(kBigPotion)); },
       {useRequest(502)},
       {},
       {"playSoundEffect 0"}},
      {"by type without the item",
       nothing,
       [pm] { EXPECT_FALSE(pm->useBagItem(kManaPotion)); },
       {},
       {},
       {}},
      {"an item that stops the automatic run",
       nothing,
       [pm] { pm->useBagItem(int16_t{6}); },
       {useRequest(506)},
       {},
       {"playSoundEffect 0", "setAutoRun 0"}},
  };
  // The flag bIsInterruptFinding is what adds "setAutoRun 0" to the calls expected for slot 6. The
  // prototype has to be entered before the loop, as the cases run only there.
  ItemTypeData interrupting;
  interrupting._typeid = 1001009;
  interrupting.type = PIT_YaoPin;
  interrupting.bIsInterruptFinding = 1;
  testitems::addItemType(interrupting);
  for (const Case& c : cases) {
    // Everything a case may have changed is put back first: the weapon, the player's state flags,
    // the local id and the waiting flag. A new case that touches other state needs its reset here
    // too.
    emptyContainers();
    place(items()->_pocket, 0, 500, kPotion, 5);
    place(items()->_pocket, 1, 501, kBigPotion, 9);
    // Serial 502 holds 4 of the same type of which 501 holds 9, so a use by type has to name 502
    // rather than the first stack found.
    place(items()->_pocket, 2, 502, kBigPotion, 4);
    place(items()->_pocket, 5, 505, kOil);
    place(items()->_pocket, 6, 506, 1001009);
    faces.stiff = faces.locked = faces.dead = false;
    faces.localId = kLocal;
    faces.clear();
    // A plain use leaves this false and no answer is delivered in this test, so without the reset
    // the later cases would start in the waiting state.
    items()->_canUseItem = true;
    c.set();
    c.act();
    EXPECT_EQ(sent(), c.want) << c.what;
    EXPECT_EQ(noticeTexts(), c.notices) << c.what;
    EXPECT_EQ(faces.calls, c.calls) << c.what;
    // The oil is left out because its request does not start the wait. Using the potion must leave
    // the flag false; using the oil, or sending nothing at all, must leave it true.
    const bool plainUse = !c.want.empty() && c.want[0] != serialOnly("NET_SIC_use_luck_you", 505);
    EXPECT_EQ(items()->_canUseItem, !plainUse) << c.what << ": a plain use waits for its answer";
  }
}

// The answer's code as a notice; 13251 + code for the others, without
// overflow for the largest codes.
TEST_F(ItemUseNetTest, TheUseAnswerShowsTheTextOfItsCode) {
  struct Case {
    uint32_t code;
    std::vector<std::string> notices;
  };
  // The two largest codes guard the addition: 13251 + 0x7FFFFFFF passes the largest signed 32-bit
  // value, and 13251 + 0xFFFFFFFF would wrap round to 13250 in 32 bits. Neither may show a text.
  const Case cases[] = {{33, {}},          {64, {"Code 64"}}, {65, {}},         {66, {"Code 66"}},
                        {12, {"Code 12"}}, {1, {"Code 1"}},   {0x7FFFFFFF, {}}, {0xFFFFFFFF, {}}};
  for (const Case& c : cases) {
    faces.clear();
    // Set to false so that finding it true afterwards proves the answer released it, whichever
    // code it carried and whether or not a notice appeared.
    items()->_canUseItem = false;
    ASSERT_TRUE(link.deliver({useAnswer(kLocal, 500, kPotion, c.code)}));
    EXPECT_EQ(noticeTexts(), c.notices) << c.code;
    EXPECT_TRUE(items()->_canUseItem) << c.code;
  }
  faces.clear();
  // Both answers carry the same item type and code and differ in role and serial, so a single
  // notice shows that the one for role 0x99 was passed over.
  ASSERT_TRUE(link.deliver({useAnswer(kLocal, 500, 1400061, 0), useAnswer(0x99, 501, 1400061, 0)}));
  EXPECT_EQ(noticeTexts(), std::vector<std::string>{"Special item"}) << "the local player's only";
}

// A use answered for the local player starts the cooldown of every bag
// record of the item's group, each with its own length, as the slots show
// them; group 0 starts none.
TEST_F(ItemUseNetTest, AUseStartsTheCooldownOfItsGroup) {
  place(items()->_pocket, 0, 500, kPotion, 5);
  place(items()->_pocket, 3, 503, kBigPotion, 2);
  place(items()->_pocket, 4, 504, kManaPotion, 2);
  // This record must stay out of the cooldowns expected below, which holds the search to the slots
  // within the capacity.
  place(items()->_pocket, 45, 545, 1001005);  // past the bag's capacity of 40
  ItemTypeData outside;
  outside._typeid = 1001005;
  outside.iCDGroup = 3;
  testitems::addItemType(outside);
  ASSERT_TRUE(link.deliver({useAnswer(kLocal, 500, kPotion, 0)}));
  // The whole map is compared, so an entry for the mana potion or for the record in slot 45 would
  // fail as surely as a missing one. The two ends differ because each type brings its own length.
  EXPECT_EQ(faces.cooldownEnds, (std::map<unsigned, int>{{kPotion, 11000}, {kBigPotion, 12500}}));
  EXPECT_EQ(faces.calls, std::vector<std::string>{"UpdateItemNodeCD 1000 1001001"});
  // Emptied so that the two checks for no cooldown speak of their own answers and not of the first
  // one.
  faces.cooldownEnds.clear();
  ASSERT_TRUE(link.deliver({useAnswer(kLocal, 504, kManaPotion, 0)}));
  EXPECT_TRUE(faces.cooldownEnds.empty()) << "group 0";
  // The item and serial are those that started two cooldowns above; only the role differs.
  ASSERT_TRUE(link.deliver({useAnswer(0x99, 500, kPotion, 0)}));
  EXPECT_TRUE(faces.cooldownEnds.empty()) << "another player's use";
}

TEST_F(ItemUseNetTest, ASocketWithoutYuanbaoAsksForARecharge) {
  struct Case {
    int64_t yuanbao;
    int64_t bound;
    bool sends;
  };
  // One purse has to cover the price by itself: 5 and 0 is just enough, while 4 and 4 is refused
  // although it adds up to 8.
  const Case cases[] = {{4, 10, true}, {10, 4, true}, {5, 0, true}, {4, 4, false}};
  for (const Case& c : cases) {
    faces.clear();
    // Dropped before each case, so that a callback found later belongs to the question this case
    // asked.
    faces.lastOk = nullptr;
    items()->_yuanBao = c.yuanbao;
    items()->_bangDingYuanBao = c.bound;
    // No record with serial 900 is placed in this test, and the request is still expected: the
    // purses alone decide between sending and asking.
    items()->chiselEquip(900);
    const std::string what = std::to_string(c.yuanbao) + " and " + std::to_string(c.bound);
    if (c.sends) {
      EXPECT_EQ(sent(), std::vector<Bytes>{chiselRequest(900)}) << what;
      EXPECT_TRUE(faces.calls.empty()) << what;
      continue;
    }
    EXPECT_EQ(faces.calls, std::vector<std::string>{"askTwoButton 提示| Recharge?|充值|取消"});
    ASSERT_TRUE(faces.lastOk);
    faces.lastOk();
    EXPECT_TRUE(sent().empty()) << "recharging is not done here";
  }
}

TEST_F(ItemUseNetTest, TheExtensionQuestionOffersWhatThePlayerCanPay) {
  struct Case {
    const char* what;
    int kind;
    int charms;  // in the container asked about (0: none)
    int64_t yuanbao;
    std::string question;
    std::vector<Bytes> confirmed;
  };
  // Bag 40 and storage 36 need 11 and 7.
  const Case cases[] = {
      {"bag by charms",
       0,
       11,
       0,
       "askTwoButton 提示|Add 11 slots for Bag Charm?|确定|取消",
       {extendRequest(600, 0)}},
      {"bag short of charms and yuanbao",
       0,
       10,
       10,
       "askTwoButton 提示|Add 11 slots for yuanbao? Recharge?|充值|取消",
       {}},
      {"bag by yuanbao",
       0,
       0,
       11,
       "askTwoButton 提示|Add 11 slots for yuanbao?|确定|取消",
       {extendRequest(-1, 0)}},
      {"storage by charms",
       1,
       7,
       0,
       "askTwoButton 提示|Add 7 slots for Bag Charm?|确定|取消",
       {extendRequest(600, 1)}},
      {"storage by yuanbao",
       1,
       0,
       7,
       "askTwoButton 提示|Add 7 slots for yuanbao?|确定|取消",
       {extendRequest(-1, 1)}},
  };
  // The question is asked only once the initial inventory is in; the end of this test switches the
  // flag off again to show that.
  items()->_init = true;
  for (const Case& c : cases) {
    emptyContainers();
    faces.clear();
    faces.lastOk = nullptr;
    if (c.charms) {
      place(c.kind == 0 ? items()->_pocket : items()->_storage, 3, 600, kExtension, c.charms);
      // The storage case has the charm in both containers, in the same slot and with the same
      // serial, so the confirmed request names 600 whichever of them it is looked up in.
      if (c.kind == 1) place(items()->_pocket, 3, 600, kExtension, c.charms);
    }
    items()->_yuanBao = c.yuanbao;
    items()->doAddBlank(c.kind);
    EXPECT_EQ(faces.calls, std::vector<std::string>{c.question}) << c.what;
    ASSERT_TRUE(faces.lastOk) << c.what;
    // Running the stored callback stands for pressing the left button; until then the case has
    // only asked its question.
    faces.lastOk();
    EXPECT_EQ(sent(), c.confirmed) << c.what;
  }
  faces.clear();
  // Kind 2 is tried while the flag is still set and kind 0 after it is cleared, so each call has
  // just one reason to stay silent.
  items()->doAddBlank(2);
  items()->_init = false;
  items()->doAddBlank(0);
  EXPECT_TRUE(faces.calls.empty()) << "another kind, or before the initial inventory";
}

TEST_F(ItemUseNetTest, TheBulkSaleListsTheSellableBagRecords) {
  ItemTypeData junk;
  junk._typeid = 3001001;
  junk.canSell = 2;
  testitems::addItemType(junk);
  place(items()->_pocket, 0, 500, kPotion, 5);
  place(items()->_pocket, 2, 502, 3001001, 3);
  place(items()->_pocket, 7, 507, 3001001, 1);
  place(items()->_storage, 1, 601, 3001001, 1);
  // The list starts with an entry of its own, so clearing it would show. Of the records placed,
  // 500 is missing for its type and 601 because it lies in the storage; the other two follow in
  // slot order.
  std::vector<int64_t> out{42};
  items()->getSellAll(out);
  EXPECT_EQ(out, (std::vector<int64_t>{42, 502, 507})) << "appended, the list not cleared";
}

}  // namespace
