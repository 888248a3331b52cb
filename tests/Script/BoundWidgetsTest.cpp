// The bound widgets: what the player's values, the inventory and the money
// updates draw into the widgets scripts bound, and that a dead widget is
// never touched.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "GameLogic/PackageManager.h"
#include "Script/BindValue.h"
#include "Script/CppLua.h"
#include "ZrExtend/ItemNode.h"
#include "ZrExtend/LuaProgressFrameUI.h"
#include "ZrExtend/ZrPicNumber.h"
#include "support/FakeManagerRoles.h"
#include "support/FakeWidgets.h"
#include "support/ItemCatalogue.h"
#include "support/TestClientClock.h"
#include "support/UiTest.h"

namespace {

using engine::Rect;

// The item manager's containers and catalogue as a test fills them: a bag
// of 40 slots and a storage of 24, all forgotten at the end.
class Inventory {
 public:
  Inventory() {
    items->_conSize[EICT_Bag] = 40;
    items->_conSize[EICT_RoleWare] = 24;
  }
  // The item manager is a shared instance that outlives the test, so every container size goes
  // back to 0 and the catalogue is emptied, or the next test would inherit them.
  ~Inventory() {
    clear();
    for (int32_t& size : items->_conSize) size = 0;
    testitems::clearCatalogue();
  }
  // Enters the record at the slot; the container's copy is what slots show.
  tagStallGoodsInfo* put(EItemConType container, int16_t slot, tagStallGoodsInfo record) {
    // The record came by value, so slot and container are written into a copy and the caller's own
    // record stays as it was.
    record.byIndex = slot;
    record.iContainerType = container;
    items->addNewItem(record);
    // Returns the manager's stored record, not the argument. Tests compare this pointer with what
    // a slot shows, so it shows whether a slot points into the container.
    return items->getItem(container, slot);
  }
  // Treat a pointer that put returned for this slot as gone afterwards.
  void remove(EItemConType container, int16_t slot) {
    items->removeItem(*items->getItemMap(container), slot);
  }
  // Empties the contents but leaves the sizes, so a test can call it midway and the slots stay
  // open.
  void clear() {
    items->_pocket.clear();
    items->_storage.clear();
  }
  // Adds a catalogue row with a cooldown length. An item type without such a row shows no
  // cooldown, even when an end time is recorded for it.
  void cooldown(unsigned typeId, int length) {
    ItemTypeData type;
    type._typeid = static_cast<int>(typeId);
    type.type = PIT_YaoPin;
    type.cdTime = length;
    testitems::addItemType(type);
  }
  void position(unsigned typeId, EEquipPos at) {
    EquipTypeData equip;
    equip._typeid = static_cast<int>(typeId);
    equip.posIndex = at;
    testitems::addEquipType(typeId, equip);
  }

  // Initialised before the constructor body runs, which already uses it.
  PackageManager* items = PackageManager::getInstance();
};

// Adds nothing of its own. facts starts empty, which stands for having no local player until a
// test fills it.
class FakePlayer : public FakeManagerRoles {};

// Tests bind widgets to a window through host, call the matching update and read what the widget
// now shows. Values come from three places: arguments of the update, the item manager filled
// through inventory, and the player's facts. A label's sets counts how often its text was written,
// which reveals redraws that leave the text the same.
class BoundWidgets : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    setManagerRoles(&player);
    window = makeWindow("Hud", Rect(0, 0, 10, 10));
  }
  void TearDown() override {
    // The fake player is a member of the fixture, so it is withdrawn here before it is destroyed.
    setManagerRoles(nullptr);
    UiTest::TearDown();
  }

  // The index and the container decide which record a slot shows and whether it is locked. The
  // slot starts without an item.
  ItemNode* bagSlot(int index, EItemConType container = EICT_Bag) {
    ItemNode* slot = kept(ItemNode::create(nullptr, nullptr));
    slot->m_iBoxID = index;
    slot->_ConType = container;
    return slot;
  }

  Inventory inventory;
  FakePlayer player;
  ZrLayer* window = nullptr;
};

