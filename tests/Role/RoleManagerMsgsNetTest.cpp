// The role manager's messages about roles in view over a real connection:
// the test server sends them as the protocol lays them out, the manager's
// handlers change the roles, call their neighbours and the scripts, and
// the server checks the requests byte for byte and answers them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameLogic/NameMgr2.h"
#include "GameLogic/SkillManager.h"
#include "GameLogic/TeamMgr.h"
#include "GameUI/MyProgressUi.h"
#include "GameUI/RoleHeadBloodUi.h"
#include "Proto/RoleManagerMsg.h"
#include "platform/android/Log.h"
#include "support/ExpectedBytes.h"
#include "support/NotingScriptHost.h"
#include "support/RoleMessagesTest.h"
#include "support/SkillBook.h"

namespace {

using testrole::RoleMessagesTest;
using testserver::Bytes;
using testserver::EquipSlot;
using testserver::RoleMessages;
using Names = std::vector<std::string>;

// Checks the manager's message handlers by feeding them whole messages and comparing what they
// leave behind. A test builds messages with RoleMessages, hands them to deliver, then reads values
// on the roles, script calls through luaCalls and the client's requests through sent. luaCalls
// yields the calls since it was last read, while sent keeps growing through a test, so later
// checks list earlier requests again. Roles are not reset between the cases of a table, so the
// order of the cases matters.
constexpr int kBarTag = 999;

class RoleManagerMsgsNetTest : public RoleMessagesTest {
 protected:
  // TeamMgr is a singleton that outlives the test, so it is reset here and again in TearDown to
  // keep one test's team data from the next.
  void SetUp() override {
    RoleMessagesTest::SetUp();
    TeamMgr::getInstance()->InitData();
    TeamMgr::getInstance()->SetShowCount(0);
  }
  void TearDown() override {
    TeamMgr::getInstance()->InitData();
    TeamMgr::getInstance()->SetShowCount(0);
    RoleMessagesTest::TearDown();
  }

