// The automatic-play settings store over a real "AutoGame.cfg" in the
// test's writable folder: defaults, loading one role's section, the file's
// exact text after the setters, and what reaches the ground items.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Base/AutoGameCfg.h"
#include "Base/NeighbourCalls.h"
#include "Base/SkillDefine.h"
#include "GameLogic/AutoGameSetMgr.h"
#include "GameLogic/ManagerSources.h"
#include "GameLogic/SkillManager.h"
#include "platform/android/Log.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/base/AutoreleasePool.h"
#include "support/FakeManagerRoles.h"
#include "support/GroundItems.h"
#include "support/SkillBook.h"
#include "support/TempFolder.h"

namespace {

// The tests drive the AutoGameSetMgr singleton against a real settings file in a temporary folder,
// with a fake local player whose role id is 7. A typical test opens a store with chosen text,
// calls Init to load the role's section, uses the setters, then compares the file byte for byte or
// reopens it and loads again. Because the manager outlives each test, the fixture empties by hand
// what Reset would keep and detaches the store before it dies. GroundProbe watches one ground item
// for side effects, and AutoGameSkills extends the fixture with a skill book and a world that
// records presses.
class AutoGameSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // The path belongs to a process-wide singleton, so it is saved here and put back in TearDown.
    m_oldWritable = files->getWritablePath();
    files->setWritablePath(folder.path());
    setManagerRoles(&roles);
    roles.facts = playerWithId(7);
    // As at start-up: no switch read or written yet, nothing bound or loaded.
    AutoGameSetMgr* s = settings();
    // Reset restores defaults but keeps entries that have none, so a switch read by an earlier
    // test would survive it. The maps are emptied first to make the exact comparisons in the tests
    // hold in whatever order they run.
    s->m_mapFunEvent.clear();
    s->m_mapAutoSkill.clear();
    s->m_mapAutoItemData.clear();
    s->m_strPlayerTitle.clear();
    for (std::string& text : s->m_Talk_OneInfo) text.clear();
    s->m_Talk_BackStrInfo.clear();
    s->m_nNeedSvaeCfg = s->m_nNeedUpdateName = false;
    s->Reset();
    openStore();
    clearNeighbourCalls();
  }
  void TearDown() override {
    // The store is destroyed only with the fixture, after TearDown, so the singleton must let go
    // of it here or keep a dangling pointer.
    settings()->setCfg(nullptr);
    settings()->m_mapAutoItemData.clear();
    settings()->Reset();
    setManagerRoles(nullptr);
    engine::FileUtils::getInstance()->setWritablePath(m_oldWritable);
  }

  static AutoGameSetMgr* settings() { return AutoGameSetMgr::getInstance(); }
  std::string path() const { return folder.path() + "AutoGame.cfg"; }
  // Reads the disk and not the store, so a value shows here only once it has been flushed.
  std::string file() const { return readFile(path()); }
  // A store over the file as it is now (or with this text), used from here
  // on. The old store flushes as it goes, so it goes first.
  void openStore(const std::optional<std::string>& text = std::nullopt) {
    // Detached before it is destroyed, so that the manager never holds a pointer to a dead store.
    settings()->setCfg(nullptr);
    store.reset();
    // Written after the old store has gone, since its last flush would otherwise replace this
    // text. Passing nothing keeps the file as it is, while an empty string would empty it.
    if (text) writeFile(path(), *text);
    store = std::make_unique<AutoGameCfg>();
    settings()->setCfg(store.get());
  }

  // Members are destroyed in reverse order, so the store makes its last flush while the folder
  // still exists. Keep the folder declared before the store.
  TempFolder folder;
  FakeManagerRoles roles;
  std::unique_ptr<AutoGameCfg> store;

 private:
  std::string m_oldWritable;
};

// The ground items as the settings reach them: an item of a type with no
// flags lies on the map, and before each step it is set against what a
// rebuild of the auto-pick list, and a refresh of the names, would make of
// it, so that either shows.
class GroundProbe {
 public:
  static constexpr int64_t kSerial = 71;
  static constexpr unsigned kType = 905;

