// What the inventory shows, through the real script host and real Lua:
// the durability list, the quick keys, the bag and new-item events, the
// equipment windows, the refresh of one changed record, icons, sounds and
// the poison check.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "Base/NeighbourCalls.h"
#include "GameLogic/ManagerSources.h"
#include "GameLogic/PackageManager.h"
#include "Script/LuaEventManage.h"
#include "ZrExtend/ItemNode.h"
#include "support/ContainerRecords.h"
#include "support/FakeManagerRoles.h"
#include "support/ItemCatalogue.h"
#include "support/NotingScriptHost.h"
#include "support/UiTest.h"

namespace {

using Names = std::vector<std::string>;

// Notes the sound ids in the order played, so the test can compare the whole sequence, including
// what must stay silent.
class Sounds : public ManagerWorld {
 public:
  bool get64BitServer() const override { return false; }
  void UpdateNewEquip() override {}
  void playSoundEffect(int soundId) override { played.push_back(soundId); }
  std::vector<int> played;
};

class InventoryHooksTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    testitems::emptyContainers(items);
    // The durability walk goes by these capacities, so slots 0 to 29 count as worn and a record in
    // slot 30 lies outside.
    items->_conSize[EICT_Equip] = 30;
    items->_conSize[EICT_EquipEx] = 200;
    // Puts recording Lua functions under these names, so calls() can list what the scripts would
    // have received, with arguments. A test that expects another function has to add it here.
    run("Recorders('RoleHead.UpdateEquipDurable', 'Package.UpDataRoleAtt', 'OnQuick', 'OnBag', "
        "'OnBagItem', 'OnNewItem')");
  }
  void TearDown() override {
    // Tests hand over local objects that are gone by now, so the pointers are dropped before the
    // rest of the clean-up could reach through them.
    setManagerRoles(nullptr);
    setManagerWorld(nullptr);
    testitems::emptyContainers(items);
    testitems::clearCatalogue();
    LuaEventManage::destroyInstance();
    UiTest::TearDown();
  }
  void wear(PackageManager::ItemMap& map, EItemConType con, int16_t slot, unsigned typeId,
            int uses) {
    // Container and slot together make the serial, so worn and extra equipment in the same slot
    // number still differ. Only eGoodsType marks the record as equipment; the type id doesn't
    // decide that.
    tagStallGoodsInfo item = testitems::containerRecord(con, slot, 900 + slot + con * 1000, typeId);
    item.eGoodsType = GoodsType_Equip;
    item.m_iUseTimes = uses;
    items->addNewItem(map, item);
  }
  static void equipType(unsigned typeId, const char* name, int durability, int perPoint) {
    EquipTypeData equip;
    equip.name = name;
    equip.durability = durability;
    equip.iNewnessUseTimes = perPoint;
    testitems::addEquipType(typeId, equip);
  }

  PackageManager* items = PackageManager::getInstance();
};

