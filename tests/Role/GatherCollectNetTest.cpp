// Gathering and collecting over a real connection: the tool check and its
// red notices, the gathering cast and its facing, the collect casts'
// pauses over frames, the ways a collect ends, the pointer's reach, and
// the casts at a corpse the server shows in front of the player. The
// gathering skill is learned from the test server; the collect skill's
// ready time is its row's.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Base/ItemDefine.h"
#include "Framework/World.h"
#include "GameLogic/PackageManager.h"
#include "GameLogic/SkillManager.h"
#include "support/ChatNotices.h"
#include "support/ItemCatalogue.h"
#include "support/PlayerTest.h"
#include "support/SkillBook.h"
#include "testserver/RemoteCreatures.h"

namespace {

using testplayer::Message;
using testserver::Bytes;
using Names = std::vector<std::string>;

constexpr int kGatherSkill = 90301;
// The tests don't hand this id to the player, who must send it of its own accord in collect casts
// and interrupts.
constexpr uint32_t kCollectSkill = 90400;
constexpr unsigned kPick = 4100;
constexpr uint32_t kMapId = 3017;

// The test grid with a pointer the test moves.
class PointerGrid : public testplayer::GridMap {
 public:
  using GridMap::GridMap;
  // Overriding the lookup lets a test put the pointer on a map position without any input event.
  engine::Vec2 getMousePointForMap() const override { return pointer; }
  engine::Vec2 pointer;
};

// Builds the whole cast message as the player should send it: map, own position, target, skill and
// aim, with zeros between and after. Tests compare the bytes, so the order and width of the fields
// matter. A target of 0 names no role, and the aim is then a bare position.
Bytes cast(uint32_t skill, uint32_t target, const engine::Vec2& from, const engine::Vec2& to) {
  return Message("NET_SIC_skill")
      .u32(kMapId)
      .pos(from)
      .u32(target)
      .u32(skill)
      .u32(0)
      .pos(to)
      .i16(0)
      .bytes();
}
Bytes interrupt() { return Message("NET_SIC_skill_interrupt").u32(kCollectSkill).bytes(); }

// Gives the player a working pick in the right hand, the gathering skill and a pointer that the
// tests control. Each test then changes one of these or adds corpses, and compares the messages
// the player sends.
class GatherCollectNetTest : public testplayer::PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    // The texts the notices are read from. The ** in the last one is replaced by the item's name,
    // which gives "Iron Pick is worn out".
    testdb::buildTableOnce(data().file("DB/String.db"), "String",
                           "ID:INTEGER,str:TEXT\n"
                           "13660,no gathering tool in hand\n"
                           "13661,get off the mount to gather\n"
                           "2053,** is worn out\n");
    std::string creatures;
    ASSERT_TRUE(databuilder::readTextFile(
        std::string(build_settings::kSourceDir) + "/tests/Role/tables/CreatureInfo.csv",
        creatures));
    testdb::buildTableOnce(data().file("DB/CreatureInfo.db"), "CreatureInfo", creatures);
    setPlayerMap(&pointerGrid);
    Role::gGatherSkillId = kGatherSkill;
    testskills::forgetBook();
    m_tool.eGoodsType = GoodsType_Equip;
    m_tool.typeID = kPick;
    m_tool.n64_Serial = 55;
    m_tool.byIndex = EEP_RightHand;
    m_tool.iContainerType = EICT_Equip;
    items()->addNewItem(m_tool);
    // The pick is the one item type that gathers; the tool check refuses other equipment, such as
    // type 4200.
    PackageManager::gGatherItemId = {static_cast<int32_t>(kPick)};
    EquipTypeData pick;
    pick.name = "Iron Pick";
    // Durability times iNewnessUseTimes is the number of uses the pick lasts: 10 * 5 = 50.
    pick.durability = 10;
    pick.iNewnessUseTimes = 5;
    testitems::addEquipType(kPick, pick);
    // Facing along x makes (11, 10) the tile ahead of the player at (10, 10), which the collect
    // casts below aim at.
    local->setDirection({1, 0});
    // The world is opened before the skill is taught, because the lesson arrives as a server
    // message over the link.
    World::getInstance()->open();
    ASSERT_TRUE(link.sync());
    ASSERT_TRUE(testskills::teach(link, testskills::row(kGatherSkill)));
    // Calls and notices caused by the set-up are dropped, so that the tests see just their own.
    clearNeighbourCalls();
    testchat::clearNotices();
  }
  void TearDown() override {
    if (World::getInstance()->isOpen()) World::getInstance()->close(false);
    // The items, the gathering ids, the catalogue and the skill book are shared by the whole
    // process, so they are emptied here to keep them out of the next test.
    items()->getItemMap(EICT_Equip)->clear();
    PackageManager::gGatherItemId.clear();
    testitems::clearCatalogue();
    testskills::forgetBook();
    Role::gGatherSkillId = 0;
    PlayerTest::TearDown();
  }
  // The collect skill's row with the ready time; none for -1.
  static void collectRow(int readyMs) {
    // Erasing matters because an earlier case may have left a row behind.
    if (readyMs < 0) {
      SkillManager::getInstance()->m_mapSkillTypeData.erase(kCollectSkill);
      return;
    }
    SkillTypeData r = testskills::row(kCollectSkill);
    r.iReadyTime = readyMs;
    testskills::addSkillType(r);
  }
  // Frames until the last cast's attack is over.
  void standStill() {
    for (int i = 0; i < 40 && local->_eRoleAct != RA_STAND; ++i) frame(0.05f);
    ASSERT_EQ(local->_eRoleAct, RA_STAND);
  }
  static PackageManager* items() { return PackageManager::getInstance(); }

  // The notices shown in the chat.
  static Names notices() {
    Names out;
    for (const std::string& line : testchat::notices()) out.push_back(line);
    return out;
  }
  // A dead monster shown by the server on the tile.
  Role* corpse(uint32_t id, const CCMapPoint& on) {
    // The 2D map's y goes into the creature's z. The role can be looked up once the message has
    // been delivered; it may be null if that failed, so callers check it before use.
    testserver::RemoteCreature c;
    c.id = id;
    c.typeId = 1001;
    c.x = at(on._X, on._Y).x;
    c.z = at(on._X, on._Y).y;
    c.dead = true;
    c.hp = 0;
    EXPECT_TRUE(link.deliver({testserver::RemoteCreatures::appearance(c)}));
    Role* role = roles->findRoleOny(id);
    EXPECT_TRUE(role && role->isDead());
    return role;
  }
  // The frames (from 1) in which a message of the bytes reached the
  // server, over n frames of dt.
  std::vector<int> framesSending(const Bytes& message, int n, float dt) {
    std::vector<int> out;
    // sent() returns everything since the last forget(), so seen marks how far earlier frames were
    // read and keeps a message from being counted twice. Messages already there before the call
    // are read in frame 1.
    size_t seen = 0;
    for (int i = 1; i <= n; ++i) {
      frame(dt);
      const auto got = sent();
      for (; seen < got.size(); ++seen)
        if (got[seen] == message) out.push_back(i);
    }
    return out;
  }

  PointerGrid pointerGrid{map};
  tagStallGoodsInfo m_tool;
};