  GroundProbe() : m_item(testground::place(kSerial, kType, {100, 100})) { arm(); }
  // No frame runs here: the frame's end drains what the items made.
  ~GroundProbe() {
    grounds()->destroy();
    engine::AutoreleasePool::getInstance()->clear();
  }
  // The destructor clears the shared ground manager, so a copy would clear it a second time, under
  // the first probe.
  GroundProbe(const GroundProbe&) = delete;
  GroundProbe& operator=(const GroundProbe&) = delete;

  // Puts the item into the opposite of what both refreshes would give. With the show-all switch at
  // 0 and no flag for the type, a refresh would hide the name, so the name is shown here; if it is
  // hidden later, a refresh has run.
  void arm() {
    if (listedByRebuild())
      grounds()->removeMyPickItem(kSerial);
    else
      grounds()->addMyPickItem(m_item);
    m_item->_bShowName = !namedByRefresh();
  }
  // The expected state is worked out again at the time of the call, so it follows the switches and
  // flags as the tested step left them.
  bool rebuilt() const {
    return (grounds()->searchPickItem(kSerial) != nullptr) == listedByRebuild();
  }
  bool renamed() const { return m_item->_bShowName == namedByRefresh(); }

 private:
  static GroundItemManager* grounds() { return GroundItemManager::getInstance(); }
  bool listedByRebuild() const { return grounds()->IsAutoPickItem(m_item); }
  // A name is shown when either the switch for all items or the flag of the item's own type asks
  // for it. This must stay in step with the rule the manager applies, or renamed() compares
  // against the wrong state.
  static bool namedByRefresh() {
    AutoGameSetMgr* s = AutoGameSetMgr::getInstance();
    return s->GetAutoGameFunEvent(EAutoGame_AutoShowAllItem) != 0 || s->IsAutoItemShowName(kType);
  }

  GroundItem* m_item;
};

TEST_F(AutoGameSettings, ResetAssignsTheEightyOneDefaultsAndLeavesTheRest) {
  std::map<int, int> expected;
  for (int n = 0; n < EAutoGameFncCount; ++n) {
    // These fourteen numbers, 46 to 52 and seven single ones, get no entry from Reset. Leaving
    // them out of the 95 switches gives the 81 defaults.
    const bool none = (n >= 46 && n <= 52) || n == 61 || n == 68 || n == 76 || n == 83 || n == 90 ||
                      n == 93 || n == 94;
    if (!none) expected[n] = 0;
  }
  for (int n :
       {0, 1, 2, 3, 4, 5, 9, 10, 11, 12, 13, 16, 17, 18, 19, 20, 21, 25, 26, 27, 29, 53, 91, 92})
    expected[n] = 1;
  expected[38] = 1000;
  expected[54] = 20;
  for (int n = 77; n <= 82; ++n) expected[n] = 50;
  AutoGameSetMgr* s = settings();
  // Checks the expected table itself, so a change in the number of switches stops the test here
  // instead of in a long map difference.
  ASSERT_EQ(expected.size(), 81u);
  // The whole map is compared, so a surplus entry fails as well as a wrong value.
  EXPECT_EQ(s->m_mapFunEvent, expected);
  // Each binding leads from a skill type to the number of the switch that governs it, so type
  // 10104 depends on switch 25.
  EXPECT_EQ(s->m_mapAutoSkill, (std::map<int, int>{{10104, 25}, {10105, 26}, {10106, 27}}));
  EXPECT_EQ(s->m_iMyRoleID, 0xFFFFFFFFu);
  EXPECT_EQ(s->m_iPlayerMode, -1);
  ASSERT_EQ(s->m_vecBaoHuData.size(), 10u);
  for (int i = 0; i < 10; ++i) {
    const BaoHuData& slot = s->m_vecBaoHuData[i];
    // The first five slots have use type 0 and the last five use type 1; the other defaults
    // checked are the same for all ten.
    EXPECT_EQ(slot.iUseType, i < 5 ? 0 : 1) << i;
    EXPECT_EQ(slot.iStartUp, 0);
    EXPECT_EQ(slot.iItemTypeID, 0u);
    EXPECT_EQ(slot.iValueNum, 1);
    EXPECT_EQ(slot.iValuePercent, 50);
  }

  // A read creates an entry; Reset keeps it, restores changed defaults and
  // touches neither the section nor the talk texts.
  EXPECT_EQ(s->GetAutoGameFunEvent(EAutoGame_ZhiLiao_Percent), 0);
  EXPECT_EQ(s->m_mapFunEvent.count(EAutoGame_ZhiLiao_Percent), 1u);
  // Written straight into the map, past the setter, so that nothing reaches the file.
  s->m_mapFunEvent[EAutoGame_ZhiLiao_Percent] = 30;
  s->m_mapFunEvent[EAutoGame_ThrustSkill] = 0;
  s->m_mapAutoFightAutoPick[3] = 1;
  s->m_vecBaoHuData[0].iStartUp = 1;
  s->m_strPlayerTitle = "Secret_5";
  s->m_Talk_OneInfo[1] = "kept";
  s->m_iCutTalkIndex = 2;
  // Destroy restores the defaults just as Reset does. The switch with a default goes from 0 back
  // to 1, while the one without keeps its 30.
  s->Destroy();
  EXPECT_EQ(s->GetAutoGameFunEvent(EAutoGame_ZhiLiao_Percent), 30);
  EXPECT_EQ(s->GetAutoGameFunEvent(EAutoGame_ThrustSkill), 1);
  EXPECT_TRUE(s->m_mapAutoFightAutoPick.empty());
  EXPECT_EQ(s->m_vecBaoHuData[0].iStartUp, 0);
  EXPECT_EQ(s->m_iCutTalkIndex, 0);
  EXPECT_EQ(s->m_strPlayerTitle, "Secret_5");
  EXPECT_EQ(s->m_Talk_OneInfo[1], "kept");
}

