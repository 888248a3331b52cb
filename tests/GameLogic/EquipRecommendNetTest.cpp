// The better-equipment recommendation as the inventory's new-equipment
// message drives it over a real connection: ranks against what is worn and
// what is recommended, the paired finger and wrist slots, the extra slots,
// the list of new pieces, withdrawals when a piece leaves the bag, the tip
// switch and the busy player; each winner asks the world for its prompt.
// The base-value and attribute comparisons nothing calls are pinned by
// tables of their own.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "GameLogic/StallMgr.h"
#include "support/InventoryNetFixture.h"

namespace {

using testinventory::message;
using testserver::Bytes;
using testserver::Fields;
using testserver::ItemRecord;

// Prototypes by slot and rank.
constexpr uint32_t kHelmet3 = 2003003, kHelmet4 = 2003004;
// The last digit of each ID is the rank SetUp registers for it, so the digits show who should win:
// 2009007 has rank 7 and outweighs 2009005 with rank 5. kUncatalogued is the exception, since it
// gets no rank at all.
constexpr uint32_t kRing5 = 2009005, kRing6 = 2009006, kRing7 = 2009007;
constexpr uint32_t kBracer4 = 2005004;
constexpr uint32_t kPaidWrist2 = 2105002;    // paid slot 105: extra equipment 5
constexpr uint32_t kWindowSlot2 = 2100002;   // slot 100, read among the worn
constexpr uint32_t kSlotless = 2099999;      // a prototype of no slot
constexpr uint32_t kUncatalogued = 2099998;  // no equipment prototype at all

// A piece put in place before the arrivals. The container matters as much as the slot: slot 5 of
// EICT_Equip and slot 5 of EICT_EquipEx are weighed for different candidates.
struct Worn {
  EItemConType con;
  int16_t slot;
  uint32_t type;
};

// The serial also decides the bag slot, so serials used together must differ modulo 40 or two
// pieces would be sent to the same place.
struct Arrival {
  int64_t serial;
  uint32_t type;
};

// The package manager is a singleton that outlives each test, so recommendations are cleared on
// both sides of a test. The helpers turn a piece into a server message and read back the two
// visible results: the manager's slot map and the prompts the world was asked for.
class EquipRecommendNetTest : public testinventory::InventoryNetTest {
 protected:
  void SetUp() override {
    InventoryNetTest::SetUp();
    equipType(kHelmet3, 1, 3);
    equipType(kHelmet4, 1, 4);
    equipType(kRing5, 9, 5);
    equipType(kRing6, 9, 6);
    equipType(kRing7, 10, 7);  // a ring of the upper slot weighs the same pair
    equipType(kBracer4, 6, 4);
    equipType(kPaidWrist2, 105, 2);
    equipType(kWindowSlot2, 100, 2);
    equipType(kSlotless, -1, 9);
    // Only the item prototype is added here, not an equipment one, so the piece is of the
    // equipment type while a lookup of its slot and rank finds nothing.
    addType(kUncatalogued, PIT_Equip, "Odd Piece", 0, 0);
    items()->ClearAllEquipRecommend();
  }
  void TearDown() override {
    items()->ClearAllEquipRecommend();
    StallMgr::getInstance()->Destroy();
    InventoryNetTest::TearDown();
  }
  // Registers both halves a piece needs: the item prototype that makes it equipment, and the
  // equipment prototype that holds the slot and rank being compared.
  static void equipType(uint32_t id, int slot, int rank) {
    addType(id, PIT_Equip, ("Piece " + std::to_string(id)).c_str(), 0, 0);
    EquipTypeData equip;
    equip._typeid = static_cast<int>(id);
    // The cast lets through numbers such as 100, 105 and -1, which the cases need as slots.
    equip.posIndex = static_cast<EEquipPos>(slot);
    equip.rankIndex = rank;
    testitems::addEquipType(id, equip);
  }
  // The server's new piece in the bag, at a slot of its own.
  bool arrive(const Arrival& a) {
    ItemRecord r;
    r.serial = a.serial;
    r.typeId = a.type;
    r.container = EICT_Bag;
    // Serial 41 lands in bag slot 1 and serial 42 in slot 2. The removal message in a later test
    // has to repeat this calculation.
    r.slot = static_cast<int16_t>(a.serial % 40);
    r.createMode = 2;
    r.equip = true;
    Bytes body = testserver::itemRecord(r, false);
    body.insert(body.end(), {1, 0, 0, 0});  // the pick-up word
    return link.deliver({message("NET_SIS_new_equip_add", body)});
  }
  // Keeps the recorded calls that start with the prompt's name and reads the serial from the rest
  // of the text, in the order asked. A call "ShowNewEquip 42" gives 42.
  std::vector<int64_t> shown() const {
    std::vector<int64_t> out;
    const std::string prompt = "ShowNewEquip ";
    for (const std::string& call : faces.calls)
      if (call.rfind(prompt, 0) == 0) out.push_back(std::stoll(call.substr(prompt.size())));
    return out;
  }
  // An ordered copy, slot to serial, that can be compared with a literal map. A withdrawn slot
  // stays in it with serial 0, so an absent slot and a withdrawn one are told apart.
  static std::map<int16_t, int64_t> recommended() {
    return {items()->m_mapBestEquipRecommend.begin(), items()->m_mapBestEquipRecommend.end()};
  }
};

TEST_F(EquipRecommendNetTest, ARankAboveTheWornAndTheRecommendedWinsItsSlot) {
  struct Case {
    const char* what;
    std::vector<Worn> worn;
    std::vector<Arrival> arrivals;
    std::map<int16_t, int64_t> recommended;
    std::vector<int64_t> list;  // also each prompt asked for, in order
  };
  // Equal rank never wins: helmet 41 of rank 3 fails against the worn rank 3. For four rings, 41
  // (rank 5) takes slot 9 and 42 (rank 6) slot 10; then 43 (rank 7) pushes 41 out, 42 moves to 9
  // and 43 takes 10; 44 (rank 5) beats neither. The list still holds 41, because being displaced
  // does not remove a serial from it. In the wrist case the prototype names slot 6, which is free,
  // yet the lower slot 5 is chosen because its rank 2 is beaten too.
  const Case cases[] = {
      {"a rank 3 helmet over a worn rank 3, then a rank 4",
       {{EICT_Equip, 1, kHelmet3}},
       {{41, kHelmet3}, {42, kHelmet4}},
       {{1, 42}},
       {42}},
      {"a better one only beats the recommendation in the bag",
       {},
       {{41, kHelmet4}, {42, kHelmet3}},
       {{1, 41}},
       {41}},
      {"two rings with none worn fill the lower slot first",
       {},
       {{41, kRing5}, {42, kRing6}},
       {{9, 41}, {10, 42}},
       {41, 42}},
      {"a third ring drops the weaker and the stronger moves down; a fourth of rank 5 is refused",
       {},
       {{41, kRing5}, {42, kRing6}, {43, kRing7}, {44, kRing5}},
       {{9, 42}, {10, 43}},
       {41, 42, 43}},
      {"one side worn better: only the other is weighed",
       {{EICT_Equip, 9, kRing7}},
       {{41, kRing6}, {42, kRing5}},
       {{10, 41}},
       {41}},
      {"both sides worn better: refused",
       {{EICT_Equip, 9, kRing7}, {EICT_Equip, 10, kRing6}},
       {{41, kRing6}},
       {},
       {}},
      {"wrists pair like fingers",
       {{EICT_Equip, 5, kPaidWrist2}},
       {{41, kBracer4}},
       {{5, 41}},
       {41}},
      {"a paid slot weighs the extra equipment's piece",
       {{EICT_EquipEx, 5, kRing7}},
       {{41, kPaidWrist2}},
       {},
       {}},
      {"a paid slot is no worn slot of its number",
       {{EICT_Equip, 105, kRing7}},
       {{41, kPaidWrist2}},
       {{105, 41}},
       {41}},
      {"window slot 100 is read as a worn slot",
       {{EICT_Equip, 100, kRing7}},
       {{41, kWindowSlot2}},
       {},
       {}},
      {"window slot 100 is not the first extra slot",
       {{EICT_EquipEx, 0, kRing7}},
       {{41, kWindowSlot2}},
       {{100, 41}},
       {41}},
      {"a piece of no slot, or of no prototype, is passed over",
       {},
       {{41, kSlotless}, {42, kUncatalogued}},
       {},
       {}},
  };
  // The cases share one manager and one connection, so containers, recommendations and recorded
  // calls are all emptied first; otherwise a winner of the previous case would be weighed in the
  // next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    emptyContainers();
    items()->ClearAllEquipRecommend();
    faces.clear();
    // Worn pieces go in before anything arrives, because the weighing happens as each message is
    // handled. Their serials start at 900 and so cannot match an arriving 41 to 44.
    for (const Worn& w : c.worn)
      place(*items()->getItemMap(w.con), w.slot, 900 + w.slot, w.type, 1);
    for (const Arrival& a : c.arrivals) ASSERT_TRUE(arrive(a));
    EXPECT_EQ(recommended(), c.recommended);
    EXPECT_EQ(items()->m_deqBestEquip, c.list);
    EXPECT_EQ(shown(), c.list) << "the world's prompt for each winner";
  }
}

