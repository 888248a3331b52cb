// The local player's records over a real connection to the test server:
// the exact bytes of its title, activity and offline-experience requests,
// the title it shows, its buff list and the charge's end, its daily
// counters, the offline claim against real text and skill tables, and its
// head bar following the automatic-play switches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameLogic/AutoGameSetMgr.h"
#include "GameLogic/PackageManager.h"
#include "GameLogic/SkillManager.h"
#include "GameUI/MessageBoxUi.h"
#include "GameUI/MyProgressUi.h"
#include "GameUI/RoleHeadBloodUi.h"
#include "GameUI/ToolTip.h"
#include "GameUI/WorldZorder.h"
#include "Role/RoleStates.h"
#include "ZrExtend/ZrButton.h"
#include "ZrExtend/ZrLabel.h"
#include "support/BoxPictures.h"
#include "support/ExpectedBytes.h"
#include "support/PlayerTest.h"
#include "support/SkillBook.h"

namespace {

using testserver::Bytes;

// All 32 bits set, the mark for no title. The field compared with it has u16 in its name but holds
// the full 32-bit value.
constexpr uint32_t kNoTitle = 4294967295u;

// The requests go through the real connection and are read back from a recorder on the server
// side, while the texts and skills come from small tables written by the setup.
class LocalPlayerRecordsNetTest : public testplayer::PlayerTest {
 protected:
  // The recorder is given just these names, so other messages of the player stay out of the
  // comparisons. The function is static because the recorder member is initialised with it while
  // the fixture is still being constructed.
  static const std::vector<std::string>& requestNames() {
    static const std::vector<std::string> names = {
        "NET_SIC_use_role_title",  "NET_SIC_stop_role_title", "NET_SIC_show_active_title",
        "NET_SIC_get_role_titles", "NET_SIC_get_active_info", "NET_SIC_role_active_receive",
        "NET_SIC_active_done",     "NET_SIC_pickup_leave_exp"};
    return names;
  }

  void SetUp() override {
    PlayerTest::SetUp();
    // The order matters: the table must exist before it is read, and the skill book must be
    // forgotten first so that no entries loaded by an earlier test are left in it.
    testdb::buildTableOnce(data().file("DB/SkillData.db"), "SkillData", roleTable("SkillData"));
    testskills::forgetBook();
    SkillManager::getInstance()->initDB();  // as the update scene's loading reads it
    // Text 164 is the refusal, 2293 the question for a claim of kind 2 and 2294 for kind 3. The
    // price takes the place of the two asterisks.
    testdb::buildTableOnce(data().file("DB/String.db"), "String",
                           "ID:INTEGER,str:TEXT\n"
                           "164,too few ingots\n"
                           "2293,pay ** ingots?\n"
                           "2294,pay ** ingots for more?\n");
    // The package manager is shared between tests, so the purse starts empty and a test that pays
    // sets its own amount.
    PackageManager::getInstance()->_yuanBao = 0;
    world.worldScene = scene();  // the reading bars stand in the world scene
  }
  void TearDown() override {
    // The switches live in a shared settings object and would otherwise colour the head bar in
    // later tests.
    for (EAutoGameFnc fn : {EAutoGame_ShowMySelf, EAutoGame_ShowBlood})
      AutoGameSetMgr::getInstance()->SetAutoGameFunEvent(fn, 0);
    testskills::forgetBook();
    PlayerTest::TearDown();
  }

  static std::string roleTable(const std::string& name) {
    std::string csv;
    // A fatal assertion cannot be used in a function that returns a value, so a file that fails to
    // load marks the test as failed and the text is still returned.
    EXPECT_TRUE(databuilder::readTextFile(
        std::string(build_settings::kSourceDir) + "/tests/Role/tables/" + name + ".csv", csv));
    return csv;
  }

  // The requests the server has received, in order.
  std::vector<Bytes> requests() {
    // Called for its effect only; its result is dropped and the recorder is read after it.
    sent();
    std::vector<Bytes> out;
    for (const auto& r : records.recorded()) out.push_back(r.bytes);
    return out;
  }
  // Sets the two values a claim is checked against. Either of them at zero makes
  // SendPickupLeaveExp send nothing.
  void claimable(int exp, int time) {
    local->_LeaveExp = exp;
    local->_LeaveTime = time;
  }
  MessageBoxUi* claimBox() const {
    // Gives null both when no child has the tag and when the child is not a message box, so a null
    // result means that no question is open.
    return dynamic_cast<MessageBoxUi*>(scene()->getChildByTag(109));
  }