// showType 0 writes the raw pair, even -5/100 or 3/0. The other values used here (1, 2 and 7)
// write a percentage held between 0 and 100: 1 of 3 gives 33%, 150 of 100 gives 100% and -7 of -9
// gives 0%. A maximum of 0 with a current of 1 counts as full.
TEST_F(BoundWidgets, HpMpAndExperienceTexts) {
  const struct {
    int64_t current, maximum;
    int showType;
    const char* text;
  } cases[] = {
      {50, 200, 1, "25%"}, {50, 200, 0, "50/200"}, {-5, 100, 1, "0%"},    {-5, 100, 0, "-5/100"},
      {1, 3, 1, "33%"},    {1, 0, 1, "100%"},      {0, 1, 1, "0%"},       {1, 1, 1, "100%"},
      {3, 0, 0, "3/0"},    {150, 100, 7, "100%"},  {200, 200, 2, "100%"}, {-7, -9, 1, "0%"},
  };
  TextLabel* hp = kept(TextLabel::create());
  TextLabel* mp = kept(TextLabel::create());
  TextLabel* exp = kept(TextLabel::create());
  for (const auto& c : cases) {
    // The same labels are bound again each round, and the checks hold only if the latest showType
    // decides the text.
    host->AddBindHpText(window, hp, c.showType);
    host->AddBindMpText(window, mp, c.showType);
    host->AddBindExpText(window, exp, c.showType);
    host->UpdateUIMyHp(c.current, c.maximum);
    host->UpdateUIMyMp(c.current, c.maximum);
    host->UpdateUIMyExp(c.current, c.maximum);
    const std::string what = std::to_string(c.current) + " of " + std::to_string(c.maximum);
    EXPECT_EQ(hp->getString(), c.text) << what;
    EXPECT_EQ(mp->getString(), c.text) << what;
    EXPECT_EQ(exp->getString(), c.text) << what;
    host->UpdateUIMyHp(-1000, -1000);  // a different pair, so the next case redraws
    host->UpdateUIMyMp(-1000, -1000);
    host->UpdateUIMyExp(-1000, -1000);
  }
}

TEST_F(BoundWidgets, AnUnchangedValueRedrawsNothingUntilTheSceneChanges) {
  TextLabel* text = kept(TextLabel::create());
  auto* bar = kept(LuaProgressNormalUI::create("", "", 20, 5, 1));
  host->AddBindHpText(window, text, 0);
  host->AddBindProgressHP(window, bar);
  host->UpdateUIMyHp(10, 100);
  EXPECT_EQ(bar->GetProgressPercent(), 10);
  bar->SetProgressPercent(0, 1);  // what a redraw would put back
  host->UpdateUIMyHp(10, 100);
  // Still 1: the second update brought the same 10 of 100 and stopped before it reached the label
  // or the bar.
  EXPECT_EQ(text->sets, 1);
  EXPECT_EQ(bar->GetProgressPercent(), 0);
  // A clear forgets the last drawn values, so after binding again the same 10 of 100 is drawn once
  // more.
  host->ClearAllData();
  host->AddBindHpText(window, text, 0);
  host->AddBindProgressHP(window, bar);
  host->UpdateUIMyHp(10, 100);
  EXPECT_EQ(text->sets, 2);
  EXPECT_EQ(bar->GetProgressPercent(), 10);
  // Only an update with exactly the values a clear remembers draws nothing.
  host->ClearAllData();
  host->AddBindHpText(window, text, 0);
  // 0 of 1 is the pair remembered after a clear, so this first update counts as unchanged and the
  // label stays at two writes.
  host->UpdateUIMyHp(0, 1);
  EXPECT_EQ(text->sets, 2);
}

