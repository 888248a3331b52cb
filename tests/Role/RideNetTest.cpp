// The mounts and the guild names over a real connection: the local
// player's mount requests behind their bar, the notices that refuse them,
// the server's answers for every player with the script event and the
// level notices, and roles waiting for a guild's name.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "GameLogic/ManagerSources.h"
#include "GameLogic/NameMgr2.h"
#include "GameUI/MyProgressUi.h"
#include "GameUI/ToolTip.h"
#include "support/ExpectedBytes.h"
#include "support/RoleMessagesTest.h"

namespace {

using testrole::RoleMessagesTest;
using testserver::Bytes;
using testserver::RoleMessages;
using Names = std::vector<std::string>;

// Selects which recorded messages count as mount requests. The order here does not matter: the
// byte-for-byte test expects them back in the order they were sent.
const Names kMountRequests = {"NET_SIC_Up_Mount", "NET_SIC_Down_Mount", "NET_SIC_tog_ride",
                              "NET_SIC_get_raid_att"};

class RideNetTest : public RoleMessagesTest {
 protected:
  // The tooltip is a singleton, so a notice left by earlier work is hidden first. The requests
  // already recorded during the start are counted here so that requests() can leave them out.
  void SetUp() override {
    RoleMessagesTest::SetUp();
    ToolTip::getInstance()->hide();
    startRequests = sent(kMountRequests).size();
  }
  void TearDown() override {
    ToolTip::getInstance()->hide();
    RoleMessagesTest::TearDown();
  }

  // The progress bar is recognised by its tag, 999, among the scene's children.
  bool barShown() const { return scene()->getChildByTag(999) != nullptr; }
  // The notice shown, emptied for the next look; empty when none.
  static std::string notice() {
    // The text is copied before the tooltip is hidden. Each look consumes the notice, so a second
    // call gives an empty string unless a new notice was shown in between.
    ToolTip* tip = ToolTip::getInstance();
    std::string text = tip->isShown() ? tip->getText() : "";
    tip->hide();
    return text;
  }
  // The mount requests sent since the test began.
  std::vector<Bytes> requests() {
    // Skips the first startRequests entries, which relies on the server's record growing at the
    // end and not being cleared during a test.
    std::vector<Bytes> all = sent(kMountRequests);
    return {all.begin() + static_cast<long>(startRequests), all.end()};
  }

  size_t startRequests = 0;
};

// The first press starts the bar and the second, a quarter of a second later, must neither add
// another bar nor start the time again: two more frames, 0.75 seconds in total, are enough to
// finish it.
TEST_F(RideNetTest, TwoPressesWithinTheBarMakeOneRequestWhenItCompletes) {
  roles->sendRideMsg();
  frame(0.25f);
  roles->sendRideMsg();
  size_t bars = 0;
  // Counts the children by hand because a lookup by tag would find one bar and hide a second.
  for (engine::Node* child : scene()->getChildren()) bars += child->getTag() == 999 ? 1 : 0;
  EXPECT_EQ(bars, 1u);
  EXPECT_TRUE(requests().empty()) << "nothing before the bar completes";
  frames(2, 0.25f);
  EXPECT_FALSE(barShown());
  // The Lua call comes from the server's answer, so once it is seen the request has surely been
  // recorded and can be compared.
  ASSERT_TRUE(link.pumpUntil([&] { return eval("#calls") == "1"; }));
  EXPECT_EQ(luaCalls(), Names{"OnRideState 1"});
  EXPECT_EQ(requests(), std::vector<Bytes>{expected::upMount()});
  EXPECT_TRUE(local->isRider()) << "the answer mounts the player";
  EXPECT_EQ(side.refused(), 0u);
}

// Each case puts the player in a state that forbids the request, presses, and expects a notice
// with no bar left. The cases share one player, so the loop undoes each arrangement before the
// next.
TEST_F(RideNetTest, RefusedRequestsShowTheirNoticeAndSendNothing) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    std::function<void()> press;
    std::string text;
  };
  auto mount = [this] { roles->sendRideMsg(); };
  auto toggle = [this] { roles->togRide(1); };
  // A map face whose current map is an instance map, in place of the one
  // registered while the case runs.
  struct InstanceMap : ManagerMap {
    // The map id and the instance check agree on 3017, which is what makes the current map count
    // as an instance.
    void SetAutoFindMap(bool) override {}
    unsigned curMapId() const override { return 3017; }
    bool isInstanceMap(unsigned id) const override { return id == 3017; }
  } instanceMap;
  // Remembered before any case runs. It must be put back because instanceMap lives on this test's
  // stack and would otherwise stay registered after it is gone.
  ManagerMap* mapBefore = &managerMap();
  const Case cases[] = {
      {"practising in pairs", [this] { local->setAttribute(ERA_ShuangXiu, 1); }, mount, "busy"},
      {"keeping a stall", [this] { local->setAttribute(ERA_Stall, 1024); }, mount, "busy"},
      {"in an instance", [&] { setManagerMap(&instanceMap); }, mount, "not here"},
      {"a stall opened while the bar ran",
       [this] {
         // Here the press succeeds and the bar starts; the stall opens afterwards. The three
         // frames of 0.25 seconds then finish the bar, so the state has to be checked again at its
         // end.
         roles->sendRideMsg();
         local->setAttribute(ERA_Stall, 1024);
       },
       [this] { frames(3, 0.25f); }, "busy"},
      {"thirty mode changes today", [this] { local->setRoleDayClearInfo(6, 30); }, toggle,
       "too many changes"},
      {"a mount of level 120", [this] { local->setRideLv(120); }, toggle, "mount too high"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.arrange();
    c.press();
    EXPECT_FALSE(barShown());
    EXPECT_EQ(notice(), c.text);
    local->setAttribute(ERA_ShuangXiu, 0);
    local->setAttribute(ERA_Stall, 0);
    local->setRoleDayClearInfo(6, 0);
    local->setRideLv(1);
    setManagerMap(mapBefore);
  }
  // Looked at once after all cases, so a request slipping out of any one of them fails the test.
  EXPECT_TRUE(requests().empty());
}

