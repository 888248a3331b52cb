// The inventory's containers and their queries: stacks by type, bind
// states, free slots, the mail alias, the bag's serial lists, gathering
// items, weights, sort keys and drop counts; and the item slots that show a
// container's record when the record goes or is replaced.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "GameLogic/ManagerSources.h"
#include "GameLogic/PackageManager.h"
#include "ZrExtend/ItemNode.h"
#include "support/ContainerRecords.h"
#include "support/FakeManagerRoles.h"
#include "support/ItemCatalogue.h"
#include "support/UiTest.h"

namespace {

struct Stack {
  int16_t slot;
  unsigned typeId;
  int count;
  bool bind = false;
};

// The tests work on the one PackageManager of the process, so containers are emptied both before
// and after each test. The catalogue is cleared only afterwards, which is enough while each test
// that adds types uses this fixture or cleans up likewise.
class InventoryContainersTest : public ::testing::Test {
 protected:
  void SetUp() override { testitems::emptyContainers(items); }
  void TearDown() override {
    testitems::emptyContainers(items);
    testitems::clearCatalogue();
  }
  // Serials follow the order of the list, starting at 101, not the slots. For {{3, 7, 2}, {5, 7,
  // 4}} slot 3 gets 101 and slot 5 gets 102, which later checks rely on.
  void bag(std::initializer_list<Stack> stacks) {
    int64_t serial = 100;
    for (const Stack& s : stacks) {
      tagStallGoodsInfo item =
          testitems::containerRecord(EICT_Bag, s.slot, ++serial, s.typeId, s.count, s.bind);
      items->addNewItem(item);
    }
  }
  // Turns a missing record into -1, so a failed lookup shows up as a wrong slot in the message and
  // not as a null dereference.
  static int16_t slotOf(const tagStallGoodsInfo* item) { return item ? item->byIndex : -1; }

