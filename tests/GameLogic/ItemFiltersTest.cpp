// The pick-up filters of the settings store and the goods names, over real
// encrypted item and text tables that the data builder made from CSV, a
// real "AutoGame.cfg" in the test's writable folder and the ground-item
// manager's own item objects.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Base/AutoGameCfg.h"
#include "GameLogic/AutoGameSetMgr.h"
#include "GameLogic/GoodsNameManager.h"
#include "GameLogic/GroundItem.h"
#include "GameLogic/GroundItemManager.h"
#include "GameLogic/ManagerSources.h"
#include "GameLogic/PackageManager.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/base/AutoreleasePool.h"
#include "support/FakeManagerRoles.h"
#include "support/ItemCatalogue.h"
#include "support/TableFiles.h"

namespace {

// A "PackageData" row: kind, type id, name and the IsShowIn column.
std::string itemRow(int kind, unsigned typeId, const std::string& name, int showIn) {
  // The string after the name must keep step with the header in packageData(): four empty text
  // columns, six zeros, StackNumber 1, four zeros, an empty sdesc, eight zeros, an empty
  // lightbeam, seven sounds and IsScalingBagIcon 1. One comma too many would shift IsShowIn, the
  // last column.
  return "k" + std::to_string(typeId) + ",,," + std::to_string(kind) + "," +
         std::to_string(typeId) + "," + name +
         ",,,,,0,0,0,0,0,0,1,0,0,0,0,,0,0,0,0,0,0,0,0,,0,0,0,0,0,0,0,1," + std::to_string(showIn) +
         "\n";
}

// An "EquipData" row: name, class text, position name and index.
std::string equipRow(unsigned typeId, const std::string& name, const std::string& profession,
                     const std::string& pos, int posIndex) {
  // Level and Durability are 1. After the position come Sex 2 and eleven zeros, from levelUpId to
  // AttackSpeed, then three empty text columns: the two views and SuitAttr.
  std::string row = name + "," + std::to_string(typeId) + "," + profession + ",1,1," + pos + "," +
                    std::to_string(posIndex) + ",2,0,0,0,0,0,0,0,0,0,0,0,,,";
  // Eighteen zeros fill the attribute columns from ZAtcMin to hphuifu, so a column added between
  // those two needs another turn of the loop.
  for (int i = 0; i < 18; ++i) row += ",0";
  // SuitID -1, RankIndex 0 and NewnessUseTimes 1 end the row.
  return row + ",-1,0,1\n";
}

// The expected texts below spell these numbers out, so a new value here means new texts there.
// Only kUnknown has no row in either item table.
enum : unsigned {
  kRedPotion = 10,
  kBluePotion = 11,
  kHiddenPotion = 12,  // not offered to the filters
  kSword = 20,         // a mage's
  kRobe = 21,          // for no class the text table names
  kHealingBalm = 30,   // a UTF-8 name
  kWarriorRing = 40,
  kTaoistHat = 41,
  kUnknown = 999,
};

// Written as bytes, so the test does not depend on the encoding of the source. The byte filter
// case looks for the last six of these nine.
const char* kHealingBalmName = "\xe9\x87\x91\xe5\x88\x9b\xe8\x8d\xaf";  // 金创药

// The rows stand out of id order (20, 11, 10, 12, 21, 30, 40, 41), so a listing in ascending order
// cannot simply be the table's own order. The hidden potion, the ring and the hat have IsShowIn 0
// and must stay out of the listings.
std::string packageData() {
  return std::string(
             "KeyName,color,strokecolor,Type:INTEGER,TypeId:INTEGER,Name,Desc,Icon,DropIcon,"
             "TipIcon,iWeight:INTEGER,CD:INTEGER,autoSell:INTEGER,UseTime:INTEGER,uselv:INTEGER,"
             "Species:INTEGER,StackNumber:INTEGER,cansell:INTEGER,period:INTEGER,"
             "special_value_1:INTEGER,CDGroup:INTEGER,sdesc,price:INTEGER,"
             "special_value_2:INTEGER,level:INTEGER,vocation:INTEGER,IsInterruptFinding:INTEGER,"
             "IsInterruptAttack:INTEGER,QuikPut:INTEGER,RightclickUse:INTEGER,lightbeam,"
             "GetSound:INTEGER,PickupSound:INTEGER,PutdownSound:INTEGER,UseSound:INTEGER,"
             "SlashSound:INTEGER,HitSound:INTEGER,DropSound:INTEGER,IsScalingBagIcon:INTEGER,"
             "IsShowIn:INTEGER\n") +
         itemRow(PIT_Equip, kSword, "Iron Sword", 1) +
         itemRow(PIT_YaoPin, kBluePotion, "Blue Potion", 1) +
         itemRow(PIT_YaoPin, kRedPotion, "Red Potion", 1) +
         itemRow(PIT_YaoPin, kHiddenPotion, "Hidden Potion", 0) +
         itemRow(PIT_Equip, kRobe, "Robe", 1) +
         itemRow(PIT_OTHER, kHealingBalm, kHealingBalmName, 1) +
         itemRow(PIT_Equip, kWarriorRing, "Ring", 0) + itemRow(PIT_Equip, kTaoistHat, "Hat", 0);
}

// The four types that packageData() gives the kind PIT_Equip have their row here. "Pirate" has no
// line in kTexts, which gives the goods names a class text that matches nothing.
std::string equipData() {
  return std::string(
             "Name,typeId:INTEGER,Profession,Level:INTEGER,Durability:INTEGER,Pos,"
             "PosIndex:INTEGER,Sex:INTEGER,levelUpId:INTEGER,stuff1Id:INTEGER,stuff2Id:INTEGER,"
             "stuff3Id:INTEGER,stuff1Num:INTEGER,stuff2Num:INTEGER,stuff3Num:INTEGER,"
             "iWeight:INTEGER,Luck:INTEGER,AttackSpeedType:INTEGER,AttackSpeed:INTEGER,"
             "MaleEquipView,FemaleEquipView,SuitAttr,ZAtcMin:INTEGER,ZActMax:INTEGER,"
             "FAtcMin:INTEGER,FAtcMax:INTEGER,DAtcMin:INTEGER,DAtcMiax:INTEGER,"
             "WFangMax:INTEGER,WFangMin:INTEGER,MFangMax:INTEGER,MFangMin:INTEGER,Life:INTEGER,"
             "Mafa:INTEGER,Hit:INTEGER,Miss:INTEGER,Baoji:INTEGER,renxing:INTEGER,"
             "baoshang:INTEGER,hphuifu:INTEGER,SuitID:INTEGER,RankIndex:INTEGER,"
             "NewnessUseTimes:INTEGER\n") +
         equipRow(kSword, "Iron Sword", "Mage", "Weapon", EEP_RightHand) +
         equipRow(kRobe, "Robe", "Pirate", "Body", EEP_Body) +
         equipRow(kWarriorRing, "Ring", "Warrior", "Finger", EEP_Finger1) +
         equipRow(kTaoistHat, "Hat", "Taoist", "Head", EEP_Head);
}

// The goods names are expected to turn Warrior, Mage and Taoist into the jobs 0, 1 and 2. All and
// None are the class and part texts expected for a type without an equipment row.
const char* kTexts = "ID:INTEGER,str\n8,Warrior\n9,Mage\n10,Taoist\n10078,All\n13207,None\n";

// The item and text tables, made once per process: table files are opened
// once.
class ItemTables : public ::testing::Test {
 protected:
  // A function-local static: the folder is made at the first call and serves all later tests of
  // the process, as the tables in it are built only once.
  static TempFolder& data() {
    static TempFolder folder("item-filter-tables");
    return folder;
  }
  // The tables must be on disk and the search path set before initDB() looks for them. The
  // catalogue is emptied first because the manager is a singleton and may still hold rows of an
  // earlier test. If the assertion fails, GoogleTest skips the test body but still runs TearDown.
  void SetUp() override {
    const std::string db = data().file("DB/");
    std::filesystem::create_directories(db);
    testdb::buildTableOnce(db + "PackageData.db", "PackageData", packageData());
    testdb::buildTableOnce(db + "EquipData.db", "EquipData", equipData());
    testdb::buildTableOnce(db + "String.db", "String", kTexts);
    engine::FileUtils::getInstance()->setSearchPaths({data().path()});
    testitems::clearCatalogue();
    ASSERT_TRUE(PackageManager::getInstance()->initDB());
  }
  void TearDown() override {
    testitems::clearCatalogue();
    engine::FileUtils::getInstance()->setSearchPaths({});
  }