TEST_F(EquipRecommendNetTest, ARecommendationWhosePieceLeftTheBagIsReplaced) {
  // Serial 77 is in no container. A recommendation counts only while its piece can be found in the
  // bag, so a plain rank 3 helmet takes the slot.
  items()->m_mapBestEquipRecommend[1] = 77;  // its piece gone
  ASSERT_TRUE(arrive({41, kHelmet3}));
  EXPECT_EQ(recommended(), (std::map<int16_t, int64_t>{{1, 41}}));
}

TEST_F(EquipRecommendNetTest, OneSerialInTwoSlotsIsWithdrawnFromTheLowerFirst) {
  // The same piece announced twice takes the free upper slot too.
  ASSERT_TRUE(arrive({41, kRing5}));
  // The first message put 41 in slot 9. Slot 10 is still empty, and the weighing does not notice
  // that the candidate is the piece already recommended next door.
  ASSERT_TRUE(arrive({41, kRing5}));
  EXPECT_EQ(recommended(), (std::map<int16_t, int64_t>{{9, 41}, {10, 41}}));
  EXPECT_EQ(items()->m_deqBestEquip, std::vector<int64_t>{41}) << "once, at the end";
  faces.clear();
  // The removal names container, serial and slot, and the slot must be the one arrive() derived:
  // 41 % 40 = 1.
  ASSERT_TRUE(link.deliver({Fields(28)
                                .put<int32_t>(8, EICT_Bag)
                                .put<int64_t>(12, 41)
                                .put<int16_t>(20, 41 % 40)
                                .message("NET_SIS_item_remove")}));
  // One removal withdraws one slot: the search goes from the lower slot up and stops at the first
  // match, leaving 0 there instead of erasing the entry.
  EXPECT_EQ(recommended(), (std::map<int16_t, int64_t>{{9, 0}, {10, 41}}));
  EXPECT_TRUE(items()->m_deqBestEquip.empty());
  EXPECT_TRUE(has(faces.calls, "UpdateNewEquip"));
  // The overload taking a serial returns whether it found a slot to withdraw, so the second 41 is
  // found once and then no more. Since 0 marks a withdrawn slot, asking for serial 0 must not
  // match one.
  EXPECT_TRUE(items()->DelBestEquipRecommend(int64_t{41})) << "the upper one, asked again";
  EXPECT_FALSE(items()->DelBestEquipRecommend(int64_t{41}));
  EXPECT_FALSE(items()->DelBestEquipRecommend(int64_t{0})) << "a withdrawn slot holds nothing";
}