TEST_F(BoundWidgets, LevelNameAndPower) {
  TextLabel* level = kept(TextLabel::create());
  TextLabel* name = kept(TextLabel::create());
  TextLabel* power = kept(TextLabel::create());
  ZrPicNumber* digits = kept(ZrPicNumber::create(""));
  host->AddBindLevel(window, level);
  // A null label bound for a second window must not disturb the update of the real one.
  host->AddBindLevel(makeWindow("Empty", Rect()), nullptr);
  host->AddBindName(window, name);
  host->AddBindMyPower(window, power);
  host->AddBindMyPower(window, digits);
  host->UpdateUILevel();
  host->UpdateUIName();
  // facts is still empty, so both updates return without writing.
  EXPECT_EQ(level->sets + name->sets, 0) << "no local player";
  player.facts.emplace();
  player.facts->level = 37;
  player.facts->name = "Ann";
  host->UpdateUILevel();
  host->UpdateUILevel();
  host->UpdateUIName();
  host->UpdateUIName();
  EXPECT_EQ(level->getString(), "37");
  EXPECT_EQ(level->sets, 1);
  EXPECT_EQ(name->getString(), "Ann");
  // Two writes for two updates: unlike the level, the name is written again even when it has not
  // changed.
  EXPECT_EQ(name->sets, 2);
  host->UpdateMyPower(1);  // what a clear remembers
  host->UpdateMyPower(5210);
  // The repeat changes nothing; label and picture digits both show 5210.
  host->UpdateMyPower(5210);
  EXPECT_EQ(power->getString(), "5210");
  EXPECT_EQ(digits->getNumber(), "5210");
}

TEST_F(BoundWidgets, BagSlotsFollowTheOpenSizeTheItemsAndTheirCooldowns) {
  TestClientClock clock;
  clock.now = 1000;
  tagStallGoodsInfo* potion = inventory.put(EICT_Bag, 3, {.n64_Serial = 11, .typeID = 501});
  tagStallGoodsInfo* sword = inventory.put(EICT_Bag, 4, {.n64_Serial = 12, .typeID = 601});
  inventory.cooldown(501, 3000);
  // The second argument is the time the cooldown ends, not its length: at 1000, with a length of
  // 3000, it ends at 4000.
  host->AddItemCD(501, 4000);
  host->AddItemCD(601, 4000);  // no cooldown row: no display
  ItemNode* withPotion = bagSlot(3);
  ItemNode* withSword = bagSlot(4);
  ItemNode* empty = bagSlot(5);
  // Index 45 lies beyond the 40 open slots, so this slot must come out locked.
  ItemNode* beyond = bagSlot(45);
  // Has the potion's index but another container, so a bag update must leave it empty.
  ItemNode* notBag = bagSlot(3, EICT_LUA);
  for (ItemNode* slot : {withPotion, withSword, empty, beyond, notBag})
    host->AddBindBagNode(window, slot);

  // Mode 0 refreshes everything: items, locks and cooldown displays.
  host->UpdateBagNode(0);
  EXPECT_EQ(withPotion->GetCurItemData(), potion);
  EXPECT_TRUE(withPotion->m_bInCD);
  EXPECT_EQ(withSword->GetCurItemData(), sword);
  EXPECT_FALSE(withSword->m_bInCD);
  EXPECT_EQ(empty->GetCurItemData(), nullptr);
  EXPECT_FALSE(empty->m_bBlock);
  EXPECT_TRUE(beyond->m_bBlock);
  EXPECT_EQ(notBag->GetCurItemData(), nullptr);

  // The bag grows to 50: mode 1 opens the locked slot and leaves items be.
  inventory.items->_conSize[EICT_Bag] = 50;
  // Blanked by hand so that an item refresh would be noticed. It stays blank below, which shows
  // that mode 1 touches only the locks.
  withPotion->setBlank();
  host->UpdateBagNode(1);
  EXPECT_FALSE(beyond->m_bBlock);
  EXPECT_EQ(beyond->GetCurItemData(), nullptr);
  EXPECT_EQ(withPotion->GetCurItemData(), nullptr);

  // One position.
  inventory.remove(EICT_Bag, 4);
  // Position 4 has just lost its sword and goes blank, position 3 gets back the potion blanked
  // above, and -1 matches no slot and changes nothing.
  host->UpdateBagOneItem(4);
  host->UpdateBagOneItem(3);
  host->UpdateBagOneItem(-1);
  EXPECT_EQ(withSword->GetCurItemData(), nullptr);
  EXPECT_EQ(withPotion->GetCurItemData(), potion);

  // A cooldown already over ends at once and is forgotten.
  clock.now = 5000;
  // Both the 3000 passed here and the 4000 recorded earlier lie before the clock's 5000, so the
  // display ends.
  host->UpdateItemNodeCD(3000, 501);
  EXPECT_FALSE(withPotion->m_bInCD);
  // -1 means that no cooldown is recorded. The entry of 601 is left alone, although its end has
  // passed too.
  EXPECT_EQ(host->GetItemEndCD(501), -1);
  EXPECT_EQ(host->GetItemEndCD(601), 4000);
}