TEST_F(GatherCollectNetTest, TheToolCheckShowsOneRedNoticeAndEndsTapToGather) {
  struct Case {
    const char* what;
    std::function<void(tagStallGoodsInfo&)> tool;
    bool mounted;
    const char* notice;  // nullptr: the check passes and the cast goes out
  };
  // Each case spoils one thing about a good pick. With 50 uses allowed, 50 is worn out and 49
  // still casts. The use count of -80 would fail if its sign were dropped, since 80 is more than
  // 50.
  const Case cases[] = {
      {"an empty right hand", [](auto& t) { t = {}; }, false, "no gathering tool in hand"},
      {"an item that is no equipment", [](auto& t) { t.eGoodsType = GoodsType_Item; }, false,
       "no gathering tool in hand"},
      {"equipment that gathers nothing", [](auto& t) { t.typeID = 4200; }, false,
       "no gathering tool in hand"},
      {"a mounted player", [](auto&) {}, true, "get off the mount to gather"},
      {"uses that reached the durability", [](auto& t) { t.m_iUseTimes = 50; }, false,
       "Iron Pick is worn out"},
      {"one use short of it", [](auto& t) { t.m_iUseTimes = 49; }, false, nullptr},
      {"negative uses count as none", [](auto& t) { t.m_iUseTimes = -80; }, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The tool is built anew for each case, so a change made by one doesn't carry over to the
    // next.
    m_tool = {};
    m_tool.eGoodsType = GoodsType_Equip;
    m_tool.typeID = kPick;
    m_tool.n64_Serial = 55;
    m_tool.byIndex = EEP_RightHand;
    m_tool.iContainerType = EICT_Equip;
    c.tool(m_tool);
    // The old tool must go first, or the empty-hand case would still find it.
    items()->getItemMap(EICT_Equip)->clear();
    items()->addNewItem(m_tool);  // an empty hand stays empty: no serial
    local->setAttribute(ERA_RideState, c.mounted ? 1 : 0);
    // A cast that passed in the case before may still be playing, and the next one waits for it to
    // end.
    standStill();
    forget();
    clearNeighbourCalls();
    testchat::clearNotices();
    // This is the way the player already faces, so no facing message goes ahead of the cast
    // checked below.
    local->SetClickGather(true, {1, 0});
    frames(3, 0.05f);
    const Names names = this->names();
    if (c.notice) {
      // Three frames have run, yet the list must hold a single notice: the failed check also turns
      // tap-to-gather off, so it isn't repeated in the next frame.
      EXPECT_EQ(notices(),
                Names{std::string("ChatMgr::DoLuaAddTempMsg ") + c.notice + " 255,0,0 2"});
      EXPECT_FALSE(local->GetClickGather());
      EXPECT_TRUE(names.empty());
    } else {
      EXPECT_TRUE(notices().empty());
      EXPECT_TRUE(local->GetClickGather());
      ASSERT_FALSE(names.empty());
      EXPECT_EQ(sent().front(), cast(kGatherSkill, 0, at(10, 10), at(10, 10)));
    }
    local->StopGather();
  }
}

TEST_F(GatherCollectNetTest, AGatheringCastFacesItsWayOnceAndAZeroWayKeepsTheFacing) {
  struct Case {
    const char* what;
    engine::Vec2 face;
    std::vector<Bytes> first;  // the messages of the first frame
    engine::Vec2 facing;       // the stored facing after it
  };
  const engine::Vec2 here = at(10, 10);
  // The facing is stored at a length of 1000: the way {0, 1} is kept as {0, 1000}. The expected
  // lists are compared whole, so an extra facing message fails the case.
  const Case cases[] = {
      {"a new way is faced and told",
       {0, 1},
       {testplayer::face(kId, {0, 1}), cast(kGatherSkill, 0, here, here)},
       {0, 1000}},
      {"the way already faced is not told again",
       {1, 0},
       {cast(kGatherSkill, 0, here, here)},
       {1000, 0}},
      {"a zero way keeps the facing", {0, 0}, {cast(kGatherSkill, 0, here, here)}, {1000, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case starts out facing along x, which is what makes {1, 0} the way already faced.
    local->setDirection({1, 0});
    standStill();
    forget();
    local->SetClickGather(true, c.face);
    frame(0.05f);
    EXPECT_EQ(sent(), c.first);
    EXPECT_EQ(local->getDirection(), c.facing);
    // The next cast, once the attack is over, tells no facing again.
    standStill();
    forget();
    frame(0.05f);
    EXPECT_EQ(sent(), std::vector<Bytes>{cast(kGatherSkill, 0, here, here)});
    local->StopGather();
    EXPECT_FALSE(local->GetClickGather());
  }
}

TEST_F(GatherCollectNetTest, WithoutTheGatheringSkillTapToGatherEndsSilently) {
  // The pick stays in the hand, so the missing skill alone ends the gathering, and unlike a bad
  // tool it shows no notice.
  ASSERT_TRUE(link.deliver({testskills::removeSkill(kGatherSkill)}));
  clearNeighbourCalls();
  testchat::clearNotices();
  local->SetClickGather(true, {0, 1});
  frames(3, 0.05f);
  EXPECT_FALSE(local->GetClickGather());
  EXPECT_TRUE(names().empty());
  EXPECT_TRUE(notices().empty());
}

TEST_F(GatherCollectNetTest, CollectCastsComeAtTheReadyTimeAtLeastASecondOrEveryThree) {
  Role* body = corpse(1000000900, {12, 10});
  ASSERT_NE(body, nullptr);
  struct Case {
    const char* what;
    int readyMs;  // -1: the collect skill has no type data
    std::vector<int> frames;
  };
  // Frames of 0.25 s: the first pause of p seconds ran a frame already
  // when the collect started; each later one ends in the frame after the
  // clock reached 0, every 4p + 1 frames.
  const Case cases[] = {
      {"500 ms is raised to a second", 500, {4, 9, 14, 19}},
      {"2000 ms", 2000, {8, 17}},
      {"no type data", -1, {12}},
  };
  // The opening cast names no role and aims at the tile ahead. Later ones name the corpse and aim
  // at its tile, so the two messages differ and can be told apart.
  const Bytes first = cast(kCollectSkill, 0, at(10, 10), at(11, 10));
  const Bytes atBody = cast(kCollectSkill, body->_id, at(10, 10), at(12, 10));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    collectRow(c.readyMs);
    forget();
    // In these tests DoCollect takes 1 for what lies ahead, 5 for what is under the pointer, a
    // role's id for that role, and 0 to end the collect.
    local->DoCollect(1);
    frame(0.25f);
    EXPECT_EQ(sent(), std::vector<Bytes>{first}) << "the collect starts ahead of the player";
    EXPECT_EQ(local->_eRoleAct, RA_COLLECT);
    EXPECT_EQ(framesSending(atBody, 20, 0.25f), c.frames);
    local->DoCollect(0);
    EXPECT_EQ(sent().back(), interrupt());
    EXPECT_EQ(local->_eRoleAct, RA_STAND);
  }
}

TEST_F(GatherCollectNetTest, ACollectEndsWithOneInterruptAndAStand) {
  struct Case {
    const char* what;
    std::function<void()> end;
    const char* next;  // the message after the interrupt; nullptr: none
  };
  // The joystick's step is sent in a frame, so that case runs one itself; the other two end the
  // collect within the call.
  const Case cases[] = {
      {"the joystick moves",
       [this] {
         local->runWithDir(OD_UP, false, false);
         frame(0.05f);
       },
       "NET_SIC_mouse_walk"},
      {"the collect is called off", [this] { local->DoCollect(0); }, nullptr},
      {"the collect is stopped", [this] { local->Collected(false); }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // OD_Num lets go of the joystick. Together with the position and facing set below, it undoes
    // the walk of the first case.
    local->runWithDir(OD_Num, false, false);
    standStill();
    local->setPosition(at(10, 10));
    local->setDirection({1, 0});
    local->DoCollect(1);
    // The collect begins in a frame, not in DoCollect, and an interrupt is sent just for a collect
    // that has begun.
    frame(0.05f);
    ASSERT_EQ(local->_eRoleAct, RA_COLLECT);
    forget();
    c.end();
    const Names now = names();
    ASSERT_FALSE(now.empty());
    EXPECT_EQ(sent().front(), interrupt());
    EXPECT_EQ(local->_nToCollectRoleID, 0u);
    if (c.next) {
      ASSERT_GE(now.size(), 2u);
      EXPECT_EQ(now[1], c.next) << "the joystick's step follows";
    } else {
      EXPECT_EQ(now, Names{"NET_SIC_skill_interrupt"});
      EXPECT_EQ(local->_eRoleAct, RA_STAND);
    }
    // The joystick is held for three more frames and then released for a second, so that a
    // repeated interrupt would show up in the list.
    frames(3, 0.05f);
    local->runWithDir(OD_Num, false, false);
    frames(20, 0.05f);
    const Names all = names();
    EXPECT_EQ(std::count(all.begin(), all.end(), "NET_SIC_skill_interrupt"), 1) << "only one";
    EXPECT_EQ(std::count(all.begin(), all.end(), "NET_SIC_skill"), 0) << "the collect is over";
  }
}

TEST_F(GatherCollectNetTest, APointedRoleBeyondThreeTilesGetsNoCastButTheTimerStarts) {
  collectRow(500);
  // Four tiles away along x, which is beyond the reach of three.
  pointerGrid.pointer = at(14, 11);
  local->DoCollect(5);
  frame(0.25f);
  forget();
  // The 500 ms are raised to 1 s. The starting frame used 0.25 s of it, so three more bring the
  // timer to exactly 0; the frame after that sets it back to 1.
  frames(3, 0.25f);
  EXPECT_EQ(local->_fStealTime, 0.0f);
  frame(0.25f);
  EXPECT_EQ(local->_fStealTime, 1.0f) << "the pause starts again";
  // Four frames use up the second and the fifth starts it again, so the timer reads 1 once more.
  frames(5, 0.25f);
  EXPECT_EQ(local->_fStealTime, 1.0f);
  EXPECT_TRUE(names().empty()) << "no cast at the pointed role";
  EXPECT_EQ(local->_eRoleAct, RA_COLLECT);
}

TEST_F(GatherCollectNetTest, APointedCorpseWithinThreeTilesIsCastAt) {
  Role* body = corpse(1000000903, {12, 11});
  ASSERT_NE(body, nullptr);
  collectRow(500);
  // Two tiles along x and one along y, so the corpse is within reach.
  pointerGrid.pointer = body->getPosition();
  local->DoCollect(5);
  frame(0.25f);
  forget();
  // Stops at the first message, so that a second cast can't join the list; the eight frames allow
  // 2 s for a pause of 1 s.
  for (int i = 0; i < 8 && names().empty(); ++i) frame(0.25f);
  EXPECT_EQ(sent(),
            (std::vector<Bytes>{cast(kCollectSkill, body->_id, at(10, 10), body->getPosition())}));
}

TEST_F(GatherCollectNetTest, CastsAtARoleAimAtItOrOneStepAhead) {
  Role* body = corpse(1000000901, {10, 13});
  ASSERT_NE(body, nullptr);
  // A role in view is aimed at where it lies. The unknown id 424242 is still sent as the target,
  // but the aim falls back to the tile ahead, (11, 10). The gathering cast names no target and
  // aims at the player's own tile.
  local->SndStealSkill(static_cast<int>(body->_id));
  local->SndStealSkill(424242);
  local->SndGatherSkill(kGatherSkill);
  EXPECT_EQ(sent(), (std::vector<Bytes>{cast(kCollectSkill, body->_id, at(10, 10), at(10, 13)),
                                        cast(kCollectSkill, 424242, at(10, 10), at(11, 10)),
                                        cast(kGatherSkill, 0, at(10, 10), at(10, 10))}));
  forget();
  // The body lies three tiles up along y while the player faces along x, so a turn is needed and
  // its facing message is sent at once.
  local->DoCollect(body->_id);
  EXPECT_EQ(local->getRoleDir(), OD_UP) << "the player turns to the role it collects";
  EXPECT_EQ(local->_nToCollectRoleID, body->_id);
  // No frame has run since DoCollect, so the collect hasn't begun and calling it off clears the
  // role without a message.
  local->DoCollect(0);
  EXPECT_EQ(local->_nToCollectRoleID, 0u);
  EXPECT_EQ(names(), Names{"NET_SIC_change_face"}) << "no interrupt before the collect began";
}

TEST_F(GatherCollectNetTest, ARobbedRoleIsWatchedWhileItLiesDeadAndThePlayerLives) {
  Role* body = corpse(1000000902, {12, 12});
  ASSERT_NE(body, nullptr);
  struct Case {
    const char* what;
    uint32_t robbed;
    bool playerDead;
    // The id that _pStealRoleID should hold after one check; 0 means that no role is watched.
    uint32_t kept;
  };
  const Case cases[] = {
      {"a corpse is watched", body->_id, false, body->_id},
      {"a dead player watches nothing", body->_id, true, 0},
      {"a role out of view is forgotten", 424242, false, 0},
      {"the player itself is no corpse", kId, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Naming Role:: calls the base class's version directly, so the dead flag is set without going
    // through an override in the player's own class.
    local->Role::setAttribute(ERA_DEAD, int64_t{c.playerDead ? 1 : 0});
    local->StealTo(c.robbed);
    // The result is false in all four cases; what tells them apart is the id that is kept.
    EXPECT_FALSE(local->StealRole(0.05f));
    EXPECT_EQ(local->_pStealRoleID, c.kept);
  }
  local->Role::setAttribute(ERA_DEAD, int64_t{0});
}

TEST_F(GatherCollectNetTest, CollectingTheBodyInFrontOverFrames) {
  // Two bodies lie ahead, two and three tiles away. The third is also two tiles away but to the
  // side, so distance alone would not settle the choice.
  Role* near = corpse(1000000903, {12, 10});
  Role* far = corpse(1000000904, {13, 10});
  corpse(1000000905, {10, 12});  // not in front
  ASSERT_TRUE(near && far);
  collectRow(1500);
  local->DoCollect(1);
  // Six frames of 0.25 s use up the 1.5 s and the seventh casts. The eighth shows that no other
  // cast follows at once.
  frames(8, 0.25f);  // 1.5 s ends in the seventh frame
  EXPECT_EQ(sent(), (std::vector<Bytes>{cast(kCollectSkill, 0, at(10, 10), at(11, 10)),
                                        cast(kCollectSkill, near->_id, at(10, 10), at(12, 10))}))
      << "the nearest body in front";
}

}  // namespace