// The cases run in order on the same players: the third dismounts the player that the first one
// mounted. The Lua event does not need the role to be in view, as id 77 shows, while a failed
// answer raises no event and changes nobody.
TEST_F(RideNetTest, TheServersAnswersRaiseTheRideEventAndItsRefusal) {
  struct Case {
    const char* what;
    Bytes msg;
    bool button;
    Names lua;
    Names calls;
    std::string text;
  };
  // Refusal 26 gives a notice only if the player's own button asked for the mount. The same code
  // without the button, or code 5 with it, stays silent.
  const Case cases[] = {
      {"another player mounts",
       RoleMessages::ride(true, kOther, 0),
       false,
       {"OnRideState 1"},
       {"Player::enterRideState 2"},
       ""},
      {"a player out of view mounts",
       RoleMessages::ride(true, 77, 0),
       false,
       {"OnRideState 1"},
       {},
       ""},
      {"another player dismounts",
       RoleMessages::ride(false, kOther, 0),
       false,
       {"OnRideState 0"},
       {"Player::exitRideState 2"},
       ""},
      {"a failed dismount", RoleMessages::ride(false, kOther, 3), false, {}, {}, ""},
      {"refused after the button", RoleMessages::ride(true, kLocal, 26), true, {}, {}, "refused"},
      {"refused without the button", RoleMessages::ride(true, kLocal, 26), false, {}, {}, ""},
      {"another refusal is silent", RoleMessages::ride(true, kLocal, 5), true, {}, {}, ""},
      {"the mode toggle's answer does nothing", RoleMessages::togRide(1, 2, 0), false, {}, {}, ""},
  };
  // The players in view whose mount changed, as "Player::enterRideState ID"
  // or "Player::exitRideState ID".
  const auto rideChanges = [this](const std::map<uint32_t, bool>& before) {
    // Compares each player's state with the one saved before the delivery. The saved value decides
    // the word: a player who rode and no longer does has exited. Players who have left the view
    // are skipped.
    Names changes;
    for (const auto& [id, rode] : before) {
      const Role* role = roles->findRoleOny(id);
      if (role && role->isRider() != rode)
        changes.push_back(std::string(rode ? "Player::exitRideState " : "Player::enterRideState ") +
                          std::to_string(id));
    }
    return changes;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    local->_bRideButton = c.button;
    // The snapshot has to be taken before the delivery, and it holds just those of the two players
    // that exist at that moment.
    std::map<uint32_t, bool> before;
    for (uint32_t id : {kLocal, kOther})
      if (const Role* role = roles->findRoleOny(id)) before[id] = role->isRider();
    ASSERT_TRUE(deliver({c.msg}));
    EXPECT_EQ(luaCalls(), c.lua);
    EXPECT_EQ(rideChanges(before), c.calls);
    EXPECT_EQ(notice(), c.text);
    // The button flag is checked only where a notice is expected; the silent cases make no
    // statement about it.
    if (!c.text.empty()) {
      EXPECT_FALSE(local->_bRideButton) << "the button is answered once";
    }
  }
}