TEST_F(BoundWidgets, StorageSlotsAndTheEquipmentMark) {
  tagStallGoodsInfo* gem = inventory.put(EICT_RoleWare, 0, {.n64_Serial = 21, .typeID = 701});
  inventory.put(EICT_Bag, 1, {.n64_Serial = 22, .typeID = 702});
  inventory.position(702, EEP_Wrist2);
  ItemNode* stored = bagSlot(0, EICT_RoleWare);
  // The storage has 24 open slots, so index 30 is locked.
  ItemNode* locked = bagSlot(30, EICT_RoleWare);
  host->AddBindStoneNode(window, stored);
  host->AddBindStoneNode(window, locked);
  host->UpdateStoneNode(0);
  EXPECT_EQ(stored->GetCurItemData(), gem);
  EXPECT_TRUE(locked->m_bBlock);
  host->UpdateStoneOneItem(0);
  EXPECT_EQ(stored->GetCurItemData(), gem);

  // Recorders puts a logging function in place of the script's own, and calls() lists each call
  // with its arguments.
  run("Recorders('ItemNodeEffectTab.MakeEffect')");
  ItemNode* ringSlot = bagSlot(1);
  host->AddBindBagNode(window, ringSlot);
  host->UpdateBagNode(0);
  const std::vector<std::string> effect{"ItemNodeEffectTab.MakeEffect(" + handle(ringSlot) + ")"};
  EXPECT_EQ(calls(), effect) << "a slot shown asks for its effect";
  // Emptied so that the next checks see only what UpdateBagEquip causes.
  clearCalls();
  // Neither 5 nor -1 reaches the slot, whose item has the position EEP_Wrist2. The 6 below does,
  // and the slot asks for its effect again.
  host->UpdateBagEquip(5);
  host->UpdateBagEquip(-1);
  EXPECT_EQ(calls(), std::vector<std::string>{});
  host->UpdateBagEquip(6);
  EXPECT_EQ(calls(), effect);
}

TEST_F(BoundWidgets, AFollowedSlotFindsItsItemByItsSerialOrGoesBlank) {
  TestClientClock clock;
  clock.now = 700;
  tagStallGoodsInfo herb{.n64_Serial = 31, .typeID = 801};

  ItemNode* follows = bagSlot(0, EICT_LUA);
  ItemNode* neverShown = bagSlot(0, EICT_LUA);
  host->AddListenItemNode(window, follows);
  host->AddListenItemNode(window, neverShown);
  // Shows a record that lies outside the item manager, so the update has to find the item again by
  // serial 31.
  follows->initWithItem(&herb, false);
  // The same serial, now in a record of the bag.
  tagStallGoodsInfo* moved = inventory.put(EICT_Bag, 9, herb);
  host->UpdateListenItemNode();
  // The slot now points at the manager's record, no longer at herb.
  EXPECT_EQ(follows->GetCurItemData(), moved);
  // A slot that never showed an item has no serial to look for and stays empty.
  EXPECT_EQ(neverShown->GetCurItemData(), nullptr);
  // The serial leaves every container (the slot showing the bag's record
  // is pointed elsewhere first, as the handlers do before a removal).
  follows->initWithItem(&herb, false);
  inventory.clear();
  host->UpdateListenItemNode();
  EXPECT_EQ(follows->GetCurItemData(), nullptr);
}

TEST_F(BoundWidgets, SpaceTexts) {
  TextLabel* bag = kept(TextLabel::create());
  TextLabel* storage = kept(TextLabel::create());
  TextLabel* notText = kept(TextLabel::create());
  // The label reports another node type, and the update goes by that type rather than the C++
  // class, so it is never written.
  notText->SetNodeType(NT_Image);
  host->AddBagSpace(window, bag, 0);
  host->AddBagSpace(window, bag, 1);  // once only
  host->AddBagSpace(window, notText, 0);
  host->AddStorageSpace(window, storage, 3);
  // Four records with different serials, 90 to 93, so the storage is partly used while the bag
  // stays empty.
  for (int16_t slot = 0; slot < 4; ++slot)
    inventory.put(EICT_RoleWare, slot, {.n64_Serial = 90 + slot});
  host->UpdateBagSpace();
  host->UpdateStorageSpace();
  // Used slots are the open ones less the containers' own blank count.
  PackageManager* items = inventory.items;
  EXPECT_EQ(bag->getString(), std::to_string(40 - items->getBlankCount(EICT_Bag)) + "/40");
  // One write although the label was bound twice; a second binding of the same label is ignored.
  EXPECT_EQ(bag->sets, 1);
  EXPECT_EQ(storage->getString(), std::to_string(24 - items->getBlankCount(EICT_RoleWare)) + "/24");
  EXPECT_EQ(notText->sets, 0);
}