  testserver::PlayerMoves records{link.server(), requestNames()};
};

TEST_F(LocalPlayerRecordsNetTest, TitleActivityAndClaimRequestsHaveTheirLayouts) {
  local->sendSetTitle(300);
  local->sendRemoveTitle(301);
  local->sendShowTitle(302, true);
  local->sendShowTitle(303, false);
  local->sendInitTitle();
  local->sendInitActiveData();
  local->sendReceiveActive(3);
  local->sendActivedone(4, -2);
  // The experience only has to be above zero and does not appear in the message. The time is
  // chosen too large for its field: 0x12345 is 74565, and its low 16 bits are 0x2345, or 9029.
  claimable(1, 0x12345);
  local->SendPickupLeaveExp(1);
  const std::vector<Bytes> want = {
      expected::useRoleTitle(kId, 300),     expected::stopRoleTitle(kId, 301),
      expected::showActiveTitle(302, true), expected::showActiveTitle(303, false),
      expected::getRoleTitles(kId),         expected::getActiveInfo(),
      expected::roleActiveReceive(3),       expected::activeDone(4, -2),
      expected::pickupLeaveExp(1, 0x2345)};
  EXPECT_EQ(requests(), want) << "the time cut to 16 bits";
  // 8 bytes of header plus the fields. The activity query is the bare header, showing a title adds
  // a 4-byte id and a 1-byte flag for 13, and the claim adds two 16-bit values for 12.
  const size_t sizes[] = {20, 16, 13, 13, 12, 8, 12, 16, 12};
  for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(want[i].size(), sizes[i]) << i;
}

TEST_F(LocalPlayerRecordsNetTest, OnlyAWornShownTitleShowsOverThePlayer) {
  struct Case {
    const char* what;
    void (*apply)(LocalPlayer*);
    uint32_t current;  // the kept title
    uint32_t shown;    // the player's title, kNoTitle for none
  };
  // The kept record and the title on display are separate. SetTitleShow changes both at once,
  // while insterTitle and clearTitle touch the record alone and leave the display as it was until
  // UpdateShowTitle runs.
  const Case cases[] = {
      {"worn and shown", [](LocalPlayer* p) { p->SetTitleShow(7, 1); }, 7, 7},
      {"worn and hidden", [](LocalPlayer* p) { p->SetTitleShow(7, 2); }, 7, kNoTitle},
      {"no id", [](LocalPlayer* p) { p->SetTitleShow(0, 1); }, 0, kNoTitle},
      {"another id removed",
       [](LocalPlayer* p) {
         p->SetTitleShow(7, 1);
         p->removeTitle(99);
       },
       0, kNoTitle},
      {"an unworn record is not taken",
       [](LocalPlayer* p) {
         p->SetTitleShow(7, 1);
         // The record holds the id, the time and whether the title is worn. With a 0 in the last
         // place it is ignored and title 7 stays.
         p->insterTitle({5, 9, 0});
       },
       7, 7},
      {"a worn record is taken, shown at the refresh",
       [](LocalPlayer* p) {
         p->SetTitleShow(7, 1);
         p->insterTitle({5, 9, 1});
       },
       5, 7},
      {"cleared without a refresh",
       [](LocalPlayer* p) {
         p->SetTitleShow(7, 1);
         p->clearTitle();
       },
       0, 7},
      {"cleared, then refreshed",
       [](LocalPlayer* p) {
         p->SetTitleShow(7, 1);
         p->clearTitle();
         p->UpdateShowTitle();
       },
       0, kNoTitle},
  };
  for (const Case& c : cases) {
    // Both halves are reset, the record by hand and the display by the refresh, so that no case
    // inherits a title from the one before.
    local->_CurTitle = {};
    local->UpdateShowTitle();
    c.apply(local);
    EXPECT_EQ(local->_CurTitle.dwTitleID, c.current) << c.what;
    EXPECT_EQ(local->m_u16ActiveID, c.shown) << c.what;
    EXPECT_EQ(local->m_showTitle, c.shown != kNoTitle) << c.what;
    // The answer follows the title on display, not the kept record: after a worn record 5 is taken
    // without a refresh, 7 still counts as set.
    EXPECT_EQ(local->isSetTitle(7), c.shown == 7) << c.what;
  }
  local->insterTitle({5, 9, 1});
  local->UpdateShowTitle();
  // The time is kept from the record as it was given, here 9.
  EXPECT_EQ(local->_CurTitle.dwTime, 9u);
  EXPECT_TRUE(local->isSetTitle(5));
}

TEST_F(LocalPlayerRecordsNetTest, BuffsAreKeptInArrivalOrderWithTheirRepeats) {
  // The same buff may be held twice, and the list keeps both entries in their places rather than
  // merging them.
  for (int buff : {1020305, 2000101, 1020305, 3000100}) local->addBufferId(buff);
  EXPECT_EQ(local->getBuffersId(), (std::vector<int>{1020305, 2000101, 1020305, 3000100}));
  EXPECT_TRUE(local->hasBuff(2000101));
  local->removeBufferId(1020305);
  EXPECT_EQ(local->getBuffersId(), (std::vector<int>{2000101, 3000100}))
      << "added twice, removed once: none is left";
  EXPECT_FALSE(local->hasBuff(1020305));
  // Puts the removed buff back, so that the table below is checked against 1020305, 2000101 and
  // 3000100.
  local->addBufferId(1020305);
  struct Case {
    int buff;
    bool higherHeld;
  };
  // Only a buff of the same series counts: 1020304 is beaten by the held 1020305, but 1020305
  // itself gives false although 2000101 is a larger number. An equal id is not higher, and 4000100
  // has no relative in the list.
  const Case cases[] = {
      {1020304, true}, {1020300, true},  {1020305, false}, {1020306, false},
      {2000100, true}, {2000101, false}, {3000199, false}, {4000100, false},
  };
  for (const Case& c : cases) EXPECT_EQ(local->hasHighBuff(c.buff), c.higherHeld) << c.buff;
}

TEST_F(LocalPlayerRecordsNetTest, AChargeBuffEndsTheWaitBeforeTheCharge) {
  struct Case {
    State<Role>* before;
    int buff;  // SkillData: 9001 a charge, 9002 a plain hit, 9099 no row
    State<Role>* after;
  };
  State<Role>* waiting = RoleStateBeforeCollide::getInstance();
  State<Role>* charging = RoleStateCollide::getInstance();
  // The skill table is asked whether the buff is a charge, and that ends the wait only in the
  // state before the charge. A plain hit or an id without a row leaves the state alone, and so
  // does a charge buff once the charge is running.
  const Case cases[] = {
      {waiting, 9001, RoleStateStand::getInstance()},
      {waiting, 9002, waiting},
      {waiting, 9099, waiting},
      {charging, 9001, charging},
  };
  for (const Case& c : cases) {
    local->changeToState(c.before);
    local->addBufferId(c.buff);
    EXPECT_EQ(state(), c.after) << c.buff;
    // The buff is recorded whatever happens to the state, even when the table has no row for it.
    EXPECT_TRUE(local->hasBuff(c.buff)) << c.buff;
  }
}

TEST_F(LocalPlayerRecordsNetTest, DailyCountersHoldFortyEntries) {
  // Entries 0 and 13 start at 0xFF and the other 38 at zero, so a start value of zero cannot be
  // assumed for every index.
  for (int i = 0; i < 40; ++i)
    EXPECT_EQ(local->getRoleDayClearInfo(i), i == 0 || i == 13 ? 0xFF : 0) << "at start " << i;
  local->setRoleDayClearInfo(39, 7);
  // Index 39 is the last one. Writes to 40 and -1 are dropped without touching entry 39, and
  // reading those two indexes gives 0.
  local->setRoleDayClearInfo(40, 8);
  local->setRoleDayClearInfo(-1, 9);
  EXPECT_EQ(local->getRoleDayClearInfo(39), 7);
  EXPECT_EQ(local->getRoleDayClearInfo(40), 0);
  EXPECT_EQ(local->getRoleDayClearInfo(-1), 0);
}

TEST_F(LocalPlayerRecordsNetTest, AClaimNeedsExperienceATimeAndAKnownKind) {
  struct Case {
    int exp, time, type;
    bool sent;
  };
  // Kind 1 is free and goes out at once, without a question. Kinds 0 and 4 lie just outside the
  // known range of 1 to 3 and are ignored, as is a claim with no experience or no time.
  const Case cases[] = {
      {0, 10, 1, false}, {5, 0, 1, false}, {5, 10, 1, true}, {5, 10, 0, false}, {5, 10, 4, false},
  };
  for (const Case& c : cases) {
    claimable(c.exp, c.time);
    local->SendPickupLeaveExp(c.type);
  }
  EXPECT_EQ(requests(), std::vector<Bytes>{expected::pickupLeaveExp(1, 10)});
  // The refused claims must not have opened a question either.
  EXPECT_EQ(claimBox(), nullptr);
}

TEST_F(LocalPlayerRecordsNetTest, APaidClaimAsksFirstAndPaysOnlyWithEnoughIngots) {
  boxpictures::BoxPictures pictures;
  struct Case {
    int type;
    int64_t ingots;
    const char* question;
    bool paid;
  };
  // Here kind 2 costs 60 ingots and kind 3 costs 90. The pair 89 and 90 marks the limit: having
  // exactly the price is enough, one ingot less is not.
  const Case cases[] = {
      {2, 60, "pay 60 ingots?", true},
      {3, 89, "pay 90 ingots for more?", false},
      {3, 90, "pay 90 ingots for more?", true},
  };
  // Grows over the cases because the recorder is not emptied between them: after the unpaid second
  // case it still holds just the one claim of the first.
  std::vector<Bytes> want;
  for (const Case& c : cases) {
    claimable(5, 10);
    PackageManager::getInstance()->_yuanBao = c.ingots;
    local->SendPickupLeaveExp(c.type);
    MessageBoxUi* box = claimBox();
    ASSERT_NE(box, nullptr) << c.type;
    EXPECT_EQ(box->getLocalZOrder(), WZ_MESSAGEBOX);
    // The box is titled "notice", and its buttons read "OK" and "cancel".
    EXPECT_EQ(box->getTitle(), "提示");
    EXPECT_EQ(box->getText(), c.question);
    EXPECT_EQ(box->getOkText(), "确定");
    EXPECT_EQ(box->getCancelText(), "取消");
    EXPECT_EQ(requests(), want) << "nothing before the answer";
    pictures.load();
    frame(0);
    boxpictures::tap(box->getOkButton());
    // The box closes on the answer even when the ingots fall short; the player then gets the tool
    // tip instead of a claim.
    EXPECT_EQ(claimBox(), nullptr) << "answered";
    if (c.paid)
      want.push_back(expected::pickupLeaveExp(static_cast<int16_t>(c.type), 10));
    else
      EXPECT_EQ(ToolTip::getInstance()->getText(), "too few ingots");
    EXPECT_EQ(requests(), want) << c.type << " with " << c.ingots;
  }
}

TEST_F(LocalPlayerRecordsNetTest, TheHeadBarFollowsTheSelfAndBloodSwitches) {
  RoleHeadBloodUi* bar = local->getHeadBloodUi();
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(bar->getNameLabel(), nullptr);
  ASSERT_NE(bar->getHpLabel(), nullptr);
  // A known starting colour, so that the cases can tell the green of the switch from the bar's own
  // colour.
  bar->setNameColor(255, 255, 255);
  AutoGameSetMgr* settings = AutoGameSetMgr::getInstance();
  struct Case {
    int self, blood;
    bool locked;  // a map switch holds the player
    engine::Color3B name;
    bool number;
  };
  const engine::Color3B white(255, 255, 255), green(0, 255, 0);
  // The name turns green for the self switch or the map lock, and the number appears for the blood
  // switch or the lock. The last case turns everything off again and expects the white name and
  // the hidden number back.
  const Case cases[] = {
      {1, 0, false, green, false}, {0, 1, false, white, true},  {1, 1, false, green, true},
      {0, 0, true, green, true},   {0, 0, false, white, false},
  };
  for (const Case& c : cases) {
    settings->SetAutoGameFunEvent(EAutoGame_ShowMySelf, c.self);
    settings->SetAutoGameFunEvent(EAutoGame_ShowBlood, c.blood);
    local->_bSwitchMapLock = c.locked;
    // The bar takes over the switches in the frame's update, so one frame has to pass before the
    // checks.
    frame(0.016f);
    EXPECT_EQ(bar->getNameLabel()->getColor(), c.name) << c.self << c.blood << c.locked;
    EXPECT_EQ(bar->getHpLabel()->isVisible(), c.number) << c.self << c.blood << c.locked;
  }
}

TEST_F(LocalPlayerRecordsNetTest, AHitOrANewActionStopsTheReadingBar) {
  const struct {
    const char* what;
    void (*apply)(LocalPlayer*);
  } cases[] = {
      {"hit", [](LocalPlayer* p) { p->onAttackedPlay(); }},
      {"action", [](LocalPlayer* p) { p->doPlayAnimal(RA_RUN, 0.5f, false); }},
  };
  for (const auto& c : cases) {
    MyProgressUi* bar = MyProgressUi::create();
    ASSERT_NE(bar, nullptr);
    bool done = false;
    bar->setOKCallBack2([&done] { done = true; });
    // The bar is found by its tag, 999, in the running scene, so it has to be added under that tag
    // for a hit or an action to stop it.
    scene()->addChild(bar, 10003, 999);
    bar->Start(5);
    c.apply(local);
    EXPECT_EQ(scene()->getChildByTag(999), nullptr) << c.what;
    // Two frames of 5 s are twice the bar's 5 s, so a bar that had only been hidden and still ran
    // would have completed by now.
    frames(2, 5.0f);
    EXPECT_FALSE(done) << c.what << ": stopped, never completed";
  }
  // Both calls look for a bar that is no longer there and must get by without one.
  local->onAttackedPlay();
  local->doPlayAnimal(RA_STAND, 0, false);
  EXPECT_EQ(scene()->getChildByTag(999), nullptr) << "without a bar nothing happens";
}

}  // namespace