  // As a member it is in place before SetUp and until after TearDown, so it covers both the
  // building of the tables and their reading.
  testdb::DataKeyScope m_key;
};

// The store loaded for role 7 from a real file, with the ground-item
// manager's own objects for the readers' side.
class PickUpFilters : public ItemTables {
 protected:
  // The order matters: the tables come first, then the writable folder and the role, and load()
  // last, since it writes into that folder and Init() picks the section by the player's id, here
  // "Secret_7".
  void SetUp() override {
    ItemTables::SetUp();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    m_oldWritable = files->getWritablePath();
    files->setWritablePath(folder.path());
    setManagerRoles(&roles);
    roles.facts = playerWithId(7);
    // The settings are a singleton, so a write or a name update still pending from an earlier test
    // would otherwise be carried out at this test's first frame.
    settings()->m_nNeedSvaeCfg = settings()->m_nNeedUpdateName = false;
    load(kSection);
  }
  // Undoes SetUp on objects that outlive the fixture. The ground items go first, while the
  // settings, roles and tables they may ask are still there.
  void TearDown() override {
    GroundItemManager::getInstance()->destroy();
    engine::AutoreleasePool::getInstance()->clear();  // the frame's end
    // The settings hold a bare pointer to the store, so it is taken from them before the store is
    // destroyed.
    settings()->setCfg(nullptr);
    store.reset();
    // Both item maps are emptied by hand because Reset() clears only the fight-pick table, as the
    // last case of the filter test shows.
    settings()->m_mapAutoItemData.clear();
    settings()->m_mapAutoItemType.clear();
    settings()->Reset();
    setManagerRoles(nullptr);
    engine::FileUtils::getInstance()->setWritablePath(m_oldWritable);
    ItemTables::TearDown();
  }

