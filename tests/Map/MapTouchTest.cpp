// Touches on the map through the platform's touch injection: the receiver
// that no window took a touch from, the tap's rules in their order, the
// double-tap delay on the driven engine clock, the roles a tap picks, the
// gathering steps, and the automatic battle's tip reaching a listener in a
// real Lua script.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "Base/NeighbourCalls.h"
#include "BuildSettings.h"
#include "Framework/ClientUpdate.h"
#include "GameLogic/StallMgr.h"
#include "GameUI/NPCMgr.h"
#include "MapWorldFixture.h"
#include "Role/GameSettings.h"
#include "Script/CppLua.h"
#include "Script/LuaControl.h"
#include "Script/LuaEventManage.h"

namespace {

using Calls = std::vector<std::string>;

// What every tap that gets past the automatic battle stops first.
const Calls kStops = {"CancelClickAim", "setAutoRun 0", "StopGather"};

Calls operator+(Calls a, const Calls& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

engine::TouchInput* input() { return engine::Director::getInstance()->getTouchInput(); }

// 20 x 20 tiles of 48 x 32; (12, 10) is blocked. Map 1 is an ordinary
// scene, map 2 a gathering scene, on the same terrain.
class MapTouch : public MapWorldTest {
 protected:
  void SetUp() override {
    MapWorldTest::SetUp();
    // No tuning row was read: the double-click time is its default. The
    // network pump runs as in the world scene; double taps read its clock.
    ASSERT_FLOAT_EQ(Role::gDoubleClickTime, 0.4f);
    ClientUpdate::getInstance()->init();
    // The joystick's start area is empty, so a drag on the map stays the
    // map's; the tests set the joystick's own flags where they need it.
    GameSettings::getInstance()->SetJoystickRangeX(0);
    const std::string copy = named("t");
    writeMaps({{1, named("m1"), copy, 0}, {2, named("m2"), copy, 2}});
    writeObjects({{named("m1"), "", {}}, {named("m2"), "", {}}});
    std::string grid;
    for (int y = 19; y >= 0; --y) {
      grid += y == 10 ? "............#.......\n" : std::string(20, '.') + "\n";
    }
    writeTerrains({{copy,
                    mapsource::baseCells(48, 32, "md5"),
                    {{"grid.txt", grid}, {"data.plist", plist::base(0, "{1,1}", "1", "")}}}});
    readTables();
    m_player.standAt(engine::Vec2(480, 320), CCMapPoint(10, 10));
    ASSERT_TRUE(openById(1));
    // Screen points are map points: no zoom, the camera at the origin.
    maps()->scaleMap(1.0f);
    frame(1.0f);
    m_player.calls.clear();
  }

  void TearDown() override {
    GameSettings::getInstance()->SetJoystickRangeX(33);
    MapWorldTest::TearDown();
  }

  void tap(const engine::Vec2& at) {
    input()->touchBegan(1, at);
    input()->touchEnded(1, at);
  }
  void drag(const engine::Vec2& from, const engine::Vec2& to) {
    input()->touchBegan(1, from);
    input()->touchMoved(1, to);
    input()->touchEnded(1, to);
  }
  // Frames of the given seconds in steps of 50 ms.
  void wait(float seconds) {
    const auto steps = std::lround(seconds * 20.0f);
    for (long i = 0; i < steps; ++i) frame(0.05f);
  }

  TileRole* role(uint32_t id, eCreatureType kind) {
    m_standing.push_back(std::make_unique<TileRole>(id, kind, CCMapPoint(3, 3)));
    m_roles.roles[id] = m_standing.back().get();
    return m_standing.back().get();
  }

  std::vector<std::unique_ptr<TileRole>> m_standing;
};

const engine::Vec2 kFree(300, 200);     // tile (6, 6)
const engine::Vec2 kBlocked(580, 320);  // tile (12, 10), 100 px right of the player

// Each scenario, then a second of frames; what the local player was asked.
TEST_F(MapTouch, TapScenarios) {
  struct Scenario {
    const char* name;
    std::function<void()> setup;
    std::function<void()> act;
    Calls calls;
    std::vector<uint32_t> selections;
  };
  const auto tapFree = [this] { tap(kFree); };
  const Calls walk = {"DownMouseStatus -1", "runPathTo 300,200"};
  const Scenario scenarios[] = {
      {"a ground tap walks there after the double-tap delay", nullptr, tapFree, kStops + walk, {}},
      {"a busy player ignores it",
       [this] { m_player.setAttribute(ERA_Stall, int64_t{1}); },
       tapFree,
       {},
       {}},
      {"dual practice too",
       [this] { m_player.setAttribute(ERA_ShuangXiu, int64_t{1}); },
       tapFree,
       {},
       {}},
      {"trading too", [this] { m_player.setAttribute(ERA_Exchange, int64_t{2}); }, tapFree, {}, {}},
      {"a drag is no tap but still stops",
       nullptr,
       [this] { drag(kFree, kFree + engine::Vec2(6, 0)); },
       kStops,
       {}},
      {"a move of 5 px is still a tap",
       nullptr,
       [this] { drag(kFree, kFree + engine::Vec2(3, 4)); },
       kStops + Calls{"DownMouseStatus -1", "runPathTo 303,204"},
       {}},
      {"the joystick's hold-off ends it after the stops",
       [] { MapManagerTestAccess::joystick(maps())->_nTouchFrame = 0.2f; },
       tapFree,
       kStops,
       {}},
      {"a dragged joystick refuses the touch",
       [] { MapManagerTestAccess::joystick(maps())->_bShow = true; },
       tapFree,
       {"CancelClickAim", "setAutoRun 0"},
       {}},
      {"a skill waiting for its point is used there",
       [this] {
         m_player.touchSkill = 12;
         learn(1205);
       },
       tapFree,
       kStops + Calls{"onUserSkillActive 1205 300,200"},
       {}},
      {"a waiting skill not learned leaves an ordinary tap",
       [this] { m_player.touchSkill = 13; },
       tapFree,
       kStops + walk,
       {}},
      {"a monster is selected and nothing more",
       [this] {
         role(21, CT_MONSTER);
         m_roles.clicked = 21;
       },
       tapFree,
       kStops,
       {21}},
      {"an NPC is not selected",
       [this] {
         role(22, CT_NPC);
         m_roles.clicked = 22;
       },
       tapFree,
       kStops,
       {}},
      {"the local player under the tap is ground",
       [this] { m_roles.clicked = m_player._id; },
       tapFree,
       kStops + walk,
       {}},
      {"a role gone meanwhile ends the tap", [this] { m_roles.clicked = 99; }, tapFree, kStops, {}},
      {"two ground taps 300 ms apart cancel each other",
       nullptr,
       [this] {
         tap(kFree);
         wait(0.3f);
         tap(kFree + engine::Vec2(48, 0));
       },
       kStops + kStops,
       {0}},
      {"two taps 500 ms apart walk to both",
       nullptr,
       [this] {
         tap(kFree);
         wait(0.5f);
         tap(kFree + engine::Vec2(48, 0));
       },
       kStops + walk + kStops + Calls{"DownMouseStatus -1", "runPathTo 348,200"},
       {}},
      {"in attack mode a ground tap only leaves it",
       [this] { m_player._attackState = true; },
       tapFree,
       kStops + Calls{"setExitAttackState"},
       {}},
      {"a blocked tile of an ordinary map goes nowhere",
       nullptr,
       [this] { tap(kBlocked); },
       kStops + Calls{"DownMouseStatus -1"},
       {}},
  };
  for (const Scenario& s : scenarios) {
    m_player.calls.clear();
    for (int state : {ERA_Stall, ERA_ShuangXiu, ERA_Exchange})
      m_player.setAttribute(state, int64_t{0});
    m_player._attackState = false;
    m_player.touchSkill = 0;
    m_roles.clicked = 0;
    m_roles.roles.clear();
    m_roles.selections.clear();
    SkillManager::getInstance()->destroy();
    MapManagerTestAccess::joystick(maps())->_bShow = false;
    MapManagerTestAccess::joystick(maps())->_nTouchFrame = 0;
    if (s.setup) s.setup();
    s.act();
    wait(1.0f);
    EXPECT_EQ(m_player.calls, s.calls) << s.name;
    EXPECT_EQ(m_roles.selections, s.selections) << s.name;
  }
}

TEST_F(MapTouch, AnNpcTapGoesToTheQuestManagerThenTheNpcService) {
  role(22, CT_NPC)->_typeID = 4100;
  m_roles.clicked = 22;
  NPCMgr::getInstance()->m_iNPCID = 0;
  m_talk.accepts = false;
  tap(kFree);
  EXPECT_EQ(m_talk.calls.size(), 1u);
  EXPECT_EQ(m_talk.calls[0], std::make_tuple(4100u, 22ul, 500));
  EXPECT_EQ(NPCMgr::getInstance()->m_iNPCID, 0u) << "refused";
  m_talk.accepts = true;
  wait(1.0f);
  tap(kFree);
  EXPECT_EQ(NPCMgr::getInstance()->m_iNPCID, 4100u);
  EXPECT_TRUE(m_roles.selections.empty());
}

TEST_F(MapTouch, AStallKeepersTapOpensTheStall) {
  TileRole* seller = role(77, CT_PLAYER);
  seller->setAttribute(ERA_Stall, int64_t{1});
  seller->stallName = "Bob's";
  m_roles.clicked = 77;
  clearNeighbourCalls();
  tap(kFree);
  EXPECT_EQ(m_roles.selections, (std::vector<uint32_t>{77}));
  EXPECT_EQ(StallMgr::getInstance()->GetPlayerStallTitle(), "Bob's")
      << "the goods request itself goes out unconnected here";
  seller->setAttribute(ERA_Stall, int64_t{0});
  clearNeighbourCalls();
  wait(1.0f);
  tap(kFree);
  EXPECT_TRUE(neighbourCalls().empty()) << "a player without a stall is only selected";
}

// A tap ends automatic travel with code 1; a drag does as well.
TEST_F(MapTouch, ATapEndsAutomaticTravel) {
  std::vector<int> codes;
  maps()->AutoFindMap("far", CCMapPoint(1, 1), [&](int code, int) { codes.push_back(code); });
  drag(kFree, kFree + engine::Vec2(20, 0));
  EXPECT_EQ(codes, (std::vector<int>{1}));
  EXPECT_FALSE(maps()->isAutoFindMap());
}

// On a gathering map a blocked tile sends the player next to it, back
// along the line toward the player in steps of about 20 px.
TEST_F(MapTouch, GatheringStepsBackFromTheTappedRock) {
  maps()->closeMap(false);
  ASSERT_TRUE(openById(2));
  maps()->scaleMap(1.0f);
  frame(1.0f);
  const struct {
    std::vector<CCMapPoint> standing;
    Calls after;
  } cases[] = {
      {{}, {"runToPoint 560,320", "SetClickGather 1 1,0"}},
      {{{11, 10}}, {"runToPoint 520,320", "SetClickGather 1 1,0"}},
      // Every point back to the player is taken: q and last meet.
      {{{11, 10}, {10, 10}}, {"runToPoint 480,320", "SetClickGather 1 0,0"}},
  };
  uint32_t id = 90;
  for (const auto& c : cases) {
    m_roles.roles.clear();
    m_standing.clear();
    for (const CCMapPoint& tile : c.standing) {
      m_standing.push_back(std::make_unique<TileRole>(id, CT_MONSTER, tile));
      m_roles.roles[id++] = m_standing.back().get();
    }
    m_player.calls.clear();
    // 100 px right of the player: n = 5 steps of 20 px.
    tap(kBlocked);
    wait(1.0f);
    EXPECT_EQ(m_player.calls, kStops + Calls{"DownMouseStatus -1"} + c.after) << c.standing.size();
  }
}

// A single tap in automatic battle only shows its tip, through the script
// host to a window's listener; a double tap ends the battle and goes on.
TEST_F(MapTouch, TheAutomaticBattlesTipReachesAScriptListener) {
  LuaControl::DestroyInstance();
  CppLua::getInstance();
  engine::FileUtils::getInstance()->addSearchPath(std::string(build_settings::kSourceDir) +
                                                  "/tests/Map/fixtures/");
  ASSERT_EQ(LuaControl::GetInstance()->ToExeFile("Script/HangUpTip.lua"), 1);
  LuaEventManage::getInstance()->Register("MainMenu", "EVENT_HANDUP_TIP", "HangUpTip_OnTip");
  lua_State* L = LuaControl::GetInstance()->GetLuaState();
  auto luaNumber = [&](const char* field) {
    lua_getglobal(L, "HangUpTip");
    lua_getfield(L, -1, field);
    const double value = lua_tonumber(L, -1);
    lua_pop(L, 2);
    return value;
  };

  SkillManager::getInstance()->setHangUp(true, 0);
  tap(kFree);
  wait(1.0f);
  EXPECT_EQ(luaNumber("shown"), 1);
  EXPECT_EQ(luaNumber("args"), 0) << "no arguments";
  EXPECT_EQ(m_player.calls, (Calls{"SetPickItemID 0"}));
  EXPECT_TRUE(SkillManager::getInstance()->getHangUp());
  drag(kFree, kFree + engine::Vec2(30, 0));
  EXPECT_EQ(luaNumber("shown"), 2) << "a drag only shows the tip too";

  m_player.calls.clear();
  wait(1.0f);
  tap(kFree);
  wait(0.1f);
  tap(kFree);
  EXPECT_EQ(luaNumber("shown"), 3) << "the first of the two";
  EXPECT_FALSE(SkillManager::getInstance()->getHangUp()) << "the second ends the battle";
  // The stops end hang-up, whose own stop forgets the pick target too.
  EXPECT_EQ(m_player.calls, (Calls{"SetPickItemID 0", "SetPickItemID 0", "CancelClickAim",
                                   "SetPickItemID 0", "setAutoRun 0", "StopGather"}));

  LuaEventManage::destroyInstance();
  CppLua::destroyInstance();
  LuaControl::DestroyInstance();
}

}  // namespace