// The server is told to refuse mounts, so one run covers both a dismount that is answered and a
// mount that is refused.
TEST_F(RideNetTest, TheRequestsGoOutByteForByte) {
  side.refuseMount(true);
  local->_bRideButton = true;
  roles->togRide(3);
  roles->syncRideData();
  roles->sendUnRideMsg();
  // The mount is called last and waits for its bar besides, so its bytes come after the other
  // three, which go out without a bar.
  roles->sendRideMsg();
  frames(3, 0.25f);
  // The refusal clears the button flag, which makes the flag the sign that the answer has arrived
  // and the notice can be read.
  ASSERT_TRUE(link.pumpUntil([&] { return !local->_bRideButton; }));
  EXPECT_EQ(notice(), "refused");
  ASSERT_TRUE(link.pumpUntil([&] { return luaCalls() == Names{"OnRideState 0"}; }))
      << "the server's dismount answer";
  // While the player runs, a dismount is not sent. The expected list therefore holds a single
  // dismount, the one from before the run.
  local->setRoleAct(RA_RUN);
  roles->sendUnRideMsg();
  EXPECT_EQ(requests(), (std::vector<Bytes>{expected::togRide(3), expected::getRaidAtt(),
                                            expected::downMount(), expected::upMount()}))
      << "no dismount while running";
  EXPECT_EQ(side.refused(), 0u);
}

// Each case is judged against the level left by the one before, so their order is part of the
// test. A notice appears when the shown step or grade changes, also on the way down.
TEST_F(RideNetTest, AMountGradeChangeShowsItsStepAndGrade) {
  struct Case {
    int level;
    std::string text;
  };
  // For 10 to 12 the step is (level - 1) / 10 and the grade (level - 1) % 10 + 1, so 11 gives step
  // 1 grade 1. Level 200 would be step 19 by that sum but stops at step 11 grade 10, and 130 after
  // it shows nothing new.
  const Case cases[] = {
      {1, ""},  // the start's first data was level 1
      {10, "step 0 grade 10"},
      {11, "step 1 grade 1"},
      {12, "step 1 grade 2"},
      {12, ""},
      {200, "step 11 grade 10"},
      {130, ""},
      {1, "step 0 grade 1"},
      {0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    ASSERT_TRUE(deliver({RoleMessages::rideData(c.level, 40, 7)}));
    EXPECT_EQ(notice(), c.text);
    // The stored level is the server's own number, not the limited one: 200 stays 200, and 0 is
    // stored although it shows nothing.
    EXPECT_EQ(local->_rideLv, static_cast<uint32_t>(c.level));
    EXPECT_EQ(local->_rideId, 7u);
    EXPECT_EQ(local->_rideCurExp, 40u);
  }
}

// The level goes from 1 for the old player to 50 for the new one. That would be a visible change,
// yet the first data a player receives only sets its starting point.
TEST_F(RideNetTest, TheFirstMountDataOfANewPlayerShowsNoNotice) {
  EXPECT_EQ(notice(), "") << "the start's answer";
  roles->destory();
  side.setMount(50, 0, 1);
  // The old player went with the manager's reset, so the fixture's pointer must be replaced before
  // it is used again.
  local = startWorld(kLocal, {2400, 1600});
  ASSERT_TRUE(link.pumpUntil([&] { return local->_bRideInit; }));
  EXPECT_EQ(local->_rideLv, 50u);
  EXPECT_EQ(notice(), "");
}

// Asking for an unknown name returns an empty string and notes the role as waiting. Roles wait in
// a set, so asking twice for the same role leaves one entry.
TEST_F(RideNetTest, RolesWaitingForAGuildNameAreLabelledWhenItArrives) {
  const uint32_t guild = 4100;  // the name service keeps guild names for the process
  side.knowGuild(guild, u"Wolves");
  EXPECT_EQ(roles->getGuildName(kOther, guild), "");
  EXPECT_EQ(roles->getGuildName(kLocal, guild), "");
  EXPECT_EQ(roles->getGuildName(kOther, guild), "");
  EXPECT_EQ(RoleManagerTestAccess::guildWaits(roles).at(guild), (std::set<uint32_t>{1, 2}));
  // Earlier queries of the process may be asked first, one guild a frame.
  ASSERT_TRUE(link.pumpUntil([&] {
    // The name service works from its update, so the loop has to drive it as well as the
    // connection until the waiting list is empty.
    NameMgr2::getInstance()->update(0.1f);
    return RoleManagerTestAccess::guildWaits(roles).empty();
  }));
  EXPECT_EQ(other->_guildID, guild);
  EXPECT_EQ(local->_guildID, guild);
  EXPECT_EQ(roles->getGuildName(kOther, guild), "Wolves");
  EXPECT_TRUE(RoleManagerTestAccess::guildWaits(roles).empty()) << "a known name needs no wait";
}

}  // namespace