  // Types 10, 11 and 12 get lines, while type 20 has none and shows the defaults. Pick key 12
  // holds 2, a value that is neither off nor exactly 1. The section of role 8 would hide type 10
  // if it were read by mistake.
  static constexpr const char* kSection =
      "[Secret_7]\nItem_AutoShow_11=0\nItem_AutoTake_11=0\nItem_ShowBest_10=1\n"
      "Item_AutoTake_12=1\nm_iAutoPick_2=1\nm_iAutoPick_6=1\nm_iAutoPick_10=1\n"
      "m_iAutoPick_12=2\nm_iAutoPick_13=1\n[Secret_8]\nItem_AutoShow_10=0\n";

  static AutoGameSetMgr* settings() { return AutoGameSetMgr::getInstance(); }
  std::string path() const { return folder.path() + "AutoGame.cfg"; }
  std::string file() const { return readFile(path()); }
  // A store over this text, then the role's entry into the world.
  void load(const std::string& text) {
    // The old store is detached and destroyed before the file is replaced, and the new one is made
    // only once the text is on disk. Init() comes last, as it needs both the store and the role.
    settings()->setCfg(nullptr);
    store.reset();
    writeFile(path(), text);
    store = std::make_unique<AutoGameCfg>();
    settings()->setCfg(store.get());
    settings()->Init();
  }
  // The two per-frame calls of the local player's update, in its order.
  static void frame() {
    AutoGameSetMgr* s = settings();
    s->updateProtect(0.016f);
    s->updateTalk(0.016f);
  }
  // An item of the type lying on the ground, the player's to pick up, in
  // the manager's tile box.
  static GroundItem* lying(int64_t serial, unsigned typeId) {
    // The type is set before the item joins the box and the player's list, so the manager meets it
    // with its final type. Items that lie there together need different serials, as in the frame
    // test with 1 and 2.
    GroundItemManager* g = GroundItemManager::getInstance();
    GroundItem* item = g->getFromCache(serial);
    item->_typeId = typeId;
    g->addItemToBox(item);
    g->addMyItem(item);
    return item;
  }