TEST_F(AutoGameSettings, TheSettersWriteTheRolesSectionAsExactText) {
  // The section of role 9 is there to show that writing for role 7 leaves it intact.
  openStore("[Secret_9]\nEAutoGameFnc_13=5\n");
  AutoGameSetMgr* s = settings();
  // Init derives the section name from the role id, here 7, and the setters below write under that
  // name.
  s->Init();
  ASSERT_EQ(s->m_strPlayerTitle, "Secret_7");
  s->SetAutoGameFunEvent(EAutoGame_ThrustSkill, 0);
  EXPECT_EQ(file(), "[Secret_7]\nEAutoGameFnc_13=0\n[Secret_9]\nEAutoGameFnc_13=5\n")
      << "a switch is flushed at once";

  s->SetBaoHuStartUp(2, 1);
  // The value's kind is not yet 1, so 30 is stored as iValueNum_2. After SetBaoHuValueType(1) the
  // same setter stores 40 as iValuePercent_3, which makes the order of these calls part of the
  // test.
  s->SetBaoHuValue(2, 30);
  s->SetBaoHuDelay(4, 500);
  // The unsigned id is written as a signed number, so 0xFFFFFFFF appears as -1 in the file and
  // must come back as 0xFFFFFFFF when loaded.
  s->SetBaoHuItem(5, 0xFFFFFFFF);
  // One call changes the kind of all ten slots, which is why ten iValueType lines are expected.
  s->SetBaoHuValueType(1);
  s->SetBaoHuValue(3, 40);
  s->SetAutoKey(3, 1);
  // The equals sign after Image is stored as a bar, because the file uses the equals sign between
  // key and value. Memory keeps the text as given.
  s->SetTalk_OneInfo(0, "hi <Image=face01>");
  s->SetTalk_BackStrInfo("away");
  s->SetAutoFightPick(12, 1);
  // Outside the slots and the three texts: nothing.
  s->SetBaoHuStartUp(10, 1);
  s->SetBaoHuDelay(-1, 5);
  s->SetBaoHuItem(99, 3);
  s->SetTalk_OneInfo(3, "x");
  s->SetTalk_OneInfo(-1, "x");
  // Keys come out in byte order and not in the order of the calls: capitals sort before small
  // letters, so Skill_ precedes iDelayTime_ and m_Talk_ precedes m_iAutoPick_. Slots never touched
  // add only their iValueType line.
  EXPECT_EQ(file(),
            "[Secret_7]\n"
            "EAutoGameFnc_13=0\n"
            "EAutoGameFnc_45=1\n"
            "Skill_LianGongKey=3\n"
            "Skill_LianGongState=1\n"
            "iDelayTime_4=500\n"
            "iItemTypeID_5=-1\n"
            "iStartUp_2=1\n"
            "iUseType_2=0\n"
            "iValueNum_2=30\n"
            "iValuePercent_3=40\n"
            "iValueType_0=1\n"
            "iValueType_1=1\n"
            "iValueType_2=1\n"
            "iValueType_3=1\n"
            "iValueType_4=1\n"
            "iValueType_5=1\n"
            "iValueType_6=1\n"
            "iValueType_7=1\n"
            "iValueType_8=1\n"
            "iValueType_9=1\n"
            "m_Talk_BackStrInfo=away\n"
            "m_Talk_OneInfo_0=hi <Image|face01>\n"
            "m_iAutoPick_12=1\n"
            "[Secret_9]\n"
            "EAutoGameFnc_13=5\n");
  EXPECT_EQ(s->getOneBaoHuData(3)->iValuePercent, 40) << "a percent once the kind is 1";
  EXPECT_EQ(s->getOneBaoHuData(2)->iValueNum, 30);
  EXPECT_EQ(s->GetBaoHuValueType(), 1);
  // Slots run from 0 to 9, so 10 is the first index that yields null.
  EXPECT_EQ(s->getOneBaoHuData(10), nullptr);
  EXPECT_EQ(s->GetTalk_OneInfo(0), "hi <Image=face01>");
  EXPECT_EQ(s->GetTalk_OneInfo(3), "");

  // The next entry of the same role reads it all back.
  openStore();
  // Init restores the defaults before it loads, so the slot values checked below can only have
  // come from the file.
  s->Init();
  EXPECT_EQ(s->GetAutoGameFunEvent(EAutoGame_ThrustSkill), 0);
  EXPECT_EQ(s->GetBaoHuValueType(), 1);
  const BaoHuData& slot5 = s->m_vecBaoHuData[5];
  EXPECT_EQ(slot5.iItemTypeID, 0xFFFFFFFFu);
  EXPECT_EQ(slot5.iUseType, 1);
  EXPECT_EQ(s->m_vecBaoHuData[2].iStartUp, 1);
  EXPECT_EQ(s->m_vecBaoHuData[4].iDelayTime, 500);
  EXPECT_EQ(s->m_vecBaoHuData[9].iValueType, 1);
  int key = -1, state = -1;
  s->GetAutoKey(key, state);
  EXPECT_EQ(key, 3) << "the practice key is kept in memory, never loaded";
  EXPECT_EQ(state, 1);
  EXPECT_EQ(s->m_Talk_OneInfo[0], "hi <Image=face01>") << "the file's Image| reads as Image=";
  EXPECT_EQ(s->GetTalk_BackStrInfo(), "away");
  EXPECT_EQ(s->GetAutoFightPick(12), 1);
  // Only pick 12 was set, but loading fills in all the picks from 0 to 14.
  EXPECT_EQ(s->m_mapAutoFightAutoPick.size(), 15u);
}