// Points lost are uses divided by uses per point, rounded down. 36,450 / 450 = 81 leaves 19 of
// 100, and 41,000 / 450 gives 91 and leaves 9. Below a fifth the line is yellow, below a tenth
// red, and what is left is held between 0 and the full durability.
TEST_F(InventoryHooksTest, TheDurabilityListColoursWhatIsWornDown) {
  const std::string yellow = "<*WordColour;255,255,0;>";
  const std::string red = "<*WordColour;255,0,0;>";
  const struct {
    const char* what;
    int durability, perPoint, uses;
    std::string line;  // "" when not listed
  } cases[] = {
      {"36 000 uses: 20 of 100 is not below a fifth", 100, 450, 36000, ""},
      {"36 450 uses: 19, yellow", 100, 450, 36450, yellow + "Wolf Bracer 19/100</n>"},
      {"41 000 uses: 9, red", 100, 450, 41000, red + "Wolf Bracer 9/100</n>"},
      {"no uses per point: 450", 100, 0, 36450, yellow + "Wolf Bracer 19/100</n>"},
      {"worn out stays at 0", 100, 450, 90000000, red + "Wolf Bracer 0/100</n>"},
      {"negative uses count as none", 100, 1, -500, ""},
      {"no durability is never listed", 0, 450, 41000, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    items->_equipment.clear();
    equipType(2005001, "Wolf Bracer", c.durability, c.perPoint);
    wear(items->_equipment, EICT_Equip, 5, 2005001, c.uses);
    clearCalls();
    items->UpdateEquipDurable();
    // One call is expected in every case, also with an empty line: the script has to hear about an
    // empty list to clear what it showed before.
    EXPECT_EQ(calls(), Names{"RoleHead.UpdateEquipDurable(" + c.line + ")"});
  }
}

TEST_F(InventoryHooksTest, TheDurabilityListWalksWornThenExtraEquipmentAndSkipsItems) {
  equipType(2005001, "Wolf Bracer", 100, 450);
  equipType(2008001, "Wolf Necklace", 10, 1);
  clearCalls();
  items->UpdateEquipDurable();
  EXPECT_EQ(calls(), Names{"RoleHead.UpdateEquipDurable()"}) << "called with nothing worn";
  // Records are added in the reverse of the expected order, so the list must come from the walk:
  // worn slots 5 and 8, then the extra equipment. 1 of 10 is exactly a tenth and still yellow,
  // while 0 of 10 is red.
  wear(items->_EX_equipment, EICT_EquipEx, 1, 2008001, 10);
  wear(items->_equipment, EICT_Equip, 8, 2008001, 9);
  wear(items->_equipment, EICT_Equip, 5, 2005001, 41000);
  // Has the type id and the uses of a worn-down bracer but isn't marked as equipment, so it shows
  // that the record's kind is checked and not its type.
  tagStallGoodsInfo potion = testitems::containerRecord(EICT_Equip, 6, 77, 2005001);
  potion.m_iUseTimes = 41000;  // an item record: not looked at
  items->addNewItem(potion);
  wear(items->_equipment, EICT_Equip, 30, 2005001, 41000);  // beyond the capacity
  clearCalls();
  items->UpdateEquipDurable();
  EXPECT_EQ(calls(), Names{"RoleHead.UpdateEquipDurable(<*WordColour;255,0,0;>Wolf Bracer "
                           "9/100</n><*WordColour;255,255,0;>Wolf Necklace 1/10</n>"
                           "<*WordColour;255,0,0;>Wolf Necklace 0/10</n>)"});
}

TEST_F(InventoryHooksTest, QuickKeysRefreshOnlyItemBindingsOfTheType) {
  FakeManagerRoles roles;
  // Each entry maps a key to an id and a kind, where 1 is an item and 2 a skill. Key 2 holds a
  // skill with an item-like number, and key 11 holds an item outside the range of item keys.
  roles.keys = {{2, {1001002, 2}}, {3, {1001001, 1}}, {11, {4001001, 1}}};
  setManagerRoles(&roles);
  LuaEventManage::getInstance()->Register("QuickBar", "UPDATE_QUICK_ITEM", "OnQuick");
  tagStallGoodsInfo potion = testitems::containerRecord(EICT_Bag, 0, 5, 1001001);
  items->addNewItem(potion);
  const struct {
    const char* what;
    unsigned typeId;
    Names calls;
  } cases[] = {
      {"type 0 refreshes every key", 0, {"OnQuick(-1)"}},
      {"an item key with the type in the bag", 1001001, {"OnQuick(3,1001001)"}},
      {"a skill key of the same number", 1001002, {}},
      {"keys above 10 are no item keys", 4001001, {}},
      {"no key of the type", 7, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    clearCalls();
    items->UpdateQuickItem(c.typeId);
    EXPECT_EQ(calls(), c.calls);
  }
  items->_pocket.clear();
  clearCalls();
  items->UpdateQuickItem(1001001);
  // The key's binding stays, but the second argument turns from the type into 0, which tells the
  // script that the item has run out.
  EXPECT_EQ(calls(), Names{"OnQuick(3,0)"}) << "the bag no longer holds it";
}

TEST_F(InventoryHooksTest, OneBagEventPerFrameHoweverManyChanges) {
  LuaEventManage::getInstance()->Register("Bag", "UPDATE_BAG_ITEM", "OnBagItem");
  LuaEventManage::getInstance()->Register("Bag", "UPDATE_NEW_ITEM", "OnNewItem");
  items->DoBagChangeEvent();
  EXPECT_TRUE(calls().empty()) << "nothing changed";
  items->SetBagChangeEvent("OnBag");
  // Changes only raise a flag, so three of them in a frame collapse into one round of events. The
  // second DoBagChangeEvent below finds the flag lowered and sends nothing.
  for (int i = 0; i < 3; ++i) items->m_bBagChanged = true;
  items->m_NewItemDataID = 1001001;
  // Larger than 32 bits, so the check also shows that the serial reaches Lua whole.
  items->m_NewItemSerId = 5'000'000'001;
  items->DoBagChangeEvent();
  items->DoBagChangeEvent();
  // The stored function comes first, then the bag event, then the new item with its type and
  // serial. The type is set back to 0 afterwards, which is why the later round has no OnNewItem.
  EXPECT_EQ(calls(), (Names{"OnBag()", "OnBagItem()", "OnNewItem(1001001,5000000001)"}));
  EXPECT_FALSE(items->m_bBagChanged);
  EXPECT_EQ(items->m_NewItemDataID, 0);
  items->SetBagChangeEvent("");
  items->m_bBagChanged = true;
  clearCalls();
  items->DoBagChangeEvent();
  EXPECT_EQ(calls(), Names{"OnBagItem()"}) << "no stored function: the event alone";
}

TEST_F(InventoryHooksTest, EquipmentWindowsShowWornAndExtraRecordsByBoxNumber) {
  wear(items->_equipment, EICT_Equip, 2, 2002001, 0);
  wear(items->_EX_equipment, EICT_EquipEx, 3, 2009001, 0);
  ZrLayer* window = makeWindow("Equip", engine::Rect(0, 0, 100, 100));
  // UpdateLuaEquip finds its slots through the windows registered here, so without this call the
  // nodes below would keep what they show.
  host->AddEquipLayer(window);
  auto slot = [&](int box, EItemConType con) {
    ItemNode* node = kept(ItemNode::create(window, nullptr));
    node->_ConType = con;
    node->m_iBoxID = box;
    return node;
  };
  ItemNode* armour = slot(2, EICT_Equip);
  // Box numbers above 100 stand for extra equipment: 103 less 100 is slot 3 of that container,
  // although the node itself is marked EICT_Equip.
  ItemNode* ring = slot(103, EICT_Equip);
  ItemNode* empty = slot(4, EICT_Equip);
  ItemNode* bagSlot = slot(2, EICT_Bag);
  tagStallGoodsInfo shown = testitems::containerRecord(EICT_Bag, 2, 55, 1001001);
  // The node starts with a record from elsewhere, so ending up null proves that an empty equipment
  // slot is cleared and not merely skipped.
  empty->initWithItem(&shown, false);
  bagSlot->initWithItem(&shown, false);
  items->UpdateLuaEquip();
  EXPECT_EQ(armour->GetCurItemData(), items->getItem(EICT_Equip, int16_t{2}));
  EXPECT_EQ(ring->GetCurItemData(), items->getItem(EICT_EquipEx, int16_t{3}));
  EXPECT_EQ(empty->GetCurItemData(), nullptr);
  EXPECT_EQ(bagSlot->GetCurItemData(), &shown) << "a slot of another container";
}

TEST_F(InventoryHooksTest, OneChangedRecordRefreshesItsContainersWidgets) {
  // Replaces the real script host with one that only notes its calls, since this test is about
  // which refreshes are asked for and in what order.
  NotingScriptHost noting;
  setManagerScriptHost(&noting);
  const std::string h = "ManagerScriptHost::";
  // Slot -1 stands for the container as a whole. The task container then refreshes its bag page,
  // while storage does nothing. The mail alias isn't resolved to the bag here and gets no refresh,
  // and neither does the mount.
  const struct {
    EItemConType con;
    int16_t slot;
    Names calls;
  } cases[] = {
      {EICT_Bag, 3, {h + "UpdateBagOneItem 3", h + "UpdateBagSpace", h + "UpdateListenItemNode"}},
      {EICT_Task, -1, {h + "UpdateBagNode 1", h + "UpdateBagSpace", h + "UpdateListenItemNode"}},
      {EICT_RoleWare,
       2,
       {h + "UpdateStoneOneItem 2", h + "UpdateStorageSpace", h + "UpdateListenItemNode"}},
      {EICT_RoleWare, -1, {}},
      {EICT_Equip,
       1,
       {h + "UpdateListenItemNode", h + "showEquipSlots",
        h + "callFunction Package.UpDataRoleAtt"}},
      {EICT_EquipEx,
       0,
       {h + "UpdateListenItemNode", h + "showEquipSlots",
        h + "callFunction Package.UpDataRoleAtt"}},
      {EICT_MailItem, 3, {}},
      {EICT_Horse, 0, {}},
  };
  for (const auto& c : cases) {
    clearNeighbourCalls();
    items->updateUiWithConType(c.con, c.slot);
    EXPECT_EQ(neighbourCalls(), c.calls) << "container " << c.con << " slot " << c.slot;
  }
  // Above the signed 32-bit range, so the gold must be passed on in a wider type. The small
  // distinct values after it would show two currencies swapped.
  items->_jinBi = 3'000'000'000;
  items->_yuanBao = 2;
  items->_BangjinBi = 3;
  items->_bangDingYuanBao = 4;
  clearNeighbourCalls();
  items->UpdatePlayerCapital();
  EXPECT_EQ(neighbourCalls(),
            (Names{h + "initBingLabel", h + "UpdateGold 3000000000", h + "UpdateYuanbao 2",
                   h + "UpdateBindGold 3", h + "UpdateBindYuanbao 4"}));
  // The noting host is local to this test and TearDown in this class doesn't reset it, so it has
  // to be taken out here. The amounts are zeroed next because the manager lives on.
  setManagerScriptHost(nullptr);
  items->_jinBi = items->_yuanBao = items->_BangjinBi = items->_bangDingYuanBao = 0;
}

TEST_F(InventoryHooksTest, IconsSoundsAndThePoisonCheck) {
  // No drop picture is set, so getDropIconForID returns the same fallback name as for an unknown
  // type. The other two pictures differ from each other, which catches a mix-up of the fields.
  ItemTypeData potion;
  potion._typeid = 1001001;
  potion.type = PIT_YaoPin;
  potion.icon = "200100010005001";
  potion.TipIcon = "200100010005002";
  potion.pickUpSound = 11;
  potion.useSound = 14;
  potion.dropSound = 17;
  testitems::addItemType(potion);
  EXPECT_EQ(items->getIconFrameName(1001001), "200100010005001");
  EXPECT_EQ(items->getDropIconForID(1001001), "UICONST041") << "an empty picture";
  EXPECT_EQ(items->getTipIconForID(1001001), "200100010005002");
  EXPECT_EQ(items->getIconFrameName(5), "UICONST041") << "an unknown type";
  EXPECT_EQ(items->getTipIconForID(5), "UICONST041");

  Sounds sounds;
  setManagerWorld(&sounds);
  items->playSoundEffect(1001001, PackageManager::PickUp);
  items->playSoundEffect(1001001, PackageManager::Use);
  items->playSoundEffect(1001001, PackageManager::Drop);
  // A known item with an unknown kind of sound still reaches the world, with id 0. An unknown type
  // or a null item stops earlier, so five ids would mean one of those got through.
  items->playSoundEffect(1001001, static_cast<PackageManager::ItemSound>(7));
  items->playSoundEffect(5, PackageManager::Use);
  items->playSoundEffect(nullptr, PackageManager::Use);
  EXPECT_EQ(sounds.played, (std::vector<int>{11, 14, 17, 0})) << "unknown types play nothing";

  // One poison lies in the bag and one in the extra equipment, so both containers must be
  // searched.
  tagStallGoodsInfo bagPoison = testitems::containerRecord(EICT_Bag, 0, 1, 1030301);
  tagStallGoodsInfo extraPoison = testitems::containerRecord(EICT_EquipEx, 15, 2, 1030302);
  items->addNewItem(bagPoison);
  items->addNewItem(extraPoison);
  const struct {
    std::unordered_map<int, int> poisons;
    int parity;
    bool held;
  } cases[] = {
      {{}, 1, false},
      {{{1030301, 0}}, 1, true},
      {{{1030301, 0}}, 0, false},
      {{{1030302, 0}}, 0, true},
      {{{1030303, 0}, {1030304, 0}}, 1, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(items->HaveItemSkillDu(c.poisons, c.parity), c.held)
        << c.poisons.size() << " poisons, parity " << c.parity;
}

}  // namespace