TEST_F(BoundWidgets, MoneyLabelsAddToTheirAmountAndLetTheScriptDrawIt) {
  run("Recorders('G_ShowMyMoneyNum')");
  TextLabel* gold = kept(TextLabel::create());
  TextLabel* gold2 = kept(TextLabel::create());
  TextLabel* ingots = kept(TextLabel::create());
  host->AddBagGold(window, gold, 1);
  host->AddBagGold(window, gold, 1);  // once only
  host->AddBagGold(window, gold2, 0);
  host->AddBagYuanbao(window, ingots, 2);
  // Sets the amounts kept for the bound labels to 0, so the next update shows exactly what it
  // brings.
  host->initBingLabel();
  host->UpdateGold(1000);
  host->UpdateYuanbao(30);
  host->UpdateBindGold(5);  // nothing bound
  // The third argument is the number given at binding. Each label is drawn once and in this order,
  // and the bind gold update adds no call.
  EXPECT_EQ(calls(), (std::vector<std::string>{
                         "G_ShowMyMoneyNum(" + handle(gold) + ",1000,1)",
                         "G_ShowMyMoneyNum(" + handle(gold2) + ",1000,0)",
                         "G_ShowMyMoneyNum(" + handle(ingots) + ",30,2)",
                     }));
  clearCalls();
  // Without initBingLabel the amount adds up.
  host->UpdateGold(500);
  EXPECT_EQ(calls().front(), "G_ShowMyMoneyNum(" + handle(gold) + ",1500,1)");
  clearCalls();
  host->initBingLabel();
  host->UpdateGold(500);
  EXPECT_EQ(calls().front(), "G_ShowMyMoneyNum(" + handle(gold) + ",500,1)");
  // The running amount is kept on the label itself, as its user object.
  EXPECT_EQ(dynamic_cast<BindValue*>(gold->getUserObject())->value, 500);
  // A label bound without initBingLabel starts from 0.
  TextLabel* fresh = kept(TextLabel::create());
  host->AddBagBindYuanbao(window, fresh, 0);
  host->UpdateBindYuanbao(8);
  // 0 + 8 + 9 gives 17 in the last call.
  host->UpdateBindYuanbao(9);
  EXPECT_EQ(calls().back(), "G_ShowMyMoneyNum(" + handle(fresh) + ",17,0)");
}

TEST_F(BoundWidgets, EquipmentEventsCallEveryWindowsFunction) {
  run("Recorders('OnEquip', 'OnUnequip', 'Other')");
  ZrLayer* second = makeWindow("Equip", Rect());
  host->AddEquipOnEvent(window, "OnEquip");
  host->AddEquipOnEvent(second, "Other");
  // An empty function name must lead to no call.
  host->AddEquipOnEvent(second, "");
  host->AddEquipOffEvent(window, "OnUnequip");
  host->DoEquipOnEvent(3);
  host->DoEquipOffEvent(4);
  std::vector<std::string> got = calls();
  // Sorted because the order in which the windows are served is not part of this check.
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (std::vector<std::string>{"OnEquip(3)", "OnUnequip(4)", "Other(3)"}));
}