TEST_F(AutoGameSettings, LoadingTakesOnlyTheRolesSectionAndNeverWrites) {
  // The text holds traps: a section whose name merely begins with Secret_7, a pick number one past
  // the last, and a practice key that loading must skip.
  const std::string text =
      "[Secret_7]\nEAutoGameFnc_0=0\nEAutoGameFnc_54=12\niStartUp_1=1\niUseType_1=7\n"
      "iValuePercent_6=20\nSkill_LianGongKey=4\nSkill_LianGongState=2\n"
      "m_Talk_OneInfo_2=<Image|a>and<Image|b>\nm_iAutoPick_14=1\nm_iAutoPick_15=1\n"
      "[Secret_70]\nEAutoGameFnc_1=0\n";
  openStore(text);
  AutoGameSetMgr* s = settings();
  s->Init();
  EXPECT_EQ(s->m_iMyRoleID, 7u);
  EXPECT_EQ(s->GetAutoGameFunEvent(EAutoGame_PlayerName), 0);
  // The file's 12 replaces the default of 20.
  EXPECT_EQ(s->GetAutoGameFunEvent(EAutoGame_AutoFightRange), 12);
  EXPECT_EQ(s->GetAutoGameFunEvent(EAutoGame_Hurt), 1) << "another role's section";
  EXPECT_EQ(s->m_vecBaoHuData[1].iStartUp, 1);
  EXPECT_EQ(s->m_vecBaoHuData[1].iUseType, 7) << "a use type only the file changes";
  EXPECT_EQ(s->m_vecBaoHuData[6].iValuePercent, 20);
  // The file gives slot 6 a percent only, so its use type stays at the default of 1.
  EXPECT_EQ(s->m_vecBaoHuData[6].iUseType, 1);
  EXPECT_EQ(s->m_iAutoState, 2);
  EXPECT_EQ(s->m_iAutoSkillKey, 0);
  // Both bars are turned back, not just the first one.
  EXPECT_EQ(s->m_Talk_OneInfo[2], "<Image=a>and<Image=b>");
  // Picks missing from the file load as 0, and number 15 is dropped although the file has it.
  EXPECT_EQ(s->m_mapAutoFightAutoPick, (std::map<int, int>{{0, 0},
                                                           {1, 0},
                                                           {2, 0},
                                                           {3, 0},
                                                           {4, 0},
                                                           {5, 0},
                                                           {6, 0},
                                                           {7, 0},
                                                           {8, 0},
                                                           {9, 0},
                                                           {10, 0},
                                                           {11, 0},
                                                           {12, 0},
                                                           {13, 0},
                                                           {14, 1}}));
  EXPECT_EQ(file(), text);
}