  Role* byName(uint32_t id) {
    if (id == kLocal) return local;
    if (id == kOther) return other;
    return monster;
  }
  // Looks the bar up anew on each call, since the manager removes and replaces it during a test
  // and a kept pointer could go stale. Null means that no child has the tag or that the child is
  // not a MyProgressUi.
  MyProgressUi* bar() const { return dynamic_cast<MyProgressUi*>(scene()->getChildByTag(kBarTag)); }
};

constexpr uint64_t bit(int n) { return uint64_t{1} << n; }

// A set bit is stored in its attribute as the bit's own value, not as 1: bit 10 gives ERA_Stall
// 1024 and bit 27 gives ERA_Collect 134217728. A cleared bit leaves 0.
TEST_F(RoleManagerMsgsNetTest, RoleStateBitsSwitchAttributesAndStatesInTheirOrder) {
  struct Case {
    const char* what;
    bool set;
    uint32_t role;
    uint64_t bits;
    int board;  // the stall board after it: 1 shown, 0 none, -1 no player
    std::vector<std::pair<int, int64_t>> attributes;
  };
  const uint64_t all = bit(1) | bit(9) | bit(10) | bit(19) | bit(24) | bit(27);
  // The cases build on one another. The second has no bit 10, yet the board is still shown because
  // the first opened it; the last finds the local player's board still shown from the third, as it
  // clears bit 27 alone.
  const Case cases[] = {
      {"stall and practice, in that order",
       true,
       kOther,
       bit(19) | bit(10),
       1,
       {{ERA_Stall, 1024}, {ERA_Kongfu, 1 << 19}}},
      {"gathering, trade and battle mode",
       true,
       kOther,
       bit(27) | bit(9) | bit(1),
       1,
       {{ERA_Collect, 1 << 27}, {ERA_Exchange, 512}, {ERA_BattleMode, 2}}},
      {"the local player does not gather by message",
       true,
       kLocal,
       bit(27) | bit(10),
       1,
       {{ERA_Collect, 7}, {ERA_Stall, 1024}}},
      {"a monster is no player", true, kMonster, all, -1, {{ERA_Stall, 0}, {ERA_Kongfu, 0}}},
      {"every bit cleared, in the clearing order",
       false,
       kOther,
       all,
       0,
       {{ERA_Stall, 0},
        {ERA_ShuangXiu, 0},
        {ERA_Exchange, 0},
        {ERA_BattleMode, 0},
        {ERA_Kongfu, 0},
        {ERA_Collect, 0}}},
      {"the local player's gathering stays when cleared",
       false,
       kLocal,
       bit(27),
       1,
       {{ERA_Collect, 7}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    other->setAttribute(ERA_ShuangXiu, 1);
    // Neither form of bit 27 produces a 7: setting it would store 1 << 27 and clearing it 0, so a
    // 7 afterwards proves that the message left the local player's gathering alone.
    local->setAttribute(ERA_Collect, 7);
    ASSERT_TRUE(deliver({RoleMessages::roleState(c.set, c.role, c.bits)}));
    // The monster is not a Player, so the cast below would be undefined for it; the -1 in its row
    // keeps it away from the cast.
    if (c.board >= 0) {
      EXPECT_EQ(static_cast<Player*>(byName(c.role))->isStallState(), c.board == 1);
    }
    for (auto [attribute, value] : c.attributes)
      EXPECT_EQ(byName(c.role)->getAttribute(attribute), value) << attribute;
    local->setAttribute(ERA_Collect, 0);
  }
}

TEST_F(RoleManagerMsgsNetTest, PairPracticeEntersEachPlayerInViewSourceFirst) {
  ASSERT_TRUE(
      deliver({RoleMessages::practice(kOther, kLocal), RoleMessages::practice(77, kOther)}));
  EXPECT_EQ(local->getAttribute(ERA_ShuangXiu), 1);
  EXPECT_EQ(other->getAttribute(ERA_ShuangXiu), 1);
}

TEST_F(RoleManagerMsgsNetTest, ValuesStatesWeightAndPkModeReachTheirRoles) {
  roles->BingLuaBattleModeCallFunc("OnBattleMode");
  struct Case {
    const char* what;
    Bytes msg;
    std::function<bool()> holds;
    Names lua;
    std::vector<int16_t> refreshed;
  };
  // The order carries meaning: ES_Dizzy is clear before state 40 must leave it clear, the other
  // player's weight comes while the local flag is still off, and the refused mode 4 must leave the
  // 3 of the case before it.
  const Case cases[] = {
      {"another player's PK value",
       RoleMessages::pkValue(kOther, -5),
       [&] { return other->getAttribute(ERA_PKVALUE) == -5; },
       {},
       {}},
      {"the local PK value is shown again",
       RoleMessages::pkValue(kLocal, 7),
       [&] { return local->getAttribute(ERA_PKVALUE) == 7; },
       {},
       {ERA_PKVALUE}},
      {"the team rating",
       RoleMessages::teamEquip(kOther, 1, 2, 300),
       [&] { return other->getAttribute(ERA_BATTLE_POINT) == 300; },
       {},
       {}},
      {"a state set",
       RoleMessages::state(true, kMonster, ES_Dizzy),
       [&] { return monster->getRoleState(ES_Dizzy); },
       {},
       {}},
      {"and cleared",
       RoleMessages::state(false, kMonster, ES_Dizzy),
       [&] { return !monster->getRoleState(ES_Dizzy); },
       {},
       {}},
      {"a state beyond the role's bits changes nothing",
       RoleMessages::state(true, kMonster, 40),
       [&] { return !monster->getRoleState(ES_Dizzy); },
       {},
       {}},
      {"another player's weight is not the local player's",
       RoleMessages::moveLoading(kOther, 100, 95),
       [&] { return !local->getRoleWeightFull(); },
       {},
       {}},
      {"the local player's weight",
       RoleMessages::moveLoading(kLocal, 100, 95),
       [&] { return local->getRoleWeightFull(); },
       {},
       {}},
      {"the PK mode applies whatever role the answer names",
       RoleMessages::pkState(kOther, 3, 0),
       [&] { return local->getAttribute(ERA_PK_MODE) == 3; },
       {"OnBattleMode 3"},
       {}},
      {"a refused PK mode changes nothing",
       RoleMessages::pkState(kLocal, 4, 1),
       [&] { return local->getAttribute(ERA_PK_MODE) == 3; },
       {},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The refreshed attributes pile up over the cases and are emptied by hand; luaCalls needs no
    // such step because reading it empties it.
    world.refreshed.clear();
    ASSERT_TRUE(deliver({c.msg}));
    EXPECT_TRUE(c.holds());
    EXPECT_EQ(luaCalls(), c.lua);
    EXPECT_EQ(world.refreshed, c.refreshed);
  }
}

// Two lists are compared. The team keeps one entry per buff id and overwrites its times, while the
// local player's own list gains an entry with each add or update message.
TEST_F(RoleManagerMsgsNetTest, BuffsGoToTheTeamAndTheScriptsInBothLayouts) {
  map.buffRow(501, 7001, 1);
  map.buffRow(502, 7102, 0);
  // 7001 charges the player; 7102 is not learned.
  const testskills::BoundBook book;
  SkillTypeData charging = testskills::row(7001);
  charging.iSkillTarget = TARGET_Buffer;
  ASSERT_TRUE(testskills::teach(link, charging));
  roles->setLuaSelRoleBuffCB("OnSelBuff");
  roles->setSelectedRole(kOther);
  // The team panel shows the other player.
  TeamMgr* team = TeamMgr::getInstance();
  team->SetShowCount(1);
  team->m_TeamShowRoleID[0] = kOther;
  // The role's buff list at the team after each message: "id left max".
  const auto listed = [team](uint32_t role) {
    Names out;
    if (const std::vector<BufferData>* list = team->GetBuffData(role))
      for (const BufferData& b : *list)
        out.push_back(std::to_string(b.iBuffID) + " " + std::to_string(b.iLeftTime) + " " +
                      std::to_string(b.iMaxTime));
    return out;
  };
  struct Case {
    const char* what;
    Bytes msg;
    uint32_t role;
    // The team's whole list for the role after the message, in the form listed gives, not just the
    // entry that changed.
    Names calls;
    Names lua;
  };
  // The lists carry over from case to case, so buff 501 keeps its cut times in the later local
  // rows. The cut is a remainder: 5000000000 - 4294967296 = 705032704 and 6000000000 - 4294967296
  // = 1705032704.
  const Case cases[] = {
      {"a shown buff of the local player",
       RoleMessages::buff(false, false, kLocal, 501, 30, 60, 0),
       kLocal,
       {"501 30 60"},
       {"AddMyBuff 1 501 30 60"}},
      {"64-bit times go on as their low 32 bits",
       RoleMessages::buff(true, true, kLocal, 501, 5000000000, 6000000000, 0),
       kLocal,
       {"501 705032704 1705032704"},
       {"AddMyBuff 1 501 705032704 1705032704"}},
      {"a hidden buff is recorded and calls no script",
       RoleMessages::buff(false, true, kLocal, 502, 30, 60, 0),
       kLocal,
       {"501 705032704 1705032704", "502 30 60"},
       {}},
      {"a buff without a row",
       RoleMessages::buff(false, false, kLocal, 503, 30, 60, 0),
       kLocal,
       {"501 705032704 1705032704", "502 30 60", "503 30 60"},
       {}},
      {"an update of the selected role on the team panel",
       RoleMessages::buff(true, false, kOther, 501, 10, 20, 1),
       kOther,
       {"501 10 20"},
       {"OnSelBuff", "TeamNumberAddBuff 2 501 10 20"}},
      {"a hidden buff removed calls the removals anyway",
       RoleMessages::removeBuff(kLocal, 502),
       kLocal,
       {"501 705032704 1705032704", "503 30 60"},
       {"RemoveMyBuff 1 502"}},
      {"a removal of the selected role on the team panel",
       RoleMessages::removeBuff(kOther, 501),
       kOther,
       {},
       {"OnSelBuff", "TeamNumberRemoveBuff 2 501"}},
      {"a removal for a role out of view still reaches the team",
       RoleMessages::removeBuff(88, 501),
       88,
       {},
       {}},
  };
  clearNeighbourCalls();
  luaCalls();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(deliver({c.msg}));
    EXPECT_EQ(listed(c.role), c.calls);
    EXPECT_EQ(luaCalls(), c.lua);
  }
  // The messages append 501, 501, 502 and 503, and the removal takes 502 out again. The second 501
  // is the 64-bit update, which changed the team's entry in place but adds one here.
  EXPECT_EQ(local->getBuffersId(), (std::vector<int>{501, 501, 503}))
      << "the local player's own list: every addition, the removal of 502";
  std::vector<int> charged;
  for (const SkillData* skill : local->_vSkillFlameblade) charged.push_back(skill->id);
  EXPECT_EQ(charged, (std::vector<int>{7001, 7001})) << "one per charging buff of the player";
}

TEST_F(RoleManagerMsgsNetTest, LooksAndFashionFollowTheServer) {
  // The equipment windows' refresh shows by what it asks of the script host.
  NotingScriptHost host;
  setManagerScriptHost(&host);
  // A guard, not an owner: host lives on the stack and the deleter just unregisters it. Declared
  // after host, it runs first on the way out, also when an ASSERT returns early, so the registered
  // pointer does not outlast the host.
  const std::unique_ptr<NotingScriptHost, void (*)(NotingScriptHost*)> unset(
      &host, [](NotingScriptHost*) { setManagerScriptHost(nullptr); });
  const Names refresh{"ManagerScriptHost::showEquipSlots"};
  roles->bindFashionCB("OnFashion");
  std::array<EquipSlot, 8> slots{};
  for (uint8_t i = 0; i < 8; ++i) slots[i] = {4000u + i, i, 0, i == 0 ? uint8_t{1} : uint8_t{0}, 0};
  ASSERT_TRUE(deliver({RoleMessages::avatarEquip(kOther, slots, 99, 1, 0),
                       RoleMessages::avatarEquip(kMonster, slots, 99, 1, 1)}));
  EXPECT_TRUE(other->_isFashion);
  EXPECT_FALSE(other->_isFashionWeapon);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(other->_displayAttrId[i], 4000u + i);
  EXPECT_EQ(luaCalls(), Names{"OnFashion 1 0"}) << "a monster is no player";
  EXPECT_TRUE(noted(refresh).empty());

  // The expected single refresh belongs to the local player; the monster's change must neither ask
  // for one nor alter its looks.
  ASSERT_TRUE(deliver({RoleMessages::equipChange(kLocal, {3001, PDA_Weapon, 0, 0, 0}),
                       RoleMessages::equipChange(kMonster, {3002, PDA_Weapon, 0, 0, 0})}));
  EXPECT_EQ(local->_displayAttrId[PDA_Weapon], 3001u);
  EXPECT_EQ(monster->_displayAttrId[PDA_Weapon], 0u);
  EXPECT_EQ(noted(refresh), refresh);

  // The requests: only a change is asked for, and the flags follow the
  // server's answer.
  roles->showFashion(false, 0);
  // Switching off what is already off sends nothing, and neither does kind 2. The next call turns
  // the first flag on and sends (true, false).
  roles->showFashion(true, 2);
  roles->showFashion(true, 0);
  // The flag changes when the answer arrives, and the calls after this wait are compared with it:
  // by then (true, 0) is no change, and (true, 1) sends both flags as (true, true).
  ASSERT_TRUE(link.pumpUntil([&] { return local->_isFashion; }));
  roles->showFashion(true, 0);
  roles->showFashion(true, 1);
  ASSERT_TRUE(link.pumpUntil([&] { return local->_isFashionWeapon; }));
  EXPECT_EQ(sent({"NET_SIC_fashion"}),
            (std::vector<Bytes>{expected::fashion(true, false), expected::fashion(true, true)}));
  EXPECT_EQ(luaCalls(), (Names{"OnFashion 1 0", "OnFashion 1 1"}));
  EXPECT_EQ(side.refused(), 0u);
}

TEST_F(RoleManagerMsgsNetTest, TheBattleModeRequestIsAnsweredWithTheMode) {
  roles->BingLuaBattleModeCallFunc("OnBattleMode");
  roles->SetBattleMode(ERolePK_Guild);
  // SetBattleMode sends a request and the attribute changes with the answer. Once it has changed,
  // the server must have had the request, so sent can be read without another wait.
  ASSERT_TRUE(link.pumpUntil([&] { return local->getAttribute(ERA_PK_MODE) == ERolePK_Guild; }));
  EXPECT_EQ(sent({"NET_SIC_change_pk_value"}),
            std::vector<Bytes>{expected::changePkValue(ERolePK_Guild)});
  EXPECT_EQ(luaCalls(), Names{"OnBattleMode 1"});
}

TEST_F(RoleManagerMsgsNetTest, SpeechOutOfViewIsKeptUntilTaken) {
  std::u16string full(256, u'a');
  // Two lines for 77, a short one and then a long one: if kept lines were joined, the first read
  // below would begin with the older text.
  ASSERT_TRUE(deliver({RoleMessages::say(kOther, u"你好"), RoleMessages::say(77, u"old"),
                       RoleMessages::say(77, full), RoleMessages::say(0, u"nobody")}));
  ASSERT_NE(other->getHeadBloodUi(), nullptr);
  EXPECT_FALSE(other->getHeadBloodUi()->getSayNode()->getChildren().empty()) << "shown at once";
  EXPECT_EQ(roles->getSayRecode(77), std::string(256, 'a'))
      << "the later line replaces the older; a full field ends at its end";
  EXPECT_EQ(roles->getSayRecode(77), "") << "taken once";
  EXPECT_EQ(roles->getSayRecode(0), "nobody") << "id 0 finds no role";
  // The other player is in view, so its line went to the head bar and nothing was kept for it.
  EXPECT_EQ(roles->getSayRecode(kOther), "");
}

// The report that a bar's end sends: true when the bar ran its full time, false when it was
// replaced or stopped early. The parameter is the one the bar was opened with.
Bytes report(bool succeeded, const std::string& parameter) {
  return expected::pullProgressBar(1, succeeded, parameter);
}

TEST_F(RoleManagerMsgsNetTest, AServerBarReplacesTheOneShownAndCountsWholeSeconds) {
  ASSERT_TRUE(deliver({RoleMessages::progressBar(kLocal, 5000, "a")}));
  MyProgressUi* first = bar();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->getLocalZOrder(), 10003);
  // Half a second into a bar of 5 s, so the first bar is still running when the second replaces
  // it, and it is reported as not succeeded.
  frames(2, 0.25f);
  ASSERT_TRUE(deliver({RoleMessages::progressBar(kLocal, 3000, "b"),
                       RoleMessages::progressBar(kOther, 3000, "not mine")}));
  ASSERT_NE(bar(), nullptr);
  EXPECT_EQ(bar()->getParameter(), "b");
  // 13 frames of 0.25 s make 3.25 s, one frame past the 3 s of the bar.
  frames(13, 0.25f);
  EXPECT_EQ(bar(), nullptr);
  EXPECT_EQ(sent({"NET_SIC_PullProgressBar"}),
            (std::vector<Bytes>{report(false, "a"), report(true, "b")}));

  ASSERT_TRUE(deliver({RoleMessages::progressBar(kLocal, 999, "z")}));
  // In whole seconds 999 / 1000 is 0, so a single short frame ends the bar, and it still counts as
  // succeeded.
  frame(0.016f);
  EXPECT_EQ(bar(), nullptr) << "999 ms is a bar of 0 s";

  // A parameter that fills its field ends there; the report cuts it to 255.
  const std::string full(256, 'p');
  ASSERT_TRUE(deliver({RoleMessages::progressBar(kLocal, 9000, full)}));
  ASSERT_NE(bar(), nullptr);
  EXPECT_EQ(bar()->getParameter(), full);
  roles->StopReadProgress();
  EXPECT_EQ(bar(), nullptr);
  EXPECT_EQ(sent({"NET_SIC_PullProgressBar"}),
            (std::vector<Bytes>{report(false, "a"), report(true, "b"), report(true, "z"),
                                report(false, full.substr(0, 255))}));
}

TEST_F(RoleManagerMsgsNetTest, AnActionOfTheLocalPlayerStopsTheBar) {
  ASSERT_TRUE(deliver({RoleMessages::progressBar(kLocal, 5000, "r")}));
  ASSERT_NE(bar(), nullptr);
  // No frame runs between the action and the check, so the bar has to go within doPlayAnimal
  // itself.
  local->doPlayAnimal(RA_ATTACK, 0.5f, false);
  EXPECT_EQ(bar(), nullptr);
  EXPECT_EQ(sent({"NET_SIC_PullProgressBar"}), std::vector<Bytes>{report(false, "r")});
}

// Every message a byte short of its layout is dropped with one line.
TEST_F(RoleManagerMsgsNetTest, AShortMessageIsDroppedWithOneLine) {
  map.buffRow(501, 7001, 1);
  const std::vector<Bytes> whole = {
      RoleMessages::equipChange(kOther, {3001, PDA_Weapon, 0, 0, 0}),
      RoleMessages::roleState(true, kOther, bit(10)),
      RoleMessages::roleState(false, kOther, bit(10)),
      RoleMessages::practice(kOther, kLocal),
      RoleMessages::pkValue(kOther, 9),
      RoleMessages::teamEquip(kOther, 1, 2, 3),
      RoleMessages::avatarEquip(kOther, {}, 0, 1, 1),
      RoleMessages::buff(false, false, kLocal, 501, 1, 2, 0),
      RoleMessages::buff(false, true, kLocal, 501, 1, 2, 0),
      RoleMessages::buff(true, false, kLocal, 501, 1, 2, 0),
      RoleMessages::buff(true, true, kLocal, 501, 1, 2, 0),
      RoleMessages::removeBuff(kLocal, 501),
      RoleMessages::state(true, kOther, ES_Dizzy),
      RoleMessages::state(false, kOther, ES_Dizzy),
      RoleMessages::progressBar(kLocal, 5000, "x"),
      RoleMessages::pkState(kLocal, 2, 0),
      RoleMessages::say(kOther, u"hi"),
      RoleMessages::moveLoading(kLocal, 1, 1),
      RoleMessages::ride(true, kOther, 0),
      RoleMessages::ride(false, kOther, 0),
      RoleMessages::rideData(50, 1, 2),
  };
  for (const Bytes& msg : whole) {
    Bytes shortMsg(msg.begin(), msg.end() - 1);
    // The size field shrinks with the data, so the message stays consistent and is short against
    // its layout alone. The size is little-endian at offset 4: 299 bytes is 0x012B, stored as 2B
    // and 01. The two upper bytes stay as they are, which suits sizes below 65536.
    shortMsg[4] = static_cast<uint8_t>(shortMsg.size());
    shortMsg[5] = static_cast<uint8_t>(shortMsg.size() >> 8);
    SCOPED_TRACE(testserver::id_of(msg));
    android::LogCapture log;
    ASSERT_TRUE(deliver({shortMsg}));
    EXPECT_EQ(log.lines().size(), 1u);
  }
  // A handler has to check the length before it acts: one that applied the leading fields and then
  // gave up on the missing byte would show in these checks.
  EXPECT_TRUE(
      noted({"Player::", "Role::", "LocalPlayer::", "TeamMgr::", "Skill", "Package"}).empty());
  EXPECT_EQ(luaCalls(), Names{});
  EXPECT_EQ(bar(), nullptr);
  EXPECT_EQ(other->getAttribute(ERA_PKVALUE), 0);
  EXPECT_EQ(local->_rideLv, 1u);
}

TEST_F(RoleManagerMsgsNetTest, AfterDestoryNoMessageReachesTheManager) {
  map.buffRow(501, 7001, 1);
  roles->setLuaSelRoleBuffCB("OnSelBuff");
  roles->setSelectedRole(kOther);
  roles->destory();
  // The unknown guild gives an empty name, and the answer for it, last in the batch below, must
  // not reach the role either.
  EXPECT_EQ(roles->getGuildName(kOther, 9001), "");
  ASSERT_TRUE(deliver({
      RoleMessages::equipChange(kOther, {3001, PDA_Weapon, 0, 0, 0}),
      RoleMessages::roleState(true, kOther, bit(10)),
      RoleMessages::practice(kOther, kOther),
      RoleMessages::pkValue(kOther, 9),
      RoleMessages::teamEquip(kOther, 1, 2, 3),
      RoleMessages::avatarEquip(kOther, {}, 0, 1, 1),
      RoleMessages::buff(false, true, kOther, 501, 1, 2, 0),
      RoleMessages::removeBuff(kOther, 501),
      RoleMessages::state(true, kOther, ES_Dizzy),
      RoleMessages::say(kOther, u"hi"),
      RoleMessages::say(78, u"kept?"),
      RoleMessages::ride(true, kOther, 0),
      RoleMessages::ride(false, kOther, 0),
      RoleMessages::moveLoading(kOther, 1, 1),
      RoleMessages::guildName(9001, u"late"),
  }));
  EXPECT_TRUE(noted({"Player::", "Role::", "TeamMgr::", "Skill", "Package"}).empty());
  EXPECT_EQ(luaCalls(), Names{});
  EXPECT_FALSE(other->_isFashion);
  EXPECT_EQ(other->getAttribute(ERA_PKVALUE), 0);
  EXPECT_EQ(other->getAttribute(ERA_BATTLE_POINT), 0);
  EXPECT_FALSE(other->getRoleState(ES_Dizzy));
  // 78 is out of view, so a handler still bound would have kept its line.
  EXPECT_EQ(roles->getSayRecode(78), "");
  EXPECT_NE(other->_guildID, 9001u);
}

}  // namespace

// A manager that ends while bound gives its messages back, and binding it
// twice binds it once: a handler of a manager that is gone would run on
// freed memory (AddressSanitizer in debug).
TEST_F(RoleManagerMsgsNetTest, AManagerThatEndsBoundHearsNothingMore) {
  struct Second : RoleManager {};
  {
    Second second;
    second.registerMsg();
    second.registerMsg();
  }
  // These go out after the second manager has ended. Its end must take back its own handlers and
  // leave those of roles in place, which the line kept for 77 shows.
  ASSERT_TRUE(deliver({RoleMessages::say(77, u"late"), RoleMessages::moveLoading(kLocal, 5, 6)}));
  EXPECT_EQ(roles->getSayRecode(77), "late") << "the manager in use still hears it";
}
