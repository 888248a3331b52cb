// Item moves and sorting over a real connection: moves, splits, merges and
// swaps within a container, moves across containers with their equipment
// events, the new order sent back in either form (its exact bytes), and
// the new order applied, each with a short or lying answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameLogic/StoreMgr.h"
#include "platform/android/Log.h"
#include "support/ExpectedBytes.h"
#include "support/InventoryAnswers.h"

namespace {

using answers::Held;
using testserver::Bytes;
using testserver::Fields;

// The sizes of these ids matter to the sorting tests: among potions and among equipment the
// smaller id comes first, so potion goes before sun water and sword before armour. The fang has
// the largest id here, so it leads a list only in the test that gives it an explicit order. Sun
// water is also kPotion + 2, the type potionsAt gives to its third slot.
constexpr unsigned kPotion = 1001001;
constexpr unsigned kSunWater = 1001003;
constexpr unsigned kSword = 2001001;
constexpr unsigned kArmour = 2002001;
constexpr unsigned kFang = 3001001;

// Offsets count from the start of the message and the fields begin at byte 8. Each field starts
// where the one before it ends (con at 8 plus 4 bytes puts s1 at 12), so the serials are not
// 8-byte aligned and create ends the message at byte 40. dst1 and num1 belong to serial s1, dst2
// and num2 to s2. With create at 1, s2 may name a record the client does not hold yet.
Bytes positionChange(EItemConType con, int64_t s1, int64_t s2, int16_t dst1, int16_t dst2,
                     int16_t num1, int16_t num2, int32_t create) {
  return Fields(40)
      .put(8, static_cast<int32_t>(con))
      .put(12, s1)
      .put(20, s2)
      .put(28, dst1)
      .put(30, dst2)
      .put(32, num1)
      .put(34, num2)
      .put(36, create)
      .message("NET_SIS_item_position_change");
}

// The case table fills these members by position, so their order must not change without the rows.
// The first of each pair describes serial s1, which leaves src1 and arrives in slot pos1 of dst1
// with num1 pieces; the second does the same for s2. A serial of -1 means that half carries no
// record.
struct Across {
  EItemConType src1, src2, dst1, dst2;
  int16_t pos1, pos2;
  int64_t s1, s2;
  int16_t num1, num2;
  uint32_t error;
};

// The error code takes bytes 48 to 51, so an answer cut to 51 bytes has lost only its last byte.
Bytes positionChangeEx(const Across& a) {
  return Fields(52)
      .put(8, static_cast<int32_t>(a.src1))
      .put(12, static_cast<int32_t>(a.src2))
      .put(16, static_cast<int32_t>(a.dst1))
      .put(20, static_cast<int32_t>(a.dst2))
      .put(24, a.pos1)
      .put(26, a.pos2)
      .put(28, a.s1)
      .put(36, a.s2)
      .put(44, a.num1)
      .put(46, a.num2)
      .put(48, a.error)
      .message("NET_SIS_item_position_change_extend");
}

Bytes stack(EItemConType con) {
  return Fields(12).put(8, static_cast<int32_t>(con)).message("NET_SIS_stack_item");
}

// The full answer: entry i is the old slot of new slot i; `count` may lie.
Bytes reorder(uint32_t code, EItemConType con, const std::vector<int16_t>& old, int16_t count) {
  // The fixed part ends at byte 18 and each entry adds 2, so three entries make 24 bytes. A count
  // of 4 over them claims 26 and points past the end.
  Fields f(18 + 2 * old.size());
  f.put(8, code).put(12, static_cast<int32_t>(con)).put(16, count);
  for (size_t i = 0; i < old.size(); ++i) f.put(18 + 2 * i, old[i]);
  return f.message("NET_SIS_item_reorder");
}

// Each move is a pair of old slot, then new slot, 4 bytes in all. Two pairs end at byte 26, while
// a count of 3 would need 30.
Bytes reorderEx(uint32_t code, EItemConType con,
                const std::vector<std::pair<int16_t, int16_t>>& moves, int16_t count) {
  Fields f(18 + 4 * moves.size());
  f.put(8, code).put(12, static_cast<int32_t>(con)).put(16, count);
  for (size_t i = 0; i < moves.size(); ++i)
    f.put(18 + 4 * i, moves[i].first).put(20 + 4 * i, moves[i].second);
  return f.message("NET_SIS_item_reorder_extend");
}

// This is the request the client is expected to send, not an answer. It has an extra zero byte
// between the npc id and the count, which the changes form below does not have.
Bytes fullOrder(uint32_t npc, const std::vector<int16_t>& old) {
  Expected e("NET_SIC_item_reorder");
  e.u32(npc).u8(0).u16(static_cast<uint16_t>(old.size()));
  for (int16_t o : old) e.u16(static_cast<uint16_t>(o));
  return e.done();
}

Bytes changedOrder(uint32_t npc, const std::vector<std::pair<int16_t, int16_t>>& moves) {
  Expected e("NET_SIC_item_reorder_extend");
  e.u32(npc).u16(static_cast<uint16_t>(moves.size()));
  for (auto [from, to] : moves) e.u16(static_cast<uint16_t>(from)).u16(static_cast<uint16_t>(to));
  return e.done();
}

class ItemMovesNetTest : public answers::AnswersNetTest {
 protected:
  void SetUp() override {
    AnswersNetTest::SetUp();
    // The five answers are bound to the real handlers, so each test drives the package code
    // through the connection and never calls a handler itself.
    bind({{"NET_SIS_item_position_change", &PackageManager::onItemPositionChanged},
          {"NET_SIS_item_position_change_extend", &PackageManager::onItemPositionChangedEx},
          {"NET_SIS_stack_item", &PackageManager::onItemStack},
          {"NET_SIS_item_reorder", &PackageManager::onReorderItem},
          {"NET_SIS_item_reorder_extend", &PackageManager::onReorderItemEx}});
    addItem(kPotion);
    addItem(kSunWater);
    addItem(kFang, PIT_OTHER);
    addEquipment(kSword, EEP_RightHand);
    addEquipment(kArmour, EEP_Body);
    // StoreMgr is a singleton and outlives a test. At 0 the sent orders carry 0xFFFFFFFF as their
    // npc id, which the expected bytes rely on, so the value is reset both before and after each
    // test.
    StoreMgr::getInstance()->_npcSID = 0;
  }
  void TearDown() override {
    StoreMgr::getInstance()->_npcSID = 0;
    AnswersNetTest::TearDown();
  }