TEST_F(AutoGameSettings, InitWithoutARoleLeavesTheDefaultsAndTheSection) {
  // Secret_0 and Secret_ both hold 0 for this switch. If Init built a section name from role id 0
  // or from no player and loaded it, the value would be 0 below instead of the default 1.
  openStore(
      "[Secret_7]\nEAutoGameFnc_13=0\n[Secret_0]\nEAutoGameFnc_13=0\n[Secret_]\n"
      "EAutoGameFnc_13=0\n");
  AutoGameSetMgr* s = settings();
  s->Init();
  // Shows that the section of role 7 was loaded first, so that the return to 1 in the loop means
  // something.
  ASSERT_EQ(s->GetAutoGameFunEvent(EAutoGame_ThrustSkill), 0);
  struct Case {
    const char* name;
    std::optional<LocalPlayerFacts> facts;
    uint32_t roleId;
  } cases[] = {{"no local player", std::nullopt, 0xFFFFFFFF}, {"role id 0", playerWithId(0), 0}};
  for (const Case& c : cases) {
    roles.facts = c.facts;
    // Dirtied before each Init, to show that the defaults are restored even when there is no
    // section to load.
    s->m_vecBaoHuData[0].iStartUp = 1;
    s->Init();
    EXPECT_EQ(s->GetAutoGameFunEvent(EAutoGame_ThrustSkill), 1) << c.name;
    EXPECT_EQ(s->m_vecBaoHuData[0].iStartUp, 0) << c.name;
    EXPECT_EQ(s->m_iMyRoleID, c.roleId) << c.name;
    // The role id follows the player, but the section name stays that of the last role that had
    // one.
    EXPECT_EQ(s->m_strPlayerTitle, "Secret_7") << c.name;
  }
}

TEST_F(AutoGameSettings, ASwitchWithoutAnEntryLoadsOnlyAtTheNextEntry) {
  const std::string text = "[Secret_7]\nEAutoGameFnc_48=30\n";
  openStore(text);
  AutoGameSetMgr* s = settings();
  s->Init();
  // Counted and not read, because a read would create the very entry whose absence is checked.
  EXPECT_EQ(s->m_mapFunEvent.count(EAutoGame_ZhiLiao_Percent), 0u);
  EXPECT_EQ(s->GetAutoGameFunEvent(EAutoGame_ZhiLiao_Percent), 0) << "the first entry";
  EXPECT_EQ(file(), text) << "its key stays in the file";
  // Destroy keeps the entry made by the read above. Loading goes over the entries that exist, so
  // the next Init finds number 48 and takes its 30 from the file.
  s->Destroy();
  s->Init();
  EXPECT_EQ(s->GetAutoGameFunEvent(EAutoGame_ZhiLiao_Percent), 30) << "read once, then loaded";
}