  PackageManager* items = PackageManager::getInstance();
};

TEST_F(InventoryContainersTest, TheSmallestStackWinsAndTheLowestSlotOnEqualCounts) {
  // Slots 9 and 4 tie at the smallest count of 3, and the higher slot is added first, so slot 4
  // can't win by order of insertion. Type 8 has a still smaller stack that must not be picked for
  // type 7.
  bag({{2, 7, 5}, {9, 7, 3}, {4, 7, 3}, {1, 8, 1}});
  EXPECT_EQ(slotOf(items->getItem(EICT_Bag, 7u)), 4);
  EXPECT_EQ(slotOf(items->getItem(EICT_MailItem, 7u)), 4) << "the mail alias is the bag";
  EXPECT_EQ(slotOf(PackageManager::getItem(items->_pocket, 7u)), 4);
  EXPECT_EQ(items->getItem(EICT_Bag, 9u), nullptr);
  EXPECT_EQ(items->getItem(EICT_Baibao, 7u), nullptr) << "no map of its own";
  // The count sums the stacks of the type, 5 + 3 + 3 = 11, and leaves out the stack of type 8. A
  // container without a map counts as 0.
  EXPECT_EQ(items->getItemNumber(EICT_Bag, 7u), 11);
  EXPECT_EQ(items->getItemNumber(EICT_Ground, 7u), 0);
}

TEST_F(InventoryContainersTest, BindStatesFallBackOnlyInTheContainerForm) {
  // Type 7 has a bound and an unbound stack, while type 6 has bound ones only, of 4 and 6. Asking
  // the container form for an unbound type 6 therefore falls back to slot 2, the smaller of the
  // two.
  bag({{0, 7, 9, true}, {1, 7, 2, false}, {2, 6, 4, true}, {3, 6, 6, true}});
  EXPECT_EQ(slotOf(items->getItem(EICT_Bag, 7u, true)), 0);
  EXPECT_EQ(slotOf(items->getItem(EICT_Bag, 7u, false)), 1);
  EXPECT_EQ(slotOf(items->getItem(EICT_Bag, 6u, false)), 2)
      << "no unbound stack: the smallest bound one";
  EXPECT_EQ(PackageManager::getItem(items->_pocket, 6u, false), nullptr) << "the map form";
  EXPECT_EQ(items->getItem(EICT_Bag, 5u, true), nullptr);
  EXPECT_EQ(items->getItem(EICT_Null, 7u, true), nullptr);
  // The counting function matches the bind state strictly: 9 from the bound stack without the 2
  // unbound, and 0 for type 6 where the container lookup would have fallen back.
  EXPECT_EQ(PackageManager::getBindItemNumBer(items->_pocket, 7u, true), 9);
  EXPECT_EQ(PackageManager::getBindItemNumBer(items->_pocket, 6u, false), 0);
}

TEST_F(InventoryContainersTest, FreeSlotsAndTheMailAlias) {
  // blankSpace is the lowest free slot, or -1 when there is none; blankCount is the capacity less
  // the slots taken. With 0, 1 and 3 of 40 taken that gives slot 2 and 40 - 3 = 37.
  const struct {
    const char* what;
    int capacity;
    std::vector<int16_t> taken;
    int blankSpace, blankCount;
  } cases[] = {
      {"slots 0, 1 and 3 of 40 taken", 40, {0, 1, 3}, 2, 37},
      {"every slot taken", 40,
       [] {
         std::vector<int16_t> all;
         for (int16_t s = 0; s < 40; ++s) all.push_back(s);
         return all;
       }(),
       -1, 0},
      {"capacity 0", 0, {}, -1, 0},
      {"an empty bag", 5, {}, 0, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    items->_pocket.clear();
    items->_conSize[EICT_Bag] = c.capacity;
    for (int16_t slot : c.taken) {
      // Serials are offset by 1000 so that slot 0 doesn't get serial 0, which addNewItem ignores.
      tagStallGoodsInfo item = testitems::containerRecord(EICT_Bag, slot, 1000 + slot, 7);
      items->addNewItem(item);
    }
    EXPECT_EQ(items->getBlankSpace(EICT_Bag), c.blankSpace);
    EXPECT_EQ(items->getBlankSpace(EICT_MailItem), c.blankSpace);
    EXPECT_EQ(items->getBlankCount(EICT_Bag), c.blankCount);
    EXPECT_EQ(items->getBlankCount(EICT_MailItem), c.blankCount);
  }
  // A capacity alone isn't enough: with no map behind the container both queries must report no
  // room, not 10 free slots.
  items->_conSize[EICT_Baibao] = 10;
  EXPECT_EQ(items->getBlankSpace(EICT_Baibao), -1) << "a capacity but no container";
  EXPECT_EQ(items->getBlankCount(EICT_Baibao), 0);
  EXPECT_EQ(items->getBlankSpace(EICT_CHAT), -1);
}

// Kind 0 takes everything, 1 what isn't equipment, 2 equipment only; other kinds give an empty
// list. Bind 0 takes unbound records, 1 bound ones, 2 both. The record in a trade, 13, and the one
// with a negative serial appear in none of the lists.
TEST_F(InventoryContainersTest, TheBagsSerialsByKindAndBind) {
  tagStallGoodsInfo sword = testitems::containerRecord(EICT_Bag, 0, 11, 2001001, 1, true);
  sword.eGoodsType = GoodsType_Equip;
  tagStallGoodsInfo potion = testitems::containerRecord(EICT_Bag, 1, 12, 1001001, 5, false);
  tagStallGoodsInfo traded = testitems::containerRecord(EICT_Bag, 2, 13, 1001001, 5, false);
  traded.m_bTrade = true;
  tagStallGoodsInfo unissued = testitems::containerRecord(EICT_Bag, 3, -4, 1001001, 5, false);
  tagStallGoodsInfo scroll = testitems::containerRecord(EICT_Bag, 4, 15, 4001001, 1, true);
  for (tagStallGoodsInfo* item : {&sword, &potion, &traded, &unissued, &scroll})
    items->addNewItem(*item);
  const struct {
    int kind, bind;
    std::vector<int64_t> serials;
  } cases[] = {
      {0, 2, {11, 12, 15}}, {1, 2, {12, 15}}, {2, 2, {11}}, {0, 0, {12}},
      {0, 1, {11, 15}},     {1, 1, {15}},     {3, 2, {}},   {-1, 2, {}},
  };
  // Starts with a stray 99 and is reused from case to case, so the lists match only if
  // GetBagItemID empties its output first, also for a kind it doesn't know.
  std::vector<int64_t> out{99};
  for (const auto& c : cases) {
    items->GetBagItemID(out, c.kind, c.bind);
    EXPECT_EQ(out, c.serials) << "kind " << c.kind << " bind " << c.bind;
  }
}

TEST_F(InventoryContainersTest, LookupsBySerialAndTheBagsCopiesOfAKind) {
  bag({{3, 7, 2}, {5, 7, 4}, {6, 8, 1}});
  // The worn and the stored record share serial 500 on purpose. Comparing addresses then tells
  // which container the search without a container reaches first.
  tagStallGoodsInfo worn = testitems::containerRecord(EICT_Equip, 0, 500, 2001001);
  tagStallGoodsInfo stored = testitems::containerRecord(EICT_RoleWare, 0, 500, 2001001);
  tagStallGoodsInfo extra = testitems::containerRecord(EICT_EquipEx, 2, 600, 2001001);
  tagStallGoodsInfo mount = testitems::containerRecord(EICT_Horse, 0, 700, 2013001);
  for (tagStallGoodsInfo* item : {&worn, &stored, &extra, &mount}) items->addNewItem(*item);
  EXPECT_EQ(items->getItem(int64_t{500}), &items->_equipment.at(0)) << "worn before storage";
  EXPECT_EQ(items->getItem(int64_t{600}), &items->_EX_equipment.at(2));
  EXPECT_EQ(items->getItem(int64_t{700}), nullptr) << "the mount is not searched";
  // Naming the container finds the mount that the general search passes over, so code that needs
  // it by serial has to say EICT_Horse.
  EXPECT_EQ(items->getItem(EICT_Horse, int64_t{700}), &items->_MyHorse.at(0));
  EXPECT_EQ(PackageManager::getItemPos(items->_pocket, 102), 5);
  EXPECT_EQ(PackageManager::getItemPos(items->_pocket, 999), -1);

  PackageManager::ItemMap out;
  // The output map is keyed by slot and is added to, not cleared. Slot 5 is taken beforehand by
  // type 42, so only slot 3 is new, and its serial 101 shows it was copied from the bag.
  out[5] = testitems::containerRecord(EICT_Bag, 5, 1, 42);
  items->getKindItemMap(EICT_Bag, 7u, out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out.at(3).n64_Serial, 101);
  EXPECT_EQ(out.at(5).typeID, 42u) << "a slot already there is kept";
  PackageManager::ItemMap none;
  // This query covers the bag under its own name only. The mail alias, which getItem accepts,
  // gives nothing here, and neither does storage, although it holds a record of type 2001001.
  items->getKindItemMap(EICT_MailItem, 7u, none);
  items->getKindItemMap(EICT_RoleWare, 2001001u, none);
  items->getKindItemMap(EICT_Bag, 0xFFFFFFFFu, none);
  EXPECT_TRUE(none.empty());
}

TEST_F(InventoryContainersTest, ChangesKeepTheMapsKeyAndAReplacedRecordsAddress) {
  tagStallGoodsInfo potion = testitems::containerRecord(EICT_Bag, 4, 31, 1001001, 3);
  items->addNewItem(potion);
  // The cast picks the overload: int16_t looks up by slot, int64_t by serial and unsigned by type.
  // A plain literal would not say which is meant.
  const tagStallGoodsInfo* stored = items->getItem(EICT_Bag, int16_t{4});
  ASSERT_NE(stored, nullptr);
  tagStallGoodsInfo more = testitems::containerRecord(EICT_Bag, 4, 32, 1001002, 7);
  items->addNewItem(more);
  // Item slots hold a pointer to the record, so a replacement has to overwrite the existing entry.
  // Erasing and inserting anew could move it and leave those pointers dangling.
  EXPECT_EQ(items->getItem(EICT_Bag, int16_t{4}), stored) << "replaced in place";
  EXPECT_EQ(stored->n64_Serial, 32);
  EXPECT_EQ(stored->goodsNum, 7);

  tagStallGoodsInfo unissued = testitems::containerRecord(EICT_Bag, 5, 0, 1001001);
  tagStallGoodsInfo ground = testitems::containerRecord(EICT_Ground, 0, 33, 1001001);
  tagStallGoodsInfo mail = testitems::containerRecord(EICT_MailItem, 6, 34, 1001001);
  for (tagStallGoodsInfo* item : {&unissued, &ground, &mail}) items->addNewItem(*item);
  // Two remain of the four slots tried: 4 from before and 6 from the mail record. Slot 5 was
  // refused for its serial 0.
  EXPECT_EQ(items->_pocket.size(), 2u) << "serial 0 and the ground are ignored";
  EXPECT_EQ(items->_pocket.at(6).n64_Serial, 34) << "the mail alias is the bag";

  // Removing by slot reports whether something was there, so the second call is false. Removing an
  // unknown serial such as 77 changes nothing.
  EXPECT_TRUE(items->removeItem(items->_pocket, int16_t{4}));
  EXPECT_FALSE(items->removeItem(items->_pocket, int16_t{4}));
  items->removeItem(items->_pocket, int64_t{77});
  EXPECT_EQ(items->_pocket.size(), 1u);
  items->removeItem(items->_pocket, int64_t{34});
  EXPECT_TRUE(items->_pocket.empty());
}

TEST_F(InventoryContainersTest, PrototypeLookupsAndTheirStandIns) {
  ItemTypeData potion;
  potion._typeid = 1001001;
  potion.KeyName = "hp_small";
  potion.type = PIT_YaoPin;
  testitems::addItemType(potion);
  EXPECT_EQ(items->getPackateForTypeid(1001001)->KeyName, "hp_small");
  EXPECT_EQ(items->getPackateForKey("hp_small")->_typeid, 1001001);
  EXPECT_EQ(items->getPackateForKey("none"), nullptr);
  EXPECT_EQ(&items->getItemTypeData(5), &PackageManager::INVALID_TYPE_DATA);
  EXPECT_TRUE(items->isValidItem(1001001));
  EXPECT_FALSE(items->isValidItem(5));
  EXPECT_EQ(items->getEquipTypeData(5).posIndex, EEP_Null);
  EXPECT_EQ(items->getEquipTypeData(5).luck, -1);
}

TEST_F(InventoryContainersTest, GatheringItemLists) {
  // An entry of -1 in the list makes other ids gather too, as id 4 does against {9, -1}. It is a
  // marker in the list and not an id: asking for -1 against an empty list is still false.
  const struct {
    std::vector<int32_t> list;
    int id;
    bool gathers;
  } cases[] = {
      {{9, -1}, 9, true}, {{9, -1}, 4, true}, {{9}, 9, true},
      {{9}, 4, false},    {{}, 9, false},     {{}, -1, false},
  };
  for (const auto& c : cases) {
    // The list is static and isn't restored afterwards. The last case assigns an empty one, so the
    // test leaves it empty; keep such a case last when adding more.
    PackageManager::gGatherItemId = c.list;
    EXPECT_EQ(items->isGatherItem(c.id), c.gathers)
        << c.id << " against " << c.list.size() << " entries";
  }
}

TEST_F(InventoryContainersTest, TheWeightLeftIsTheLoadLimitLessTheBagsWeight) {
  FakeManagerRoles player;
  setManagerRoles(&player);
  // The result is attribute 84 less attribute 10026: 5,000,000,000 - 1,200 = 4,999,998,800. The
  // value doesn't fit 32 bits, so a narrower step anywhere on the way would show. An overload
  // stays negative and is not cut to 0.
  player.attributes = {{84, 5'000'000'000}, {10026, 1'200}};
  EXPECT_EQ(items->ResidueWeightInPackage(), 0) << "no local player";
  player.facts.emplace();
  EXPECT_EQ(items->ResidueWeightInPackage(), 4'999'998'800);
  player.attributes = {{84, 10}, {10026, 25}};
  EXPECT_EQ(items->ResidueWeightInPackage(), -15) << "overloaded";
  // The manager keeps only a pointer to the local player object, so it must be taken back before
  // the object goes out of scope.
  setManagerRoles(nullptr);
}

TEST_F(InventoryContainersTest, SortKeysPutOrderedTypesFirstAndEquipmentBeforeItems) {
  ItemTypeData sword;
  sword._typeid = 2001001;
  sword.type = PIT_Equip;
  testitems::addItemType(sword);
  const tagStallGoodsInfo equip = testitems::containerRecord(EICT_Bag, 3, 1, 2001001);
  const tagStallGoodsInfo potion = testitems::containerRecord(EICT_Bag, 4, 2, 1001001);
  // The key is type times 1000 plus slot, and anything that isn't known equipment gets
  // 10,000,000,000 on top. The sword at 2,001,001,003 so sorts before the potion at 11,001,001,004
  // despite its larger type number.
  EXPECT_EQ(items->CalcItemWeight(&equip), 2001001LL * 1000 + 3);
  EXPECT_EQ(items->CalcItemWeight(&potion), 1001001LL * 1000 + 4 + 10'000'000'000LL)
      << "an unknown type counts as no equipment";
  // An order replaces the type number in the key and drops the large addend: 2 * 1000 + slot 4 =
  // 2004. Ordered types thus come before unordered ones.
  items->SetItemOrder(1001001, 2);
  EXPECT_EQ(items->CalcItemWeight(&potion), 2004);
  items->SetItemOrder(1001001, 1);
  EXPECT_EQ(items->CalcItemWeight(&potion), 1004) << "replaced";
}

// A pick-up asked for a type counts one of its drops off; 0 stays 0.
TEST_F(InventoryContainersTest, DropCountsGoDownByOnePickUp) {
  items->_mapPutdownItem = {{7, 2}, {8, 255}};
  EXPECT_EQ(items->getPutdownItemNum(7), 2);
  EXPECT_EQ(items->getPutdownItemNum(9), 0);
  items->clearPutdownItemNum(7);
  EXPECT_EQ(items->getPutdownItemNum(7), 1);
  items->clearPutdownItemNum(7);
  // The count is already 0 here. The stored number is small and 255 is among the values used, so a
  // decrement without a check for 0 could wrap round.
  items->clearPutdownItemNum(7);
  items->clearPutdownItemNum(9);
  EXPECT_EQ(items->getPutdownItemNum(7), 0);
  EXPECT_EQ(items->getPutdownItemNum(9), 0);
  EXPECT_EQ(items->getPutdownItemNum(8), 255);
  // Type 0 stands for no type in particular and empties the whole table, including the 255 of type
  // 8.
  items->clearPutdownItemNum(0);
  EXPECT_TRUE(items->_mapPutdownItem.empty());
}

// Storage slots bound as the scripts bind them, showing the manager's
// records, on a window of the scene.
class SlotsOfLeavingRecords : public UiTest {
 protected:
  // The base comes first because run and makeWindow need the script host and the scene it sets up.
  // Tear-down goes the other way round and empties the containers while those still exist.
  void SetUp() override {
    UiTest::SetUp();
    testitems::emptyContainers(items);
    items->_conSize[EICT_RoleWare] = 24;
    run("Recorders('SlotClick')");
    window = makeWindow("Storage", engine::Rect(100, 100, 200, 200));
  }
  void TearDown() override {
    testitems::emptyContainers(items);
    UiTest::TearDown();
  }
  // A slot around (190, 150) of the window showing the storage slot.
  ItemNode* storageSlot(int16_t box) {
    // The slot is set up fully before initWithItem, and it is registered with the host so that
    // host-wide updates reach it. The item passed is the manager's own record, not a copy, which
    // is what makes its removal matter.
    ItemNode* slot = kept(ItemNode::create(window, nullptr));
    slot->_ConType = EICT_RoleWare;
    slot->m_iBoxID = box;
    slot->_EnableTake = true;
    slot->m_strSingleClickLua = "SlotClick";
    // The window starts at (100, 100), so this offset puts the slot at the (190, 150) where
    // touchAndDrag presses.
    slot->setPosition(90, 50);
    window->getMainFrame()->addChild(slot);
    host->AddBindStoneNode(window, slot);
    slot->initWithItem(items->getItem(EICT_RoleWare, box), false);
    return slot;
  }
  void store(int16_t slot, int64_t serial) {
    tagStallGoodsInfo item = testitems::containerRecord(EICT_RoleWare, slot, serial, 1001001, 3);
    items->addNewItem(item);
  }
  // A tap, and a drag away, on the slot.
  void touchAndDrag() {
    // The first finger goes down and up on the same point, which is the tap. The second moves a
    // little, then far off the slot, and stays down over half a second of ticks before it is let
    // go.
    input()->touchBegan(1, {190, 150});
    input()->touchEnded(1, {190, 150});
    input()->touchBegan(2, {190, 150});
    input()->touchMoved(2, {200, 160});
    input()->touchMoved(2, {260, 260});
    tick(0.5f);
    input()->touchEnded(2, {260, 260});
  }

  PackageManager* items = PackageManager::getInstance();
  ZrLayer* window = nullptr;
};

TEST_F(SlotsOfLeavingRecords, ASlotWhoseRecordLeavesIsBlankAndSafeToTouch) {
  const struct {
    const char* what;
    // A plain function pointer can't carry a capture, so each way of leaving gets the manager as
    // its argument.
    void (*leave)(PackageManager*);
  } cases[] = {
      {"removed by slot", [](PackageManager* p) { p->removeItem(p->_storage, int16_t{0}); }},
      {"removed by serial", [](PackageManager* p) { p->removeItem(p->_storage, int64_t{41}); }},
      {"its container emptied", [](PackageManager* p) { p->destoryCon(EICT_RoleWare); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case removes the record, so it is stored again with the same serial 41 that the second
    // case removes by.
    store(0, 41);
    ItemNode* slot = storageSlot(0);
    // The copy has no window and isn't registered with the host here, yet it points at the same
    // record. Both nodes must lose the pointer, or the copy would go on reading a record that is
    // gone.
    ItemNode* copy = kept(ItemNode::create(nullptr, nullptr));
    copy->CopyNode(slot);  // as a drag's ghost copies it
    ASSERT_EQ(slot->get_Item_Server_id(), 41);
    c.leave(items);
    EXPECT_EQ(slot->GetCurItemData(), nullptr);
    EXPECT_EQ(copy->GetCurItemData(), nullptr);
    EXPECT_EQ(slot->GetItemTypeID(), 0u);
    EXPECT_FALSE(slot->IsLock());
    clearCalls();
    // No result is compared from here on. The touches, the durability display and the host's
    // updates each run over a slot without a record, and the case passes if none of them
    // dereferences it.
    touchAndDrag();
    slot->ShowEquipDurability();
    host->UpdateItemNodeCD(1000, 1001001);
    host->UpdateBagEquip(0);
  }
}

TEST_F(SlotsOfLeavingRecords, ARecordReplacedInPlaceStaysShownAndOthersAreLeftAlone) {
  store(0, 41);
  store(1, 42);
  ItemNode* first = storageSlot(0);
  ItemNode* second = storageSlot(1);
  tagStallGoodsInfo newer = testitems::containerRecord(EICT_RoleWare, 0, 43, 1001002, 9);
  // The slot isn't initialised again. It shows serial 43 because the new record was written into
  // the entry it already points at.
  items->addNewItem(newer);
  EXPECT_EQ(first->GetCurItemData(), items->getItem(EICT_RoleWare, int16_t{0}));
  EXPECT_EQ(first->get_Item_Server_id(), 43);
  items->removeItem(items->_storage, int16_t{0});
  EXPECT_EQ(first->GetCurItemData(), nullptr);
  EXPECT_EQ(second->get_Item_Server_id(), 42) << "a slot of another record keeps it";
}

}  // namespace