  // Locked potions of ascending types, one at each slot given.
  static void potionsAt(const std::vector<int16_t>& slots) {
    // Entry i gets serial 500 + i and type kPotion + i, so sorting by type gives back exactly the
    // order of `slots`. For {9, 1, ..., 8, 0} the lowest type lies in slot 9 and the highest in
    // slot 0, and those two change places. Callers must register as many types from kPotion on as
    // they pass slots.
    for (size_t i = 0; i < slots.size(); ++i)
      put(EICT_Bag, slots[i], 500 + static_cast<int64_t>(i), kPotion + static_cast<unsigned>(i), 1,
          true);
  }
};

TEST_F(ItemMovesNetTest, AMoveWithinAContainerFollowsTheAnswer) {
  struct Case {
    const char* what;
    EItemConType con;
    std::vector<Held> before;
    Bytes answer;
    std::vector<Held> after;
    std::vector<std::string> refreshes;
  };
  // The refreshes of bag or storage slots in order: each answered record's
  // slot refreshes when its lock is released, then again as the answer's
  // own refresh.
  const auto bag = [](std::initializer_list<int> slots) {
    // One slot yields three host calls in this order, so bag({3, 7, 3, 7}) stands for twelve. The
    // comparison is exact, so an extra, missing or reordered refresh fails the case.
    std::vector<std::string> out;
    for (int slot : slots)
      out.insert(out.end(), {"UpdateBagOneItem " + std::to_string(slot), "UpdateBagSpace",
                             "UpdateListenItemNode"});
    return out;
  };
  const auto storage = [](std::initializer_list<int> slots) {
    std::vector<std::string> out;
    for (int slot : slots)
      out.insert(out.end(), {"UpdateStoneOneItem " + std::to_string(slot), "UpdateStorageSpace",
                             "UpdateListenItemNode"});
    return out;
  };
  // In the merge, serial 20 ends with count 0 and is removed, so only slot 5 has a lock to
  // release; the answer's own refresh then covers 2 and 5. In the storage move, slot 9 is named as
  // dst2 without a serial: its record is unlocked and keeps its count although num2 is 0. The
  // split and the unknown second serial both name a serial the client lacks; the split works
  // because its create is 1. Refused answers leave the locks on as well.
  const Case cases[] = {
      {"a split of 10 into 6 and 4 with a new serial",
       EICT_Bag,
       {{3, 30, 10, true}},
       positionChange(EICT_Bag, 30, 31, 3, 7, 6, 4, 1),
       {{3, 30, 6, false}, {7, 31, 4, false}},
       bag({3, 7, 3, 7})},
      {"a merge of slot 2 into slot 5",
       EICT_Bag,
       {{2, 20, 3, true}, {5, 50, 17, true}},
       positionChange(EICT_Bag, 20, 50, 2, 5, 0, 20, 0),
       {{5, 50, 20, false}},
       bag({5, 2, 5})},
      {"a swap of slots 1 and 4",
       EICT_Bag,
       {{1, 10, 2, true}, {4, 40, 9, true}},
       positionChange(EICT_Bag, 10, 40, 4, 1, 2, 9, 0),
       {{1, 40, 9, false}, {4, 10, 2, false}},
       bag({4, 1, 4, 1})},
      {"a move to an empty storage slot",
       EICT_RoleWare,
       {{0, 10, 2, true}, {9, 90, 1, true}},
       positionChange(EICT_RoleWare, 10, -1, 6, 9, 2, 0, 0),
       {{6, 10, 2, false}, {9, 90, 1, false}},
       storage({6, 9, 6, 9})},
      {"the task bag refreshes only as its lock is released, like the bag",
       EICT_Task,
       {{0, 10, 2, true}},
       positionChange(EICT_Task, 10, -1, 1, -1, 2, 0, 0),
       {{1, 10, 2, false}},
       bag({1})},
      {"an unknown first serial changes nothing",
       EICT_Bag,
       {{3, 30, 10, true}},
       positionChange(EICT_Bag, 99, 31, 3, 7, 6, 4, 1),
       {{3, 30, 10, true}},
       {}},
      {"an unknown second serial changes nothing",
       EICT_Bag,
       {{1, 10, 2, true}, {4, 40, 9, true}},
       positionChange(EICT_Bag, 10, 41, 4, 1, 2, 9, 0),
       {{1, 10, 2, true}, {4, 40, 9, true}},
       {}},
      {"a container without slots changes nothing",
       EICT_Bag,
       {{3, 30, 10, true}},
       positionChange(EICT_Ground, 30, 31, 3, 7, 6, 4, 1),
       {{3, 30, 10, true}},
       {}},
      {"a short answer is dropped",
       EICT_Bag,
       {{3, 30, 10, true}},
       answers::shortened(positionChange(EICT_Bag, 30, 31, 3, 7, 6, 4, 1), 39),
       {{3, 30, 10, true}},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The containers and the call log outlive a case, so both are emptied before the new records
    // go in. Otherwise records or refreshes of the previous row would count against this one.
    emptyContainers();
    host.calls.clear();
    for (const Held& h : c.before) put(c.con, h.slot, h.serial, kPotion, h.count, h.locked);
    ASSERT_TRUE(link.deliver({c.answer}));
    EXPECT_EQ(held(c.con), c.after);
    EXPECT_EQ(host.calls, c.refreshes);
  }
}

// Serials 100 and 101 are swords, 102 and 103 armour, any other a potion.
unsigned typeOf(int64_t serial) {
  // Held carries no type, so the tables of the next test encode it in the serial. A record must
  // have its right type here because only equipment is expected to fire events.
  if (serial == 100 || serial == 101) return kSword;
  if (serial == 102 || serial == 103) return kArmour;
  return kPotion;
}

TEST_F(ItemMovesNetTest, AMoveAcrossContainersFiresTheEquipmentEvents) {
  using Hold = std::vector<Held>;
  struct Case {
    const char* what;
    Hold bag, worn;  // before
    Across answer;
    std::vector<std::string> events;
    Hold bagAfter, wornAfter, storageAfter;
  };
  // This potion is a bystander. No successful move names slot 6, so it must come out still locked,
  // which shows that an answer unlocks only what it concerns.
  const Hold potion6 = {{6, 200, 1, true}};
  // Putting on uses the first half of the answer: 100 goes from the bag to worn slot 0. Taking off
  // uses the second half: s1 is -1 and 101 goes to bag slot 2, while the off-event names the worn
  // slot, 0. When armour is exchanged both halves are filled, yet only the on-event fires. The
  // error row shows that unlocking goes by slot and not by serial: bag slot 6 and worn slot 0 are
  // released, while 201 in bag slot 7 and 102 in worn slot 1 stay locked although the answer names
  // their serials.
  const Case cases[] = {
      {"a sword put on fires the on-event of slot 0",
       {{4, 100, 1, true}, {6, 200, 1, true}},
       {},
       {EICT_Bag, EICT_Equip, EICT_Equip, EICT_Bag, 0, 4, 100, -1, 1, 0, 0},
       {"DoEquipOnEvent 0", "UpdateBagEquip 0"},
       potion6,
       {{0, 100, 1, false}},
       {}},
      {"a sword taken off fires the off-event",
       potion6,
       {{0, 101, 1, true}},
       {EICT_Equip, EICT_Equip, EICT_Bag, EICT_Bag, 0, 2, -1, 101, 0, 1, 0},
       {"DoEquipOffEvent 0", "UpdateBagEquip 0"},
       {{2, 101, 1, false}, {6, 200, 1, true}},
       {},
       {}},
      {"armour put on in place of the worn one fires the on-event of slot 2",
       {{1, 102, 1, true}},
       {{2, 103, 1, true}},
       {EICT_Bag, EICT_Equip, EICT_Equip, EICT_Bag, 2, 1, 102, 103, 1, 1, 0},
       {"DoEquipOnEvent 2", "UpdateBagEquip 2"},
       {{1, 103, 1, false}},
       {{2, 102, 1, false}},
       {}},
      {"a potion to storage fires neither",
       {{3, 200, 5, true}},
       {},
       {EICT_Bag, EICT_RoleWare, EICT_RoleWare, EICT_Bag, 3, 0, 200, -1, 5, 0, 0},
       {},
       {},
       {},
       {{3, 200, 5, false}}},
      {"a move with count 0 leaves nothing anywhere",
       {{3, 200, 5, true}},
       {},
       {EICT_Bag, EICT_RoleWare, EICT_RoleWare, EICT_Bag, 3, 0, 200, -1, 0, 0, 0},
       {},
       {},
       {},
       {}},
      {"an unknown serial changes nothing",
       potion6,
       {},
       {EICT_Bag, EICT_RoleWare, EICT_RoleWare, EICT_Bag, 3, 0, 201, -1, 5, 0, 0},
       {},
       potion6,
       {},
       {}},
      {"a container without slots changes nothing",
       potion6,
       {},
       {EICT_Bag, EICT_Ground, EICT_RoleWare, EICT_Bag, 3, 0, 200, -1, 5, 0, 0},
       {},
       potion6,
       {},
       {}},
      {"an error unlocks the slots its answer names and moves nothing",
       {{6, 200, 1, true}, {7, 201, 1, true}},
       {{0, 101, 1, true}, {1, 102, 1, true}},
       {EICT_Bag, EICT_Equip, EICT_Equip, EICT_Bag, 6, 0, 201, 102, 1, 1, 9},
       {},
       {{6, 200, 1, false}, {7, 201, 1, true}},
       {{0, 101, 1, false}, {1, 102, 1, true}},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    emptyContainers();
    host.calls.clear();
    for (const Held& h : c.bag)
      put(EICT_Bag, h.slot, h.serial, typeOf(h.serial), h.count, h.locked);
    for (const Held& h : c.worn)
      put(EICT_Equip, h.slot, h.serial, typeOf(h.serial), h.count, h.locked);
    ASSERT_TRUE(link.deliver({positionChangeEx(c.answer)}));
    // rfind with position 0 tests for a prefix, so the events match whatever slot number follows
    // the name. Their relative order is kept: the equip event must come before the UpdateBagEquip
    // refresh.
    std::vector<std::string> events;  // the refreshes left out
    for (const std::string& call : host.calls)
      if (call.rfind("DoEquip", 0) == 0 || call.rfind("UpdateBagEquip", 0) == 0)
        events.push_back(call);
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(held(EICT_Bag), c.bagAfter);
    EXPECT_EQ(held(EICT_Equip), c.wornAfter);
    EXPECT_EQ(held(EICT_RoleWare), c.storageAfter);
  }
  EXPECT_EQ(world.newEquip, 0);
  // A short answer is dropped.
  emptyContainers();
  put(EICT_Bag, 4, 100, kSword, 1, true);
  android::LogCapture log;
  ASSERT_TRUE(link.deliver({answers::shortened(
      positionChangeEx({EICT_Bag, EICT_Equip, EICT_Equip, EICT_Bag, 0, 4, 100, -1, 1, 0, 0}),
      51)}));
  // Dropping the short answer leaves one log line with the message's name, and the sword stays
  // locked in the bag as before.
  EXPECT_EQ(log.count("NET_SIS_item_position_change_extend"), 1u);
  EXPECT_EQ(held(EICT_Bag), (std::vector<Held>{{4, 100, 1, true}}));
}

TEST_F(ItemMovesNetTest, SortingSendsTheShorterOrderForm) {
  // All ten types used by potionsAt must be in the catalogue, not just the two that SetUp adds.
  for (unsigned t = kPotion; t < kPotion + 10; ++t) addItem(t);
  struct Case {
    const char* what;
    std::vector<int16_t> slots;
    Bytes want;
  };
  // A full list costs 2 bytes for each record and a change 4 bytes for each record that moves. The
  // changes are sent only when they are strictly shorter, so a tie such as 5 * 4 against 10 * 2
  // goes to the full list. In the last case two moves cost 8 bytes against 20.
  const Case cases[] = {
      {"3 of 10 moving sends the changes (12 < 20)",
       {0, 1, 2, 3, 4, 5, 6, 10, 11, 12},
       changedOrder(0xFFFFFFFF, {{10, 7}, {11, 8}, {12, 9}})},
      {"5 of 10 moving sends the full list (20 >= 20)",
       {0, 1, 2, 3, 4, 11, 12, 13, 14, 15},
       fullOrder(0xFFFFFFFF, {0, 1, 2, 3, 4, 11, 12, 13, 14, 15})},
      {"types out of slot order",
       {9, 1, 2, 3, 4, 5, 6, 7, 8, 0},
       changedOrder(0xFFFFFFFF, {{9, 0}, {0, 9}})},
  };
  // sent() returns every message since the test began, so the number to expect grows by one per
  // case and the newest order is the last element.
  size_t count = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    emptyContainers();
    potionsAt(c.slots);
    ASSERT_TRUE(link.deliver({stack(EICT_Bag)}));
    const std::vector<Bytes> got = sent(++count);
    ASSERT_EQ(got.size(), count);
    EXPECT_EQ(got.back(), c.want);
    for (const auto& [slot, r] : items()->_pocket) EXPECT_TRUE(r.m_bLock) << "until the answer";
  }
}

// Ten potions already in type order need no request, and so no answer will come to release them.
// The client has to unlock them itself, or they would stay locked for good.
TEST_F(ItemMovesNetTest, ASortedBagSendsNothingAndUnlocks) {
  for (unsigned t = kPotion; t < kPotion + 10; ++t) addItem(t);
  potionsAt({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
  put(EICT_RoleWare, 4, 900, kSword, 1, true);
  StoreMgr::getInstance()->_npcSID = 0x01020304;
  // The storage answer after the bag's shows that the bag sent nothing.
  ASSERT_TRUE(link.deliver({stack(EICT_Bag), stack(EICT_RoleWare)}));
  // The lone sword moves from slot 4 to slot 0. One change would take 4 bytes and a list of one
  // entry takes 2, so the full form is expected. Its lock stays on, since this order still waits
  // for an answer.
  EXPECT_EQ(sent(1), std::vector<Bytes>{fullOrder(0x01020304, {4})});
  for (const auto& [slot, r] : items()->_pocket) EXPECT_FALSE(r.m_bLock) << slot;
  EXPECT_TRUE(items()->_storage.at(4).m_bLock);
  // A sort twice: the second stack answer asks again.
  ASSERT_TRUE(link.deliver({stack(EICT_RoleWare)}));
  // No answer has moved the sword meanwhile, so the second request has the same bytes as the
  // first.
  EXPECT_EQ(sent(2).back(), fullOrder(0x01020304, {4}));
  // An empty container, one without slots and a short answer send nothing.
  ASSERT_TRUE(link.deliver(
      {stack(EICT_Task), stack(EICT_Ground), answers::shortened(stack(EICT_RoleWare), 11)}));
  // This last valid request acts as a marker: with a total of three messages, the three stack
  // answers before it cannot have sent anything.
  ASSERT_TRUE(link.deliver({stack(EICT_RoleWare)}));
  EXPECT_EQ(sent(3).size(), 3u);
}

TEST_F(ItemMovesNetTest, OrderedTypesComeFirstThenEquipmentThenTheRest) {
  // Old slots: 0 potion, 1 armour, 2 sword, 3 fang (order 1), 4 sun water,
  // 5 a second potion, 6 a second sword.
  put(EICT_Bag, 0, 1, kPotion);
  put(EICT_Bag, 1, 2, kArmour);
  put(EICT_Bag, 2, 3, kSword);
  put(EICT_Bag, 3, 4, kFang);
  put(EICT_Bag, 4, 5, kSunWater);
  put(EICT_Bag, 5, 6, kPotion);
  put(EICT_Bag, 6, 7, kSword);
  // The fang's order puts it first. The swords from slots 2 and 6 follow, the lower slot first as
  // their types are equal, then the armour, the potions from 0 and 5, and the sun water. Only slot
  // 5 keeps its place, so six changes would take 24 bytes against 14 for the list.
  items()->SetItemOrder(kFang, 1);
  ASSERT_TRUE(link.deliver({stack(EICT_Bag)}));
  EXPECT_EQ(sent(1), std::vector<Bytes>{fullOrder(0xFFFFFFFF, {3, 2, 6, 1, 0, 5, 4})});
}

TEST_F(ItemMovesNetTest, ANewOrderIsAppliedInEitherForm) {
  struct Case {
    const char* what;
    EItemConType con;
    Bytes answer;
    std::vector<Held> after;
    std::vector<std::string> refreshes;
  };
  // Before: slot 0 serial 10, slot 3 serial 13, slot 5 serial 15, all locked.
  const std::vector<std::string> bag = {"UpdateBagNode 0", "UpdateBagSpace",
                                        "UpdateListenItemNode"};
  const std::vector<Held> unlocked = {{0, 10, 1, false}, {3, 13, 1, false}, {5, 15, 1, false}};
  // In the full list {5, 0, 3}, new slot 0 takes old slot 5, so serial 15 comes first. The changes
  // hold both 3 to 0 and 0 to 3, so they must be read against the old order as a whole; done one
  // at a time, the first would overwrite the second's record. An entry naming the empty slot 7
  // leaves new slot 1 empty and does not shift the entries after it. Slots no change names keep
  // their place but are unlocked too. The rejected answers release the locks without any refresh.
  const Case cases[] = {
      {"the full list",
       EICT_Bag,
       reorder(0, EICT_Bag, {5, 0, 3}, 3),
       {{0, 15, 1, false}, {1, 10, 1, false}, {2, 13, 1, false}},
       bag},
      {"the changes",
       EICT_Bag,
       reorderEx(0, EICT_Bag, {{5, 1}, {3, 0}, {0, 3}}, 3),
       {{0, 13, 1, false}, {1, 15, 1, false}, {3, 10, 1, false}},
       bag},
      {"storage refreshes the storage",
       EICT_RoleWare,
       reorderEx(0, EICT_RoleWare, {{5, 1}}, 1),
       {{0, 10, 1, false}, {1, 15, 1, false}, {3, 13, 1, false}},
       {"UpdateListenItemNode", "UpdateStoneNode 0", "UpdateStorageSpace"}},
      {"an old slot without a record is skipped",
       EICT_Bag,
       reorder(0, EICT_Bag, {5, 7, 0, 3}, 4),
       {{0, 15, 1, false}, {2, 10, 1, false}, {3, 13, 1, false}},
       bag},
      {"an error only unlocks", EICT_Bag, reorder(5, EICT_Bag, {5, 0, 3}, 3), unlocked, {}},
      {"a count past the end only unlocks",
       EICT_Bag,
       reorder(0, EICT_Bag, {5, 0, 3}, 4),
       unlocked,
       {}},
      {"a changes count past the end only unlocks",
       EICT_Bag,
       reorderEx(0, EICT_Bag, {{5, 1}, {3, 0}}, 3),
       unlocked,
       {}},
      {"a negative count only unlocks",
       EICT_Bag,
       reorder(0, EICT_Bag, {5, 0, 3}, -1),
       unlocked,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    emptyContainers();
    host.calls.clear();
    for (int16_t slot : {0, 3, 5}) put(c.con, slot, 10 + slot, kPotion, 1, true);
    ASSERT_TRUE(link.deliver({c.answer}));
    EXPECT_EQ(held(c.con), c.after);
    EXPECT_EQ(host.calls, c.refreshes);
  }
}

TEST_F(ItemMovesNetTest, ALyingOrderIsLoggedOnceAndAShortOneIsDropped) {
  for (int16_t slot : {0, 3}) put(EICT_Bag, slot, 10 + slot, kPotion, 1, true);
  android::LogCapture log;
  ASSERT_TRUE(link.deliver({reorder(0, EICT_Bag, {3, 0}, 9)}));
  EXPECT_EQ(log.count("NET_SIS_item_reorder"), 1u);
  log.clear();
  // The lying answer above has released both records, so they are locked again to make the next
  // check meaningful.
  for (int16_t slot : {0, 3}) items()->_pocket.at(slot).m_bLock = true;
  // An answer without entries is 18 bytes long, and 17 cut its count in half. Unlike a false
  // count, which still unlocks the container, this leaves the locks as they were.
  ASSERT_TRUE(link.deliver({answers::shortened(reorder(0, EICT_Bag, {}, 0), 17)}));
  EXPECT_EQ(log.count("NET_SIS_item_reorder"), 1u);
  EXPECT_TRUE(items()->_pocket.at(0).m_bLock) << "no container is named";
  EXPECT_EQ(held(EICT_Bag), (std::vector<Held>{{0, 10, 1, true}, {3, 13, 1, true}}));
}

// This joins the two halves tested apart above: the order the client computes and the way it
// applies one. The sword goes first as equipment, then the potion, then the sun water, which gives
// old slots 5, 7 and 2.
TEST_F(ItemMovesNetTest, TheServersAnswerToTheSentOrderSortsTheBag) {
  put(EICT_Bag, 2, 1, kSunWater, 4, true);
  put(EICT_Bag, 5, 2, kSword, 1, true);
  put(EICT_Bag, 7, 3, kPotion, 9, true);
  ASSERT_TRUE(link.deliver({stack(EICT_Bag)}));
  const Bytes sentOrder = sent(1).at(0);
  EXPECT_EQ(sentOrder, fullOrder(0xFFFFFFFF, {5, 7, 2}));
  // The server answers with the list it was sent.
  Bytes answer = reorder(0, EICT_Bag, {5, 7, 2}, 3);
  ASSERT_TRUE(link.deliver({answer}));
  EXPECT_EQ(held(EICT_Bag),
            (std::vector<Held>{{0, 2, 1, false}, {1, 3, 9, false}, {2, 1, 4, false}}));
  // The slot is held twice, as the map key and in the record's byIndex. Applying an order has to
  // change both, or later lookups by either would disagree.
  for (const auto& [slot, r] : items()->_pocket) EXPECT_EQ(r.byIndex, slot);
}

}  // namespace