TEST_F(AutoGameSettings, OnlySwitches35And36ReachTheGroundItems) {
  openStore();
  GroundProbe ground;
  // Switching show-all to 0 repeats its default, so the names are refreshed even when the value
  // does not change. The 7 shows that the pick list is rebuilt for values other than 0 and 1 too.
  struct Case {
    EAutoGameFnc fn;
    int value;
    bool pickList, names;
  } cases[] = {
      {EAutoGame_AutoPickAllItem, 1, true, false},  {EAutoGame_AutoPickAllItem, 7, true, false},
      {EAutoGame_AutoShowAllItem, 0, false, true},  {EAutoGame_FlashItem, 0, false, false},
      {EAutoGame_AutoOpenUseItem, 1, false, false},
  };
  for (const Case& c : cases) {
    // Armed again for every case, since a refresh in the previous one leaves the item already in
    // its expected state.
    ground.arm();
    settings()->SetAutoGameFunEvent(c.fn, c.value);
    EXPECT_EQ(ground.rebuilt(), c.pickList) << c.fn << "=" << c.value;
    EXPECT_EQ(ground.renamed(), c.names) << c.fn << "=" << c.value;
  }
}

TEST_F(AutoGameSettings, ABindingSurvivesResetAndItsSwitchLoadsFromTheFile) {
  openStore("[Secret_7]\nEAutoGameFnc_50=0\n");
  AutoGameSetMgr* s = settings();
  // A skill counts as automatic when it has a binding and its switch is not 0. SetAutoSkill sees
  // to both, and the switch entry it leaves is what lets Init load number 50 later.
  s->SetAutoSkill(10202, EAutoGame_AutoSkill_FireWall);
  EXPECT_TRUE(s->IsAutoSkill(10202));
  EXPECT_EQ(file(), "[Secret_7]\nEAutoGameFnc_50=0\n") << "a binding is memory only";
  s->Reset();
  EXPECT_TRUE(s->IsAutoSkill(10202)) << "Reset leaves the binding and its switch";
  s->Init();
  // The file's 0 turns the switch off but leaves the binding, as the count on the next line shows.
  EXPECT_FALSE(s->IsAutoSkill(10202)) << "its switch came from the file";
  EXPECT_EQ(s->m_mapAutoSkill.count(10202), 1u);
  EXPECT_FALSE(s->IsAutoSkill(10203)) << "no binding";
  EXPECT_TRUE(s->IsAutoSkill(10104));
  s->SetAutoGameFunEvent(EAutoGame_AutoSkill_Blaze, 0);
  EXPECT_FALSE(s->IsAutoSkill(10104));

  // Switch 64 holds a skill type here and not an on or off value, so only the exact number 10305
  // is found.
  s->SetAutoGameFunEvent(EAutoGameFnc(64), 10305);
  EXPECT_TRUE(s->GetAutoFightAutoSkillIDEx(10305));
  EXPECT_FALSE(s->GetAutoFightAutoSkillIDEx(10306));
}

TEST_F(AutoGameSettings, ATalkTextWithALineBreakStaysInMemoryOnly) {
  openStore();
  AutoGameSetMgr* s = settings();
  s->Init();
  s->SetTalk_OneInfo(0, "first");
  s->SetTalk_BackStrInfo("back");
  const std::string before = file();
  android::LogCapture log;
  // Written raw, the second line of this text would become a key of its own and turn a switch off.
  // The last check of the test would then read 0 instead of 1.
  s->SetTalk_OneInfo(0, "line\nEAutoGameFnc_13=0");
  // This one would open a new section for another role.
  s->SetTalk_BackStrInfo("a\r\n[Secret_8]");
  EXPECT_EQ(s->m_Talk_OneInfo[0], "line\nEAutoGameFnc_13=0");
  EXPECT_EQ(s->GetTalk_BackStrInfo(), "a\r\n[Secret_8]");
  EXPECT_EQ(file(), before) << "the file keeps the texts it held, and no other key";
  EXPECT_EQ(log.count("refused setting"), 2u);
  openStore();
  // Loading replaces the texts held in memory, so the last one that reached the file comes back.
  s->Init();
  EXPECT_EQ(s->m_Talk_OneInfo[0], "first");
  EXPECT_EQ(s->GetAutoGameFunEvent(EAutoGame_ThrustSkill), 1);
}