  TempFolder folder;
  // The managers get only its address, so TearDown has to take it back before the fixture dies.
  FakeManagerRoles roles;
  // Owned here and lent to the settings as a bare pointer; whoever replaces it must detach it
  // first, as load() does.
  std::unique_ptr<AutoGameCfg> store;

 private:
  std::string m_oldWritable;
};

std::string ids(const std::vector<uint32_t>& list) {
  std::string out;
  for (uint32_t id : list) out += (out.empty() ? "" : " ") + std::to_string(id);
  return out;
}

// Show, take and best as three digits.
std::string flags(unsigned typeId) {
  // Red Potion reads "111" after loading: show and take are on by default and the section turns
  // best on. A type without an entry reads "000".
  AutoGameSetMgr* s = AutoGameSetMgr::getInstance();
  return std::to_string(s->IsAutoItemShowName(typeId)) +
         std::to_string(s->IsAutoItemTakeUp(typeId)) +
         std::to_string(s->IsAutoItemShowBest(typeId));
}

// The fight-pick keys that have an entry.
std::string fightKeys() {
  std::string out;
  // Only the keys are printed, so an entry that a mere query made with the value 0 is visible too.
  for (const auto& [key, value] : AutoGameSetMgr::getInstance()->m_mapAutoFightAutoPick)
    out += (out.empty() ? "" : " ") + std::to_string(key);
  return "[" + out + "]";
}

// Each case starts from the role's section loaded afresh and reports what
// it saw as text.
TEST_F(PickUpFilters, TheFiltersAndTheirQueries) {
  AutoGameSetMgr* s = settings();
  GroundItemManager* g = GroundItemManager::getInstance();
  // One call per listing: each rebuilds the same list.
  const auto listing = [&](int kind, const std::string& filter) {
    // The ids are turned into text at once, so a result does not depend on what a later call does
    // to the manager's list.
    return ids(s->GetAutoItemList(kind, filter));
  };
  // The work sits in a function so that it runs only after the loop has restored the starting
  // state; building the table of cases touches nothing.
  struct Case {
    const char* what;
    std::function<std::string()> run;
    std::string expected;
  };
  const Case cases[] = {
      {"loaded: the defaults 1 1 0, the section's values, another role's ignored",
       [&] { return flags(kRedPotion) + " " + flags(kBluePotion) + " " + flags(kSword); },
       "111 000 110"},
      {"a type without IsShowIn has no entry and reads false, its file key unread",
       [&] {
         // The section does hold Item_AutoTake_12=1, yet the take-up digit is 0, because no entry
         // exists to receive it.
         return std::to_string(s->GetAutoItemData(kHiddenPotion) == nullptr) + " " +
                flags(kHiddenPotion) + " " + flags(kUnknown);
       },
       "1 000 000"},
      {"a type without IsShowIn is picked up only while switch 35 is exactly 1",
       [&] {
         GroundItem* item = lying(1, kHiddenPotion);
         std::string seen;
         for (int value : {0, 1, 2}) {
           s->SetAutoGameFunEvent(EAutoGame_AutoPickAllItem, value);
           // Two digits for each value, the item's own answer and the length of the pick list: 0
           // gives "00", 1 gives "11" and 2 gives "00". The list follows the switch without a call
           // to UpdateMyPickItems().
           seen += std::to_string(g->IsAutoPickItem(item)) + std::to_string(g->pickItems().size());
         }
         return seen;
       },
       "001100"},
      {"a type without IsShowIn shows its name only while switch 36 is on",
       [&] {
         GroundItem* item = lying(1, kHiddenPotion);
         std::string seen;
         // The value 3 counts as on here, whereas switch 35 accepts only 1. The name changes at
         // once, without a frame.
         for (int value : {0, 3}) {
           s->SetAutoGameFunEvent(EAutoGame_AutoShowAllItem, value);
           seen += std::to_string(item->_bShowName);
         }
         return seen;
       },
       "01"},
      {"every kind: every known type id in ascending order, kept as the last listing",
       [&] {
         // The kind -1 stands for all kinds. Types 12, 40 and 41 are missing because their
         // IsShowIn is 0.
         const std::string built = listing(-1, "");
         return built + " / " + ids(s->GetAutoItemList());
       },
       "10 11 20 21 30 / 10 11 20 21 30"},
      {"one kind, in type id order",
       [&] { return listing(PIT_YaoPin, "") + " / " + listing(PIT_Equip, ""); }, "10 11 / 20 21"},
      {"a kind without items empties the last listing",
       [&] {
         // Fills the kept list first, so that finding it empty afterwards proves that the
         // fruitless listing replaced it.
         s->GetAutoItemList(-1, "");
         const std::string built = listing(PIT_TASK, "");
         return "[" + built + "] [" + ids(s->GetAutoItemList()) + "]";
       },
       "[] []"},
      {"a filter keeps the names holding it, in the kind's order",
       [&] {
         // "Hidden Potion" holds the text too but is not listed: the filter chooses only among the
         // types that are offered.
         return listing(-1, "Potion") + " / " + listing(PIT_YaoPin, "Blue") + " / " +
                listing(PIT_Equip, "Potion");
       },
       "10 11 / 11 / "},
      {"a filter that matches nothing, or differs in case",
       [&] { return "[" + listing(-1, "Axe") + "][" + listing(-1, "potion") + "]"; }, "[][]"},
      {"the filter is matched byte for byte: UTF-8 finds the UTF-8 name, GBK does not",
       [&] {
         // The same two characters in both encodings. The UTF-8 bytes start in the middle of the
         // name, so the match need not be at its beginning.
         return "[" + listing(-1, "\xe5\x88\x9b\xe8\x8d\xaf") + "][" +
                listing(-1, "\xb4\xb4\xd2\xa9") + "]";
       },
       "[30][]"},
      {"a save false after a save true cancels the pending write; the flags change",
       [&] {
         const std::string before = file();
         s->SetAutoItemShowName(kRedPotion, 0, true);
         // The last call decides whether a write is pending, for the earlier change as well. In
         // memory both changes stand: red goes from "111" to "011" and blue from "000" to "100".
         s->SetAutoItemShowName(kBluePotion, 1, false);
         frame();
         return std::to_string(file() == before) + " " + flags(kRedPotion) + " " +
                flags(kBluePotion);
       },
       "1 011 100"},
      {"an unknown type's take-up change leaves the flags and still rebuilds the pick list",
       [&] {
         lying(1, kRedPotion);
         g->UpdateMyPickItems();
         const size_t listed = g->pickItems().size();
         // Changing the entry directly bypasses the setter, so the pick list still holds the
         // potion. It drops from 1 to 0 only because the next call rebuilds the list, even though
         // type 999 has no entry to change.
         s->GetAutoItemData(kRedPotion)->iAutoTake = 0;  // unseen by the manager
         s->SetAutoItemTakeUp(kUnknown, 1, false);
         return std::to_string(listed) + std::to_string(g->pickItems().size()) + " " +
                flags(kUnknown);
       },
       "10 000"},
      {"the level bands: outside 10 to 100 false and the table untouched, else the band's key",
       [&] {
         // Removes the loaded keys, so that the ones printed can only come from the queries. Level
         // 20 asks key 6 and level 21 key 7; each is created with 0, hence the answer 0 beside a
         // growing list.
         s->Reset();
         std::string seen;
         for (int level : {9, 101, 20, 21}) {
           seen += std::to_string(s->isAutoFightPickLevelEquip(level));
           seen += fightKeys() + " ";
         }
         return seen;
       },
       "0[] 0[] 0[6] 0[6 7] "},
      {"the level bands' ends against the loaded keys 6 and 10",
       [&] {
         std::string seen;
         // Levels 10 and 20 share key 6, and 81 and 100 share key 10, both loaded as 1. Levels 21
         // and 80 fall to keys that the section does not set, which gives "110011".
         for (int level : {10, 20, 21, 80, 81, 100})
           seen += std::to_string(s->isAutoFightPickLevelEquip(level));
         return seen;
       },
       "110011"},
      {"quality 1 to 5 asks its key, made 0 when missing; other qualities false, untouched",
       [&] {
         s->Reset();
         std::string seen;
         // Qualities 0 and 6 leave no key behind, while 3 creates key 3 with the value 0. Key 2 is
         // then set to 1 and answers 1, so the keys left are 2 and 3.
         for (int quality : {0, 6, 3})
           seen += std::to_string(s->IsAutoFightPickQualityEquip(quality));
         s->SetAutoFightPick(2, 1);
         seen += std::to_string(s->IsAutoFightPickQualityEquip(2));
         return seen + fightKeys();
       },
       "0001[2 3]"},
      {"special equipment, materials, gems, special gems: exactly 1 is chosen",
       [&] {
         return std::to_string(s->isAutoFightPickSpecialEquip()) +
                std::to_string(s->isAutoFightPickMaterial()) +
                std::to_string(s->isAutoFightPickGem()) +
                std::to_string(s->isAutoFightPickSpecialGem());
       },
       "0010"},
      {"Reset empties the fight-pick table only",
       [&] {
         s->Reset();
         // Taken straight after the reset, before the other queries run.
         const std::string keys = fightKeys();
         return keys + " " + listing(-1, "") + " " + flags(kRedPotion);
       },
       "[] 10 11 20 21 30 111"},
  };
  for (const Case& c : cases) {
    // Items, switches and settings are singletons' state and would leak from one case into the
    // next. The items go first, so the switches are turned off with nothing on the ground.
    g->destroy();
    s->SetAutoGameFunEvent(EAutoGame_AutoPickAllItem, 0);
    s->SetAutoGameFunEvent(EAutoGame_AutoShowAllItem, 0);
    load(kSection);
    EXPECT_EQ(c.run(), c.expected) << c.what;
  }
}

// However many flags change in a frame, their lines reach the file at the
// next frame's protection step, once, and the names are re-applied once.
TEST_F(PickUpFilters, FlagLinesAreWrittenOncePerFrame) {
  AutoGameSetMgr* s = settings();
  GroundItem* red = lying(1, kRedPotion);
  GroundItem* blue = lying(2, kBluePotion);
  const std::string before = file();

  // These calls change memory and leave one write pending. SetAutoItemShowBest() takes no save
  // argument, yet its line is expected in the file; the unknown type asks for a save and gets no
  // line.
  s->SetAutoItemShowName(kRedPotion, 0, true);
  s->SetAutoItemShowName(kBluePotion, 1, true);
  s->SetAutoItemTakeUp(kBluePotion, 1, true);
  s->SetAutoItemShowBest(kSword, 1);
  s->SetAutoItemShowName(kUnknown, 1, true);
  EXPECT_EQ(file(), before) << "nothing written before the frame";
  // Both names are set to the opposite of their new flags, so only a fresh application of the
  // flags during the frame can put them right.
  red->_bShowName = true;
  blue->_bShowName = false;
  frame();
  // The keys of a section come out in text order, so m_iAutoPick_10 stands before m_iAutoPick_2.
  // The other role's section survives the write, and flags that merely hold their default get no
  // line.
  EXPECT_EQ(file(),
            "[Secret_7]\nItem_AutoShow_10=0\nItem_AutoShow_11=1\nItem_AutoTake_11=1\n"
            "Item_AutoTake_12=1\nItem_ShowBest_10=1\nItem_ShowBest_20=1\nm_iAutoPick_10=1\n"
            "m_iAutoPick_12=2\nm_iAutoPick_13=1\nm_iAutoPick_2=1\nm_iAutoPick_6=1\n"
            "[Secret_8]\nItem_AutoShow_10=0\n");
  EXPECT_FALSE(red->_bShowName) << "names re-applied at the frame";
  EXPECT_TRUE(blue->_bShowName);

  // Foreign text in the file and a wrong name on the item both survive a second frame only if
  // nothing is pending any more.
  writeFile(path(), "elsewhere");
  blue->_bShowName = false;
  frame();
  EXPECT_EQ(file(), "elsewhere") << "written once";
  EXPECT_FALSE(blue->_bShowName) << "re-applied once";

  // The next entry of the same role reads the lines back.
  s->SetAutoItemTakeUp(kRedPotion, 0, true);
  frame();
  // The argument is read before load() drops the old store. The write has replaced "elsewhere"
  // with the store's full content, as the lines saved earlier for types 11 and 20 are read back
  // below.
  load(file());
  EXPECT_EQ(flags(kRedPotion), "001");
  EXPECT_EQ(flags(kBluePotion), "110");
  EXPECT_EQ(flags(kSword), "111");
}

// Needs the tables only; neither the settings store nor the roles take part.
class GoodsNames : public ItemTables {};

// Gives name, job, class text, position and part text, split by bars, so one comparison covers the
// whole entry.
std::string described(const GoodsNameInfo* info) {
  if (!info) return "null";
  return info->strName + "|" + std::to_string(info->nJob) + "|" + info->JobName + "|" +
         std::to_string(info->nPos) + "|" + info->PartName;
}

// The number 10000 marks a job or position that applies to nothing in particular. The robe gets it
// as its job because its class text is unknown, yet keeps "Pirate" as the text. An unknown type
// still gets an entry, under the name of the invalid prototype.
TEST_F(GoodsNames, EntriesFromThePrototypesAndTheTextTable) {
  GoodsNameManager* names = GoodsNameManager::getInstance();
  struct Case {
    unsigned typeId;
    std::string expected;
  };
  const Case cases[] = {
      {kWarriorRing, "Ring|0|Warrior|" + std::to_string(EEP_Finger1) + "|Finger"},
      {kSword, "Iron Sword|1|Mage|" + std::to_string(EEP_RightHand) + "|Weapon"},
      {kTaoistHat, "Hat|2|Taoist|" + std::to_string(EEP_Head) + "|Head"},
      {kRobe, "Robe|10000|Pirate|" + std::to_string(EEP_Body) + "|Body"},
      {kRedPotion, "Red Potion|10000|All|10000|None"},
      {kHiddenPotion, "Hidden Potion|10000|All|10000|None"},
      {kUnknown, PackageManager::INVALID_TYPE_DATA.name + "|10000|All|10000|None"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(described(names->GetGoodsNameInfo(c.typeId)), c.expected) << c.typeId;
}

TEST_F(GoodsNames, AnEntryIsBuiltOnceAndKept) {
  GoodsNameManager* names = GoodsNameManager::getInstance();
  // Entries outlive a test, so the size is compared with its value at the start. Blue Potion is
  // not among the cases of the test above; adding it there would break the count here when both
  // run in one process.
  const size_t before = names->size();
  names->AddGoodsNameInfo(kBluePotion);
  const GoodsNameInfo* first = names->GetGoodsNameInfo(kBluePotion);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(names->size(), before + 1);

  // A change of the tables does not reach it, nor does the world's reset.
  testitems::clearCatalogue();
  names->Reset();
  names->Destroy();
  // With the catalogue emptied the name could not be built again, so the text and the unchanged
  // address both show that the stored entry was used.
  const GoodsNameInfo* second = names->GetGoodsNameInfo(kBluePotion);
  EXPECT_EQ(second, first) << "the same stored entry";
  EXPECT_EQ(described(second), "Blue Potion|10000|All|10000|None");
  EXPECT_EQ(names->size(), before + 1);
}

}  // namespace
