// The item slot as windows and scripts use it: records shown, the marks,
// the sweeps through Director::tick on the client clock, the durability
// pulse, the scratch records of the package manager, the change reports
// in Lua and natively, and the paper doll. Its pictures decode on the real
// loader threads.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Script/CppLua.h"
#include "ZrExtend/ItemNode.h"
#include "ZrExtend/ZrLabel.h"
#include "ZrExtend/ZrProgressTimer.h"
#include "support/ItemCatalogue.h"
#include "support/SlotFixture.h"
#include "support/TestClientClock.h"

namespace {

using slots::shows;

// The scene owns the slots, so the pointers that tests hold last until a slot is removed or the
// director is reset. Frames and the client clock are driven apart: ticks() advances sweeps and
// pulses, while clock.now changes only when a test assigns it.
class ItemSlot : public slots::SlotTest {
 protected:
  // The slot joins the scene before it is returned, so it has already entered when a test first
  // fills it. Both arguments may be left null, which gives a slot without a window and without
  // pictures of its own.
  ItemNode* slot(ZrLayer* window = nullptr, const ItemPicData* pictures = nullptr) {
    ItemNode* s = ItemNode::create(window, pictures);
    scene()->addChild(s);
    return s;
  }
  TestClientClock clock;
};

TEST_F(ItemSlot, ShowsTheIconItsCountAndItsScale) {
  // The last argument decides the scaling: types with 1 are fitted to the target box, while type
  // 12 with 0 keeps the picture's own size. The picture is 32 x 32, so 64 / 32 gives scale 2.
  // Types 11 and 12 also show that a name with or without ".png" finds the same picture.
  itemType(11, "200100010005001.png", 1);
  itemType(12, "200100010005001", 0);
  itemType(13, "", 1);
  const struct {
    const char* what;
    tagStallGoodsInfo record;
    float targetW, targetH;  // 0: the default 64 x 64
    const char* icon;
    float scaleX, scaleY;
    const char* count;  // null: no count shown
  } cases[] = {
      {"fitted to 64 x 64",
       {.n64_Serial = 1, .typeID = 11, .eGoodsType = GoodsType_Item, .byIndex = 0, .goodsNum = 1},
       0,
       0,
       "200100010005001",
       2,
       2,
       nullptr},
      {"two of them",
       {.n64_Serial = 2, .typeID = 11, .eGoodsType = GoodsType_Item, .byIndex = 0, .goodsNum = 2},
       0,
       0,
       "200100010005001",
       2,
       2,
       "2"},
      {"kept at its size",
       {.n64_Serial = 3, .typeID = 12, .eGoodsType = GoodsType_Item, .byIndex = 0, .goodsNum = 1},
       0,
       0,
       "200100010005001",
       1,
       1,
       nullptr},
      {"fitted once asked",
       {.n64_Serial = 4, .typeID = 12, .eGoodsType = GoodsType_Item, .byIndex = 0, .goodsNum = 1},
       48,
       48,
       "200100010005001",
       1.5f,
       1.5f,
       nullptr},
      {"no icon",
       {.n64_Serial = 5, .typeID = 13, .eGoodsType = GoodsType_Item, .byIndex = 0, .goodsNum = 1},
       0,
       0,
       nullptr,
       1,
       1,
       nullptr},
      {"unknown type",
       {.n64_Serial = 6, .typeID = 99, .eGoodsType = GoodsType_Item, .byIndex = 0, .goodsNum = 3},
       0,
       0,
       nullptr,
       1,
       1,
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The table is const, and the slot keeps the address it is handed instead of a copy, so each
    // case needs its own writable record for the pointer comparison below.
    tagStallGoodsInfo record = c.record;
    ItemNode* s = slot();
    s->initWithItem(&record, false);
    // Asking for a size after the fill overrides the type's wish to keep its size: type 12 goes
    // from scale 1 to 48 / 32 = 1.5.
    if (c.targetW > 0) s->SetIconScale(c.targetW, c.targetH);
    EXPECT_EQ(s->GetCurItemData(), &record) << "points at the container's record";
    if (c.icon) {
      EXPECT_TRUE(shows(s->getIcon(), c.icon));
      EXPECT_TRUE(s->getIcon()->isVisible());
      EXPECT_EQ(s->getIcon()->getOpacity(), 255);
    } else {
      EXPECT_FALSE(s->getIcon()->isVisible()) << "\"UICONST041\" is no picture";
    }
    EXPECT_FLOAT_EQ(s->getIconNode()->getScaleX(), c.scaleX);
    EXPECT_FLOAT_EQ(s->getIconNode()->getScaleY(), c.scaleY);
    ZrLabel* label = s->getNumLabel();
    // A slot that has shown no count may have no label at all, so a null label counts as "no count
    // shown", just like a hidden one.
    EXPECT_EQ(label && label->isVisible(), c.count != nullptr);
    if (c.count && label) {
      EXPECT_EQ(label->getString(), c.count);
      // Positions count from the slot's centre: half of 64 is 32, less the inset of 2 gives 30 to
      // the right and 30 down.
      EXPECT_EQ(label->getPosition(), engine::Vec2(30, -30)) << "bottom-right, inset by 2";
    }
  }
}

// An icon the index lacks has no size: the scale stays 1 instead of
// dividing by it.
TEST_F(ItemSlot, AnIconWithoutASizeKeepsScaleOne) {
  itemType(11, "404404404404404", 1);
  // The block picture is replaced by a name that has no picture either, so that it cannot lend its
  // size to the icon and hide the division by zero.
  ItemPicData nothing;
  nothing.strBlockPic = "404404404404000";
  tagStallGoodsInfo record{.n64_Serial = 1, .typeID = 11};
  ItemNode* s = slot(nullptr, &nothing);
  s->initWithItem(&record, false);
  EXPECT_EQ(s->getIcon()->getCustomSize().width, 0);
  EXPECT_FLOAT_EQ(s->getIconNode()->getScaleX(), 1);
  EXPECT_FLOAT_EQ(s->getIconNode()->getScaleY(), 1);
}

TEST_F(ItemSlot, SkillsAndBuffsShowTheirTablesIcons) {
  // Only 120300 gets a table row. 990000 has none, so that slot falls back to the unknown picture
  // but still keeps the type id it was asked for.
  slots::learn(120300, "200100010005004.png");
  ItemNode* learned = slot();
  learned->initWithSkillItem(120300);
  EXPECT_TRUE(shows(learned->getIcon(), "200100010005004"));
  EXPECT_EQ(learned->GetCurItemData()->eGoodsType, GoodsType_Skill);
  ItemNode* unknown = slot();
  unknown->initWithSkillItem(990000);
  EXPECT_TRUE(shows(unknown->getIcon(), slots::kUnknown));
  EXPECT_EQ(unknown->GetItemTypeID(), 990000u);
  ItemNode* buff = slot();
  buff->initWithBuffItem(3001, 1000, 2000, 7);
  EXPECT_TRUE(shows(buff->getIcon(), "200100010005003")) << "the row's icon";
  EXPECT_EQ(buff->GetCurItemData()->unOwnerID, 7u);
  // The first fill takes the icon of the buff's row, whereas a reset goes by another column, so
  // the same buff shows a different picture afterwards.
  buff->ResetItem();
  EXPECT_TRUE(shows(buff->getIcon(), "200100010005005")) << "rebuilt from the small icon";
  ItemNode* missing = slot();
  missing->initWithBuffItem(3999, 1000, 2000, 7);
  EXPECT_TRUE(shows(missing->getIcon(), slots::kUnknown));
  learned->initWithSkillItem(0);
  EXPECT_EQ(learned->GetCurItemData(), nullptr) << "skill 0 blanks";
}

// Remaining durability = maximum - uses / divisor; below 10 % the icon
// swings from white to yellow and back, 60 frames each way.
TEST_F(ItemSlot, TheDurabilityPulseStartsBelowTenPerCent) {
  EquipTypeData armour;
  // With a maximum of 100 and a divisor of 10, 900 uses leave 100 - 90 = 10, which is exactly 10 %
  // and does not pulse. 910 uses leave 9, the first value below the limit.
  armour.durability = 100;
  armour.iNewnessUseTimes = 10;
  testitems::addEquipType(21, armour);
  itemType(21, "200100010005001", 1, PIT_Equip);
  const struct {
    const char* what;
    int uses;
    bool pulses;
  } cases[] = {{"exactly 10 %", 900, false}, {"one point less", 910, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    tagStallGoodsInfo record{.n64_Serial = 1, .typeID = 21, .eGoodsType = GoodsType_Equip};
    record.m_iUseTimes = c.uses;
    ItemNode* s = slot();
    s->initWithItem(&record, false);
    const engine::Color3B white(255, 255, 255), yellow(255, 255, 0);
    EXPECT_EQ(s->m_bIsUpdate, c.pulses);
    // The pulse counts frames. After 30 of 60 the blue channel is halfway from 255 to 0, and 127.5
    // is cut to 127; red and green stay at 255 throughout.
    ticks(30, 0.016f);
    EXPECT_EQ(s->getIcon()->getColor(), c.pulses ? engine::Color3B(255, 255, 127) : white);
    ticks(30, 0.016f);
    EXPECT_EQ(s->getIcon()->getColor(), c.pulses ? yellow : white) << "60 frames";
    ticks(60, 0.016f);
    EXPECT_EQ(s->getIcon()->getColor(), white) << "and 60 back";
    s->setBlank();
    EXPECT_FALSE(s->m_bIsUpdate);
    ticks(10, 0.016f);
    EXPECT_EQ(s->getIcon()->getColor(), white) << "a blank slot does not pulse";
  }
}

// The sweeps run through the frames; a cooldown that ends makes the script
// host forget the type's cooldown, except for skill slots.
TEST_F(ItemSlot, CooldownSweepsEndOnTheClientClock) {
  // A sweep starts at the share that is left: 2000 of 4000 is 50 %, 1000 of 4000 is 25 %. A total
  // of 0 starts at 0 instead of dividing by it, and 999999 stands at 100 and does not run out.
  const struct {
    const char* what;
    int left, total;  // RunCD, or RunItemCD(total, now + left) when `item`
    bool item;
    EItemConType container;
    float startPercent;
    bool endsWithin5s;
    bool forgotten;
  } cases[] = {
      {"half of the total", 2000, 4000, false, EICT_Bag, 50, true, true},
      {"a total of 0", 2000, 0, false, EICT_Bag, 0, true, true},
      {"a permanent sweep", 5000, 999999, false, EICT_Bag, 100, false, false},
      {"an item cooldown", 1000, 4000, true, EICT_Bag, 25, true, true},
      {"already over", -1, 4000, true, EICT_Bag, 0, true, true},
      {"already over, skill slot", -1, 4000, true, EICT_SKILL, 0, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    clock.now = 50000;
    tagStallGoodsInfo record{.n64_Serial = 1, .typeID = 31};
    ItemNode* s = slot();
    // The container kind is set before the cooldown runs, because it decides at the end whether
    // the script host is told to forget the type.
    s->_ConType = c.container;
    s->initWithItem(&record, false);
    // An entry is planted for the type first. Without it GetItemEndCD would read -1 from the
    // start, and the check below could not tell a forgotten cooldown from one that was never
    // there.
    host->AddItemCD(31, 99999);
    // RunItemCD takes the end as a time on the client clock, here 50000 + 1000 = 51000, while
    // RunCD takes the time left. An end of 49999 is thus a cooldown that is already over.
    if (c.item)
      s->RunItemCD(c.total, static_cast<int>(clock.now + c.left));
    else
      s->RunCD(c.left, c.total);
    // A cooldown that was over before it began may not have created a sweep, so the percentage is
    // read only where there is one.
    if (s->getCDProgress()) {
      EXPECT_FLOAT_EQ(s->getCDProgress()->getPercentage(), c.startPercent);
    }
    EXPECT_EQ(s->m_bInCD, c.left > 0);
    // Ten frames of 0.5 s make 5 s, longer than each ending case needs. The permanent sweep had
    // 5000 ms left and still has to be in cooldown after them.
    ticks(10, 0.5f);
    EXPECT_EQ(s->m_bInCD, !c.endsWithin5s);
    EXPECT_EQ(host->GetItemEndCD(31) == -1, c.forgotten);
    if (c.endsWithin5s && c.left > 0) {
      EXPECT_FLOAT_EQ(s->getCDProgress()->getPercentage(), 0);
    }
  }
}

TEST_F(ItemSlot, ABuffSweepFillsOverItsRemainingTime) {
  clock.now = 10000;
  ItemNode* s = slot();
  // A buff fills up where an item cooldown empties: with 3000 of 10000 ms left it starts at 70 %.
  // Half of the remaining 3 s adds 15 and gives 85, and the full 3 s reach 100.
  s->initWithBuffItem(3001, 3000, 10000, 7);
  ASSERT_NE(s->getCDProgress(), nullptr);
  EXPECT_FLOAT_EQ(s->getCDProgress()->getPercentage(), 70);
  ticks(3, 0.5f);
  EXPECT_NEAR(s->getCDProgress()->getPercentage(), 85, 0.01);
  ticks(3, 0.5f);
  EXPECT_FLOAT_EQ(s->getCDProgress()->getPercentage(), 100) << "full after 3 s";
  // The time left is read from the client clock, not from the sweep. The 3 s of frames above did
  // not move that clock, so 3000 - 1200 = 1800 remains although the sweep is already full.
  clock.now += 1200;
  EXPECT_EQ(s->GetBuffLeftTime(), 1800);
  clock.now += 5000;
  EXPECT_EQ(s->GetBuffLeftTime(), 0) << "never below 0";

  ItemNode* lasting = slot();
  lasting->initWithBuffItem(3001, 3000, -2, 7);
  EXPECT_EQ(lasting->getCDProgress(), nullptr) << "a total of -2 runs no sweep";
}

// Slots borrow scratch records by type id, share them, and give each one
// back once: when the last slot goes the package manager holds none.
TEST_F(ItemSlot, ScratchRecordsAreBorrowedAndGivenBack) {
  // The counts below are the references held on each key. Type 42 is equipment, so a scratch
  // record borrowed for it must be marked as equipment as well.
  itemType(41, "200100010005001");
  itemType(42, "200100010005002", 1, PIT_Equip);
  ItemNode* a = slot();
  ItemNode* b = slot();
  a->initWithStoreItem(41, 3);
  b->initWithGrayID(41, 4);
  EXPECT_EQ(items()->tempItemRefs(41), 2);
  EXPECT_EQ(a->GetCurItemData(), b->GetCurItemData()) << "one record for one key";
  EXPECT_EQ(b->GetCurItemData()->byIndex, 4) << "the last fill's slot";
  EXPECT_EQ(b->getIcon()->getOpacity(), 50) << "greyed";
  a->initWithStoreItem(41, 3);
  EXPECT_EQ(items()->tempItemRefs(41), 2) << "the slot's own record is reused";
  // Filling the slot with another type gives the old record back and borrows the new one, so 41
  // drops from 2 to 1 while slot b still holds it.
  a->initWithStoreItem(42, 1);
  EXPECT_EQ(items()->tempItemRefs(41), 1);
  EXPECT_EQ(items()->tempItemRefs(42), 1);
  EXPECT_EQ(a->GetCurItemData()->eGoodsType, GoodsType_Equip);
  // Two fills in a row: the skill record replaces the one for 41 and is itself given back when the
  // buff arrives, leaving only 3001 borrowed.
  b->initWithSkillItem(120300);
  b->initWithBuffItem(3001, 1000, 2000, 0);
  EXPECT_EQ(items()->tempItemRefs(41), 0);
  EXPECT_EQ(items()->tempItemRefs(120300), 0);
  EXPECT_EQ(items()->tempItemRefs(3001), 1);
  // A record a caller borrowed by serial and handed over is given back by
  // its serial.
  tagStallGoodsInfo* link = items()->getTempItem(int64_t{777});
  // The serial 777 and the type 41 differ on purpose: giving the record back under its type would
  // lower the wrong count and leave 777 borrowed.
  link->n64_Serial = 777;
  link->typeID = 41;
  ItemNode* c = slot();
  c->initWithItem(link, true);
  // Handing over the record that the slot already holds must neither give it back nor count it
  // again, so one reference remains.
  c->initWithItem(link, true);
  EXPECT_EQ(items()->tempItemRefs(777), 1);
  c->initWithStoreItem(42, 0);
  EXPECT_EQ(items()->tempItemRefs(777), 0) << "given back under its serial, not its type";
  EXPECT_EQ(items()->tempItemRefs(42), 2);
  tagStallGoodsInfo* another = items()->getTempItem(int64_t{778});
  another->n64_Serial = 778;
  c->initWithItem(another, true);
  EXPECT_EQ(items()->tempItemRefs(42), 1) << "one record held at a time";
  // A record handed over with the key it was taken under goes back under
  // that key, once for each hand-over, whatever its serial reads.
  tagStallGoodsInfo* keyed = items()->getTempItem(int64_t{0});
  // The record was taken under key 0 but its serial reads 778, the key that slot c still holds. A
  // slot that went by the serial would take c's reference away.
  keyed->n64_Serial = 778;
  ItemNode* d = slot();
  d->initWithTempItem(keyed, 0);
  // The second getTempItem raises key 0 to two references. The slot gives one back as it takes the
  // new hand-over, which leaves one.
  d->initWithTempItem(items()->getTempItem(int64_t{0}), 0);
  EXPECT_EQ(items()->tempItemRefs(0), 1);
  EXPECT_EQ(items()->tempItemRefs(778), 1) << "the other slot's record is spared";
  // The reset destroys the slots, and each must give back what it holds; a count above 0 for a key
  // means a lost release.
  director()->reset();
  for (int64_t key : {41, 42, 3001, 777, 778, 0}) EXPECT_EQ(items()->tempItemRefs(key), 0) << key;
}

// A listener that keeps, for each call, how many calls the scripts had
// recorded by then.
class ChangeListener : public engine::Ref {
 public:
  // The counter is passed in as a function, so the listener can ask how many script calls exist at
  // the moment it is notified.
  explicit ChangeListener(std::function<size_t()> luaCalls) : m_luaCalls(std::move(luaCalls)) {}
  void changed(ItemNode* slot) {
    if (slot) seen.push_back(m_luaCalls());
  }
  std::vector<size_t> seen;

 private:
  std::function<size_t()> m_luaCalls;
};

TEST_F(ItemSlot, ChangesAreReportedToLuaThenNatively) {
  // The script returns the global Answer, so the test can change the function's result later
  // without registering it again.
  run("Answer = 1 function OnChange(slot) Record('OnChange', slot) return Answer end");
  itemType(11, "200100010005001");
  ChangeListener listener([this] { return calls().size(); });
  ItemNode* s = slot();
  s->SetItemChangeLua("OnChange");
  s->setItemChangeCallBack(&listener,
                           static_cast<ItemNode::ChangeCallback>(&ChangeListener::changed));
  const std::string h = handle(s);
  tagStallGoodsInfo record{.n64_Serial = 1, .typeID = 11};
  tagStallGoodsInfo empty{.n64_Serial = 0, .typeID = 0};
  // The cases share one slot and run in order, each starting from the content the previous one
  // left. The counts differ by route: ChangeItem reports to Lua twice, plain blanking reports to
  // Lua alone, and a store item is not reported at all.
  const struct {
    const char* what;
    std::function<void()> act;
    int lua;      // calls of OnChange
    int natives;  // calls of the listener
  } cases[] = {
      {"shown", [&] { s->initWithItem(&record, false); }, 1, 1},
      {"blanked", [&] { s->setBlank(); }, 1, 0},
      {"changed to nothing", [&] { s->ChangeItem(&empty); }, 2, 1},
      {"changed to the item", [&] { s->ChangeItem(&record); }, 2, 2},
      {"count set", [&] { s->setNumEX(3); }, 1, 1},
      {"blanked with a report", [&] { s->setBlankAndDoLua(); }, 1, 1},
      {"store item", [&] { s->initWithStoreItem(11, 0); }, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    clearCalls();
    listener.seen.clear();
    c.act();
    std::vector<std::string> lua;
    // Fills also record calls for effects, so only the entries of OnChange are kept for the count.
    for (const std::string& call : calls())
      if (call.rfind("OnChange", 0) == 0) lua.push_back(call);
    EXPECT_EQ(lua, std::vector<std::string>(c.lua, "OnChange(" + h + ")"));
    ASSERT_EQ(listener.seen.size(), static_cast<size_t>(c.natives));
    if (c.natives > 0) {
      // The listener stored the number of script calls at its last notification. If that is at
      // least the number of OnChange calls, none of them came after it.
      EXPECT_GE(listener.seen.back(), lua.size()) << "after Lua";
    }
  }
  EXPECT_TRUE(s->DoItemChangeLua());
  // DoItemChangeLua passes on the script's answer: 1 reads as true and 0 as false. Without a
  // function name there is nothing to ask, and the result is false too.
  run("Answer = 0");
  EXPECT_FALSE(s->DoItemChangeLua());
  s->SetItemChangeLua("");
  EXPECT_FALSE(s->DoItemChangeLua());
}

TEST_F(ItemSlot, EffectsAreAskedOfTheScriptsWithTheSlotsHandle) {
  itemType(11, "200100010005001");
  tagStallGoodsInfo record{.n64_Serial = 1, .typeID = 11};
  ItemNode* s = slot();
  s->initWithItem(&record, false);
  EXPECT_FALSE(engine::LuaObjcet::isNull(s)) << "entered before it is handed to Lua";
  EXPECT_EQ(calls(), std::vector<std::string>{"ItemNodeEffectTab.MakeEffect(" + handle(s) + ")"});
  clearCalls();
  s->SetEquipView(1);
  s->initWithItem(&record, false);
  EXPECT_EQ(calls(), std::vector<std::string>{}) << "no effects on a paper doll";
  s->SetEquipView(0);
  // Only view 2 gets a target size. Its picture is 48 x 16, so 32 x 16 gives the scales 32 / 48
  // and 1.
  s->SetEffectScale(2, 32, 16);
  // The three names go to views 1 to 3. An empty name and one without a picture both leave their
  // view hidden.
  s->runAnimation("", "200100010005002", "404404404404404");
  EXPECT_FALSE(s->getEffectView(1)->isVisible());
  EXPECT_TRUE(shows(s->getEffectView(2), "200100010005002"));
  EXPECT_FLOAT_EQ(s->getEffectView(2)->getParent()->getScaleX(), 32.0f / 48);
  EXPECT_FLOAT_EQ(s->getEffectView(2)->getParent()->getScaleY(), 1);
  EXPECT_FALSE(s->getEffectView(3)->isVisible());
  s->ChangeItem(&record);
  EXPECT_FALSE(s->getEffectView(2)->isVisible()) << "new content stops the effects";
}

// A blanked equipment slot in paper-doll mode shows the unclad body or the
// hair of the local player, or of the role whose equipment it shows.
TEST_F(ItemSlot, ABlankPaperDollShowsTheBodyOrTheHair) {
  // Role 44 is in view and has its own hair. Role 45 is never added, so the cases that name it
  // must get by with the box's sex.
  FakeRole other;
  other.setAttribute(ERA_Hair, 5);
  roles.roles[44] = &other;
  // Box 1 shows hair, boxes 2 and 103 the body. A box sex of -1 leaves the choice to the player's
  // sex; 0 or 1 overrides it, as in the third case, where a female player gets the male body.
  const struct {
    const char* what;
    int localSex, localHair;
    int box, boxSex, otherRole;
    const char* picture;
  } cases[] = {
      {"his body", 1, 1, 2, -1, 0, "100100010000001"},
      {"her body", 0, 2, 103, -1, 0, "100300010000001"},
      {"a box sex over the player's", 0, 2, 2, 1, 0, "100100010000001"},
      {"his hair", 1, 1, 1, -1, 0, "100500010000001"},
      {"her hair", 0, 2, 1, -1, 0, "100600010000001"},
      {"another role's hair", 1, 1, 1, 0, 44, "100700050000001"},
      {"a role not in view, male", 0, 2, 1, 1, 45, "100500010000001"},
      {"a role not in view, female", 1, 1, 1, 0, 45, "100600010000001"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    localPlayer(c.localSex, c.localHair);
    ItemNode* s = slot();
    // The container, box, sex and role are all set before setBlank, which picks the picture from
    // them.
    s->_ConType = c.otherRole ? EICT_OtherPlayerEquip : EICT_Equip;
    s->m_iBoxID = c.box;
    s->m_iBoxSex = c.boxSex;
    s->m_OtherRoleID = c.otherRole;
    s->SetEquipView(1);
    s->setBlank();
    EXPECT_TRUE(shows(s->getEquipView(), c.picture));
    EXPECT_TRUE(s->getEquipView()->isVisible());
    EXPECT_FALSE(s->getIcon()->isVisible());
  }
}

TEST_F(ItemSlot, APaperDollWithContentShowsTheWearersViewAndTakesHitsOnItsOutline) {
  localPlayer(1, 1);
  EquipTypeData armour;
  armour.MaleView = "10020001";
  armour.durability = 100;
  testitems::addEquipType(51, armour);
  itemType(51, "200100010005001", 1, PIT_Equip);
  clock.now = 5000;
  ItemNode* s = slot();
  s->setPosition(200, 200);
  s->_ConType = EICT_Equip;
  s->m_iBoxID = 2;
  s->SetEquipView(1);
  s->setBlank();
  // The slot is centred on (200, 200) and 64 wide, so it reaches from 168 to 232 and holds (170,
  // 170). With content the 24 x 40 picture covers only 188 to 212 by 180 to 220, and within it the
  // outline decides.
  EXPECT_TRUE(s->IsMouseInIcon2({170, 170})) << "blank: the whole rectangle";
  tagStallGoodsInfo record{.n64_Serial = 1, .typeID = 51, .eGoodsType = GoodsType_Equip};
  s->initWithItem(&record, false);
  EXPECT_TRUE(shows(s->getEquipView(), "100200010000001"));
  EXPECT_FALSE(s->IsMouseInIcon2({170, 170})) << "outside the 24 x 40 picture";
  EXPECT_TRUE(s->IsMouseInIcon2({192, 216})) << "inside the outline";
  EXPECT_FALSE(s->IsMouseInIcon2({208, 185})) << "inside the picture, outside the outline";
}

}  // namespace