// The item flags leave the write to the next updateProtect, which flushes
// once however many flags changed; a false save argument cancels it.
TEST_F(AutoGameSettings, ItemFlagWritesWaitForTheNextProtectionStep) {
  openStore();
  AutoGameSetMgr* s = settings();
  s->Init();
  AutoItemData known;
  known.uItemTypeID = 900;
  // Entered by hand because the flag setters ignore a type that has no entry, as 901 shows below.
  s->m_mapAutoItemData[900] = known;

  s->SetAutoItemShowName(900, 0, true);
  s->SetAutoItemShowBest(900, 1);
  s->SetAutoItemShowName(901, 0, true);
  EXPECT_EQ(file(), "") << "nothing written yet";
  EXPECT_FALSE(s->IsAutoItemShowName(900));
  EXPECT_TRUE(s->IsAutoItemShowBest(900));
  EXPECT_FALSE(s->IsAutoItemShowName(901)) << "an unknown type";
  // Made after the setters, so that what it notices can only come from updateProtect.
  GroundProbe ground;
  s->updateProtect(0.016f);
  EXPECT_EQ(file(), "[Secret_7]\nItem_AutoShow_900=0\nItem_ShowBest_900=1\n");
  EXPECT_TRUE(ground.renamed());
  EXPECT_FALSE(ground.rebuilt());
  // The file is overwritten behind the store's back: a second flush would replace this text and be
  // noticed.
  writeFile(path(), "elsewhere");
  ground.arm();
  s->updateProtect(0.016f);
  EXPECT_EQ(file(), "elsewhere") << "flushed once";
  EXPECT_FALSE(ground.renamed());

  // Leaves a write pending, which the take-up call with its false argument then cancels.
  s->SetAutoItemShowBest(900, 0);
  s->SetAutoItemTakeUp(900, 0, false);
  EXPECT_TRUE(ground.rebuilt()) << "the pick-up list at once";
  EXPECT_FALSE(ground.renamed());
  s->updateProtect(0.016f);
  EXPECT_EQ(file(), "elsewhere") << "the false argument cancelled the write";
  // Only the write was cancelled; the flag in memory has changed.
  EXPECT_EQ(s->m_mapAutoItemData[900].iAutoTake, 0);
}

TEST_F(AutoGameSettings, SpecialWordsAreKeptBothWaysWhenBothAreGiven) {
  AutoGameSetMgr* s = settings();
  // The fixture does not clear these two maps, so the test does it itself.
  s->m_mapSpecialWordData.clear();
  s->m_mapReSpecialWordData.clear();
  s->SetSpecialWord("[smile]", "<Image=face01>");
  // The second image replaces the first in the forward map, but the reverse map keeps both, so
  // texts that hold the older image still lead back to the word.
  s->SetSpecialWord("[smile]", "<Image=face02>");
  s->SetSpecialWord("", "<Image=face03>");
  s->SetSpecialWord("[cry]", "");
  EXPECT_EQ(s->m_mapSpecialWordData,
            (std::map<std::string, std::string>{{"[smile]", "<Image=face02>"}}));
  EXPECT_EQ(s->GetReSpecialWordData(),
            (std::map<std::string, std::string>{{"<Image=face01>", "[smile]"},
                                                {"<Image=face02>", "[smile]"}}));
}

}  // namespace