TEST_F(EquipRecommendNetTest, TheListKeepsEachSerialOnceNewestLast) {
  // Adding a serial already in the list moves it to the end: [5], then [5, 6], then [6, 5].
  for (int64_t serial : {5, 6, 5}) items()->AddNewEquip(serial);
  EXPECT_EQ(items()->m_deqBestEquip, (std::vector<int64_t>{6, 5}));
  items()->m_mapBestEquipRecommend[9] = 6;
  // The argument's type picks the overload: int16_t means a slot, int64_t a serial, and a bare int
  // would be ambiguous. Withdrawing slot 9 also takes its serial 6 off the list.
  items()->DelBestEquipRecommend(int16_t{9});
  // Withdrawing a slot that has no entry must not create one, which the map below confirms by
  // holding slot 9 alone.
  items()->DelBestEquipRecommend(int16_t{3});  // none there
  EXPECT_EQ(recommended(), (std::map<int16_t, int64_t>{{9, 0}}));
  EXPECT_EQ(items()->m_deqBestEquip, std::vector<int64_t>{5});
  items()->DelNewEquip(5);
  EXPECT_TRUE(items()->m_deqBestEquip.empty());
}

TEST_F(EquipRecommendNetTest, NothingIsExaminedWithTipsOffOrABusyPlayer) {
  struct Case {
    const char* what;
    std::function<void()> set;
  };
  // Each entry sets up one reason to ignore new equipment. The piece used is a rank 4 helmet with
  // nothing worn, which would otherwise win, so an empty result can only come from the state.
  const Case cases[] = {
      {"tips off", [] { items()->SetNoNewEquipTip(true); }},
      {"co-practising", [this] { faces.attributes[10010] = 1; }},
      {"stalling", [this] { faces.attributes[10011] = 1; }},
      {"exchanging", [this] { faces.attributes[10012] = 1; }},
      {"setting up a stall",
       [this] {
         StallMgr::getInstance()->Init();
         ASSERT_TRUE(link.deliver({Fields(14).put<uint32_t>(8, 0).message("NET_SIS_stall_start")}));
         // Without this check the case could pass for the wrong reason. A failed assertion here
         // leaves only the lambda, not the test, so the loop still goes on to the next case.
         ASSERT_TRUE(StallMgr::getInstance()->IsBeginStalling());
       }},
      {"no local player", [this] { faces.localId.reset(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.set();
    // Comes after the state is set, so it relies on clear() dropping the recorded calls while
    // leaving the attributes and the local ID as they are.
    faces.clear();
    ASSERT_TRUE(arrive({41, kHelmet4}));
    EXPECT_TRUE(recommended().empty());
    EXPECT_TRUE(shown().empty());
    // Every blocker is undone, whichever one the case used, so that the next case is tested by its
    // own state alone.
    items()->SetNoNewEquipTip(false);
    faces.attributes.clear();
    faces.localId = testinventory::kLocal;
    StallMgr::getInstance()->CloseStallState();
  }
  // The control: the same arrival wins once nothing blocks it.
  ASSERT_TRUE(arrive({41, kHelmet4}));
  EXPECT_EQ(shown(), std::vector<int64_t>{41}) << "free again";
  // The per-login reset switches tips on and forgets the recommendations,
  // not the list.
  items()->SetNoNewEquipTip(true);
  items()->initData();
  EXPECT_FALSE(items()->_NoTipNewEquip);
  EXPECT_TRUE(recommended().empty());
  EXPECT_EQ(items()->m_deqBestEquip, std::vector<int64_t>{41});
  items()->ClearAllEquipRecommend();
  EXPECT_TRUE(items()->m_deqBestEquip.empty());
}

TEST(EquipComparisons, IsBetterEquipComparesRanksOnly) {
  PackageManager* items = PackageManager::getInstance();
  EquipTypeData low, high;
  low.rankIndex = 2;
  high.rankIndex = 5;
  testitems::addEquipType(11, low);
  testitems::addEquipType(12, high);
  tagStallGoodsInfo weak{.typeID = 11}, strong{.typeID = 12}, strongBetterMade{.typeID = 12};
  strongBetterMade.byQuality = 9;
  // The result points to the better argument: -1 for the first, 1 for the second, 0 for equal
  // ranks. A null piece loses to a real one on either side.
  EXPECT_EQ(items->IsBetterEquip(&weak, nullptr), -1);
  EXPECT_EQ(items->IsBetterEquip(nullptr, &weak), 1);
  EXPECT_EQ(items->IsBetterEquip(&weak, &strong), 1);
  EXPECT_EQ(items->IsBetterEquip(&strong, &weak), -1);
  EXPECT_EQ(items->IsBetterEquip(&strong, &strongBetterMade), 0) << "quality is not weighed";
  testitems::clearCatalogue();
}

TEST(EquipComparisons, CompairEquipWeighsPairsByTheirMaximumThenTheirMinimum) {
  struct Case {
    const char* what;
    std::map<int, int> candidate, mine;  // row: value; the rest -1
    bool better;
  };
  // In rows 0 and 1 the maximum is the second, in rows 6 and 7 the first. With attack 5-9 against
  // 6-8, the 9 beats the 8 and the lower minimum is not looked at; with both maxima at 9, minimum
  // 5 loses to 6. A candidate row of 0 is passed over even against 50, and the next row, 2 against
  // 1, decides. A full tie is not better.
  const Case cases[] = {
      {"attack maximum higher", {{0, 5}, {1, 9}}, {{0, 6}, {1, 8}}, true},
      {"attack maximum equal, minimum lower", {{0, 5}, {1, 9}}, {{0, 6}, {1, 9}}, false},
      {"defence lists the maximum first", {{6, 9}, {7, 1}}, {{6, 8}, {7, 5}}, true},
      {"defence maximum equal, minimum higher", {{6, 9}, {7, 6}}, {{6, 9}, {7, 5}}, true},
      {"an equal pair gives way to the next row",
       {{0, 5}, {1, 9}, {10, 3}},
       {{0, 5}, {1, 9}, {10, 4}},
       false},
      {"single rows at their first difference", {{12, 7}, {13, 1}}, {{12, 6}, {13, 9}}, true},
      {"rows not above 0 in the candidate are skipped",
       {{10, 0}, {11, 2}},
       {{10, 50}, {11, 1}},
       true},
      {"no difference", {{14, 3}}, {{14, 3}}, false},
  };
  for (const Case& c : cases) {
    // Built anew for every case, because a comparison can change the candidate it is given.
    EquipBaseAttr candidate, mine;
    for (const auto& [row, value] : c.candidate) candidate.data[row] = value;
    for (const auto& [row, value] : c.mine) mine.data[row] = value;
    EXPECT_EQ(PackageManager::CompairEquip(&candidate, &mine), c.better) << c.what;
  }
  EquipBaseAttr any;
  EXPECT_TRUE(PackageManager::CompairEquip(&any, nullptr));
  EXPECT_FALSE(PackageManager::CompairEquip(nullptr, &any));
  // The comparison writes to its first argument: a tied pair becomes -1 there, while the second
  // argument keeps its values. A caller that still needs the candidate's numbers has to compare a
  // copy.
  EquipBaseAttr equalPair, same;
  equalPair.data[0] = same.data[0] = 4;
  equalPair.data[1] = same.data[1] = 8;
  PackageManager::CompairEquip(&equalPair, &same);
  EXPECT_EQ(equalPair.data[0], -1) << "an equal pair is overwritten in the candidate";
  EXPECT_EQ(equalPair.data[1], -1);
  EXPECT_EQ(same.data[0], 4);
}

TEST(EquipComparisons, IsSameAttriLooksPastExtensionEntryFiveOnly) {
  tagStallGoodsInfo a{.typeID = 7};
  a.equipAtt[3] = {8, 120};
  a.dwHoleGemID[1] = 55;
  // Each change is applied to a fresh copy, so a single field differs at a time. The serial falls
  // outside the comparison as well as extension entry 5, so two separate pieces with equal
  // properties count as the same.
  const struct {
    const char* what;
    void (*change)(tagStallGoodsInfo&);
    bool same;
  } cases[] = {
      {"a copy", [](tagStallGoodsInfo&) {}, true},
      {"extension 5", [](tagStallGoodsInfo& b) { b.m_iExterndData[5] = 9; }, true},
      {"the serial", [](tagStallGoodsInfo& b) { b.n64_Serial = 9; }, true},
      {"extension 4", [](tagStallGoodsInfo& b) { b.m_iExterndData[4] = 9; }, false},
      {"an attribute value", [](tagStallGoodsInfo& b) { b.equipAtt[3].nValue = 121; }, false},
      {"a gem", [](tagStallGoodsInfo& b) { b.dwHoleGemID[4] = 1; }, false},
      {"the luck", [](tagStallGoodsInfo& b) { b.byLuck = 1; }, false},
      {"the rating", [](tagStallGoodsInfo& b) { b.Power = 1; }, false},
  };
  for (const auto& c : cases) {
    tagStallGoodsInfo b = a;
    c.change(b);
    EXPECT_EQ(PackageManager::IsSameAttri(&a, &b), c.same) << c.what;
  }
  EXPECT_FALSE(PackageManager::IsSameAttri(&a, nullptr));
}

}  // namespace