// Widgets destroyed after they were bound: every update passes them by.
TEST_F(BoundWidgets, DeadWidgetsAreSkippedByEveryUpdate) {
  // The recorders, an item at slot 0, its equipment row and a player are set up so that live
  // widgets would have something to draw. The silence at the end is then due to the widgets being
  // dead and not to missing data.
  run("Recorders('G_ShowMyMoneyNum', 'ItemNodeEffectTab.MakeEffect')");
  inventory.put(EICT_Bag, 0, {.n64_Serial = 22, .typeID = 702});
  inventory.position(702, EEP_Head);
  player.facts.emplace();
  player.facts->level = 2;
  // Nothing retains the holder, so the autorelease pool frees it at the next tick, and its
  // children go with it. The other tests use kept instead so that their widgets live on.
  engine::Node* holder = engine::Node::create();
  auto child = [&](auto* widget) {
    holder->addChild(widget);
    engine::LuaObjcet::insert(widget);
    return widget;
  };
  TextLabel* label = child(TextLabel::create());
  auto* bar = child(LuaProgressNormalUI::create("", "", 20, 5, 1));
  ZrPicNumber* digits = child(ZrPicNumber::create(""));
  ItemNode* slot = child(ItemNode::create(nullptr, nullptr));
  slot->_ConType = EICT_Bag;
  ItemNode* listened = child(ItemNode::create(nullptr, nullptr));
  // One label is bound in many roles, so each update meets a dead widget of its own kind.
  host->AddBindHpText(window, label, 0);
  host->AddBindMpText(window, label, 0);
  host->AddBindExpText(window, label, 0);
  host->AddBindProgressHP(window, bar);
  host->AddBindProgressMP(window, bar);
  host->AddBindProgressEXP(window, bar);
  host->AddBindLevel(window, label);
  host->AddBindName(window, label);
  host->AddBindMyPower(window, label);
  host->AddBindMyPower(window, digits);
  host->AddBindBagNode(window, slot);
  host->AddBindStoneNode(window, slot);
  host->AddListenItemNode(window, listened);
  host->AddBagSpace(window, label, 0);
  host->AddStorageSpace(window, label, 0);
  host->AddBagGold(window, label, 0);
  host->AddBagYuanbao(window, label, 0);
  host->AddBagBindGold(window, label, 0);
  host->AddBagBindYuanbao(window, label, 0);
  tick(0);  // the holder, and with it every widget, dies here

  // 1 of 2 differs from the 0 of 1 remembered at the start, so the update is not cut short as
  // unchanged and really reaches the dead widgets. The power of 9 below differs from the
  // remembered 1 for the same reason.
  host->UpdateUIMyHp(1, 2);
  host->UpdateUIMyMp(1, 2);
  host->UpdateUIMyExp(1, 2);
  host->UpdateUILevel();
  host->UpdateUIName();
  host->UpdateMyPower(9);
  host->UpdateBagNode(0);
  host->UpdateStoneNode(0);
  host->UpdateBagOneItem(0);
  host->UpdateStoneOneItem(0);
  host->UpdateBagEquip(1);
  host->UpdateItemNodeCD(1, 702);
  host->UpdateListenItemNode();
  host->UpdateBagSpace();
  host->UpdateStorageSpace();
  host->initBingLabel();
  host->UpdateGold(1);
  host->UpdateYuanbao(1);
  host->UpdateBindGold(1);
  host->UpdateBindYuanbao(1);
  // No script function was called for a dead slot or label. The other updates are checked by
  // simply running to the end.
  EXPECT_EQ(calls(), std::vector<std::string>{});
}

// Kind 1 splits the amount at 100000000 (亿) and 10000 (万), and drops the rest rather than
// rounding: 123456789 is 1亿, 2345万 and a lost 6789. A part that is zero is left out, so 200000123
// reads 2亿. Amounts below 10000, including -5, stay plain digits, as do the amounts shown with
// kinds 0 and 2.
TEST_F(BoundWidgets, MoneyTexts) {
  const struct {
    int64_t amount;
    int kind;
    const char* text;
  } cases[] = {
      {123456789, 1, "1亿2345万"},
      {9999, 1, "9999"},
      {10000, 1, "1万"},
      {12345, 1, "1万"},
      {100000000, 1, "1亿"},
      {200000123, 1, "2亿"},
      {0, 1, "0"},
      {-5, 1, "-5"},
      {123456789, 0, "123456789"},
      {-42, 2, "-42"},
      {1234567890123, 1, "12345亿6789万"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CppLua::GetShowMoneyString(c.amount, c.kind), c.text) << c.amount << " " << c.kind;
}

}  // namespace