namespace {

// Stands in for the game world and keeps the pressed skill ids in order. A press starts no
// cooldown, so the same skill can be pressed again at once.
class PressedWorld : public ManagerWorld {
 public:
  bool get64BitServer() const override { return false; }
  void UpdateNewEquip() override {}
  void playSoundEffect(int) override {}
  void onManualAttackBtnPressed(int skillId) override { pressed.push_back(skillId); }
  std::vector<int> pressed;
};

class AutoGameSkills : public AutoGameSettings {
 protected:
  void SetUp() override {
    // The base fixture is set up first and torn down last, with the world and the book handled
    // inside it.
    AutoGameSettings::SetUp();
    testskills::forgetBook();
    setManagerWorld(&world);
  }
  void TearDown() override {
    // The world is a member of this fixture, so its pointer must be withdrawn before the fixture
    // is destroyed.
    setManagerWorld(nullptr);
    testskills::forgetBook();
    AutoGameSettings::TearDown();
  }
  // Learns the row's skill through the book; cooling when asked.
  static SkillData* learn(const SkillTypeData& row, bool cooling) {
    SkillManager* book = SkillManager::getInstance();
    // The type row is entered first, because the book learns the skill by that row's id.
    testskills::addSkillType(row);
    book->addSkill(row.iID, true);
    if (cooling) book->useSkill(row.iID, false);
    return book->getSkillDataByID(static_cast<unsigned>(row.iID));
  }

  PressedWorld world;
};

// A manual skill (type ..07) waits for the common cooldown only, any other
// for its own; an ordinary skill is pressed, a toggle switched.
TEST_F(AutoGameSkills, UseSkillPressesOrSwitchesWhatIsReady) {
  // The type is the skill id without its last two digits: 1010701 has type 10107, which ends in 07
  // and is manual, while 1010401 has type 10104.
  struct Case {
    const char* name;
    SkillTypeData row;
    bool cooling, commonCd, active;
    std::vector<int> pressed;
    bool activeAfter;
  } cases[] = {
      {"ordinary in the common cooldown",
       testskills::row(1010401),
       false,
       true,
       false,
       {1010401},
       false},
      {"ordinary cooling", testskills::row(1010401), true, false, false, {}, false},
      {"manual cooling", testskills::row(1010701), true, false, false, {1010701}, false},
      {"manual in the common cooldown", testskills::row(1010701), false, true, false, {}, false},
      {"toggle off", testskills::toggle(1030601), false, false, false, {}, true},
      {"toggle on", testskills::toggle(1030601), false, false, true, {}, false},
  };
  SkillManager* book = SkillManager::getInstance();
  for (const Case& c : cases) {
    testskills::forgetBook();
    world.pressed.clear();
    SkillData* skill = learn(c.row, c.cooling);
    ASSERT_NE(skill, nullptr) << c.name;
    skill->activity = c.active;
    // Set in both directions after learning, so that the use which starts a cooldown cannot decide
    // the common one.
    book->_commonCdTime = c.commonCd ? 1.0f : 0.0f;
    settings()->UseSkill(skill);
    EXPECT_EQ(world.pressed, c.pressed) << c.name;
    EXPECT_EQ(skill->activity, c.activeAfter) << c.name;
  }
  // The last case presses nothing, so the list is still empty here and any press caused by the
  // null skill would show.
  settings()->UseSkill(nullptr);
  EXPECT_EQ(world.pressed.size(), 0u);
}

TEST_F(AutoGameSkills, TheAutoSkillStepsUseTheTypeTheirSwitchHolds) {
  learn(testskills::row(1010401), false);
  settings()->DoAutoSkill_Blaze();
  EXPECT_TRUE(world.pressed.empty()) << "switch 25 holds 1: no skill of type 1";
  settings()->SetAutoGameFunEvent(EAutoGame_AutoSkill_Blaze, 10104);
  // The switch now names type 10104, which finds the learned skill 1010401. The Rampage step
  // presses nothing, as its switch was never given a learned type, so two presses come from three
  // steps.
  settings()->DoAutoSkill_Blaze();
  settings()->DoAutoSkill_Rampage();
  settings()->SetAutoGameFunEvent(EAutoGame_AutoSkill_DualPoison, 10104);
  settings()->DoAutoSkill_DualPoison();
  EXPECT_EQ(world.pressed, (std::vector<int>{1010401, 1010401}));
}

}  // namespace
